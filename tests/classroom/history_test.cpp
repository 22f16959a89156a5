// SPDX-License-Identifier: GPL-3.0-or-later
// The history beside scores.DAT: rows kept in order, whatever the names hold, in WAL
// mode; a history that cannot be opened says why.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "classroom/history.h"
#include "tests/classroom/process.h"
#include "tests/support/session.h"

namespace slate::testing {
namespace {

using classroom::History;
using classroom::HistoryRow;

TEST(ClassroomHistory, KeepsEveryRowOldestFirstAcrossOpenings) {
  TempFolder folder;
  const std::vector<HistoryRow> rows = {
      {"2027-03-04", "09:15:00", "Room 5", "Anna", "longquo", 4, 10, 7},
      // Names are data, never SQL: quotes and keywords come back as they went in.
      {"2027-03-04", "09:20:30", "x'); DROP TABLE lessons; --", "O'Neil", "groupquo", 3, 5, 5},
      {"2027-03-05", "13:00:59", "", "\"Bo\"", "pointquo", 4, 99, 0},
  };
  History(folder.path()).append(rows[0]);
  {
    History h(folder.path());
    h.append(rows[1]);
    h.append(rows[2]);
  }
  EXPECT_EQ(describe(History(folder.path()).rows()), describe(rows));
}

TEST(ClassroomHistory, ProgramsOpeningANewHistoryAtOnceAllKeepTheirRow) {
  // The first programs to record into a folder race to set its history up: the loser was
  // told "database is locked" and its lesson was not kept.
  constexpr int folders = 20, writers = 12;
  for (int f = 0; f < folders; ++f) {
    TempFolder folder;
    std::vector<std::thread> threads;
    std::atomic<int> failed{0};
    for (int w = 0; w < writers; ++w)
      threads.emplace_back([&] {
        try {
          History(folder.path()).append(answers_only_row());
        } catch (const std::exception&) {
          ++failed;
        }
      });
    for (auto& t : threads) t.join();
    EXPECT_EQ(failed, 0) << "folder " << f;
    EXPECT_EQ(History(folder.path()).rows().size(), static_cast<std::size_t>(writers)) << "folder " << f;
  }
}

TEST(ClassroomHistory, AHistoryMadeBeforeLessonsHadNamesKeepsItsRowsAndTakesNamedOnes) {
  TempFolder folder;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder.path() + "/history.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(db,
                   "PRAGMA journal_mode=WAL;"
                   "CREATE TABLE lessons(id INTEGER PRIMARY KEY, date TEXT NOT NULL, time TEXT NOT NULL,"
                   " label TEXT NOT NULL, name TEXT NOT NULL, program TEXT NOT NULL, mode INTEGER NOT NULL,"
                   " problems INTEGER NOT NULL, right_answers INTEGER NOT NULL);"
                   "INSERT INTO lessons VALUES(1, '2026-11-02', '09:00:00', 'Room 5', 'Anna', 'longquo', 4, 10, 7);",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);
  const HistoryRow old_row{"2026-11-02", "09:00:00", "Room 5", "Anna", "longquo", 4, 10, 7};
  {
    History h(folder.path());
    EXPECT_FALSE(h.sent("x").kept);
    const classroom::SentLesson sent[] = {{"x", answers_only_row(), false}, {"x", old_row, true}};
    h.keep_sent(sent, {});
  }
  History h(folder.path());
  EXPECT_EQ(describe(h.rows()), describe({old_row, answers_only_row()})) << "a name is kept once";
  classroom::SentLessonState x = h.sent("x");
  EXPECT_TRUE(x.kept);
  EXPECT_FALSE(x.results_saved);
  EXPECT_EQ(describe(x.row), describe(answers_only_row()));
  const std::string saved[] = {"x"};
  h.keep_sent({}, saved);
  EXPECT_TRUE(h.sent("x").results_saved);
}

TEST(ClassroomHistory, IsAnSqliteDatabaseInWalModeBesideScores) {
  TempFolder folder;
  History(folder.path()).append(answers_only_row());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((folder.path() + "/history.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode;", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
  sqlite3_finalize(st);
  sqlite3_close(db);
  EXPECT_TRUE(History(folder.path()).rows().size() == 1);
}

TEST(ClassroomHistory, ThatCannotBeOpenedThrowsNamingTheFile) {
  TempFolder folder;
  struct Case {
    const char* what;
    void (*make)(const TempFolder&);
  } cases[] = {
      {"a folder in its place",
       [](const TempFolder& f) { std::filesystem::create_directory(f.path() + "/history.db"); }},
      {"not a database", [](const TempFolder& f) { f.write("history.db", std::string(4096, 'x')); }},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(folder.path() + "/history.db");
    c.make(folder);
    try {
      History h(folder.path());
      h.append(answers_only_row());
      ADD_FAILURE() << c.what << ": no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(folder.path() + "/history.db"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace slate::testing
