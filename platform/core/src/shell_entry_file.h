#pragma once
// One desktop entry file: keys of the "[Desktop Entry]" group, written whole or not at all.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat::shell {

// A path with "/" for every "\\".
std::string NativePath(std::string_view path);

class EntryFile {
 public:
  // Adds a key; the value (UTF-8) is escaped as the format's string values are.
  void Set(const std::string& key, const std::string& value);
  std::string Text() const;
  // Writes the file through a temporary file in the same folder that then replaces it.
  bool Write(const std::string& path, unsigned mode) const;

 private:
  std::vector<std::pair<std::string, std::string>> keys_;
};

}  // namespace plat::shell
