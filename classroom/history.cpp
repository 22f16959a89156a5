// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/history.h"

#include "classroom/assignments.h"
#include "classroom/sqlite_statement.h"

#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace slate::classroom {

namespace {

constexpr int busy_timeout_ms = 10000;  // other programs recording at the same moment
constexpr std::chrono::milliseconds set_up_retry{10};

// A set-up that another program's set-up kept from finishing: tried again.
struct SetUpRaced : std::runtime_error {
  using std::runtime_error::runtime_error;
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

// The divisor of a problem's text DIVIDEND/DIVISOR, in SQL.
const std::string divisor_of_problem = "substr(problem, instr(problem, '/') + 1)";

constexpr const char* insert_problem_sql =
    "INSERT INTO problems(date, time, label, name, program, mode, problem, answers, right_answer,"
    " first_wrong_step, skip_count, seconds) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12);";

// A problem of the lesson ROW (its date, time, child, tutor and mode) for insert_problem_sql.
void bind_problem(Statement& st, const HistoryRow& row, const std::string& problem, const std::string& answers,
                  bool right, const std::string& first_wrong_step, bool skip_count, double seconds) {
  st.bind(1, row.date);
  st.bind(2, row.time);
  st.bind(3, row.label);
  st.bind(4, row.name);
  st.bind(5, row.program);
  st.bind(6, row.mode);
  st.bind(7, problem);
  st.bind(8, answers);
  st.bind(9, right ? 1 : 0);
  st.bind(10, first_wrong_step);
  st.bind(11, skip_count ? 1 : 0);
  st.bind(12, seconds);
}

constexpr const char* problem_columns =
    "date, time, label, name, program, mode, problem, answers, right_answer, first_wrong_step, skip_count, seconds";

// Every row left of a statement selecting problem_columns, in order.
std::vector<ProblemRow> read_problems(Statement& select) {
  std::vector<ProblemRow> out;
  while (select.step("cannot read")) {
    ProblemRow p;
    p.date = select.text(0);
    p.time = select.text(1);
    p.label = select.text(2);
    p.name = select.text(3);
    p.program = select.text(4);
    p.mode = select.number(5);
    p.problem = select.text(6);
    p.answers = select.text(7);
    p.right = select.number(8) != 0;
    p.first_wrong_step = select.text(9);
    p.skip_count = select.number(10) != 0;
    p.seconds = select.real(11);
    out.push_back(std::move(p));
  }
  return out;
}

constexpr const char* assignment_columns =
    "id, label, name, program, mode, dividend_digits, divisor_digits, divisors, problems, free_after, date, time";

std::string divisors_text(const std::vector<int>& divisors) {
  std::string out;
  for (int d : divisors) out += (out.empty() ? "" : " ") + std::to_string(d);
  return out;
}

Assignment read_assignment(Statement& st) {
  Assignment a;
  a.id = st.number(0);
  a.label = st.text(1);
  a.name = st.text(2);
  a.program = st.text(3);
  a.mode = st.number(4);
  a.dividend_digits = st.number(5);
  a.divisor_digits = st.number(6);
  std::istringstream divisors(st.text(7));
  for (int d; divisors >> d;) a.divisors.push_back(d);
  a.problems = st.number(8);
  a.free_after = st.number(9) != 0;
  a.date = st.text(10);
  a.time = st.text(11);
  return a;
}

}  // namespace

History::History(const std::filesystem::path& folder) : folder_(folder), path_((folder / "history.db").string()) {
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
      " mode INTEGER NOT NULL, problems INTEGER NOT NULL, right_answers INTEGER NOT NULL);"
      // What the teacher set; withdrawn ones stay, so the lessons that did them keep their mark.
      "CREATE TABLE IF NOT EXISTS assignments("
      " id INTEGER PRIMARY KEY,"
      " label TEXT NOT NULL, name TEXT NOT NULL, program TEXT NOT NULL, mode INTEGER NOT NULL,"
      " dividend_digits INTEGER NOT NULL, divisor_digits INTEGER NOT NULL, divisors TEXT NOT NULL,"
      " problems INTEGER NOT NULL, free_after INTEGER NOT NULL,"
      " date TEXT NOT NULL, time TEXT NOT NULL, removed INTEGER NOT NULL DEFAULT 0);"
      // The class list the teacher loaded, and what each change of it or of the children
      // changed, until it is undone or its day is over.
      "CREATE TABLE IF NOT EXISTS class_list(label TEXT NOT NULL, name TEXT NOT NULL, PRIMARY KEY(label, name));"
      "CREATE TABLE IF NOT EXISTS undo_steps(id INTEGER PRIMARY KEY, date TEXT NOT NULL, what TEXT NOT NULL,"
      " archive TEXT NOT NULL DEFAULT '');"
      // The records as they were, by place in scores.DAT, and the identities the change left.
      "CREATE TABLE IF NOT EXISTS undo_records(step INTEGER NOT NULL, position INTEGER NOT NULL, record BLOB NOT NULL);"
      "CREATE TABLE IF NOT EXISTS undo_identities(step INTEGER NOT NULL, label TEXT NOT NULL, name TEXT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS undo_lessons(step INTEGER NOT NULL, id INTEGER NOT NULL,"
      " date TEXT, time TEXT, label TEXT, name TEXT, program TEXT, mode INTEGER, problems INTEGER,"
      " right_answers INTEGER, page_lesson_id TEXT, results_saved INTEGER, assignment_id INTEGER);"
      // Each problem of a test lesson, as the tutors record it.
      "CREATE TABLE IF NOT EXISTS problems(id INTEGER PRIMARY KEY,"
      " date TEXT NOT NULL, time TEXT NOT NULL, label TEXT NOT NULL, name TEXT NOT NULL, program TEXT NOT NULL,"
      " mode INTEGER NOT NULL, problem TEXT NOT NULL, answers TEXT NOT NULL, right_answer INTEGER NOT NULL,"
      " first_wrong_step TEXT NOT NULL, skip_count INTEGER NOT NULL, seconds REAL NOT NULL);"
      "CREATE TABLE IF NOT EXISTS undo_list(step INTEGER NOT NULL, label TEXT NOT NULL, name TEXT);"
      // The problems a change touched, as they were (a history made before it gains the table).
      "CREATE TABLE IF NOT EXISTS undo_problems(step INTEGER NOT NULL, id INTEGER NOT NULL,"
      " date TEXT, time TEXT, label TEXT, name TEXT, program TEXT, mode INTEGER, problem TEXT, answers TEXT,"
      " right_answer INTEGER, first_wrong_step TEXT, skip_count INTEGER, seconds REAL);";
  run(setup, "cannot set up");
  {
    Statement mode(db_, "PRAGMA journal_mode;", path_);
    // A mode another program's lock kept from changing comes back as it was, with no error.
    if (!mode.step("cannot set up") || mode.text(0) != "wal") throw SetUpRaced("cannot use WAL mode for " + path_);
  }
  // The names pages give their lessons came later than the table, and so did assignments:
  // a history made before them gains their columns once. Old rows and the desktop's rows
  // have no name.
  add_columns_once("page_lesson_id",
                   "ALTER TABLE lessons ADD COLUMN page_lesson_id TEXT;"
                   "ALTER TABLE lessons ADD COLUMN results_saved INTEGER NOT NULL DEFAULT 1;"
                   "CREATE UNIQUE INDEX lessons_by_page_lesson_id ON lessons(page_lesson_id);");
  add_columns_once("assignment_id",
                   "ALTER TABLE lessons ADD COLUMN assignment_id INTEGER;"
                   "CREATE INDEX lessons_by_assignment ON lessons(assignment_id);");
}

History::History(const std::filesystem::path& folder, ReadOnly)
    : folder_(folder), path_((folder / "history.db").string()) {
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open " + path_ + ": " + why);
  }
  sqlite3_busy_timeout(db_, busy_timeout_ms);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

History::~History() { sqlite3_close(db_); }

void History::run(const char* sql, const char* what) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
    throw SqliteError(std::string(what) + " " + path_ + ": " + sqlite3_errmsg(db_), sqlite3_errcode(db_));
}

