// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal tutor in every way of writing a division: the points move in the numbers
// where the layout writes them, the quotient's point stands where that layout's quotient
// goes, and the same answers are judged the same.
#include <gtest/gtest.h>

#include "tests/pointquo/desk.h"

namespace slate::testing {
namespace {

constexpr Notation notations[] = {Notation::bracket,     Notation::stacked, Notation::stacked_short, Notation::chave,
                                  Notation::chave_short, Notation::colon,   Notation::staart};

struct Case {
  const char* divisor;
  int divisor_places;
  const char* quotient;
  int quotient_places;
  const char* moved_divisor;  // on the problem row after the points moved
  const char* moved_dividend;
  const char* answer_keys;  // mode 4: a digit a place, the point where it goes
};

// .5 into 1.2; the largest, 2.86 into 6.864; a quotient that starts with its point.
constexpr Case cases[] = {
    {"5", 1, "24", 1, "5.", "1 2.", "02.4"},
    {"286", 2, "24", 1, "2 8 6.", "6 8 6.4", "002.4"},
    {"23", 1, "7", 1, "2 3.", "1 6.1", ".700"},
};

// The quotient as the layout shows it, blanks dropped: the bracket's over the dividend
// (row 11), under the divisor (row 15), or after the "=" or "(" on the problem row.
std::string quotient_shown(const PointquoDesk& d, Notation n, const std::string& moved_divisor) {
  std::string row13 = d.cells(13, 1, 25), cells;
  switch (n) {
    case Notation::bracket:
      cells = d.cells(11, 1, 25);
      break;
    case Notation::colon:
      cells = row13.substr(row13.find('=') + 1);
      break;
    case Notation::staart:
      cells = row13.substr(row13.find('(') + 1);
      break;
    default:
      cells = d.cells(15, static_cast<int>(row13.rfind(moved_divisor)), 25);
  }
  std::string shown;
  for (char c : cells)
    if (c != ' ') shown += c;
  return shown;
}

// Answers every question of modes 2 and 3 as a good pupil, from what the screen asks.
void answer_from_the_screen(PointquoDesk& d) {
  d.device.on_keys_empty = [&d] {
    std::string message = d.cells(9, 2, 40);
    static int remainder = -1;
    if (message.rfind("How many", 0) == 0) {
      int working = std::stoi(message.substr(message.find(" in ") + 4));
      int q = working / d.program.divisor;
      remainder = working - q * d.program.divisor;
      d.keys(std::string(1, static_cast<char>('0' + q)));
      return true;
    }
    if (message.rfind("Subtract:", 0) == 0) {
      // The places from the right: the "?" stands at the rightmost not yet typed.
      std::string digits = std::to_string(remainder);
      d.keys(digits.substr(digits.size() - 1));
      remainder /= 10;
      return true;
    }
    return false;
  };
}

TEST(PointquoNotations, PointsMoveInTheLayoutAndTheQuotientsPointGoesWithItsQuotient) {
  for (Notation n : notations) {
    for (const Case& c : cases) {
      for (int mode : {1, 2, 3, 4}) {
        SCOPED_TRACE(std::string(notation_name(n).name) + ", " + c.divisor + " x " + c.quotient + ", mode " +
                     std::to_string(mode));
        PointquoDesk d(mode);
        d.block.notation = n;
        if (mode == 2 || mode == 3) answer_from_the_screen(d);
        if (mode == 4) d.keys(c.answer_keys);
        d.work(c.divisor, c.divisor_places, c.quotient, c.quotient_places);
        std::string row13 = d.cells(13, 1, 25);
        if (mode != 4) {
          EXPECT_NE(row13.find(c.moved_divisor), std::string::npos) << row13;
          EXPECT_NE(row13.find(c.moved_dividend), std::string::npos) << row13;
        }
        EXPECT_EQ(d.program.score, mode >= 3 ? 1 : 0);
        std::string shown =
            quotient_shown(d, n, mode == 4 ? std::string(c.moved_divisor).substr(0, 1) : c.moved_divisor);
        if (n == Notation::bracket) {
          EXPECT_NE(shown.find(d.program.quotient_with_point), std::string::npos) << shown;
        } else if (mode == 4) {
          // As typed, without the 0s in front.
          std::string typed = c.answer_keys;
          EXPECT_EQ(shown, typed.substr(typed.find_first_not_of('0')));
        } else {
          EXPECT_EQ(shown, d.program.quotient_with_point);
        }
      }
    }
  }
}

}  // namespace
}  // namespace slate::testing
