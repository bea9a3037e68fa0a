// A test pattern drawn through Pendra and presented in the game window, read back from the
// window and checked pixel by pixel. Headless it runs on the dummy display; under an X server
// (SDL_VIDEODRIVER=x11) the same test shows the real window. With TALVEK_PATTERN_CAPTURE=<png>
// the window's picture is also saved, and TALVEK_PATTERN_HOLD_MS keeps the window up for a
// screen grab.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "pendra/palette.h"
#include "pendra/png_image.h"
#include "pendra/screen.h"
#include "pendra/sprite.h"
#include "pendra/video.h"
#include "quillon/small_font.h"
#include "talvek/sdl/window.h"

namespace {

// Forwards every message to the default handler; registering the class only needs some procedure.
LRESULT PatternProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return plat::sdl::DefWindowProc(window, message, wParam, lParam);
}

// Sixteen ramps of sixteen shades, like the game palette.
pendra::PaletteColors RampPalette() {
  const pendra::Rgb hues[16] = {{255, 255, 255}, {255, 0, 0},   {0, 255, 0},     {0, 0, 255},
                                {255, 255, 0},   {0, 255, 255}, {255, 0, 255},   {255, 128, 0},
                                {128, 255, 0},   {0, 128, 255}, {128, 0, 255},   {255, 0, 128},
                                {192, 160, 128}, {128, 160, 192}, {160, 192, 128}, {192, 128, 160}};
  pendra::PaletteColors colors{};
  // Index ramp*16+shade scales the hue by shade/15, so shade 0 of each ramp is black and shade 15
  // is the full hue; for example, 79 is ramp 4's full yellow (255, 255, 0).
  for (int ramp = 0; ramp < 16; ++ramp)
    for (int shade = 0; shade < 16; ++shade) {
      const pendra::Rgb& hue = hues[ramp];
      colors[static_cast<size_t>(ramp * 16 + shade)] = {uint8_t(hue.r * shade / 15), uint8_t(hue.g * shade / 15),
                                                        uint8_t(hue.b * shade / 15)};
    }
  return colors;
}

// A 16x16 arrow pointing right, hot-spot at its centre.
Sprite Arrow() {
  uint8_t pixels[16 * 16] = {};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // dy is the row's distance from the centre line between rows 7 and 8. The shaft, left of x
      // 8, covers the six rows with dy under 3. The head narrows by one pixel per row away from
      // the centre and reaches x 15 on the two centre rows.
      int dy = y < 8 ? 7 - y : y - 8;
      if (x < 8 ? (dy < 3) : (x - 8 <= 7 - dy)) pixels[y * 16 + x] = static_cast<uint8_t>(16 * 4 + 15);  // yellow
    }
  Sprite sprite;
  sprite.add_frame(pixels, 16, 0, 0, 16, 16, 8, 8, 0);
  return sprite;
}

void DrawPattern(Screen& screen, const Sprite& arrow) {
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      uint8_t value;
      // Bar x/20 uses full shade 15 of ramp x/20, so x 30 gives 31 (red) and x 310 gives 255; the
      // grey rows give shade x/20 of the white ramp. The checkerboard is index 1 where x/10 + y/10
      // is odd: at y 65, x 5 sums to 6 and gives 3, and x 15 sums to 7 and gives 1.
      if (y < 40) value = static_cast<uint8_t>((x / 20) * 16 + 15);        // sixteen hue bars
      else if (y < 60) value = static_cast<uint8_t>(x * 16 / 320);         // grey ramp
      else value = ((x / 10 + y / 10) % 2) ? 1 : 3;                       // dark checkerboard
      screen.pixels[y * screen.pitch + x] = value;
    }
  // Arrows are placed by their hot-spot (8, 8), so this one covers screen x 52 to 67 and rows 92
  // to 107.
  screen.draw(60, 100, &arrow, 0, 0, 0);
  screen.draw(100, 100, &arrow, 0, kDrawMirror, 0);
  screen.draw(140, 100, &arrow, 0, kDrawShade, 128);
  screen.draw(-4, 150, &arrow, 0, 0, 0);      // clipped at the left edge
  screen.draw(318, 196, &arrow, 0, 0, 0);     // clipped at the bottom-right corner
  quillon::DrawSmallText(screen, 180, 96, "PENDRA TEST", 15);
}

