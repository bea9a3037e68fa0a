#pragma once
// The game's diagnostics: a warning box that never stops the game.
#include <cstdarg>

void GameWarning(const char* text);
// printf-style; the text is cut at 1000 characters.
void GameWarningF(const char* format, ...) __attribute__((format(printf, 1, 2)));
