// The results file under stress: two programs recording at the same moment, a process
// killed in the middle of recording, and a folder where the file cannot be written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/program.h"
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

TEST(ResultsFile, TwoProgramsRecordingAtOnceLoseNothing) {
  TempFolder dir;
  // Many children from two processes at once: each gets exactly one record.
  std::vector<pid_t> pids;
  for (int k = 0; k < 2; ++k)
    for (int c = 0; c < 10; ++c)
      pids.push_back(spawn({writer(), "K" + std::to_string(k) + "c" + std::to_string(c), "Room " + std::to_string(k), "5", "2"}));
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

TEST(ResultsFile, KilledWhileRecordingLeavesWholeRecords) {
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

TEST(ResultsFile, UnwritableFileIsSaidAndTheLessonGoesOn) {
  TempFolder dir;
  // A folder in the file's place cannot be opened as a file, even by root.
  ASSERT_EQ(mkdir((dir.path() + "/scores.DAT").c_str(), 0755), 0);
  slate::testing::Recorder p("Anna", "Room 5");
  slate::Console& console = p.console;
  console.set_cursor(12, 5);
  testing::internal::CaptureStderr();
  p.record_results(2, 2, 10, 7);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("results not saved"), std::string::npos) << err;
  EXPECT_NE(slate::decode_text(console.frame())[24].find("Results not saved"), std::string::npos)
      << "the failure is said on the bottom row";
  EXPECT_EQ(console.cursor_row(), 12) << "the lesson's own text goes on where it was";
  EXPECT_EQ(console.cursor_column(), 5);
}

}  // namespace
