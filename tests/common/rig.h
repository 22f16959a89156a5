// A program of the suite reduced to its shared state and common routines, over a headless
// console, for calling one routine at a time the way a caller would.
#pragma once
#include <string>
#include <vector>

#include "common/console.h"
#include "common/key_notation.h"
#include "common/program.h"
#include "common/text_grid.h"
#include "tests/support/screen_reading.h"
#include "platform/headless/headless_device.h"

namespace slate::testing {

// A program with no flow of its own; it counts the work-area resets the key routines ask for.
class Probe : public Program {
 public:
  Probe(Console& console, HandoverBlock& block, const Flavour& flavour) : Program(console, block, flavour) {}
  int resets = 0;
  void reset_work_area() override { ++resets; }

 protected:
  void main_flow() override {}
};

struct Rig {
  explicit Rig(const Flavour& flavour, double clock = 36000) : dev(clock, "12-20-2026"), con(dev), prog(con, block, flavour) {
    fill_handover(block);
    block.student_name[1] = "Anna";
    block.student_label[1] = "Room 5";
    prog.student_name = "Anna";
    prog.student_label = "Room 5";
    con.on_event = [this](const std::string& e) { events.push_back(e); };
  }
  // Queues keys in the key notation; when they run out a waiting routine ends the test
  // step with InputEnded, which is how a test sees that keys were ignored.
  void keys(const std::string& notation) { push_keys(dev, notation); }
  int beeps() const { return count_of(events, "beep"); }
  std::string row(int r) const { return screen_row(con, r); }
  // Columns from..to (1-based) of a decoded row.
  std::string cells(int r, int from, int to) const { return screen_cells(con, r, from, to); }

  HeadlessDevice dev;
  Console con;
  HandoverBlock block;
  Probe prog;
  std::vector<std::string> events;
};

}  // namespace slate::testing
