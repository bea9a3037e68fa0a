// The settings and the saved games in the registry: the first run, the low-detail flag, what a
// save stores and how a slot's caption reads.
#include <gtest/gtest.h>

#include <ctime>

#include "../world/world_test_support.h"
#include "player/save_draft.h"
#include "shell/front_end_values.h"
#include "shell/saved_games.h"
#include "shell/settings.h"
#include "talvek/plat/reg.h"

namespace {

HKEY OpenKey() {
  HKEY key = nullptr;
  // Failing to open only records a failed expectation and returns null, which ReadValue treats as
  // no value.
  EXPECT_EQ(plat::reg::RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Korvel\\Storm Reach\\global data", 0, KEY_READ,
                                    &key),
            ERROR_SUCCESS);
  return key;
}

std::vector<uint8_t> ReadValue(const char* name) {
  HKEY key = OpenKey();
  // Room for 400 bytes; the vector is cut to the size the query returns, or to empty when the key
  // or value is missing.
  std::vector<uint8_t> bytes(400);
  DWORD type = 0, size = static_cast<DWORD>(bytes.size());
  if (key == nullptr || plat::reg::RegQueryValueEx(key, name, nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS)
    size = 0;
  if (key != nullptr) plat::reg::RegCloseKey(key);
  bytes.resize(size);
  return bytes;
}

int32_t Word(const std::vector<uint8_t>& bytes, size_t word) {
  size_t at = word * 4;
  // Little-endian: the top byte is widened to unsigned before the 24-bit shift, so 0xff there
  // gives -1 without overflowing int. The caller must keep word * 4 + 3 within the bytes read.
  return static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                              static_cast<uint32_t>(bytes[at + 3]) << 24);
}

class Settings : public testing::Test {
 protected:
  void SetUp() override {
    // Settings are global and each test gets its own world, released again in TearDown.
    settings = GameSettings{};
    theWorld = NewGameWorld();
  }
  void TearDown() override {
    ReleaseGameWorld(theWorld);
    theWorld = nullptr;
  }
};

TEST_F(Settings, TheFirstRunWritesTheDefaultsAndThreeEmptySlots) {
  settings.soundVolume = 30;
  LoadSettings();
  // The stored 30 is overwritten: on a first run LoadSettings puts the default of 100 back.
  EXPECT_EQ(settings.soundVolume, 100);
  EXPECT_EQ(Word(ReadValue("sound_volume"), 0), 100);
  EXPECT_EQ(Word(ReadValue("interlaced"), 0), 0);
  std::vector<uint8_t> slots = ReadValue("keyboard_state");
  // 276 bytes are 69 words; the three words checked, 7, 30 and 53, are 23 words apart.
  ASSERT_EQ(slots.size(), 276u);
  for (size_t word : {7u, 30u, 53u}) EXPECT_EQ(Word(slots, word), -1) << "word " << word;
  for (int slot = 0; slot < kSaveSlots; ++slot) EXPECT_TRUE(SlotIsEmpty(slot));
}

TEST_F(Settings, AnInterlacedValueOfOneOrMoreTurnsLowDetailOn) {
  LoadSettings();  // the first run makes the values
  // The flag is stored as the interlaced value and read back as 0 or 1: 5 gives 1, 0 gives 0, 1
  // gives 1.
  for (auto [stored, lowDetail] : {std::pair{5, 1}, std::pair{0, 0}, std::pair{1, 1}}) {
    settings.lowDetail = stored;
    StoreSettings();
    settings = GameSettings{};
    LoadSettings();
    EXPECT_EQ(settings.lowDetail, lowDetail) << "interlaced " << stored;
  }
}

TEST_F(Settings, ASaveStoresTheProgressAndTheItemsButNotOnTheFourthLevel) {
  theWorld->mission.lastIndex = 1;
  theWorld->mission.values[0] = 41;
  theWorld->mission.values[1] = 42;
  // Index 3 is the fourth level; there the two item words are saved as 0, while index 2 keeps 41
  // and 42.
  for (auto [level, itemsKept] : {std::pair{2, true}, std::pair{3, false}}) {
    settings = GameSettings{};
    frontEndValues.levelIndex = level;
    SaveToSlot(1);
    const SaveSlot& slot = settings.saveSlots[1];
    EXPECT_EQ(slot[kSlotLevelWord], level);
    EXPECT_EQ(slot[kSlotProgressWord], 1);
    EXPECT_EQ(slot[kSlotItemsWord], itemsKept ? 41 : 0) << "level index " << level;
    EXPECT_EQ(slot[kSlotItemsWord + 1], itemsKept ? 42 : 0);
    EXPECT_NEAR(slot[9], std::time(nullptr), 5) << "the time of saving";
    EXPECT_TRUE(SlotIsEmpty(0) && SlotIsEmpty(2)) << "only the chosen slot changes";
  }
  // frontEndValues is global, so it is reset for the tests that follow.
  frontEndValues = FrontEndValues{};
}

TEST_F(Settings, SlotsComeBackFromTheRegistry) {
  LoadSettings();
  frontEndValues.levelIndex = 4;
  SaveToSlot(2);
  StoreSettings();
  SaveSlot saved = settings.saveSlots[2];
  settings = GameSettings{};
  LoadSettings();
  // Stored and loaded back, the whole slot compares equal word for word.
  EXPECT_EQ(settings.saveSlots[2], saved);
  EXPECT_TRUE(SlotIsEmpty(0));
  frontEndValues = FrontEndValues{};
}

TEST_F(Settings, SlotTimeAndDateAreWrittenWithoutPaddingMonthFromZeroYearsSince1900) {
  std::tm at{};
  at.tm_year = 99;
  at.tm_mon = 2;
  at.tm_mday = 2;
  at.tm_hour = 9;
  at.tm_min = 5;
  at.tm_sec = 7;
  // A value of -1 lets mktime work out daylight saving itself, so the hour stays 9 when the time
  // is turned back into text.
  at.tm_isdst = -1;
  SlotTexts texts = SlotTextsFor(2, std::mktime(&at));
  EXPECT_EQ(texts.time, "9:5:7");
  // The date uses tm_mon as it stands, 2 and not 3, and the year as years since 1900, 99, with no
  // zero padding anywhere.
  EXPECT_EQ(texts.date, "2/2/99");
}

}  // namespace
