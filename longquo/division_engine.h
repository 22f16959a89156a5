// SPDX-License-Identifier: GPL-3.0-or-later
// The long-division worksheet and the step engine that works a problem on it, shared by
// the whole-number tutor (longquo) and the decimal tutor (pointquo).
//
// The engine works on digits only: the divisor, quotient and dividend are held as digit
// texts without blanks or points. What a program shows around them (a divisor or dividend
// with a point, the quotient with its point) is its own business; it tells the engine
// through the display texts, the hooks below and one row of DivisionDifferences.
//
// A deriving program:
//   - fills the problem record (set_problem, or the fields directly);
//   - draws the problem with show_problem, or draws its two display texts with
//     draw_problem_row, which sets the worksheet state (set_up_worksheet) and draws the rules;
//   - runs the mode's problem routine (run_problem, or the four routines directly).
#pragma once
#include <algorithm>
#include <array>
#include <string>

#include "common/program.h"
#include "longquo/division_layout.h"

namespace slate {

// Where the two tutors' problem routines differ: the defaults are longquo's, and
// pointquo's row names what it does differently.
struct DivisionDifferences {
  // How guide_picture is put at (200, 80) at the start and end of a mode-2 problem and
  // at the judging of a mode-4 answer.
  PutMode guide_mode = PutMode::xor_;
  // The problem routines set skip_count_allowed themselves: mode 2 allows at the start (no
  // prompt), mode 3 allows with skip_count_prompt at the start, mode 4 does not; none
  // while a remainder is typed, allowed again after it. Otherwise the lesson loop sets it before
  // each problem and the routines leave it alone.
  bool routines_manage_skip_count = false;
  // Left end of the product underline in modes 2 and 3: x = 8 * first column - this
  // (mode 1 always starts one column further left, at 16).
  int product_underline_inset = 8;
  // Mode 3, working number 10 times the divisor or more: guide_picture is put in
  // replace mode at (this, 80) for the continue prompt ...
  int ten_times_guide_x = 200;
  // ... and removed by putting it again in xor mode after the prompt.
  bool ten_times_guide_removed = false;
};

extern const DivisionDifferences longquo_division, pointquo_division;

class LongDivisionTutor : public Program {
 public:
  LongDivisionTutor(Console& console, HandoverBlock& handover, const Flavour& flavour,
                    const DivisionDifferences& differences);

  // ---- the problem record (digits only, no blanks, no points). The questions and the
  // skip-count table name divisor_text; mode 3 judges the typed digits against quotient.
  std::string divisor_text;  // "48"
  int divisor = 0;
  std::string quotient_text;  // "275"
  int quotient = 0;           // the value of quotient_text
  int quotient_digit_count = 0;
  int dividend = 0;
  std::string dividend_text;  // "13200"
  // Fills the record from the divisor's and the quotient's digits (dividend = product).
  void set_problem(const std::string& divisor_digits, const std::string& quotient_digits);

  // ---- lesson state both tutors keep
  int problem_number = 0;
  int problem_count = 0;
  int dividend_digit_count = 3;
  int divisor_digit_count = 1;

  // ---- worksheet state
  std::string divisor_display;   // what stands on the problem row from divisor_column
  std::string dividend_display;  // what stands on the problem row from dividend_column
  int divisor_column = 5, dividend_column = 8;
  // The working columns: the dividend digit of the place being worked, where products and
  // remainders end (the quotient digit stands over it in the bracket).
  int first_quotient_column = 8;
  int quotient_column = 8;
  // Where the quotient's first digit goes when it does not stand over the dividend.
  int quotient_start_column = 8;
  // The quotient's point stands before its place of this index (from 0); -1: no point.
  int quotient_point_index = -1;
  // Away from the dividend the quotient is written as a number: the digits kept so far (a
  // 0 in front of them, not after the point, is written over by the next), and the point
  // before the kept digit of this index (-1: none).
  int quotient_written = 0;
  int quotient_point_at = -1;
  std::string working_number;           // " 15": the partial dividend, with a leading blank
  std::string previous_working_number;  // before the last subtraction
  int first_mark_x = 52, mark_x = 52;
  int arrow_column = 28;
  std::array<std::string, 10> skip_count_texts;  // m x divisor, digits only
  std::string typed_answer;
  // A problem stands on the worksheet (set_up_worksheet); false while a lesson is chosen.
  bool problem_on_worksheet = false;

  // ---- worksheet routines
  // "756" -> "7 5 6"; "" -> "".
  static std::string spread_digits(const std::string& text);
  // How the problem on the worksheet is written: the handover's notation when it was
  // drawn, so that a notation chosen meanwhile (on the web page) waits for the next one.
  const DivisionLayout& layout() const { return layout_ ? *layout_ : division_layout(block.notation); }
  // Clears the work area, draws divisor, bracket and dividend, sets the worksheet state.
  void show_problem();
  // Writes the problem row of the layout with the two display texts, sets the worksheet
  // state and draws the rules.
  void draw_problem_row(const std::string& shown_divisor, const std::string& shown_dividend);
  // The worksheet state of a freshly drawn problem whose divisor and dividend stand on the
  // problem row as the two display texts where the layout puts them.
  void set_up_worksheet(const std::string& shown_divisor, const std::string& shown_dividend);
  // The layout's rules again, after a clearing went over them (nothing for the bracket,
  // whose routines mend it where they need to).
  void redraw_rules();
  // Text column of the quotient's next digit: over the place being worked in the bracket,
  // else after the digits kept.
  int next_quotient_column() const;
  // Text column of the quotient's point.
  int quotient_point_column_now() const;
  // Puts the quotient's point before its place of index PLACE (from 0), for
  // show_quotient_point to write.
  void place_quotient_point(int place);
  // Writes the quotient's point where place_quotient_point put it.
  void show_quotient_point();
  // The bracket around the dividend of the worksheet set up: the upright in the second
  // blank after the divisor, from y 91 to 106, and the top bar over the dividend.
  void draw_bracket();
  void mark_digit();
  void unmark_digits();
  void point_at_row(int q);
  void show_skip_count();
  void hide_skip_count();
  void clear_side_panel();
  void reset_work_area() override;

