#pragma once
// Text definition files: named keys, each with an ordered list of entries, optionally grouped
// in areas. The syntax (docs/formats.md, "Text files"):
//   # comment                 a line whose first non-blank character is '#'
//   [AREA]                    starts an area; keys before the first area are global
//   key:                      starts a key: a name without blanks or commas, then a colon
//   an entry                  every other non-blank line is one entry of the current key
// Blank lines are skipped, line ends may be LF or CRLF, leading and trailing blanks of a line
// are dropped, and the bytes (CP1250) are kept as they are. Key and area names are compared
// without regard to case; a key given twice in one scope continues its list.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Text {
 public:
  Text();
  ~Text();
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  Text(Text&&) noexcept;
  Text& operator=(Text&&) noexcept;

  // Reads a data file; nonzero on success. On failure the text is empty and last_error() says
  // which file and why.
  int load(const char* name);
  // Reads text held in memory (`origin` names it in messages).
  int load_from_memory(std::string_view bytes, const char* origin = "text");
  void free();

  // Enters an area (nonzero when it exists; a missing area is an empty scope) and leaves it.
  int area(const char* name);
  void endarea();

  // Number of entries of the key in the current scope; -1 when the key is absent.
  int size(const char* key) const;
  // Entry i as text: "" when there is none. Valid until the next call of string().
  const char* string(const char* key, int i);
  // Entry i as an integer: leading number, base from its prefix (0x hex, 0 octal, else
  // decimal); 0 when there is none.
  int value(const char* key, int i) const;
  // Entry i as a float (C number syntax); 0 when there is none.
  float fp_value(const char* key, int i) const;
  // Nonzero when the key exists in the current scope.
  int width(const char* key) const;

  const std::string& last_error() const { return error_; }

  // The parsed file (opaque outside the reader).
  struct Scope;
  struct Content;

 private:
  const std::vector<std::string>* Entries(const char* key) const;
  const std::string* Entry(const char* key, int i) const;

  std::unique_ptr<Content> content_;
  const Scope* scope_ = nullptr;
  std::string returned_;
  std::string error_;
};
