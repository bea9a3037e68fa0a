/*
 * Checks TranslateEvent and VirtualKeyOf. TranslateEvent turns one SDL event, plus the window's
 * focus state, into an ordered list of messages, each a message number with its wParam and lParam.
 * VirtualKeyOf maps SDL key codes to virtual-key values. Events with no counterpart, such as a
 * move, give an empty list.
 */
#include "talvek/sdl/messages.h"

#include <gtest/gtest.h>

namespace {

using plat::sdl::MakeWParam;
using plat::sdl::TranslateEvent;
using plat::sdl::WindowFacts;
using plat::sdl::WindowMessage;
using Messages = std::vector<WindowMessage>;

// Builds a bare window event; data1 and data2 carry the new size for a size change.
SDL_Event WindowEvent(Uint8 kind, int data1 = 0, int data2 = 0) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = kind;
  event.window.data1 = data1;
  event.window.data2 = data2;
  return event;
}

// Builds a key event with a modifier mask and the repeat flag that SDL sets on auto-repeated
// key-downs.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint16 mod = 0, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  event.key.repeat = repeat;
  return event;
}

struct WindowCase {
  const char* name;
  Uint8 kind;
  bool hasFocus;
  Messages expected;
};

class WindowEventTranslation : public testing::TestWithParam<WindowCase> {};

// Every window case passes a size of 800 by 500, which only the size-change case turns into an
// lParam.
TEST_P(WindowEventTranslation, GivesTheMessagesOfTheOldPlatformInOrder) {
  const WindowCase& c = GetParam();
  EXPECT_EQ(TranslateEvent(WindowEvent(c.kind, 800, 500), WindowFacts{c.hasFocus}), c.expected);
}

// Focus gain and loss give three messages each, and their first two messages swap order between
// the two cases, with wParam 1 on gain and 0 on loss. Restore gives a single message whose wParam
// follows hasFocus, while minimize puts 1 in the high word of wParam.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowEventTranslation,
    testing::Values(
        WindowCase{"close", SDL_WINDOWEVENT_CLOSE, true, {{0x10, 0, 0}}},
        WindowCase{"focus_gained", SDL_WINDOWEVENT_FOCUS_GAINED, true,
                   {{0x1C, 1, 0}, {6, 1, 0}, {7, 0, 0}}},
        WindowCase{"focus_lost", SDL_WINDOWEVENT_FOCUS_LOST, false,
                   {{6, 0, 0}, {0x1C, 0, 0}, {8, 0, 0}}},
        WindowCase{"minimized", SDL_WINDOWEVENT_MINIMIZED, false, {{6, MakeWParam(0, 1), 0}}},
        WindowCase{"restored_with_focus", SDL_WINDOWEVENT_RESTORED, true, {{6, 1, 0}}},
        WindowCase{"restored_without_focus", SDL_WINDOWEVENT_RESTORED, false, {{6, 0, 0}}},
        WindowCase{"exposed", SDL_WINDOWEVENT_EXPOSED, true, {{0x0F, 0, 0}}},
        WindowCase{"resized", SDL_WINDOWEVENT_SIZE_CHANGED, true,
                   {{0x05, 0, plat::sdl::MakeLParam(800, 500)}}},
        WindowCase{"moved", SDL_WINDOWEVENT_MOVED, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Translation, QuitRequestClosesTheWindow) {
  SDL_Event event{};
  event.type = SDL_QUIT;
  // SDL_QUIT gives the same single message as a window close event, so both routes reach the
  // procedure alike.
  EXPECT_EQ(TranslateEvent(event, {}), (Messages{{0x10, 0, 0}}));
}

TEST(Translation, KeysBecomeKeyMessagesAndAltKeysSystemKeys) {
  // Any key with Alt, and F10 alone, give 0x104 instead of 0x100; Escape's first key-down carries
  // lParam 1.
  EXPECT_EQ(TranslateEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), {}), (Messages{{0x100, 0x1B, 1}}));
  EXPECT_EQ(TranslateEvent(KeyEvent(SDL_KEYDOWN, SDLK_x, KMOD_LALT), {})[0].message, 0x104u);
  EXPECT_EQ(TranslateEvent(KeyEvent(SDL_KEYDOWN, SDLK_F10), {})[0].message, 0x104u);
  Messages up = TranslateEvent(KeyEvent(SDL_KEYUP, SDLK_a), {});
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].message, 0x101u);
  EXPECT_EQ(up[0].wParam, WPARAM{'A'});
  // Key-up sets both of the top two lParam bits, so shifting right by 30 gives 3.
  EXPECT_EQ(static_cast<uint32_t>(up[0].lParam) >> 30, 3u);
  Messages repeated = TranslateEvent(KeyEvent(SDL_KEYDOWN, SDLK_a, 0, 1), {});
  // An SDL repeat sets bit 30 of lParam.
  EXPECT_EQ((static_cast<uint32_t>(repeated[0].lParam) >> 30) & 1u, 1u);
}

TEST(Translation, MouseCarriesItsPositionInTheLowAndHighWords) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = 17;
  event.button.y = 300;
  // x sits in the low word and y in the high word, so 17 | (300 << 16) is 19660817. With no
  // buttons held, motion carries wParam 0.
  EXPECT_EQ(TranslateEvent(event, {}), (Messages{{0x201, 1, 17 | (300 << 16)}}));
  event.type = SDL_MOUSEMOTION;
  event.motion.x = 5;
  event.motion.y = 6;
  event.motion.state = 0;
  EXPECT_EQ(TranslateEvent(event, {}), (Messages{{0x200, 0, 5 | (6 << 16)}}));
}

TEST(Translation, VirtualKeysOfLettersDigitsAndFunctionKeys) {
  // Letters map to their upper-case character and digits to their own character. F1 to F12 run on
  // from 0x70 to 0x7B, and a key with no mapping gives 0.
  EXPECT_EQ(plat::sdl::VirtualKeyOf(SDLK_q), WPARAM{'Q'});
  EXPECT_EQ(plat::sdl::VirtualKeyOf(SDLK_7), WPARAM{'7'});
  EXPECT_EQ(plat::sdl::VirtualKeyOf(SDLK_F1), WPARAM{0x70});
  EXPECT_EQ(plat::sdl::VirtualKeyOf(SDLK_F12), WPARAM{0x7B});
  EXPECT_EQ(plat::sdl::VirtualKeyOf(SDLK_LEFT), WPARAM{0x25});
  EXPECT_EQ(plat::sdl::VirtualKeyOf(SDLK_AUDIONEXT), WPARAM{0});
}

}  // namespace
