// SPDX-License-Identifier: GPL-3.0-or-later
// A whole class recording into one folder at once: forty devices through the server and
// desktop programs beside it, every record and history row accounted for; and a server
// killed in the middle of recordings, which leaves whole records.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "classroom/history.h"
#include "tests/classroom/process.h"
#include "tests/server/server_process.h"

namespace slate::testing {
namespace {

std::string two(int v) { return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10); }
std::string fit(const std::string& s, std::size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

// Every record of a results file by child (label and name), each checked whole.
std::map<std::string, std::string> whole_records(const std::string& bytes) {
  EXPECT_EQ(bytes.size() % 54, 0u) << "a torn record";
  std::map<std::string, std::string> records;
  for (std::size_t at = 0; at + 54 <= bytes.size(); at += 54) {
    std::string r = bytes.substr(at, 54);
    EXPECT_EQ(r.substr(22).find_first_not_of("0123456789"), std::string::npos) << r;
    EXPECT_TRUE(records.emplace(r.substr(0, 22), r).second) << "two records for " << r.substr(0, 22);
  }
  return records;
}

// Lesson L of child C: each of the six tutor and mode slots once, its counts from C and L.
struct Lesson {
  int slot, exercise, problems, right;
};
Lesson lesson(int c, int l) {
  int problems = 2 + (c + l) % 9;
  return {1 + l % 3, 1 + (l / 3) % 2, problems, (c * l) % (problems + 1)};
}
constexpr int lessons_each = 6;

TEST(ServerClassAtOnce, FortyDevicesAndDesktopProgramsRecordIntoOneFolderLosingNothing) {
  ClassSite site;
  // Children recorded before, who take no lesson now: their records stay as they are.
  std::string before;
  for (int i = 0; i < 3; ++i)
    before += fit("Last year", 15) + fit("Old" + std::to_string(i), 7) + std::string(31, '0') + "9";
  std::ofstream(site.folder + "/scores.DAT", std::ios::binary) << before;
  ServerProcess server(site);

  // Desktop programs in the same folder at the same time: whole longquo test lessons.
  constexpr int desktops = 6;
  auto old_folder = std::filesystem::current_path();
  std::filesystem::current_path(site.folder);
  std::vector<pid_t> programs;
  for (int d = 0; d < desktops; ++d)
    programs.push_back(start({bin("longquo"), "--headless", "--name", "Desk" + std::to_string(d), "--label", "Room 5",
                              "--keys", answers_only_lesson}));
  std::filesystem::current_path(old_folder);

  constexpr int children = 40;
  std::atomic<int> refused{0};
  std::vector<std::thread> devices;
  for (int c = 0; c < children; ++c)
    devices.emplace_back([&, c] {
      httplib::Client device = server.client(device_address(c));
      for (int l = 0; l < lessons_each; ++l) {
        Lesson x = lesson(c, l);
        auto r = device.Post("/api/record",
                             recording_body("Class " + std::to_string(c % 3), "Kid" + std::to_string(c), x.slot,
                                            x.exercise, x.problems, x.right),
                             "application/json");
        if (!r || r->status != 200) {
          ++refused;
          ADD_FAILURE() << "Kid" << c << " lesson " << l << ": "
                        << (r ? std::to_string(r->status) + " " + r->body : httplib::to_string(r.error()));
        }
      }
    });
  for (auto& d : devices) d.join();
  for (pid_t p : programs) EXPECT_EQ(wait_for(p), 10) << "a desktop lesson ends waiting at its closing menu";
  EXPECT_EQ(refused, 0);

  std::string bytes = site.read("scores.DAT");
  EXPECT_EQ(bytes.substr(0, before.size()), before) << "the other records, byte for byte";
  auto records = whole_records(bytes);
  EXPECT_EQ(records.size(), 3u + children + desktops);
  for (int c = 0; c < children; ++c) {
    std::string digits(32, '0');
    for (int l = 0; l < lessons_each; ++l) {
      Lesson x = lesson(c, l);
      digits.replace(static_cast<std::size_t>(8 * (x.slot - 1) + 4 * (x.exercise - 1)), 4,
                     two(x.problems) + two(x.right));
    }
    std::string who = fit("Class " + std::to_string(c % 3), 15) + fit("Kid" + std::to_string(c), 7);
    EXPECT_EQ(records[who], who + digits);
  }
  for (int d = 0; d < desktops; ++d) {
    std::string who = fit("Room 5", 15) + fit("Desk" + std::to_string(d), 7);
    EXPECT_EQ(records[who], who + std::string(12, '0') + "0201" + std::string(16, '0'));
  }

  // Every lesson in the history, each child's in the order it was sent.
  auto rows = classroom::History(site.folder).rows();
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(children * lessons_each + desktops));
  std::map<std::string, std::vector<std::string>> by_child;
  for (const auto& r : rows)
    by_child[r.label + "/" + r.name].push_back(r.program + " " + std::to_string(r.mode) + " " +
                                               std::to_string(r.right) + "/" + std::to_string(r.problems));
  const char* programs_by_slot[] = {"", "groupquo", "longquo", "pointquo"};
  for (int c = 0; c < children; ++c) {
    std::vector<std::string> want;
    for (int l = 0; l < lessons_each; ++l) {
      Lesson x = lesson(c, l);
      want.push_back(std::string(programs_by_slot[x.slot]) + " " + std::to_string(x.exercise + 2) + " " +
                     std::to_string(x.right) + "/" + std::to_string(x.problems));
    }
    EXPECT_EQ(by_child["Class " + std::to_string(c % 3) + "/Kid" + std::to_string(c)], want);
  }
  for (int d = 0; d < desktops; ++d)
    EXPECT_EQ(by_child["Room 5/Desk" + std::to_string(d)], std::vector<std::string>{"longquo 4 1/2"});
}

TEST(ServerClassAtOnce, AServerKilledWhileRecordingLeavesWholeRecords) {
  ClassSite site;
  std::mt19937 rng(20270304);
  constexpr int devices = 8;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ServerProcess server(site);
    std::atomic<bool> killed{false};
    std::atomic<int> recorded{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < devices; ++t)
      threads.emplace_back([&, t] {
        httplib::Client device = server.client(device_address(t));
        device.set_read_timeout(2);
        for (int l = 0; !killed && l < 1000; ++l) {
          Lesson x = lesson(t, l);
          auto r = device.Post(
              "/api/record", recording_body("Room 1", "K" + std::to_string(t), x.slot, x.exercise, x.problems, x.right),
              "application/json");
          if (r && r->status == 200) ++recorded;
        }
      });
    // Killed a while after the first recording was answered, in the middle of others.
    for (int wait = 0; recorded == 0 && wait < 1000; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(recorded, 0) << "the server records";
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 150)(rng)));
    EXPECT_EQ(server.stop(SIGKILL), -1);
    killed = true;
    for (auto& t : threads) t.join();
    auto records = whole_records(site.read("scores.DAT"));
    EXPECT_LE(records.size(), static_cast<std::size_t>(devices));
    // The history is whole too: it opens, and every row it holds is a lesson that was sent.
    std::vector<classroom::HistoryRow> rows;
    EXPECT_NO_THROW(rows = classroom::History(site.folder).rows());
    for (const auto& r : rows)
      EXPECT_TRUE(r.name.size() == 2 && r.name[0] == 'K' && r.problems >= 2 && r.right <= r.problems);
  }
}

}  // namespace
}  // namespace slate::testing
