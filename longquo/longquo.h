// SPDX-License-Identifier: GPL-3.0-or-later
// The longquo program: long division of whole numbers, in four modes from watching to
// doing, on the shared long-division worksheet.
#pragma once
#include "longquo/division_engine.h"

namespace slate {

// Its data list: "modes" (". Demonstration" ...), then "title", the title-picture words.
const DataList& longquo_data();

class Longquo : public LongDivisionTutor {
 public:
  Longquo(Console& console, HandoverBlock& handover);

  // The problem-count range of the chosen mode, as the prompt shows it.
  std::string range_text, range_low, range_high;

  // Draws the next problem for the two digit counts of the lesson.
  void new_problem();
  // The main screen: mode, problem count and the two digit counts.
  void choose_lesson();
  // The problem-count range of the chosen mode.
  void set_count_range();
  void read_problem_count();
  void read_digit_counts();
  // The problems, one after the other, until the last or an Escape between them.
  void problem_loop();

  void build_title_picture() override;

 protected:
  void main_flow() override;
  const DataList* data_list() const override;
};

}  // namespace slate
