/*
 * Checks the video layer's contracts: PictureRect placing a 320 by 200 picture in an output of any
 * size for each scale mode, FramePacer spacing presents to the refresh interval, Transitions
 * timing fades and dissolves, and Video handing out the game's byte screen, saving screenshots and
 * presenting through the palette into an SDL window. The Video tests share global state. The
 * screenshot and window tests take the screen with get_screen, release it with a code, and then
 * call show_screen, in that order.
 */
#include "pendra/video.h"

#include <gtest/gtest.h>

#include "common/data_files.h"
#include "common/screen_view.h"
#include "pendra/frame_pacer.h"
#include "pendra/palette.h"
#include "pendra/png_image.h"
#include "pendra/transitions.h"
#include "talvek/sdl/window.h"
#include "test_files.h"

namespace {

// One row of the table: the scale mode and output size go in, and the picture's rectangle comes
// out.
struct RectCase {
  pendra::ScaleMode mode;
  int outputWidth, outputHeight;
  pendra::Rect expected;
};

class PictureRectTable : public testing::TestWithParam<RectCase> {};

TEST_P(PictureRectTable, PlacesThePicture) {
  EXPECT_EQ(pendra::PictureRect(GetParam().mode, GetParam().outputWidth, GetParam().outputHeight),
            GetParam().expected);
}

// Worked rows: at 1920x1080, Integer takes the largest whole multiple of 320x200 that fits, 5x or
// 1600x1000, centred at ((1920-1600)/2, (1080-1000)/2) = (160, 40). 1000x700 gives 3x at (20, 50).
// An output under 1x falls back to fitting: 300 wide gives 300*200/320 = 187 rows at y 6. Aspect43
// fills the height at 4:3, 1440 wide. Fit keeps 320:200, so 1080*1.6 = 1728. A 0x0 output yields
// an empty rectangle.
INSTANTIATE_TEST_SUITE_P(
    Table, PictureRectTable,
    testing::Values(
        RectCase{pendra::ScaleMode::Integer, 640, 400, {0, 0, 640, 400}},
        RectCase{pendra::ScaleMode::Integer, 1920, 1080, {160, 40, 1600, 1000}},
        RectCase{pendra::ScaleMode::Integer, 1000, 700, {20, 50, 960, 600}},
        RectCase{pendra::ScaleMode::Integer, 300, 200, {0, 6, 300, 187}},  // below 1x: fit
        RectCase{pendra::ScaleMode::Aspect43, 1920, 1080, {240, 0, 1440, 1080}},
        RectCase{pendra::ScaleMode::Aspect43, 640, 480, {0, 0, 640, 480}},
        RectCase{pendra::ScaleMode::Fit, 1920, 1080, {96, 0, 1728, 1080}},
        RectCase{pendra::ScaleMode::Integer, 0, 0, {0, 0, 0, 0}}));

TEST(FramePacer, PresentsComingTooFastWaitForTheRefreshOnesComingLateDoNot) {
  pendra::FramePacer pacer;
  const double interval = pendra::RefreshIntervalMs(50);  // 20 ms
  EXPECT_EQ(pacer.WaitAfter(0.0, interval), 0.0) << "the first present goes at once";
  // The pacer keeps the time the next present is due. After the first present at 0 it is due at
  // 20, so a present at 1.0 waits 19.
  EXPECT_DOUBLE_EQ(pacer.WaitAfter(1.0, interval), 19.0) << "an unsynchronised driver: the rest of the refresh";
  // The next present is due at 40, counted from 20 rather than 20.5 + 20, so it waits 40 - 20.5 =
  // 19.5.
  EXPECT_DOUBLE_EQ(pacer.WaitAfter(20.5, interval), 19.5) << "counted from when the present was due, no drift";
  EXPECT_EQ(pacer.WaitAfter(95.0, interval), 0.0) << "a slow frame is not made up for by rushing";
  // After the late present at 95 the schedule restarts from 95, so a present at 96 waits until
  // 115, which is 19 ms.
  EXPECT_DOUBLE_EQ(pacer.WaitAfter(96.0, interval), 19.0);
  EXPECT_DOUBLE_EQ(pendra::RefreshIntervalMs(0), 1000.0 / 60) << "an unknown rate counts as 60 Hz";
}

TEST(Transitions, FadeOutHoldsDarkUntilFadeInOrAMomentPasses) {
  pendra::Transitions t;
  EXPECT_EQ(t.Brightness(0), 1.0);
  // Darkened holds brightness at 0 from the given time. StartFadeIn then ramps it linearly to 1
  // over kFadeInMs, so halfway gives 0.5.
  t.Darkened(1000);
  EXPECT_EQ(t.Brightness(1100), 0.0);
  t.StartFadeIn(1200);
  EXPECT_NEAR(t.Brightness(1200 + pendra::Transitions::kFadeInMs / 2), 0.5, 1e-9);
  EXPECT_EQ(t.Brightness(1200 + pendra::Transitions::kFadeInMs), 1.0);
  // A second darkening holds 0 only until kLongestDarkMs after it. Just past that, the fade in
  // starts on its own and completes kFadeInMs later.
  t.Darkened(5000);
  EXPECT_EQ(t.Brightness(5000 + pendra::Transitions::kLongestDarkMs - 1), 0.0);
  double later = 5000 + pendra::Transitions::kLongestDarkMs + 1;
  EXPECT_LT(t.Brightness(later), 0.1) << "fades in on its own, from dark";
  EXPECT_EQ(t.Brightness(later + pendra::Transitions::kFadeInMs), 1.0);
}

TEST(Transitions, DissolveRunsOnceAndOutOfDarknessFadesIn) {
  pendra::Transitions t;
  // DissolveProgress is negative while no dissolve runs. It runs linearly over kDissolveMs, so a
  // quarter of the time gives 0.25, and at kDissolveMs it is over.
  EXPECT_LT(t.DissolveProgress(0), 0.0);
  t.StartDissolve(100);
  EXPECT_NEAR(t.DissolveProgress(100 + pendra::Transitions::kDissolveMs / 4), 0.25, 1e-9);
  EXPECT_LT(t.DissolveProgress(100 + pendra::Transitions::kDissolveMs), 0.0);
  t.Darkened(1000);
  // A dissolve asked for while the screen is dark does not run; brightness rises instead.
  t.StartDissolve(1000);
  EXPECT_LT(t.DissolveProgress(1010), 0.0);
  EXPECT_GT(t.Brightness(1010), 0.0);
}

TEST(Video, ScreenIsTheGamesByteBuffer) {
  Screen* screen = Video::get_screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->width, 320);
  EXPECT_EQ(screen->height, 200);
  // One byte per pixel: the pitch equals the width.
  EXPECT_EQ(screen->pitch, 320);
  EXPECT_NE(screen->format, Screen::kNoSurface);
  EXPECT_EQ(Screen::convert_accelerator[screen->format >> 8], 1);
  EXPECT_EQ(Video::upside_down, 0);
  // An origin set on the screen does not outlive it; the next get_screen returns it at origin 0.
  screen->origin(5, 5);
  EXPECT_EQ(Video::get_screen()->origin_x, 0) << "each frame starts without an origin";
}

