/*
 * Keeps an INI file as its lines, each with its own line end, and classifies lines as they are
 * visited instead of keeping a parsed tree. Names are trimmed and compared through
 * text::CompareNoCase; every lookup uses the first matching section and, within it, the first
 * matching key. Edits insert, rewrite or erase whole lines, so Serialize returns every untouched
 * line exactly as Parse read it.
 */
#include "ini_document.h"

#include <set>

#include "talvek/plat/text.h"

namespace plat::ini::detail {
namespace {

// A "\r" left in a line's text, as on a last line without "\n", is trimmed like a space.
constexpr std::string_view kBlanks = " \t\r";

bool SameName(std::string_view a, std::string_view b) {
  return text::CompareNoCase(Trim(a), Trim(b)) == 0;
}

}  // namespace

std::string Trim(std::string_view text) {
  size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::string();
  size_t last = text.find_last_not_of(kBlanks);
  return std::string(text.substr(first, last - first + 1));
}

// Needs two or more characters with the same quote at both ends: "\"x\"" gives x and "\"\"" gives
// an empty string, while "'x\"" is kept.
std::string Unquote(const std::string& value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// "a\r\nb\n" gives {"a", "\r\n"} and {"b", "\n"}; without a final newline the last line gets an
// empty ending, and empty content gives no lines.
Document Document::Parse(std::string_view content) {
  Document document;
  size_t start = 0;
  while (start < content.size()) {
    size_t newline = content.find('\n', start);
    Line line;
    if (newline == std::string_view::npos) {
      line.text = std::string(content.substr(start));
      start = content.size();
    } else {
      line.text = std::string(content.substr(start, newline - start));
      line.ending = "\n";
      if (!line.text.empty() && line.text.back() == '\r') {
        line.text.pop_back();
        line.ending = "\r\n";
      }
      start = newline + 1;
    }
    document.lines_.push_back(std::move(line));
  }
  return document;
}

std::string Document::Serialize() const {
  std::string out;
  for (const Line& line : lines_) out += line.text + line.ending;
  return out;
}

Document::Parsed Document::Classify(const std::string& text) {
  Parsed parsed;
  std::string trimmed = Trim(text);
  if (trimmed.empty()) return parsed;
  // The first non-blank character decides: ';' is a comment, '[' a section, anything else, '#'
  // included, an entry.
  if (trimmed.front() == ';') {
    parsed.kind = Kind::Comment;
  } else if (trimmed.front() == '[') {
    parsed.kind = Kind::Section;
    size_t close = trimmed.find(']');
    // The name runs to the first ']' or, without one, to the end: "[ Main ] x" gives "Main".
    parsed.name = Trim(std::string_view(trimmed).substr(1, close == std::string::npos
                                                               ? std::string::npos
                                                               : close - 1));
  } else {
    parsed.kind = Kind::Entry;
    size_t equals = trimmed.find('=');
    parsed.name = Trim(std::string_view(trimmed).substr(0, equals));
    if (equals != std::string::npos) parsed.value = Trim(std::string_view(trimmed).substr(equals + 1));
  }
  return parsed;
}

bool Document::FindSection(std::string_view section, size_t& header, size_t& end) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    Parsed parsed = Classify(lines_[i].text);
    if (parsed.kind != Kind::Section || !SameName(parsed.name, section)) continue;
    header = i;
    end = i + 1;
    while (end < lines_.size() && Classify(lines_[end].text).kind != Kind::Section) ++end;
    return true;
  }
  return false;
}

size_t Document::FindEntry(std::string_view key, size_t from, size_t to) const {
  for (size_t i = from; i < to; ++i) {
    Parsed parsed = Classify(lines_[i].text);
    if (parsed.kind == Kind::Entry && SameName(parsed.name, key)) return i;
  }
  return std::string::npos;
}

std::optional<std::string> Document::Value(std::string_view section, std::string_view key) const {
  size_t header = 0, end = 0;
  if (!FindSection(section, header, end)) return std::nullopt;
  size_t entry = FindEntry(key, header + 1, end);
  if (entry == std::string::npos) return std::nullopt;
  return Classify(lines_[entry].text).value;
}

std::vector<std::string> Document::SectionNames() const {
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const Line& line : lines_) {
    Parsed parsed = Classify(line.text);
    // Duplicates are found by their text::Fold form; the first spelling is kept.
    if (parsed.kind == Kind::Section && seen.insert(text::Fold(parsed.name)).second)
      names.push_back(parsed.name);
  }
  return names;
}

bool Document::KeyNames(std::string_view section, std::vector<std::string>& names) const {
  names.clear();
  size_t header = 0, end = 0;
  if (!FindSection(section, header, end)) return false;
  std::set<std::string> seen;
  for (size_t i = header + 1; i < end; ++i) {
    Parsed parsed = Classify(lines_[i].text);
    if (parsed.kind == Kind::Entry && seen.insert(text::Fold(parsed.name)).second)
      names.push_back(parsed.name);
  }
  return true;
}

// The first line end found wins, so new lines in a CRLF file get "\r\n"; a file with none gets
// "\n".
std::string Document::NewLineEnding() const {
  for (const Line& line : lines_)
    if (!line.ending.empty()) return line.ending;
  return "\n";
}

void Document::TerminateLine(size_t index) {
  if (index < lines_.size() && lines_[index].ending.empty()) lines_[index].ending = NewLineEnding();
}

bool Document::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string ending = NewLineEnding();
  size_t header = 0, end = 0;
  if (!FindSection(section, header, end)) {
    if (!lines_.empty()) {
      TerminateLine(lines_.size() - 1);
      // A new section goes at the end, after a blank line unless the last line is already blank.
      if (!Trim(lines_.back().text).empty()) lines_.push_back(Line{"", ending});
    }
    lines_.push_back(Line{"[" + Trim(section) + "]", ending});
    lines_.push_back(Line{Trim(key) + "=" + std::string(value), ending});
    return true;
  }
  size_t entry = FindEntry(key, header + 1, end);
  if (entry != std::string::npos) {
    Parsed parsed = Classify(lines_[entry].text);
    // The trimmed stored value is compared with the new value as given; equal means no change.
    // Otherwise the line becomes name=value, keeping the key's spelling in the file.
    if (parsed.value && *parsed.value == value) return false;
    lines_[entry].text = parsed.name + "=" + std::string(value);
    return true;
  }
  size_t last = header;  // the new key follows the section's last non-blank line
  // Comments count as non-blank, so the key goes after the section's last entry or comment and
  // trailing blank lines stay before the next header.
  for (size_t i = header + 1; i < end; ++i)
    if (Classify(lines_[i].text).kind != Kind::Blank) last = i;
  TerminateLine(last);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(last + 1),
                Line{Trim(key) + "=" + std::string(value), ending});
  return true;
}

bool Document::DeleteKey(std::string_view section, std::string_view key) {
  size_t header = 0, end = 0;
  if (!FindSection(section, header, end)) return false;
  size_t entry = FindEntry(key, header + 1, end);
  if (entry == std::string::npos) return false;
  // Only the first matching key goes; a later duplicate then becomes the one Value finds.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(entry));
  return true;
}

bool Document::DeleteSection(std::string_view section) {
  size_t header = 0, end = 0;
  if (!FindSection(section, header, end)) return false;
  // Erases the header and everything up to the next header, comments and blank lines included.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
               lines_.begin() + static_cast<std::ptrdiff_t>(end));
  return true;
}

}  // namespace plat::ini::detail
