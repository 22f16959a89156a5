// SPDX-License-Identifier: GPL-3.0-or-later
// What the menu hands over to every program it starts: the suite's pictures (packed at
// build time from menu/art) and texts.
#include "menu/handover.h"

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

}  // namespace slate
