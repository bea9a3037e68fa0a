// The old platform's file-name wildcards. Before matching, a pattern is translated the way its
// file finder does it: "?" becomes a question mark that matches nothing at a dot or at the end
// of the name; a "." before a wildcard or at the end becomes a dot that also matches the end of
// the name; a "*" before a "." becomes a star that cannot run past the name's last dot. "*.*"
// is "*". Matching is a table over (pattern position, name position), so no pattern can make it
// slow.
#include <vector>

#include "talvek/plat/fs.h"
#include "talvek/plat/text.h"

namespace plat::fs {
namespace {

enum class Kind { Literal, Star, StarToLastDot, Question, DotOrEnd };

struct Token {
  Kind kind;
  unsigned char folded;
};

std::vector<Token> Translate(std::string_view pattern) {
  if (pattern == "*.*") pattern = "*";
  std::vector<Token> tokens;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char ch = pattern[i];
    char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if (ch == '?') {
      tokens.push_back({Kind::Question, 0});
    } else if (ch == '*') {
      tokens.push_back({next == '.' ? Kind::StarToLastDot : Kind::Star, 0});
    } else if (ch == '.' && (next == '\0' || next == '*' || next == '?')) {
      tokens.push_back({Kind::DotOrEnd, 0});
    } else {
      tokens.push_back({Kind::Literal, text::FoldChar(static_cast<unsigned char>(ch))});
    }
  }
  return tokens;
}

}  // namespace

bool HasWildcards(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  const std::vector<Token> tokens = Translate(pattern);
  const size_t n = name.size();
  const size_t lastDot = name.find_last_of('.');
  // reach[j]: the tokens so far can consume exactly name[0, j).
  std::vector<char> reach(n + 1, 0), next(n + 1, 0);
  reach[0] = 1;
  for (const Token& token : tokens) {
    std::fill(next.begin(), next.end(), 0);
    bool anyReached = false;  // running "some earlier j reached" for the stars
    for (size_t j = 0; j <= n; ++j) {
      switch (token.kind) {
        case Kind::Star:
          anyReached = anyReached || reach[j];
          next[j] = anyReached;
          break;
        case Kind::StarToLastDot:
          // May not consume the last dot: positions past it are reached only from past it.
          if (lastDot != std::string_view::npos && j == lastDot + 1) anyReached = false;
          anyReached = anyReached || reach[j];
          next[j] = anyReached;
          break;
        case Kind::Question:
          if (!reach[j]) break;
          if (j < n && name[j] != '.') next[j + 1] = 1;
          if (j == n || name[j] == '.') next[j] = 1;
          break;
        case Kind::DotOrEnd:
          if (!reach[j]) break;
          if (j < n && name[j] == '.') next[j + 1] = 1;
          if (j == n) next[j] = 1;
          break;
        case Kind::Literal:
          if (reach[j] && j < n && text::FoldChar(static_cast<unsigned char>(name[j])) == token.folded)
            next[j + 1] = 1;
          break;
      }
    }
    reach.swap(next);
  }
  return reach[n] != 0;
}

}  // namespace plat::fs
