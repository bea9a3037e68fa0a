#pragma once
// What the tool prints: text inside the engine is CP1250, the terminal speaks UTF-8.
#include <string>

namespace voltool {

// Exit statuses.
constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kUsage = 2;

// A line on standard output / an error line "vol: ..." on standard error (CP1250 text).
void Print(const std::string& line);
void Error(const std::string& message);
// The text of whatever the engine raised.
std::string DescribeException(void* caught);
// A command-line argument (UTF-8) as engine text, and engine text for the terminal.
std::string FromTerminal(const std::string& text);
std::string ToTerminal(const std::string& text);

}  // namespace voltool
