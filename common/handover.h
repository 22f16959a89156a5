// SPDX-License-Identifier: GPL-3.0-or-later
// What the menu program leaves for the program it starts, kept by the launcher so that
// it passes unchanged from one program to the next. Lists are 1-based like the routines
// that use them: entry 0 is unused.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "common/notation.h"
#include "common/picture.h"

namespace slate {

// What the teacher set the child to do next, as the child's device was told it: the menu
// offers it, and the tutor it names answers its own choice screens from it.
struct AssignedLesson {
  int id = 0;               // the class history's number for it; 0: nothing is set
  std::string program;      // the tutor
  int mode = 0;             // its test mode, 3 or 4
  int dividend_digits = 0;  // the digits the long-division tutors ask for (0 for the others)
  int divisor_digits = 0;
  std::vector<int> divisors;  // the facts tutor's divisors, 1-9 ascending (empty for the others)
  int problems = 0;           // how many problems the lesson asks
  bool free_after = true;     // once it is done, the child may choose freely
};

struct HandoverBlock {
  Picture corner_picture;                      // the suite's emblem on every title screen
  Picture prompt_picture;                      // "space to go on, ESC to stop", drawn by continue_prompt
  Picture guide_picture;                       // the guide figure beside the problem
  Picture guide_picture_2;                     // its second pose (the facts tutor's counting)
  std::array<Picture, 10> digit_pictures;      // large digits 0-9 (the facts tutor's drill)
  std::array<std::string, 5> praise_words;     // 1-4
  std::array<std::string, 11> menu_labels;     // 1-10, printed in front of menu entries
  std::array<std::string, 5> mode_names;       // 1-4, for a tutor whose data list has none
  std::array<std::string, 5> closing_choices;  // 1-4, the closing menu's lines
  std::array<std::string, 3> student_name;     // entry 1 is the child's name
  std::array<std::string, 3> student_label;    // entry 1 is the child's class label
  std::array<int, 3> student_record{};         // entry 1: the menu's record number
  Notation notation = Notation::bracket;       // how the divisions are written
  AssignedLesson assignment;                   // the work set for the child of entry 1 (id 0: none)
  bool assignment_chosen = false;              // the child chose it: its tutor answers its choice screens
  bool assignment_done = false;                // a lesson of it has been recorded for the child
};

// The longest identity the results file keeps whole: longer ones would never be found
// again under their stored, cut record.
constexpr std::size_t max_name_length = 7;
constexpr std::size_t max_label_length = 15;

}  // namespace slate
