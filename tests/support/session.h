// SPDX-License-Identifier: GPL-3.0-or-later
// A whole program run headless for a test: keys in, then the screen's text, the trace,
// the printer stream and the files left behind, as a child (or a teacher) would see them.
#pragma once
#include <string>

#include "tests/support/desk.h"

namespace slate::testing {

struct Session : DeskBase<> {
  explicit Session(const std::string& keys = "", double clock_seconds = desk_clock_seconds);

  // Identity handed to the program, as the menu would.
  Session& name(const std::string& n) {
    block.student_name[1] = n;
    return *this;
  }
  Session& label(const std::string& l) {
    block.student_label[1] = l;
    return *this;
  }
  // Runs the program (and what it starts) until it ends or the keys run out; the status.
  int run(const std::string& program);

  int status = -1;
};

// A fresh empty folder for the test, made the current directory while it lives.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& path() const { return path_; }
  std::string read(const std::string& file) const;  // "" when missing
  void write(const std::string& file, const std::string& bytes) const;

 private:
  std::string path_, old_;
};

}  // namespace slate::testing
