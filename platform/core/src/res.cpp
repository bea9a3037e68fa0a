/*
 * Keeps a process-wide list of registered resource tables and looks resources up across them. Both
 * Find overloads scan the tables in registration order and return the first entry whose type
 * matches without regard to case, then either its numeric id (only for unnamed entries) or its
 * name.
 */
#include "talvek/plat/res.h"

#include <cstring>
#include <utility>
#include <vector>

#include "talvek/plat/text.h"

namespace plat::res {
namespace {

// A function-local static, so the list exists on first use even from other static initialisers;
// tables are only pointed to, so each must outlive its registration.
std::vector<std::pair<const Resource*, size_t>>& Tables() {
  static std::vector<std::pair<const Resource*, size_t>> tables;
  return tables;
}

bool SameType(const Resource& r, const char* type) {
  return type != nullptr && r.type != nullptr && plat::text::CompareNoCase(r.type, type) == 0;
}

template <class Accept>
const Resource* Search(Accept accept) {
  for (const auto& [table, count] : Tables())
    for (size_t i = 0; i < count; ++i)
      if (accept(table[i])) return &table[i];
  return nullptr;
}

}  // namespace

void Register(const Resource* table, size_t count) {
  if (table != nullptr && count > 0) Tables().emplace_back(table, count);
}

void Unregister(const Resource* table) {
  auto& tables = Tables();
  for (auto it = tables.begin(); it != tables.end(); ++it)
    if (it->first == table) {
      tables.erase(it);
      return;
    }
}

const Resource* Find(const char* type, DWORD id) {
  return Search([&](const Resource& r) { return SameType(r, type) && r.name == nullptr && r.id == id; });
}

const Resource* Find(const char* type, const char* name) {
  if (name == nullptr) return nullptr;
  return Search([&](const Resource& r) {
    return SameType(r, type) && r.name != nullptr && plat::text::CompareNoCase(r.name, name) == 0;
  });
}

}  // namespace plat::res
