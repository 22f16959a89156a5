// SPDX-License-Identifier: GPL-3.0-or-later
// The tutors' results file, scores.DAT: one 54-byte record per child, the class label
// (15 bytes) and the name (7 bytes), each blank-filled, then 32 digits: for program slot
// 1-4 and exercise slot 1-2, the problems and the right answers as two digits each. A
// child is found again by exactly the same label and name, trailing blanks aside. Callers
// give and get the label and name in UTF-8; the record holds them in code page 1254
// (common/record_text.h), and a label or name with a letter that set lacks is refused.
// Needs no program and no console: the tutors and the class server use the same code.
#pragma once
#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace slate {

constexpr const char* results_file_name = "scores.DAT";
constexpr int results_record_length = 54;

// The 4 x 2 (problems, right) pairs of one child, indexed [program_slot 1-4][exercise_slot 1-2].
using LessonResults = std::array<std::array<std::array<int, 2>, 3>, 5>;

struct RecordOutcome {
  int record_number = 0;  // the child's record (from 1); 0 when it has none
  LessonResults results{};
  std::string error;  // "" on success
};

// One lesson's pair of counts for a child: slots outside 1-4 and 1-2 change no pair.
struct ResultChange {
  std::string label, name;
  int program_slot = 0, exercise_slot = 0;
  int problems = 0, right = 0;
};

// Under one hold of the record lock, for each change in order: finds the child (label, name;
// exact match after trimming trailing blanks) in the results file at `path`, adding a record
// when new, sets the pair and writes the record whole; then one flush for all of them. A
// child changed twice keeps both changes. `keep_alive` (may be empty) is called now and then
// during a long look-up. One outcome per change, in order: a write that fails leaves the
// file as it was before it and is said in that change's `error`; a flush that fails undoes
// every write and is said in each.
std::vector<RecordOutcome> record_results(const std::string& path, std::span<const ResultChange> changes,
                                          const std::function<void()>& keep_alive = {});
// The same for one change.
RecordOutcome record_result(const std::string& path, const std::string& label, const std::string& name,
                            int program_slot, int exercise_slot, int problems, int right,
                            const std::function<void()>& keep_alive = {});

// Every record of the file, for a class table (label and name trimmed, results decoded).
struct ChildRecord {
  std::string label, name;
  LessonResults results{};
};
// A missing or unreadable file has none.
std::vector<ChildRecord> read_all_results(const std::string& path);

// The two halves of record_result, for a program that reads and writes in two steps:
// finds the child's record or adds one of 32 zeros, and gives its results ...
RecordOutcome look_up_results(const std::string& path, const std::string& label, const std::string& name,
                              const std::function<void()>& keep_alive = {});
// ... and writes the child's record `record_number` whole; the error, or "".
std::string write_results_record(const std::string& path, int record_number, const std::string& label,
                                 const std::string& name, const LessonResults& results);

// The text without the blanks at its right end.
std::string trim_trailing_blanks(std::string text);

}  // namespace slate
