/*
 * Loads and stores the settings under the product key's "global data" subkey: the sound volume,
 * the low-detail flag (stored as "interlaced"), and all save slots as one binary value. Control
 * bindings go through RegData. LoadSettings switches to first-run defaults, written back to the
 * key, when the volume value is missing. When no key can be opened it uses defaults without
 * writing anything.
 */
#include "shell/settings.h"

#include "pendra/sound.h"
#include "quillon/reg_data.h"
#include "shell/product_key.h"
#include "talvek/plat/reg.h"

GameSettings settings;

namespace {

// Four bytes per slot word, so the value holds kSlotWords*4 bytes for each slot.
constexpr size_t kSlotBytes = kSlotWords * 4 * kSaveSlots;

HKEY OpenSettingsKey() { return OpenProductSubkey("global data"); }

void WriteSlots(HKEY key) {
  auto bytes = SlotBytes();
  plat::reg::RegSetValueEx(key, "keyboard_state", 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
}

void ReadSlots(HKEY key) {
  std::array<uint8_t, kSlotBytes> bytes{};
  DWORD type = 0, size = kSlotBytes;
  // size goes in as the buffer's capacity and comes back as the stored length, so a shorter value
  // fills only the leading slot words.
  if (plat::reg::RegQueryValueEx(key, "keyboard_state", nullptr, &type, bytes.data(), &size) == ERROR_SUCCESS)
    SlotsFromBytes(bytes.data(), size);
}

void FirstRun(HKEY key) {
  settings.soundVolume = 100;
  WriteDword(key, "sound_volume", 100);
  WriteDword(key, "interlaced", 0);
  // A level word of -1 marks a slot as empty, which is what SlotIsEmpty tests.
  for (SaveSlot& slot : settings.saveSlots) slot[kSlotLevelWord] = -1;
  WriteSlots(key);
  RegData::First();
  RegData::ToRegistry();
}

}  // namespace

// Little-endian, slot after slot and word after word. For example, the word -1 becomes FF FF FF
// FF.
std::array<uint8_t, kSlotBytes> SlotBytes() {
  std::array<uint8_t, kSlotBytes> bytes{};
  size_t at = 0;
  for (const SaveSlot& slot : settings.saveSlots)
    for (int32_t word : slot)
      for (int shift = 0; shift < 32; shift += 8) bytes[at++] = static_cast<uint8_t>(static_cast<uint32_t>(word) >> shift);
  return bytes;
}

void SlotsFromBytes(const uint8_t* bytes, size_t size) {
  size_t at = 0;
  for (SaveSlot& slot : settings.saveSlots)
    for (int32_t& word : slot) {
      // A short value leaves the remaining words as they were.
      if (at + 4 > size) return;
      word = static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                  static_cast<uint32_t>(bytes[at + 3]) << 24);
      at += 4;
    }
}

void CopyControlWords() {
  // Control words 8..13 go to 0..5, and words 15 and 14 go, swapped, into 6 and 7.
  for (int i = 0; i < 6; ++i) settings.controls[i] = RegData::Controls[8 + i];
  settings.controls[6] = RegData::Controls[15];
  settings.controls[7] = RegData::Controls[14];
}

void LoadSettings() {
  HKEY key = OpenSettingsKey();
  RegData::Init();
  int32_t volume = 0;
  // The volume value decides which path runs: if present, the stored configuration is read; a key
  // without it is treated as a first run.
  if (key != nullptr && ReadDword(key, "sound_volume", volume)) {
    settings.soundVolume = volume;
    int32_t interlaced = 0;
    ReadDword(key, "interlaced", interlaced);
    // Any stored value of 1 or more turns low detail on.
    settings.lowDetail = interlaced >= 1 ? 1 : 0;
    ReadSlots(key);
    RegData::FromRegistry();
  } else if (key != nullptr) {
    FirstRun(key);
  } else {
    settings.soundVolume = 100;
    RegData::First();
  }
  CopyControlWords();
  if (key != nullptr) plat::reg::RegCloseKey(key);
  Sounds::set_sound_volume(settings.soundVolume * 65535 / 100);
}

void StoreSettings() {
  HKEY key = OpenSettingsKey();
  if (key == nullptr) return;  // write failures are not reported
  WriteDword(key, "sound_volume", settings.soundVolume);
  WriteDword(key, "interlaced", settings.lowDetail);
  WriteSlots(key);
  plat::reg::RegCloseKey(key);
  // Counted only when the key opened, since the early return skips this line.
  ++settings.stores;
}

bool SlotIsEmpty(int slot) { return slot < 0 || slot >= kSaveSlots || settings.saveSlots[slot][kSlotLevelWord] == -1; }
