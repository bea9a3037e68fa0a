// Fuzz target for the wildcard matcher: pattern and text come from the input (split at the first
// zero byte). Short inputs are compared with a plain backtracking matcher written from the rules;
// all inputs are checked for the relations between the modes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "talvek.h"

namespace {

bool Sep(unsigned char ch) { return ch == '\\' || ch == '/'; }
unsigned char Up(unsigned char ch) { return ch >= 'a' && ch <= 'z' ? ch - 32 : ch; }

// The rules, followed literally (exponential in the worst case, so only for short inputs).
struct Reference {
  bool cs, path;
  bool Same(unsigned char a, unsigned char b) const { return cs ? a == b : Up(a) == Up(b); }
  bool Stops(unsigned char ch) const { return ch == 0 || (path && Sep(ch)); }

  int Set(const unsigned char*& p, unsigned char ch) const {
    ++p;
    bool negate = *p == '!';
    if (negate) ++p;
    if (*p == ']') return ++p, negate;
    bool found = false;
    while (*p != ']') {
      if (*p == 0) return -1;
      unsigned char low = *p++;
      if (*p == '-' && p[1] && p[1] != ']') {
        unsigned char high = p[1], c = ch;
        if (!cs) low = Up(low), high = Up(high), c = Up(c);
        found |= low <= c && c <= high;
        p += 2;
      } else {
        found |= Same(low, ch);
      }
    }
    ++p;
    return found != negate;
  }

  bool Match(const unsigned char* p, const unsigned char* t) const {
    for (;; ++p, ++t) {
      switch (*p) {
        case 0: return *t == 0;
        case '?': if (Stops(*t)) return false; break;
        case '[':
          if (Stops(*t) || Set(p, *t) != 1) return false;
          --p;
          break;
        case '\\': case '/': if (!Sep(*t)) return false; break;
        case '*':
          while (*p == '*') ++p;
          if (*p == 0) {
            if (path)
              for (; *t; ++t)
                if (Sep(*t)) return false;
            return true;
          }
          if (path && Sep(*p)) {
            while (*t && !Sep(*t)) ++t;
            return *t && Match(p, t);
          }
          for (;; ++t) {
            if (Match(p, t)) return true;
            if (Stops(*t)) return false;
          }
        default: if (*t == 0 || !Same(*p, *t)) return false;
      }
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t split = input.find('\0');
  std::string pattern = input.substr(0, split);
  std::string text = split == std::string::npos ? "" : input.substr(split + 1);
  text = text.substr(0, text.find('\0'));

  int result[2][2];
  for (int cs = 0; cs < 2; ++cs)
    for (int path = 0; path < 2; ++path) {
      result[cs][path] = vqeStrMatch(pattern.c_str(), text.c_str(), cs, path);
      if (result[cs][path] != 0 && result[cs][path] != 1) std::abort();
      if (pattern.size() <= 12 && text.size() <= 16) {
        Reference reference{cs != 0, path != 0};
        bool expected = reference.Match(reinterpret_cast<const unsigned char*>(pattern.c_str()),
                                        reinterpret_cast<const unsigned char*>(text.c_str()));
        if (expected != (result[cs][path] == 1)) std::abort();
      }
    }
  // Path mode only takes matches away.
  for (int cs = 0; cs < 2; ++cs)
    if (result[cs][1] && !result[cs][0]) std::abort();
  // Every text matches itself when it holds no wildcard characters.
  if (text.find_first_of("*?[") == std::string::npos && vqeStrMatch(text.c_str(), text.c_str(), 1, 1) != 1)
    std::abort();
  return 0;
}
