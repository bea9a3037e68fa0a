#pragma once
// Opening a document or a web address with the desktop's opener (xdg-open), with the old
// system's result convention: more than 32 is success. An executable, a script or a desktop
// entry is never handed to the opener (desktop handlers may run them).
//
// Results: 42 opened; 2 the file does not exist; 31 no program could open it (no opener, the
// opener failed, or the file is of a kind that is never opened this way).
// TALVEK_SHELL=record (or record+exec) writes "verb<TAB>file<TAB>parameters<TAB>folder" to
// <state>/shell.log and answers 42 without opening anything.
#include <string>

namespace plat::qt {

constexpr int kShellOpened = 42;
constexpr int kShellFileNotFound = 2;
constexpr int kShellNoAssociation = 31;

// Texts in the programs' code page. A relative file is looked for in `folder` (or the current
// folder), whatever its case.
int ShellOpen(const std::string& verb, const std::string& file, const std::string& parameters,
              const std::string& folder);

// Whether the text is a web or mail address rather than a file.
bool IsAddress(const std::string& text);

}  // namespace plat::qt
