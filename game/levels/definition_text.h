#pragma once
// How the lines of the definition files and of the level file are read: tokens and numbers.
#include <string>
#include <vector>

// Splits a line the way every definition line of the game is split: comma, blank and tab
// separate, carriage returns vanish, ";" and "#" start a comment that runs to the end of the
// line, the end-of-file character 0x1A ends the text, and empty tokens are left out.
std::vector<std::string> SplitDefinitionLine(const char* line);

// The integer at the start of a text with its base from the prefix (0x hexadecimal, a leading
// 0 octal, else decimal); text after the digits is ignored, no digits give 0. Values beyond
// 32 bits are held at the nearest 32-bit limit.
int ReadDefinitionNumber(const char* text);
