// SPDX-License-Identifier: GPL-3.0-or-later
// One recording, as the class server makes it: scores.DAT first, then the history; a
// failure of either never stops the other.
#include <gtest/gtest.h>

#include <filesystem>

#include "classroom/history.h"
#include "classroom/recording.h"
#include "tests/classroom/process.h"
#include "tests/support/session.h"

namespace slate::testing {
namespace {

using namespace slate::classroom;

// The same lesson as answers_only_row: two problems, one right. The 2, 2 before them comes out in
// the history as longquo, mode 4.
const Recording anna{"Room 5", "Anna", 2, 2, 2, 1, "2027-03-04", "12:35:00"};
// The 22 bytes of label and name are followed by 12 zeros, 02 problems and 01 right, then 16
// zeros: 32 digits, 54 bytes in all.
const std::string anna_record = std::string("Room 5         Anna   ") +
                                "00000000"
                                "0000"
                                "0201" +
                                std::string(16, '0');

TEST(ClassroomRecording, KeepsTheResultsAndTheHistoryRow) {
  TempFolder folder;
  RecordingOutcome out = record(folder.path(), anna);
  EXPECT_EQ(out.results_error, "");
  EXPECT_EQ(out.history_error, "");
  EXPECT_EQ(folder.read("scores.DAT"), anna_record);
  EXPECT_EQ(describe(History(folder.path()).rows()), describe(std::vector<classroom::HistoryRow>{answers_only_row()}));
}

TEST(ClassroomRecording, HistoryThatCannotBeWrittenLeavesTheResultsWhole) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() + "/history.db");
  RecordingOutcome out = record(folder.path(), anna);
  EXPECT_EQ(out.results_error, "");
  // The message has to name the file, so that whoever reads it knows which of the two was not
  // kept.
  EXPECT_NE(out.history_error.find("history.db"), std::string::npos) << out.history_error;
  EXPECT_EQ(folder.read("scores.DAT"), anna_record);
}

TEST(ClassroomRecording, ResultsThatCannotBeWrittenStillReachTheHistory) {
  TempFolder folder;
  // The results are written first, so this failure comes before the history is touched and must
  // not end the recording early.
  std::filesystem::create_directory(folder.path() + "/scores.DAT");
  RecordingOutcome out = record(folder.path(), anna);
  EXPECT_NE(out.results_error, "");
  EXPECT_EQ(out.history_error, "");
  EXPECT_EQ(History(folder.path()).rows().size(), 1u);
}

}  // namespace
}  // namespace slate::testing