  // ---- the four problem routines, and the one of the current mode
  void demonstrate_problem();  // mode 1
  void guide_problem();        // mode 2
  void step_problem();         // mode 3
  void answer_problem();       // mode 4
  void run_problem();

 protected:
  // The quotient as the answer messages name it ("39"; pointquo: "3.9").
  virtual std::string answer_text() const { return quotient_text; }
  // Asks the quotient's next digit on row 9 (the question, then BLANKS blanks), and says it.
  void ask_quotient_digit(int blanks);
  // The problem as it stands on the worksheet, for the lesson's record: DIVIDEND/DIVISOR
  // with '.' for a point ("525/7"; pointquo: "12.75/2.5").
  virtual std::string problem_shown() const { return dividend_text + "/" + divisor_text; }
  // "How many 7's in 52?": the question of the quotient's next digit.
  std::string quotient_question() const;
  // "The correct answer is 39.": the message after a wrong answer.
  std::string correct_answer_message() const;
  // Mode 4: whether typed_answer is right (longquo: its value equals the quotient). A "."
  // that read_digit hands back in mode 4 is kept in typed_answer and shown on row 11 just
  // left of the current place, which is then asked again.
  virtual bool answer_is_right() const;
  // Mode 4: after the wrong tune of a wrong answer, before the correct answer is shown.
  virtual void after_wrong_answer() {}
  // Mode 3: before each quotient-digit question (pointquo reprints the quotient point).
  virtual void before_quotient_question() {}
  // Both tutors ask the mode, the number of problems, then the dividend's and the divisor's digits.
  std::vector<std::string> assignment_answers(const AssignedLesson& a) const override {
    return {std::to_string(a.mode), std::to_string(a.problems), std::to_string(a.dividend_digits),
            std::to_string(a.divisor_digits)};
  }

  const DivisionDifferences& differences;   // where the decimal tutor differs
  const DivisionLayout* layout_ = nullptr;  // the worksheet's, from draw_problem_row or set_up_worksheet

 private:
  enum class TryOutcome { finished, start_again, too_big, ten_times };
  // The digit at 1-based position i of the dividend text, as a one-character text.
  std::string dividend_digit(int position) const;
  int positions() const { return static_cast<int>(dividend_text.size()); }
  // Left pixel column of the bracket's upright: the second blank after the divisor.
  int upright_x() const { return static_cast<int>(divisor_display.size()) * 8 + 40; }
  // The places before the quotient's first digit: the 0s the child types there.
  int leading_places() const { return std::max(0, positions() - quotient_digit_count); }
  // Index of the place being worked, from 0.
  int place_index() const { return (quotient_column - first_quotient_column) / 2; }
  // The quotient's digit of the place being worked.
  void write_quotient_digit(const std::string& digit);
  // Clears the quotient's digits (and point) for the work to start again.
  void clear_quotient();
  // The row a remainder is typed on, and a brought-down digit written beside.
  int remainder_row() const;
  // The step-by-step try of a layout with only the remainders: no product, the remainder
  // typed at once under the working number. False when Escape wiped the work.
  bool step_remainder_only(int digit, bool last);
  // The bracket's top bar alone (y 91-92).
  void draw_bracket_bar();
  // Mode 2: clears the praise row. A praise word on row 22 lies over the top of the
  // skip-count prompt's frame; the prompt is drawn again when it still stands.
  void clear_praise();
  // "-" and the spread product ending at the quotient column, and its underline.
  void write_product(const std::string& spread_product, int underline_inset, bool praise_shown);
  void show_brought_down_digit(int position);
  // The teaching modes' bring-down: the message with the new working number, the next
  // column, and the brought-down digit written under its place.
  void take_next_number(int position);
  bool read_place_digit();
  // Modes 2 and 3, after a product: "Subtract: ", then the remainder's PLACES digits typed
  // place by place from the quotient column leftwards, each under a "?", into TYPED
  // (leftmost first); no skip count meanwhile where the routines manage it. False when
  // Escape wiped the work (modes 3 and 4).
  bool read_remainder(std::size_t places, std::string& typed);
  // Brings dividend digit POSITION down beside the working number: a remainder of 0 is
  // dropped, and the number keeps its sign place in front.
  void bring_down_digit(int position);
  TryOutcome step_try();
  // Mode 3: notes the remainder TYPED for the one the working number holds now.
  void note_remainder(const std::string& typed);
  // Mode 3: the problem given up at a failed try.
  void given_up();
  void step_finish();
  // Mode 3: a failed try. Returns false when the child gave the problem up with ESC.
  bool failed_try(int guide_x, bool remove_guide);
};

}  // namespace slate