TEST(TestPattern, DrawnThroughPendraAndReadBackFromTheWindow) {
  ASSERT_TRUE(plat::sdl::RegisterClass("PatternTest", &PatternProc));
  HWND window = plat::sdl::CreateWindow("PatternTest", "StormReach test pattern", 640, 400);
  ASSERT_NE(window, nullptr);
  plat::sdl::ShowWindow(window, plat::sdl::SW_SHOWDEFAULT);
  pendra::PaletteColors colors = RampPalette();
  pendra::Palette::Get().Set(colors, 256, 1);
  Video::update_palette(Video::max_gamma);
  Video::set_scale_mode(pendra::ScaleMode::Integer);
  Sprite arrow = Arrow();
  DrawPattern(*Video::get_screen(), arrow);
  Video::release_screen(0);
  Video::show_screen();

  SDL_Renderer* renderer = SDL_GetRenderer(plat::sdl::SdlWindowOf(window));
  ASSERT_NE(renderer, nullptr);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  std::vector<uint32_t> shot(static_cast<size_t>(width * height));
  ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot.data(), width * 4), 0)
      << SDL_GetError();
  // scale is the picture's width over 320, the number of window pixels per screen pixel.
  pendra::Rect picture = pendra::PictureRect(pendra::ScaleMode::Integer, width, height);
  int scale = picture.w / 320;
  // Samples the middle of a screen pixel's block and drops alpha: with scale 2, screen (10, 10)
  // reads window (21, 21) offset by the picture's corner.
  auto at = [&](int sx, int sy) {
    int wx = picture.x + sx * scale + scale / 2, wy = picture.y + sy * scale + scale / 2;
    return shot[static_cast<size_t>(wy * width + wx)] & 0xFFFFFFu;
  };
  auto rgb = [&](int index) {
    const pendra::Rgb& c = colors[static_cast<size_t>(index)];
    return static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b);
  };
  EXPECT_EQ(at(10, 10), rgb(15)) << "white bar";
  EXPECT_EQ(at(30, 10), rgb(31)) << "red bar";
  EXPECT_EQ(at(310, 10), rgb(255));
  EXPECT_EQ(at(5, 50), rgb(0));
  EXPECT_EQ(at(315, 50), rgb(15));
  EXPECT_EQ(at(5, 65), rgb(3)) << "checkerboard";
  EXPECT_EQ(at(15, 65), rgb(1));
  // Screen (66, 100) is arrow column 14 on the centre row, inside the head; the mirrored arrow
  // shows the same head 6 pixels left of x 100. The clipped arrows' checked cells are arrow (12,
  // 8) and (9, 11), both inside the head.
  EXPECT_EQ(at(66, 100), rgb(79)) << "arrow head, pointing right";
  EXPECT_EQ(at(94, 100), rgb(79)) << "mirrored arrow head, pointing left";
  EXPECT_NE(at(140, 100), rgb(79)) << "shaded arrow is mixed with the background";
  EXPECT_EQ(at(0, 150), rgb(79)) << "clipped arrow still shows its visible part";
  EXPECT_EQ(at(319, 199), rgb(79));

  if (const char* capture = std::getenv("TALVEK_PATTERN_CAPTURE")) {
    // The window holds palette colours only, so each pixel's nearest index restores it.
    pendra::IndexedImage captured;
    captured.width = width;
    captured.height = height;
    captured.palette = colors;
    captured.paletteSize = 256;
    captured.pixels.resize(shot.size());
    for (size_t i = 0; i < shot.size(); ++i)
      captured.pixels[i] = pendra::Palette::Get().Nearest((shot[i] >> 16) & 255, (shot[i] >> 8) & 255, shot[i] & 255);
    std::string error;
    EXPECT_TRUE(pendra::WriteIndexedPng(capture, captured, false, error)) << error;
  }
  if (const char* hold = std::getenv("TALVEK_PATTERN_HOLD_MS")) {
    // atoi gives 0 for a non-number, so the loop then ends at once.
    Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(std::atoi(hold));
    plat::sdl::MSG message;
    while (SDL_GetTicks64() < until) {
      while (plat::sdl::PeekMessage(message)) plat::sdl::DispatchMessage(message);
      Video::get_screen();
      DrawPattern(*Video::get_screen(), arrow);
      Video::release_screen(0);
      Video::show_screen();
      SDL_Delay(20);
    }
  }
  plat::sdl::DestroyWindow(window);
  plat::sdl::UnregisterClass("PatternTest");
}

}  // namespace
