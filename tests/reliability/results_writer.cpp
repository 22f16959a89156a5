// SPDX-License-Identifier: GPL-3.0-or-later
// A helper process for the results-file tests: records COUNT lessons for one child, as a
// tutor does at the end of each lesson.   results_writer NAME LABEL COUNT SLOT
#include <cstdlib>
#include <string>

#include "tests/support/recorder.h"

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  slate::testing::Recorder p(argv[1], argv[2]);
  int count = std::atoi(argv[3]), slot = std::atoi(argv[4]);
  for (int i = 1; i <= count; ++i) p.program.record_results(slot, 2, i % 100, (i * 7) % 100);
  return 0;
}
