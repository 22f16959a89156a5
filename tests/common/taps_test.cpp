// SPDX-License-Identifier: GPL-3.0-or-later
// Taps and clicks on the screen: the continue prompt goes on, a numbered choice types its
// number, found from the frame as a device sees it.
#include <gtest/gtest.h>

#include "common/key_texts.h"
#include "common/language.h"
#include "common/taps.h"
#include "generated/suite_programs.h"
#include "tests/support/probe.h"
#include "tests/support/session.h"

namespace slate {
namespace {

using testing::ProbeDesk;
using testing::Session;
using Keys = std::vector<std::string>;

// The centre of cell (column, row), both counted from 1 as the screen is read.
Keys tap_cell(const Frame& frame, int column, int row, const Picture& go_on, int dy = 4) {
  return keys_for_tap(frame, (column - 1) * 8 + 4, (row - 1) * 8 + dy, go_on);
}

TEST(CommonTaps, TheMenusLinesTypeTheirNumbers) {
  Session s("");
  s.run("menu");
  const Frame& f = s.console.frame();
  const Picture& go_on = s.block.prompt_picture;
  ASSERT_EQ(s.cells(11, 5, 20), "1. Long division");
  ASSERT_EQ(s.cells(22, 3, 37), "6. Someone else    ESC. Leave Slate");
  struct Case {
    int column, row, dy;
    Keys keys;
    const char* what;
  };
  for (const Case& c : {
           Case{5, 11, 4, Keys{"1"}, "on its number"},
           Case{30, 11, 4, Keys{}, "past the end of its text"},
           Case{20, 11, 4, Keys{"1"}, "on its last letter"},
           Case{37, 15, 4, Keys{"3"}, "the longest line's end"},
           Case{10, 12, 2, Keys{"1"}, "the blank row under it, upper half"},
           Case{10, 12, 6, Keys{"2"}, "the blank row, lower half, goes to the line below"},
           Case{3, 22, 4, Keys{"6"}, "the first of two on a row"},
           Case{17, 22, 4, Keys{"6"}, "its last letter"},
           Case{10, 21, 6, Keys{"6"}, "the blank row over it"},
           Case{24, 22, 4, Keys{escape}, "the second of two: ESC"},
           Case{37, 22, 4, Keys{escape}, "its end"},
           Case{3, 24, 4, Keys{}, "the question under the choices"},
           Case{10, 9, 4, Keys{}, "the greeting"},
           Case{20, 3, 4, Keys{}, "the title picture"},
       })
    EXPECT_EQ(tap_cell(f, c.column, c.row, go_on, c.dy), c.keys) << c.what;
  EXPECT_EQ(keys_for_tap(f, -1, 80, go_on), Keys{});
  EXPECT_EQ(keys_for_tap(f, 320, 80, go_on), Keys{});
}

TEST(CommonTaps, LettersAreAskedForWhileTheMenuWantsANameOrAClass) {
  Session name("");
  name.name("");
  name.run("menu");
  ASSERT_TRUE(name.screen_has("What is your name?"));
  EXPECT_TRUE(asks_for_letters(name.text()));
  Session label("Ann{ENTER}");
  label.name("");
  label.run("menu");
  ASSERT_TRUE(label.screen_has("What is your class?"));
  EXPECT_TRUE(asks_for_letters(label.text()));
  Session menu("");
  menu.run("menu");
  EXPECT_FALSE(asks_for_letters(menu.text()));
  // In another language the menu's hint is its own.
  set_language(*find_language("es"));
  Session spanish("");
  spanish.name("");
  spanish.run("menu");
  const bool asked = asks_for_letters(spanish.text());
  set_language(*find_language("en"));
  EXPECT_TRUE(asked);
}

TEST(CommonTaps, ChoicesAreNumberedPiecesOfTheText) {
  std::vector<std::string> text = {
      "   1. Demonstration          ~~~        ",  // a picture beside it ends it
      "10. Ten                                 ",
      "Problem 3. Next                         ",  // a number inside a sentence
      "  12.75 / 2.5                           ",  // a decimal
      "  4.                                    ",  // a number with nothing after it
      "  ESC to stop   2.  Two blanks           ",
  };
  std::vector<ChoiceLine> found = choice_lines(text);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].keys, Keys{"1"});
  EXPECT_EQ(found[0].row, 0);
  EXPECT_EQ(found[0].first_column, 3);
  EXPECT_EQ(found[0].last_column, 18);
  EXPECT_EQ(found[1].keys, (Keys{"1", "0"}));
  EXPECT_EQ(found[1].last_column, 6);
}

TEST(CommonTaps, TheContinuePromptGoesOnWhereverAProgramDrawsIt) {
  for (const Flavour* flavour : {&longquo_flavour, &groupquo_flavour, &quosheet_flavour, &tablesheet_flavour}) {
    ProbeDesk rig(*flavour);
    rig.program.mode = 4;
    rig.device.end_when_empty = true;
    EXPECT_THROW(rig.program.continue_prompt(), InputEnded);
    const Frame& f = rig.console.frame();
    const Picture& go_on = rig.block.prompt_picture;
    int x = flavour->prompt.x, y = flavour->prompt.y;
    int w = picture_width(go_on), h = picture_height(go_on);
    for (auto [px, py] : {std::pair{x, y}, {x + w - 1, y + h - 1}, {x + w / 2, y + h / 2}})
      EXPECT_EQ(keys_for_tap(f, px, py, go_on), Keys{" "}) << flavour->name << " at " << px << "," << py;
    EXPECT_EQ(keys_for_tap(f, x - 1, y + h / 2, go_on), Keys{}) << flavour->name;
    EXPECT_EQ(keys_for_tap(f, x + w / 2, y - 1, go_on), Keys{}) << flavour->name;
    // Another picture in its place is not the prompt.
    rig.console.fill_box(x, y, x + w - 1, y + h - 1, 1);
    EXPECT_EQ(keys_for_tap(rig.console.frame(), x + w / 2, y + h / 2, go_on), Keys{}) << flavour->name;
  }
}

}  // namespace
}  // namespace slate
