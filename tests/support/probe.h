// SPDX-License-Identifier: GPL-3.0-or-later
// A program of the suite reduced to its shared state and common routines, for calling one
// routine at a time the way a caller would.
#pragma once
#include "common/program.h"
#include "tests/support/desk.h"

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

using ProbeDesk = Desk<Probe>;

}  // namespace slate::testing
