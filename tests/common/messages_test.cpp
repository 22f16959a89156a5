// SPDX-License-Identifier: GPL-3.0-or-later
// Word-wrapped messages, centred text and the long-division tutors' praise.
#include <gtest/gtest.h>

#include <set>

#include "app/launcher.h"
#include "generated/suite_programs.h"
#include "tests/support/probe.h"

namespace slate {
namespace {

using testing::ProbeDesk;

// Pins down where wrapped and centred text lands on the decoded 40-column screen, and what praise
// does to score, screen and sound. The fixture copies its arguments into the program's fields,
// calls show_message and lets the tests read rows, cursor and end positions afterwards. It leaves
// single_spacing to the caller, because the wrapping path resets that field and a test has to set
// it before each call that needs it. Tests for other flavours build their own desk, whose event
// list gives tunes, beeps and the halt in order.
struct CommonMessages : ::testing::Test {
  ProbeDesk rig{longquo_flavour};
  Program& p = rig.program;
  void show(const std::string& text, int column, int width = 34, int row = 10) {
    p.message_text = text;
    p.message_column = column;
    p.message_width = width;
    p.text_row = row;
    p.show_message();
  }
  // The decoded row with its trailing blanks removed.
  std::string line(int r) {
    // Leading blanks stay in place, so a comparison with this text also checks the column where
    // the line starts.
    std::string s = rig.row(r);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
};

TEST_F(CommonMessages, ShortMessageInColumnZeroIsCentredAndEndsTheLine) {
  p.single_spacing = 1;
  // 99 lies below the 25 rows of the screen, so finding it unchanged proves that the centred path
  // does not store an end row.
  p.message_end_row = 99;
  show("Twenty characters ok", 0);  // 20 characters
  EXPECT_EQ(line(10), std::string(9, ' ') + "Twenty characters ok");
  EXPECT_EQ(p.text_column, 10);
  EXPECT_EQ(rig.console.cursor_row(), 11);
  EXPECT_EQ(rig.console.cursor_column(), 1);
  EXPECT_EQ(p.single_spacing, 1);  // left alone on the centred path
  EXPECT_EQ(p.message_end_row, 99);
}

TEST_F(CommonMessages, ShortMessageAtAColumnIsWrittenThereWithoutALineEnd) {
  p.single_spacing = 1;
  show("Twenty characters ok", 5);
  EXPECT_EQ(line(10), "    Twenty characters ok");
  EXPECT_EQ(p.message_end_row, 10);
  // The end column is the one after the last character: column 5 plus 20 characters gives 25,
  // which is also where the cursor waits.
  EXPECT_EQ(p.message_end_column, 25);
  EXPECT_EQ(rig.console.cursor_row(), 10);
  EXPECT_EQ(rig.console.cursor_column(), 25);
  EXPECT_EQ(p.single_spacing, 0);
}

TEST_F(CommonMessages, MessageOfExactlyTheWidthIsBrokenAtItsLastBlank) {
  std::string text = "This message is thirty-four chars.";
  // A text fits on one line only when it is shorter than the width. At 34 of 34 it wraps at the
  // blank after "thirty-four", and the six letters of "chars." from column 3 end at column 9.
  ASSERT_EQ(text.size(), 34u);
  p.single_spacing = 1;
  show(text, 3);
  EXPECT_EQ(line(10), "  This message is thirty-four");
  EXPECT_EQ(line(11), "  chars.");
  EXPECT_EQ(p.message_end_row, 11);
  EXPECT_EQ(p.message_end_column, 9);
  EXPECT_EQ(p.text_row, 11);
}

TEST_F(CommonMessages, HyphenBreakShowsTheHyphenNowhere) {
  p.single_spacing = 1;
  // The hyphen is the 27th character, exactly at the width, so the line breaks there and drops it.
  // The remaining 25 characters fit on the next row.
  show("Count the groups of twelve-and then stop here please", 2, 27);
  EXPECT_EQ(line(10), " Count the groups of twelve");
  EXPECT_EQ(line(11), " and then stop here please");
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(rig.row(r).find('-'), std::string::npos) << r;
}

TEST_F(CommonMessages, LinesFollowOnConsecutiveRowsOnlyWithSingleSpacing) {
  // With width 24 the first break falls on the 24th character, the blank after "five". What
  // remains is 24 characters long and so has to break once more before "ten".
  const std::string text = "one two three four five six seven eight nine ten";
  p.single_spacing = 1;
  show(text, 5, 24, 3);
  EXPECT_EQ(line(3), "    one two three four five");
  EXPECT_EQ(line(4), "    six seven eight nine");  // a remainder of exactly the width breaks too
  EXPECT_EQ(line(5), "    ten");
  EXPECT_EQ(p.single_spacing, 0);  // a one-shot setting

  show(text, 5, 24, 13);  // single_spacing is 0 now: an empty row between lines
  EXPECT_EQ(line(13), "    one two three four five");
  EXPECT_EQ(line(14), "");
  EXPECT_EQ(line(15), "    six seven eight nine");
  EXPECT_EQ(line(16), "");
  EXPECT_EQ(line(17), "    ten");
  EXPECT_EQ(p.message_end_row, 17);
  EXPECT_EQ(p.text_row, 17);
}

TEST_F(CommonMessages, AWordLongerThanTheLineHaltsWithWordTooLong) {
  // No blank or hyphen occurs in 45 letters, so once "Look" is written the rest cannot be broken
  // to fit 34 columns.
  std::string word(45, 'w');
  p.message_text = "Look " + word;
  p.message_column = 3;
  p.message_width = 34;
  p.text_row = 5;
  p.single_spacing = 1;
  EXPECT_THROW(p.show_message(), HaltProgram);
  EXPECT_EQ(line(5), "  Look");
  EXPECT_EQ(line(6), "");
  EXPECT_EQ(line(7), "WORD TOO LONG");
  EXPECT_EQ(rig.beeps(), 1);
}

// The halt as a run sees it: the message stays on the screen and the status is 3.
class TooLong : public Program {
 public:
  TooLong(Console& c, HandoverBlock& b) : Program(c, b, longquo_flavour) {}

