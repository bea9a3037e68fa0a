/*
 * Gives message names stable numbers and delivers posted messages to Qt objects as a custom event
 * type, queued by Qt until the event loop next runs.
 */
#include "talvek/qt/menu_window_messages.h"

#include <QCoreApplication>
#include <map>
#include <string>

#include "talvek/plat/text.h"

namespace plat::qt {

UINT RegisterWindowMessage(const char* name) {
  // Names compare without regard to case, as registered messages did.
  static std::map<std::string, UINT> numbers;
  std::string key = plat::text::Fold(name ? name : "");
  auto found = numbers.find(key);
  if (found != numbers.end()) return found->second;
  // Numbers follow the order of registration: the first distinct name gets 0xC000, the second
  // 0xC001, and so on.
  UINT number = 0xC000 + static_cast<UINT>(numbers.size());
  numbers.emplace(key, number);
  return number;
}

QEvent::Type WindowMessageEvent::EventType() {
  // The event type is registered with Qt on the first call only, so every later event uses the
  // same type.
  static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

void PostWindowMessage(QObject* target, UINT message, WPARAM wParam, LPARAM lParam) {
  QCoreApplication::postEvent(target, new WindowMessageEvent(message, wParam, lParam));
}

}  // namespace plat::qt
