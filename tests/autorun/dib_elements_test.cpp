/*
 * Tests `DibButtonManager` and its regions against a `RecordingHost`, which keeps sounds, capture,
 * posted messages and invalidations. `MenuTest` writes the bitmaps, loads INI text and creates the
 * manager with a callback that records clicked labels. Mouse messages go into `MessageHook`. A
 * release posts a button message to the host instead of calling back at once, so `DeliverPosted`
 * feeds those messages back through `MessageHook` to reach the callback. Colours are checked by
 * painting into a 640×480 memory DC. A last test drives `MakePolygonRegion` directly.
 */
#include <gtest/gtest.h>

#include "menu/dib_button_manager.h"
#include "menu/dib_region.h"
#include "menu_fixture.h"
#include "talvek/plat/mfc/dc.h"

namespace autorun {
namespace {

using menu_fixture::Colour;
using menu_fixture::RecordingHost;

// Keeps red, green and blue and drops the `RGBQUAD` reserved byte, so pixels compare with the
// fixture colours.
Colour PixelAt(CMemoryDC& dc, LONG x, LONG y) {
  RGBQUAD p = dc.GetPixel(x, y);
  return {p.rgbRed, p.rgbGreen, p.rgbBlue};
}

class MenuTest : public ::testing::Test {
 protected:
  // Writes bitmaps only for `play`, `exit` and `round`, so any other listed element has no bitmap.
  // The callback returns 1 for every label.
  void Build(const std::string& text) {
    menu_fixture::WriteMenuBitmaps({"play", "exit", "round"});
    ASSERT_TRUE(ini_.LoadText(text.c_str(), "DIB.INI"));
    manager_.Create(&host_, ini_, "autorun", [this](const std::string& label) {
      clicked_.push_back(label);
      return LRESULT{1};
    });
  }
  // Paints into a fresh DC on every call. A spot that no element covers reads black, which is what
  // the tests expect there.
  Colour Painted(LONG x, LONG y) {
    CMemoryDC dc(640, 480);
    manager_.Paint(dc);
    return PixelAt(dc, x, y);
  }
  void Send(UINT message, LONG x, LONG y) { manager_.MessageHook(message, 0, MakeLParam(x, y)); }
  // Delivers the posted button messages, as the window's loop would.
  void DeliverPosted() {
    auto posted = std::move(host_.posted);
    host_.posted.clear();
    for (const auto& p : posted) manager_.MessageHook(p.message, p.wParam, 0);
  }

