/*
 * Hosts the button manager in a frameless Qt widget. Qt mouse, key and posted events become
 * window-message calls on the manager's MessageHook. The manager calls back through the MenuHost
 * methods to capture the mouse, play sounds, post messages and ask for repaints. Each paint has
 * the manager draw the whole menu into a memory canvas, which is copied into a QImage.
 */
#include "menu_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>

#include "talvek/plat/mfc/dc.h"
#include "talvek/plat/sys.h"
#include "talvek/plat/ui.h"
#include "talvek/qt/menu_window_messages.h"

namespace autorun {
namespace {

// Builds the region as the union of its rectangles; RECT's right and bottom are exclusive, so
// width is right minus left.
QRegion ToQRegion(const CRgn& region) {
  QRegion out;
  for (const RECT& r : region.Rects()) out += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
  return out;
}

}  // namespace

// The program name follows the prefix with no blank between them.
std::string MenuClassName() { return "Ordo Class" + plat::sys::ProgramName(); }

MenuWindow::MenuWindow()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      buttonMessage_(plat::qt::RegisterWindowMessage("WM_VQE_DIBBUTTON")) {
  setWindowTitle(kMenuTitle);
  setFixedSize(kMenuWidth, kMenuHeight);
  setMouseTracking(true);
  setCursor(Qt::ArrowCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  // By default Escape posts a quit, and does nothing when no UI backend is installed.
  escape_ = [] { plat::ui::GetBackend() ? plat::ui::GetBackend()->PostQuit(0) : void(); };
}

void MenuWindow::Prepare() {
  // Without a region the window stays rectangular.
  if (manager_.HasWindowRegion()) setMask(ToQRegion(manager_.WindowRegion()));
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->geometry();
    // Centred on the primary screen; on a screen smaller than the menu the offset is clamped to 0,
    // e.g. a width of 600 gives (600 - 640) / 2 = -20, which becomes 0.
    move(area.x() + std::max(0, (area.width() - kMenuWidth) / 2),
         area.y() + std::max(0, (area.height() - kMenuHeight) / 2));
  }
}

QImage MenuWindow::Render() {
  // The memory canvas stands for the old system's memory device context.
  CMemoryDC canvas(kMenuWidth, kMenuHeight);
  // Cleared to black first, so whatever the manager does not paint stays black.
  canvas.Fill(0, 0, 0);
  manager_.Paint(canvas);
  // Rows are 3 bytes per pixel, 1920 bytes for 640 pixels. The image only wraps the canvas's
  // pixels, so copy() is needed before the canvas is destroyed at return.
  QImage image(canvas.Pixels().data(), kMenuWidth, kMenuHeight, kMenuWidth * 3, QImage::Format_RGB888);
  return image.copy();
}

void MenuWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, Render());
}

void MenuWindow::PlaySound(UINT soundId) {
  // Counted before playing, so dropped sounds count too.
  ++soundRequests_;
  sounds_.Play(soundId);
}

void MenuWindow::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  plat::qt::PostWindowMessage(this, message, wParam, lParam);
}

void MenuWindow::Invalidate(const RECT& rect) {
  update(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
}

bool MenuWindow::event(QEvent* event) {
  // Messages sent through PostMessage come back as this custom event and go straight to the
  // manager, without Qt's own handling.
  if (event->type() == plat::qt::WindowMessageEvent::EventType()) {
    auto* posted = static_cast<plat::qt::WindowMessageEvent*>(event);
    manager_.MessageHook(posted->Message(), posted->WParam(), posted->LParam());
    return true;
  }
  return QWidget::event(event);
}

// The position is packed into lParam as in a window message; wParam carries no button or key
// state.
void MenuWindow::Mouse(UINT message, QMouseEvent* event) {
  QPoint at = event->position().toPoint();
  manager_.MessageHook(message, 0, MakeLParam(at.x(), at.y()));
}

void MenuWindow::mouseMoveEvent(QMouseEvent* event) { Mouse(WM_MOUSEMOVE, event); }

void MenuWindow::mousePressEvent(QMouseEvent* event) {
  // Only the left button reaches the manager.
  if (event->button() == Qt::LeftButton) Mouse(WM_LBUTTONDOWN, event);
}

void MenuWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Mouse(WM_LBUTTONUP, event);
}

void MenuWindow::keyPressEvent(QKeyEvent* event) {
  // Every key reaches the manager as WM_KEYDOWN, but only Escape carries a key code; other keys
  // arrive as 0. The escape action runs after the manager has seen the key.
  manager_.MessageHook(WM_KEYDOWN, event->key() == Qt::Key_Escape ? VK_ESCAPE : 0, 0);
  if (event->key() == Qt::Key_Escape && escape_) escape_();
}

}  // namespace autorun
