// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal tutor on a headless console, for running its set-up and problem routines
// one at a time. The device keeps the decoded screen each time the program reads the
// clock after a change, that is at every pause, so the steps of the point animation can
// be looked at afterwards.
#pragma once
#include <string>
#include <vector>

#include "common/text_grid.h"
#include "platform/headless/headless_device.h"
#include "pointquo/pointquo.h"
#include "tests/support/desk.h"

namespace slate::testing {

class SnapshotDevice : public HeadlessDevice {
 public:
  using HeadlessDevice::HeadlessDevice;
  double clock() override {
    if (last_frame() && last_frame()->serial != seen) {
      seen = last_frame()->serial;
      screens.push_back(decode_text(*last_frame()));
    }
    return HeadlessDevice::clock();
  }
  std::uint64_t seen = 0;
  std::vector<std::vector<std::string>> screens;
};

struct PointquoDesk : Desk<Pointquo, SnapshotDevice> {
  explicit PointquoDesk(int mode) { program.mode = mode; }
  // The problem with its points, the set-up, and the mode's division.
  void work(const std::string& divisor, int divisor_places, const std::string& quotient, int quotient_places) {
    program.set_decimal_problem(divisor, divisor_places, quotient, quotient_places);
    program.problem_number = 1;
    program.decimal_set_up();
    program.run_problem();
  }
};

}  // namespace slate::testing
