// SPDX-License-Identifier: GPL-3.0-or-later
// Which children are in a tutor at this moment, as their pages tell the class server: kept
// in memory only (a restart forgets it, and the pages tell it again as they go on).
#pragma once
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace slate::classroom {

struct Playing {
  std::string label, name, program;
};

// Reads a page's {"label", "name", "program", "playing": true|false}: false with a
// one-line *ERROR when it is no such object, names a child no results record can keep, or
// a program that keeps no results.
bool parse_playing(std::string_view body, Playing& out, bool& playing, std::string* error);

class NowPlaying {
 public:
  // A child is forgotten this long after its page said it started, should the page never
  // say it stopped (a tablet switched off); at most MAX_CHILDREN are kept.
  explicit NowPlaying(std::chrono::minutes forget_after = std::chrono::minutes(90), std::size_t max_children = 4096);
  // The child of P is in P.program from now on.
  void start(const Playing& p);
  // The child of P is in no tutor any more (when it still is in P.program).
  void stop(const Playing& p);
  // Every child in a tutor now, by class and name.
  std::vector<Playing> now();

 private:
  using Clock = std::chrono::steady_clock;
  void forget_old(Clock::time_point now);  // with mutex_ held
  std::chrono::minutes forget_after_;
  std::size_t max_children_;
  std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, std::pair<std::string, Clock::time_point>> playing_;
};

}  // namespace slate::classroom
