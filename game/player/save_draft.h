#pragma once
// The save draft: what a check-point leaves for the next saved game. Word layout of a save slot
// (little-endian 32-bit words):
//   0      the identifier of the check-point last passed (its Obj::value)
//   8      the last index of the mission progress list (-1: nothing collected)
//   10     the mission kind (20 keys, 21 monks, 22 generators, 23 pilots, 24 timed)
//   11..20 the values of progress entries 0..last index (at most ten)
//   21, 22 the column and the row of the check-point's location
#include "shell/settings.h"

class OCSaver;

constexpr int kSlotCheckPointWord = 0;
constexpr int kSlotProgressWord = 8;
constexpr int kSlotMissionKindWord = 10;
constexpr int kSlotItemsWord = 11;
constexpr int kSlotItemWords = 10;
constexpr int kSlotColumnWord = 21;
constexpr int kSlotRowWord = 22;

// Writes the check-point's words of the draft from the check-point and the world's progress.
void FillSaveDraft(const OCSaver& checkPoint);
