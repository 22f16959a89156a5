// SPDX-License-Identifier: GPL-3.0-or-later
// Recordings that reach the class server at the same moment are written as one batch:
// each is answered for itself, a failed one is never answered as recorded, and one lesson
// sent many times at once is kept once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <latch>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "classroom/history.h"
#include "tests/server/server_process.h"

namespace slate::testing {
namespace {

std::string fit(const std::string& s, std::size_t n) { return (s + std::string(n, ' ')).substr(0, n); }
std::string two(int v) { return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10); }

// While it lives, the files of the processes started may not grow past LIMIT bytes, as on
// a full disk (the size-limit signal ignored, so a write past it fails). Only the soft
// limit moves, so it can be put back.
class FullDiskForNewProcesses {
 public:
  explicit FullDiskForNewProcesses(rlim_t limit_bytes) {
    getrlimit(RLIMIT_FSIZE, &old_limit_);
    rlimit limit{limit_bytes, old_limit_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
  }
  ~FullDiskForNewProcesses() {
    setrlimit(RLIMIT_FSIZE, &old_limit_);
    signal(SIGXFSZ, old_handler_);
  }
  FullDiskForNewProcesses(const FullDiskForNewProcesses&) = delete;
  FullDiskForNewProcesses& operator=(const FullDiskForNewProcesses&) = delete;

 private:
  rlimit old_limit_{};
  sighandler_t old_handler_ = SIG_DFL;
};

// BODIES posted at the same moment, each from a device of its own; the status of each.
std::vector<int> post_at_once(const ServerProcess& server, const std::vector<std::string>& bodies) {
  std::vector<int> statuses(bodies.size(), 0);
  std::latch start(static_cast<std::ptrdiff_t>(bodies.size()));
  std::vector<std::thread> devices;
  for (std::size_t i = 0; i < bodies.size(); ++i)
    devices.emplace_back([&, i] {
      httplib::Client device = server.client(device_address(static_cast<int>(i)));
      start.arrive_and_wait();
      auto r = device.Post("/api/record", bodies[i], "application/json");
      statuses[i] = r ? r->status : -1;
    });
  for (auto& d : devices) d.join();
  return statuses;
}

TEST(ServerRecordingBatch, OnAFullDiskOnlyTheRecordingsThatCannotBeWrittenAreAnsweredAsFailed) {
  ClassSite site;
  // Twenty children the file holds, then records of nobody up to 2 MiB, where the disk is
  // full: the twenty can be written in place, a new child cannot be added. The history has
  // room for this class.
  constexpr int known = 20;
  std::string before;
  for (int c = 0; c < known; ++c)
    before += fit("Room 1", 15) + fit("Kid" + std::to_string(c), 7) + std::string(32, '0');
  const std::string nobody = fit("Last year", 15) + fit("Gone", 7) + std::string(32, '0');
  while (before.size() < (2u << 20)) before += nobody;
  std::ofstream(site.folder + "/scores.DAT", std::ios::binary) << before;
  { classroom::History made(site.folder); }  // made before the disk is full
  std::vector<std::string> bodies;
  for (int c = 0; c < known; ++c) {
    bodies.push_back(recording_body("Room 1", "Kid" + std::to_string(c), 2, 2, 10, c % 11));
    bodies.push_back(recording_body("Room 1", "New" + std::to_string(c), 2, 2, 10, c % 11));
  }
  std::vector<int> statuses;
  {
    std::unique_ptr<ServerProcess> server;
    {
      FullDiskForNewProcesses full(before.size());
      server = std::make_unique<ServerProcess>(site);
    }
    statuses = post_at_once(*server, bodies);
  }
  for (std::size_t i = 0; i < bodies.size(); ++i) EXPECT_EQ(statuses[i], i % 2 == 0 ? 200 : 500) << bodies[i];
  std::string want = before;
  for (int c = 0; c < known; ++c) want.replace(static_cast<std::size_t>(c) * 54 + 22 + 12, 4, "10" + two(c % 11));
  EXPECT_EQ(site.read("scores.DAT"), want) << "the known children's records changed, nothing else";
}

TEST(ServerRecordingBatch, OneLessonSentManyTimesAtOnceIsKeptOnce) {
  ClassSite site;
  ServerProcess server(site);
  std::vector<std::string> bodies(24, recording_body("Room 5", "Anna", 2, 2, 10, 7, R"(,"id":"lesson-1")"));
  bodies.push_back(recording_body("Room 5", "Ben", 1, 1, 5, 5, R"(,"id":"lesson-2")"));
  for (int status : post_at_once(server, bodies)) EXPECT_EQ(status, 200);
  auto rows = classroom::History(site.folder).rows();
  std::multiset<std::string> names;
  for (const auto& r : rows) names.insert(r.name);
  EXPECT_EQ(names, (std::multiset<std::string>{"Anna", "Ben"}));
  EXPECT_EQ(site.read("scores.DAT").size(), 2u * 54);
}

}  // namespace
}  // namespace slate::testing
