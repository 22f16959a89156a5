// SPDX-License-Identifier: GPL-3.0-or-later
// Finished test lessons recorded where the class keeps its results: each child's record in
// scores.DAT, then a row of the history beside it.
#pragma once
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "common/problem_log.h"

namespace slate::classroom {

class History;

struct Recording {
  std::string label, name;
  int program_slot = 0, exercise_slot = 0;  // 1-3, 1-2 (mode = exercise_slot + 2)
  int problems = 0, right = 0;
  std::string date, time;                        // YYYY-MM-DD, HH:MM:SS of the lesson's end
  std::vector<ProblemDetail> problem_details{};  // its problems, in order (none from an older page)
  int assignment_id = 0;                         // the teacher's assignment the device says it did; 0: none said
};
struct RecordingOutcome {
  std::string results_error;
  std::string history_error;
};
// A lesson as a page sends it to the class server: with the page's own name for it ("" when
// none), under which the history keeps it, so that a lesson sent again is recorded once.
struct SentRecording {
  Recording recording;
  std::string id;
};

// All of RECORDINGS, in order: scores.DAT in FOLDER under one hold of its lock and one
// flush (slate::record_results), then their history rows in one transaction. One outcome
// per recording; a history error is said in each and never undoes or blocks the results.
std::vector<RecordingOutcome> record_all(const std::filesystem::path& folder, std::span<const Recording> recordings);
// The same for lessons pages sent. A lesson whose name the history holds (sent before, or
// twice in RECORDINGS) is answered with what became of it, and kept no second time; only
// when scores.DAT could not take it then, it is written there now, unless a later lesson
// of the same child in the same slot has been kept since.
std::vector<RecordingOutcome> record_sent(const std::filesystem::path& folder,
                                          std::span<const SentRecording> recordings);
// The same through HISTORY, FOLDER's history held open by the caller between batches: a
// history opened afresh reads its whole log again first, which grows with the log.
std::vector<RecordingOutcome> record_sent(const std::filesystem::path& folder,
                                          std::span<const SentRecording> recordings, History& history);
// The same for one recording.
RecordingOutcome record(const std::filesystem::path& folder, const Recording& recording);

}  // namespace slate::classroom
