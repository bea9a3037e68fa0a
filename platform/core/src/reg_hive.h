#pragma once
// One registry hive: a SQLite database of keys and values. Keys form a tree below the root key
// (id 1); names are stored as given and, for comparison, in their CP1250 case fold. Key ids are
// never reused, so a handle to a deleted key keeps answering ERROR_KEY_DELETED.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "talvek/plat/win32.h"

namespace plat::reg::detail {

enum class HiveKind { User, Machine };

struct ValueRecord {
  std::string name;
  DWORD type = 0;
  std::string data;
};

struct KeyInfo {
  DWORD subKeys = 0;
  DWORD maxSubKeyLength = 0;
  DWORD values = 0;
  DWORD maxValueNameLength = 0;
  DWORD maxValueLength = 0;
};

class Hive {
 public:
  static constexpr int64_t kRootId = 1;

  explicit Hive(HiveKind kind) : kind_(kind) {}
  ~Hive() { Close(); }
  Hive(const Hive&) = delete;
  Hive& operator=(const Hive&) = delete;

  // Opens the database on first use: creates the file, the schema and (machine hive) the seed.
  LONG Open();
  void Close();
  // The database file under the current config root.
  std::string Path() const;

  // ERROR_SUCCESS when the key exists, ERROR_KEY_DELETED when it is gone.
  LONG CheckKey(int64_t key);
  // Walks `parts` down from `key`; ERROR_FILE_NOT_FOUND when a level is missing.
  LONG Find(int64_t key, const std::vector<std::string>& parts, int64_t& found);
  // The same, creating missing levels, all in one transaction.
  LONG Create(int64_t key, const std::vector<std::string>& parts, int64_t& found, bool& created);
  // The names of the key and its ancestors, from the level below the root down to the key.
  LONG Ancestry(int64_t key, std::vector<std::string>& names);
  // Deletes the key with every key and value below it.
  LONG RemoveKey(int64_t key);

  LONG ReadValue(int64_t key, std::string_view name, ValueRecord& value);
  LONG WriteValue(int64_t key, std::string_view name, DWORD type, std::string_view data);
  LONG RemoveValue(int64_t key, std::string_view name);

  LONG SubKeyAt(int64_t key, DWORD index, std::string& name);
  LONG ValueAt(int64_t key, DWORD index, ValueRecord& value);
  LONG Info(int64_t key, KeyInfo& info);

 private:
  LONG InitializeSchema();
  LONG SeedMachineValues();
  LONG FindChild(int64_t parent, std::string_view name, int64_t& child);
  LONG InsertChild(int64_t parent, std::string_view name, int64_t& child);
  // Logs an unexpected SQLite failure (naming the hive file) and maps it.
  LONG Failure(int result, LONG fallback, const char* action);
  // ERROR_KEY_DELETED or ERROR_FILE_NOT_FOUND, for a lookup that found nothing.
  LONG MissingBelow(int64_t key, LONG missing);

  HiveKind kind_;
  sqlite3* db_ = nullptr;
  std::string path_;
};

}  // namespace plat::reg::detail
