/*
 * Runs the single display. A function-local Display holds the back buffer, the last shown picture,
 * the dissolve buffers, the gamma and the presenter, and Start sets it up on first use.
 * show_screen consumes the release code, may block for a fade-out or save a screenshot, and
 * composes the dissolve. It then presents through a colour table built from the palette, the gamma
 * curve and the brightness.
 */
#include "pendra/video.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "common/screen_view.h"
#include "pendra/palette.h"
#include "pendra/screenshot.h"
#include "pendra/transitions.h"

int Video::low_detail_level = 0;
int Video::synchronized = 1;
int Video::upside_down = 0;

namespace {

constexpr int kWidth = contracts::kScreenWidth;
constexpr int kHeight = contracts::kScreenHeight;
constexpr int kPixels = kWidth * kHeight;

struct Display {
  std::array<uint8_t, kPixels> back{};
  std::array<uint8_t, kPixels> previous{};  // the picture last shown, for the dissolve
  std::array<uint8_t, kPixels> mixed{};
  std::array<uint8_t, kPixels> noise{};     // dissolve order of the pixels
  Screen screen;
  bool started = false;
  int releaseCode = 0;
  int gamma = Video::max_gamma;
  std::array<uint8_t, 256> gammaCurve{};
  pendra::Presenter presenter;
  pendra::Transitions transitions;
  std::string screenshotFolder;
  std::string lastScreenshot;
};

Display& TheDisplay() {
  static Display display;
  return display;
}

double NowMs() { return static_cast<double>(SDL_GetTicks64()); }

void BuildGammaCurve(Display& d) {
  // Full level: the palette as it is; each level below darkens the mid-tones a little.
  double exponent = 1.0 + (Video::max_gamma - d.gamma) / static_cast<double>(Video::max_gamma);
  for (int i = 0; i < 256; ++i)
    d.gammaCurve[static_cast<size_t>(i)] =
        static_cast<uint8_t>(std::lround(255.0 * std::pow(i / 255.0, exponent)));
}

void BuildNoise(Display& d) {
  // The fixed seed makes every dissolve use the same pixel order. Each byte is bits 16..23 of the
  // state.
  uint32_t state = 12345;
  for (uint8_t& value : d.noise) {
    state = state * 214013u + 2531011u;
    value = static_cast<uint8_t>(state >> 16);
  }
}

void Start(Display& d) {
  if (d.started) return;
  d.started = true;
  pendra::Palette::Get().LoadFromData();
  d.screen.init(d.back.data(), kWidth, kHeight, kWidth, 0);
  d.screenshotFolder = pendra::DefaultScreenshotFolder();
  BuildGammaCurve(d);
  BuildNoise(d);
}

std::array<uint32_t, 256> ColorTable(const Display& d, double brightness) {
  const pendra::PaletteColors& colors = pendra::Palette::Get().Colors();
  std::array<uint32_t, 256> table{};
  auto level = [&](uint8_t c) {
    return static_cast<uint32_t>(std::lround(d.gammaCurve[c] * brightness));
  };
  for (size_t i = 0; i < 256; ++i)
    table[i] = 0xFF000000u | level(colors[i].r) << 16 | level(colors[i].g) << 8 | level(colors[i].b);
  return table;
}

const uint8_t* Composed(Display& d, double now) {
  double progress = d.transitions.DissolveProgress(now);
  if (progress < 0.0) return d.back.data();
  // At progress 0.5 the threshold is 128, so the pixels whose noise byte is below 128, about half
  // of them, already show the new picture.
  int threshold = static_cast<int>(progress * 256.0);
  for (size_t i = 0; i < kPixels; ++i) d.mixed[i] = d.noise[i] < threshold ? d.back[i] : d.previous[i];
  return d.mixed.data();
}

void Show(Display& d, const uint8_t* pixels, double brightness) {
  std::array<uint32_t, 256> table = ColorTable(d, brightness);
  d.presenter.Present(pixels, table.data(), Video::low_detail_level != 0);
}

// The released picture fades to black before anything else is shown.
void FadeOut(Display& d) {
  // Without a window there is nothing to fade, so the display simply counts as dark from now.
  if (!d.presenter.Ready()) {
    d.transitions.Darkened(NowMs());
    return;
  }
  double start = NowMs();
  // Presents the back buffer with a brightness that falls from 1 as time passes. Without vsync,
  // the delay keeps the loop from presenting nonstop.
  for (double elapsed = 0.0; elapsed < pendra::Transitions::kFadeOutMs; elapsed = NowMs() - start) {
    Show(d, d.back.data(), 1.0 - elapsed / pendra::Transitions::kFadeOutMs);
    if (!Video::synchronized) SDL_Delay(10);
  }
  d.transitions.Darkened(NowMs());
}

}  // namespace

Screen* Video::get_screen() {
  Display& d = TheDisplay();
  Start(d);
  d.screen.origin(0, 0);
  return &d.screen;
}

void Video::release_screen(int code) { TheDisplay().releaseCode = code; }

void Video::show_screen() {
  Display& d = TheDisplay();
  Start(d);
  int code = d.releaseCode;
  // Cleared on use, so a code applies to one frame only.
  d.releaseCode = 0;
  double now = NowMs();
  switch (code) {
    case 1: FadeOut(d); break;
    case 2: d.transitions.StartFadeIn(now); break;
    case 3: d.transitions.StartDissolve(now); break;
    case 4:
      // Saves the back buffer with the plain palette, before gamma, brightness or dissolve are
      // applied. On failure, the stored path is empty.
      d.lastScreenshot = pendra::SaveScreenshot(d.screenshotFolder, d.back.data(), kWidth, kHeight,
                                                kWidth, pendra::Palette::Get().Colors());
      break;
    default: break;
  }
  // Read again because a fade-out has just taken about kFadeOutMs.
  now = NowMs();
  const uint8_t* picture = Composed(d, now);
  // Brightness is queried even without a window, so the dark timeout and the fade-in still run
  // their course.
  if (d.presenter.Ready()) Show(d, picture, d.transitions.Brightness(now));
  else d.transitions.Brightness(now);
  // The next dissolve starts from what is on the display now.
  if (picture != d.previous.data()) std::memcpy(d.previous.data(), picture, kPixels);
}

void Video::update_palette(int gamma) {
  Display& d = TheDisplay();
  Start(d);
  // The new curve reaches the screen at the next show_screen, which builds the colour table anew.
  d.gamma = std::clamp(gamma, 0, max_gamma);
  BuildGammaCurve(d);
}

void Video::set_low_detail_level(int flag) { low_detail_level = flag ? 1 : 0; }

void Video::set_synchronized(int flag) {
  synchronized = flag ? 1 : 0;
  TheDisplay().presenter.SetVsync(synchronized != 0);
}

void Video::set_scale_mode(pendra::ScaleMode mode) { TheDisplay().presenter.SetScaleMode(mode); }

void Video::set_screenshot_folder(const std::string& folder) {
  Display& d = TheDisplay();
  // Start runs first so that its default folder cannot later replace the one set here.
  Start(d);
  d.screenshotFolder = folder;
}

const std::string& Video::last_screenshot() { return TheDisplay().lastScreenshot; }

void Video::shutdown() { TheDisplay().presenter.Shutdown(); }
