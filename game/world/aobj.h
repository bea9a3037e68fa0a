#pragma once
// The behaviour base: a heap object bound to one Obj of the current location, updated once per
// logic tick while alive. Behaviours come from the engine heap and go back to it without a
// destructor, so a behaviour class keeps only plain data.
#include <cstdint>
#include <new>
#include <type_traits>

#include "talvek/core.h"
#include "world/obj.h"

class AObj {
 public:
  virtual void Update() {}
  virtual void Start() {}

  Obj* obj = nullptr;
  intptr_t link = 0;  // never touched by the base: a second Obj* or a value of the derived class
  uint8_t alive = 0;
};

// Makes a behaviour of class T on the engine heap; null when memory runs out.
template <class T, class... Args>
T* NewBehaviour(Args&&... args) {
  static_assert(std::is_base_of_v<AObj, T>, "behaviours derive from AObj");
  static_assert(std::is_trivially_destructible_v<T>, "behaviours are released without a destructor");
  void* block = vqesidvqeMemAlloc(sizeof(T));
  if (block == nullptr) return nullptr;
  return new (block) T(static_cast<Args&&>(args)...);
}

// Gives a behaviour's memory back to the engine heap; no destructor runs.
inline void ReleaseBehaviour(AObj* behaviour) {
  if (behaviour != nullptr) vqeMemFree(behaviour);
}
