/*
 * Stores finished lessons twice, in scores.DAT and in the history, from two lists built in the
 * order of the input. Each store reports its own error, so a caller can tell when only one of them
 * failed.
 */
#include "classroom/recording.h"

#include <stdexcept>

#include "classroom/class_table.h"
#include "classroom/history.h"
#include "common/results_file.h"

namespace slate::classroom {

std::vector<RecordingOutcome> record_all(const std::filesystem::path& folder, std::span<const Recording> recordings) {
  if (recordings.empty()) return {};
  std::vector<ResultChange> changes;
  std::vector<HistoryRow> rows;
  for (const Recording& r : recordings) {
    changes.push_back({r.label, r.name, r.program_slot, r.exercise_slot, r.problems, r.right});
    // Exercise slot 1 becomes mode 3, as in class_table.
    rows.push_back(
        {r.date, r.time, r.label, r.name, program_for_slot(r.program_slot), r.exercise_slot + 2, r.problems, r.right});
  }
  std::vector<RecordingOutcome> outcomes(recordings.size());
  std::vector<RecordOutcome> results = record_results((folder / results_file_name).string(), changes);
  for (std::size_t i = 0; i < outcomes.size(); ++i) outcomes[i].results_error = results[i].error;
  // The lessons are kept in the history whatever became of scores.DAT: the history is
  // complete, and scores.DAT is never touched again for them.
  try {
    // The temporary History closes the database when this statement ends. The append is one
    // transaction, so its failure is reported for every lesson.
    History(folder).append(rows);
  } catch (const std::exception& e) {
    for (RecordingOutcome& out : outcomes) out.history_error = e.what();
  }
  return outcomes;
}

RecordingOutcome record(const std::filesystem::path& folder, const Recording& recording) {
  return record_all(folder, std::span(&recording, 1)).front();
}

}  // namespace slate::classroom
