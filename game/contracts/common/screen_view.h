#pragma once
// Where the 320x200 screen lies in the game window, in window coordinates. The presentation
// sets it every frame; the mouse reads it to give positions in screen pixels.
namespace contracts {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;

struct ScreenView {
  int x = 0;
  int y = 0;
  int width = 0;   // 0: not known yet (the window is taken to show the screen at its own size)
  int height = 0;
};

void SetScreenView(const ScreenView& view);
ScreenView GetScreenView();
// A window position in screen pixels, clamped to the screen.
void WindowToScreen(int windowX, int windowY, int& screenX, int& screenY);

}  // namespace contracts
