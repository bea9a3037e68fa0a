#pragma once
// The sprite registry's name index: upper-case sprite name to a copy of its entry.
#include "world/sprite_entry.h"

#if __has_include("talvek/hasharray.h")
#include "talvek/hasharray.h"
using SpriteIndex = vqeCHashArray<SpriteEntry>;
#else
// Until the engine's hash array is part of the build: the same calls over a plain table.
#include <cstdint>
#include <string>
#include <vector>

#include "talvek/plat/text.h"

constexpr uint32_t VQE_HASH_OWN_LABELS = 2;

class SpriteIndex {
 public:
  static constexpr uint32_t kNotFound = 0xFFFFFFFFu;
  bool Create(uint32_t size, uint32_t, uint32_t, uint32_t limit, const char* = nullptr) {
    Destroy();
    limit_ = limit;
    entries_.reserve(size);
    return true;
  }
  void Destroy() { entries_.clear(); }
  uint32_t Find(const char* label) const {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (plat::text::CompareNoCase(entries_[i].first, label) == 0) return static_cast<uint32_t>(i);
    return kNotFound;
  }
  uint32_t Add(const char* label) {
    if (label == nullptr || Find(label) != kNotFound || entries_.size() >= limit_) return kNotFound;
    entries_.push_back({label, SpriteEntry{}});
    return static_cast<uint32_t>(entries_.size() - 1);
  }
  SpriteEntry* Lookup(const char* label) {
    uint32_t i = Find(label);
    return i == kNotFound ? nullptr : &entries_[i].second;
  }
  SpriteEntry& operator[](uint32_t index) { return entries_[index].second; }
  uint32_t GetCount() const { return static_cast<uint32_t>(entries_.size()); }

 private:
  std::vector<std::pair<std::string, SpriteEntry>> entries_;
  uint32_t limit_ = 0;
};
#endif
