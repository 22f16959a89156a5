// Every finished test lesson, kept beside scores.DAT in FOLDER/history.db (SQLite, WAL
// mode), so a child's whole history survives the one latest result scores.DAT keeps.
#pragma once
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct sqlite3;

namespace slate::classroom {

struct HistoryRow {
  std::string date;  // YYYY-MM-DD
  std::string time;  // HH:MM:SS
  std::string label, name;
  std::string program;  // the name of a tutor that keeps results (suite_results_slots)
  int mode = 0;         // 3 or 4
  int problems = 0, right = 0;
};

class History {
 public:
  // Opens (creating) FOLDER/history.db in WAL mode; throws std::runtime_error when it cannot.
  explicit History(const std::filesystem::path& folder);
  ~History();
  History(const History&) = delete;
  History& operator=(const History&) = delete;
  // Appends finished test lessons, in order, in one transaction: all of them or, when it
  // throws std::runtime_error, none.
  void append(std::span<const HistoryRow> rows);
  // The same for one lesson.
  void append(const HistoryRow& row);
  // Every row, oldest first.
  std::vector<HistoryRow> rows();

 private:
  void set_up();                                // WAL mode and the table
  void run(const char* sql, const char* what);  // throws "WHAT path: why"
  sqlite3* db_ = nullptr;
  std::string path_;
};

}  // namespace slate::classroom
