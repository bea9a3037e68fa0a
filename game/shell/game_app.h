#pragma once
// The application object: owns the game context and the front end, and runs one logic tick or
// one drawn frame at a time.
#include <cstdint>

struct Screen;

// Release codes passed with a presented frame.
constexpr int kReleasePlain = 0;
constexpr int kReleaseScreenshot = 4;

// The code for the frame being released: a screenshot while the grab key was struck, else the
// front end's pending code (used once), else plain.
int ReleaseCodeFor(int grabFrame, int32_t& pendingRelease);

class GameApp {
 public:
  // Seeds the random generator, sets the palette, makes the world and the front end.
  void Init(uint32_t seed);
  // Writes the settings, then releases the front end and the world.
  void Destroy();
  void Tick();
  void Draw();

  Screen* screen = nullptr;
  int32_t grabFrame = 0;
  // One screenshot asked for from outside the game (the command line).
  bool screenshotRequest = false;
  long ticks = 0;
  long frames = 0;
};

extern GameApp* theApp;
extern int32_t pendingRelease;
