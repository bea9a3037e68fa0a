/*
 * Shows game warnings as exclamation message boxes; GameWarningF first formats into a 1000-byte
 * buffer, cutting longer texts.
 */
#include "world/warnings.h"

#include <cstdio>

#include "talvek/core.h"

void GameWarning(const char* text) { vqeMessageBox(text, nullptr, MB_ICONEXCLAMATION); }

void GameWarningF(const char* format, ...) {
  char text[1000];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  GameWarning(text);
}
