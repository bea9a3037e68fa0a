/*
 * Keeps one registry hive in a SQLite file. reg_key rows form a tree through their parent ids, and
 * reg_value rows hang from key ids. Both kinds of row are looked up by their folded name. Open
 * creates the file lazily, switches it to WAL and builds the schema, seeding the machine hive on
 * the way. Each change runs inside a WriteTransaction and first rechecks that its key still
 * exists. Leaving early rolls the whole change back through the transaction's destructor.
 * Unexpected SQLite results are logged by Failure and mapped to registry errors.
 */
#include "reg_hive.h"

#include <sys/stat.h>

#include <cstdio>

#include "reg_sqlite.h"
#include "talvek/plat/env.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/reg.h"
#include "talvek/plat/text.h"

namespace plat::reg::detail {
namespace {

constexpr int kSchemaVersion = 1;
// Used both as SQLite's busy timeout and as the retry limit for the WAL switch.
constexpr int kBusyTimeoutMs = 5000;

// AUTOINCREMENT keeps deleted key ids from ever being reused. The UNIQUE constraints on the folded
// names stop two siblings, or two values of one key, from differing only in case. INSERT OR IGNORE
// lets the script run again without duplicating the root row.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS reg_key("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  parent INTEGER,"
    "  name BLOB NOT NULL,"
    "  fold BLOB NOT NULL,"
    "  UNIQUE(parent, fold));"
    "CREATE TABLE IF NOT EXISTS reg_value("
    "  key INTEGER NOT NULL,"
    "  name BLOB NOT NULL,"
    "  fold BLOB NOT NULL,"
    "  type INTEGER NOT NULL,"
    "  data BLOB NOT NULL,"
    "  UNIQUE(key, fold));"
    // Rows of an index are kept in rowid order within equal keys: values enumerate in the
    // order of their creation without sorting.
    "CREATE INDEX IF NOT EXISTS reg_value_by_key ON reg_value(key);"
    "INSERT OR IGNORE INTO reg_key(id, parent, name, fold) VALUES(1, NULL, x'', x'');"
    "PRAGMA user_version = 1;";

// All queries fold through this one function, so stored and looked-up folds agree.
std::string FoldName(std::string_view name) { return plat::text::Fold(name); }

int SchemaVersion(sqlite3* db) {
  Statement query(db, "PRAGMA user_version");
  return query.Step() == SQLITE_ROW ? static_cast<int>(query.Integer(0)) : -1;
}

// ON CONFLICT updates the existing row in place. Its name spelling and rowid stay the same, so
// rewriting a value does not move it in ValueAt order. Returns SQLITE_DONE on success.
int UpsertValue(sqlite3* db, int64_t key, std::string_view name, DWORD type,
                std::string_view data) {
  Statement upsert(db,
                   "INSERT INTO reg_value(key, name, fold, type, data) VALUES(?1, ?2, ?3, ?4, ?5) "
                   "ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, "
                   "data = excluded.data");
  std::string fold = FoldName(name);
  upsert.Bind(1, key).BindBytes(2, name).BindBytes(3, fold).Bind(4, type).BindBytes(5, data);
  return upsert.Step();
}

// The test fault point for writes: they fail as on a hive file that is read-only.
bool WriteRefused() { return plat::err::FaultInjected("reg-write"); }

// A string value as the old platform stores it: the text and its terminating zero.
std::string WithTerminator(const std::string& text) { return text + std::string(1, '\0'); }

}  // namespace

// Recomputed from the config root on every call. Open stores the result in path_ for its log
// messages.
std::string Hive::Path() const {
  const char* file = kind_ == HiveKind::User ? "user.sqlite" : "machine.sqlite";
  return env::RootPath(env::Root::Config) + "/registry/" + file;
}

// Returns at once when the database is already open, so Resolve can call it on every request.
LONG Hive::Open() {
  if (db_) return ERROR_SUCCESS;
  path_ = Path();
  std::string folder = path_.substr(0, path_.find_last_of('/'));
  if (!env::WriteAllowed(path_)) return ERROR_ACCESS_DENIED;
  // The result is not checked, because an existing folder is the usual case.
  mkdir(folder.c_str(), 0700);
  int result = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr);
  if (result == SQLITE_OK) {
    // With extended codes turned on, the results passed to ErrorFromSqlite carry extra bits, which
    // it masks off.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    result = ExecuteWhenFree(db_, "PRAGMA journal_mode=WAL", kBusyTimeoutMs);
  }
  if (result == SQLITE_OK) result = Execute(db_, "PRAGMA synchronous=NORMAL");
  LONG error = result == SQLITE_OK ? ERROR_SUCCESS : Failure(result, ERROR_CANTOPEN, "open");
  if (error == ERROR_SUCCESS) error = InitializeSchema();
  // Closing on any failure leaves db_ null, so the next request retries the whole open.
  if (error != ERROR_SUCCESS) Close();
  return error;
}