void History::add_columns_once(const std::string& column, const char* sql) {
  auto has_it = [&] {
    Statement info(db_, "SELECT 1 FROM pragma_table_info('lessons') WHERE name = ?;", path_);
    info.bind(1, column);
    return info.step("cannot set up");
  };
  if (has_it()) return;
  transaction([&] {
    if (has_it()) return;  // another program added it meanwhile
    run(sql, "cannot set up");
  });
}

void History::mark_assignment(const HistoryRow& row) {
  if (row.assignment_id > 0) {
    Statement named(db_,
                    "UPDATE lessons SET assignment_id = ?1 WHERE id = last_insert_rowid()"
                    " AND EXISTS(SELECT 1 FROM assignments WHERE id = ?1 AND removed = 0);",
                    path_);
    named.bind(1, row.assignment_id);
    named.step("cannot write");
    return;
  }
  // The latest assignment in force that reaches the child, names this tutor and mode, was
  // set before the lesson ended and has no lesson of this child yet.
  Statement found(db_,
                  "UPDATE lessons SET assignment_id = (SELECT a.id FROM assignments AS a WHERE a.removed = 0"
                  " AND a.label = lessons.label AND (a.name = '' OR a.name = lessons.name)"
                  " AND a.program = lessons.program AND a.mode = lessons.mode"
                  " AND a.date || ' ' || a.time <= lessons.date || ' ' || lessons.time"
                  " AND NOT EXISTS(SELECT 1 FROM lessons AS earlier WHERE earlier.assignment_id = a.id"
                  " AND earlier.label = lessons.label AND earlier.name = lessons.name)"
                  " ORDER BY a.id DESC LIMIT 1)"
                  " WHERE id = last_insert_rowid();",
                  path_);
  found.step("cannot write");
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
  transaction([&] { insert_lessons(rows); });
}

