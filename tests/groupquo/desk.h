// SPDX-License-Identifier: GPL-3.0-or-later
// The facts tutor over a headless console, for calling its routines one at a time or
// running whole lessons with answers chosen while the lesson runs.
#pragma once
#include <functional>
#include <string>

#include "groupquo/groupquo.h"
#include "platform/headless/headless_device.h"
#include "tests/support/desk.h"

namespace slate::testing {

// The headless device, with a look at the screen each time the program shows it: at
// every clock reading, so many times a second while it pauses.
struct WatchedDevice : HeadlessDevice {
  using HeadlessDevice::HeadlessDevice;
  std::function<void()> on_present;
  void present(const Frame& frame) override {
    HeadlessDevice::present(frame);
    if (on_present) on_present();
  }
};

struct GroupquoDesk : Desk<Groupquo, WatchedDevice> {
  // Runs the whole program: 10 when it waits for a key and none is left, 0 ended, 20 it
  // started another program (its name in `started`).
  int run() {
    try {
      program.run();
      return 0;
    } catch (const InputEnded&) {
      return 10;
    } catch (const StartProgram& s) {
      started = s.name;
      return 20;
    } catch (const EndProgram&) {
      return 0;
    }
  }
  bool shows_digit(int d, int x, int y) const { return shows(x, y, block.digit_pictures[static_cast<std::size_t>(d)]); }

  std::string started;
};

inline const std::string tune_count = "tune mb l35 n45n40";
inline const std::string tune_success = "tune mb L30 n35n40n45n40n45";
inline const std::string tune_wrong = "tune mb L15 n45n15n15";

}  // namespace slate::testing
