/*
 * Tests vqeStrTokAlloc, which splits a text into tokens and returns one engine block: a
 * null-terminated pointer array followed by the token texts, released with vqeStrTokFree. It takes
 * hard separators, soft separators, trim, ignored, quote and terminator characters, plus flags. In
 * the table, flag 1 drops empty tokens, 2 keeps quotes, 4 reads the quote set as comment
 * characters, and 8 reverses the order.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "talvek.h"

namespace {

using Tokens = std::vector<std::string>;

struct TokCase {
  const char* name;
  const char* text;
  // Each hard separator ends a token, so two in a row leave an empty one.
  const char* hard;
  // Runs of soft separators make one break, and none next to a hard separator.
  const char* soft;
  const char* trim;
  const char* ignore;
  const char* quotes;
  const char* terminators;
  DWORD flags;
  Tokens expected;
};

void PrintTo(const TokCase& c, std::ostream* out) { *out << c.name; }

// Copies the tokens out and frees the block. The null check in the loop turns a failed allocation
// into an empty list after the reported failure.
Tokens Split(const TokCase& c) {
  const char** tokens =
      vqeStrTokAlloc(c.text, c.hard, c.soft, c.trim, c.ignore, c.quotes, c.terminators, c.flags);
  EXPECT_NE(tokens, nullptr);
  Tokens result;
  for (const char** t = tokens; t && *t; ++t) result.push_back(*t);
  vqeStrTokFree(tokens);
  return result;
}

const char* const kTrimSpaces = VQE_TOK_TRIM_SPACES;

// In "a, ,b" only a soft space lies between the commas, leaving an empty token, while in "a ,b"
// the space merges into the comma. Flags 5 are 1 and 4; flags 9 are 8 and 1. A doubled quote gives
// one literal quote inside or outside quotes, and an unclosed quote runs to the end. Ignored
// characters vanish even inside quotes, and a comment runs only up to the next hard separator.
const TokCase kCases[] = {
    // Hard "," and soft " ".
    {"BlankBetweenHardSeparators", "a, ,b", ",", " ", 0, 0, 0, 0, 0, {"a", "", "b"}},
    {"BlankBeforeHardSeparator", "a ,b", ",", " ", 0, 0, 0, 0, 0, {"a", "b"}},
    {"HardSeparatorsAtBothEnds", ",a,", ",", " ", 0, 0, 0, 0, 0, {"", "a", ""}},
    {"TrailingBlankThenHard", "a ,", ",", " ", 0, 0, 0, 0, 0, {"a", ""}},
    // A definition line: soft ", \t", comments ";#", flags 5.
    {"DefinitionLineWithComment", "x, 10 ; note", "\n", ", \t", 0, "\r", ";#", "\x1A", 5,
     {"x", "10"}},
    {"TwoSpacesGiveNothing", "  ", "\n", ", \t", 0, "\r", ";#", "\x1A", 5, {}},
    {"DefinitionLines", "t_dzialkoUp, 10,\t20\r\n# comment\r\nnext 1\r\n", "\n", ",\t ", 0, "\r",
     ";#", "\x1A", 5, {"t_dzialkoUp", "10", "20", "next", "1"}},
    {"CommentRunsToTheHardSeparator", "a,;x\nb", ",\n", 0, 0, 0, ";", 0, 4, {"a", "", "b"}},
    // Empty tokens.
    {"EmptyTokenKept", "a,,b", ",", 0, 0, 0, 0, 0, 0, {"a", "", "b"}},
    {"EmptyTokenDropped", "a,,b", ",", 0, 0, 0, 0, 0, 1, {"a", "b"}},
    // Quotes.
    {"QuotedSeparator", "\"a,b\",c", ",", 0, 0, 0, "\"", 0, 0, {"a,b", "c"}},
    {"QuotedSeparatorKeepQuotes", "\"a,b\",c", ",", 0, 0, 0, "\"", 0, 2, {"\"a,b\"", "c"}},
    {"DoubledQuoteInsideToken", "x\"\"y", ",", 0, 0, 0, "\"", 0, 0, {"x\"y"}},
    {"DoubledQuoteInsideQuotes", "\"say \"\"hi\"\"\"", ",", 0, 0, 0, "\"", 0, 0, {"say \"hi\""}},
    {"QuoteInTheMiddleOfAToken", "ab\"c d\"e", 0, " ", 0, 0, "\"", 0, 0, {"abc de"}},
    {"UnclosedQuoteEndsWithText", "\"abc", ",", 0, 0, 0, "\"", 0, 0, {"abc"}},
    {"CommentCharacterIsLiteralInQuotes", "\"a;b\"", ",", 0, 0, 0, "\"", 0, 0, {"a;b"}},
    // Flag 4 turns argument 6 into comment characters.
    {"SetAsComments", "a;b", ",", 0, 0, 0, ";", 0, 4, {"a"}},
    {"SetAsQuotes", "a;b", ",", 0, 0, 0, ";", 0, 0, {"ab"}},
    // Order, trimming, terminators, ignored characters.
    {"Reverse", "a b c", 0, " ", 0, 0, 0, 0, 8, {"c", "b", "a"}},
    {"ReverseWithoutEmpty", "a,,b", ",", 0, 0, 0, 0, 0, 9, {"b", "a"}},
    {"TrimSpaceAndTab", " a b ,\tc\t", ",", 0, " \t", 0, 0, 0, 0, {"a b", "c"}},
    {"TrimmedToEmptyIsDropped", "a,  ,b", ",", 0, " ", 0, 0, 0, 1, {"a", "b"}},
    {"TrimmedToEmptyIsKept", "a,  ,b", ",", 0, " ", 0, 0, 0, 0, {"a", "", "b"}},
    {"AllOnesTrimsSpacesOnly", " a ,\tb\t", ",", 0, kTrimSpaces, 0, 0, 0, 0, {"a", "\tb\t"}},
    {"EndOfFileCharacterEndsTheText", "a\x1A" "b", ",", 0, 0, 0, 0, "\x1A", 0, {"a"}},
    {"IgnoredEverywhere", "a\r\nb\"c\rd\"", "\n", 0, 0, "\r", "\"", 0, 0, {"a", "bcd"}},
    {"ListLine", "  one ,\"two, three\" , four$five", ",$", 0, " \t", 0, "\"", 0, 2,
     {"one", "\"two, three\"", "four", "five"}},
    // Bytes above 127 are ordinary characters unless a set names them.
    {"PolishLetters", "\xBF\xF3\xB3\xE6 x", 0, " ", 0, 0, 0, 0, 0, {"\xBF\xF3\xB3\xE6", "x"}},
    {"SeparatorAbove127", "a\xA7" "b", "\xA7", 0, 0, 0, 0, 0, 0, {"a", "b"}},
    // No text.
    {"NullText", nullptr, ",", 0, 0, 0, 0, 0, 0, {}},
    {"EmptyText", "", ",", 0, 0, 0, 0, 0, 0, {}},
    {"NoSetsAtAll", "whole text", 0, 0, 0, 0, 0, 0, 0, {"whole text"}},
};

class Tokenizer : public testing::TestWithParam<TokCase> {};

TEST_P(Tokenizer, Splits) { EXPECT_EQ(Split(GetParam()), GetParam().expected); }

// Names each instance after its name field, so those names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, Tokenizer, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TokCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(TokenizerBlock, PointersAndTextsShareOneBlock) {
  const char** tokens = vqeStrTokAlloc("alpha beta gamma", nullptr, " ");
  ASSERT_NE(tokens, nullptr);
  // Three tokens need four pointers, the last null, then "alpha", "beta" and "gamma" with
  // terminators: 6 + 5 + 6 bytes.
  size_t expected = 4 * sizeof(char*) + 6 + 5 + 6;
  EXPECT_EQ(vqeMemSize(tokens), expected);
  const char* begin = reinterpret_cast<const char*>(tokens);
  // Every token text must lie past the pointer array and inside the block.
  for (const char** t = tokens; *t; ++t) {
    EXPECT_GE(*t, begin + 4 * sizeof(char*));
    EXPECT_LT(*t, begin + expected);
  }
  EXPECT_EQ(tokens[3], nullptr);
  EXPECT_EQ(vqeStrTokFree(tokens), nullptr);
}

TEST(TokenizerBlock, EmptyResultHoldsOnlyTheNullPointer) {
  const char** tokens = vqeStrTokAlloc(nullptr, ",");
  ASSERT_NE(tokens, nullptr);
  EXPECT_EQ(tokens[0], nullptr);
  // With no tokens the block is only the terminating null pointer.
  EXPECT_EQ(vqeMemSize(tokens), sizeof(char*));
  vqeStrTokFree(tokens);
}

}  // namespace

namespace {

// Short texts are split in the splitter's own room, longer ones in engine blocks: texts on both
// sides of the boundary split alike.
TEST(TokenizerLengths, TextsAroundTheShortTextBoundarySplitAlike) {
  // The first three lengths sit on both sides of the boundary; 700 is well above it.
  for (size_t length : {255u, 256u, 257u, 700u}) {
    std::string text;
    // Pieces such as t0"q", carry a quoted part, so cuts can fall inside quotes as well as inside
    // tokens.
    for (int n = 0; text.size() < length; ++n) text += "t" + std::to_string(n) + "\"q\", ";
    text.resize(length);
    // The cut may leave a piece of the last token, or an unclosed quote: split the same text
    // inside a longer one, ended by a terminator, for the expected tokens.
    std::string padded = text + ";" + std::string(400, 'x');
    // The ";" terminator stops the reference before the 400 x's, so it sees the same characters as
    // the plain text; flag 1 drops empty tokens in both.
    const char** reference = vqeStrTokAlloc(padded.c_str(), ",", " ", nullptr, nullptr, "\"", ";", 1);
    const char** tokens = vqeStrTokAlloc(text.c_str(), ",", " ", nullptr, nullptr, "\"", nullptr, 1);
    size_t i = 0;
    for (; reference[i] && tokens[i]; ++i) EXPECT_STREQ(tokens[i], reference[i]) << length << " " << i;
    EXPECT_EQ(reference[i], nullptr) << length;
    EXPECT_EQ(tokens[i], nullptr) << length;
    // Each piece is under ten characters and yields one token, so a full split must give more than
    // length / 10 tokens.
    EXPECT_GT(i, length / 10) << length;
    vqeStrTokFree(reference);
    vqeStrTokFree(tokens);
  }
}

}  // namespace
