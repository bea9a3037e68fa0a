// Sections and fields of the install lists file.
#include <gtest/gtest.h>

#include "files_ini.h"

namespace {

// One case: a name for failure output, the file text, the section asked for, and the lines
// SectionLines must return.
struct SectionCase {
  const char* name;
  std::string_view text;
  const char* section;
  std::vector<std::string> lines;
};

// Case by case: comment text after ';' is cut but the space before it stays ("x " from "x ;
// tail"), and a '[' outside a comment ends the section even mid-line.
TEST(FilesIniTest, SectionLinesFollowTheRules) {
  const SectionCase cases[] = {
      {"missing section", "[Other]\r\na\r\n", "Full.FILES", {}},
      {"name compared without case", "[full.files]\r\na, b\r\n", "Full.FILES", {"a, b"}},
      {"empty lines and comments vanish", "[S]\r\n\r\n; all comment\r\nx ; tail\r\n\r\ny\r\n", "S",
       {"x ", "y"}},
      {"a bracket ends the section", "[S]\nx\n[T]\ny\n", "S", {"x"}},
      {"a bracket inside a line ends it there", "[S]\nab[c\nd\n", "S", {"ab"}},
      {"a bracket in a comment does not", "[S]\nx ;[not\ny\n", "S", {"x ", "y"}},
      {"the last line needs no line end", "[S]\nx", "S", {"x"}},
      {"a zero byte ends the text", std::string_view("[S]\nx\n\0y\n", 10), "S", {"x"}},
  };
  for (const SectionCase& c : cases) EXPECT_EQ(SectionLines(c.text, c.section), c.lines) << c.name;
}

TEST(FilesIniTest, OnlyTheFirst64000BytesCount) {
  // The header is 4 bytes and the 'a' run is 63995 bytes, so the line's '\n' is byte 64000. "lost"
  // starts past the limit and is dropped, while the 'a' line keeps all 63995 characters.
  std::string text = "[S]\n" + std::string(64000 - 4 - 1, 'a') + "\nlost\n";
  std::vector<std::string> lines = SectionLines(text, "S");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 64000u - 5);
}

TEST(FilesIniTest, FieldsAreTrimmedQuotesKeptMissingOnesEmpty) {
  // Spaces and tabs are trimmed from each field, and missing fields are padded with empty strings
  // up to the count.
  EXPECT_EQ(SplitFields(" data ,\t*.txt , dest", 5),
            (std::vector<std::string>{"data", "*.txt", "dest", "", ""}));
  // A quoted field keeps its quotes, and the comma inside it does not split it.
  EXPECT_EQ(SplitFields("\"a, b\", c", 2), (std::vector<std::string>{"\"a, b\"", "c"}));
}

}  // namespace
