// SPDX-License-Identifier: GPL-3.0-or-later
// One device on the school network holding as many connections to the class server as it
// can, idle or sending a request a line a second: the children on other devices go on
// recording as if it were not there.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/server_process.h"

namespace slate::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// From 127.0.0.1: IDLE connections that never send a byte and SLOW ones that send a
// request's head a line a second; each one the server closes is opened again, once a
// second.
class HostileDevice {
 public:
  HostileDevice(int port, int idle, int slow) : port_(port), idle_(idle, -1), slow_(slow, -1) {
    thread_ = std::thread([this] { run(); });
  }
  ~HostileDevice() {
    stop_ = true;
    thread_.join();
    for (int fd : idle_) close_if_open(fd);
    for (int fd : slow_) close_if_open(fd);
  }
  HostileDevice(const HostileDevice&) = delete;
  HostileDevice& operator=(const HostileDevice&) = delete;

  bool all_opened_once() const { return opened_once_; }
  int opened() const { return opened_; }

 private:
  static void close_if_open(int fd) {
    if (fd >= 0) ::close(fd);
  }
  int open() const {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port_));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) return fd;
    close_if_open(fd);
    return -1;
  }
  static bool still_open(int fd) {
    char buffer[512];
    ssize_t n;
    while ((n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
    }
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
  // Opens again each connection the server closed.
  void reopen(std::vector<int>& fds, const std::string& first_line) {
    for (int& fd : fds) {
      if (fd >= 0 && still_open(fd)) continue;
      close_if_open(fd);
      if ((fd = open()) >= 0) {
        ++opened_;
        if (!first_line.empty()) ::send(fd, first_line.data(), first_line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      }
    }
  }
  void run() {
    for (int second = 0; !stop_; ++second) {
      reopen(idle_, "");
      reopen(slow_, "POST /api/record HTTP/1.1\r\n");
      opened_once_ = true;
      std::string line = "X-Line-" + std::to_string(second) + ": more to come\r\n";
      for (int fd : slow_)
        if (fd >= 0) ::send(fd, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      for (auto next = Clock::now() + std::chrono::seconds(1); !stop_ && Clock::now() < next;)
        std::this_thread::sleep_for(milliseconds(20));
    }
  }

  int port_;
  std::vector<int> idle_, slow_;
  std::atomic<bool> stop_{false}, opened_once_{false};
  std::atomic<int> opened_{0};
  std::thread thread_;
};

// Each connection is a descriptor in this process: allow as many as it may have.
bool allow_descriptors(rlim_t wanted) {
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_max < wanted) return false;
  if (files.rlim_cur < wanted) {
    files.rlim_cur = wanted;
    return ::setrlimit(RLIMIT_NOFILE, &files) == 0;
  }
  return true;
}

TEST(ServerHostileDevice, SlowAndIdleConnectionsFromOneAddressLeaveAnotherAddressRecording) {
  constexpr int idle = 1500, slow = 300;
  if (!allow_descriptors(idle + slow + 512)) GTEST_SKIP() << "this process may not open enough connections";
  ClassSite site;
  ServerProcess server(site);
  httplib::Client child = server.client("127.0.0.2");
  child.set_read_timeout(2);  // a server shut out fails at once rather than in ten seconds each
  auto record = [&](int lesson) {
    auto t = Clock::now();
    auto r = child.Post("/api/record", recording_body("Room 2", "Ben", 2, 1 + lesson % 2, 10, lesson % 11),
                        "application/json");
    auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - t);
    return r && r->status == 200 ? took : milliseconds::max();
  };
  // The round trip on this machine just now, before the device starts.
  milliseconds usual{0};
  for (int l = 0; l < 5; ++l) usual = std::max(usual, record(l));
  ASSERT_LT(usual, std::chrono::seconds(2));

  HostileDevice device(server.port(), idle, slow);
  while (!device.all_opened_once()) std::this_thread::sleep_for(milliseconds(10));
  // Over four seconds: the idle connections' first-byte deadline passes, the slow ones
  // send a few lines, and the device opens again those the server closed.
  for (int l = 0; l < 25; ++l) {
    milliseconds took = record(l);
    if (took > usual + milliseconds(100)) {
      ADD_FAILURE() << "lesson " << l << " is answered "
                    << (took == milliseconds::max() ? "not at all" : "after " + std::to_string(took.count()) + " ms")
                    << "; the slowest before the device started: " << usual.count() << " ms";
      break;
    }
    std::this_thread::sleep_for(milliseconds(150));
  }
  EXPECT_GE(device.opened(), idle + slow);
  EXPECT_EQ(site.read("scores.DAT").size(), 54u) << "Ben's one record";
}

}  // namespace
}  // namespace slate::testing
