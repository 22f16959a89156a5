#include "classroom/history.h"

#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

namespace slate::classroom {

namespace {

constexpr int busy_timeout_ms = 10000;  // other programs recording at the same moment
constexpr std::chrono::milliseconds set_up_retry{10};

// A failure of SQLite, with its primary result code (SQLITE_BUSY ...).
struct SqliteError : std::runtime_error {
  SqliteError(const std::string& what, int result_code) : std::runtime_error(what), code(result_code & 0xff) {}
  int code;
};

// A set-up that another program's set-up kept from finishing: tried again.
struct SetUpRaced : std::runtime_error {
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

constexpr const char* row_columns = "date, time, label, name, program, mode, problems, right_answers";

void bind_row(Statement& st, const HistoryRow& row) {
  st.bind(1, row.date);
  st.bind(2, row.time);
  st.bind(3, row.label);
  st.bind(4, row.name);
  st.bind(5, row.program);
  st.bind(6, row.mode);
  st.bind(7, row.problems);
  st.bind(8, row.right);
}

// The row_columns of the statement's row, from its first column on.
HistoryRow read_row(Statement& st) {
  HistoryRow r;
  r.date = st.text(0);
  r.time = st.text(1);
  r.label = st.text(2);
  r.name = st.text(3);
  r.program = st.text(4);
  r.mode = st.number(5);
  r.problems = st.number(6);
  r.right = st.number(7);
  return r;
}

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
      const auto* failed = dynamic_cast<const SqliteError*>(&e);
      const bool raced = (failed && (failed->code == SQLITE_BUSY || failed->code == SQLITE_LOCKED)) ||
                         dynamic_cast<const SetUpRaced*>(&e);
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
  {
    Statement mode(db_, "PRAGMA journal_mode;", path_);
    // A mode another program's lock kept from changing comes back as it was, with no error.
    if (!mode.step("cannot set up") || mode.text(0) != "wal") throw SetUpRaced("cannot use WAL mode for " + path_);
  }
  add_sent_columns();
}

History::~History() { sqlite3_close(db_); }

void History::run(const char* sql, const char* what) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
    throw SqliteError(std::string(what) + " " + path_ + ": " + sqlite3_errmsg(db_), sqlite3_errcode(db_));
}

void History::add_sent_columns() {
  // The names pages give their lessons came later than the table: a history made before
  // them gains their columns once. Old rows and the desktop's rows have no name.
  auto has_them = [&] {
    Statement info(db_, "SELECT 1 FROM pragma_table_info('lessons') WHERE name = 'page_lesson_id';", path_);
    return info.step("cannot set up");
  };
  if (has_them()) return;
  transaction([&] {
    if (has_them()) return;  // another program added them meanwhile
    run("ALTER TABLE lessons ADD COLUMN page_lesson_id TEXT;"
        "ALTER TABLE lessons ADD COLUMN results_saved INTEGER NOT NULL DEFAULT 1;"
        "CREATE UNIQUE INDEX lessons_by_page_lesson_id ON lessons(page_lesson_id);",
        "cannot set up");
  });
}

void History::transaction(const std::function<void()>& writes) {
  // IMMEDIATE: the write lock is taken (or waited for) at the start, so the transaction
  // never fails half-way for another program's write.
  run("BEGIN IMMEDIATE;", "cannot write");
  try {
    writes();
    run("COMMIT;", "cannot write");
  } catch (...) {
    // SQLite may have rolled back already.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    throw;
  }
}

void History::append(std::span<const HistoryRow> rows) {
  if (rows.empty()) return;
  transaction([&] {
    Statement insert(
        db_, (std::string("INSERT INTO lessons(") + row_columns + ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8);").c_str(),
        path_);
    for (const HistoryRow& row : rows) {
      bind_row(insert, row);
      insert.step("cannot write");
      insert.reset();
    }
  });
}

void History::keep_sent(std::span<const SentLesson> lessons, std::span<const std::string> saved_now) {
  if (lessons.empty() && saved_now.empty()) return;
  transaction([&] {
    Statement insert(db_,
                     (std::string("INSERT INTO lessons(") + row_columns +
                      ", page_lesson_id, results_saved) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"
                      " ON CONFLICT(page_lesson_id) DO NOTHING;")
                         .c_str(),
                     path_);
    for (const SentLesson& lesson : lessons) {
      bind_row(insert, lesson.row);
      if (lesson.id.empty())
        insert.bind_null(9);  // a lesson without a name: never the same as another
      else
        insert.bind(9, lesson.id);
      insert.bind(10, lesson.results_saved ? 1 : 0);
      insert.step("cannot write");
      insert.reset();
    }
    Statement mark(db_, "UPDATE lessons SET results_saved = 1 WHERE page_lesson_id = ?1;", path_);
    for (const std::string& id : saved_now) {
      mark.bind(1, id);
      mark.step("cannot write");
      mark.reset();
    }
  });
}

SentLessonState History::sent(const std::string& id) {
  Statement select(db_,
                   (std::string("SELECT ") + row_columns +
                    ", results_saved, EXISTS(SELECT 1 FROM lessons AS later WHERE later.id > lessons.id"
                    " AND later.label = lessons.label AND later.name = lessons.name"
                    " AND later.program = lessons.program AND later.mode = lessons.mode)"
                    " FROM lessons WHERE page_lesson_id = ?1;")
                       .c_str(),
                   path_);
  select.bind(1, id);
  SentLessonState state;
  if (!select.step("cannot read")) return state;
  state.kept = true;
  state.row = read_row(select);
  state.results_saved = select.number(8) != 0;
  state.superseded = select.number(9) != 0;
  return state;
}

void History::append(const HistoryRow& row) { append(std::span(&row, 1)); }

std::vector<HistoryRow> History::rows() {
  Statement select(db_, (std::string("SELECT ") + row_columns + " FROM lessons ORDER BY id;").c_str(), path_);
  std::vector<HistoryRow> out;
  while (select.step("cannot read")) out.push_back(read_row(select));
  return out;
}

}  // namespace slate::classroom
