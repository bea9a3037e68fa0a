#pragma once
// Registered window messages and posting them to a Qt window: a message posted with
// PostWindowMessage reaches the target's event() as a WindowMessageEvent after the current
// handler returns, as a posted message does on the old system.
#include <QEvent>
#include <QObject>

#include "talvek/plat/win32.h"

namespace plat::qt {

// A stable number (0xC000 or more) for a message name; the same name gives the same number for
// the life of the process.
UINT RegisterWindowMessage(const char* name);

class WindowMessageEvent : public QEvent {
 public:
  WindowMessageEvent(UINT message, WPARAM wParam, LPARAM lParam)
      : QEvent(EventType()), message_(message), wParam_(wParam), lParam_(lParam) {}
  static QEvent::Type EventType();
  UINT Message() const { return message_; }
  WPARAM WParam() const { return wParam_; }
  LPARAM LParam() const { return lParam_; }

 private:
  UINT message_;
  WPARAM wParam_;
  LPARAM lParam_;
};

void PostWindowMessage(QObject* target, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace plat::qt
