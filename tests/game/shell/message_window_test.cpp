// The message window: notices typed into the sliding panel, lines and their heights, pausing,
// the status icons, the fourth level's countdown and the drops of the eighth and ninth levels.
#include <gtest/gtest.h>

#include "../world/world_test_support.h"
#include "pendra/screen.h"
#include "shell/front_end_values.h"
#include "shell/message_window.h"
#include "shell/typewriter.h"
#include "world/font.h"

namespace {

using world_test::Recorder;
using world_test::WorldTest;
using world_test::WriteFile;

// Fixture with a world holding a test font, a message window and a 320 by 200 screen. Each test
// starts with fresh front-end values and ends by clearing them again, so a paused flag set in one
// test cannot freeze the window in the next.
class Window : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    frontEndValues = FrontEndValues{};
    // Fonts with a glyph per letter, "!" and the space; the window's sprites.
    std::string chars = "which_space:\n0\nCHARS:\nspace\n";
    for (char c = 'a'; c <= 'z'; ++c) chars += std::string(1, c) + "\n";
    chars += "!\n*\n0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n";
    WriteFile("fontsTest", chars);
    PutSprite(20, world_test::MakeSprite(40, 3, 5));
    PutSprite(21, world_test::MakeSprite(5, 6, 6));
    font = new Font;
    LoadFont(*font, "fontsTest", theWorld->sprites[20]);
    theWorld->historyFont = font;
    // Typed() reads the typewriter counter of `font`, the history font. The menu font is a
    // separate copy built from it.
    theWorld->menuFont = new Font(*font);
    window = NewMessageWindow();
    theWorld->messageWindow = window;
    // One byte per pixel with a row pitch of 320, matching the width given to screen.init.
    pixels.assign(320 * 200, 0);
    screen.init(pixels.data(), 320, 200, 320, 0);
  }
  void TearDown() override {
    frontEndValues = FrontEndValues{};
    WorldTest::TearDown();
  }
  // Ticks and frames until the panel holds and its text is typed out; the frames taken.
  int TypeOut(int limit = 2000) {
    for (int frame = 0; frame < limit; ++frame) {
      window->Update();
      window->Draw(&screen);
      // The fixture counts lineTicks of 100 as the panel holding with its whole text typed.
      if (window->lineTicks == 100) return frame;
    }
    return -1;
  }
  int Typed() const { return font->typewriter[kTypedCount]; }
  Font* font = nullptr;
  MessageWindow* window = nullptr;
  std::vector<uint8_t> pixels;
  Screen screen;
};

// "abc$de" makes two lines, "abc" and "de", so five characters are typed. The two 7-pixel lines
// put the panel's top at 192 - 14. Holding starts at 500 ticks and drops to 80 once typing ends.
// After 80 more Updates the panel slides out, and after 40 more it is hidden at y 1000.
TEST_F(Window, ANoticeSlidesInTypesAndSlidesOut) {
  window->Show("abc$de", kWindowNotice);
  EXPECT_EQ(window->panel->state, kPanelSlidingIn);
  EXPECT_EQ(window->panel->x, -5);
  EXPECT_EQ(window->holdTicks, 500);
  EXPECT_EQ(window->panel->y, 192 - 14);
  int frames = TypeOut();
  // Trace: frames 0 to 16 slide the panel in, then one character is typed per frame, so the fifth
  // character is typed on frame 21 and lineTicks reaches 100 on frame 22.
  EXPECT_EQ(frames, 17 + 5) << "17 ticks of sliding in, then one character per frame";
  EXPECT_EQ(window->panel->x, 170);
  EXPECT_EQ(Typed(), 5);
  EXPECT_EQ(window->holdTicks, 80);
  for (int tick = 0; tick < 80; ++tick) window->Update();
  EXPECT_EQ(window->panel->state, kPanelSlidingOut);
  for (int tick = 0; tick < 40; ++tick) window->Update();
  EXPECT_EQ(window->panel->state, kPanelHidden);
  EXPECT_EQ(window->panel->y, 1000);
}

// Showing the notice already on screen leaves the counter and the holding state as they were.
// Different text resets the counter to 0 and slides the panel in again.
TEST_F(Window, TheSameNoticeTwiceGoesOnTyping) {
  window->Show("abcdefghij", kWindowNotice);
  for (int i = 0; i < 22; ++i) {
    window->Update();
    window->Draw(&screen);
  }
  int typed = Typed();
  ASSERT_GT(typed, 0);
  window->Show("abcdefghij", kWindowNotice);
  EXPECT_EQ(Typed(), typed) << "the typing does not restart";
  EXPECT_EQ(window->panel->state, kPanelHolding);
  window->Show("other", kWindowNotice);
  EXPECT_EQ(Typed(), 0);
  EXPECT_EQ(window->panel->state, kPanelSlidingIn);
}

// "one,two$$four" gives the lines "one", "two", "" and "four". An empty line is 2 pixels high
// instead of 7, so the top is 192 - 23 = 169.
TEST_F(Window, CommasAndDollarsBreakLinesAndEmptyLinesAreShort) {
  window->Show("one,two$$four", kWindowNotice);
  ASSERT_EQ(MessageWindowLineCount(), 4);
  EXPECT_STREQ(MessageWindowLine(1), "two");
  EXPECT_STREQ(MessageWindowLine(2), "");
  EXPECT_EQ(window->panel->y, 192 - (7 + 7 + 2 + 7));
}

