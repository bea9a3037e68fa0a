/*
 * Implements the engine's UI backend with Qt: message boxes become QMessageBox dialogs, and a quit
 * request becomes a queued exit of the Qt event loop. PostQuit, TakePendingQuit and ShowMessageBox
 * share the pending-quit flag. A quit posted before a modal box is therefore held back while the
 * box runs and posted again once it closes.
 */
#include "message_box_backend.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QScreen>

#include "talvek/plat/text.h"

namespace autorun {
namespace {

// Texts arrive in the code page and are turned into UTF-8 for QString.
QString FromAnsi(const std::string& text) {
  return QString::fromStdString(plat::text::AnsiToUtf8(text));
}

QMessageBox::Icon IconOf(UINT type) {
  // Only the icon bits are compared; any other value gives no icon.
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

bool QtMessageBoxBackend::ShowMessageBox(HWND, const std::string& text, const std::string& caption,
                                         UINT type, int& answer) {
  // False, with no box shown, when no QApplication exists.
  if (qApp == nullptr) return false;
  QMessageBox box(IconOf(type), FromAnsi(caption), FromAnsi(text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  // Only MB_YESNO gets two buttons; every other type shows OK alone and answers IDOK.
  bool yesNo = (type & MB_TYPEMASK) == MB_YESNO;
  if (yesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Yes is the default unless MB_DEFBUTTON2 is set; closing with Escape answers No.
    box.setDefaultButton((type & MB_DEFMASK) == MB_DEFBUTTON2 ? QMessageBox::No : QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  // A quit asked for before the box must survive it.
  int code = 0;
  // Clearing the flag makes a queued exit that runs inside the box's own loop find nothing to do,
  // so the program does not end under the box; the quit is posted again afterwards.
  bool hadQuit = TakePendingQuit(code);
  int result = box.exec();
  if (hadQuit) PostQuit(code);
  answer = yesNo ? (result == QMessageBox::Yes ? IDYES : IDNO) : IDOK;
  return true;
}

bool QtMessageBoxBackend::TakePendingQuit(int& exitCode) {
  if (!quitPending_) return false;
  quitPending_ = false;
  exitCode = quitCode_;
  return true;
}

void QtMessageBoxBackend::PostQuit(int exitCode) {
  // A second call before the loop runs overwrites the code; every queued call checks the flag
  // first, so only one exit happens.
  quitPending_ = true;
  quitCode_ = exitCode;
  // Like a posted quit message: the loop ends once the current handler returns.
  QMetaObject::invokeMethod(
      qApp,
      [this] {
        int code = 0;
        if (TakePendingQuit(code)) QCoreApplication::exit(code);
      },
      Qt::QueuedConnection);
}

void QtMessageBoxBackend::DisplayMode(unsigned& width, unsigned& height, unsigned& bitsPerPixel) {
  QScreen* screen = qApp ? QGuiApplication::primaryScreen() : nullptr;
  if (screen == nullptr) {
    // With no application or screen, all three values are 0.
    width = height = bitsPerPixel = 0;
    return;
  }
  width = static_cast<unsigned>(screen->geometry().width());
  height = static_cast<unsigned>(screen->geometry().height());
  bitsPerPixel = static_cast<unsigned>(screen->depth());
}

void QtMessageBoxBackend::Install() {
  // A function-local static, so there is one backend for the process; each call sets the same one
  // again.
  static QtMessageBoxBackend backend;
  plat::ui::SetBackend(&backend);
}

}  // namespace autorun
