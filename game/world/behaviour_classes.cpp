/*
 * Keeps tag and factory pairs in a function-local vector that is built on first use, so
 * registrations from other units' static initialisers find it. Lookups are a linear scan that
 * ignores letter case.
 */
#include "world/behaviour_classes.h"

#include <string>
#include <vector>

#include "talvek/plat/text.h"

namespace {

struct ClassEntry {
  std::string tag;
  BehaviourFactory make;
};

std::vector<ClassEntry>& Table() {
  static std::vector<ClassEntry> table;
  return table;
}

ClassEntry* Find(const char* tag) {
  if (tag == nullptr) return nullptr;
  for (ClassEntry& entry : Table())
    if (plat::text::CompareNoCase(entry.tag, tag) == 0) return &entry;
  return nullptr;
}

}  // namespace

void RegisterBehaviourClass(const char* tag, BehaviourFactory make) {
  // Registering a known tag again keeps the first spelling and swaps only the factory.
  if (ClassEntry* entry = Find(tag)) entry->make = make;
  else Table().push_back({tag, make});
}

AObj* NewBehaviourOf(const char* tag) {
  ClassEntry* entry = Find(tag);
  return entry != nullptr && entry->make != nullptr ? entry->make() : nullptr;
}

bool IsBehaviourClass(const char* tag) { return Find(tag) != nullptr; }

void ClearBehaviourClasses() { Table().clear(); }
