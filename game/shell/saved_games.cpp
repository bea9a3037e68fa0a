/*
 * Fills save slots and builds the texts the menus show for them. SaveToSlot completes
 * settings.saveDraft with the mission progress, the level index, the checkpoint position, the
 * collected items and the current time, then copies the whole draft into the slot.
 * SlotCaptionTexts reads the level and time back and formats them in the local time zone.
 */
#include "shell/saved_games.h"

#include <cstdio>

#include "player/check_point.h"
#include "player/save_draft.h"
#include "shell/front_end_values.h"
#include "shell/settings.h"
#include "talvek/plat/sys.h"
#include "world/game_world.h"
#include "world/message_list.h"

namespace {

constexpr int kSlotTimeWord = 9;
// The fourth level keeps its countdown in the item list; a saved game starts it afresh.
constexpr int kTimedLevel = 3;

// Output longer than the 64-char buffer is cut off by snprintf.
std::string Format(const char* format, int a, int b, int c) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

std::tm LocalTime(std::time_t saved) {
  std::tm fields{};
  localtime_r(&saved, &fields);
  return fields;
}

}  // namespace

void SaveToSlot(int slot) {
  // Slots outside 0..kSaveSlots-1 are ignored. When the current saver is not an OCSaver, the
  // column and row already in the draft are kept. Items are copied from index 0 through lastIndex,
  // capped at kSlotItemWords.
  if (slot < 0 || slot >= kSaveSlots) return;
  SaveSlot& draft = settings.saveDraft;
  const MissionProgress& progress = theWorld->mission;
  draft[kSlotProgressWord] = progress.lastIndex;
  draft[kSlotLevelWord] = frontEndValues.levelIndex;
  if (const auto* checkPoint = dynamic_cast<const OCSaver*>(theWorld->currentSaver)) {
    draft[kSlotColumnWord] = checkPoint->column;
    draft[kSlotRowWord] = checkPoint->row;
  }
  if (frontEndValues.levelIndex != kTimedLevel)
    for (int i = 0; i <= progress.lastIndex && i < kSlotItemWords; ++i) draft[kSlotItemsWord + i] = progress.values[i];
  // Now() is cut to 32 bits here, and SlotCaptionTexts reads the word back as unsigned.
  draft[kSlotTimeWord] = static_cast<int32_t>(plat::sys::Now());
  settings.saveSlots[static_cast<size_t>(slot)] = draft;
}

SlotTexts SlotTextsFor(int levelIndex, std::time_t saved) {
  std::tm at = LocalTime(saved);
  char name[kMessageTextChars + 16];
  std::snprintf(name, sizeof name, "%s %d", MessageText("SaveLevelName"), levelIndex + 1);
  return {name, Format("%d:%d:%d", at.tm_hour, at.tm_min, at.tm_sec),
          Format("%d/%d/%d", at.tm_mday, at.tm_mon, at.tm_year)};
}

SlotTexts SlotCaptionTexts(int slot) {
  if (SlotIsEmpty(slot)) return {MessageText("slot_pusty"), "", ""};
  const SaveSlot& saved = settings.saveSlots[static_cast<size_t>(slot)];
  // The stored word is unsigned seconds: read it back the same way.
  auto seconds = static_cast<std::time_t>(static_cast<uint32_t>(saved[kSlotTimeWord]));
  return SlotTextsFor(saved[kSlotLevelWord], seconds);
}

std::string SlotCaption(int slot) {
  SlotTexts texts = SlotCaptionTexts(slot);
  // An empty slot shows only its name; a used one reads "name - time date".
  if (SlotIsEmpty(slot)) return texts.name;
  return texts.name + " - " + texts.time + " " + texts.date;
}
