/*
 * Counts each level warning and shows it in a message box with an exclamation icon.
 */
#include "levels/level_warning.h"

#include "talvek/core.h"

namespace {

constexpr unsigned kExclamationIcon = 48;
int g_warnings = 0;

}  // namespace

void ShowLevelWarning(const std::string& text) {
  ++g_warnings;
  vqeMessageBox(text.c_str(), nullptr, kExclamationIcon);
}

int LevelWarningCount() { return g_warnings; }
