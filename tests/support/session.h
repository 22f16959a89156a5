// A whole program run headless for a test: keys in, then the screen's text, the trace,
// the printer stream and the files left behind, as a child (or a teacher) would see them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/handover.h"
#include "platform/headless/headless_device.h"

namespace slate::testing {

struct Session {
  explicit Session(const std::string& keys = "", double clock_seconds = 36000, const std::string& date = "12-20-2026");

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
  // Adds keys in the key notation.
  void keys(const std::string& notation);

  std::vector<std::string> text() const;           // 25 decoded lines of 40 characters
  std::string row(int r) const;                     // one decoded line, 1-based
  bool screen_has(const std::string& s) const;      // anywhere in the decoded text
  int count_events(const std::string& event) const; // exact trace lines
  bool has_event_prefix(const std::string& prefix) const;
  const std::string& printed() const { return device.printed(); }
  int pixel(int x, int y) const { return console.pixel(x, y); }

  HeadlessDevice device;
  Console console;
  HandoverBlock block;
  std::vector<std::string> trace;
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
