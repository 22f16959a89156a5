// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as scores.DAT: a child's results are read and written back without a crash,
// every other byte stays as it was, and a new child goes after all of them.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/recorder.h"

namespace {
std::string slurp(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool in_temp = [] {
    char dir[] = "/tmp/slate-fuzz-XXXXXX";
    return mkdtemp(dir) && chdir(dir) == 0;
  }();
  if (!in_temp) return 0;
  std::string before(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out("scores.DAT", std::ios::binary | std::ios::trunc);
    out << before;
  }
  slate::testing::Recorder p("Anna", "Room 5");
  p.program.record_results(2, 2, 10, 7);
  std::string after = slurp("scores.DAT");
  std::size_t n = static_cast<std::size_t>(p.program.student_record_number);
  std::size_t start = (n - 1) * 54;
  if (n == 0 || after.size() != std::max(before.size(), start + 54)) std::abort();
  // Outside the child's own record nothing changed ...
  if (after.compare(0, std::min(start, before.size()), before, 0, std::min(start, before.size())) != 0) std::abort();
  if (before.size() > start + 54 &&
      after.compare(start + 54, std::string::npos, before, start + 54, std::string::npos) != 0)
    std::abort();
  if (before.size() <= start) {
    // ... a child new to the file comes after every byte of it, at the next record boundary,
    // the gap completing the cut record as an empty one (22 blanks, then zeros), and starts
    // from zeros with this lesson's group filled in.
    static const std::string empty = std::string(22, ' ') + std::string(32, '0');
    const std::size_t gap = start - before.size();
    if (gap >= 54 || after.compare(before.size(), gap, empty, before.size() % 54, gap) != 0) std::abort();
    if (after.compare(start + 22, 32, "00000000000010070000000000000000") != 0) std::abort();
  }
  return 0;
}
