#pragma once
// The engine tokenizer with the settings the game reads its texts with. The token array is the
// engine's block and goes back to the engine when the Tokens object ends.
#include "talvek/strings.h"

class Tokens {
 public:
  Tokens(const char* text, const char* separators, const char* softSeparators, const char* trim,
         const char* ignore, const char* quotes, const char* terminators, DWORD flags)
      : tokens_(vqeStrTokAlloc(text, separators, softSeparators, trim, ignore, quotes, terminators,
                               flags)) {}
  ~Tokens() { vqeStrTokFree(tokens_); }
  Tokens(const Tokens&) = delete;
  Tokens& operator=(const Tokens&) = delete;

  int Count() const {
    int count = 0;
    while (tokens_ != nullptr && tokens_[count] != nullptr) ++count;
    return count;
  }
  const char* operator[](int i) const { return tokens_[i]; }

 private:
  const char** tokens_;
};

// A line of a list ("standart_spr", "samples"): comma, blank and tab separate; ";" and "#" start
// a comment; empty tokens are dropped.
inline Tokens ListLineTokens(const char* line) {
  return Tokens(line, "\n", ", \t", nullptr, "\r", ";#", "\x1A", VQE_TOK_DROP_EMPTY | VQE_TOK_COMMENTS);
}
// An entry of "messages" or "levels": as a list line, but a blank does not separate.
inline Tokens TextEntryTokens(const char* entry) {
  return Tokens(entry, "\n", ",\t", nullptr, "\r", ";#", "\x1A", VQE_TOK_DROP_EMPTY | VQE_TOK_COMMENTS);
}
// A text of the message window: "," and "$" break lines; blanks and tabs are trimmed.
inline Tokens WindowLineTokens(const char* text) {
  return Tokens(text, ",$", nullptr, " \t", nullptr, "\"", nullptr, VQE_TOK_KEEP_QUOTES);
}
