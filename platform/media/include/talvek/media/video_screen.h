#pragma once
// Where the logo player draws: an SDL renderer on a window of the platform's SDL backend. Two
// kinds: a primary surface of a fixed size in memory, shown over the whole window (scaled to
// fit, black at the sides), or the window's own pixels. Drawing happens on the surface or the
// window's back buffer; Present shows it.
#include <SDL.h>

#include <string>

#include "talvek/media/media_file.h"
#include "talvek/plat/win32.h"

namespace plat::media {

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return Width() <= 0 || Height() <= 0; }
};

class VideoScreen {
 public:
  VideoScreen() = default;
  ~VideoScreen();
  VideoScreen(const VideoScreen&) = delete;
  VideoScreen& operator=(const VideoScreen&) = delete;

  // A surface of width x height pixels over the whole window. False (reason on stderr) when the
  // window has no renderer that can draw into a surface.
  bool OpenSurface(HWND window, int width, int height);
  // The window's own pixels.
  bool OpenWindow(HWND window);
  // The size of the surface, or of the window in pixels.
  int Width() const { return width_; }
  int Height() const { return height_; }

  void FillBlack(const Rect& area);
  // Copies the whole picture onto the destination, stretched to it. False when the destination
  // is empty or the copy fails.
  bool Blit(const VideoFrame& frame, const Rect& destination);
  void Present();
  // The next Present also writes what it shows into a BMP file (for tests and checks).
  void CaptureNextPresent(const std::string& bmpPath) { capturePath_ = bmpPath; }

 private:
  bool OpenRenderer(HWND window);
  bool UploadFrame(const VideoFrame& frame);
  bool BlitToSurface(const VideoFrame& frame, const Rect& destination);
  void PresentSurface();
  void CaptureWindow();

  SDL_Window* window_ = nullptr;
  Uint32 windowId_ = 0;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Texture* surfaceTexture_ = nullptr;
  SDL_Texture* picture_ = nullptr;
  int pictureWidth_ = 0;
  int pictureHeight_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::string capturePath_;
};

}  // namespace plat::media