void Hive::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// The first version check runs without a lock, to skip the common case of an already set-up file.
// Schema creation and seeding share one transaction, so an error rolls back any partial setup.
LONG Hive::InitializeSchema() {
  if (SchemaVersion(db_) == kSchemaVersion) return ERROR_SUCCESS;
  WriteTransaction transaction(db_);
  if (transaction.BeginResult() != SQLITE_OK)
    return Failure(transaction.BeginResult(), ERROR_CANTOPEN, "lock for set-up");
  // Another process may have set the hive up while this one waited for the lock.
  int version = SchemaVersion(db_);
  if (version == kSchemaVersion) return ERROR_SUCCESS;
  // Version 0 is a new, empty file. Any other version belongs to an unknown layout and is left
  // untouched.
  if (version != 0) {
    std::fprintf(stderr, "registry: %s: unknown format version %d\n", path_.c_str(), version);
    return ERROR_REGISTRY_CORRUPT;
  }
  int result = Execute(db_, kSchema);
  if (result != SQLITE_OK) return Failure(result, ERROR_CANTOPEN, "create the tables");
  if (kind_ == HiveKind::Machine) {
    LONG error = SeedMachineValues();
    if (error != ERROR_SUCCESS) return error;
  }
  result = transaction.Commit();
  return result == SQLITE_OK ? ERROR_SUCCESS : Failure(result, ERROR_CANTOPEN, "set up");
}

// The folders the programs ask the machine hive for: the data root stands in for the program
// files folder, so the default install folder lies under the user's data folder.
LONG Hive::SeedMachineValues() {
  // `key` is both input and output of InsertChild, so each step goes one level deeper, reusing an
  // existing level or creating a missing one. The loop ends on
  // Software\Microsoft\Windows\CurrentVersion.
  int64_t key = kRootId;
  for (const char* part : {"Software", "Microsoft", "Windows", "CurrentVersion"}) {
    LONG error = InsertChild(key, part, key);
    if (error != ERROR_SUCCESS) return error;
  }
  std::string programFiles = plat::text::Utf8ToAnsi(env::RootPath(env::Root::Data));
  struct Seed {
    const char* name;
    std::string text;
  };
  for (const Seed& seed : {Seed{"ProgramFilesDir", programFiles},
                           Seed{"CommonFilesDir", programFiles + "/Common Files"}}) {
    // Stored as REG_SZ with its terminating zero, so a 1-byte text becomes 2 bytes of data.
    int result = UpsertValue(db_, key, seed.name, REG_SZ, WithTerminator(seed.text));
    if (result != SQLITE_DONE) return Failure(result, ERROR_CANTWRITE, "seed");
  }
  return ERROR_SUCCESS;
}

LONG Hive::CheckKey(int64_t key) {
  Statement query(db_, "SELECT 1 FROM reg_key WHERE id = ?1");
  int result = query.Bind(1, key).Step();
  if (result == SQLITE_ROW) return ERROR_SUCCESS;
  if (result == SQLITE_DONE) return ERROR_KEY_DELETED;
  return Failure(result, ERROR_CANTREAD, "read a key");
}

// A lookup that finds no row may mean the item is missing or the key itself is gone. Rechecking
// the key tells the two apart.
LONG Hive::MissingBelow(int64_t key, LONG missing) {
  LONG error = CheckKey(key);
  return error == ERROR_SUCCESS ? missing : error;
}

// Matching by fold means "software" finds "Software". The unique constraint allows at most one
// such row.
LONG Hive::FindChild(int64_t parent, std::string_view name, int64_t& child) {
  Statement query(db_, "SELECT id FROM reg_key WHERE parent = ?1 AND fold = ?2");
  int result = query.Bind(1, parent).BindBytes(2, FoldName(name)).Step();
  if (result == SQLITE_ROW) {
    child = query.Integer(0);
    return ERROR_SUCCESS;
  }
  if (result == SQLITE_DONE) return ERROR_FILE_NOT_FOUND;
  return Failure(result, ERROR_CANTREAD, "read a key");
}

// An existing child is returned as it is, which makes this a find-or-create.
LONG Hive::InsertChild(int64_t parent, std::string_view name, int64_t& child) {
  if (FindChild(parent, name, child) == ERROR_SUCCESS) return ERROR_SUCCESS;
  Statement insert(db_, "INSERT INTO reg_key(parent, name, fold) VALUES(?1, ?2, ?3)");
  int result = insert.Bind(1, parent).BindBytes(2, name).BindBytes(3, FoldName(name)).Step();
  if (result != SQLITE_DONE) return Failure(result, ERROR_CANTWRITE, "create a key");
  child = sqlite3_last_insert_rowid(db_);
  return ERROR_SUCCESS;
}

