/*
 * Parses the key-and-entries format into a map from each key to its lines, in file order.
 */
#include "contact/text_keys.h"

#include <fstream>
#include <stdexcept>

namespace assetgen {

TextKeys readTextKeys(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot open");
  TextKeys keys;
  std::vector<std::string>* current = nullptr;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // A line ending in ":" opens a key, and a repeated key keeps appending to the same list. Any
    // other line, colons included, is an entry.
    if (line.back() == ':') {
      current = &keys[line.substr(0, line.size() - 1)];
      continue;
    }
    if (!current) throw std::runtime_error(path.string() + ": entry before any key: " + line);
    current->push_back(line);
  }
  return keys;
}

// Empty fields are kept: "" gives one empty field and "a,,b" gives three.
std::vector<std::string> splitCommas(const std::string& entry) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t end = entry.find(',', start);
    out.push_back(entry.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

}  // namespace assetgen
