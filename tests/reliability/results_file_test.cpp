// SPDX-License-Identifier: GPL-3.0-or-later
// The results file under stress: two programs recording at the same moment, a process
// killed in the middle of recording, a folder where the file cannot be written, and a
// full disk, for one lesson and for a batch.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/program.h"
#include "common/results_file.h"
#include "common/text_grid.h"
#include "platform/headless/headless_device.h"
#include "tests/support/recorder.h"
#include "tests/support/session.h"

namespace {

using slate::testing::TempFolder;

std::string writer() { return std::string(std::getenv("SLATE_BIN")) + "/results_writer"; }

pid_t spawn(const std::vector<std::string>& args) {
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

int wait_for(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Splits the file into records and checks that every record is whole and well formed.
std::map<std::string, std::string> records_of(const std::string& bytes) {
  EXPECT_EQ(bytes.size() % 54, 0u) << "the file holds a torn record";
  std::map<std::string, std::string> by_child;
  for (std::size_t i = 0; i + 54 <= bytes.size(); i += 54) {
    std::string r = bytes.substr(i, 54);
    std::string who = r.substr(0, 22);
    EXPECT_EQ(by_child.count(who), 0u) << "two records for " << who;
    for (char c : r.substr(22)) EXPECT_TRUE(c >= '0' && c <= '9') << "record " << i / 54 + 1 << ": " << r;
    by_child[who] = r.substr(22);
  }
  return by_child;
}

TEST(ReliabilityResultsFile, TwoProgramsRecordingAtOnceLoseNothing) {
  TempFolder dir;
  // Many children from two processes at once: each gets exactly one record.
  std::vector<pid_t> pids;
  for (int k = 0; k < 2; ++k)
    for (int c = 0; c < 10; ++c)
      pids.push_back(
          spawn({writer(), "K" + std::to_string(k) + "c" + std::to_string(c), "Room " + std::to_string(k), "5", "2"}));
  // And one child recorded many times by both at once, in different tutors' slots.
  pid_t a = spawn({writer(), "Same", "Room 9", "99", "1"});
  pid_t b = spawn({writer(), "Same", "Room 9", "99", "2"});
  for (pid_t p : pids) EXPECT_EQ(wait_for(p), 0);
  EXPECT_EQ(wait_for(a), 0);
  EXPECT_EQ(wait_for(b), 0);
  auto records = records_of(dir.read("scores.DAT"));
  EXPECT_EQ(records.size(), 21u);
  // Neither process overwrote the other's last result (lesson 99: 99 problems, 93 right),
  // though both read and wrote the same record a hundred times at once.
  std::string same = records.at(std::string("Room 9         Same   "));
  EXPECT_EQ(same.substr(4, 4), "9993") << same;   // slot 1, exercise 2
  EXPECT_EQ(same.substr(12, 4), "9993") << same;  // slot 2, exercise 2
}

TEST(ReliabilityResultsFile, KilledWhileRecordingLeavesWholeRecords) {
  TempFolder dir;
  std::mt19937 rng(20261220);
  for (int round = 0; round < 20; ++round) {
    pid_t p = spawn({writer(), "Kid" + std::to_string(round % 4), "Room 1", "1000", "2"});
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(200, 20000)(rng)));
    kill(p, SIGKILL);
    wait_for(p);
    auto records = records_of(dir.read("scores.DAT"));
    EXPECT_LE(records.size(), 4u);
  }
}

TEST(ReliabilityResultsFile, UnwritableFileIsSaidAndTheLessonGoesOn) {
  TempFolder dir;
  // A folder in the file's place cannot be opened as a file, even by root.
  ASSERT_EQ(mkdir((dir.path() + "/scores.DAT").c_str(), 0755), 0);
  slate::testing::Recorder p("Anna", "Room 5");
  slate::Console& console = p.console;
  console.set_cursor(12, 5);
  testing::internal::CaptureStderr();
  p.program.record_results(2, 2, 10, 7);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("results not saved"), std::string::npos) << err;
  EXPECT_NE(slate::decode_text(console.frame())[24].find("Results not saved"), std::string::npos)
      << "the failure is said on the bottom row";
  EXPECT_EQ(console.cursor_row(), 12) << "the lesson's own text goes on where it was";
  EXPECT_EQ(console.cursor_column(), 5);
}

