#pragma once
// Problems with the game's data (a broken picture, a missing sound): written to the engine's log
// and shown once as a warning box that never stops the game.
#include <string>

namespace contracts {

void ReportProblem(const std::string& text);
// Only to the log (for problems too frequent for a box, such as a bad line of a text file).
void LogProblem(const std::string& text);

}  // namespace contracts
