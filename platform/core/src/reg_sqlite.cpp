/*
 * Thin wrappers over the SQLite C API. Statement remembers whether it was prepared and the first
 * bind error, so a chain of Bind calls needs only Step's result checked. WriteTransaction begins a
 * transaction on construction and rolls it back on destruction unless Commit succeeded. Execute
 * runs SQL that takes no parameters, and ExecuteWhenFree retries it while the database is busy.
 * ErrorFromSqlite maps a result code to a registry error.
 */
#include "reg_sqlite.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "talvek/plat/reg.h"

namespace plat::reg::detail {

Statement::Statement(sqlite3* db, std::string_view sql) {
  prepared_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_,
                                 nullptr);
}

// Finalising a statement whose preparation failed, so that it is null, does nothing.
Statement::~Statement() { sqlite3_finalize(statement_); }

Statement& Statement::Bind(int index, int64_t value) {
  // After the first failure, later binds are skipped and Step reports that first failure.
  if (prepared_ == SQLITE_OK && bindError_ == SQLITE_OK)
    bindError_ = sqlite3_bind_int64(statement_, index, value);
  return *this;
}

Statement& Statement::BindBytes(int index, std::string_view bytes) {
  static const char kEmpty = 0;
  // A null pointer would bind SQL NULL; a zero-length value must stay a BLOB.
  const char* data = bytes.empty() ? &kEmpty : bytes.data();
  if (prepared_ == SQLITE_OK && bindError_ == SQLITE_OK)
    bindError_ = sqlite3_bind_blob64(statement_, index, data, bytes.size(), SQLITE_TRANSIENT);
  return *this;
}

int Statement::Step() {
  if (prepared_ != SQLITE_OK) return prepared_;
  if (bindError_ != SQLITE_OK) return bindError_;
  return sqlite3_step(statement_);
}

int64_t Statement::Integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Statement::Bytes(int column) const {
  const void* data = sqlite3_column_blob(statement_, column);
  int size = sqlite3_column_bytes(statement_, column);
  // A NULL column and an empty BLOB both come back as an empty string.
  if (!data || size <= 0) return std::string();
  return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

WriteTransaction::WriteTransaction(sqlite3* db) : db_(db) {
  begun_ = Execute(db_, "BEGIN IMMEDIATE");
  open_ = begun_ == SQLITE_OK;
}

WriteTransaction::~WriteTransaction() {
  if (open_) Execute(db_, "ROLLBACK");
}

int WriteTransaction::Commit() {
  int result = Execute(db_, "COMMIT");
  // Only a successful commit disarms the rollback in the destructor.
  if (result == SQLITE_OK) open_ = false;
  return result;
}

int Execute(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

int ExecuteWhenFree(sqlite3* db, const char* sql, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  auto pause = std::chrono::milliseconds(1);
  while (true) {
    int result = Execute(db, sql);
    // The mask drops the extended bits, so every busy variant counts. The pause doubles each round
    // up to 20 ms: 1, 2, 4, 8, 16, 20, 20 and so on until the deadline.
    if ((result & 0xFF) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline)
      return result;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
}

LONG ErrorFromSqlite(int result, LONG fallback) {
  // Only the primary code, the low 8 bits, is matched, because hives enable extended result codes.
  switch (result & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return ERROR_SUCCESS;
    case SQLITE_FULL:
      return ERROR_DISK_FULL;
    case SQLITE_NOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return ERROR_REGISTRY_CORRUPT;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return ERROR_ACCESS_DENIED;
    default:
      return fallback;
  }
}

}  // namespace plat::reg::detail