void History::insert_lessons(std::span<const HistoryRow> rows) {
  Statement insert(
      db_, (std::string("INSERT INTO lessons(") + row_columns + ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8);").c_str(),
      path_);
  for (const HistoryRow& row : rows) {
    bind_row(insert, row);
    insert.step("cannot write");
    insert.reset();
    mark_assignment(row);
  }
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
    Statement insert_problem(db_, insert_problem_sql, path_);
    std::string answers;
    for (const SentLesson& lesson : lessons) {
      bind_row(insert, lesson.row);
      if (lesson.id.empty())
        insert.bind_null(9);  // a lesson without a name: never the same as another
      else
        insert.bind(9, lesson.id);
      insert.bind(10, lesson.results_saved ? 1 : 0);
      insert.step("cannot write");
      // A lesson kept before is not marked again (last_insert_rowid names another row).
      const bool added = sqlite3_changes(db_) == 1;
      insert.reset();
      if (added) {
        mark_assignment(lesson.row);
        for (const ProblemDetail& p : lesson.problems) {
          answers.clear();
          for (const std::string& a : p.answers) answers.append(answers.empty() ? "" : " ").append(a);
          bind_problem(insert_problem, lesson.row, p.problem, answers, p.right, p.first_wrong_step, p.skip_count,
                       p.seconds);
          insert_problem.step("cannot write");
          insert_problem.reset();
        }
      }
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
  Statement select(
      db_, (std::string("SELECT ") + row_columns + ", IFNULL(assignment_id, 0) FROM lessons ORDER BY id;").c_str(),
      path_);
  std::vector<HistoryRow> out;
  while (select.step("cannot read")) {
    out.push_back(read_row(select));
    out.back().assignment_id = select.number(8);
  }
  return out;
}

void History::append_problems(std::span<const ProblemRow> problems) {
  if (problems.empty()) return;
  transaction([&] { insert_problems(problems); });
}

void History::append(const HistoryRow& row, std::span<const ProblemRow> problems) {
  transaction([&] {
    insert_lessons(std::span(&row, 1));
    insert_problems(problems);
  });
}

void History::insert_problems(std::span<const ProblemRow> problems) {
  if (problems.empty()) return;
  Statement insert(db_, insert_problem_sql, path_);
  for (const ProblemRow& p : problems) {
    bind_problem(insert, {p.date, p.time, p.label, p.name, p.program, p.mode}, p.problem, p.answers, p.right,
                 p.first_wrong_step, p.skip_count, p.seconds);
    insert.step("cannot write");
    insert.reset();
  }
}

std::vector<ProblemRow> History::problems() {
  Statement select(db_, (std::string("SELECT ") + problem_columns + " FROM problems ORDER BY id;").c_str(), path_);
  return read_problems(select);
}

std::vector<ProblemRow> History::lesson_problems(const HistoryRow& lesson) {
  Statement select(db_,
                   (std::string("SELECT ") + problem_columns +
                    " FROM problems WHERE date = ?1 AND time = ?2 AND label = ?3 AND name = ?4 AND program = ?5"
                    " AND mode = ?6 ORDER BY id;")
                       .c_str(),
                   path_);
  select.bind(1, lesson.date);
  select.bind(2, lesson.time);
  select.bind(3, lesson.label);
  select.bind(4, lesson.name);
  select.bind(5, lesson.program);
  select.bind(6, lesson.mode);
  return read_problems(select);
}

std::vector<MissedKind> History::missed_by_divisor(int kinds, int examples) {
  Statement select(db_,
                   ("SELECT program, " + divisor_of_problem +
                    " AS divisor, SUM(right_answer = 0) AS missed, COUNT(*)"
                    " FROM problems GROUP BY program, divisor HAVING missed > 0"
                    " ORDER BY missed DESC, COUNT(*) DESC, program, divisor LIMIT ?1;")
                       .c_str(),
                   path_);
  select.bind(1, kinds);
  Statement example(db_,
                    (std::string("SELECT ") + problem_columns + " FROM problems WHERE program = ?1 AND " +
                     divisor_of_problem + " = ?2 AND right_answer = 0 ORDER BY id DESC LIMIT ?3;")
                        .c_str(),
                    path_);
  std::vector<MissedKind> out;
  while (select.step("cannot read")) {
    MissedKind k{select.text(0), 0, select.text(1), select.number(2), select.number(3), {}};
    example.bind(1, k.program);
    example.bind(2, k.kind);
    example.bind(3, examples);
    k.examples = read_problems(example);
    example.reset();
    out.push_back(std::move(k));
  }
  return out;
}

std::vector<MissedKind> History::missed_by_step(int kinds, int examples) {
  Statement select(db_,
                   "SELECT program, mode, first_wrong_step, COUNT(*),"
                   " (SELECT COUNT(*) FROM problems AS every WHERE every.program = p.program AND every.mode = p.mode)"
                   " FROM problems AS p WHERE first_wrong_step != '' GROUP BY program, mode, first_wrong_step"
                   " ORDER BY COUNT(*) DESC, program, mode, first_wrong_step LIMIT ?1;",
                   path_);
  select.bind(1, kinds);
  Statement example(db_,
                    (std::string("SELECT ") + problem_columns +
                     " FROM problems WHERE program = ?1 AND mode = ?2 AND first_wrong_step = ?3"
                     " ORDER BY id DESC LIMIT ?4;")
                        .c_str(),
                    path_);
  std::vector<MissedKind> out;
  while (select.step("cannot read")) {
    MissedKind k{select.text(0), select.number(1), select.text(2), select.number(3), select.number(4), {}};
    example.bind(1, k.program);
    example.bind(2, k.mode);
    example.bind(3, k.kind);
    example.bind(4, examples);
    k.examples = read_problems(example);
    example.reset();
    out.push_back(std::move(k));
  }
  return out;
}

int History::set_assignment(const Assignment& a) {
  int id = 0;
  transaction([&] {
    Statement insert(db_,
                     "INSERT INTO assignments(label, name, program, mode, dividend_digits, divisor_digits, divisors,"
                     " problems, free_after, date, time) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11);",
                     path_);
    insert.bind(1, a.label);
    insert.bind(2, a.name);
    insert.bind(3, a.program);
    insert.bind(4, a.mode);
    insert.bind(5, a.dividend_digits);
    insert.bind(6, a.divisor_digits);
    insert.bind(7, divisors_text(a.divisors));
    insert.bind(8, a.problems);
    insert.bind(9, a.free_after ? 1 : 0);
    insert.bind(10, a.date);
    insert.bind(11, a.time);
    insert.step("cannot write");
    id = static_cast<int>(sqlite3_last_insert_rowid(db_));
  });
  return id;
}

bool History::remove_assignment(int id) {
  bool removed = false;
  transaction([&] {
    Statement update(db_, "UPDATE assignments SET removed = 1 WHERE id = ?1 AND removed = 0;", path_);
    update.bind(1, id);
    update.step("cannot write");
    removed = sqlite3_changes(db_) == 1;
  });
  return removed;
}

std::vector<Assignment> History::assignments() {
  Statement select(
      db_, (std::string("SELECT ") + assignment_columns + " FROM assignments WHERE removed = 0 ORDER BY id;").c_str(),
      path_);
  std::vector<Assignment> out;
  while (select.step("cannot read")) out.push_back(read_assignment(select));
  return out;
}

std::optional<Assignment> History::assignment_for(const std::string& label, const std::string& name) {
  Statement select(db_,
                   (std::string("SELECT ") + assignment_columns +
                    " FROM assignments AS a WHERE removed = 0 AND label = ?1 AND (name = '' OR name = ?2)"
                    " AND NOT EXISTS(SELECT 1 FROM lessons WHERE lessons.assignment_id = a.id"
                    " AND lessons.label = ?1 AND lessons.name = ?2)"
                    " ORDER BY id DESC LIMIT 1;")
                       .c_str(),
                   path_);
  select.bind(1, label);
  select.bind(2, name);
  if (!select.step("cannot read")) return std::nullopt;
  return read_assignment(select);
}

std::vector<std::pair<int, HistoryRow>> History::assignment_lessons() {
  Statement select(db_,
                   ("SELECT lessons.assignment_id, lessons.date, lessons.time, lessons.label, lessons.name,"
                    " lessons.program, lessons.mode, lessons.problems, lessons.right_answers"
                    " FROM lessons JOIN assignments ON assignments.id = lessons.assignment_id"
                    " WHERE assignments.removed = 0 ORDER BY lessons.id;"),
                   path_);
  std::vector<std::pair<int, HistoryRow>> out;
  while (select.step("cannot read")) {
    int id = select.number(0);
    HistoryRow row;
    row.date = select.text(1);
    row.time = select.text(2);
    row.label = select.text(3);
    row.name = select.text(4);
    row.program = select.text(5);
    row.mode = select.number(6);
    row.problems = select.number(7);
    row.right = select.number(8);
    row.assignment_id = id;
    out.emplace_back(id, std::move(row));
  }
  return out;
}

}  // namespace slate::classroom
