// The Windows-style command line: built from the arguments a Linux program receives, and split
// again when a program is started from such a text.
#include <fstream>
#include <iterator>

#include "talvek/plat/proc.h"
#include "talvek/plat/text.h"

namespace plat::proc {
namespace {

constexpr char kQuote = '"';

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// Each quote becomes two, an escape that SplitCommandLine reads back as one literal quote.
std::string DoubleQuotes(const std::string& argument) {
  std::string doubled;
  for (char ch : argument) {
    if (ch == kQuote) doubled += kQuote;
    doubled += ch;
  }
  return doubled;
}

std::string QuoteArgument(const std::string& argument) {
  // An empty argument, or one with a space or tab, is wrapped in quotes so it stays one token. For
  // example, a b"c becomes "a b""c".
  bool wrap = argument.empty();
  for (char ch : argument) wrap = wrap || IsBlank(ch);
  std::string doubled = DoubleQuotes(argument);
  return wrap ? kQuote + doubled + kQuote : doubled;
}

// The tokenizer's states for this use: between tokens, inside a token, inside quotes.
enum class State { Between, Token, Quoted };

}  // namespace

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
  std::string text;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i) text += ' ';
    text += QuoteArgument(arguments[i]);
  }
  return text;
}

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> tokens;
  State state = State::Between;
  // Text after an embedded NUL is ignored.
  size_t end = commandLine.find('\0');
  if (end != std::string_view::npos) commandLine = commandLine.substr(0, end);
  for (size_t i = 0; i < commandLine.size(); ++i) {
    char ch = commandLine[i];
    // A pair of quotes is a literal quote in every state, including inside quotes.
    bool doubled = ch == kQuote && i + 1 < commandLine.size() && commandLine[i + 1] == kQuote;
    if (state == State::Between) {
      if (IsBlank(ch)) continue;
      tokens.emplace_back();
      state = State::Token;
      // A single opening quote starts a quoted token. A doubled one instead starts a plain token
      // with a literal quote.
      if (ch == kQuote && !doubled) {
        state = State::Quoted;
        continue;
      }
    } else if (state == State::Token && IsBlank(ch)) {
      state = State::Between;
      continue;
    }
    if (doubled) {
      tokens.back() += kQuote;
      ++i;
    } else if (ch == kQuote) {
      // A single quote toggles quoting, so quoted and plain parts join into one token. For
      // example, ab"c d"e gives abc de.
      state = state == State::Quoted ? State::Token : State::Quoted;
    } else {
      tokens.back() += ch;
    }
  }
  return tokens;
}

const char* GetCommandLine() {
  // Built once from the kernel's NUL-separated argument list, converted from UTF-8, and kept for
  // the process's life so the returned pointer stays valid.
  static const std::string text = [] {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    size_t start = 0;
    while (start < raw.size()) {
      size_t stop = raw.find('\0', start);
      // The last argument may lack a terminating NUL.
      if (stop == std::string::npos) stop = raw.size();
      arguments.push_back(plat::text::Utf8ToAnsi(raw.substr(start, stop - start)));
      start = stop + 1;
    }
    return JoinCommandLine(arguments);
  }();
  return text.c_str();
}

}  // namespace plat::proc
