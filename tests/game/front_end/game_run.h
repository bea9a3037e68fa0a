#pragma once
// The whole game run headless in the test's sandbox on a copy of the staged game data, stepped
// tick by tick with input handed to it the way the window would: keys, pointer moves and clicks
// in screen pixels.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/options.h"

namespace front_end_test {

// Makes ./data from the staged game (its big folders linked, its texts copied so a test may
// change them). False when the game was not staged.
bool PrepareGameData();
// Rewrites a text file of ./data.
void WriteDataFile(const std::string& name, const std::string& text);

class GameRun {
 public:
  // Starts the game on ./data (step-mode clock, fixed seed); started() says whether it did.
  explicit GameRun(Options options = {});
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  bool started() const { return started_; }
  // False once the game has quit.
  bool running() const { return running_; }
  // Hands `words` (input words of the window) to the game, then runs one tick and the frame
  // after it. False when the game quit.
  bool Tick(const std::vector<std::string>& words = {});
  // Ticks until `done` holds (true) or `limit` ticks passed (false).
  bool TickUntil(const std::function<bool()>& done, int limit);
  void Ticks(int count);
  // One tick with the key struck (pressed and released).
  bool Press(SDL_Keycode key);
  bool MoveTo(int screenX, int screenY);
  bool Click(int screenX, int screenY);

 private:
  bool Step();
  bool started_ = false;
  bool running_ = false;
};

// The front end's state, or -1 when there is none.
int State();
int SubState();
int Selected();

}  // namespace front_end_test
