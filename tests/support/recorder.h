// SPDX-License-Identifier: GPL-3.0-or-later
// The smallest program that records results: a tutor's end of lesson without the lesson,
// over a headless console, for the tests and tools that hammer the results file.
#pragma once
#include <string>

#include "generated/suite_programs.h"
#include "tests/support/desk.h"
#include "tests/support/probe.h"

namespace slate::testing {

struct Recorder : Desk<Probe> {
  Recorder(const std::string& name, const std::string& label) : Desk<Probe>(longquo_flavour) {
    program.student_name = name;
    program.student_label = label;
  }
};

}  // namespace slate::testing