  RecordingHost host_;
  DibIniFile ini_;
  DibButtonManager manager_;
  std::vector<std::string> clicked_;
};

// Lists three buttons, but `missing` has no bitmap. `play` sits at (100,100) and `exit` at
// (100,200), over the `background` picture.
const std::string kTwoButtons = "[manager.autorun]\nbutton = play, missing, exit\npicture = background\n\n" +
                                menu_fixture::ButtonSection("play", 100, 100) +
                                menu_fixture::ButtonSection("missing", 0, 0) +
                                menu_fixture::ButtonSection("exit", 100, 200) +
                                menu_fixture::kBackgroundSection;

TEST_F(MenuTest, ElementsWithoutTheirBitmapAreLeftOutAndButtonsLieOverPictures) {
  Build(kTwoButtons);
  // `missing` is dropped, so indexes close up: `exit` is at index 1 and the picture comes last.
  // `Find` ignores case but keeps kinds apart.
  ASSERT_EQ(manager_.ElementCount(), 3u);  // play, exit, background
  EXPECT_EQ(manager_.LabelAt(1), "button.exit");
  EXPECT_NE(manager_.Find(ElementKind::Button, "PLAY"), nullptr);
  EXPECT_EQ(manager_.Find(ElementKind::Button, "missing"), nullptr);
  EXPECT_EQ(manager_.Find(ElementKind::Button, "background"), nullptr);
  EXPECT_NE(manager_.Find(ElementKind::Picture, "background"), nullptr);
  EXPECT_EQ(Painted(105, 105), menu_fixture::kEnabled);
  EXPECT_EQ(Painted(5, 5), menu_fixture::kBackground);
  EXPECT_EQ(Painted(300, 300), (Colour{0, 0, 0}));
  ASSERT_NE(manager_.Palette(), nullptr);
}

// One mouse message at a time, with the state, picture and sounds that follow.
TEST_F(MenuTest, ButtonStatesFollowTheMouse) {
  Build(kTwoButtons);
  // Each step sends one message. It then checks the colour painted at (101,101) inside `play`, the
  // sound numbers played, and whether the mouse is captured.
  struct Step {
    UINT message;
    LONG x, y;
    Colour shown;
    std::vector<UINT> sounds;
    bool capture;
    const char* why;
  } steps[] = {
      {WM_MOUSEMOVE, 105, 105, menu_fixture::kSelected, {137}, false, "pointer enters"},
      {WM_MOUSEMOVE, 110, 105, menu_fixture::kSelected, {}, false, "pointer moves inside"},
      {WM_LBUTTONDOWN, 110, 105, menu_fixture::kPushed, {136}, true, "pressed"},
      {WM_MOUSEMOVE, 300, 300, menu_fixture::kSelected, {138}, true, "held and dragged out: pops up"},
      {WM_MOUSEMOVE, 110, 105, menu_fixture::kPushed, {136}, true, "dragged back in"},
      {WM_MOUSEMOVE, 300, 300, menu_fixture::kSelected, {138}, true, "out again"},
      {WM_LBUTTONUP, 300, 300, menu_fixture::kEnabled, {}, false, "released outside"},
      {WM_MOUSEMOVE, 105, 105, menu_fixture::kSelected, {137}, false, "enters again"},
      {WM_LBUTTONDOWN, 105, 105, menu_fixture::kPushed, {136}, true, "pressed again"},
      {WM_LBUTTONUP, 105, 105, menu_fixture::kSelected, {138}, false, "released inside"},
  };
  // Clearing the sounds first means each step is compared only with the sounds it caused.
  for (const Step& step : steps) {
    host_.sounds.clear();
    Send(step.message, step.x, step.y);
    EXPECT_EQ(Painted(101, 101), step.shown) << step.why;
    EXPECT_EQ(host_.sounds, step.sounds) << step.why;
    EXPECT_EQ(host_.capture, step.capture) << step.why;
  }
  // Only the release inside posted the button message, with the element's index.
  ASSERT_EQ(host_.posted.size(), 1u);
  EXPECT_EQ(host_.posted[0].message, host_.ButtonMessage());
  EXPECT_EQ(host_.posted[0].wParam, 0u);
  DeliverPosted();
  EXPECT_EQ(clicked_, std::vector<std::string>{"button.play"});
  // The state changes asked the host to repaint at least once.
  EXPECT_GT(host_.invalidated, 0);
}

// While `play` is held, moving over `exit` neither lights it nor plays its entry sound. Releasing
// over `exit` posts nothing, because only the held button can be clicked.
TEST_F(MenuTest, WhileOneButtonIsHeldTheOthersDoNotLightUp) {
  Build(kTwoButtons);
  Send(WM_MOUSEMOVE, 105, 105);
  Send(WM_LBUTTONDOWN, 105, 105);
  host_.sounds.clear();
  Send(WM_MOUSEMOVE, 105, 205);  // over "exit" with "play" held
  EXPECT_EQ(Painted(105, 205), menu_fixture::kEnabled);
  EXPECT_EQ(host_.sounds, std::vector<UINT>{138});  // only "play" popping up
  Send(WM_LBUTTONUP, 105, 205);
  DeliverPosted();
  EXPECT_TRUE(clicked_.empty());
}

TEST_F(MenuTest, DisabledAndHiddenButtonsIgnoreTheMouse) {
  Build(kTwoButtons);
  DibPicture* play = manager_.Find(ElementKind::Button, "play");
  // `SetEnabled` returns the enabled bit as it was before the call: true the first time, false
  // once it is already off.
  EXPECT_TRUE(play->SetEnabled(false));   // the old bit
  EXPECT_FALSE(play->SetEnabled(false));
  EXPECT_EQ(Painted(105, 105), menu_fixture::kDisabled);
  Send(WM_MOUSEMOVE, 105, 105);
  Send(WM_LBUTTONDOWN, 105, 105);
  Send(WM_LBUTTONUP, 105, 105);
  EXPECT_TRUE(host_.sounds.empty());
  EXPECT_TRUE(host_.posted.empty());
  // `SetVisible(false)` also returns the old bit. A hidden button is not drawn, so its spot reads
  // black.
  EXPECT_TRUE(play->SetVisible(false));
  EXPECT_EQ(Painted(105, 105), (Colour{0, 0, 0}));
}

TEST_F(MenuTest, RegionsClipTheDrawingAndTheHitArea) {
  // A triangle with its origin at its own corner (10, 10): moved onto the button at (100, 300).
  Build("[manager.autorun]\nbutton = round\nrgn.draw = 0,0, 640,0, 640,480\n\n" +
        menu_fixture::ButtonSection("round", 100, 300,
                                    "rgn.origin = 10,10\nrgn.draw = 10,10, 50,10, 10,20\n"
                                    "rgn.active = 10,10, 50,10, 10,20\n"));
  // The rectangle is (100..139, 300..309). Locally, the point (138,308) is (48,18). The slanted
  // edge from (50,10) to (10,20) passes y≈10.5 at x=48, so that point lies outside the triangle.
  DibPicture* round = manager_.Find(ElementKind::Button, "round");
  ASSERT_NE(round, nullptr);
  EXPECT_TRUE(round->HasDrawRegion());
  EXPECT_EQ(Painted(101, 301), menu_fixture::kEnabled);  // inside the triangle
  EXPECT_EQ(Painted(138, 308), (Colour{0, 0, 0}));       // in the rectangle, outside the triangle
  EXPECT_TRUE(round->HitTest({101, 301}));
  EXPECT_FALSE(round->HitTest({138, 308}));
  Send(WM_MOUSEMOVE, 138, 308);
  EXPECT_TRUE(host_.sounds.empty());
  // The manager's region shapes the window.
  ASSERT_TRUE(manager_.HasWindowRegion());
  EXPECT_TRUE(manager_.WindowRegion().Contains(600, 10));
  EXPECT_FALSE(manager_.WindowRegion().Contains(10, 400));
}

// Five numbers are an odd count and two numbers are one corner, so neither makes a region. Drawing
// and hit testing fall back to the bitmap rectangle, which the hits at x=139 and x=140 show is 40
// wide: columns 100..139.
TEST_F(MenuTest, TooFewRegionNumbersMeanTheRectangle) {
  Build("[manager.autorun]\nbutton = round\n\n" +
        menu_fixture::ButtonSection("round", 100, 300, "rgn.draw = 0,0, 5,0, 5\nrgn.active = 0,0\n"));
  DibPicture* round = manager_.Find(ElementKind::Button, "round");
  EXPECT_FALSE(round->HasDrawRegion());
  EXPECT_FALSE(round->HasActiveRegion());
  EXPECT_TRUE(round->HitTest({139, 309}));
  EXPECT_FALSE(round->HitTest({140, 309}));
  EXPECT_FALSE(manager_.HasWindowRegion());
}

// The offset (5,5) moves the 10×10 square to 5..15. A pixel is inside when its centre is, so
// columns and rows 5..14 count and 15 and 4 do not.
TEST(PolygonRegion, PixelCentresInsideUnderTheAlternateRule) {
  CRgn square;
  ASSERT_TRUE(MakePolygonRegion({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 5, 5, square));
  EXPECT_TRUE(square.Contains(5, 5));
  EXPECT_TRUE(square.Contains(14, 14));
  EXPECT_FALSE(square.Contains(15, 14));
  EXPECT_FALSE(square.Contains(4, 5));
  // A self-crossing star: the alternate rule leaves its middle out.
  CRgn star;
  ASSERT_TRUE(MakePolygonRegion({{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}}, 0, 0, star));
  EXPECT_FALSE(star.Contains(50, 50));
  EXPECT_TRUE(star.Contains(50, 10));
  CRgn none;
  // Two corners cannot make an area, so no region is built.
  EXPECT_FALSE(MakePolygonRegion({{0, 0}, {1, 1}}, 0, 0, none));
  // Far-away corners are cut to the reach around the window instead of filling memory.
  CRgn huge;
  ASSERT_TRUE(MakePolygonRegion({{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}}, 0, 0, huge));
  EXPECT_TRUE(huge.Contains(0, 0));
}

}  // namespace
}  // namespace autorun
