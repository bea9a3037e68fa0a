/*
 * Tests the Text key-list parser on in-memory and on-disk data. A name line ending in a colon
 * starts a key, and the lines after it are its entries. Bracketed lines open areas, whose keys are
 * seen only while that area is selected. Lookups ignore case, and missing keys, areas or entries
 * give -1, 0, empty strings or zero instead of failing.
 */
#include "murrel/text.h"

#include <gtest/gtest.h>

#include "test_files.h"

namespace {

// Parses a fixture and records a failure, without stopping the test, if it is rejected.
Text Parse(const std::string& bytes) {
  Text text;
  EXPECT_TRUE(text.load_from_memory(bytes, "fixture"));
  return text;
}

TEST(Text, KeysAreasAndEntriesOfALevelFile) {
  Text text;
  ASSERT_TRUE(text.load_from_memory(
      "#TO JEST PIERWSZY WYGENEROWANY LEVEL\n"
      "StartX:\n3\n"
      "[LOC_0_1]\n"
      "back_plane:\n"
      "t_zero,0,0,sprTlo,0,0,0,0,0\n"
      "action_plane:\n"
      "t_dzialkoUp,120,180,sprDzialkoUp,0,1,4,0,0\n"
      "t_saver,40,100,sprSaver,0,0,0,0,7\n"
      "[LOC_0_2]\n"
      "action_plane:\n"
      "brak_obj,0,0,0,0,0,0,0,0,0,0,0\n",
      "level"));
  EXPECT_EQ(text.value("StartX", 0), 3);
  // size is -1 for a key not visible in the current scope, while a key present with no entries
  // gives 0.
  EXPECT_EQ(text.size("action_plane"), -1) << "area keys are hidden outside their area";
  ASSERT_TRUE(text.area("LOC_0_1"));
  EXPECT_EQ(text.size("action_plane"), 2);
  EXPECT_STREQ(text.string("action_plane", 1), "t_saver,40,100,sprSaver,0,0,0,0,7");
  EXPECT_EQ(text.size("StartX"), -1) << "an area hides the global keys";
  // Area names match regardless of case, and selecting one area replaces the previous one rather
  // than nesting inside it.
  ASSERT_TRUE(text.area("loc_0_2"));
  EXPECT_EQ(text.size("back_plane"), -1);
  EXPECT_EQ(text.size("ACTION_PLANE"), 1);
  text.endarea();
  EXPECT_EQ(text.value("startx", 0), 3);
}

TEST(Text, MissingAreaIsAnEmptyScope) {
  Text text = Parse("[t_wall0]\ntypes:\nw1\n");
  ASSERT_TRUE(text.area("t_wall0"));
  EXPECT_EQ(text.size("types"), 1);
  // Selecting an absent area fails but still leaves an empty scope, so even the previous area's
  // keys are gone.
  EXPECT_FALSE(text.area("t_wall1"));
  EXPECT_LE(text.size("types"), 0);
  EXPECT_EQ(text.width("types"), 0);
}

TEST(Text, MissingKeysAndEntriesGiveNeutralValues) {
  Text text = Parse("a:\n5\nempty:\n");
  EXPECT_LE(text.size("missing"), 0);
  EXPECT_EQ(text.width("missing"), 0);
  EXPECT_STREQ(text.string("missing", 0), "");
  EXPECT_EQ(text.value("missing", 0), 0);
  EXPECT_EQ(text.fp_value("missing", 0), 0.0f);
  EXPECT_STREQ(text.string("a", 1), "");
  EXPECT_STREQ(text.string("a", -1), "");
  EXPECT_EQ(text.size("empty"), 0) << "a key without entries exists with size 0";
  EXPECT_NE(text.width("empty"), 0);
}

TEST(Text, CommentsBlankLinesAndIndentationAreSkipped) {
  Text text = Parse("# head\nlist:\n\n  # inside\n  one  \n\t\ntwo\n#three\n");
  ASSERT_EQ(text.size("list"), 2);
  EXPECT_STREQ(text.string("list", 0), "one");
  EXPECT_STREQ(text.string("list", 1), "two");
}

TEST(Text, CrlfLineEndsAreTheSameAsLf) {
  Text text = Parse("levels:\r\nlevel1,Pierwszy,amb,6\r\nlevel2,Drugi,amb,7\r\n");
  ASSERT_EQ(text.size("levels"), 2);
  EXPECT_STREQ(text.string("levels", 1), "level2,Drugi,amb,7");
}

TEST(Text, Cp1250BytesAreKeptAsTheyAre) {
  // The entry is compared byte for byte; bytes above 0x7F must pass through unconverted.
  const std::string polish = "textHISTORY,Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1$\xA3\xF3\x64\x9F";
  Text text = Parse("messages:\n" + polish + "\n");
  EXPECT_EQ(std::string(text.string("messages", 0)), polish);
}

struct NumberCase {
  const char* entry;
  int value;
  float fpValue;
};

class TextNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(TextNumbers, ReadWithTheBaseOfTheirPrefix) {
  Text text = Parse(std::string("n:\n") + GetParam().entry + "\n");
  EXPECT_EQ(text.value("n", 0), GetParam().value);
  EXPECT_FLOAT_EQ(text.fp_value("n", 0), GetParam().fpValue);
}

// Integers take their base from the prefix, so 0x1F is 31 and 010 is 8, and they stop at the first
// non-digit; the float reading gives 0 for 0x1F and 10 for 010.
INSTANTIATE_TEST_SUITE_P(Table, TextNumbers,
                         testing::Values(NumberCase{"42", 42, 42.0f}, NumberCase{"-7", -7, -7.0f},
                                         NumberCase{"0x1F", 31, 0.0f}, NumberCase{"010", 8, 10.0f},
                                         NumberCase{"12,34", 12, 12.0f},
                                         NumberCase{"0.25", 0, 0.25f},
                                         NumberCase{"+3.5", 3, 3.5f}, NumberCase{"abc", 0, 0.0f}));

TEST(Text, KeyGivenTwiceContinuesItsList) {
  // A key repeated later, in any case, appends to its first list.
  Text text = Parse("walls:\na\nother:\nx\nWALLS:\nb\n");
  ASSERT_EQ(text.size("walls"), 2);
  EXPECT_STREQ(text.string("walls", 1), "b");
}

TEST(Text, ColonLinesThatAreNotNamesAreEntries) {
  // A line ending in a colon is an entry when the part before the colon is empty or holds a space
  // or comma, so CHARS gets four entries.
  Text text = Parse("CHARS:\n:\n/\na b:\nx,y:\n");
  ASSERT_EQ(text.size("CHARS"), 4);
  EXPECT_STREQ(text.string("CHARS", 0), ":");
  EXPECT_STREQ(text.string("CHARS", 2), "a b:");
}

TEST(Text, EntriesBeforeAnyKeyAreSkipped) {
  // Lines before the first key belong to no list and are dropped.
  Text text = Parse("stray line\nk:\nv\n");
  EXPECT_EQ(text.size("k"), 1);
  EXPECT_EQ(text.size("stray line"), -1);
}

TEST(Text, StringStaysValidUntilTheNextCall) {
  Text text = Parse("k:\nfirst\nsecond\n");
  const char* first = text.string("k", 0);
  EXPECT_STREQ(first, "first");
  EXPECT_STREQ(text.string("k", 1), "second");
}

TEST(Text, LoadsDataFilesWithoutRegardToCaseAndReportsMissingOnes) {
  WriteTestFile("Data1/LeVeLs", "levels:\nlevel1,A,B,6\n");
  contracts::SetDataFolder("Data1");
  Text text;
  ASSERT_TRUE(text.load("levels"));
  EXPECT_EQ(text.size("levels"), 1);
  // A failed load also drops what the earlier load read, and last_error names the file.
  EXPECT_FALSE(text.load("no_such_file"));
  EXPECT_NE(text.last_error().find("no_such_file"), std::string::npos) << text.last_error();
  EXPECT_LE(text.size("levels"), 0);
  contracts::SetDataFolder("");
}

TEST(Text, FreeForgetsEverything) {
  Text text = Parse("k:\nv\n[A]\nk:\nw\n");
  text.free();
  EXPECT_LE(text.size("k"), 0);
  EXPECT_FALSE(text.area("A"));
}

}  // namespace
