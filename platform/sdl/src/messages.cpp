/*
 * Turns SDL events into the window messages the engine's procedures expect. TranslateEvent picks a
 * translator by event type and returns zero, one or several messages in the order they are to be
 * dispatched. Window events read WindowFacts only on restore, the one case whose event lacks the
 * state needed. Keys take their code from VirtualKeyOf and build the keystroke lParam bits, and
 * mouse events pack the position with MakeLParam. Events with no counterpart give an empty list,
 * so the caller dispatches nothing.
 */
#include "talvek/sdl/messages.h"

namespace plat::sdl {
namespace {

// A list is returned because one SDL focus change becomes three messages; window events not named
// here give none.
std::vector<WindowMessage> FromWindowEvent(const SDL_WindowEvent& window, const WindowFacts& facts) {
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      return {{WM_CLOSE, 0, 0}};
    // Gaining focus: the application first, then the window, then the keyboard focus; losing
    // it runs the other way round, as the old platform does.
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return {{WM_ACTIVATEAPP, 1, 0}, {WM_ACTIVATE, WA_ACTIVE, 0}, {WM_SETFOCUS, 0, 0}};
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return {{WM_ACTIVATE, WA_INACTIVE, 0}, {WM_ACTIVATEAPP, 0, 0}, {WM_KILLFOCUS, 0, 0}};
    // The minimised flag rides in the high word, so the engine's activity re-check sees it.
    case SDL_WINDOWEVENT_MINIMIZED:
      return {{WM_ACTIVATE, MakeWParam(WA_INACTIVE, 1), 0}};
    case SDL_WINDOWEVENT_RESTORED:
      // Restoring reports the window active only when WindowFacts says it holds focus; the high
      // word 0 clears the minimised flag sent on minimising.
      return {{WM_ACTIVATE, MakeWParam(facts.hasFocus ? WA_ACTIVE : WA_INACTIVE, 0), 0}};
    case SDL_WINDOWEVENT_EXPOSED:
      return {{WM_PAINT, 0, 0}};
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // For this SDL event data1 and data2 are the new width and height, packed by MakeLParam as
      // the size.
      return {{WM_SIZE, 0, MakeLParam(window.data1, window.data2)}};
    default:
      return {};
  }
}

WindowMessage FromKey(const SDL_KeyboardEvent& key) {
  WPARAM vk = VirtualKeyOf(key.keysym.sym);
  // Any key with Alt held, and F10 alone, counts as a system key and arrives as WM_SYSKEYDOWN/UP.
  // Example: Alt+Enter gives WM_SYSKEYDOWN with VK_RETURN.
  bool system = (key.keysym.mod & KMOD_ALT) != 0 || vk == VK_F10;
  bool down = key.type == SDL_KEYDOWN;
  UINT message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  // lParam: repeat count 1, bit 30 for an auto-repeated key, bits 30 and 31 on release.
  uint32_t flags = 1;
  if (key.repeat) flags |= 1u << 30;
  if (!down) flags |= 3u << 30;
  // Going through int32_t sign-extends the word, so a release (bit 31 set, flags 0xC0000001) gives
  // a negative LPARAM wherever LPARAM is wider than 32 bits.
  return {message, vk, static_cast<LPARAM>(static_cast<int32_t>(flags))};
}

std::vector<WindowMessage> FromMouseButton(const SDL_MouseButtonEvent& button) {
  bool down = button.type == SDL_MOUSEBUTTONDOWN;
  LPARAM where = MakeLParam(button.x, button.y);
  if (button.button == SDL_BUTTON_LEFT)
    return {{down ? WM_LBUTTONDOWN : WM_LBUTTONUP, down ? WPARAM{1} : WPARAM{0}, where}};
  if (button.button == SDL_BUTTON_RIGHT)
    return {{down ? WM_RBUTTONDOWN : WM_RBUTTONUP, down ? WPARAM{2} : WPARAM{0}, where}};
  // Middle and extra buttons give no message.
  return {};
}

}  // namespace

WPARAM VirtualKeyOf(SDL_Keycode key) {
  // Letters map to upper-case ASCII and digits to their ASCII characters, as Win32 virtual keys
  // do; F1 to F12 map to 0x70 to 0x7B, e.g. F10 gives 0x70 + 9 = 0x79.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<WPARAM>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<WPARAM>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<WPARAM>(0x70 + (key - SDLK_F1));
  switch (key) {
    case SDLK_BACKSPACE: return 0x08;
    case SDLK_TAB: return 0x09;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return 0x10;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return 0x11;
    case SDLK_LALT:
    case SDLK_RALT: return 0x12;
    case SDLK_PAUSE: return 0x13;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return 0x20;
    case SDLK_PAGEUP: return 0x21;
    case SDLK_PAGEDOWN: return 0x22;
    case SDLK_END: return 0x23;
    case SDLK_HOME: return 0x24;
    case SDLK_LEFT: return 0x25;
    case SDLK_UP: return 0x26;
    case SDLK_RIGHT: return 0x27;
    case SDLK_DOWN: return 0x28;
    case SDLK_INSERT: return 0x2D;
    case SDLK_DELETE: return 0x2E;
    // Keys with no mapping give 0, which FromKey still sends as a key message.
    default: return 0;
  }
}

std::vector<WindowMessage> TranslateEvent(const SDL_Event& event, const WindowFacts& facts) {
  switch (event.type) {
    // A quit request from the system closes the window the same way its close button does.
    case SDL_QUIT:
      return {{WM_CLOSE, 0, 0}};
    case SDL_WINDOWEVENT:
      return FromWindowEvent(event.window, facts);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return {FromKey(event.key)};
    case SDL_MOUSEMOTION:
      // wParam is 1 while the left button is held during the move, else 0; other held buttons are
      // not reported.
      return {{WM_MOUSEMOVE, (event.motion.state & SDL_BUTTON_LMASK) ? WPARAM{1} : WPARAM{0},
               MakeLParam(event.motion.x, event.motion.y)}};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return FromMouseButton(event.button);
    default:
      return {};
  }
}

}  // namespace plat::sdl
