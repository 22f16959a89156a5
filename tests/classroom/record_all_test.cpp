// SPDX-License-Identifier: GPL-3.0-or-later
// Recordings as the class server's writer takes them, several at once: scores.DAT in one
// pass, the history rows in one transaction, and an outcome for each recording.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "classroom/history.h"
#include "classroom/recording.h"
#include "tests/classroom/process.h"
#include "tests/support/session.h"

namespace slate::testing {
namespace {

using namespace slate::classroom;

// Anna twice, Ben between.
const std::vector<Recording> batch = {{"Room 5", "Anna", 2, 2, 2, 1, "2027-03-04", "12:35:00"},
                                      {"Room 5", "Ben", 1, 1, 5, 5, "2027-03-04", "12:35:01"},
                                      {"Room 5", "Anna", 3, 1, 4, 3, "2027-03-04", "12:36:00"}};
// Three recordings give two records: Anna's second lesson goes into the record her first one made.
// The digits are places of four, problems then right answers. Her 2, 2 lesson lands at digit 12 as
// 0201 and her 3, 1 lesson at digit 16 as 0403, while Ben's 1, 1 lesson lands at digit 0 as 0505.
const std::string batch_records = std::string("Room 5         Anna   ") +
                                  "00000000"
                                  "0000"
                                  "0201"
                                  "0403" +
                                  std::string(12, '0') + "Room 5         Ben    " + "0505" + std::string(28, '0');
// The history merges nothing, so Anna has two rows. In this batch the first number after the name
// picks the program (1 groupquo, 2 longquo, 3 pointquo) and the second the mode (1 gives 3, 2
// gives 4).
const std::vector<HistoryRow> batch_rows = {{"2027-03-04", "12:35:00", "Room 5", "Anna", "longquo", 4, 2, 1},
                                            {"2027-03-04", "12:35:01", "Room 5", "Ben", "groupquo", 3, 5, 5},
                                            {"2027-03-04", "12:36:00", "Room 5", "Anna", "pointquo", 3, 4, 3}};

TEST(ClassroomRecordAll, ABatchKeepsEveryResultAndEveryHistoryRowInOrder) {
  TempFolder folder;
  std::vector<RecordingOutcome> out = record_all(folder.path(), batch);
  ASSERT_EQ(out.size(), batch.size());
  for (const RecordingOutcome& o : out) EXPECT_EQ(o.results_error + o.history_error, "");
  EXPECT_EQ(folder.read("scores.DAT"), batch_records);
  EXPECT_EQ(describe(History(folder.path()).rows()), describe(batch_rows));

  TempFolder empty;
  EXPECT_TRUE(record_all(empty.path(), {}).empty());
  EXPECT_TRUE(std::filesystem::is_empty(empty.path())) << "no file made for nothing";
}

TEST(ClassroomRecordAll, AFileThatCannotBeWrittenIsSaidForEachRecordingAndTheOtherFileIsKept) {
  for (const char* blocked : {"scores.DAT", "history.db"}) {
    SCOPED_TRACE(blocked);
    TempFolder folder;
    // A folder under the file's name can't be opened for writing, even by root, so this works
    // whoever runs the tests.
    std::filesystem::create_directory(folder.path() + "/" + blocked);
    std::vector<RecordingOutcome> out = record_all(folder.path(), batch);
    ASSERT_EQ(out.size(), batch.size());
    const bool results_blocked = std::string(blocked) == "scores.DAT";
    for (const RecordingOutcome& o : out) {
      // The batch shares one pass and one transaction, so a blocked file fails all three
      // recordings, and each outcome has to name it.
      EXPECT_NE((results_blocked ? o.results_error : o.history_error).find(blocked), std::string::npos);
      EXPECT_EQ(results_blocked ? o.history_error : o.results_error, "");
    }
    if (results_blocked)
      EXPECT_EQ(describe(History(folder.path()).rows()), describe(batch_rows));
    else
      EXPECT_EQ(folder.read("scores.DAT"), batch_records);
  }
}

// Lessons sent by pages, under the pages' names for them.
TEST(ClassroomRecordSent, ALessonSentTwiceInABatchOrAgainLaterIsKeptOnce) {
  TempFolder folder;
  const SentRecording anna{batch[0], "a"}, ben{batch[1], "b"};
  std::vector<RecordingOutcome> out = record_sent(folder.path(), std::vector<SentRecording>{anna, ben, anna});
  ASSERT_EQ(out.size(), 3u);
  for (const RecordingOutcome& o : out) EXPECT_EQ(o.results_error + o.history_error, "");
  out = record_sent(folder.path(), std::vector<SentRecording>{ben, {batch[2], ""}, {batch[2], ""}});
  for (const RecordingOutcome& o : out) EXPECT_EQ(o.results_error + o.history_error, "");
  // Lessons without a name are each a lesson of their own.
  EXPECT_EQ(describe(History(folder.path()).rows()),
            describe({batch_rows[0], batch_rows[1], batch_rows[2], batch_rows[2]}));
}

TEST(ClassroomRecordSent, ALessonScoresDatMissedIsSavedWhenSentAgainUnlessALaterOneTookItsPlace) {
  TempFolder folder;
  const std::string scores = folder.path() + "/scores.DAT";
  const Recording older{"Room 5", "Anna", 2, 2, 10, 3, "2027-03-04", "12:00:00"};
  const Recording later{"Room 5", "Anna", 2, 2, 10, 9, "2027-03-04", "12:30:00"};
  const Recording ben{"Room 5", "Ben", 2, 2, 10, 5, "2027-03-04", "12:01:00"};
  std::filesystem::create_directory(scores);
  for (const SentRecording& s : {SentRecording{older, "old"}, SentRecording{ben, "ben"}})
    EXPECT_NE(record_sent(folder.path(), std::span(&s, 1)).front().results_error, "");
  std::filesystem::remove(scores);
  const SentRecording newer{later, "new"};
  EXPECT_EQ(record_sent(folder.path(), std::span(&newer, 1)).front().results_error, "");

  // Sent again with other counts under the same name: the lesson as it came first is saved.
  Recording ben_changed = ben;
  ben_changed.right = 0;
  std::vector<RecordingOutcome> out =
      record_sent(folder.path(), std::vector<SentRecording>{{older, "old"}, {ben_changed, "ben"}});
  for (const RecordingOutcome& o : out) EXPECT_EQ(o.results_error + o.history_error, "");
  EXPECT_EQ(folder.read("scores.DAT"), std::string("Room 5         Anna   ") + std::string(12, '0') + "1009" +
                                           std::string(16, '0') + "Room 5         Ben    " + std::string(12, '0') +
                                           "1005" + std::string(16, '0'))
      << "Anna's later lesson stays; Ben's is saved as it came";
  EXPECT_EQ(History(folder.path()).rows().size(), 3u);
}

}  // namespace
}  // namespace slate::testing
