// One frame of 300 sprites of 32x32 pixels drawn into the 320x200 screen through Screen::draw,
// side by side with SDL_BlitSurface on 8-bit surfaces (colour key, and colour key with SDL's
// own run-length acceleration), and the cost of presenting one frame (palette conversion,
// texture upload, copy) on the software renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "peer_reporter.h"
#include "pendra/screen.h"
#include "pendra/sprite.h"
#include "pendra/video.h"
#include "talvek/sdl/window.h"

namespace {

// Sprite count, side of each square sprite in pixels, and number of turned frames. Placement
// frames index 0 to kFrames - 1 in both the Sprite and the surface vectors.
constexpr int kSprites = 300;
constexpr int kSize = 32;
constexpr int kFrames = 8;

// Eight frames of a ship-like blob: a disc with a notch that turns, about 70% opaque.
std::vector<uint8_t> FramePixels(int frame) {
  // Zero is left as the transparent colour. It is the colour key set on every SDL surface, and
  // painted pixels take 16 + (x + y) % 200, from 16 to 215, so they never clash with it.
  std::vector<uint8_t> pixels(kSize * kSize, 0);
  // Eight frames of 0.785 radians each add up to about 6.28, close to one full turn, so the notch
  // walks round the disc.
  double angle = frame * 0.785;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // The centre sits at 15.5 so the disc is symmetric over pixels 0 to 31.
      double dx = x - 15.5, dy = y - 15.5;
      double r = std::sqrt(dx * dx + dy * dy);
      double a = std::atan2(dy, dx) - angle;
      // The notch is the wedge whose direction lies close to the frame's angle, and only beyond
      // radius 8, so the inner part of the disc stays whole.
      bool notch = std::cos(a) > 0.9 && r > 8;
      if (r < 15.5 && !notch) pixels[static_cast<size_t>(y * kSize + x)] = static_cast<uint8_t>(16 + (x + y) % 200);
    }
  return pixels;
}

struct Placement {
  int x, y, frame;
};

// x is next() % 352 - 16, from -16 to 335, and y runs from -16 to 215. A 32-pixel sprite can
// therefore hang up to half off any edge of the 320x200 screen, and both drawers must clip.
std::vector<Placement> Placements() {
  std::vector<Placement> out;
  // A fixed seed with a fixed linear congruential step gives the same 300 placements on every run,
  // so the drawing and blitting benchmarks work on the same scene.
  uint32_t state = 7;
  auto next = [&] {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
  };
  // Some sprites straddle the edges, as in play.
  for (int i = 0; i < kSprites; ++i) out.push_back({next() % 352 - 16, next() % 232 - 16, next() % kFrames});
  return out;
}

struct Scene {
  Sprite sprite;
  std::vector<SDL_Surface*> surfaces;
  std::vector<SDL_Surface*> rleSurfaces;
  // Members are built in declaration order, so placements and buffer exist before the constructor
  // body hands the buffer to screen.
  std::vector<Placement> placements = Placements();
  std::vector<uint8_t> buffer = std::vector<uint8_t>(320 * 200);
  Screen screen;
  SDL_Surface* target = nullptr;

  Scene() {
    screen.init(buffer.data(), 320, 200, 320, 0);
    // target must exist before the frame loop, because MakeSurface gives every sprite surface the
    // target's palette.
    target = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 8, SDL_PIXELFORMAT_INDEX8);
    for (int f = 0; f < kFrames; ++f) {
      std::vector<uint8_t> pixels = FramePixels(f);
      sprite.add_frame(pixels.data(), kSize, 0, 0, kSize, kSize, 0, 0, 0);
      // Each frame goes three ways from the same pixels: into the Sprite for Screen::draw, into a
      // plain colour-keyed surface, and into a run-length-accelerated one for SDL.
      surfaces.push_back(MakeSurface(pixels, false));
      rleSurfaces.push_back(MakeSurface(pixels, true));
    }
  }

  SDL_Surface* MakeSurface(const std::vector<uint8_t>& pixels, bool rle) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 8, SDL_PIXELFORMAT_INDEX8);
    // Same palette as the target, so the blit copies indices.
    SDL_SetSurfacePalette(surface, target->format->palette);
    for (int y = 0; y < kSize; ++y)
      std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, pixels.data() + y * kSize, kSize);
    SDL_SetColorKey(surface, SDL_TRUE, 0);
    if (rle) SDL_SetSurfaceRLE(surface, 1);
    return surface;
  }
};

