// One finished test lesson recorded where the class keeps its results: the child's record
// in scores.DAT, then a row of the history beside it.
#pragma once
#include <filesystem>
#include <string>

namespace slate::classroom {

struct Recording {
  std::string label, name;
  int program_slot = 0, exercise_slot = 0;  // 1-3, 1-2 (mode = exercise_slot + 2)
  int problems = 0, right = 0;
  std::string date, time;                   // YYYY-MM-DD, HH:MM:SS of the lesson's end
};
struct RecordingOutcome { std::string results_error; std::string history_error; };
// scores.DAT in FOLDER (through slate::record_result, under its lock), then the history
// row; a history error never undoes or blocks the results.
RecordingOutcome record(const std::filesystem::path& folder, const Recording& recording);

}  // namespace slate::classroom
