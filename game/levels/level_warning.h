#pragma once
// A problem with a level's data: a warning box that never stops the game.
#include <string>

void ShowLevelWarning(const std::string& text);
// Warnings shown since the program started (tools refuse data that gave any).
int LevelWarningCount();
