#pragma once
// Window messages in the old platform's numbering, and the translation of SDL events into them.
// The translation is a pure function of the event and the window's state, so it can be checked
// without a display.
#include <SDL.h>

#include <vector>

#include "talvek/plat/win32.h"

namespace plat::sdl {

// Messages beyond the ones the platform core names.
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;

// WM_ACTIVATE's low word.
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;

// Virtual-key codes of the keys the programs look at.
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_F10 = 0x79;

constexpr WPARAM MakeWParam(unsigned low, unsigned high) {
  return static_cast<WPARAM>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}
constexpr LPARAM MakeLParam(int low, int high) {
  return static_cast<LPARAM>(static_cast<int32_t>((static_cast<uint32_t>(low) & 0xFFFFu) |
                                                  ((static_cast<uint32_t>(high) & 0xFFFFu) << 16)));
}

struct WindowMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const WindowMessage&) const = default;
};

// What the translation needs to know about the window the event belongs to.
struct WindowFacts {
  bool hasFocus = true;
};

// The messages one SDL event stands for, in the order the old platform sends them. Events that
// mean nothing to a window procedure give none.
std::vector<WindowMessage> TranslateEvent(const SDL_Event& event, const WindowFacts& facts);

// The virtual-key code of an SDL key; 0 for keys without one.
WPARAM VirtualKeyOf(SDL_Keycode key);

}  // namespace plat::sdl
