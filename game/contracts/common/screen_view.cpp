/*
 * Keeps one shared screen view and maps window positions to 320x200 screen pixels by scaling, then
 * clamping.
 */
#include "common/screen_view.h"

#include <algorithm>

namespace contracts {
namespace {

ScreenView& View() {
  static ScreenView view;
  return view;
}

int Map(int position, int start, int length, int size) {
  // Length 0 means the view is unknown, so window pixels are taken as screen pixels.
  if (length <= 0) return std::clamp(position, 0, size - 1);
  // For example, with a view at x 0 that is 640 wide, window x 321 gives 321*320/640 = 160.
  long scaled = static_cast<long>(position - start) * size / length;
  if (position < start) scaled = -1;
  return std::clamp(static_cast<int>(scaled), 0, size - 1);
}

}  // namespace

void SetScreenView(const ScreenView& view) { View() = view; }
ScreenView GetScreenView() { return View(); }

void WindowToScreen(int windowX, int windowY, int& screenX, int& screenY) {
  const ScreenView& view = View();
  screenX = Map(windowX, view.x, view.width, kScreenWidth);
  screenY = Map(windowY, view.y, view.height, kScreenHeight);
}

}  // namespace contracts