TEST(Video, ReleaseCodeFourSavesTheFrameAsAPaletteScreenshot) {
  // Release code 4 makes the next show_screen write the frame as an indexed PNG in this folder,
  // numbered from shot0000 and counting up with each shot.
  Video::set_screenshot_folder("shots");
  Screen* screen = Video::get_screen();
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) screen->pixels[y * screen->pitch + x] = static_cast<uint8_t>(x ^ y);
  Video::release_screen(4);
  Video::show_screen();
  EXPECT_EQ(Video::last_screenshot(), "shots/shot0000.png");
  Video::get_screen();
  Video::release_screen(4);
  Video::show_screen();
  EXPECT_EQ(Video::last_screenshot(), "shots/shot0001.png");
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(contracts::ReadDataFile("shots/shot0000.png", bytes, error)) << error;
  pendra::IndexedImage image;
  ASSERT_TRUE(pendra::DecodeIndexedPng(bytes, "shot", image, error)) << error;
  ASSERT_EQ(image.width, 320);
  ASSERT_EQ(image.height, 200);
  EXPECT_EQ(image.pixels[static_cast<size_t>(199 * 320 + 7)], static_cast<uint8_t>(7 ^ 199));
  // The screenshot carries the palette in force when it was taken.
  EXPECT_EQ(image.palette, pendra::Palette::Get().Colors());
}

// The game window on the dummy display: presenting converts through the palette and the
// mouse learns where the picture lies.
LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Every message goes to the default handler, so the window has no behaviour of its own.
  return plat::sdl::DefWindowProc(window, message, wParam, lParam);
}

TEST(Video, PresentsThroughThePaletteIntoTheWindow) {
  ASSERT_TRUE(plat::sdl::RegisterClass("VideoTest", &PlainProc));
  HWND window = plat::sdl::CreateWindow("VideoTest", "VideoTest", 800, 400);
  ASSERT_NE(window, nullptr);
  pendra::PaletteColors colors{};
  // Only indices 7 (red) and 9 (blue) are drawn: the left half of the picture uses 7 and the right
  // half uses 9.
  colors[1] = {0, 0, 0};
  colors[7] = {255, 0, 0};
  colors[9] = {0, 0, 255};
  pendra::Palette::Get().Set(colors, 256, 1);
  Video::update_palette(Video::max_gamma);
  Screen* screen = Video::get_screen();
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) screen->pixels[y * 320 + x] = x < 160 ? 7 : 9;
  Video::release_screen(0);
  Video::show_screen();
  contracts::ScreenView view = contracts::GetScreenView();
  // In the 800x400 window the picture takes 640x400, which is 2x, centred at x = (800 - 640) / 2 =
  // 80.
  EXPECT_EQ(view.x, 80);
  EXPECT_EQ(view.width, 640);
  EXPECT_EQ(view.height, 400);
  SDL_Renderer* renderer = SDL_GetRenderer(plat::sdl::SdlWindowOf(window));
  ASSERT_NE(renderer, nullptr);
  // Reads one window pixel back from the renderer as ARGB and drops the alpha byte.
  auto pixelAt = [&](int x, int y) {
    uint32_t value = 0;
    SDL_Rect rect{x, y, 1, 1};
    SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ARGB8888, &value, 4);
    return value & 0xFFFFFFu;
  };
  // Window x 100 maps to picture column (100 - 80) / 2 = 10, in the red half. x 700 maps to 310,
  // in the blue half. x 10 lies in the border left of 80.
  EXPECT_EQ(pixelAt(100, 100), 0xFF0000u);
  EXPECT_EQ(pixelAt(700, 300), 0x0000FFu);
  EXPECT_EQ(pixelAt(10, 10), 0x000000u) << "the border is black";
  // With low detail level 1, a pixel in row 3 of the left half still comes out red.
  Video::set_low_detail_level(1);
  Video::show_screen();
  EXPECT_EQ(pixelAt(100, 3), 0xFF0000u);
  Video::set_low_detail_level(0);
  plat::sdl::DestroyWindow(window);
  Video::show_screen();  // the renderer went with its window: nothing breaks
  plat::sdl::UnregisterClass("VideoTest");
}

}  // namespace
