#pragma once
// Saving into a slot and the captions the menus show for the slots.
#include <ctime>
#include <string>

// Copies the save draft, completed with the level, the progress and the time, into slot 0..2.
// On the fourth level the collected items are not stored (its one item is the countdown).
void SaveToSlot(int slot);

// The three texts of a used slot as the load and save screens show them.
struct SlotTexts {
  std::string name;  // "Poziom 3"
  std::string time;  // "9:5:7"
  std::string date;  // "2/2/99": month from 0, years since 1900
};
// The texts of a used slot (the empty one's name is "slot_pusty").
SlotTexts SlotCaptionTexts(int slot);
// The one-line caption of the menus' item lists.
std::string SlotCaption(int slot);
// The same fields from a saved time and level index (for the tests: the local time zone counts).
SlotTexts SlotTextsFor(int levelIndex, std::time_t saved);
