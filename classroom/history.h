// SPDX-License-Identifier: GPL-3.0-or-later
// Every finished test lesson, kept beside scores.DAT in FOLDER/history.db (SQLite, WAL
// mode), so a child's whole history survives the one latest result scores.DAT keeps.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/problem_log.h"

struct sqlite3;

namespace slate::classroom {
struct Assignment;
struct Child;
struct UndoStep;
}  // namespace slate::classroom

namespace slate::classroom {

struct HistoryRow {
  std::string date;  // YYYY-MM-DD
  std::string time;  // HH:MM:SS
  std::string label, name;
  std::string program;  // the name of a tutor that keeps results (suite_results_slots)
  int mode = 0;         // 3 or 4
  int problems = 0, right = 0;
  // The assignment this lesson was started for (assignments.h), when the device says so; 0:
  // the history marks it for the latest open assignment of that child, tutor and mode.
  int assignment_id = 0;
};

// One problem of a test lesson, as the tutors record its detail.
struct ProblemRow {
  std::string date, time;  // the lesson's end, as its HistoryRow
  std::string label, name, program;
  int mode = 0;
  std::string problem;           // DIVIDEND/DIVISOR as shown: "525/7", "12.75/2.5", "56/8"
  std::string answers;           // each answer the child typed, in order, blank between
  bool right = false;            // the problem was answered right in the end
  std::string first_wrong_step;  // mode 3: quotient, product, subtraction, bring_down, point; "" none
  bool skip_count = false;       // the child asked for the skip count
  double seconds = 0;            // how long the problem took
};

// A kind of problem the class missed: the problems of one tutor with one divisor, or those
// of one tutor and mode that first went wrong at one step.
struct MissedKind {
  std::string program;
  int mode = 0;                      // by step: the mode; by divisor: 0 (both test modes)
  std::string kind;                  // the divisor as shown ("7", "2.5"), or the step's name
  int missed = 0;                    // by divisor: not right in the end; by step: first wrong there
  int problems = 0;                  // of the tutor with that divisor, or of the tutor and mode
  std::vector<ProblemRow> examples;  // the latest of those missed, latest first
};

// A lesson a page sent to the class server, kept under the page's own name for it: the
// name is unique in the history, so a lesson sent again (its answer lost on the way, or a
// restart between) is never kept twice.
struct SentLesson {
  std::string id;  // the page's name for the lesson ("" when it has none)
  HistoryRow row;
  bool results_saved = false;  // whether scores.DAT took it
  // Its problems, kept with it (and, like it, once): they stay the caller's.
  std::span<const ProblemDetail> problems{};
};

// What the history knows of the lesson sent under one name.
struct SentLessonState {
  bool kept = false;  // the rest holds only when it is kept
  HistoryRow row;
  bool results_saved = false;
  bool superseded = false;  // a later lesson of the same child, tutor and mode is kept
};

class History {
 public:
  // Opens (creating) FOLDER/history.db in WAL mode; throws std::runtime_error when it cannot.
  explicit History(const std::filesystem::path& folder);
  // Opens FOLDER/history.db as it is, only to read it: no set-up, nothing created, for the
  // questions every device asks (the work set for its child); throws std::runtime_error
  // when there is no history or it cannot be read.
  struct ReadOnly {};
  History(const std::filesystem::path& folder, ReadOnly);
  ~History();
  History(const History&) = delete;
  History& operator=(const History&) = delete;
  // Appends finished test lessons, in order, in one transaction: all of them or, when it
  // throws std::runtime_error, none.
  void append(std::span<const HistoryRow> rows);
  // The same for one lesson.
  void append(const HistoryRow& row);
  // One lesson and its problems, together in one transaction (neither when it throws).
  void append(const HistoryRow& row, std::span<const ProblemRow> problems);
  // Appends LESSONS, in order, and marks those kept under SAVED_NOW as taken by scores.DAT,
  // all in one transaction (none of it when it throws); a lesson whose name is kept
  // already is not added again.
  void keep_sent(std::span<const SentLesson> lessons, std::span<const std::string> saved_now);
  // The lesson kept under the page's name ID.
  SentLessonState sent(const std::string& id);
  // Every row, oldest first.
  std::vector<HistoryRow> rows();

