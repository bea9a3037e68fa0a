/*
 * Turns an import text into Change records one line at a time, carrying the current key from line
 * to line. ParseImport stops at the first bad line and returns its path and line number; changes
 * from the earlier lines stay in the vector.
 */
#include "import_file.h"

#include <optional>
#include <string_view>

namespace talvek_reg {
namespace {

std::string ParseHeader(std::string_view header, KeyName& key, bool& remove) {
  // For example "[-HKCU\A]" (9 characters) sets remove, and substr(2, 6) yields "HKCU\A".
  remove = header.size() > 2 && header[1] == '-';
  return ParseKeyName(header.substr(remove ? 2 : 1, header.size() - (remove ? 3 : 2)), key);
}

// `current` is the key of the last header; a deleting header leaves none.
std::string ParseImportLine(std::string_view line, size_t number, std::vector<Change>& changes,
                            std::optional<KeyName>& current) {
  size_t start = line.find_first_not_of(" \t");
  // Blank lines and lines whose first non-blank character is ";" produce no change.
  if (start == std::string_view::npos || line[start] == ';') return {};
  // A header must start with "[" in the very first column. An indented one is read as a value
  // line.
  if (line[0] == '[' && line.back() == ']') {
    Change change{Change::CreateKey, {}, {}, number};
    bool remove = false;
    std::string error = ParseHeader(line, change.key, remove);
    if (remove) change.kind = Change::DeleteKey;
    changes.push_back(change);
    // After a deleting header, value lines are refused until the next creating header.
    current = remove ? std::nullopt : std::optional<KeyName>(change.key);
    return error;
  }
  if (!current) return "a value line needs a [KEY] line above it";
  Change change{Change::SetValue, *current, {}, number};
  bool remove = false;
  std::string error = ParseValueLine(line, change.value, remove);
  if (remove) change.kind = Change::DeleteValue;
  changes.push_back(change);
  return error;
}

}  // namespace

std::string ParseImport(const std::string& path, std::istream& in, std::vector<Change>& changes) {
  std::string line;
  std::optional<KeyName> current;
  for (size_t number = 1; std::getline(in, line); ++number) {
    // Drops the CR of a CRLF line end before parsing.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string error = ParseImportLine(line, number, changes, current);
    if (!error.empty()) return path + ":" + std::to_string(number) + ": " + error;
  }
  return {};
}

}  // namespace talvek_reg
