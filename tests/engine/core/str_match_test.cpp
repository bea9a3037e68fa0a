/*
 * Tests vqeStrMatch, which answers 1 or 0 for whether a wildcard pattern covers a whole text, with
 * flags for case folding and path mode. The fixed cases pin down its own rules: "/" and "\" are
 * the same separator, a backslash is never an escape, and in path mode "*", "?" and sets never
 * cross a separator. A seeded generator then builds patterns and texts from constructs both
 * matchers read alike. The differential test compares every answer with fnmatch(3).
 */
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <random>
#include <ostream>
#include <string>

#include "talvek.h"

namespace {

struct MatchCase {
  const char* pattern;
  const char* text;
  // Nonzero compares letters exactly; zero folds case, also inside sets and ranges.
  int caseSensitive;
  // Nonzero keeps wildcards from matching "/" or "\".
  int pathMode;
  int expected;
};

void PrintTo(const MatchCase& c, std::ostream* out) {
  *out << "\"" << c.pattern << "\" ~ \"" << c.text << "\"";
}

class Match : public testing::TestWithParam<MatchCase> {};

TEST_P(Match, Answers) {
  const MatchCase& c = GetParam();
  EXPECT_EQ(vqeStrMatch(c.pattern, c.text, c.caseSensitive, c.pathMode), c.expected)
      << "pattern " << c.pattern << " text " << c.text << " case " << c.caseSensitive
      << " path " << c.pathMode;
}

// "\*" matches "/x" because the backslash is a separator equal to "/", followed by a star. A "]"
// right after "[" or "[!" closes an empty set, so "[]" matches nothing and "[!]" matches any one
// character. An unclosed set such as "[a" never matches, and a "-" just before "]" is literal.
INSTANTIATE_TEST_SUITE_P(
    Cases, Match,
    testing::Values(
        // Case folding.
        MatchCase{"*.vol", "DATA.VOL", 0, 0, 1}, MatchCase{"*.vol", "DATA.VOL", 1, 0, 0},
        MatchCase{"[A-C]", "b", 0, 0, 1}, MatchCase{"[A-C]", "b", 1, 0, 0},
        MatchCase{"[xyz]", "Y", 0, 0, 1},
        // Separators and path mode.
        MatchCase{"*", "a\\b", 0, 1, 0}, MatchCase{"*", "a\\b", 0, 0, 1},
        MatchCase{"a/b", "a\\b", 1, 0, 1}, MatchCase{"a\\b", "a/b", 1, 1, 1},
        MatchCase{"?", "/", 1, 1, 0}, MatchCase{"?", "/", 1, 0, 1},
        MatchCase{"[!a]", "\\", 1, 1, 0}, MatchCase{"*x", "a/bx", 0, 0, 1},
        MatchCase{"*x", "a/bx", 0, 1, 0}, MatchCase{"*/x", "dir/x", 0, 1, 1},
        MatchCase{"*/x", "x", 0, 1, 0}, MatchCase{"*\\x", "a/b/x", 0, 1, 0},
        MatchCase{"*/*/x", "a/b\\x", 0, 1, 1}, MatchCase{"\\*", "/x", 1, 0, 1},
        MatchCase{"\\*", "*", 1, 0, 0},
        // Sets and ranges.
        MatchCase{"[!a-c]x", "dx", 1, 0, 1}, MatchCase{"[!a-c]x", "bx", 1, 0, 0},
        MatchCase{"[]a", "a", 1, 0, 0}, MatchCase{"[]a", "]a", 1, 0, 0},
        MatchCase{"[!]a", "ba", 1, 0, 1}, MatchCase{"[a-", "a", 1, 0, 0},
        MatchCase{"[a", "a", 1, 0, 0}, MatchCase{"[a-]x", "-x", 1, 0, 1},
        MatchCase{"[a-]x", "ax", 1, 0, 1}, MatchCase{"[ab]", "", 1, 0, 0},
        MatchCase{"x[0-9][0-9]", "x42", 1, 0, 1},
        // Stars and question marks.
        MatchCase{"", "", 1, 0, 1}, MatchCase{"", "a", 1, 0, 0}, MatchCase{"?", "", 1, 0, 0},
        MatchCase{"***", "abc", 1, 0, 1}, MatchCase{"a*", "a", 1, 0, 1},
        MatchCase{"a?c", "abc", 1, 0, 1}, MatchCase{"*a*b", "xxaxxb", 1, 0, 1},
        MatchCase{"*a*b", "xxaxxc", 1, 0, 0}, MatchCase{"*.*", "noext", 1, 0, 0},
        MatchCase{"*a*a*a*a*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 1, 0,
                  0}));

TEST(MatchNull, NullPatternOrTextNeverMatches) {
  EXPECT_EQ(vqeStrMatch(nullptr, "a", 1, 0), 0);
  EXPECT_EQ(vqeStrMatch("*", nullptr, 1, 0), 0);
}

// Patterns from the constructs where the wildcard rules of fnmatch(3) and ours agree: literals,
// "?", "*", and closed, non-empty sets with "!" and ranges inside one character class.
class Generator {
 public:
  explicit Generator(uint32_t seed) : random_(seed) {}

