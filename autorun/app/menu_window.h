#pragma once
// The menu's window: borderless, 640 x 480, centred on the screen, painted off screen by the
// button manager and shaped by the manager's region. Mouse and key events reach the manager as
// the old system's window messages.
#include <QImage>
#include <QWidget>
#include <functional>

#include "button_sounds.h"
#include "menu/dib_button_manager.h"
#include "menu/menu_host.h"

namespace autorun {

constexpr int kMenuWidth = 640;
constexpr int kMenuHeight = 480;
inline constexpr const char* kMenuTitle = "Storm Reach";

// "Ordo Class" followed by the program's file name without folder and extension.
std::string MenuClassName();

class MenuWindow : public QWidget, public MenuHost {
 public:
  MenuWindow();

  DibButtonManager& Manager() { return manager_; }
  // Shapes the window by the manager's region (when it has one) and centres it.
  void Prepare();
  // The menu as painted now.
  QImage Render();
  // What Escape does (ends the program unless replaced, for tests).
  void SetEscapeAction(std::function<void()> action) { escape_ = std::move(action); }
  // How many sounds were asked for (dropped or not), for tests.
  int SoundRequests() const { return soundRequests_; }

  // MenuHost
  void SetCapture() override { capture_ = true; }
  void ReleaseCapture() override { capture_ = false; }
  bool HasCapture() const override { return capture_; }
  void PlaySound(UINT soundId) override;
  void PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Invalidate(const RECT& rect) override;
  UINT ButtonMessage() const override { return buttonMessage_; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Mouse(UINT message, QMouseEvent* event);

  DibButtonManager manager_;
  ButtonSounds sounds_;
  UINT buttonMessage_;
  bool capture_ = false;
  int soundRequests_ = 0;
  std::function<void()> escape_;
};

}  // namespace autorun