// While paused, ten Update and Draw frames change neither the panel, the hold, the icon time nor
// the typing. After unpausing, a single Draw types one more character, which shows that typing
// advances in Draw.
TEST_F(Window, PausingFreezesThePanelTheTypingAndTheIcons) {
  window->Show("abcdefghij", kWindowNotice);
  window->ShowStatus(kStatusMusic, 1);
  for (int i = 0; i < 20; ++i) {
    window->Update();
    window->Draw(&screen);
  }
  frontEndValues.paused = 1;
  int typed = Typed(), x = window->panel->x, hold = window->holdTicks, icon = window->status[kStatusMusic].ticks;
  for (int i = 0; i < 10; ++i) {
    window->Update();
    window->Draw(&screen);
  }
  EXPECT_EQ(Typed(), typed);
  EXPECT_EQ(window->panel->x, x);
  EXPECT_EQ(window->holdTicks, hold);
  EXPECT_EQ(window->status[kStatusMusic].ticks, icon);
  frontEndValues.paused = 0;
  window->Draw(&screen);
  EXPECT_EQ(Typed(), typed + 1);
}

// An explicit value sets `on` and restarts the icon at 100 ticks. kStatusToggle flips `on`. The
// ticks count down in Draw, not in Update.
TEST_F(Window, StatusRecordsTakeAValueOrToggle) {
  window->ShowStatus(kStatusSync, 1);
  EXPECT_EQ(window->status[kStatusSync].on, 1);
  EXPECT_EQ(window->status[kStatusSync].ticks, 100);
  window->ShowStatus(kStatusSync, kStatusToggle);
  EXPECT_EQ(window->status[kStatusSync].on, 0);
  window->Draw(&screen);
  EXPECT_EQ(window->status[kStatusSync].ticks, 99) << "the icon's time runs per drawn frame";
}

// Factory registered under a game class name, so created objects become Recorders.
AObj* MakeRecorder() { return NewBehaviour<Recorder>(); }

// levelIndex 3 is the fourth level. Once the first notice is typed out, the countdown is 5 * 60 *
// 24 = 7200 ticks. After 7200 Updates it reaches 0; the next Update drops it to -1 and makes one
// flash object on plane 4, and later Updates make no more.
TEST_F(Window, TheFourthLevelsCountdownStartsAfterTheFirstNoticeAndEndsInTheBomb) {
  RegisterBehaviourClass("OCWybuchBomb", &MakeRecorder);
  theWorld->levelIndex = 3;
  window->Show("go", kWindowNotice);
  ASSERT_GT(TypeOut(), 0);
  EXPECT_EQ(theWorld->mission.values[0], 5 * 60 * 24);
  EXPECT_EQ(window->timerY, 2);
  for (int tick = 0; tick < 7200; ++tick) window->Update();
  EXPECT_EQ(theWorld->mission.values[0], 0);
  EXPECT_EQ(location->lastPos[4], -1);
  window->Update();
  EXPECT_EQ(theWorld->mission.values[0], -1);
  ASSERT_EQ(location->lastPos[4], 0) << "the bomb's flash is made on plane 4";
  const Obj& flash = location->objs[location->head[4]];
  EXPECT_EQ(flash.frame, 1);
  EXPECT_EQ(flash.value, 1);
  window->Update();
  EXPECT_EQ(location->lastPos[4], 0) << "only once";
}

// A stored 9000 is clamped to 7200, and a full 7200 leaves timerY at 0. A value of 3000 starts the
// display by itself (timerY 3) and sets missionType to 24.
TEST_F(Window, ARestoredCountdownGoesOnWithoutANotice) {
  theWorld->levelIndex = 3;
  theWorld->mission.values[0] = 9000;
  window->Draw(&screen);
  EXPECT_EQ(theWorld->mission.values[0], 7200) << "clamped to five minutes";
  EXPECT_EQ(window->timerY, 0) << "a full five minutes does not start by itself";
  theWorld->mission.values[0] = 3000;
  window->Draw(&screen);
  EXPECT_EQ(window->timerY, 3);
  EXPECT_EQ(theWorld->missionType, 24);
}

// On levelIndex 7, 24 Updates put 8 objects on plane 1 (every third call) and 3 on plane 3 (every
// eighth call). The newest plane-3 drop starts at y -50 with counter 3. On levelIndex 6, another
// 24 Updates add nothing to plane 1.
TEST_F(Window, DropsFallOnTheEighthAndNinthLevels) {
  RegisterBehaviourClass("OCGlut", &MakeRecorder);
  theWorld->levelIndex = 7;
  for (int tick = 0; tick < 24; ++tick) window->Update();
  EXPECT_EQ(location->lastPos[1] + 1, 8) << "every third call, in plane 1";
  EXPECT_EQ(location->lastPos[3] + 1, 3) << "every eighth call, in plane 3";
  const Obj& drop = location->objs[location->head[3]];
  EXPECT_EQ(drop.y, -50);
  EXPECT_EQ(drop.counter, 3);
  theWorld->levelIndex = 6;
  for (int tick = 0; tick < 24; ++tick) window->Update();
  EXPECT_EQ(location->lastPos[1] + 1, 8);
}

// The briefing splits on both ',' and '$': three lines, last index 2. They stay pending until a
// Draw renders them once.
TEST_F(Window, ABriefingIsSplitAndDrawnOnce) {
  window->Show("first,second$third", kWindowBriefing);
  EXPECT_EQ(window->briefingLast, 2);
  EXPECT_EQ(window->briefingPending, 3);
  window->Draw(&screen);
  EXPECT_EQ(window->briefingPending, 0);
}

}  // namespace
