#pragma once
// The programs' own resources (bitmaps, string tables, sounds), linked into them as tables that
// register themselves at load. Resources are found by type and by number or name.
#include <cstddef>

#include "talvek/plat/api.h"
#include "talvek/plat/win32.h"

namespace plat::res {

struct Resource {
  const char* type;  // "BITMAP", "STRING", "WAVE", "ICON", ...
  DWORD id;          // the number, or 0 when the resource is known by name
  const char* name;  // the name, or null
  const void* data;
  size_t size;
};

// Adds a table of resources; the table must live as long as the program.
TALVEK_API void Register(const Resource* table, size_t count);
// Takes a table out again (for tests and for modules that go away).
TALVEK_API void Unregister(const Resource* table);
// The resource of that type and number, or of that type and name (compared without regard to
// case); null when there is none.
TALVEK_API const Resource* Find(const char* type, DWORD id);
TALVEK_API const Resource* Find(const char* type, const char* name);

// Registers a table from a static object's constructor: `static plat::res::Table t(entries);`.
class Table {
 public:
  template <size_t N>
  explicit Table(const Resource (&entries)[N]) : entries_(entries) {
    Register(entries, N);
  }
  ~Table() { Unregister(entries_); }
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

 private:
  const Resource* entries_;
};

}  // namespace plat::res
