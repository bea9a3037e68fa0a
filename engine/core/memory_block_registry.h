#pragma once
// The blocks that live outside the small-block pool (heap and page blocks), by start address.
// It lets the manager recognise its own blocks without reading memory it does not know.
#include <cstddef>
#include <cstdint>

#include "talvek/plat/win32.h"

namespace talvek::memory {

class BlockRegistry {
 public:
  bool Add(const void* block, DWORD entryId);
  void Remove(const void* block);
  bool Find(const void* block, DWORD& entryId) const;
  size_t Count() const { return count_; }
  void Clear();

 private:
  struct Slot {
    uintptr_t key;  // 0: empty
    DWORD entryId;
  };
  size_t Home(uintptr_t key) const;
  bool Grow();
  void Place(uintptr_t key, DWORD entryId);

  Slot* slots_ = nullptr;
  size_t mask_ = 0;  // slot count - 1; the slot count is a power of two
  size_t count_ = 0;
};

}  // namespace talvek::memory
