#include "classroom/recording.h"

#include <stdexcept>

#include "classroom/class_table.h"
#include "classroom/history.h"
#include "common/results_file.h"

namespace slate::classroom {

RecordingOutcome record(const std::filesystem::path& folder, const Recording& recording) {
  RecordingOutcome outcome;
  outcome.results_error = record_result((folder / results_file_name).string(), recording.label, recording.name,
                                        recording.program_slot, recording.exercise_slot, recording.problems,
                                        recording.right)
                              .error;
  // The lesson is kept in the history whatever became of scores.DAT: the history is
  // complete, and scores.DAT is never touched again for it.
  try {
    History(folder).append({recording.date, recording.time, recording.label, recording.name,
                            program_for_slot(recording.program_slot), recording.exercise_slot + 2,
                            recording.problems, recording.right});
  } catch (const std::exception& e) {
    outcome.history_error = e.what();
  }
  return outcome;
}

}  // namespace slate::classroom
