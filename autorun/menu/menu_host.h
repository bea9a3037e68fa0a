#pragma once
// What the menu's elements need from the window that shows them: the mouse capture, the button
// sounds, posting the button message, and repainting a rectangle.
#include "talvek/plat/mfc/gdi.h"
#include "talvek/plat/win32.h"

namespace autorun {

// The window messages the menu handles (their numbers on the old system).
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT VK_ESCAPE = 0x1B;

// The button sounds (program resources of type WAVE).
constexpr UINT kSoundPushed = 136;
constexpr UINT kSoundPointerEnters = 137;
constexpr UINT kSoundReleased = 138;

class MenuHost {
 public:
  virtual ~MenuHost() = default;
  virtual void SetCapture() = 0;
  virtual void ReleaseCapture() = 0;
  virtual bool HasCapture() const = 0;
  // Plays without waiting; a sound still playing is not interrupted (the new one is dropped).
  virtual void PlaySound(UINT soundId) = 0;
  // Queues a message for the window; it is handled after the current one.
  virtual void PostMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  virtual void Invalidate(const RECT& rect) = 0;
  // The number of the registered message "WM_VQE_DIBBUTTON".
  virtual UINT ButtonMessage() const = 0;
};

inline LPARAM MakeLParam(LONG x, LONG y) {
  return static_cast<LPARAM>((static_cast<DWORD>(y & 0xFFFF) << 16) | static_cast<DWORD>(x & 0xFFFF));
}
// Signed coordinates of a mouse message's long parameter.
inline POINT PointOf(LPARAM lParam) {
  return {static_cast<LONG>(static_cast<int16_t>(lParam & 0xFFFF)),
          static_cast<LONG>(static_cast<int16_t>((lParam >> 16) & 0xFFFF))};
}

}  // namespace autorun