 protected:
  void main_flow() override {
    // The halt has to unwind out of main_flow from inside this call; otherwise the next statement
    // would put "never" on the screen.
    show_message_at(12, 5, 34, std::string(45, 'x'), false);
    con.print_text("never");
  }
};

TEST_F(CommonMessages, RunSuiteEndsAHaltedProgramWithStatusThree) {
  Registry registry{{"toolong", [](Console& c, HandoverBlock& b) -> std::unique_ptr<Program> {
                       return std::make_unique<TooLong>(c, b);
                     }}};
  // The program is registered as "toolong" but started as "TooLong", so the look-up must ignore
  // case for this run to reach the halt.
  EXPECT_EQ(run_suite(rig.console, rig.block, "TooLong", registry), 3);
  EXPECT_EQ(line(13), "WORD TOO LONG");
  EXPECT_FALSE(decode_text_block(rig.console.frame()).find("never") != std::string::npos);
  EXPECT_EQ(rig.events, (std::vector<std::string>{"program toolong", "beep", "halt"}));
}

TEST(CommonCentre, CentredColumnsPerProgram) {
  struct Case {
    const Flavour* flavour;
    int length, column;
  };
  // Half the length, rounded down, is taken from 20 in the tutors and from 25 in the two sheet
  // programs: 27 letters start at 20 - 13 = 7 or at 25 - 13 = 12.
  for (auto c : {Case{&longquo_flavour, 27, 7}, Case{&pointquo_flavour, 27, 7}, Case{&groupquo_flavour, 27, 7},
                 Case{&longquo_flavour, 10, 15}, Case{&groupquo_flavour, 11, 15}, Case{&quosheet_flavour, 10, 20},
                 Case{&tablesheet_flavour, 10, 20}, Case{&tablesheet_flavour, 27, 12}}) {
    ProbeDesk rig(*c.flavour);
    rig.program.centre_text = std::string(static_cast<std::size_t>(c.length), 'z');
    rig.program.text_row = 8;
    rig.program.center_text();
    EXPECT_EQ(rig.program.text_column, c.column) << c.flavour->name << " " << c.length;
    EXPECT_EQ(rig.row(8).find('z'), static_cast<std::size_t>(c.column - 1)) << c.flavour->name;
    EXPECT_EQ(rig.console.cursor_row(), 9);
    EXPECT_EQ(rig.console.cursor_column(), 1);
  }
}

TEST(CommonPraise, InTheTeachingModesTheWordGoesBelowTheWorkingRows) {
  for (int mode : {1, 2}) {
    ProbeDesk rig(longquo_flavour);
    rig.program.mode = mode;
    rig.program.work_rows = 3;
    rig.program.score = 4;
    rig.program.praise_answer();
    EXPECT_EQ(rig.program.score, 4);
    EXPECT_EQ(rig.program.erase_row, 20);
    std::string row = rig.row(20);
    bool found = false;
    // The word is picked at random, so any of entries 1 to 4 is accepted, provided it starts in
    // column 3 and ends with an exclamation mark.
    for (int i = 1; i <= 4; ++i)
      found |= row.rfind("  " + rig.block.praise_words[static_cast<std::size_t>(i)] + "!", 0) == 0;
    EXPECT_TRUE(found) << row;
    EXPECT_EQ(rig.events, std::vector<std::string>{"tune mb L30 n35n40n45n40n45"});
  }
}

TEST(CommonPraise, InTheTestModesTheWordAndNameBecomeTheMessageAndTheScoreCounts) {
  std::set<std::string> seen;
  // Each run has its own seed so that all four words turn up, while run % 2 alternates between
  // modes 3 and 4.
  for (int run = 0; run < 60; ++run) {
    ProbeDesk rig(pointquo_flavour);
    rig.console.seed_random(run);
    rig.program.mode = 3 + run % 2;
    rig.program.score = 11;
    rig.program.praise_answer();
    EXPECT_EQ(rig.program.score, 12);
    EXPECT_EQ(rig.cells(4, 33, 36), "  12");  // the score field is refreshed
    seen.insert(rig.program.message_text);
    EXPECT_EQ(rig.events, std::vector<std::string>{"tune mb L30 n35n40n45n40n45"});
  }
  std::set<std::string> want;
  ProbeDesk rig(pointquo_flavour);
  for (int i = 1; i <= 4; ++i) want.insert(rig.block.praise_words[static_cast<std::size_t>(i)] + ", Anna!");
  EXPECT_EQ(seen, want);  // all four words, and nothing else
}

TEST(CommonPraise, TunesOfTheTutors) {
  ProbeDesk rig(groupquo_flavour);
  rig.program.play_success_tune();
  rig.program.play_wrong_tune();
  EXPECT_EQ(rig.events, (std::vector<std::string>{"tune mb L30 n35n40n45n40n45", "tune mb L15 n45n15n15"}));
}

}  // namespace
}  // namespace slate
