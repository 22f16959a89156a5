// The smallest program that records results: a tutor's end of lesson without the lesson,
// over a headless console, for the tests and tools that hammer the results file.
#pragma once
#include <string>

#include "common/program.h"
#include "platform/headless/headless_device.h"

namespace slate::testing {

// The console a Recorder records through; a base of its own so that it is built first.
struct RecorderDesk {
  HeadlessDevice desk_device{36000, "12-20-2026"};
  Console console{desk_device};
  HandoverBlock desk_block;
};

class Recorder : private RecorderDesk, public Program {
 public:
  Recorder(const std::string& name, const std::string& label) : Program(console, desk_block, longquo_flavour) {
    student_name = name;
    student_label = label;
  }
  using RecorderDesk::console;

 protected:
  void main_flow() override {}
};

}  // namespace slate::testing
