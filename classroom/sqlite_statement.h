// SPDX-License-Identifier: GPL-3.0-or-later
// One SQLite statement of the history, and SQLite's failures as exceptions: for the
// history's own files (history.cpp, class_list.cpp) only.
#pragma once
#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace slate::classroom {

// A failure of SQLite, with its primary result code (SQLITE_BUSY ...).
struct SqliteError : std::runtime_error {
  SqliteError(const std::string& what, int result_code) : std::runtime_error(what), code(result_code & 0xff) {}
  int code;
};

// One statement, finalised however the scope is left.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql, const std::string& path) : db_(db), path_(path) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) fail("cannot read");
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  void bind(int index, const std::string& text) {
    if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
      fail("cannot write");
  }
  void bind_blob(int index, const std::string& bytes) {
    if (sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) != SQLITE_OK)
      fail("cannot write");
  }
  std::string blob(int column) {
    const void* b = sqlite3_column_blob(stmt_, column);
    return b ? std::string(static_cast<const char*>(b), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
             : std::string();
  }
  void bind(int index, double value) {
    if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) fail("cannot write");
  }
  double real(int column) { return sqlite3_column_double(stmt_, column); }
  void bind_null(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) fail("cannot write");
  }
  void bind(int index, int value) {
    if (sqlite3_bind_int(stmt_, index, value) != SQLITE_OK) fail("cannot write");
  }
  // True while a row is there to read; false when the statement is done.
  bool step(const char* what) {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) fail(what);
    return false;
  }
  std::string text(int column) {
    const unsigned char* t = sqlite3_column_text(stmt_, column);
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
             : std::string();
  }
  int number(int column) { return sqlite3_column_int(stmt_, column); }
  // Ready to be bound and stepped again.
  void reset() { sqlite3_reset(stmt_); }
  [[noreturn]] void fail(const char* what) {
    throw SqliteError(std::string(what) + " " + path_ + ": " + sqlite3_errmsg(db_), sqlite3_errcode(db_));
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  const std::string& path_;
};

}  // namespace slate::classroom
