#pragma once
// The settings the game keeps between runs under the current user's product key: the sound
// volume, the low-detail flag and the three saved-game slots. Read once when loading ends, and
// written after a save and at shutdown.
#include <array>
#include <cstddef>
#include <cstdint>

constexpr int kSlotWords = 23;
constexpr int kSaveSlots = 3;
constexpr int kSlotLevelWord = 7;  // -1: the slot is empty

using SaveSlot = std::array<int32_t, kSlotWords>;

constexpr std::array<SaveSlot, kSaveSlots> EmptySaveSlots() {
  std::array<SaveSlot, kSaveSlots> slots{};
  for (SaveSlot& slot : slots) slot[kSlotLevelWord] = -1;
  return slots;
}

struct GameSettings {
  int32_t soundVolume = 100;  // percent
  int32_t lowDetail = 0;
  std::array<SaveSlot, kSaveSlots> saveSlots = EmptySaveSlots();
  SaveSlot saveDraft{};
  int32_t controls[8] = {};  // the player's control keys
  int32_t stores = 0;        // how often the settings were written in this run
};

extern GameSettings settings;

// Opens (or on the first run creates) the settings; loads the control record and applies the
// sound volume.
void LoadSettings();
// Writes the three values.
void StoreSettings();
bool SlotIsEmpty(int slot);
// Copies the eight control keys from the control record.
void CopyControlWords();
// The registry form of the slots: 276 bytes, little-endian words, slot 0 first.
std::array<uint8_t, kSlotWords * 4 * kSaveSlots> SlotBytes();
void SlotsFromBytes(const uint8_t* bytes, size_t size);
