// SPDX-License-Identifier: GPL-3.0-or-later
// Every wait of every program is said to the device. A window or a web page sleeps through
// a key wait or a pause only because the program said that it waits, so a routine that
// polls for a key in a loop of its own, or times a pause it did not announce, would keep
// a core busy for as long as the child thinks. Each program runs here under random keys
// on a device that sees it as a sleeping device would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/registry.h"
#include "common/key_notation.h"
#include "common/key_texts.h"
#include "tests/support/desk.h"
#include "tests/support/session.h"

namespace slate {
namespace {

// The headless device, but nobody types until the program says it waits for a key: each
// key is followed by a quiet keyboard, which one poll may find before the program says so.
// The clock of an announced pause jumps to its end, as a device sleeping through it would
// leave it; a pause timed without announcing it takes a reading a millisecond.
struct SaidWaitsDevice : HeadlessDevice {
  using HeadlessDevice::HeadlessDevice;

  std::string poll_key() override {
    clock_run = 0;
    if (quiet) {
      if (polled_quiet && ++unsaid_polls >= 1000) throw std::runtime_error("polls for a key without saying it waits");
      polled_quiet = true;
      return "";
    }
    std::string key = HeadlessDevice::poll_key();
    quiet = true;
    polled_quiet = false;
    return key;
  }
  void wait_key() override {
    clock_run = 0;
    quiet = false;
    ++waits;
  }
  double clock() override {
    longest_clock_run = std::max(longest_clock_run, ++clock_run);
    return reading(HeadlessDevice::clock());
  }
  void pause_until(double clock_seconds) override {
    clock_run = 0;
    ++pauses;
    double left = clock_seconds - reading(now());
    if (left < -43200) left += 86400;
    if (left > 0) ahead_seconds += left;
  }

  double reading(double headless) const { return std::fmod(headless + ahead_seconds, 86400.0); }

  bool quiet = true, polled_quiet = false;
  int unsaid_polls = 0;  // polls that found no key, no wait said since the last one
  int clock_run = 0;     // clock readings since another call
  int longest_clock_run = 0;
  int waits = 0, pauses = 0;
  double ahead_seconds = 0;  // the announced pauses slept through
};

std::vector<std::string> random_keys(unsigned seed, int count) {
  const std::string typed = "0123456789012345678901234567890123456789abcxyzABCXYZ.,-? cCyYnN";
  std::mt19937 rng(seed);
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) {
    const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
    if (kind <= 5) {
      keys.emplace_back(1, typed[std::uniform_int_distribution<std::size_t>(0, typed.size() - 1)(rng)]);
    } else if (kind == 6) {
      keys.push_back(enter);
    } else if (kind == 7) {
      keys.push_back(std::uniform_int_distribution<int>(0, 3)(rng) == 0 ? escape : " ");
    } else {
      const auto& named = named_keys();
      keys.push_back(named[std::uniform_int_distribution<std::size_t>(0, named.size() - 1)(rng)]);
    }
  }
  return keys;
}

std::vector<std::string> program_names() {
  std::vector<std::string> names;
  for (const auto& [name, make] : suite_registry()) names.push_back(name);
  return names;
}

class ReliabilitySaidWaits : public ::testing::TestWithParam<std::string> {};

TEST_P(ReliabilitySaidWaits, EveryKeyWaitAndPauseIsSaid) {
  testing::TempFolder folder;  // for the results file
  testing::DeskBase<SaidWaitsDevice> desk;
  for (const auto& key : random_keys(7, 20000)) desk.device.push_key(key);
  // The program again each time it ends, until the keys run out.
  int runs = 0, status = 0;
  while (status != 10 && runs < 5000) {
    status = run_suite(desk.console, desk.block, GetParam(), suite_registry());
    ++runs;
    ASSERT_NE(status, 1) << "run " << runs << " failed";
  }
  EXPECT_EQ(status, 10);
  EXPECT_EQ(desk.device.unsaid_polls, 0);
  EXPECT_LE(desk.device.longest_clock_run, 2) << "the clock read in a loop";
  EXPECT_GT(desk.device.waits, 1000);
  EXPECT_GT(desk.device.pauses, 10);
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ReliabilitySaidWaits, ::testing::ValuesIn(program_names()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace slate
