#pragma once
// Where the mushrooms of the current screen last popped out: one table for the whole program,
// so that a mushroom picks a place away from the others.
#include <cstdint>

#include "world/aobj.h"

struct Location;

constexpr int kMushroomEntries = 21;

struct MushroomEntry {
  int32_t x = 0;
  const Location* location = nullptr;
  int32_t used = 0;
  const AObj* owner = nullptr;
};

struct MushroomTable {
  MushroomEntry entries[kMushroomEntries];
  int32_t lastUsed = -1;  // after TidyMushrooms: the last used entry, -1 when none
};

// The program's table.
MushroomTable& Mushrooms();
// Empties it.
void ForgetMushrooms();

// Notes the owner's place (its record's x) in the current location: in its own entry, or else in
// the first free one; with the table full it is left out.
void RegisterMushroom(const AObj* owner);
// Frees the entries of other locations and of mushrooms that are gone, then sorts the table:
// used entries first, by x.
void TidyMushrooms();

// A stretch of x positions, lower inclusive, upper exclusive.
struct Stretch {
  int lower = 0;
  int upper = 0;
};
// After TidyMushrooms: a stretch of [minX, maxX] at least 8 pixels away from every mushroom of
// the table, chosen at random among the free ones; the whole range when none is free.
Stretch FreeStretch(int minX, int maxX);
