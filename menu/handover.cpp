// SPDX-License-Identifier: GPL-3.0-or-later
// What the menu hands over to every program it starts: the suite's pictures (packed at
// build time from menu/art) and texts.
#include "menu/handover.h"

#include <sstream>

#include "common/language.h"
#include "generated/art/prompt_languages.h"

namespace slate::art {
extern const Picture corner, guide, guide2, digit0, digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8,
    digit9;
}

namespace slate {

void fill_handover(HandoverBlock& block) {
  block.corner_picture = art::corner;
  block.prompt_picture = art::prompt_in(current_language());
  block.guide_picture = art::guide;
  block.guide_picture_2 = art::guide2;
  block.digit_pictures = {art::digit0, art::digit1, art::digit2, art::digit3, art::digit4,
                          art::digit5, art::digit6, art::digit7, art::digit8, art::digit9};
  block.praise_words = {"",
                        // TRANSLATORS: field: row 17, column 3, 20 cells, 1 row. A praise word, said with
                        // "!" or as "{praise}, {name}!".
                        tr("Great"),
                        // TRANSLATORS: field: row 17, column 3, 20 cells, 1 row. A praise word.
                        tr("Super"),
                        // TRANSLATORS: field: row 17, column 3, 20 cells, 1 row. A praise word.
                        tr("Well done"),
                        // TRANSLATORS: field: row 17, column 3, 20 cells, 1 row. A praise word.
                        tr("Terrific")};
  block.menu_labels = {"", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  // The modes of a tutor whose data list names none.
  block.mode_names = {"",
                      // TRANSLATORS: field: row 13, column 7, 21 cells, 1 row. A mode, after its number; the owl's
                      // picture stands to its right.
                      trc("mode", "Demonstration"),
                      // TRANSLATORS: field: row 14, column 7, 21 cells, 1 row. A mode, after its number; the owl's
                      // picture stands to its right.
                      trc("mode", "Examples with help"),
                      // TRANSLATORS: field: row 15, column 7, 21 cells, 1 row. A mode, after its number; the owl's
                      // picture stands to its right.
                      trc("mode", "Step-by-Step Problems"),
                      // TRANSLATORS: field: row 16, column 7, 21 cells, 1 row. A mode, after its number; the owl's
                      // picture stands to its right.
                      trc("mode", "Answers only")};
  block.closing_choices = {"",
                           // TRANSLATORS: field: rows 14-17, column 11, 30 cells, 1 row each. A choice of the
                           // closing menu, after its number and ". ".
                           tr("Do this program again"),
                           // TRANSLATORS: field: rows 14-17, column 11, 30 cells, 1 row each. A closing choice.
                           tr("Back to the menu"),
                           // TRANSLATORS: field: rows 14-17, column 11, 30 cells, 1 row each. A closing choice.
                           tr("Menu for a new student"),
                           // TRANSLATORS: field: rows 14-17, column 11, 30 cells, 1 row each. A closing choice.
                           tr("Stop")};
}

bool parse_assigned_lesson(const std::string& text, AssignedLesson& out) {
  std::istringstream in(text);
  AssignedLesson a;
  int free_after = -1;
  std::string divisors, rest;
  if (!(in >> a.id >> a.program >> a.mode >> a.dividend_digits >> a.divisor_digits >> a.problems >> free_after >>
        divisors) ||
      in >> rest)
    return false;
  if (a.id < 1 || (a.mode != 3 && a.mode != 4) || a.problems < 1 || a.problems > 99 || a.dividend_digits < 0 ||
      a.dividend_digits > 9 || a.divisor_digits < 0 || a.divisor_digits > 9 || (free_after != 0 && free_after != 1))
    return false;
  a.free_after = free_after == 1;
  if (divisors != "-") {
    std::istringstream list(divisors);
    for (std::string d; std::getline(list, d, ',');) {
      if (d.size() != 1 || d[0] < '1' || d[0] > '9') return false;
      a.divisors.push_back(d[0] - '0');
    }
    if (a.divisors.empty()) return false;
  }
  out = std::move(a);
  return true;
}

std::string assigned_lesson_line(const AssignedLesson& a) {
  std::string divisors;
  for (int d : a.divisors) divisors += (divisors.empty() ? "" : ",") + std::to_string(d);
  return std::to_string(a.id) + " " + a.program + " " + std::to_string(a.mode) + " " +
         std::to_string(a.dividend_digits) + " " + std::to_string(a.divisor_digits) + " " + std::to_string(a.problems) +
         " " + (a.free_after ? "1" : "0") + " " + (divisors.empty() ? "-" : divisors);
}

}  // namespace slate
