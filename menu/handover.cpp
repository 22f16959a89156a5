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
  block.praise_words = {"", "Great", "Super", "Well done", "Terrific"};
  block.menu_labels = {"", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  block.mode_names = {"", "Demonstration", "Examples with help", "Step-by-Step Problems", "Answers only"};
  block.closing_choices = {"", "Do this program again", "Back to the menu", "Menu for a new student", "Stop"};
}

}  // namespace slate