  // Makes 0 to 7 elements. A pick from 0 to 9 makes each one a letter four times in ten, a star
  // twice, a "?" twice and a set twice.
  std::string Pattern(bool withSlash) {
    std::string pattern;
    int elements = Pick(0, 7);
    for (int i = 0; i < elements; ++i) {
      int kind = Pick(0, 9);
      if (kind <= 3) pattern += Letter(withSlash);
      else if (kind <= 5) pattern += '*';
      else if (kind <= 7) pattern += '?';
      else pattern += Set();
    }
    return pattern;
  }

  // Half the texts are made from the pattern, so both answers occur often.
  std::string Text(const std::string& pattern, bool withSlash) {
    std::string text;
    if (Pick(0, 1)) {
      int length = Pick(0, 8);
      for (int i = 0; i < length; ++i) text += Letter(withSlash);
      return text;
    }
    // Walks the pattern. A star becomes 0 to 3 letters, a "?" one letter, a set one letter that
    // may or may not be a member, and a literal stays itself. After a set, i moves to its "]",
    // which always exists because Set appends it, so the loop's increment steps past the set.
    for (size_t i = 0; i < pattern.size(); ++i) {
      char ch = pattern[i];
      if (ch == '*') {
        for (int n = Pick(0, 3); n > 0; --n) text += Letter(withSlash);
      } else if (ch == '?' ) {
        text += Letter(withSlash);
      } else if (ch == '[') {
        size_t end = pattern.find(']', i + 1);
        text += Letter(false);
        i = end;
      } else {
        text += ch;
      }
    }
    return text;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  char Letter(bool withSlash) {
    // Twelve characters; the last index, sizeof kLetters - 2, leaves out the terminator. None is a
    // backslash, so no pattern holds an escape.
    static const char kLetters[] = "abcABC019._x";
    // In path mode about one letter in six is a "/", so separators appear in both patterns and
    // texts.
    if (withSlash && Pick(0, 5) == 0) return '/';
    return kLetters[Pick(0, sizeof kLetters - 2)];
  }
  // Starts with "!" a third of the time and holds 1 to 3 members, each a character or a range
  // inside one class. The upper end is picked from the low index on, so no range runs backward and
  // no set holds "/" or "]".
  std::string Set() {
    static const char* const kClasses[] = {"abcdefx", "ABCDEFX", "0123456789"};
    std::string set = "[";
    if (Pick(0, 2) == 0) set += '!';
    int members = Pick(1, 3);
    for (int m = 0; m < members; ++m) {
      std::string cls = kClasses[Pick(0, 2)];
      int low = Pick(0, static_cast<int>(cls.size()) - 1);
      set += cls[low];
      if (Pick(0, 1)) {
        set += '-';
        set += cls[Pick(low, static_cast<int>(cls.size()) - 1)];
      }
    }
    return set + "]";
  }

  std::mt19937 random_;
};

struct DifferentialMode {
  const char* name;
  int caseSensitive;
  int pathMode;
  int fnmatchFlags;
};

TEST(MatchDifferential, AgreesWithFnmatchOnSharedConstructs) {
  const DifferentialMode modes[] = {
      {"plain", 1, 0, FNM_NOESCAPE},
      {"path", 1, 1, FNM_NOESCAPE | FNM_PATHNAME},
      {"folded", 0, 0, FNM_NOESCAPE | FNM_CASEFOLD},
      {"folded path", 0, 1, FNM_NOESCAPE | FNM_PATHNAME | FNM_CASEFOLD},
  };
  for (const DifferentialMode& mode : modes) {
    // The flag value makes each mode's seed, and so its stream, different, and every run repeats
    // exactly.
    Generator generator(20240517u + mode.fnmatchFlags);
    int matches = 0, total = 20000;
    for (int i = 0; i < total; ++i) {
      std::string pattern = generator.Pattern(mode.pathMode != 0);
      std::string text = generator.Text(pattern, mode.pathMode != 0);
      // fnmatch returns 0 on a match, turned here into the 1 or 0 that vqeStrMatch answers.
      int expected = fnmatch(pattern.c_str(), text.c_str(), mode.fnmatchFlags) == 0 ? 1 : 0;
      int actual = vqeStrMatch(pattern.c_str(), text.c_str(), mode.caseSensitive, mode.pathMode);
      ASSERT_EQ(actual, expected) << mode.name << ": pattern \"" << pattern << "\" text \""
                                  << text << "\"";
      matches += actual;
    }
    // Both answers must be well represented, or the comparison proves little.
    EXPECT_GT(matches, total / 10) << mode.name;
    EXPECT_LT(matches, total * 9 / 10) << mode.name;
  }
}

}  // namespace
