#include "classroom/history.h"

#include <sqlite3.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace slate::classroom {

namespace {

constexpr int busy_timeout_ms = 10000;  // other programs recording at the same moment
constexpr std::chrono::milliseconds set_up_retry{10};

struct ModeNotChanged : std::runtime_error {
  using std::runtime_error::runtime_error;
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
    throw std::runtime_error(std::string(what) + " " + path_ + ": " + sqlite3_errmsg(db_));
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  const std::string& path_;
};

}  // namespace

History::History(const std::filesystem::path& folder) : path_((folder / "history.db").string()) {
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open " + path_ + ": " + why);
  }
  sqlite3_busy_timeout(db_, busy_timeout_ms);
  // Each recording opens and closes the history: a checkpoint at every close would cost
  // more than the recording. SQLite checkpoints as the log grows instead.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Programs that open a new history at the same moment race to set it up, and the loser
  // is told "locked" at once, without the busy wait: it tries again until the wait is over.
  for (auto waited = std::chrono::milliseconds(0);; waited += set_up_retry) {
    try {
      set_up();
      break;
    } catch (const std::runtime_error& e) {
      const int code = sqlite3_errcode(db_) & 0xff;
      const bool raced = code == SQLITE_BUSY || code == SQLITE_LOCKED || dynamic_cast<const ModeNotChanged*>(&e);
      if (raced && waited < std::chrono::milliseconds(busy_timeout_ms)) {
        std::this_thread::sleep_for(set_up_retry);
        continue;
      }
      sqlite3_close(db_);
      db_ = nullptr;
      throw;
    }
  }
}

void History::set_up() {
  // WAL: readers (the teacher's view) never wait for a recording, nor a recording for them.
  // FULL: a finished lesson is on the disk when the recording returns, as scores.DAT is.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS lessons("
      " id INTEGER PRIMARY KEY,"
      " date TEXT NOT NULL, time TEXT NOT NULL,"
      " label TEXT NOT NULL, name TEXT NOT NULL, program TEXT NOT NULL,"
      " mode INTEGER NOT NULL, problems INTEGER NOT NULL, right_answers INTEGER NOT NULL);";
  run(setup, "cannot set up");
  Statement mode(db_, "PRAGMA journal_mode;", path_);
  // A mode another program's lock kept from changing comes back as it was, with no error.
  if (!mode.step("cannot set up") || mode.text(0) != "wal") throw ModeNotChanged("cannot use WAL mode for " + path_);
}

History::~History() { sqlite3_close(db_); }

void History::run(const char* sql, const char* what) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string(what) + " " + path_ + ": " + sqlite3_errmsg(db_));
}

void History::append(std::span<const HistoryRow> rows) {
  if (rows.empty()) return;
  // IMMEDIATE: the write lock is taken (or waited for) at the start, so the transaction
  // never fails half-way for another program's write.
  run("BEGIN IMMEDIATE;", "cannot write");
  try {
    {
      Statement insert(db_,
                       "INSERT INTO lessons(date, time, label, name, program, mode, problems, right_answers)"
                       " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8);",
                       path_);
      for (const HistoryRow& row : rows) {
        insert.bind(1, row.date);
        insert.bind(2, row.time);
        insert.bind(3, row.label);
        insert.bind(4, row.name);
        insert.bind(5, row.program);
        insert.bind(6, row.mode);
        insert.bind(7, row.problems);
        insert.bind(8, row.right);
        insert.step("cannot write");
        insert.reset();
      }
    }
    run("COMMIT;", "cannot write");
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);  // SQLite may have rolled back already
    throw;
  }
}

void History::append(const HistoryRow& row) { append(std::span(&row, 1)); }

std::vector<HistoryRow> History::rows() {
  Statement select(
      db_, "SELECT date, time, label, name, program, mode, problems, right_answers FROM lessons ORDER BY id;", path_);
  std::vector<HistoryRow> out;
  while (select.step("cannot read")) {
    HistoryRow r;
    r.date = select.text(0);
    r.time = select.text(1);
    r.label = select.text(2);
    r.name = select.text(3);
    r.program = select.text(4);
    r.mode = select.number(5);
    r.problems = select.number(6);
    r.right = select.number(7);
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace slate::classroom
