/*
 * Maps names to values without regard to the case of A to Z: the map hashes and compares every key
 * through Fold, while names_ keeps the added pointers in the order of adding, for walking by
 * position. Create must come before Add, which refuses every name until then.
 */
#include "name_index.h"

namespace talvek::vol {
namespace {

unsigned char Lower(unsigned char ch) { return ch >= 'A' && ch <= 'Z' ? ch + ('a' - 'A') : ch; }

}  // namespace

size_t NameIndex::Fold::operator()(std::string_view text) const {
  size_t hash = 0;
  // Rotates the hash left by 5 bits and adds each lowered character, so names that differ only in
  // the case of A to Z hash alike.
  for (unsigned char ch : text) hash = ((hash << 5) | (hash >> (sizeof hash * 8 - 5))) + Lower(ch);
  return hash;
}

bool NameIndex::Fold::operator()(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

void NameIndex::Create(uint32_t size) {
  Destroy();
  map_.reserve(size);
  names_.reserve(size);
  created_ = true;
}

void NameIndex::Destroy() {
  map_.clear();
  names_.clear();
  created_ = false;
}

bool NameIndex::Add(const char* name, uint32_t value) {
  if (!created_ || names_.size() >= kLimit) return false;
  // A name already present in any case is refused and keeps its old value; the key is a view of
  // the caller's string.
  if (!map_.emplace(std::string_view(name), value).second) return false;
  names_.push_back(name);
  return true;
}

bool NameIndex::Find(std::string_view name, uint32_t& value) const {
  auto found = map_.find(name);
  if (found == map_.end()) return false;
  value = found->second;
  return true;
}

void NameIndex::Replace(std::string_view name, uint32_t value) {
  auto found = map_.find(name);
  // An absent name is left absent.
  if (found != map_.end()) found->second = value;
}

}  // namespace talvek::vol
