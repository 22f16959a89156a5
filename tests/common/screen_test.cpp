// SPDX-License-Identifier: GPL-3.0-or-later
// Screen furniture: frames, clearing, pauses, the score box and the prompts.
#include <gtest/gtest.h>

#include "generated/suite_programs.h"
#include "tests/support/probe.h"

namespace slate {
namespace {

using testing::ClockAt;
using testing::ProbeDesk;

// The pixels of colour c as the smallest rectangle around them: x1, y1, x2, y2.
std::array<int, 4> bounds(const Console& con, int colour) {
  // The box starts inside out, so the first matching pixel replaces all four values. A colour that
  // is nowhere on the screen leaves 999, 999, -1, -1, which equals no real rectangle.
  std::array<int, 4> b{999, 999, -1, -1};
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (con.pixel(x, y) == colour) b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
  return b;
}

TEST(CommonScreen, FrameAroundTheRestartPrompt) {
  ProbeDesk rig(longquo_flavour);
  rig.program.restart_prompt();
  EXPECT_EQ(rig.program.text_row, 23);
  EXPECT_EQ(rig.program.text_column, 7);
  EXPECT_EQ(rig.cells(23, 7, 33), "Press <ESC> to start again.");
  // Each later outline is one pixel narrower and one pixel taller on every side than the one
  // before, from 41-267 by 172-185 to 43-265 by 170-187. Row 23 covers pixel rows 176-183 and
  // columns 7-33 cover 48-263, so the text fits inside all three.
  EXPECT_EQ(bounds(rig.console, 1), (std::array<int, 4>{41, 172, 267, 185}));
  EXPECT_EQ(bounds(rig.console, 2), (std::array<int, 4>{42, 171, 266, 186}));
  EXPECT_EQ(bounds(rig.console, 3).at(0), 43);  // the text is colour 3 too, inside the box
  EXPECT_EQ(bounds(rig.console, 3).at(1), 170);
  EXPECT_EQ(bounds(rig.console, 3).at(2), 265);
  EXPECT_EQ(bounds(rig.console, 3).at(3), 187);
  // Each box is an outline: its corners and sides, not its inside.
  for (auto [x, y] : {std::pair{41, 172}, {267, 172}, {41, 185}, {267, 185}, {150, 172}, {41, 180}})
    EXPECT_EQ(rig.console.pixel(x, y), 1) << x << "," << y;
  for (auto [x, y] : {std::pair{43, 170}, {265, 187}, {200, 170}, {265, 178}})
    EXPECT_EQ(rig.console.pixel(x, y), 3) << x << "," << y;
}

TEST(CommonScreen, SkipCountPromptReplacesTheRestartPrompt) {
  ProbeDesk rig(pointquo_flavour);
  rig.program.restart_prompt();
  rig.program.skip_count_prompt();
  // Both prompts are 27 characters long, so reading columns 7-33 also shows that no letter of the
  // first one is left behind.
  EXPECT_EQ(rig.cells(23, 7, 33), "Press 'C' for a skip count.");
  EXPECT_EQ(bounds(rig.console, 1), (std::array<int, 4>{41, 172, 267, 185}));
}

TEST(CommonScreen, ClearRowsFromErasesToTheBottomAboveEachProgramsFloor) {
  struct Case {
    const Flavour* flavour;
    int clear_row, first_y, last_y;
  };
  // Row r starts at pixel row (r - 1) * 8, so row 11 gives 80. A clear_row higher up than a
  // program's floor is held at the floor: longquo asked for row 3 still clears from 48, the top of
  // row 7, and groupquo from 56, the top of row 8.
  for (auto c :
       {Case{&quosheet_flavour, 11, 80, 199}, Case{&pointquo_flavour, 11, 80, 199},
        Case{&tablesheet_flavour, 1, 0, 199}, Case{&longquo_flavour, 11, 80, 199}, Case{&longquo_flavour, 3, 48, 199},
        Case{&longquo_flavour, 7, 48, 199}, Case{&longquo_flavour, 8, 56, 199}, Case{&groupquo_flavour, 3, 56, 199},
        Case{&groupquo_flavour, 8, 56, 199}, Case{&groupquo_flavour, 9, 64, 199}}) {
    ProbeDesk rig(*c.flavour);
    rig.console.fill_box(0, 0, 319, 199, 3);
    rig.program.clear_row = c.clear_row;
    rig.program.clear_rows_from();
    std::string what = std::string(c.flavour->name) + " row " + std::to_string(c.clear_row);
    EXPECT_EQ(rig.pixels(0, 0, 319, c.first_y - 1, 3), 320 * c.first_y) << what;
    EXPECT_EQ(rig.pixels(0, c.first_y, 319, c.last_y, 0), 320 * (c.last_y - c.first_y + 1)) << what;
    EXPECT_EQ(rig.pixels(0, c.last_y + 1, 319, 199, 3), 320 * (199 - c.last_y)) << what;
  }
}

TEST(CommonScreen, TextRowMarkAndMessageAreaAreErasedWhereSaid) {
  ProbeDesk rig(longquo_flavour);
  rig.console.fill_box(0, 0, 319, 199, 1);
  rig.program.erase_row = 20;
  rig.program.clear_text_row();  // row 20 and the pixel row below it, columns 1-24
  // Row 20 is pixel rows 152-159, and 160 makes nine. The strip ends at x 190, one pixel before
  // the end of column 24; the same count over the whole screen shows that nothing outside it went
  // black.
  EXPECT_EQ(rig.pixels(0, 152, 190, 160, 0), 191 * 9);
  EXPECT_EQ(rig.pixels(0, 0, 319, 199, 0), 191 * 9);

  ProbeDesk sheet(quosheet_flavour);
  sheet.program.text_row = 7;
  sheet.program.draw_mark();
  // Row 7 ends at pixel row 55, so the mark lies directly under it. The count of 33 * 2 equals the
  // area of these bounds, which makes it a solid bar.
  EXPECT_EQ(bounds(sheet.console, 2), (std::array<int, 4>{256, 56, 288, 57}));
  EXPECT_EQ(sheet.pixels(0, 0, 319, 199, 2), 33 * 2);
}

TEST(CommonScreen, ClearMessageAreaPausesOnlyInTheTeachingModes) {
  for (int mode : {1, 3}) {
    ProbeDesk rig(pointquo_flavour);
    rig.console.fill_box(0, 0, 319, 199, 2);
    rig.program.mode = mode;
    double start = rig.device.now();
    rig.program.clear_message_area();
    EXPECT_EQ(rig.pixels(0, 60, 319, 75, 0), 320 * 16);
    // The whole-screen count equals the one for rows 60-75, so the clearing touches nothing else.
    EXPECT_EQ(rig.pixels(0, 0, 319, 199, 0), 320 * 16);
    if (mode == 1)
      EXPECT_NEAR(rig.device.now() - start, 0.75, 0.01);
    else
      EXPECT_LT(rig.device.now() - start, 0.01);
    EXPECT_EQ(rig.program.pause_seconds, 2);
  }
}

TEST(CommonScreen, PauseLastsItsLengthOnTheClockThenIsTwoAgain) {
  struct Case {
    const Flavour* flavour;
    double set, lasts;
    double clock = 36000;
  };
  for (auto c : {Case{&longquo_flavour, 0.75, 0.75}, Case{&pointquo_flavour, 2, 2}, Case{&groupquo_flavour, 0.1, 0.1},
                 Case{&quosheet_flavour, 3, 0.5},  // every quosheet pause is half a second
                 Case{&longquo_flavour, 2, 2, 86399.5}, Case{&groupquo_flavour, 0.75, 0.75, 86399.9}}) {
    ProbeDesk rig(ClockAt{c.clock}, *c.flavour);
    // The length holds for one pause only: pause() puts pause_seconds back to 2, so a caller has
    // to set it before each pause of another length.
    rig.program.pause_seconds = c.set;
    double start = rig.device.now();
    rig.program.pause();
    double waited = rig.device.now() - start;
    // The clock counts the seconds of the day and starts again at 0. From 86399.5 a pause of 2
    // ends at 1.5, a difference of -86398, and adding 86400 gives the 2 seconds back.
    if (waited < 0) waited += 86400;  // across midnight
    EXPECT_NEAR(waited, c.lasts, 0.01) << c.flavour->name << " " << c.set << " at " << c.clock;
    EXPECT_EQ(rig.program.pause_seconds, 2);
  }
}

TEST(CommonScreen, ShortAndHalfPauses) {
  ProbeDesk rig(groupquo_flavour);
  double start = rig.device.now();
  rig.program.short_pause();
  EXPECT_NEAR(rig.device.now() - start, 0.1, 0.01);
  // The start is taken again, or the 0.1 seconds of the short pause would be counted into the half
  // one.
  start = rig.device.now();
  rig.program.half_pause();
  EXPECT_NEAR(rig.device.now() - start, 0.5, 0.01);
  EXPECT_EQ(rig.program.pause_seconds, 2);
}

TEST(CommonScreen, PauseDoesNotReadTheKeyboard) {
  ProbeDesk rig(longquo_flavour);
  rig.keys("ab");
  rig.program.pause();
  EXPECT_EQ(rig.device.keys_waiting(), 2u);
}

TEST(CommonScreen, ScoreBoxKeepsItsLettersAndShowsTheScore) {
  ProbeDesk rig(longquo_flavour);
  rig.program.score = 12;
  rig.program.draw_score_box();
  EXPECT_EQ(rig.cells(4, 33, 36), "  12");
  EXPECT_EQ(rig.cells(2, 33, 37), "SCORE");  // glyphs in colour 3 over the colour-2 paint
  // The paint stays inside the box, and the number field is black.
  EXPECT_EQ(bounds(rig.console, 2), (std::array<int, 4>{249, 7, 304, 37}));
  // Row 4, where the digits go, starts at pixel row 24; this strip of 48 by 7 pixels lies just
  // above it and has to be black throughout.
  EXPECT_EQ(rig.pixels(253, 17, 300, 23, 0), 48 * 7);
  // Pixel row 6 is the edge directly above the paint and reaches one pixel past it on either side.
  // Paint that ran over it would show here as colour 2.
  for (int x = 248; x <= 305; ++x) EXPECT_EQ(rig.console.pixel(x, 6), 3);

  rig.program.score = 7;
  rig.program.show_score();
  // Going from 12 to 7 loses a digit, so the field has to be written at its full width of four or
  // the old 1 would stay.
  EXPECT_EQ(rig.cells(4, 33, 36), "   7");
}

TEST(CommonScreen, ContinuePromptOfEachProgram) {
  struct Case {
    const Flavour* flavour;
    int mode, x, y;
    bool replace;
    const char* tune;
    int cleared_from;  // first pixel row the prompt blanks beforehand (-1: none)
  };
  for (auto c :
       {Case{&pointquo_flavour, 1, 41, 171, true, "tune mb L30 n35n40n45", 170},
        Case{&pointquo_flavour, 3, 41, 171, true, "", 170},
        Case{&longquo_flavour, 2, 41, 171, false, "tune mb L30 n35n40n45n40n45", 165},
        Case{&longquo_flavour, 4, 41, 171, false, "", 165},
        Case{&groupquo_flavour, 1, 46, 171, false, "tune mb L30 n35n40n45n40n45", -1},
        Case{&quosheet_flavour, 0, 40, 177, false, "", -1}, Case{&tablesheet_flavour, 0, 40, 177, false, "", -1}}) {
    ProbeDesk rig(*c.flavour);
    std::string what = std::string(c.flavour->name) + " mode " + std::to_string(c.mode);
    rig.program.mode = c.mode;
    rig.console.fill_box(0, 160, 319, 169, 1);  // marks to see what is erased
    rig.console.fill_box(0, 199, 319, 199, 1);
    // No key is queued, so the wait throws InputEnded before the routine gets to its tidying.
    rig.device.end_when_empty = true;
    // Stop inside the wait to see the prompt on the screen.
    EXPECT_THROW(rig.program.continue_prompt(), InputEnded) << what;
    const Picture& pic = rig.block.prompt_picture;
    int w = picture_width(pic), h = picture_height(pic);
    int same = 0;
    for (int py = 0; py < h; ++py)
      for (int px = 0; px < w; ++px) {
        int sy = c.y + py;
        int mark = (sy >= 160 && sy <= 169) || sy == 199 ? 1 : 0;
        // What lay under the picture when it was drawn: black where the prompt had cleared first,
        // otherwise the mark painted earlier.
        int under = c.cleared_from >= 0 && sy >= c.cleared_from ? 0 : mark;
        if (c.flavour == &tablesheet_flavour && sy >= 180 && sy <= 195) under = 0;
        // A replacing picture shows its own pixel; the others are combined by exclusive or, so
        // picture colour 3 over a mark of 1 gives 2 and over black stays 3.
        int want = c.replace ? picture_pixel(pic, px, py) : (under ^ picture_pixel(pic, px, py));
        same += rig.console.pixel(c.x + px, sy) == want;
      }
    EXPECT_EQ(same, w * h) << what;
    if (c.cleared_from >= 0) {
      // For longquo, row 165 was painted and is now black while 164 keeps its mark. For pointquo,
      // the mark on row 169 shows that the clearing stays below it.
      EXPECT_EQ(rig.console.pixel(0, c.cleared_from), 0) << what;
      EXPECT_EQ(rig.console.pixel(0, c.cleared_from - 1), 1) << what;
    } else {
      EXPECT_EQ(rig.console.pixel(0, 169), 1) << what;
    }
    std::vector<std::string> tunes;
    for (auto& e : rig.events)
      if (e.rfind("tune", 0) == 0) tunes.push_back(e);
    EXPECT_EQ(tunes, *c.tune ? std::vector<std::string>{c.tune} : std::vector<std::string>{}) << what;
  }
}

TEST(CommonScreen, ContinuePromptEndsOnSpaceOrEscapeAndTidiesUp) {
  struct Case {
    const Flavour* flavour;
    int blank_from;  // after the key: the screen is blank from this pixel row down
  };
  for (auto c : {Case{&longquo_flavour, 168}, Case{&tablesheet_flavour, 177}, Case{&pointquo_flavour, 171}}) {
    // The x and F1 come first to show that the wait passes over them; had either ended it, key
    // would not hold the space or the escape.
    for (const char* typed : {"x{F1} ", "x{F1}{ESC}"}) {
      ProbeDesk rig(*c.flavour);
      rig.keys(typed);
      bool escaped = std::string(typed).find("ESC") != std::string::npos;
      if (c.flavour == &pointquo_flavour && escaped) {
        EXPECT_THROW(rig.program.continue_prompt(), LessonEscape);  // straight to the closing menu
        continue;
      }
      rig.program.continue_prompt();
      EXPECT_EQ(rig.program.key, escaped ? "\x1b" : " ");
      EXPECT_EQ(rig.pixels(0, c.blank_from, 319, 199, 0), 320 * (200 - c.blank_from)) << c.flavour->name;
      EXPECT_EQ(rig.beeps(), 0);
    }
  }
}

}  // namespace
}  // namespace slate
