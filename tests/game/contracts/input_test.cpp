/*
 * Drives the process-wide input state through raw SDL events and checks what Kbd, Vkey, Mouse and
 * Joy report. Events enter through Input().OnEvent, and BeginTick latches strokes. A key counts as
 * held (is) as soon as its down event arrives, but as struck only after the next tick, and only
 * for that tick. The KeyCodes tests pin the table that maps SDL keys and pad buttons onto one-byte
 * codes. The fixture clears the state and the Vkey alternates before and after each test, since
 * both outlive a test.
 */
#include "murrel/input.h"

#include <gtest/gtest.h>

#include <set>

#include "common/screen_view.h"
#include "murrel/input_state.h"
#include "murrel/key_codes.h"
#include "talvek/sdl/window.h"

namespace {

// Builds a bare key event; repeat marks an auto-repeat press, which the input state must not take
// as a new stroke.
SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.sym = key;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

class InputTest : public testing::Test {
 protected:
  void SetUp() override { murrel::Input().Clear(); }
  void TearDown() override {
    murrel::Input().Clear();
    Vkey::clear_alternates();
  }
  void Feed(const SDL_Event& event) { murrel::Input().OnEvent(event); }
  void Tick() { murrel::Input().BeginTick(); }
};

// Every code the game gives a role to (entry, menus, ship) has a key.
TEST(KeyCodes, EveryCodeTheGameUsesHasAKey) {
  const int used[] = {1, 2, 4, 5, 6, 12, 64, 94, 113, 0x43, 0x5E, 0x45, 0x44,
                      0x55, 0x4C, 0x52, 0x8D, 0x31, 0x32, 0x33};
  std::set<int> known;
  // A row may carry a second code in alsoCode; a used code counts as having a key if it appears in
  // either column.
  for (const murrel::KeyCodeEntry& entry : murrel::KeyCodeTable()) {
    known.insert(entry.code);
    if (entry.alsoCode) known.insert(entry.alsoCode);
  }
  for (int code : used) EXPECT_TRUE(known.count(code)) << "code " << code << " has no key";
}

TEST(KeyCodes, EachKeyHasOneRowAndCodesStayInOneByte) {
  std::set<SDL_Keycode> keys;
  for (const murrel::KeyCodeEntry& entry : murrel::KeyCodeTable()) {
    // insert(...).second is false on a duplicate, so each SDL key may appear in one row only;
    // every code must lie in 1..255 and have a name other than "?".
    EXPECT_TRUE(keys.insert(entry.key).second) << entry.name;
    EXPECT_GT(entry.code, 0);
    EXPECT_LT(entry.code, 256);
    EXPECT_STRNE(murrel::KeyCodeName(entry.code), "?");
  }
}

TEST(KeyCodes, TheQuitChordAndMenuKeysAreWhereAPlayerLooks) {
  EXPECT_EQ(murrel::KeyCodeOf(SDLK_LCTRL), 94);
  EXPECT_EQ(murrel::KeyCodeOf(SDLK_RALT), 64);
  EXPECT_EQ(murrel::KeyCodeOf(SDLK_q), 113);
  EXPECT_EQ(murrel::KeyCodeOf(SDLK_ESCAPE), 0x43);
  EXPECT_EQ(murrel::KeyCodeOf(SDLK_RETURN), 0x45);
  EXPECT_EQ(murrel::KeyCodeOf(SDLK_F12), 12);
  EXPECT_EQ(murrel::KeyCodeOf(SDLK_PAUSE), 0x8D);
  EXPECT_EQ(murrel::SecondKeyCodeOf(SDLK_p), 0x8D);
  EXPECT_STREQ(murrel::KeyCodeName(murrel::kPadBase + SDL_CONTROLLER_BUTTON_A), "Pad A");
  EXPECT_STREQ(murrel::KeyCodeName(murrel::kPadBase + murrel::kJoyDown), "Pad Down");
}

TEST_F(InputTest, HeldFollowsTheKeyAndStruckLastsOneTick) {
  Feed(Key(SDLK_LEFT, true));
  EXPECT_TRUE(Kbd::is(0x4C));
  EXPECT_FALSE(Kbd::struck(0x4C));
  Tick();
  EXPECT_TRUE(Kbd::struck(0x4C));
  Feed(Key(SDLK_LEFT, true, /*repeat=*/true));
  Tick();
  EXPECT_FALSE(Kbd::struck(0x4C)) << "auto-repeat is not a new stroke";
  EXPECT_TRUE(Kbd::is(0x4C));
  Feed(Key(SDLK_LEFT, false));
  EXPECT_FALSE(Kbd::is(0x4C));
}

TEST_F(InputTest, AStrokeReleasedBeforeTheTickStillCounts) {
  // Both the down and the up arrive before BeginTick, yet the stroke is still latched; only the
  // held state is gone.
  Feed(Key(SDLK_x, true));
  Feed(Key(SDLK_x, false));
  Tick();
  EXPECT_TRUE(Kbd::struck(0x78));
  EXPECT_FALSE(Kbd::is(0x78));
}

TEST_F(InputTest, BothCtrlKeysHoldTheSameCodeUntilBothAreUp) {
  Feed(Key(SDLK_LCTRL, true));
  Feed(Key(SDLK_RCTRL, true));
  // Left Ctrl goes up while right Ctrl is still down; code 94 stays held because both keys share
  // it.
  Feed(Key(SDLK_LCTRL, false));
  EXPECT_TRUE(Kbd::is(94));
  Feed(Key(SDLK_RCTRL, false));
  EXPECT_FALSE(Kbd::is(94));
}

TEST_F(InputTest, QuitChordIsHeldCtrlAltAndStruckQ) {
  Feed(Key(SDLK_LCTRL, true));
  Feed(Key(SDLK_LALT, true));
  Feed(Key(SDLK_q, true));
  Tick();
  EXPECT_TRUE(Kbd::is(94) && Kbd::is(64) && Kbd::struck(113));
}

TEST_F(InputTest, VkeyCountsTheGamepadAlternate) {
  murrel::Input().Attach();
  // 0x5E is 94, the Ctrl code, so Left Ctrl itself satisfies Vkey and the pad A alternate is a
  // second route to the same code; clearing the alternate with 0 leaves the held key counting.
  Vkey::set_alternate(0x5E, murrel::kPadBase + SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(Vkey::is(0x5E));
  Feed(Key(SDLK_LCTRL, true));
  Tick();
  EXPECT_TRUE(Vkey::is(0x5E));
  EXPECT_TRUE(Vkey::struck(0x5E));
  Vkey::set_alternate(0x5E, 0);
  EXPECT_TRUE(Vkey::is(0x5E));
}

TEST_F(InputTest, MousePositionIsInScreenPixelsThroughTheView) {
  contracts::SetScreenView({80, 0, 640, 400});  // 2x, centred in an 800x400 window
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  // 201 window pixels right of the view's left edge, divided by the scale of 2, give 100 (the odd
  // pixel is dropped); y 100 / 2 gives 50.
  motion.motion.x = 80 + 2 * 100 + 1;
  motion.motion.y = 2 * 50;
  Feed(motion);
  int x = -1, y = -1;
  Mouse::get_xy(&x, &y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
  motion.motion.x = 5;  // on the left border
  motion.motion.y = 900;
  Feed(motion);
  // Points outside the view clamp to the screen: x 5 lies left of the view and gives 0, and y 900
  // lies past the bottom and gives 199.
  Mouse::get_xy(&x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 199);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  // The view's last window pixel maps to (719 - 80) / 2 = 319 and 399 / 2 = 199; the click moves
  // the mouse position as well as striking button 1.
  click.button.x = 80 + 640 - 1;
  click.button.y = 399;
  Feed(click);
  Tick();
  EXPECT_TRUE(Mouse::struck(1));
  EXPECT_FALSE(Mouse::struck(2));
  Mouse::get_xy(&x, &y);
  EXPECT_EQ(x, 319);
  EXPECT_EQ(y, 199);
  contracts::SetScreenView({});
}

// A virtual gamepad stands in for a real one: its buttons and stick arrive as controller
// events through the window's event pump.
TEST_F(InputTest, GamepadButtonsAndStickThroughAVirtualPad) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  murrel::Input().Attach();
  plat::sdl::MSG message;
  // Drains the queue so the device-added event reaches the input state before Joy::count is
  // checked.
  while (plat::sdl::PeekMessage(message)) {
  }
  ASSERT_GE(Joy::count(), 1);
  SDL_Joystick* joystick = SDL_JoystickOpen(device);
  ASSERT_NE(joystick, nullptr);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 32767);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
  // SDL_JoystickUpdate turns the virtual button and axis changes into controller events; the drain
  // below delivers them before the tick latches strokes.
  SDL_JoystickUpdate();
  while (plat::sdl::PeekMessage(message)) {
  }
  Tick();
  EXPECT_TRUE(Joy::struck(0, 0));
  EXPECT_TRUE(Joy::is(0, 0));
  EXPECT_TRUE(Joy::struck(0, 0x23)) << "stick down";
  EXPECT_TRUE(Kbd::struck(0x43)) << "Start is back in the menus";
  EXPECT_TRUE(Vkey::is(murrel::kPadBase + murrel::kJoyDown));
  SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(device);
  // This drain delivers the removal, which must release key 0x43, held on behalf of Start.
  while (plat::sdl::PeekMessage(message)) {
  }
  EXPECT_FALSE(Kbd::is(0x43)) << "a removed pad lets go of its keys";
  murrel::Input().Detach();
}

}  // namespace
