#pragma once
// Small helpers over the SQLite C interface for the registry hives: a prepared statement that
// finalises itself, a write transaction that rolls back unless committed, and the mapping of
// SQLite results to Win32 registry errors. Every value reaches SQL through a bound parameter.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "talvek/plat/win32.h"

namespace plat::reg::detail {

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // SQLITE_OK when the statement was prepared.
  int PrepareResult() const { return prepared_; }
  Statement& Bind(int index, int64_t value);
  // Binds bytes as a BLOB; an empty view still binds a zero-length BLOB, never NULL.
  Statement& BindBytes(int index, std::string_view bytes);
  // SQLITE_ROW, SQLITE_DONE or an error (also the error of a failed preparation or binding).
  int Step();

  int64_t Integer(int column) const;
  std::string Bytes(int column) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
  int prepared_ = SQLITE_ERROR;
  int bindError_ = SQLITE_OK;
};

// BEGIN IMMEDIATE: the write lock is taken at once (waiting up to the busy timeout), so a
// transaction never has to upgrade a read snapshot that another process has outdated.
class WriteTransaction {
 public:
  explicit WriteTransaction(sqlite3* db);
  ~WriteTransaction();
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;

  int BeginResult() const { return begun_; }
  int Commit();

 private:
  sqlite3* db_;
  int begun_;
  bool open_ = false;
};

// Runs SQL that takes no parameters (pragmas, schema).
int Execute(sqlite3* db, const char* sql);
// The same, trying again while another process holds the lock, for up to `timeoutMs`. Some
// statements (switching the journal to WAL) answer "busy" without waiting on the busy timeout.
int ExecuteWhenFree(sqlite3* db, const char* sql, int timeoutMs);

// A failed SQLite result as a registry error; `fallback` covers the results with no closer match.
LONG ErrorFromSqlite(int result, LONG fallback);

}  // namespace plat::reg::detail
