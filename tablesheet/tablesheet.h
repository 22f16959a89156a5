// SPDX-License-Identifier: GPL-3.0-or-later
// The facts worksheet printer: a sheet of 72 multiplication facts or 63 division facts in
// random order, each followed by its answer page.
#pragma once
#include <array>
#include <string>

#include "common/program.h"

namespace slate {

// Its data list: "menu" (three texts), "multiplication" (100 pairs a, b), "division" (81
// pairs), then "title" (the worksheet printers' title-picture words, sheet_title).
const DataList& tablesheet_data();

struct MultiplicationFact {
  int top = 0, bottom = 0, product = 0;
};

struct DivisionFact {
  int divisor = 0, quotient = 0, dividend = 0;
  // The same values as digits only, with no sign place: "7", "8", "56".
  std::string bare_divisor, bare_quotient, bare_dividend;
};

class Tablesheet : public Program {
 public:
  Tablesheet(Console& console, HandoverBlock& handover);

  static constexpr int multiplication_problems = 72;  // 9 rows of 8
  static constexpr int division_problems = 63;        // 9 rows of 7

  void build_title_picture() override;
  // The menu texts and both facts tables, from the data list.
  void build_tables();
  // shuffle_order[1..n] := the numbers 1 to n in random order (n at most 100).
  void make_shuffle(int n);

  void print_multiplication_worksheet();
  void print_division_facts_worksheet();

  std::array<std::string, 4> facts_menu_items;               // 1-3
  std::array<MultiplicationFact, 101> multiplication_facts;  // 1-100: row 10a + b + 1 is a x b
  std::array<DivisionFact, 82> division_facts;               // 1-81: row 9(a - 1) + b is ab / a
  std::array<int, 101> shuffle_order{};                      // 1-n
  std::array<bool, 101> shuffle_taken{};

 protected:
  void main_flow() override;
  const DataList* data_list() const override;

 private:
  void show_opening();
  // The menu; returns the choice 1-3.
  int read_menu_choice();
  // The confirmation screen of the chosen sheet, then the sheet unless Escape cancels it.
  void worksheet_run(int choice);
};

}  // namespace slate
