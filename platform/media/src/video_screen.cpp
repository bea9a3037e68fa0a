/*
 * Shows video frames in an SDL window, in one of two modes picked by whether surface_ exists.
 * OpenSurface makes an off-screen ARGB surface of a fixed size; Blit and FillBlack draw into it,
 * and Present scales it, centred, into the window. OpenWindow instead draws straight to the
 * window's renderer, with each frame uploaded to a streaming texture that is reused while the
 * frame size stays the same. Once capturePath_ is set, the next Present writes that picture to a
 * BMP file and clears the path.
 */
#include "talvek/media/video_screen.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "talvek/sdl/window.h"

namespace plat::media {
namespace {

// SDL rectangles take position and size, so the right and bottom edges become a width and a
// height.
SDL_Rect ToSdl(const Rect& rect) { return {rect.left, rect.top, rect.Width(), rect.Height()}; }

// The surface scaled as large as it fits, centred in an output of the given size.
SDL_Rect FitCentred(int width, int height, int outputWidth, int outputHeight) {
  // The smaller ratio keeps the whole surface visible. For example, 640x480 in a 1920x1080 output
  // gives min(3, 2.25) = 2.25, so 1440x1080 placed at (240, 0).
  double scale = std::min(static_cast<double>(outputWidth) / width,
                          static_cast<double>(outputHeight) / height);
  int w = static_cast<int>(width * scale);
  int h = static_cast<int>(height * scale);
  return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

}  // namespace

VideoScreen::~VideoScreen() {
  SDL_FreeSurface(surface_);
  // A destroyed window took its renderer and the textures with it.
  if (!renderer_ || !plat::sdl::WindowOfSdl(windowId_)) return;
  SDL_DestroyRenderer(renderer_);
}

bool VideoScreen::OpenRenderer(HWND window) {
  window_ = plat::sdl::SdlWindowOf(window);
  if (!window_) return false;
  // Only the id is kept for the destructor, which looks the window up again by id instead of using
  // a pointer that may be stale.
  windowId_ = SDL_GetWindowID(window_);
  // A renderer the window already has is reused; a new one is made only when there is none.
  renderer_ = SDL_GetRenderer(window_);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    std::fprintf(stderr, "no renderer for the video: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

bool VideoScreen::OpenSurface(HWND window, int width, int height) {
  if (!OpenRenderer(window)) return false;
  // The surface and its texture share the ARGB8888 format, so PresentSurface can copy the
  // surface's pixels into the texture unchanged.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  surfaceTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      width, height);
  if (!surface_ || !surfaceTexture_) {
    std::fprintf(stderr, "no surface for the video: %s\n", SDL_GetError());
    return false;
  }
  // The size is recorded only once both the surface and the texture exist.
  width_ = width;
  height_ = height;
  return true;
}

bool VideoScreen::OpenWindow(HWND window) {
  if (!OpenRenderer(window)) return false;
  // In window mode the size is the renderer's output in pixels, which CaptureWindow reads back in
  // full.
  if (SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0) return false;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  return true;
}

void VideoScreen::FillBlack(const Rect& area) {
  if (!renderer_ || area.Empty()) return;
  SDL_Rect rect = ToSdl(area);
  // In surface mode the black goes into the surface, which keeps it across passes; otherwise it is
  // drawn for the current pass only.
  if (surface_) {
    SDL_FillRect(surface_, &rect, SDL_MapRGB(surface_->format, 0, 0, 0));
    return;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderFillRect(renderer_, &rect);
}

bool VideoScreen::UploadFrame(const VideoFrame& frame) {
  // The texture is made again only on the first frame or when the frame size changes.
  if (!picture_ || pictureWidth_ != frame.width || pictureHeight_ != frame.height) {
    if (picture_) SDL_DestroyTexture(picture_);
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 frame.width, frame.height);
    if (!picture_) return false;
    pictureWidth_ = frame.width;
    pictureHeight_ = frame.height;
  }
  // Rows are taken as packed, 4 bytes per pixel, with no padding between them.
  return SDL_UpdateTexture(picture_, nullptr, frame.pixels.data(), frame.width * 4) == 0;
}

bool VideoScreen::BlitToSurface(const VideoFrame& frame, const Rect& destination) {
  // The temporary surface wraps the frame's own pixels without copying them, and it is freed
  // before returning.
  auto* pixels = const_cast<uint8_t*>(frame.pixels.data());
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(pixels, frame.width, frame.height, 32,
                                                           frame.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!source) return false;
  // With no blending, the source's pixels, alpha included, replace what the surface held, rather
  // than being mixed with it.
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_Rect rect = ToSdl(destination);
  bool copied = SDL_BlitScaled(source, nullptr, surface_, &rect) == 0;
  SDL_FreeSurface(source);
  return copied;
}

bool VideoScreen::Blit(const VideoFrame& frame, const Rect& destination) {
  // An empty destination is a failed copy, as on the old display.
  if (!renderer_ || destination.Empty() || frame.pixels.empty()) return false;
  if (surface_) return BlitToSurface(frame, destination);
  if (!UploadFrame(frame)) return false;
  SDL_Rect rect = ToSdl(destination);
  return SDL_RenderCopy(renderer_, picture_, nullptr, &rect) == 0;
}

void VideoScreen::CaptureWindow() {
  // One 32-bit value for each pixel of the whole output.
  std::vector<uint32_t> pixels(static_cast<size_t>(width_) * height_);
  SDL_Rect all{0, 0, width_, height_};
  if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width_ * 4) != 0) {
    std::fprintf(stderr, "cannot read the screen: %s\n", SDL_GetError());
    return;
  }
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width_, height_, 32,
                                                          width_ * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!image || SDL_SaveBMP(image, capturePath_.c_str()) != 0)
    std::fprintf(stderr, "%s: cannot write the picture: %s\n", capturePath_.c_str(), SDL_GetError());
  SDL_FreeSurface(image);
}

// The surface keeps its pixels between passes; the window is drawn afresh from it.
void VideoScreen::PresentSurface() {
  // In surface mode the capture is the surface at its own size, not the scaled picture in the
  // window.
  if (!capturePath_.empty() && SDL_SaveBMP(surface_, capturePath_.c_str()) != 0)
    std::fprintf(stderr, "%s: cannot write the picture: %s\n", capturePath_.c_str(), SDL_GetError());
  SDL_UpdateTexture(surfaceTexture_, nullptr, surface_->pixels, surface_->pitch);
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // The clear leaves black bars around the fitted picture where its shape differs from the
  // window's.
  SDL_RenderClear(renderer_);
  SDL_Rect where = FitCentred(width_, height_, outputWidth, outputHeight);
  SDL_RenderCopy(renderer_, surfaceTexture_, nullptr, &where);
  SDL_RenderPresent(renderer_);
}

void VideoScreen::Present() {
  if (!renderer_) return;
  if (surface_) {
    PresentSurface();
  } else {
    // The capture is read before presenting, because SDL treats the back buffer as invalid after a
    // present.
    if (!capturePath_.empty()) CaptureWindow();
    SDL_RenderPresent(renderer_);
  }
  // Each capture request covers one presented picture.
  capturePath_.clear();
}

}  // namespace plat::media
