#pragma once
// An INI file as its lines, so that an edit changes only the lines it must and the rest of the
// file (comments, blank lines, odd lines, line ends) is written back byte for byte.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::ini::detail {

class Document {
 public:
  static Document Parse(std::string_view content);
  std::string Serialize() const;

  // The raw value (blanks trimmed, quotes kept) of the first matching key of the first
  // matching section; nothing when the key is missing or its line has no "=".
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // Section names in file order, each once.
  std::vector<std::string> SectionNames() const;
  // Key names of the first matching section, each once; false when the section is missing.
  bool KeyNames(std::string_view section, std::vector<std::string>& names) const;

  // Edits; each returns whether the document changed.
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);

 private:
  struct Line {
    std::string text;    // without its line end
    std::string ending;  // "\r\n", "\n" or "" (a last line without one)
  };
  enum class Kind { Blank, Comment, Section, Entry };
  struct Parsed {
    Kind kind = Kind::Blank;
    std::string name;                  // section or key name, trimmed
    std::optional<std::string> value;  // entries with "=": the trimmed value
  };

  static Parsed Classify(const std::string& text);
  // The first matching section: its header line and the line after its last line.
  bool FindSection(std::string_view section, size_t& header, size_t& end) const;
  // The first entry of that name in [from, to); npos when none.
  size_t FindEntry(std::string_view key, size_t from, size_t to) const;
  std::string NewLineEnding() const;
  // Gives a last line without a line end one, so a line can follow it.
  void TerminateLine(size_t index);

  std::vector<Line> lines_;
};

// Blanks trimmed from both ends (spaces, tabs and stray carriage returns).
std::string Trim(std::string_view text);
// One pair of matching surrounding quotes removed.
std::string Unquote(const std::string& value);

}  // namespace plat::ini::detail
