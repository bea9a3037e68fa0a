/*
 * Splits a text into tokens and returns them as one engine-heap block. The block holds a
 * null-ended array of char pointers followed by the token bytes, and a single vqeStrTokFree
 * releases all of it. Hard separators end a token and, when they come in a row, produce empty
 * tokens. Soft separators only end a token. Quote characters keep separators inside a token, and
 * with VQE_TOK_COMMENTS those same characters instead start a comment that runs to the next hard
 * separator. Trimming and dropping empty tokens happen after splitting.
 */
#pragma once
// A stand-in for the engine tokenizer while the engine build lacks it: the same calls, the
// splitting rules the game's texts need.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "talvek/core.h"

constexpr DWORD VQE_TOK_DROP_EMPTY = 1;
constexpr DWORD VQE_TOK_KEEP_QUOTES = 2;
constexpr DWORD VQE_TOK_COMMENTS = 4;

inline bool InSet(const char* set, char ch) { return set != nullptr && ch != '\0' && std::strchr(set, ch) != nullptr; }

inline const char** vqeStrTokAlloc(const char* text, const char* hard, const char* soft, const char* trim,
                                   const char* ignore, const char* quotes, const char* terminators,
                                   DWORD flags) {
  std::vector<std::string> tokens;
  std::string current;
  bool inToken = false, quoted = false, comment = false, afterHard = true;
  // With VQE_TOK_COMMENTS the `quotes` set means comment starters, and quoting is then off.
  const char* comments = (flags & VQE_TOK_COMMENTS) ? quotes : nullptr;
  const char* quoteSet = (flags & VQE_TOK_COMMENTS) ? nullptr : quotes;
  auto close = [&] {
    tokens.push_back(current);
    current.clear();
    inToken = false;
  };
  for (const char* p = text ? text : ""; *p != '\0' && !InSet(terminators, *p); ++p) {
    char ch = *p;
    // Ignored characters are skipped everywhere, even inside quotes and comments.
    if (InSet(ignore, ch)) continue;
    if (comment) {
      if (InSet(hard, ch)) comment = false;
      continue;
    }
    if (quoted) {
      if (InSet(quoteSet, ch)) {
        quoted = false;
        if (flags & VQE_TOK_KEEP_QUOTES) current += ch;
      } else {
        current += ch;
      }
      continue;
    }
    if (InSet(hard, ch)) {
      // Two hard separators in a row yield an empty token: "a,,b" with hard "," gives "a", "",
      // "b".
      if (inToken || afterHard) close();
      afterHard = true;
    } else if (InSet(soft, ch)) {
      if (inToken) close();
      afterHard = false;
    } else if (InSet(comments, ch)) {
      if (inToken) close();
      comment = true;
    } else {
      if (InSet(quoteSet, ch)) {
        quoted = true;
        // Without VQE_TOK_KEEP_QUOTES an opening quote still starts a token, so an empty pair of
        // quotes yields an empty token.
        if (!(flags & VQE_TOK_KEEP_QUOTES)) { inToken = true; continue; }
      }
      current += ch;
      inToken = true;
      afterHard = false;
    }
  }
  // A trailing hard separator adds one final empty token: "a," gives "a" and "".
  if (inToken || (afterHard && text && *text && !tokens.empty())) close();
  std::vector<std::string> kept;
  for (std::string token : tokens) {
    if (trim != nullptr) {
      size_t a = 0, b = token.size();
      while (a < b && InSet(trim, token[a])) ++a;
      while (b > a && InSet(trim, token[b - 1])) --b;
      token = token.substr(a, b - a);
    }
    if ((flags & VQE_TOK_DROP_EMPTY) && token.empty()) continue;
    kept.push_back(token);
  }
  // Room for the pointer array plus its null end, then each token with its terminator; "a", "b"
  // needs 3 pointers and 4 bytes.
  size_t bytes = (kept.size() + 1) * sizeof(char*);
  for (const std::string& token : kept) bytes += token.size() + 1;
  char** block = static_cast<char**>(vqesidvqeMemAlloc(static_cast<DWORD>(bytes)));
  char* out = reinterpret_cast<char*>(block + kept.size() + 1);
  for (size_t i = 0; i < kept.size(); ++i) {
    block[i] = out;
    std::memcpy(out, kept[i].c_str(), kept[i].size() + 1);
    out += kept[i].size() + 1;
  }
  block[kept.size()] = nullptr;
  return const_cast<const char**>(block);
}

inline const char** vqeStrTokFree(const char** tokens) {
  if (tokens != nullptr) vqeMemFree(const_cast<char**>(tokens));
  return nullptr;
}
