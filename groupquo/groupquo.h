// SPDX-License-Identifier: GPL-3.0-or-later
// The division-facts tutor: a fact up to 81 / 9 in large digits, the dividend drawn as
// groups of symbols that are counted one row at a time, and a speed drill.
#pragma once
#include <string>

#include "common/program.h"

namespace slate {

// Its data list: "modes", the four mode names, then "title", the title-picture words.
const DataList& groupquo_data();

// Played for each group counted, and for a right drill answer that brings no praise.
constexpr const char* count_tune = "mb l35 n45n40";

class Groupquo : public Program {
 public:
  Groupquo(Console& console, HandoverBlock& handover);

  // ---- lesson state
  std::string range_low = "3", range_high = "20";  // the problem count's limits, as printed
  int problem_count = 0;
  int problem_number = 0;
  int quotient = 1, divisor = 1, dividend = 1;  // quotient = the number of groups, the answer
  std::string quotient_text = "1", divisor_text = "1", dividend_text = "1";
  int layout = 1;                  // 1 the equation, 2 the long-division bracket
  int symbol = 1;                  // character code 1-6 of every object in the groups picture
  int answer_x = 0, answer_y = 0;  // the answer slot, set when the problem is drawn
  // The drill was left with Escape at the answer of its current problem.
  bool drill_left = false;

  // ---- the fact
  void new_fact();
  // Sets the fact directly (quotient and divisor 1-9) with its texts; tests use it.
  void set_fact(int groups, int group_size, int fact_layout);

  // ---- clearing
  void clear_message_area() override;
  void clear_work_area(int row);
  void clear_problem_area();

  // ---- drawing
  void build_title_picture() override;
  void draw_digit(int d, int x, int y);
  void draw_divide_sign(int x, int y);
  void draw_equals_sign(int x, int y);
  void draw_problem();   // the fact at the current mode's positions; sets the answer slot
  void question_text();  // "How many groups / of N are there / in D?" (modes 1-3)
  void draw_groups_frame();
  void draw_groups();
  void count_groups();

  // ---- one problem
  // Reads the child's answer at the answer slot and draws it; true when it is right.
  // Escape in the speed drill ends the entry with no digit (drill_left is set).
  bool answer_entry();
  void praise_feedback();
  void demonstration();
  void examples_with_help();
  void do_it_yourself();
  void speed_drill();
  // A wrong drill answer: "Not quite!", then the right digit in place of the typed one,
  // left a second in view.
  void not_quite();
  void run_problem();

  // ---- the lesson
  void main_screen();   // the mode and the number of problems
  void problem_loop();  // every problem, then the end of the lesson

 protected:
  void main_flow() override;
  const DataList* data_list() const override;
  // The mode, then the number of problems; the facts' divisors are no question here, the
  // facts of the lesson are drawn with them.
  std::vector<std::string> assignment_answers(const AssignedLesson& a) const override {
    return {std::to_string(a.mode), std::to_string(a.problems)};
  }

 private:
  void tell_answer();  // "The answer" / "is N."
};

}  // namespace slate
