/*
 * Converts text between the terminal's UTF-8 and the engine's CP1250 at the tool's edges and
 * writes output lines. Error flushes stdout first, so normal and error lines keep their order when
 * both streams share one destination.
 */
#include "output.h"

#include <cstdio>

#include "talvek/exception.h"
#include "talvek/plat/text.h"

namespace voltool {

std::string FromTerminal(const std::string& text) { return plat::text::Utf8ToAnsi(text); }

std::string ToTerminal(const std::string& text) { return plat::text::AnsiToUtf8(text); }

void Print(const std::string& line) { std::printf("%s\n", ToTerminal(line).c_str()); }

void Error(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "vol: %s\n", ToTerminal(message).c_str());
}

// An engine exception gives "trace (message)", or just the message when the trace is empty; any
// other CException gives its message alone. Delete is called before returning, so callers must not
// touch caught afterwards.
std::string DescribeException(void* caught) {
  auto* exception = static_cast<CException*>(caught);
  std::string text;
  if (auto* engine = dynamic_cast<vqeCException*>(exception)) {
    text = engine->GetTraceText();
    char message[256];
    engine->GetErrorMessage(message, sizeof message);
    text = text.empty() ? message : text + " (" + message + ")";
  } else {
    char message[512];
    exception->GetErrorMessage(message, sizeof message);
    text = message;
  }
  exception->Delete();
  return text;
}

}  // namespace voltool
