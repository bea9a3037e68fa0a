#pragma once
// Objects handed out as opaque handles that carry a serial: the low 16 bits hold the slot plus
// one, the high 16 bits the slot's serial, which changes with every object the slot holds. A
// released (stale) handle, or one that was never given out, finds nothing instead of memory that
// is gone. Different threads may hold different objects, so the table itself is locked.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "talvek/plat/win32.h"

namespace talvek::vol {

template <typename T>
class SerialHandles {
 public:
  // Null when every slot is taken.
  HANDLE Add(std::unique_ptr<T> object) {
    std::lock_guard lock(mutex_);
    size_t index = 0;
    while (index < slots_.size() && slots_[index].object) ++index;
    if (index == kMaxSlots) return nullptr;
    if (index == slots_.size()) slots_.emplace_back();
    Slot& slot = slots_[index];
    if (++slot.serial == 0) slot.serial = 1;
    slot.object = std::move(object);
    return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(slot.serial) << 16 | (index + 1));
  }

  T* Find(HANDLE handle) const {
    std::lock_guard lock(mutex_);
    const Slot* slot = SlotOf(handle);
    return slot ? slot->object.get() : nullptr;
  }

  // The object, taken out of the table; null for a stale or foreign handle.
  std::unique_ptr<T> Remove(HANDLE handle) {
    std::lock_guard lock(mutex_);
    const Slot* slot = SlotOf(handle);
    return slot ? std::move(slots_[slot - slots_.data()].object) : nullptr;
  }

 private:
  static constexpr size_t kMaxSlots = 0xFFFF;
  struct Slot {
    std::unique_ptr<T> object;
    uint16_t serial = 0;
  };

  const Slot* SlotOf(HANDLE handle) const {
    uintptr_t value = reinterpret_cast<uintptr_t>(handle);
    size_t index = value & 0xFFFF;
    if (value >> 32 != 0 || index == 0 || index > slots_.size()) return nullptr;
    const Slot& slot = slots_[index - 1];
    return slot.object && slot.serial == (value >> 16) ? &slot : nullptr;
  }

  mutable std::mutex mutex_;
  std::vector<Slot> slots_;
};

}  // namespace talvek::vol