// Runs without a transaction. A deleted starting key gives ERROR_KEY_DELETED, and an empty `parts`
// returns `key` itself once it is checked.
LONG Hive::Find(int64_t key, const std::vector<std::string>& parts, int64_t& found) {
  LONG error = CheckKey(key);
  for (size_t i = 0; error == ERROR_SUCCESS && i < parts.size(); ++i)
    error = FindChild(key, parts[i], key);
  if (error == ERROR_SUCCESS) found = key;
  return error;
}

// Runs as a single write transaction. If any level fails, levels already inserted in this call
// roll back with it.
LONG Hive::Create(int64_t key, const std::vector<std::string>& parts, int64_t& found,
                  bool& created) {
  WriteTransaction transaction(db_);
  if (transaction.BeginResult() != SQLITE_OK)
    return Failure(transaction.BeginResult(), ERROR_CANTWRITE, "lock for writing");
  LONG error = CheckKey(key);
  created = false;
  for (size_t i = 0; error == ERROR_SUCCESS && i < parts.size(); ++i) {
    int64_t child = 0;
    error = FindChild(key, parts[i], child);
    if (error == ERROR_FILE_NOT_FOUND) {
      // The write fault is checked only when a level has to be inserted, so creating an existing
      // path still succeeds while writes are refused.
      error = WriteRefused() ? ERROR_ACCESS_DENIED : InsertChild(key, parts[i], child);
      created = true;
    }
    // On an error this value is never used, because the loop stops and nothing is committed.
    key = child;
  }
  if (error != ERROR_SUCCESS) return error;
  int result = transaction.Commit();
  if (result != SQLITE_OK) return Failure(result, ERROR_CANTWRITE, "commit");
  found = key;
  return ERROR_SUCCESS;
}

// Walks upward through the parent ids, prepending each name. The key for Software\Maker gives
// {"Software", "Maker"}, and the root gives an empty list.
LONG Hive::Ancestry(int64_t key, std::vector<std::string>& names) {
  names.clear();
  while (key != kRootId) {
    // COALESCE turns the root's NULL parent into 0, which the check below treats as a second root.
    Statement query(db_, "SELECT COALESCE(parent, 0), name FROM reg_key WHERE id = ?1");
    int result = query.Bind(1, key).Step();
    if (result == SQLITE_DONE) return ERROR_KEY_DELETED;
    if (result != SQLITE_ROW) return Failure(result, ERROR_CANTREAD, "read a key");
    names.insert(names.begin(), query.Bytes(1));
    key = query.Integer(0);
    if (key == 0) return ERROR_REGISTRY_CORRUPT;  // a second root: the file was edited
  }
  return ERROR_SUCCESS;
}

LONG Hive::RemoveKey(int64_t key) {
  if (WriteRefused()) return ERROR_ACCESS_DENIED;
  WriteTransaction transaction(db_);
  if (transaction.BeginResult() != SQLITE_OK)
    return Failure(transaction.BeginResult(), ERROR_CANTWRITE, "lock for writing");
  LONG error = CheckKey(key);
  if (error != ERROR_SUCCESS) return error;
  // The recursive query collects the key and all of its descendants.
  constexpr const char* kTree =
      "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL "
      "SELECT reg_key.id FROM reg_key JOIN tree ON reg_key.parent = tree.id) ";
  // Values go first because each statement rebuilds the tree from reg_key. Deleting the keys first
  // would leave the descendants' values unmatched.
  for (const char* removal : {"DELETE FROM reg_value WHERE key IN tree",
                              "DELETE FROM reg_key WHERE id IN tree"}) {
    Statement remove(db_, std::string(kTree) + removal);
    int result = remove.Bind(1, key).Step();
    if (result != SQLITE_DONE) return Failure(result, ERROR_CANTWRITE, "delete a key");
  }
  int result = transaction.Commit();
  return result == SQLITE_OK ? ERROR_SUCCESS : Failure(result, ERROR_CANTWRITE, "commit");
}

LONG Hive::ReadValue(int64_t key, std::string_view name, ValueRecord& value) {
  Statement query(db_, "SELECT name, type, data FROM reg_value WHERE key = ?1 AND fold = ?2");
  int result = query.Bind(1, key).BindBytes(2, FoldName(name)).Step();
  if (result == SQLITE_DONE) return MissingBelow(key, ERROR_FILE_NOT_FOUND);
  if (result != SQLITE_ROW) return Failure(result, ERROR_CANTREAD, "read a value");
  value.name = query.Bytes(0);
  value.type = static_cast<DWORD>(query.Integer(1));
  value.data = query.Bytes(2);
  return ERROR_SUCCESS;
}

