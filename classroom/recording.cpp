// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/recording.h"

#include <map>
#include <optional>
#include <stdexcept>

#include "classroom/class_table.h"
#include "classroom/history.h"
#include "common/results_file.h"

namespace slate::classroom {

namespace {

HistoryRow history_row(const Recording& r) {
  return {r.date,     r.time,  r.label,        r.name, program_for_slot(r.program_slot), r.exercise_slot + 2,
          r.problems, r.right, r.assignment_id};
}

ResultChange change_of(const HistoryRow& row) {
  return {row.label, row.name, slot_for_program(row.program), row.mode - 2, row.problems, row.right};
}

}  // namespace

// The recording itself, through HISTORY (none: it could not be opened, HISTORY_ERROR says why).
std::vector<RecordingOutcome> record_sent(const std::filesystem::path& folder,
                                          std::span<const SentRecording> recordings, History* history,
                                          std::string history_error);

std::vector<RecordingOutcome> record_sent(const std::filesystem::path& folder,
                                          std::span<const SentRecording> recordings) {
  if (recordings.empty()) return {};
  std::optional<History> opened;
  std::string history_error;
  try {
    opened.emplace(folder);
  } catch (const std::exception& e) {
    history_error = e.what();
  }
  return record_sent(folder, recordings, opened ? &*opened : nullptr, history_error);
}

std::vector<RecordingOutcome> record_sent(const std::filesystem::path& folder,
                                          std::span<const SentRecording> recordings, History& history) {
  if (recordings.empty()) return {};
  return record_sent(folder, recordings, &history, "");
}

std::vector<RecordingOutcome> record_sent(const std::filesystem::path& folder,
                                          std::span<const SentRecording> recordings, History* history,
                                          std::string history_error) {
  std::vector<RecordingOutcome> outcomes(recordings.size());

  // What each recording needs: a lesson new to the history is written to both files; one
  // the history keeps is answered at once, or written again to scores.DAT alone when that
  // could not take it before.
  enum class Step { write, save_again, answered, as_before };
  std::vector<Step> steps(recordings.size(), Step::write);
  std::vector<std::size_t> first_of(recordings.size());
  std::map<std::string, std::size_t> named;
  std::vector<ResultChange> changes;
  std::vector<std::size_t> change_at(recordings.size());
  for (std::size_t i = 0; i < recordings.size(); ++i) {
    const SentRecording& sent = recordings[i];
    std::optional<HistoryRow> kept;
    if (!sent.id.empty()) {
      auto [first, fresh] = named.emplace(sent.id, i);
      if (!fresh) {
        steps[i] = Step::as_before;
        first_of[i] = first->second;
        continue;
      }
      if (history) {
        try {
          SentLessonState state = history->sent(sent.id);
          if (state.kept && (state.results_saved || state.superseded)) {
            steps[i] = Step::answered;
            continue;
          }
          if (state.kept) {
            steps[i] = Step::save_again;
            kept = state.row;  // the lesson as it came first
          }
        } catch (const std::exception& e) {
          history_error = e.what();
          history = nullptr;
        }
      }
    }
    change_at[i] = changes.size();
    if (kept) {
      changes.push_back(change_of(*kept));
    } else {
      const Recording& r = sent.recording;
      changes.push_back({r.label, r.name, r.program_slot, r.exercise_slot, r.problems, r.right});
    }
  }

  // A batch only of lessons answered already leaves scores.DAT alone, not even locked.
  std::vector<RecordOutcome> results;
  if (!changes.empty()) results = record_results((folder / results_file_name).string(), changes);
  // The lessons are kept in the history whatever became of scores.DAT: the history is
  // complete, and a lesson sent again is known.
  std::vector<SentLesson> lessons;
  std::vector<std::string> saved_now;
  for (std::size_t i = 0; i < recordings.size(); ++i) {
    if (steps[i] != Step::write && steps[i] != Step::save_again) continue;
    const std::string& error = results[change_at[i]].error;
    outcomes[i].results_error = error;
    if (steps[i] == Step::save_again) {
      if (error.empty()) saved_now.push_back(recordings[i].id);
    } else {
      lessons.push_back({recordings[i].id, history_row(recordings[i].recording), error.empty(),
                         recordings[i].recording.problem_details});
    }
  }
  if (history) {
    try {
      history->keep_sent(lessons, saved_now);
    } catch (const std::exception& e) {
      history_error = e.what();
    }
  }
  for (std::size_t i = 0; i < recordings.size(); ++i) {
    if (steps[i] == Step::as_before) {
      outcomes[i] = outcomes[first_of[i]];
    } else if (steps[i] != Step::answered) {
      outcomes[i].history_error = history_error;
    }
  }
  return outcomes;
}

std::vector<RecordingOutcome> record_all(const std::filesystem::path& folder, std::span<const Recording> recordings) {
  std::vector<SentRecording> unnamed;
  for (const Recording& r : recordings) unnamed.push_back({r, ""});
  return record_sent(folder, unnamed);
}

RecordingOutcome record(const std::filesystem::path& folder, const Recording& recording) {
  return record_all(folder, std::span(&recording, 1)).front();
}

}  // namespace slate::classroom
