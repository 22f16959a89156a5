// What the menu hands over to every program it starts: the suite's pictures (packed at
// build time from menu/art) and texts.
#include "menu/handover.h"

#include "common/language.h"

namespace slate::art {
extern const Picture corner, prompt, guide, guide2, digit0, digit1, digit2, digit3, digit4, digit5, digit6, digit7,
    digit8, digit9;
}

namespace slate {

void fill_handover(HandoverBlock& block) {
  block.corner_picture = art::corner;
  block.prompt_picture = art::prompt;
  block.guide_picture = art::guide;
  block.guide_picture_2 = art::guide2;
  block.digit_pictures = {art::digit0, art::digit1, art::digit2, art::digit3, art::digit4,
                          art::digit5, art::digit6, art::digit7, art::digit8, art::digit9};
  // TRANSLATORS: praise words, each said with "!" (row 17, from column 3) or as "{praise}, {name}!".
  block.praise_words = {"", tr("Great"), tr("Super"), tr("Well done"), tr("Terrific")};
  block.menu_labels = {"", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  // TRANSLATORS: the long-division tutors' modes, as the programs name them.
  block.mode_names = {"", trc("mode", "Demonstration"), trc("mode", "Examples with help"),
                      trc("mode", "Step-by-Step Problems"), trc("mode", "Answers only")};
  // TRANSLATORS: field: rows 14-17, column 8, 30 cells, 1 row each. The closing menu's choices,
  // each after its number and ". ".
  block.closing_choices = {"", tr("Do this program again"), tr("Back to the menu"), tr("Menu for a new student"),
                           tr("Stop")};
}

}  // namespace slate
