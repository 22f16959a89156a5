// SPDX-License-Identifier: GPL-3.0-or-later
// A program's life: start-up, the title screen, the restart of a tutor and the way back
// to the menu program.
#include <gtest/gtest.h>

#include "generated/suite_programs.h"
#include "tests/support/probe.h"

namespace slate {
namespace {

using testing::ClockAt;
using testing::ProbeDesk;

// Runs the closing menu's restart once, then ends; counts what start-up did.
class Lifecycle : public Program {
 public:
  Lifecycle(Console& c, HandoverBlock& b, const Flavour& f) : Program(c, b, f) {}
  int titles_built = 0, flows = 0;
  std::vector<std::string> identities;
  std::vector<int> pending;
  void build_title_picture() override {
    ++titles_built;
    title_picture = picture_from_rows({"3"});
  }

 protected:
  void main_flow() override {
    ++flows;
    // Noted on entry: 0 on the first run, 1 once the closing menu has asked for the restart.
    pending.push_back(restart_pending);
    show_title();
    identities.push_back(student_name + "/" + student_label);
    block.student_name[1] = "Changed";  // what the block says now is not taken again
    // Only the first run of a tutor opens the menu. The second goes on to end_program, whose
    // EndProgram is what the tests expect; without the count the menu would come up again with no
    // key left.
    if (flows == 1 && flavour.start_up.tutor) {
      text_row = 10;
      con.print_text("");
      closing_menu();  // the test types "1": start again
    }
    con.end_program();
  }
};

TEST(CommonStartUp, ATutorRestartedKeepsItsTitleAndIdentity) {
  for (const Flavour* f : {&pointquo_flavour, &longquo_flavour}) {
    ProbeDesk rig(*f);
    Lifecycle prog(rig.console, rig.block, *f);
    rig.keys("1");
    EXPECT_THROW(prog.run(), EndProgram);
    EXPECT_EQ(prog.flows, 2) << f->name;
    EXPECT_EQ(prog.titles_built, 1) << f->name;
    EXPECT_EQ(prog.pending, (std::vector<int>{0, 1})) << f->name;
    // The first flow wrote Changed into the block, so Anna in the second entry shows that the
    // restart kept the name it had.
    EXPECT_EQ(prog.identities, (std::vector<std::string>{"Anna/Room 5", "Anna/Room 5"})) << f->name;
    EXPECT_EQ(prog.pause_seconds, 2);
  }
}

TEST(CommonStartUp, GroupquoTakesTheIdentityAgainButBuildsItsTitleOnce) {
  ProbeDesk rig(groupquo_flavour);
  Lifecycle prog(rig.console, rig.block, groupquo_flavour);
  rig.keys("1");
  EXPECT_EQ(prog.pause_seconds, 0);  // groupquo never sets it at start
  EXPECT_THROW(prog.run(), EndProgram);
  EXPECT_EQ(prog.titles_built, 1);
  // Here the second start-up reads the block again and finds the name the first flow left there;
  // the label was not touched and stays the same.
  EXPECT_EQ(prog.identities, (std::vector<std::string>{"Anna/Room 5", "Changed/Room 5"}));
}

TEST(CommonStartUp, WorksheetProgramsRunTheirWholeSetUpEveryTime) {
  for (const Flavour* f : {&quosheet_flavour, &tablesheet_flavour}) {
    ProbeDesk rig(*f);
    Lifecycle prog(rig.console, rig.block, *f);
    // No key is queued, since a flow without the tutor setting goes straight to end_program after
    // one pass.
    EXPECT_THROW(prog.run(), EndProgram);
    EXPECT_EQ(prog.titles_built, 1) << f->name;
    EXPECT_EQ(prog.flows, 1);
  }
}

TEST(CommonStartUp, StartUpSeedsTheRandomNumbersFromTheClock) {
  auto first_fraction = [](double clock) {
    // Each call builds a fresh desk, so the clock is the only thing that can make the results
    // differ.
    ProbeDesk rig(ClockAt{clock}, longquo_flavour);
    rig.program.start_up();
    return rig.console.random_fraction();
  };
  EXPECT_EQ(first_fraction(1000), first_fraction(1000));
  EXPECT_NE(first_fraction(1000), first_fraction(2000));
}

TEST(CommonStartUp, TitleScreenOfEachProgram) {
  struct Case {
    const Flavour* flavour;
    int corner_x, corner_y, title_x, title_y;  // title -1: not put by show_title
    int cleared_from_y;                        // -1: nothing cleared after
  };
  for (auto c : {Case{&pointquo_flavour, 5, 5, 94, 10, -1}, Case{&longquo_flavour, 5, 0, -1, -1, -1},
                 Case{&groupquo_flavour, 250, 0, 10, 8, -1}, Case{&quosheet_flavour, 20, 10, 90, 25, 80},
                 Case{&tablesheet_flavour, 20, 10, 90, 25, 80}}) {
    ProbeDesk rig(*c.flavour);
    rig.block.corner_picture = picture_from_rows({"2"});
    rig.program.title_picture = picture_from_rows({"3"});
    rig.console.fill_box(0, 0, 319, 199, 1);
    // The cursor is moved away first, so that finding it on row 1 afterwards is the work of
    // show_title.
    rig.console.set_cursor(9, 9);
    rig.program.show_title();
    std::string what = c.flavour->name;
    EXPECT_EQ(rig.console.pixel(c.corner_x, c.corner_y), 2) << what;
    if (c.title_x >= 0) {
      EXPECT_EQ(rig.console.pixel(c.title_x, c.title_y), 3) << what;
    }
    int ink = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) ink += rig.console.pixel(x, y) != 0;
    // With pictures of one pixel each, 2 is all that may be lit, or 1 where show_title puts no
    // title. Any of the 64000 pixels filled before would raise the count if it were left.
    EXPECT_EQ(ink, c.title_x >= 0 ? 2 : 1) << what << ": the screen was cleared first";
    EXPECT_EQ(rig.console.cursor_row(), 1);
    if (c.cleared_from_y >= 0) {
      // Row 11 starts at pixel row (11 - 1) * 8 = 80, the value in the table.
      EXPECT_EQ(rig.program.clear_row, 11);
    }
  }
}

TEST(CommonStartUp, ReturnToMenuOfEachProgram) {
  struct Case {
    const Flavour* flavour;
    int row, column;  // where "Loading Menu..." goes, with text_row 12
    const char* program;
    int cursor_row, cursor_column;
  };
  for (auto c : {Case{&pointquo_flavour, 14, 5, "menu", 1, 1}, Case{&longquo_flavour, 14, 5, "menu", 1, 1},
                 Case{&groupquo_flavour, 14, 5, "menu", 1, 1}, Case{&quosheet_flavour, 14, 4, "menu", 14, 19},
                 Case{&tablesheet_flavour, 12, 5, "Menu", 13, 1}}) {
    ProbeDesk rig(*c.flavour);
    rig.program.text_row = 12;
    std::string started;
    try {
      // The call leaves by throwing StartProgram; if it returned instead, started would stay empty
      // and the comparison would fail.
      rig.program.return_to_menu();
    } catch (const StartProgram& s) {
      started = s.name;
    }
    EXPECT_EQ(started, c.program) << c.flavour->name;
    EXPECT_EQ(rig.cells(c.row, c.column, c.column + 14), "Loading Menu...") << c.flavour->name;
    // Quosheet leaves the cursor right after the text: 15 characters from column 4 end at 18, so
    // it stands at 19. Tablesheet goes on to the start of the next line, 13, and the other three
    // end at row 1, column 1.
    EXPECT_EQ(rig.console.cursor_row(), c.cursor_row) << c.flavour->name;
    EXPECT_EQ(rig.console.cursor_column(), c.cursor_column) << c.flavour->name;
  }
}

}  // namespace
}  // namespace slate
