#pragma once
// Puts the 320x200 picture on the game window: converts it through a 256-entry colour table
// into a streaming texture and scales it to the window. Integer scaling is the default; 4:3
// stretches the picture to the shape it had on a 4:3 monitor (first scaled up by a whole
// factor without smoothing, then smoothly to the final size, so pixels stay even); fit fills
// the window keeping the 16:10 shape. Works in the window's pixels, so high-DPI displays get a
// sharp picture.
#include <SDL.h>

#include <cstdint>

#include "pendra/frame_pacer.h"

namespace pendra {

enum class ScaleMode { Integer, Aspect43, Fit };

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

// Where the picture goes in an output of the given size.
Rect PictureRect(ScaleMode mode, int outputWidth, int outputHeight);

class Presenter {
 public:
  ~Presenter();
  // True when there is a window to present to (the renderer is made on first use).
  bool Ready();
  // `pixels` is 320x200 bytes, pitch 320; `colors` maps each byte to 0xAARRGGBB. Low detail
  // converts every other row and doubles it.
  void Present(const uint8_t* pixels, const uint32_t* colors, bool lowDetail);
  void SetVsync(bool on);
  void SetScaleMode(ScaleMode mode) { mode_ = mode; }
  ScaleMode GetScaleMode() const { return mode_; }
  void Shutdown();

 private:
  bool Create(SDL_Window* window);
  void Forget();
  void Upload(const uint8_t* pixels, const uint32_t* colors, bool lowDetail);
  void Draw(const Rect& target);
  void PublishView(const Rect& target, int outputWidth, int outputHeight);
  void Pace();

  Uint32 windowId_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* stream_ = nullptr;
  SDL_Texture* upscaled_ = nullptr;
  int upscale_ = 0;
  bool vsync_ = true;
  ScaleMode mode_ = ScaleMode::Integer;
  FramePacer pacer_;
};

}  // namespace pendra