LONG Hive::WriteValue(int64_t key, std::string_view name, DWORD type, std::string_view data) {
  if (WriteRefused()) return ERROR_ACCESS_DENIED;
  WriteTransaction transaction(db_);
  if (transaction.BeginResult() != SQLITE_OK)
    return Failure(transaction.BeginResult(), ERROR_CANTWRITE, "lock for writing");
  // The key is checked under the write lock, so no other process can delete it before the value is
  // written.
  LONG error = CheckKey(key);
  if (error != ERROR_SUCCESS) return error;
  int result = UpsertValue(db_, key, name, type, data);
  if (result != SQLITE_DONE) return Failure(result, ERROR_CANTWRITE, "write a value");
  result = transaction.Commit();
  return result == SQLITE_OK ? ERROR_SUCCESS : Failure(result, ERROR_CANTWRITE, "commit");
}

LONG Hive::RemoveValue(int64_t key, std::string_view name) {
  if (WriteRefused()) return ERROR_ACCESS_DENIED;
  WriteTransaction transaction(db_);
  if (transaction.BeginResult() != SQLITE_OK)
    return Failure(transaction.BeginResult(), ERROR_CANTWRITE, "lock for writing");
  LONG error = CheckKey(key);
  if (error != ERROR_SUCCESS) return error;
  Statement remove(db_, "DELETE FROM reg_value WHERE key = ?1 AND fold = ?2");
  int result = remove.Bind(1, key).BindBytes(2, FoldName(name)).Step();
  if (result != SQLITE_DONE) return Failure(result, ERROR_CANTWRITE, "delete a value");
  // When nothing was deleted, the return rolls back the empty transaction and reports the value as
  // missing.
  if (sqlite3_changes(db_) == 0) return ERROR_FILE_NOT_FOUND;
  result = transaction.Commit();
  return result == SQLITE_OK ? ERROR_SUCCESS : Failure(result, ERROR_CANTWRITE, "commit");
}

LONG Hive::SubKeyAt(int64_t key, DWORD index, std::string& name) {
  Statement query(db_,
                  "SELECT name FROM reg_key WHERE parent = ?1 ORDER BY fold LIMIT 1 OFFSET ?2");
  int result = query.Bind(1, key).Bind(2, index).Step();
  if (result == SQLITE_DONE) return MissingBelow(key, ERROR_NO_MORE_ITEMS);
  if (result != SQLITE_ROW) return Failure(result, ERROR_CANTREAD, "list keys");
  name = query.Bytes(0);
  return ERROR_SUCCESS;
}

LONG Hive::ValueAt(int64_t key, DWORD index, ValueRecord& value) {
  Statement query(db_,
                  "SELECT name, type, data FROM reg_value WHERE key = ?1 "
                  "ORDER BY rowid LIMIT 1 OFFSET ?2");
  int result = query.Bind(1, key).Bind(2, index).Step();
  if (result == SQLITE_DONE) return MissingBelow(key, ERROR_NO_MORE_ITEMS);
  if (result != SQLITE_ROW) return Failure(result, ERROR_CANTREAD, "list values");
  value.name = query.Bytes(0);
  value.type = static_cast<DWORD>(query.Integer(1));
  value.data = query.Bytes(2);
  return ERROR_SUCCESS;
}

LONG Hive::Info(int64_t key, KeyInfo& info) {
  LONG error = CheckKey(key);
  if (error != ERROR_SUCCESS) return error;
  Statement keys(db_,
                 "SELECT COUNT(*), COALESCE(MAX(LENGTH(name)), 0) FROM reg_key WHERE parent = ?1");
  int result = keys.Bind(1, key).Step();
  if (result != SQLITE_ROW) return Failure(result, ERROR_CANTREAD, "count keys");
  info.subKeys = static_cast<DWORD>(keys.Integer(0));
  info.maxSubKeyLength = static_cast<DWORD>(keys.Integer(1));
  Statement values(db_,
                   "SELECT COUNT(*), COALESCE(MAX(LENGTH(name)), 0), COALESCE(MAX(LENGTH(data)), 0) "
                   "FROM reg_value WHERE key = ?1");
  result = values.Bind(1, key).Step();
  if (result != SQLITE_ROW) return Failure(result, ERROR_CANTREAD, "count values");
  info.values = static_cast<DWORD>(values.Integer(0));
  info.maxValueNameLength = static_cast<DWORD>(values.Integer(1));
  info.maxValueLength = static_cast<DWORD>(values.Integer(2));
  return ERROR_SUCCESS;
}

LONG Hive::Failure(int result, LONG fallback, const char* action) {
  // The connection's own message is used when one is open, otherwise SQLite's generic text for the
  // code.
  const char* message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(result);
  std::fprintf(stderr, "registry: %s: cannot %s: %s\n", path_.c_str(), action, message);
  return ErrorFromSqlite(result, fallback);
}

}  // namespace plat::reg::detail
