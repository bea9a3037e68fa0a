#pragma once
// Sections of the install lists file: the lines of one bracketed section, with comments and
// empty lines dropped, and the comma-separated fields of a line.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Only this much of the file is looked at.
constexpr size_t kFilesIniReadLimit = 64000;

// The lines of "[section]" in the text (the name compared without regard to ASCII case); empty
// when the section is missing. The section ends at the text's end or at the first "[" outside a
// comment.
std::vector<std::string> SectionLines(std::string_view text, std::string_view section);
// The same, reading the file through the mounted volumes (and the disk).
std::vector<std::string> ReadSection(const char* fileName, const char* section);
// The fields of a line split at commas, blanks and tabs trimmed, quotes kept; missing trailing
// fields are empty.
std::vector<std::string> SplitFields(const std::string& line, size_t count);
