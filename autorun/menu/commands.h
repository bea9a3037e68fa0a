#pragma once
// The menu's commands by button label, the command lines they start programs with, and the
// texts of the DirectX set-up results. Texts are UTF-8 here; they become the programs' code
// page where they are shown.
#include <string>

#include "talvek/plat/win32.h"

namespace autorun {

enum class Command { None, Exit, Ordering, Home, Readme, License, DirectX, Play, Install, Uninstall, Trouble };

// The command of a button label ("button.play"), compared without regard to ASCII case.
Command CommandOf(const std::string& label);

// The command line of a program started from `folder` (null: none): the program's path, quoted
// when it holds blanks, its arguments as given, and with a search path the argument
// "File\SearchPath=<search path>" in double quotes, read by the started program's command-line
// parameters.
std::string ProgramCommandLine(const char* folder, const std::string& command,
                               const char* searchPath);

// Where "play" lets the game look for its volumes: the install folder alone for a full install
// (mode 2), else also the medium (the current folder).
std::string PlaySearchPath(LONG installMode, const std::string& currentFolder);

// The message after the DirectX set-up answered `result`; `asksRestart` for the one result that
// asks (Yes/No) whether to restart now.
std::string DirectXResultText(int result, bool& asksRestart);
// Results 0 and 1 are successes.
inline bool DirectXSucceeded(int result) { return result == 0 || result == 1; }

}  // namespace autorun
