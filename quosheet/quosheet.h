// SPDX-License-Identifier: GPL-3.0-or-later
// The long-division worksheet printer: asks for the size of the problems and how many,
// then prints a page of problems in rows of three and a page of their answers.
#pragma once
#include <string>
#include <vector>

#include "common/notation.h"
#include "common/program.h"

namespace slate {

// Its data list: "title", the worksheet printers' title-picture words (sheet_title).
const DataList& quosheet_data();

// What the options form asks for; filled afresh for every worksheet.
struct WorksheetOptions {
  int dividend_digits = 3;  // 3-5
  int divisor_digits = 1;   // 1-2
  int problem_count = 0;    // 0-21, a multiple of 3
  bool same_divisor = false;
};

struct DivisionProblem {
  int divisor = 1;
  std::string divisor_text;  // number_text of the divisor: a blank, then the digits
  int dividend = 0;
  int quotient = 0;
  int remainder = 0;
};

// A problem with its quotient, remainder and divisor text worked out.
DivisionProblem make_division_problem(int divisor, int dividend);

// A problem as the printer writes it away from the bracket: the row above (or of) the
// problem and the row of (or under) it, and whether they are in wide letters.
struct ProblemText {
  std::string rows[2];
  bool wide = true;
};
// How a problem of the worksheet stands in a notation's text form (not the bracket's,
// which its bar line and tabs place).
ProblemText problem_text(Notation notation, const DivisionProblem& p, const std::string& format);

// "#," and dividend_digits - 1 more "#": the dividend's and the quotient's format.
std::string dividend_format(int dividend_digits);

class Quosheet : public Program {
 public:
  Quosheet(Console& console, HandoverBlock& handover);

  void build_title_picture() override;

  // The opening screen: title and the two opening messages.
  void show_opening();
  // The options form with its four questions and the confirmation; returns once the
  // answers are confirmed.
  WorksheetOptions ask_options();
  // The number of problems, typed at row 15 and raised to a multiple of 3.
  int read_problem_count();

  // Makes the problems, waits at the continue prompt, prints both pages.
  void print_division_worksheet(const WorksheetOptions& options);
  std::vector<DivisionProblem> make_problems(const WorksheetOptions& options);
  // The worksheet page and the answer page of the given problems.
  void print_pages(const WorksheetOptions& options, const std::vector<DivisionProblem>& problems);

 protected:
  void main_flow() override;
  const DataList* data_list() const override;

 private:
  // Draws floor(fraction x 10^digits) until it is at least `least`.
  int draw_number(int digits, int least);
  // "?" at (row, column), the cursor left on it.
  void ask_at(int row, int column);
  // `draw_mark` under text row r.
  void mark_row(int r);
};

}  // namespace slate