// What BODY says, run in a child process whose files may not grow past `limit_bytes`, as
// on a full disk (the size-limit signal ignored, so a write past it fails); with what the
// child wrote on standard error before it.
std::string said_on_full_disk(rlim_t limit_bytes, const std::function<std::string()>& body) {
  int out[2];
  if (pipe(out) != 0) return "no pipe";
  pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    dup2(out[1], 2);
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{limit_bytes, limit_bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string said = body();
    ssize_t put = write(out[1], said.data(), said.size());
    _exit(put == static_cast<ssize_t>(said.size()) ? 0 : 1);
  }
  close(out[1]);
  std::string said;
  char buf[512];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
  close(out[0]);
  EXPECT_EQ(wait_for(pid), 0) << said;
  return said;
}

// A tutor's end of a mode 4 lesson (7 right of 10, then choice 4) on a full disk: what it
// said on standard error, then its row 25.
std::string end_lesson_on_full_disk(const std::string& name, rlim_t limit_bytes) {
  return said_on_full_disk(limit_bytes, [&] {
    slate::testing::Recorder p(name, "Room 5");
    p.keys("4");
    p.program.mode = 4;
    p.program.score = 7;
    p.program.problems_done = 10;
    try {
      p.program.end_lesson();
    } catch (const slate::EndProgram&) {
    }
    return "row 25: " + slate::decode_text(p.console.frame())[24];
  });
}

std::string kids_file() {
  std::string records;
  for (int i = 0; i < 18; ++i) records += "Room 5         Kid" + std::to_string(10 + i) + "  " + std::string(32, '0');
  return records;
}

TEST(ReliabilityResultsFile, AFullDiskLeavesTheFileAsItWasAndTheFailureIsSaid) {
  const std::string records = kids_file();
  // Each time there is room for part of the record only: the write would tear it.
  struct Case {
    const char* what;
    std::string file;
    rlim_t limit_bytes;
  };
  for (const Case& c :
       {Case{"after whole records", records, 1000}, Case{"after a partial record", records + "Room 7   ", 1000},
        Case{"over her own partial record", records + "Room 5         Anna   0000", 1000}}) {
    TempFolder dir;
    dir.write("scores.DAT", c.file);
    std::string said = end_lesson_on_full_disk("Anna", c.limit_bytes);
    EXPECT_EQ(dir.read("scores.DAT"), c.file) << c.what;
    EXPECT_NE(said.find("slate: results not saved: cannot write scores.DAT"), std::string::npos)
        << c.what << ": " << said;
    EXPECT_NE(said.find("row 25: Results not saved: cannot write file."), std::string::npos)
        << c.what << ": the message stays under the closing menu: " << said;
  }
  // A child the full file already holds keeps her results in her own record.
  TempFolder dir;
  dir.write("scores.DAT", records);
  std::string said = end_lesson_on_full_disk("Kid12", records.size());
  std::string file = dir.read("scores.DAT");
  EXPECT_EQ(file.substr(0, 108) + file.substr(162), records.substr(0, 108) + records.substr(162));
  EXPECT_EQ(file.substr(108 + 22, 32),
            "00000000"
            "0000"
            "1007" +
                std::string(16, '0'))
      << said;
  EXPECT_EQ(said.find("not saved"), std::string::npos) << said;
}

// A batch on a full disk: the children already in the file get their changes, the new
// child's record cannot be added (twice), and neither failure is taken for the others'.
TEST(ReliabilityResultsFile, ABatchOnAFullDiskFailsOnlyTheRecordsThatCannotBeWritten) {
  const std::string records = kids_file();
  TempFolder dir;
  dir.write("scores.DAT", records);
  const std::vector<slate::ResultChange> batch = {{"Room 5", "Kid12", 2, 2, 10, 7},
                                                  {"Room 5", "Anna", 2, 2, 9, 9},
                                                  {"Room 5", "Kid13", 1, 1, 5, 4},
                                                  {"Room 5", "Anna", 1, 1, 1, 1},
                                                  {"Room 5", "Kid12", 1, 2, 6, 6}};
  std::string said = said_on_full_disk(records.size(), [&] {
    std::string errors;
    for (const slate::RecordOutcome& out : slate::record_results("scores.DAT", batch)) errors += "[" + out.error + "]";
    return errors;
  });
  const std::string too_large = "[cannot write scores.DAT: " + std::string(std::strerror(EFBIG)) + "]";
  EXPECT_EQ(said, "[]" + too_large + "[]" + too_large + "[]");
  std::string want = records;
  want.replace(2 * 54 + 22, 32,
               "0000"
               "0606"
               "0000"
               "1007" +
                   std::string(16, '0'));
  want.replace(3 * 54 + 22, 32, "0504" + std::string(28, '0'));
  EXPECT_EQ(dir.read("scores.DAT"), want) << "the others byte for byte, and no part of Anna's record";
}

}  // namespace
