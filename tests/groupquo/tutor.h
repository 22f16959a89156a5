// The facts tutor over a headless console, for calling its routines one at a time or
// running whole lessons with answers chosen while the lesson runs.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/console.h"
#include "common/key_notation.h"
#include "common/text_grid.h"
#include "tests/support/screen_reading.h"
#include "groupquo/groupquo.h"
#include "platform/headless/headless_device.h"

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

struct Tutor {
  Tutor() {
    fill_handover(block);
    block.student_name[1] = "Anna";
    block.student_label[1] = "Room 5";
    p.student_name = "Anna";
    p.student_label = "Room 5";
    con.on_event = [this](const std::string& e) { events.emplace_back(dev.now(), e); };
  }

  void keys(const std::string& notation) { push_keys(dev, notation); }

  // Runs the whole program: 10 when it waits for a key and none is left, 0 ended, 20 it
  // started another program (its name in `started`).
  int run() {
    try {
      p.run();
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

  // Runs one routine; true when it finished without waiting for a key that never came.
  bool call(const std::function<void()>& routine) {
    try {
      routine();
      return true;
    } catch (const InputEnded&) {
      return false;
    }
  }

  int count(const std::string& event) const {
    int n = 0;
    for (auto& e : events) n += e.second == event;
    return n;
  }
  // The virtual time of the first event `event` after index `from`, or -1.
  double time_of(const std::string& event, std::size_t from = 0) const {
    for (std::size_t i = from; i < events.size(); ++i)
      if (events[i].second == event) return events[i].first;
    return -1;
  }
  std::string row(int r) const { return screen_row(con, r); }
  // Columns from..to (1-based) of a row (a cell may be a several-byte UTF-8 symbol).
  std::string cells(int r, int from, int to) const { return screen_cells(con, r, from, to); }
  // Whether the screen shows `pic` exactly with its top-left pixel at (x, y).
  // From picture row `first_row` down: for a picture whose top rows were erased since.
  bool shows(int x, int y, const Picture& pic, int first_row = 0) const {
    for (int py = first_row; py < picture_height(pic); ++py)
      for (int px = 0; px < picture_width(pic); ++px)
        if (con.pixel(x + px, y + py) != picture_pixel(pic, px, py)) return false;
    return true;
  }
  bool shows_digit(int d, int x, int y) const { return shows(x, y, block.digit_pictures[static_cast<std::size_t>(d)]); }
  // Every pixel of the rectangle has colour c.
  bool all(int x1, int y1, int x2, int y2, int c) const {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (con.pixel(x, y) != c) return false;
    return true;
  }

  WatchedDevice dev{36000, "12-20-2026"};
  Console con{dev};
  HandoverBlock block;
  Groupquo p{con, block};
  std::vector<std::pair<double, std::string>> events;
  std::string started;
};

inline const std::string tune_count = "tune mb l35 n45n40";
inline const std::string tune_success = "tune mb L30 n35n40n45n40n45";
inline const std::string tune_wrong = "tune mb L15 n45n15n15";

}  // namespace slate::testing
