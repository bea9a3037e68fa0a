// Wildcard matching of names and paths. The walk follows the pattern from the left and backtracks
// at "*"; failed (pattern, text) positions behind a "*" are remembered, so patterns with many
// stars stay polynomial.
#include <cstring>
#include <vector>

#include "talvek/strings.h"

namespace {

using uchar = unsigned char;

bool IsSeparator(uchar ch) { return ch == '\\' || ch == '/'; }
uchar Upper(uchar ch) { return ch >= 'a' && ch <= 'z' ? ch - ('a' - 'A') : ch; }

class Matcher {
 public:
  Matcher(const char* pattern, const char* text, bool caseSensitive, bool pathMode)
      : pattern_(reinterpret_cast<const uchar*>(pattern)),
        text_(reinterpret_cast<const uchar*>(text)),
        caseSensitive_(caseSensitive),
        pathMode_(pathMode) {}

  // Counts maximal runs of stars: "a**b*c" has two runs, because the first pair counts once as
  // only its last star is followed by a non-star, so memory is switched on. "*.txt" has one run,
  // so it stays off and failed_ is never allocated.
  bool Run() {
    // One run of stars cannot make the walk exponential; only more need the memory.
    int runs = 0;
    for (const uchar* p = pattern_; *p; ++p)
      if (*p == '*' && p[1] != '*') ++runs;
    remember_ = runs > 1;
    return Match(pattern_, text_);
  }

 private:
  // kUnclosed marks a "[" with no "]"; Match treats it like a mismatch, so such a pattern never
  // matches.
  enum SetResult { kNoMatch, kMatch, kUnclosed };

  bool Match(const uchar* p, const uchar* t);
  bool MatchStar(const uchar* p, const uchar* t);
  SetResult MatchSet(const uchar*& p, uchar ch) const;
  bool Same(uchar a, uchar b) const { return caseSensitive_ ? a == b : Upper(a) == Upper(b); }
  bool InRange(uchar ch, uchar low, uchar high) const {
    if (!caseSensitive_) ch = Upper(ch), low = Upper(low), high = Upper(high);
    return low <= ch && ch <= high;
  }
  bool StopsHere(uchar ch) const { return ch == 0 || (pathMode_ && IsSeparator(ch)); }
  bool HasSeparator(const uchar* t) const {
    for (; *t; ++t)
      if (IsSeparator(*t)) return true;
    return false;
  }
  bool KnownFailure(const uchar* p, const uchar* t);
  void RecordFailure(const uchar* p, const uchar* t);

  const uchar* pattern_;
  const uchar* text_;
  bool caseSensitive_;
  bool pathMode_;
  bool remember_ = false;
  size_t columns_ = 0;
  std::vector<bool> failed_;
};

// Walks pattern and text in step. A separator in the pattern matches either separator in the text,
// and in path mode "?" and sets never match a separator.
bool Matcher::Match(const uchar* p, const uchar* t) {
  for (;;) {
    switch (*p) {
      case 0:
        return *t == 0;
      case '?':
        if (StopsHere(*t)) return false;
        break;
      case '*':
        return MatchStar(p, t);
      case '[':
        if (StopsHere(*t) || MatchSet(p, *t) != kMatch) return false;
        ++t;
        continue;  // MatchSet moved p past the set
      case '\\':
      case '/':
        if (!IsSeparator(*t)) return false;
        break;
      default:
        if (*t == 0 || !Same(*p, *t)) return false;
        break;
    }
    ++p;
    ++t;
  }
}

bool Matcher::MatchStar(const uchar* p, const uchar* t) {
  while (*p == '*') ++p;
  // A trailing star takes the rest of the text, but in path mode it must stay within the last
  // component: "*" matches "a.txt" but not "dir\a.txt".
  if (*p == 0) return !pathMode_ || !HasSeparator(t);
  // When a separator follows the star in path mode, the star can only end at the next separator in
  // the text, so one position is tried instead of all.
  if (pathMode_ && IsSeparator(*p)) {
    while (*t && !IsSeparator(*t)) ++t;
    return *t != 0 && Match(p, t);
  }
  // Tries each split, starting with the star matching nothing, including the terminator's
  // position. The loop stops after trying a stop position, so in path mode the star never spans a
  // separator. For "a*b" on "axxb", the star is tried before "xxb", "xb", then "b", which matches.
  for (;; ++t) {
    if (!KnownFailure(p, t)) {
      if (Match(p, t)) return true;
      RecordFailure(p, t);
    }
    if (StopsHere(*t)) return false;
  }
}

Matcher::SetResult Matcher::MatchSet(const uchar*& p, uchar ch) const {
  ++p;
  bool negate = *p == '!';
  if (negate) ++p;
  bool found = false;
  if (*p == ']') {  // "[]" and "[!]" close an empty set
    ++p;
    return negate ? kMatch : kNoMatch;
  }
  for (;;) {
    if (*p == 0) return kUnclosed;
    if (*p == ']') {
      ++p;
      break;
    }
    uchar low = *p++;
    // A "-" that is last or stands before "]" is literal: "[a-]" matches "a" or "-".
    if (*p == '-' && p[1] != ']' && p[1] != 0) {
      found = found || InRange(ch, low, p[1]);
      p += 2;
    } else {
      found = found || Same(low, ch);
    }
  }
  return found != negate ? kMatch : kNoMatch;
}

// Without memory, failed_ stays empty, so this is always false.
bool Matcher::KnownFailure(const uchar* p, const uchar* t) {
  if (failed_.empty()) return false;
  return failed_[(p - pattern_) * columns_ + (t - text_)];
}

void Matcher::RecordFailure(const uchar* p, const uchar* t) {
  if (!remember_) return;
  if (failed_.empty()) {
    // Sized at the first failure, with one row per pattern offset and one column per text offset
    // including the terminator, so every (p, t) pair the walk reaches lies inside it.
    columns_ = std::strlen(reinterpret_cast<const char*>(text_)) + 1;
    size_t rows = std::strlen(reinterpret_cast<const char*>(pattern_)) + 1;
    failed_.assign(rows * columns_, false);
  }
  failed_[(p - pattern_) * columns_ + (t - text_)] = true;
}

}  // namespace

int vqeStrMatch(const char* pattern, const char* text, int caseSensitive, int pathMode) {
  // A null pattern or text is a non-match, not an error.
  if (pattern == nullptr || text == nullptr) return 0;
  return Matcher(pattern, text, caseSensitive != 0, pathMode != 0).Run() ? 1 : 0;
}
