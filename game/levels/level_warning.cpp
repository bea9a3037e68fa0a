#include "levels/level_warning.h"

#include "talvek/core.h"

namespace {
constexpr unsigned kExclamationIcon = 48;
}

void ShowLevelWarning(const std::string& text) { vqeMessageBox(text.c_str(), nullptr, kExclamationIcon); }
