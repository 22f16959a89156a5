// SPDX-License-Identifier: GPL-3.0-or-later
// Where a long division stands on the worksheet, one row per notation: the problem row's
// order and separators, where the quotient's digits go, the rules drawn, and whether the
// step-by-step work writes only the remainders. The engine reads its places from here.
#pragma once
#include "common/notation.h"

namespace slate {

// Where the quotient's digits stand.
enum class QuotientPlace {
  over_dividend,  // each over its dividend digit, on quotient_row
  under_divisor,  // from the divisor's first column, on quotient_row
  after_problem,  // on the problem row, after its last separator
};

// The lines drawn around the numbers.
enum class DivisionRules {
  none,     // the separators are text
  bracket,  // an upright after the divisor and a bar over the dividend
  bar,      // a bar between dividend and divisor down past the quotient, a line under the divisor
  corner,   // a bar beside the divisor only, and the line under it
};

struct DivisionLayout {
  Notation notation;
  int problem_row = 13;
  int start_column;     // the problem row's first column
  bool divisor_first;   // the divisor left of the dividend
  const char* between;  // the text between the two numbers
  const char* after;    // after the second number, before a quotient on the same row
  QuotientPlace quotient_place;
  int quotient_row;
  int quotient_pitch;  // columns from one quotient digit to the next
  DivisionRules rules;
  // In the step-by-step mode the remainders are typed at once under the working number,
  // with no product written.
  bool only_remainders;
};

// The row of a notation.
const DivisionLayout& division_layout(Notation notation);

}  // namespace slate
