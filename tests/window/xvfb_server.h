// SPDX-License-Identifier: GPL-3.0-or-later
// An X server of the test's own: Xvfb on a free display number, started and stopped by
// the test, so window tests run side by side without meeting each other's windows.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>

extern char** environ;

namespace slate::testing {

inline bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    if (::access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

class XvfbServer {
 public:
  // screen: WIDTHxHEIGHTxDEPTH of the server's one screen.
  explicit XvfbServer(std::string screen = "1280x1024x24") : screen_(std::move(screen)) {}
  ~XvfbServer() { stop(); }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Starts the server; false with why_not() set when it cannot be had.
  bool start() {
    if (!on_path("Xvfb")) {
      why_not_ = "Xvfb is not installed (apt-get install xvfb); window tests skipped";
      return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
      why_not_ = "no pipe for Xvfb";
      return false;
    }
    // -displayfd: Xvfb picks a free display number and writes it once it accepts clients.
    // -noreset: the server stays up between one window and the next (a reset when the
    // last client leaves refuses connections for a moment).
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb",          "-displayfd", fd.c_str(), "-screen",  "0",
                          screen_.c_str(), "-nolisten",  "tcp",      "-noreset", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    if (spawned == 0) {
      pollfd p{fds[0], POLLIN, 0};
      char c;
      while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    } else {
      pid_ = 0;
    }
    close(fds[0]);
    if (number.empty()) {
      why_not_ = "Xvfb did not start";
      stop();
      return false;
    }
    display_ = ":" + number;
    return true;
  }

  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = 0;
    }
    display_.clear();
  }

  const std::string& display() const { return display_; }
  const std::string& why_not() const { return why_not_; }

 private:
  std::string screen_;
  pid_t pid_ = 0;
  std::string display_;
  std::string why_not_;
};

}  // namespace slate::testing
