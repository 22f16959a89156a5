// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal long-division tutor. It makes problems whose divisor and quotient have
// decimal places, shows both numbers with their points, moves the points until the
// divisor is whole and places the point in the quotient, and then divides the digits
// with the long-division engine it shares with the whole-number tutor.
#pragma once
#include <string>

#include "longquo/division_engine.h"

namespace slate {

// Its data list: "title", the title-picture words from the height word on.
const DataList& pointquo_data();

class Pointquo : public LongDivisionTutor {
 public:
  Pointquo(Console& console, HandoverBlock& handover);

  // ---- the decimal side of the problem (the digits themselves are in the engine's record)
  int divisor_places = 1;
  int quotient_places = 1;
  int dividend_places = 2;
  std::string quotient_with_point;  // "12.5", ".7"
  // Text columns of the divisor's and the dividend's point while they move; the quotient's
  // point stands on row 11 in the dividend point's last column.
  int divisor_point_column = 0;
  int quotient_point_column = 0;

  // The digits spread with blanks, "." in place of the blank before the last `places`
  // digits; a leading "." when every digit is a decimal ("125", 1 -> "1 2.5"; 3 -> ".1 2 5").
  static std::string spread_with_point(const std::string& digits, int places);

  // Start and menu: the mode, the number of problems and the two digit counts.
  void choose_lesson();
  // Draws divisor and quotient digits and their places until the dividend has 3 digits.
  void make_problem();
  // Puts a problem with the given digits and places in the record (the tests' fixtures).
  void set_decimal_problem(const std::string& divisor_digits, int divisor_point_places,
                           const std::string& quotient_digits, int quotient_point_places);
  // Draws the problem with its points and, outside mode 4, moves them and places the
  // point in the quotient; leaves the worksheet ready for the engine.
  void decimal_set_up();
  // The problems one after another, then the end of the lesson.
  void run_lesson();

  void build_title_picture() override;

  // Mode 4 judging (public for the tests).
  bool answer_is_right() const override;
  std::string answer_text() const override { return with_decimal_separator(quotient_with_point); }
  std::string problem_shown() const override;

 protected:
  void main_flow() override;
  const DataList* data_list() const override;
  void after_wrong_answer() override;
  void before_quotient_question() override;

 private:
  // The two numbers as the problem row shows them: spread, with their points.
  std::string dividend_as_shown() const;
  std::string divisor_as_shown() const;
};

}  // namespace slate
