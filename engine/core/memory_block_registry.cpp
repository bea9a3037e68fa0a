#include "memory_block_registry.h"

#include <cstdlib>

namespace talvek::memory {

size_t BlockRegistry::Home(uintptr_t key) const {
  return static_cast<size_t>((key >> 4) * 0x9E3779B97F4A7C15ull >> 17) & mask_;
}

void BlockRegistry::Place(uintptr_t key, DWORD entryId) {
  size_t at = Home(key);
  while (slots_[at].key != 0 && slots_[at].key != key) at = (at + 1) & mask_;
  if (slots_[at].key == 0) count_++;
  slots_[at] = Slot{key, entryId};
}

// Keeps the table at most half full, so probe runs stay short.
bool BlockRegistry::Grow() {
  size_t oldSize = slots_ ? mask_ + 1 : 0;
  size_t newSize = oldSize ? oldSize * 2 : 256;
  Slot* fresh = static_cast<Slot*>(std::calloc(newSize, sizeof(Slot)));
  if (!fresh) return false;
  Slot* old = slots_;
  slots_ = fresh;
  mask_ = newSize - 1;
  count_ = 0;
  for (size_t i = 0; i < oldSize; ++i)
    if (old[i].key != 0) Place(old[i].key, old[i].entryId);
  std::free(old);
  return true;
}

bool BlockRegistry::Add(const void* block, DWORD entryId) {
  if ((count_ + 1) * 2 > (slots_ ? mask_ + 1 : 0) && !Grow()) return false;
  Place(reinterpret_cast<uintptr_t>(block), entryId);
  return true;
}

bool BlockRegistry::Find(const void* block, DWORD& entryId) const {
  uintptr_t key = reinterpret_cast<uintptr_t>(block);
  if (!slots_ || key == 0) return false;
  for (size_t at = Home(key); slots_[at].key != 0; at = (at + 1) & mask_) {
    if (slots_[at].key != key) continue;
    entryId = slots_[at].entryId;
    return true;
  }
  return false;
}

// Linear probing without tombstones: later members of the run move back into the gap.
void BlockRegistry::Remove(const void* block) {
  uintptr_t key = reinterpret_cast<uintptr_t>(block);
  if (!slots_ || key == 0) return;
  size_t gap = Home(key);
  while (slots_[gap].key != key) {
    if (slots_[gap].key == 0) return;
    gap = (gap + 1) & mask_;
  }
  slots_[gap].key = 0;
  count_--;
  for (size_t at = (gap + 1) & mask_; slots_[at].key != 0; at = (at + 1) & mask_) {
    size_t home = Home(slots_[at].key);
    // The member may fill the gap when its home does not lie cyclically in (gap, at].
    bool homeBetween = gap <= at ? (home > gap && home <= at) : (home > gap || home <= at);
    if (homeBetween) continue;
    slots_[gap] = slots_[at];
    slots_[at].key = 0;
    gap = at;
  }
}

void BlockRegistry::Clear() {
  std::free(slots_);
  slots_ = nullptr;
  mask_ = 0;
  count_ = 0;
}

}  // namespace talvek::memory
