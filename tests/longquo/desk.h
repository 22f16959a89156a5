// SPDX-License-Identifier: GPL-3.0-or-later
// A longquo program on a headless console with a problem of the test's choosing: the test
// sets divisor and quotient, draws the problem as the lesson loop would and works it with
// keys. Every message the program wipes from row 9 is kept, so a test can read the
// messages of a whole problem in order.
#pragma once
#include <string>
#include <vector>

#include "common/text_grid.h"
#include "longquo/longquo.h"
#include "tests/support/desk.h"

namespace slate::testing {

class RecordingLongquo : public Longquo {
 public:
  using Longquo::Longquo;
  std::vector<std::string> messages;  // row 9 from column 2, as each clearing found it
  int clears = 0;
  void clear_message_area() override {
    ++clears;
    std::string row9 = cells(decode_text(con.frame()), 9, 2, 40);
    while (!row9.empty() && row9.back() == ' ') row9.pop_back();
    if (!row9.empty() && (messages.empty() || messages.back() != row9)) messages.push_back(row9);
    Longquo::clear_message_area();
  }
  using Longquo::answer_is_right;
};

struct LongquoDesk : Desk<RecordingLongquo> {
  // The problem drawn and the skip-count key set as the lesson loop does before a problem.
  void problem(int mode, const std::string& divisor, const std::string& quotient) {
    program.mode = mode;
    program.problem_number = 1;
    program.set_problem(divisor, quotient);
    program.show_problem();
    program.skip_count_allowed = false;
    if (mode == 2 || mode == 3) {
      program.skip_count_allowed = true;
      program.skip_count_prompt();
    }
  }
  // Works the problem with the keys; true when it finished, false when the program was
  // left waiting for a further key.
  bool work(const std::string& notation = "") {
    keys(notation);
    return call([this] { program.run_problem(); });
  }
  bool said(const std::string& message) const {
    for (auto& m : program.messages)
      if (m == message) return true;
    return false;
  }
};

}  // namespace slate::testing
