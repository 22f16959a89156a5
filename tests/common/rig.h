// A program of the suite reduced to its shared state and common routines, over a headless
// console, for calling one routine at a time the way a caller would.
#pragma once
#include <string>
#include <vector>

#include "common/console.h"
#include "common/key_notation.h"
#include "common/program.h"
#include "common/text_grid.h"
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
  void keys(const std::string& notation) {
    std::vector<std::string> parsed;
    parse_keys(notation, parsed, nullptr);
    for (auto& k : parsed) dev.push_key(k);
  }
  int beeps() const {
    int n = 0;
    for (auto& e : events) n += e == "beep";
    return n;
  }
  std::string row(int r) const { return decode_text(con.frame())[static_cast<std::size_t>(r - 1)]; }
  // Columns from..to (1-based) of a decoded row; the test texts are plain ASCII.
  std::string cells(int r, int from, int to) const { return row(r).substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1)); }

  HeadlessDevice dev;
  Console con;
  HandoverBlock block;
  Probe prog;
  std::vector<std::string> events;
};

}  // namespace slate::testing
