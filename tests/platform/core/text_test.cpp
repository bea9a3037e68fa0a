#include "talvek/plat/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, PolishLettersRoundTripThroughUtf8) {
  // "Zażółć gęślą jaźń" in CP1250.
  const std::string ansi = "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1";
  const std::string utf8 = "Zażółć gęślą jaźń";
  EXPECT_EQ(plat::text::AnsiToUtf8(ansi), utf8);
  EXPECT_EQ(plat::text::Utf8ToAnsi(utf8), ansi);
}

TEST(Text, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(plat::text::Utf8ToAnsi("a\xE2\x98\x83z"), "a?z");  // a snowman
  EXPECT_EQ(plat::text::Utf8ToAnsi("a\xC3z"), "a?z");          // broken sequence
  EXPECT_EQ(plat::text::Utf8ToAnsi("a\xC3"), "a?");            // cut sequence
  EXPECT_EQ(plat::text::AnsiToUtf8("\x81"), "\xEF\xBF\xBD");   // undefined byte
}

TEST(Text, FoldingCoversPolishCapitals) {
  EXPECT_EQ(plat::text::Fold("\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"),
            "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF");
  EXPECT_EQ(plat::text::CompareNoCase("sprWybuchBig", "SPRWYBUCHBIG"), 0);
  EXPECT_LT(plat::text::CompareNoCase("abc", "abd"), 0);
  EXPECT_GT(plat::text::CompareNoCase("abcd", "ABC"), 0);
  EXPECT_EQ(plat::text::FoldAscii(0xA5), 0xA5);
}

TEST(Text, ClassicGeneratorSequence) {
  // The first values after seeding with 1 are the well-known ones of the classic generator.
  plat::text::Srand(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int value : expected) EXPECT_EQ(plat::text::Rand(), value);
  plat::text::ClassicRandom own(1);
  EXPECT_EQ(own.Next(), 41);
}

}  // namespace
