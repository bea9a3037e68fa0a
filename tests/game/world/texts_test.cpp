// The message texts and the level list.
#include <gtest/gtest.h>

#include "world/level_list.h"
#include "world/message_list.h"
#include "world_test_support.h"

namespace {

using world_test::WorldTest;
using world_test::WriteFile;

class Messages : public WorldTest {
 protected:
  // Prefixes the section header so each test gives only the entry lines.
  void Load(const std::string& entries) {
    WriteFile("messages", "messages:\n" + entries);
    LoadMessages(list);
  }
  void TearDown() override {
    // Frees the list loaded by Load before the base fixture tears down.
    FreeMessages(list);
    WorldTest::TearDown();
  }
  MessageList list;
};

TEST_F(Messages, TheTextIsTheLastTokenOfItsEntry) {
  // Commas and tabs separate tokens but blanks do not, and the text is the last token: "pierwsza,
  // druga" leaves " druga", and ";" cuts "tekst ; komentarz" to "tekst ".
  Load("zero,nic\nmenuStart,Nowa gra\nkomma,pierwsza, druga\ntab,a\tb\nnote,tekst ; komentarz\n");
  EXPECT_STREQ(MessageText(list, "menuStart"), "Nowa gra") << "a blank does not separate";
  EXPECT_STREQ(MessageText(list, "komma"), " druga") << "the blank after the last comma stays";
  EXPECT_STREQ(MessageText(list, "tab"), "b");
  EXPECT_STREQ(MessageText(list, "note"), "tekst ") << "a semicolon starts a comment";
  // Five entries give last 4.
  EXPECT_EQ(list.last, 4);
}

TEST_F(Messages, KeysAreFoundInAnyCaseAndUnknownKeysGiveEntryZero) {
  Load("brak,zapas\nslot_pusty,pusty\n");
  EXPECT_STREQ(MessageText(list, "SLOT_PUSTY"), "pusty");
  // An unknown key answers with entry 0's text, here "zapas".
  EXPECT_STREQ(MessageText(list, "nie ma"), "zapas");
}

TEST_F(Messages, AnEmptyListAnswersEmptyText) {
  Load("");
  EXPECT_EQ(list.last, -1);
  // With no entries, MessageText still returns an empty string for any key.
  EXPECT_STREQ(MessageText(list, "anything"), "");
}

TEST_F(Messages, MoreThan121EntriesAreRefusedWithAWarning) {
  std::string entries;
  for (int i = 0; i < 123; ++i) entries += "k" + std::to_string(i) + ",t\n";
  Load(entries);
  // Of 123 entries, indices 0 to 120 are kept, and each of the two refused entries warns.
  EXPECT_EQ(list.last, 120);
  EXPECT_EQ(NewBoxes(), (std::vector<std::string>{"Too many msg opended", "Too many msg opended"}));
}

TEST_F(Messages, TheGamesOwnFileHasEveryKeyThePartsLookUp) {
  // Checks the game's own data file rather than a written one.
  WriteFile("messages", world_test::ReadSource("data/messages"));
  LoadMessages(list);
  std::vector<std::string> keys = {"menuStart", "menuLoad", "menuOptions", "menuCredits", "menuExit", "slot_pusty",
                                   "SaveLevelName", "optionsDisplay", "optionsDisplayOff", "optionsSound",
                                   "optionsControls", "optionsMission", "optionsReturn", "optionsMission_RESTART",
                                   "optionsMission_SAVE", "optionsMission_ABORT", "optionsMission_QUIT", "textHISTORY",
                                   "textEndGame", "textCheckPoint", "textPilot5Find", "textMnich5Find",
                                   "textDestroy3Generators", "textKey3Find", "textKey3Find2"};
  for (int i = 0; i < 10; ++i) keys.push_back("briefing" + std::to_string(i)), keys.push_back("textLev" + std::to_string(i));
  for (int i = 1; i <= 3; ++i) keys.push_back("textKey" + std::to_string(i)), keys.push_back("textGen" + std::to_string(i));
  for (int i = 1; i <= 5; ++i) keys.push_back("textMnich" + std::to_string(i)), keys.push_back("textPilot" + std::to_string(i));
  // Entry 0 has empty text, so the non-empty check below proves each key is found itself and not
  // answered by the fallback.
  EXPECT_STREQ(list.entries[0].text, "") << "entry 0 stands for unknown keys";
  for (const std::string& key : keys) {
    bool found = false;
    // The search starts at 1 because entry 0 stands for unknown keys and must not satisfy any
    // required key.
    for (int i = 1; i <= list.last; ++i) found |= plat::text::CompareNoCase(list.entries[i].key, key) == 0;
    EXPECT_TRUE(found) << key;
    EXPECT_STRNE(MessageText(list, key.c_str()), "") << key;
  }
}

class Levels : public WorldTest {
 protected:
  void TearDown() override {
    FreeLevels(levels);
    WorldTest::TearDown();
  }
  LevelList levels;
};

TEST_F(Levels, EntriesGiveDirectoryCaptionAmbientAndTrack) {
  // Each header line is followed by its number on the next line; level entries are directory,
  // caption, ambient and track, and a blank inside the caption is kept.
  WriteFile("levels", "cd_stop:\n1\nmenu_track:\n2\ncredits_track:\n3\nhistory_track:\n4\nend_track:\n5\n"
                      "levels:\nl01,Jaskinie,ambient/a,6\nl02,Bez toru,ambient/b\n");
  LoadLevels(levels);
  EXPECT_EQ(levels.cdStop, 1);
  EXPECT_EQ(levels.menuTrack, 2);
  EXPECT_EQ(levels.creditsTrack, 3);
  EXPECT_EQ(levels.historyTrack, 4);
  EXPECT_EQ(levels.endTrack, 5);
  EXPECT_EQ(levels.lastLevel, 1);
  EXPECT_STREQ(levels.levels[0].dir, "l01");
  EXPECT_STREQ(levels.levels[0].caption, "Jaskinie");
  EXPECT_STREQ(levels.levels[0].ambient, "ambient/a");
  EXPECT_EQ(levels.levels[0].track, 6);
  EXPECT_STREQ(levels.levels[1].caption, "Bez toru");
  EXPECT_EQ(levels.levels[1].track, 0) << "an entry with three tokens has track 0";
}

TEST_F(Levels, WithoutTheFileThereAreNoLevels) {
  // Without the file, LoadLevels leaves the list empty with lastLevel -1.
  std::filesystem::remove("levels");
  LoadLevels(levels);
  EXPECT_EQ(levels.lastLevel, -1);
}

TEST_F(Levels, MoreThan26LevelsAreRefusedWithAWarning) {
  std::string entries = "levels:\n";
  for (int i = 0; i < 27; ++i) entries += "d" + std::to_string(i) + ",c,a,1\n";
  WriteFile("levels", entries);
  LoadLevels(levels);
  // Of 27 entries, indices 0 to 25 are kept and a single warning is raised.
  EXPECT_EQ(levels.lastLevel, 25);
  EXPECT_EQ(NewBoxes(), std::vector<std::string>{"Too many level_names opended"});
}

TEST_F(Levels, TheGamesOwnFileHasTenLevelsWithTracks) {
  WriteFile("levels", world_test::ReadSource("data/levels"));
  LoadLevels(levels);
  EXPECT_EQ(levels.lastLevel, 9);
  for (int i = 0; i <= levels.lastLevel; ++i) {
    EXPECT_STRNE(levels.levels[i].caption, "");
    EXPECT_STRNE(levels.levels[i].ambient, "");
    // The game's ten levels use tracks 6 to 15 in order.
    EXPECT_EQ(levels.levels[i].track, 6 + i);
  }
  EXPECT_NE(std::string(levels.levels[2].dir).find("jungle"), std::string::npos) << "the jungle level dresses as one";
}

}  // namespace
