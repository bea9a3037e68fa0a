#pragma once
// Import files: the export form read back as a list of changes, all checked before any is made.
//   [HKCU\Software\Korvel]        create the key (and make it the current key)
//   [-HKCU\Software\Korvel]       delete the key and everything below it
//   "name"=dword:00000001          set a value of the current key;  "name"=-  deletes it
// Lines starting with ";" and blank lines are skipped; CRLF line ends are read as LF.
#include <istream>
#include <string>
#include <vector>

#include "registry_tree.h"
#include "text_format.h"

namespace talvek_reg {

struct Change {
  enum Kind { CreateKey, DeleteKey, SetValue, DeleteValue } kind;
  KeyName key;
  Value value;
  size_t line;
};

// Reads every change of the file; empty string, or "path:line: problem" for the first bad line.
std::string ParseImport(const std::string& path, std::istream& in, std::vector<Change>& changes);

}  // namespace talvek_reg