// One scene is shared by every benchmark in the program and built on the first call. Each
// benchmark calls this before its timed loop, so building the scene is never timed; its surfaces
// are not released.
Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_ScreenDraw(benchmark::State& state) {
  Scene& scene = TheScene();
  // The argument goes straight to Screen::draw as its flags: 0, kDrawMirror or kDrawShade, as
  // registered below.
  int flags = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (const Placement& p : scene.placements) scene.screen.draw(p.x, p.y, &scene.sprite, p.frame, flags, 128);
    // Keeps the writes into the buffer from being dropped as unused.
    benchmark::DoNotOptimize(scene.buffer.data());
  }
  // Items are sprites, 300 per iteration, so the rate is sprites per second.
  state.SetItemsProcessed(state.iterations() * kSprites);
}
// ArgName names this run BM_ScreenDraw/plain:0, the name that main pairs with the SDL runs.
BENCHMARK(BM_ScreenDraw)->Arg(0)->ArgName("plain");
BENCHMARK(BM_ScreenDraw)->Arg(kDrawMirror)->ArgName("mirrored");
BENCHMARK(BM_ScreenDraw)->Arg(kDrawShade)->ArgName("shaded");

void BlitAll(benchmark::State& state, const std::vector<SDL_Surface*>& surfaces) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    for (const Placement& p : scene.placements) {
      // The rectangle is built afresh for each sprite, since SDL_BlitSurface writes the clipped
      // rectangle back into it.
      SDL_Rect where{p.x, p.y, kSize, kSize};
      SDL_BlitSurface(surfaces[static_cast<size_t>(p.frame)], nullptr, scene.target, &where);
    }
    benchmark::DoNotOptimize(scene.target->pixels);
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
}

void BM_SdlBlitSurface8(benchmark::State& state) { BlitAll(state, TheScene().surfaces); }
BENCHMARK(BM_SdlBlitSurface8);
void BM_SdlBlitSurface8Rle(benchmark::State& state) { BlitAll(state, TheScene().rleSurfaces); }
BENCHMARK(BM_SdlBlitSurface8Rle);

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return plat::sdl::DefWindowProc(window, message, wParam, lParam);
}

void BM_PresentFrame(benchmark::State& state) {
  // The window is made once per program, on the first run of this benchmark, and reused by the
  // second argument.
  static HWND window = [] {
    plat::sdl::RegisterClass("BenchWindow", &PlainProc);
    return plat::sdl::CreateWindow("BenchWindow", "bench", 640, 400);
  }();
  if (!window) {
    state.SkipWithError("no window");
    return;
  }
  Video::set_synchronized(0);
  Video::set_low_detail_level(static_cast<int>(state.range(0)));
  Screen* screen = Video::get_screen();
  // i * 7 wraps modulo 256, so the frame holds a mix of palette indices rather than one colour.
  for (int i = 0; i < 320 * 200; ++i) screen->pixels[i] = static_cast<uint8_t>(i * 7);
  for (auto _ : state) {
    // Each iteration is one full present: take the screen, release it and show it.
    Video::get_screen();
    Video::release_screen(0);
    Video::show_screen();
  }
  // Sets low detail back to 0 once the run ends.
  Video::set_low_detail_level(0);
}
// Registers two runs, low_detail:0 and low_detail:1.
BENCHMARK(BM_PresentFrame)->Arg(0)->ArgName("low_detail")->Arg(1);

}  // namespace

int main(int argc, char** argv) {
  return talvek::bench::RunWithSummary(argc, argv, [](const talvek::bench::PeerReporter& report) {
    // Both lines pit the plain draw against SDL. The printed ratio is SDL's time over ours, so
    // above 1 means Screen::draw is faster.
    report.PairTimes("300 sprites drawn", "BM_ScreenDraw/plain:0", "SDL_BlitSurface",
                     "BM_SdlBlitSurface8");
    report.PairTimes("300 sprites drawn", "BM_ScreenDraw/plain:0", "SDL_BlitSurface, RLE",
                     "BM_SdlBlitSurface8Rle");
  });
}
