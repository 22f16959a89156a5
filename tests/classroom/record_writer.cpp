// SPDX-License-Identifier: GPL-3.0-or-later
// A helper process for the classroom tests: records COUNT lessons for one child in FOLDER
// as the class server does, scores.DAT and history together; exit status 1 when any was
// not kept.   record_writer FOLDER NAME LABEL COUNT
#include <cstdlib>
#include <iostream>

#include "classroom/recording.h"

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  int failures = 0;
  for (int i = 1, count = std::atoi(argv[4]); i <= count; ++i) {
    slate::classroom::Recording r{argv[3], argv[2],     i % 3 + 1,    i % 2 + 1,
                                  i % 100, i * 7 % 100, "2027-03-04", "10:00:00"};
    auto outcome = slate::classroom::record(argv[1], r);
    if (!outcome.results_error.empty() || !outcome.history_error.empty()) {
      std::cerr << outcome.results_error << outcome.history_error << "\n";
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
