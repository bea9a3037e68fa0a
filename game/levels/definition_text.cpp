/*
 * Splits the lines of definition files into tokens and reads their numbers. SplitDefinitionLine
 * makes one pass over the characters, growing a token until a separator, comment start, newline or
 * the end of the text finishes it. A comment lasts only until the next newline, so one call can
 * split several lines into one list. ReadDefinitionNumber parses with strtoll in base 0 and clamps
 * the result to the int range.
 */
#include "levels/definition_text.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kSeparators[] = ", \t";
constexpr char kCommentStarts[] = ";#";
constexpr char kIgnored = '\r';
constexpr char kEndOfText = 0x1A;

// The terminator is excluded because strchr would find the terminator of the set.
bool IsOneOf(char ch, const char* set) { return ch != '\0' && std::strchr(set, ch) != nullptr; }

}  // namespace

std::vector<std::string> SplitDefinitionLine(const char* line) {
  std::vector<std::string> tokens;
  if (!line) return tokens;
  std::string token;
  bool inComment = false;
  auto finish = [&] {
    if (!token.empty()) tokens.push_back(token);
    token.clear();
  };
  for (const char* p = line; *p != '\0' && *p != kEndOfText; ++p) {
    char ch = *p;
    if (ch == kIgnored) continue;
    if (ch == '\n') {
      finish();
      inComment = false;
    } else if (inComment) {
      continue;
    } else if (IsOneOf(ch, kSeparators)) {
      finish();
    } else if (IsOneOf(ch, kCommentStarts)) {
      finish();
      inComment = true;
    } else {
      token += ch;
    }
  }
  finish();
  return tokens;
}

int ReadDefinitionNumber(const char* text) {
  if (!text) return 0;
  long long value = std::strtoll(text, nullptr, 0);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}