  // Appends the problems of finished test lessons, in order, in one transaction (none of
  // them when it throws).
  void append_problems(std::span<const ProblemRow> problems);
  // Every problem kept, oldest first.
  std::vector<ProblemRow> problems();
  // The problems of LESSON (the one of its date, time, child, tutor and mode), in order.
  std::vector<ProblemRow> lesson_problems(const HistoryRow& lesson);
  // The kinds of problems missed most, most first: at most KINDS of them, each with at
  // most EXAMPLES examples; by each tutor's divisor, or by the step the work went wrong at.
  std::vector<MissedKind> missed_by_divisor(int kinds, int examples);
  std::vector<MissedKind> missed_by_step(int kinds, int examples);

  // Keeps ASSIGNMENT (checked by the caller: assignment_problem) and returns its number.
  int set_assignment(const Assignment& assignment);
  // Withdraws assignment ID: no device is given it again, its lessons stay marked. False
  // when no assignment in force has that number.
  bool remove_assignment(int id);
  // Every assignment in force, oldest first.
  std::vector<Assignment> assignments();
  // The work set for the child NAME of class LABEL: of the assignments in force that reach
  // it (its own and its class's), the latest it has not done; none when it has done them all.
  std::optional<Assignment> assignment_for(const std::string& label, const std::string& name);
  // Each lesson marked as done for an assignment in force, with its number, oldest first.
  std::vector<std::pair<int, HistoryRow>> assignment_lessons();

  // The class list and its changes (class_list.cpp). Each change takes scores.DAT's record
  // lock, changes scores.DAT and the history together (neither when it fails), and keeps
  // what it changed as an undo step of TODAY (YYYY-MM-DD); steps of an earlier day are
  // forgotten. Each returns "" or why nothing was changed.
  //
  // Sets the class list of each class LIST names to the children it names there.
  std::string load_class_list(const std::vector<Child>& list, const std::string& today);
  // Every child of the class list, by class and name.
  std::vector<Child> class_list();
  // The child NAME of class LABEL is called NEW_NAME from now on, in both files and the list.
  std::string rename_child(const std::string& label, const std::string& name, const std::string& new_name,
                           const std::string& today);
  // FROM and INTO of class LABEL are one child, INTO: its record takes, for each tutor and
  // mode, the pair of whichever of the two did that lesson last; FROM's record goes.
  std::string merge_children(const std::string& label, const std::string& from, const std::string& into,
                             const std::string& today);
  // The child leaves scores.DAT, the history and the class list.
  std::string remove_child(const std::string& label, const std::string& name, const std::string& today);
  // Class LABEL's records and history are kept in ARCHIVE (a new folder: its own
  // scores.DAT and history.db, read as any class folder), then leave this folder's.
  std::string archive_class(const std::string& label, const std::filesystem::path& archive, const std::string& today);
  // The latest change of TODAY not undone yet, if any.
  std::optional<UndoStep> undo_step(const std::string& today);
  // Puts back what the latest change of TODAY changed: the children's records where they
  // were, their lessons, the class list (an archive made is deleted).
  std::string undo(const std::string& today);

 private:
  void set_up();  // WAL mode and the table
  // Runs `sql`, which adds `column` (and what goes with it) to the lessons of a history
  // made before it, unless the column is there; another program may be doing the same.
  void add_columns_once(const std::string& column, const char* sql);
  // Marks the lesson just inserted as ROW with the assignment it did, if any.
  void mark_assignment(const HistoryRow& row);
  void run(const char* sql, const char* what);  // throws "WHAT path: why"
  // Inserts ROWS (marking each with its assignment), and PROBLEMS, inside a transaction
  // the caller holds.
  void insert_lessons(std::span<const HistoryRow> rows);
  void insert_problems(std::span<const ProblemRow> problems);
  // Runs WRITES in one transaction: all of them, or none when it throws.
  void transaction(const std::function<void()>& writes);
  // Runs CHANGE on scores.DAT's records (whole, in order) under its lock and in one
  // history transaction, keeping the undo step WHAT; writes the records it leaves.
  std::string change_together(const std::string& what, const std::string& today,
                              const std::function<std::string(std::vector<std::string>&, int step)>& change);
  void forget_old_steps(const std::string& today);
  std::filesystem::path folder_;
  sqlite3* db_ = nullptr;
  std::string path_;
};

}  // namespace slate::classroom
