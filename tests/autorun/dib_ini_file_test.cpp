#include "menu/dib_ini_file.h"

#include <gtest/gtest.h>

#include "menu_fixture.h"

namespace autorun {
namespace {


class DibIniFileTest : public ::testing::Test {
 protected:
  void Load(const char* text) { ASSERT_TRUE(ini_.LoadText(text, "test.ini")); }
  std::string Text(const char* section, const char* key) {
    const char* value = ini_.GetText(section, key);
    return value ? value : "<none>";
  }
  DibIniFile ini_;
};

TEST_F(DibIniFileTest, SectionsKeysAndValuesBecomeLabels) {
  // Besides the rules noted in the cases, this text shows several more. CRLF line ends are
  // accepted and spaces around keys and values are trimmed. A `#` line is skipped. A key before
  // any section is stored under the empty section name.
  Load("top = before any section\n"
       "[Button.Play]\r\n"
       "  Size = 1,2  \r\n"
       "flag\n"
       "empty =\n"
       "key = value ; a comment\n"
       "# a comment line\n"
       "dup = first\n"
       "dup = second\n"
       "[ spaced ]\n"
       "a=b=c\n"
       "\x1A"
       "after = ignored\n");
  struct Case {
    const char *section, *key, *expected;
  } cases[] = {
      {"", "top", "before any section"},
      {"button.play", "size", "1,2"},      // labels compare without regard to case
      {"BUTTON.PLAY", "SIZE", "1,2"},
      {"button.play", "flag", "1"},        // a line without "=" stores "1"
      {"button.play", "empty", "1"},       // so does an empty value
      {"button.play", "key", "value"},     // a comment runs to the line end
      {"button.play", "dup", "first"},     // the first of two equal labels stays
      {" spaced ", "a", "b=c"},            // section text is not trimmed; the value keeps "="
      {"spaced", "a", "<none>"},
      {" spaced ", "after", "<none>"},     // 0x1A ends the text
  };
  for (const Case& c : cases)
    EXPECT_EQ(Text(c.section, c.key), c.expected) << c.section << "." << c.key;
}

// Integers stop at the point, so 12.6 gives 12 and -12.6 gives -12. Either hex prefix case works,
// and 0xFFFFFFFF wraps to -1 in 32 bits. 1e30 clamps to `INT32_MAX`. A present value that is not a
// number gives 0, not the default. A leading number like `7px` gives 7.
TEST_F(DibIniFileTest, IntegersFloatsAndDefaults) {
  Load("[n]\nint = 12.6\nneg = -12.6\nhex = 0x1F\nhexcaps = 0X10\nbig = 0xFFFFFFFF\n"
       "huge = 1e30\ntext = abc\ntrail = 7px\n");
  bool found = false;
  EXPECT_EQ(ini_.GetInt("n", "int", 0, &found), 12);
  EXPECT_TRUE(found);
  EXPECT_EQ(ini_.GetInt("n", "neg", 0, nullptr), -12);
  EXPECT_EQ(ini_.GetInt("n", "hex", 0, nullptr), 31);
  EXPECT_EQ(ini_.GetInt("n", "hexcaps", 0, nullptr), 16);
  EXPECT_EQ(ini_.GetInt("n", "big", 0, nullptr), -1);
  EXPECT_EQ(ini_.GetInt("n", "huge", 0, nullptr), INT32_MAX);
  // The default of 5 is ignored because the key exists.
  EXPECT_EQ(ini_.GetInt("n", "text", 5, nullptr), 0);
  EXPECT_EQ(ini_.GetInt("n", "trail", 0, nullptr), 7);
  EXPECT_EQ(ini_.GetInt("n", "missing", 42, &found), 42);
  EXPECT_FALSE(found);
  // `GetFloat` reads the same text without cutting off the fraction.
  EXPECT_DOUBLE_EQ(ini_.GetFloat("n", "int", 0, nullptr), 12.6);
  EXPECT_EQ(ini_.GetText("n", "missing", "fallback", &found), "fallback");
  EXPECT_FALSE(found);
}

// Parentheses are skipped, and commas or blanks both separate numbers. A hex entry reads as in
// `GetInt`.
TEST_F(DibIniFileTest, NumberLists) {
  Load("[n]\nsize = (120, 40)\nround = 12.6, -0.5, 2.5\nstop = 1, 2x, 3\nnone = x\n"
       "many = 1 2 3 4 5\nhex = 0x10,0x20\n");
  struct Case {
    const char* key;
    std::vector<LONG> expected;
  } cases[] = {
      {"size", {120, 40}},
      {"round", {13, 0, 3}},  // rounded as floor(value + 0.5)
      {"stop", {1}},          // a part with trailing characters ends the list
      {"none", {}},
      {"many", {1, 2, 3, 4, 5}},
      {"hex", {16, 32}},
  };
  // `GetNumbers` is called twice: first with a null buffer to learn the count, then with a buffer
  // of that size to fill it.
  for (const Case& c : cases) {
    int count = 0;
    ASSERT_TRUE(ini_.GetNumbers("n", c.key, nullptr, count)) << c.key;
    std::vector<LONG> numbers(static_cast<size_t>(count));
    ASSERT_TRUE(ini_.GetNumbers("n", c.key, numbers.data(), count));
    EXPECT_EQ(numbers, c.expected) << c.key;
  }
  // `count` gives the buffer size going in and the number written coming out. Five numbers into
  // room for two stops at two and still succeeds.
  LONG two[2] = {};
  int count = 2;
  ASSERT_TRUE(ini_.GetNumbers("n", "many", two, count));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(two[1], 2);
  // An absent key makes `GetNumbers` fail.
  int missing = 7;
  EXPECT_FALSE(ini_.GetNumbers("n", "absent", nullptr, missing));
}

// `GetPair` accepts exactly two numbers, so one or three fail. `GetPolygon` needs an even count of
// at least six, meaning three corners, so four, five and seven fail. Six numbers give 3 corners
// and eight give 4.
TEST_F(DibIniFileTest, PairsAndPolygonsNeedTheRightCount) {
  Load("[n]\ntwo = 3,4\none = 3\nthree = 1,2,3\n"
       "five = 0,0,10,0,10\nfour = 0,0,10,0\nsix = 0,0,10,0,10,10\nseven = 0,0,10,0,10,10,5\n"
       "eight = 0,0,10,0,10,10,0,10\n");
  LONG x = -1, y = -1;
  EXPECT_TRUE(ini_.GetPair("n", "two", x, y));
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  EXPECT_FALSE(ini_.GetPair("n", "one", x, y));
  EXPECT_FALSE(ini_.GetPair("n", "three", x, y));
  struct Case {
    const char* key;
    bool region;
    size_t corners;
  } cases[] = {{"five", false, 0}, {"four", false, 0}, {"six", true, 3},
               {"seven", false, 0}, {"eight", true, 4}, {"absent", false, 0}};
  for (const Case& c : cases) {
    DibPolygon polygon;
    EXPECT_EQ(ini_.GetPolygon("n", c.key, polygon), c.region) << c.key;
    if (c.region) {
      EXPECT_EQ(polygon.size(), c.corners) << c.key;
    }
  }
}

// A missing file still loads, as an empty set of labels. The file name is matched without regard
// to case, and the whole value `play, exit` is kept as one text.
TEST(DibIniFileLoad, MissingFileReadsAsEmptyAndAFileIsReadWhole) {
  DibIniFile missing;
  EXPECT_TRUE(missing.Load("no-such.ini"));
  EXPECT_EQ(missing.GetLabelCount(), 0u);

  menu_fixture::WriteText("menu.ini", "[Manager.Autorun]\r\nbutton = play, exit\r\n");
  DibIniFile ini;
  ASSERT_TRUE(ini.Load("MENU.INI"));  // names are found whatever their case
  EXPECT_STREQ(ini.GetText("manager.autorun", "button"), "play, exit");
}

}  // namespace
}  // namespace autorun
