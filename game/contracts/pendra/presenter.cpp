/*
 * Shows the game's indexed screen in the main SDL window. Each Present converts the indices to
 * ARGB through a colour table into a streaming texture, scales it into a rectangle chosen by the
 * scale mode, presents, paces to the refresh rate when vsync is on, and publishes the rectangle in
 * window coordinates for the mouse. The renderer and texture are made lazily by Ready, and
 * forgotten when the main window's id no longer matches the one they were made for.
 */
#include "pendra/presenter.h"

#include <algorithm>
#include <cstring>

#include "common/report.h"
#include "common/screen_view.h"
#include "talvek/sdl/window.h"

namespace pendra {
namespace {

constexpr int kWidth = contracts::kScreenWidth;
constexpr int kHeight = contracts::kScreenHeight;

// Integer halving puts any odd leftover pixel on the right or bottom.
Rect Centred(int w, int h, int outputWidth, int outputHeight) {
  return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

// The largest rectangle of aspect num:den inside the output.
Rect FitAspect(int num, int den, int outputWidth, int outputHeight) {
  // Tries the full width first; if the matching height overflows, the height is fitted instead.
  // With a 1920x1080 output and 4:3, h = 1440 > 1080, so h = 1080 and w = 1440, centred at x =
  // 240.
  int w = outputWidth;
  int h = static_cast<int>(static_cast<long>(w) * den / num);
  if (h > outputHeight) {
    h = outputHeight;
    w = static_cast<int>(static_cast<long>(h) * num / den);
  }
  // The max keeps a very small output from giving a zero-sized rectangle.
  return Centred(std::max(w, 1), std::max(h, 1), outputWidth, outputHeight);
}

}  // namespace

Rect PictureRect(ScaleMode mode, int outputWidth, int outputHeight) {
  // A minimised or unsized output gets an empty rectangle.
  if (outputWidth <= 0 || outputHeight <= 0) return {};
  switch (mode) {
    case ScaleMode::Aspect43:
      return FitAspect(4, 3, outputWidth, outputHeight);
    case ScaleMode::Fit:
      return FitAspect(kWidth, kHeight, outputWidth, outputHeight);
    case ScaleMode::Integer: {
      // The largest whole multiple that fits both ways. When the output is smaller than one
      // screen, the factor is 0 and the non-integer fit is used.
      int factor = std::min(outputWidth / kWidth, outputHeight / kHeight);
      if (factor < 1) return FitAspect(kWidth, kHeight, outputWidth, outputHeight);
      return Centred(kWidth * factor, kHeight * factor, outputWidth, outputHeight);
    }
  }
  return {};
}

Presenter::~Presenter() { Shutdown(); }

// Drops the handles without destroying them, for when SDL has already freed them with their
// window.
void Presenter::Forget() {
  renderer_ = nullptr;
  stream_ = nullptr;
  upscaled_ = nullptr;
  upscale_ = 0;
  window_ = nullptr;
  windowId_ = 0;
}

void Presenter::Shutdown() {
  // The renderer goes with its window; destroy it only while that window still lives.
  if (renderer_ && windowId_ && SDL_GetWindowFromID(windowId_) == window_) SDL_DestroyRenderer(renderer_);
  Forget();
}

bool Presenter::Create(SDL_Window* window) {
  Uint32 flags = vsync_ ? SDL_RENDERER_PRESENTVSYNC : 0;
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  // An existing renderer on the window is reused. Its vsync is applied below, because the creation
  // flags only affect a new renderer.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, flags);
  if (!renderer) {
    contracts::ReportProblem(std::string("The game window cannot be drawn on: ") + SDL_GetError());
    return false;
  }
  SDL_Texture* stream = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
  if (!stream) {
    contracts::ReportProblem(std::string("The game screen cannot be made: ") + SDL_GetError());
    SDL_DestroyRenderer(renderer);
    return false;
  }
  // Nearest scaling keeps the screen's pixels sharp when stretched.
  SDL_SetTextureScaleMode(stream, SDL_ScaleModeNearest);
  window_ = window;
  windowId_ = SDL_GetWindowID(window);
  renderer_ = renderer;
  stream_ = stream;
  SDL_RenderSetVSync(renderer_, vsync_ ? 1 : 0);
  return true;
}

bool Presenter::Ready() {
  SDL_Window* window = plat::sdl::SdlWindowOf(plat::sdl::MainWindow());
  // The id check catches a main window that was recreated since the renderer was made.
  if (renderer_ && window && SDL_GetWindowID(window) == windowId_) return true;
  if (renderer_) Forget();  // the window went away, and its renderer with it
  return window && Create(window);
}

void Presenter::SetVsync(bool on) {
  vsync_ = on;
  // Applied at once when a renderer exists; otherwise Create takes it from vsync_.
  if (renderer_) SDL_RenderSetVSync(renderer_, on ? 1 : 0);
}

void Presenter::Upload(const uint8_t* pixels, const uint32_t* colors, bool lowDetail) {
  void* texels = nullptr;
  int pitch = 0;
  // If the texture cannot be locked, the frame keeps the previous picture.
  if (SDL_LockTexture(stream_, nullptr, &texels, &pitch) != 0) return;
  auto* out = static_cast<uint8_t*>(texels);
  // Low detail converts only every other row and copies it into the row below: rows 0, 2, 4 are
  // converted, and rows 1, 3, 5 duplicate them.
  int step = lowDetail ? 2 : 1;
  for (int y = 0; y < kHeight; y += step) {
    // Texture rows are addressed by the texture's own pitch, which may exceed kWidth * 4, while
    // source rows are packed kWidth bytes apart.
    auto* row = reinterpret_cast<uint32_t*>(out + static_cast<long>(y) * pitch);
    const uint8_t* in = pixels + y * kWidth;
    for (int x = 0; x < kWidth; ++x) row[x] = colors[in[x]];
    if (lowDetail && y + 1 < kHeight) std::memcpy(out + static_cast<long>(y + 1) * pitch, row, kWidth * 4);
  }
  SDL_UnlockTexture(stream_);
}

void Presenter::Draw(const Rect& target) {
  SDL_Rect destination{target.x, target.y, target.w, target.h};
  // Only the 4:3 mode is smoothed, and only when the renderer can draw into textures; every other
  // case copies with nearest scaling.
  bool smooth = mode_ == ScaleMode::Aspect43;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  if (!smooth || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) {
    SDL_RenderCopy(renderer_, stream_, nullptr, &destination);
    return;
  }
  // Smoothing first enlarges by a whole factor with nearest scaling, then lets linear filtering
  // shrink the result to the target. The factor rounds the target height up in screens, so a
  // target 2.5 screens high gives 3. The texture is rebuilt only when the factor changes.
  int factor = std::clamp((target.h + kHeight - 1) / kHeight, 1, 8);
  if (factor != upscale_ || !upscaled_) {
    if (upscaled_) SDL_DestroyTexture(upscaled_);
    upscaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  kWidth * factor, kHeight * factor);
    upscale_ = factor;
    if (upscaled_) SDL_SetTextureScaleMode(upscaled_, SDL_ScaleModeLinear);
  }
  // If the intermediate texture is missing or cannot be drawn into, the plain copy is used
  // instead.
  if (!upscaled_ || SDL_SetRenderTarget(renderer_, upscaled_) != 0) {
    SDL_RenderCopy(renderer_, stream_, nullptr, &destination);
    return;
  }
  // The stream fills the whole intermediate texture, then the target returns to the window before
  // the final, linearly filtered copy.
  SDL_RenderCopy(renderer_, stream_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderCopy(renderer_, upscaled_, nullptr, &destination);
}

// The mouse works in window coordinates; on high-DPI displays those differ from pixels.
void Presenter::PublishView(const Rect& target, int outputWidth, int outputHeight) {
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  // Window size over output size: a 2560-pixel output in a 1280-point window gives 0.5, halving
  // every coordinate. A zero output leaves the scale at 1.
  double sx = outputWidth > 0 ? static_cast<double>(windowWidth) / outputWidth : 1.0;
  double sy = outputHeight > 0 ? static_cast<double>(windowHeight) / outputHeight : 1.0;
  contracts::SetScreenView({static_cast<int>(target.x * sx), static_cast<int>(target.y * sy),
                            static_cast<int>(target.w * sx), static_cast<int>(target.h * sy)});
}

// With the display synchronised, presents never come faster than the monitor refreshes, whether
// or not the driver waited for it.
void Presenter::Pace() {
  if (!vsync_) return;
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  // An unknown display or mode gives 0 Hz, which RefreshIntervalMs turns into 60 Hz.
  int hertz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
  double nowMs = static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  double wait = pacer_.WaitAfter(nowMs, RefreshIntervalMs(hertz));
  // SDL_Delay takes whole milliseconds, so waits under 1 ms are skipped and longer ones are
  // truncated.
  if (wait >= 1.0) SDL_Delay(static_cast<Uint32>(wait));
}

void Presenter::Present(const uint8_t* pixels, const uint32_t* colors, bool lowDetail) {
  // Without a window or renderer the frame is dropped silently.
  if (!Ready()) return;
  Upload(pixels, colors, lowDetail);
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  Rect target = PictureRect(mode_, outputWidth, outputHeight);
  // Clearing to black first fills the bars around the picture rectangle.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  Draw(target);
  SDL_RenderPresent(renderer_);
  // Pacing comes after the present, so the wait spaces presents apart rather than delaying this
  // one.
  Pace();
  PublishView(target, outputWidth, outputHeight);
}

}  // namespace pendra
