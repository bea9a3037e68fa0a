/*
 * Parameterised gtest cases fix how a definition line is split into tokens and how one token is
 * read as an int, each case named after the rule it checks. SplitDefinitionLine gives a vector of
 * strings, empty for a null, empty or blank line; ReadDefinitionNumber gives 0 when no digits
 * lead.
 */
#include "levels/definition_text.h"

#include <gtest/gtest.h>

namespace {

using Tokens = std::vector<std::string>;

struct SplitCase {
  const char* name;
  const char* line;
  Tokens tokens;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitDefinitionLineTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitDefinitionLineTest, GivesTheTokens) {
  EXPECT_EQ(SplitDefinitionLine(GetParam().line), GetParam().tokens);
}

// Commas, blanks and tabs separate tokens; ';' or '#' comments out the rest up to a line feed,
// even inside a token; carriage returns are dropped without splitting, so "a\rb" joins; the 0x1A
// character ends the whole line.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitDefinitionLineTest,
    testing::Values(SplitCase{"CommasBlanksAndTabs",
                              "sprA, walls\tt_zero  CUp",
                              {"sprA", "walls", "t_zero", "CUp"}},
                    SplitCase{"NoEmptyTokens", ",,a,, ,b,", {"a", "b"}},
                    SplitCase{"SemicolonComment", "x, 10 ; note", {"x", "10"}},
                    SplitCase{"HashCommentInsideAToken", "x=5#y=6", {"x=5"}},
                    SplitCase{"CarriageReturnsVanish", "a\rb\r,c\r", {"ab", "c"}},
                    SplitCase{"EndOfFileCharacter", "a \x1A b", {"a"}},
                    SplitCase{"CommentEndsAtLineFeed", "a;c\nb", {"a", "b"}},
                    SplitCase{"OnlyBlanks", "  ", {}}, SplitCase{"Empty", "", {}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(SplitDefinitionLine, NullLineGivesNoTokens) {
  EXPECT_TRUE(SplitDefinitionLine(nullptr).empty());
}

struct NumberCase {
  const char* name;
  const char* text;
  int value;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class ReadDefinitionNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadDefinitionNumberTest, ReadsTheValue) {
  EXPECT_EQ(ReadDefinitionNumber(GetParam().text), GetParam().value);
}

// The prefix picks the base: 0x is hexadecimal and a leading 0 octal, so "09" stops at the 9 and
// gives 0; text after the digits is ignored, and values past int are held at its largest or
// smallest value.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ReadDefinitionNumberTest,
    testing::Values(NumberCase{"Decimal", "42", 42}, NumberCase{"Hexadecimal", "0x10", 16},
                    NumberCase{"Octal", "010", 8}, NumberCase{"Negative", "-17", -17},
                    NumberCase{"TextAfterTheDigits", "12px", 12}, NumberCase{"NoDigits", "abc", 0},
                    NumberCase{"OctalStopsAtEight", "09", 0}, NumberCase{"Empty", "", 0},
                    NumberCase{"TooLarge", "99999999999", 2147483647},
                    NumberCase{"TooSmall", "-99999999999", -2147483647 - 1}),
    [](const testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

}  // namespace
