#include "enemies/hazards/mushroom_table.h"

#include <algorithm>

#include "talvek/plat/text.h"
#include "world/game_world.h"

namespace {

constexpr int kClearance = 8;

MushroomTable table;

// The mushroom is still there: a live behaviour of the current location. Entries of mushrooms
// that were shot down, or that a level restart threw away, free their places.
bool StillThere(const AObj* owner) {
  for (const AObj* behaviour : theWorld->current->aobjs)
    if (behaviour == owner) return behaviour->alive != 0;
  return false;
}

void Fill(MushroomEntry& entry, const AObj* owner) {
  entry.used = 1;
  entry.x = owner->obj->x;
  entry.location = theWorld->current;
  entry.owner = owner;
}

// Gap k of the sorted table: before the first mushroom, between two, or after the last; kept
// inside [minX, maxX].
Stretch Gap(int k, int minX, int maxX) {
  Stretch gap{minX, maxX};
  if (k > 0) gap.lower = std::max(minX, table.entries[k - 1].x + kClearance);
  if (k <= table.lastUsed) gap.upper = std::min(maxX, table.entries[k].x - kClearance);
  return gap;
}

}  // namespace

MushroomTable& Mushrooms() { return table; }

void ForgetMushrooms() { table = MushroomTable{}; }

void RegisterMushroom(const AObj* owner) {
  if (owner == nullptr || owner->obj == nullptr || theWorld->current == nullptr) return;
  bool found = false;
  for (MushroomEntry& entry : table.entries)
    if (entry.used != 0 && entry.owner == owner) {
      Fill(entry, owner);
      found = true;
    }
  if (found) return;
  for (MushroomEntry& entry : table.entries)
    if (entry.used == 0) {
      Fill(entry, owner);
      return;
    }
}

void TidyMushrooms() {
  for (MushroomEntry& entry : table.entries)
    if (entry.location != theWorld->current || !StillThere(entry.owner)) entry.used = 0;
  std::stable_sort(std::begin(table.entries), std::end(table.entries),
                   [](const MushroomEntry& a, const MushroomEntry& b) {
                     if (a.used != b.used) return a.used != 0;
                     return a.used != 0 && a.x < b.x;
                   });
  table.lastUsed = -1;
  while (table.lastUsed + 1 < kMushroomEntries && table.entries[table.lastUsed + 1].used != 0) ++table.lastUsed;
}

Stretch FreeStretch(int minX, int maxX) {
  if (table.lastUsed < 0) return {minX, maxX};
  // One gap more than there are mushrooms; a random one first, then the next free one.
  int gaps = table.lastUsed + 2;
  int first = plat::text::Rand() % gaps;
  for (int i = 0; i < gaps; ++i) {
    Stretch gap = Gap((first + i) % gaps, minX, maxX);
    if (gap.upper > gap.lower) return gap;
  }
  return {minX, maxX};
}
