// A longquo program on a headless console with a problem of the test's choosing: the test
// sets divisor and quotient, draws the problem as the lesson loop would and works it with
// keys. Every message the program wipes from row 9 is kept, so a test can read the
// messages of a whole problem in order.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/key_notation.h"
#include "common/text_grid.h"
#include "tests/support/screen_reading.h"
#include "longquo/longquo.h"
#include "platform/headless/headless_device.h"

namespace slate::testing {

class RecordingLongquo : public Longquo {
 public:
  using Longquo::Longquo;
  std::vector<std::string> messages;  // row 9 from column 2, as each clearing found it
  int clears = 0;
  void clear_message_area() override {
    ++clears;
    std::string row9 = decode_text(con.frame())[8].substr(1);
    while (!row9.empty() && row9.back() == ' ') row9.pop_back();
    if (!row9.empty() && (messages.empty() || messages.back() != row9)) messages.push_back(row9);
    Longquo::clear_message_area();
  }
  using Longquo::answer_is_right;
};

struct Desk {
  Desk() {
    fill_handover(block);
    block.student_name[1] = "Anna";
    block.student_label[1] = "Room 5";
    con.on_event = [this](const std::string& e) { events.push_back(e); };
    tutor = std::make_unique<RecordingLongquo>(con, block);
    tutor->student_name = "Anna";
    tutor->student_label = "Room 5";
  }

  // The problem drawn and the skip-count key set as the lesson loop does before a problem.
  void problem(int mode, const std::string& divisor, const std::string& quotient) {
    tutor->mode = mode;
    tutor->problem_number = 1;
    tutor->set_problem(divisor, quotient);
    tutor->show_problem();
    tutor->skip_count_allowed = "n";
    if (mode == 2 || mode == 3) {
      tutor->skip_count_allowed = "y";
      tutor->skip_count_prompt();
    }
  }
  void keys(const std::string& notation) { push_keys(dev, notation); }
  // Works the problem with the keys; true when it finished, false when the program was
  // left waiting for a further key.
  bool work(const std::string& notation = "") {
    keys(notation);
    try {
      tutor->run_problem();
      return true;
    } catch (const InputEnded&) {
      return false;
    }
  }
  std::string row(int r) const { return screen_row(con, r); }
  std::string cells(int r, int from, int to) const { return screen_cells(con, r, from, to); }
  bool screen_has(const std::string& s) const {
    for (auto& line : decode_text(con.frame()))
      if (line.find(s) != std::string::npos) return true;
    return false;
  }
  bool said(const std::string& message) const {
    for (auto& m : tutor->messages)
      if (m == message) return true;
    return false;
  }
  int count(const std::string& event) const { return count_of(events, event); }
  // Whether any pixel of the rectangle has a colour other than 0.
  bool inked(int x1, int y1, int x2, int y2) const {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (con.pixel(x, y) != 0) return true;
    return false;
  }

  HeadlessDevice dev{36000, "12-20-2026"};
  Console con{dev};
  HandoverBlock block;
  std::vector<std::string> events;
  std::unique_ptr<RecordingLongquo> tutor;
};

}  // namespace slate::testing
