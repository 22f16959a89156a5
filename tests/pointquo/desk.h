// The decimal tutor on a headless console, for running its set-up and problem routines
// one at a time. The device keeps the decoded screen each time the program reads the
// clock after a change, that is at every pause, so the steps of the point animation can
// be looked at afterwards.
#pragma once
#include <string>
#include <vector>

#include "common/key_notation.h"
#include "common/text_grid.h"
#include "tests/support/screen_reading.h"
#include "platform/headless/headless_device.h"
#include "pointquo/pointquo.h"

namespace slate::testing {

class SnapshotDevice : public HeadlessDevice {
 public:
  using HeadlessDevice::HeadlessDevice;
  double clock() override {
    if (frame && frame->serial != seen) {
      seen = frame->serial;
      screens.push_back(decode_text(*frame));
    }
    return HeadlessDevice::clock();
  }
  const Frame* frame = nullptr;
  std::uint64_t seen = 0;
  std::vector<std::vector<std::string>> screens;
};

struct Desk {
  explicit Desk(int mode) : dev(36000, "12-20-2026"), con(dev), tutor(con, block) {
    fill_handover(block);
    dev.frame = &con.frame();
    con.on_event = [this](const std::string& e) { events.push_back(e); };
    tutor.student_name = "Anna";
    tutor.mode = mode;
  }
  void keys(const std::string& notation) { push_keys(dev, notation); }
  // The problem with its points, the set-up, and the mode's division.
  void work(const std::string& divisor, int divisor_places, const std::string& quotient, int quotient_places) {
    tutor.set_decimal_problem(divisor, divisor_places, quotient, quotient_places);
    tutor.problem_number = 1;
    tutor.decimal_set_up();
    tutor.run_problem();
  }
  std::string row(int r) const { return screen_row(con, r); }
  // Columns from..to (1-based) of a decoded row.
  static std::string cells(const std::string& row, int from, int to) {
    return row.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
  }
  char cell(int r, int column) const { return row(r)[static_cast<std::size_t>(column - 1)]; }
  int count(const std::string& event) const { return count_of(events, event); }

  SnapshotDevice dev;
  Console con;
  HandoverBlock block;
  Pointquo tutor;
  std::vector<std::string> events;
};

// Whether the screen shows the picture with its top-left corner at (x, y), pixel for pixel
// (from its pixel column `from` on).
inline bool shows_picture(const Console& con, const Picture& pic, int x, int y, int from = 0) {
  for (int py = 0; py < picture_height(pic); ++py)
    for (int px = from; px < picture_width(pic); ++px)
      if (con.pixel(x + px, y + py) != picture_pixel(pic, px, py)) return false;
  return true;
}

}  // namespace slate::testing
