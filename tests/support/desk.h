// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture of the tests: a headless console with the handover block the menu would
// leave (Anna of Room 5), the events it traced, and the screen read back as a child reads
// it; a Desk puts one program on it, for calling its routines one at a time.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/console.h"
#include "common/handover.h"
#include "common/key_notation.h"
#include "common/picture.h"
#include "common/text_grid.h"
#include "menu/handover.h"
#include "platform/headless/headless_device.h"
#include "tests/support/screen_reading.h"

namespace slate::testing {

// A desk's clock starts at ten in the morning, unless a ClockAt comes first.
constexpr double desk_clock_seconds = 36000;
struct ClockAt {
  double seconds;
};

// The console without a program: the base of a Desk, and of a Session that runs whole
// programs by name. DeviceType is a HeadlessDevice, or one that looks at it as it runs.
template <class DeviceType = HeadlessDevice>
struct DeskBase {
  explicit DeskBase(double clock_seconds = desk_clock_seconds) : device(clock_seconds, "12-20-2026"), console(device) {
    fill_handover(block);
    block.student_name[1] = "Anna";
    block.student_label[1] = "Room 5";
    console.on_event = [this](const Event& e) {
      const std::string text = e.text();
      events.push_back(text);
      event_times.push_back(device.now());
      if (on_event) on_event(text);
    };
    // Sentences read aloud are traced as the launcher traces them.
    device.on_say = [this](std::string_view sentence, std::string_view) {
      console.event(EventKind::say, std::string(sentence));
    };
  }
  DeskBase(const DeskBase&) = delete;
  DeskBase& operator=(const DeskBase&) = delete;

  // Queues keys in the key notation. When they run out, a routine waiting for a key ends
  // with InputEnded: that is how a test sees that keys were passed over.
  void keys(const std::string& notation) {
    std::vector<std::string> parsed;
    std::string error;
    if (!parse_keys(notation, parsed, &error)) throw std::invalid_argument(error);
    for (auto& key : parsed) device.push_key(key);
  }

  // ---- the screen as text: rows 1-25, columns 1-40, a column one character
  std::vector<std::string> text() const { return decode_text(console.frame()); }
  std::string row(int r) const {
    auto t = text();
    return r >= 1 && r <= static_cast<int>(t.size()) ? t[static_cast<std::size_t>(r - 1)] : std::string();
  }
  std::string cells(int r, int from, int to) const { return slate::testing::cells(text(), r, from, to); }
  bool screen_has(const std::string& s) const {
    for (auto& line : text())
      if (line.find(s) != std::string::npos) return true;
    return false;
  }

  // ---- the screen as pixels; rectangles with their corners included
  int pixel(int x, int y) const { return console.pixel(x, y); }
  int pixels(int x1, int y1, int x2, int y2, int colour) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += console.pixel(x, y) == colour;
    return n;
  }
  bool all(int x1, int y1, int x2, int y2, int colour) const {
    return pixels(x1, y1, x2, y2, colour) == (x2 - x1 + 1) * (y2 - y1 + 1);
  }
  bool inked(int x1, int y1, int x2, int y2) const { return !all(x1, y1, x2, y2, 0); }
  // Whether the screen shows `pic` pixel for pixel with its top-left corner at (x, y),
  // from its row `first_row` and its column `first_column` on (for a picture partly
  // drawn over since).
  bool shows(int x, int y, const Picture& pic, int first_row = 0, int first_column = 0) const {
    for (int py = first_row; py < picture_height(pic); ++py)
      for (int px = first_column; px < picture_width(pic); ++px)
        if (console.pixel(x + px, y + py) != picture_pixel(pic, px, py)) return false;
    return true;
  }

  // ---- what else the run did
  int count_events(const std::string& event) const {
    int n = 0;
    for (auto& e : events) n += e == event;
    return n;
  }
  int beeps() const { return count_events("beep"); }
  bool has_event_prefix(const std::string& prefix) const {
    for (auto& e : events)
      if (e.rfind(prefix, 0) == 0) return true;
    return false;
  }
  // The clock reading at the first `event` from index `from` of the events on, or -1.
  double time_of(const std::string& event, std::size_t from = 0) const {
    for (std::size_t i = from; i < events.size(); ++i)
      if (events[i] == event) return event_times[i];
    return -1;
  }
  const std::string& printed() const { return device.printed(); }

  DeviceType device;
  Console console;
  HandoverBlock block;
  std::vector<std::string> events;                   // as traced: "beep", "tune ...", "print-page N", ...
  std::vector<double> event_times;                   // the clock at each of them
  std::function<void(const std::string&)> on_event;  // called after each event is kept
};

// A program of type ProgramType, built from the console, the block and the arguments
// given, and holding the child's identity as its start-up would have taken it.
template <class ProgramType, class DeviceType = HeadlessDevice>
struct Desk : DeskBase<DeviceType> {
  template <class... Args>
  explicit Desk(Args&&... program_args) : Desk(ClockAt{desk_clock_seconds}, std::forward<Args>(program_args)...) {}
  template <class... Args>
  explicit Desk(ClockAt start, Args&&... program_args)
      : DeskBase<DeviceType>(start.seconds), program(this->console, this->block, std::forward<Args>(program_args)...) {
    program.student_name = this->block.student_name[1];
    program.student_label = this->block.student_label[1];
  }

  // Runs one routine; false when it was left waiting for a key after the keys ran out.
  bool call(const std::function<void()>& routine) {
    try {
      routine();
      return true;
    } catch (const InputEnded&) {
      return false;
    }
  }

  ProgramType program;
};

}  // namespace slate::testing
