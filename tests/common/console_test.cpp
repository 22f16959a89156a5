// SPDX-License-Identifier: GPL-3.0-or-later
// The console itself: pixels, pictures, text and cursor, numbers as text, tunes, keys,
// printer columns, random numbers, data lists and record files.
#include <gtest/gtest.h>

#include <cmath>

#include "common/console.h"
#include "common/text_grid.h"
#include "common/tune.h"
#include "platform/headless/headless_device.h"
#include "tests/support/session.h"

namespace slate {
namespace {

struct CommonConsole : ::testing::Test {
  HeadlessDevice dev{36000, "12-20-2026"};
  Console con{dev};
  std::vector<std::string> events;
  void SetUp() override {
    con.on_event = [this](const Event& e) { events.push_back(e.text()); };
  }
  // Pixels of colour c inside the rectangle (inclusive).
  int count(int x1, int y1, int x2, int y2, int c) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += con.pixel(x, y) == c;
    return n;
  }
  int area(int x1, int y1, int x2, int y2) const { return (x2 - x1 + 1) * (y2 - y1 + 1); }
  std::string row(int r) const { return decode_text(con.frame())[static_cast<std::size_t>(r - 1)]; }
};

// ------------------------------------------------------------------ graphics

TEST_F(CommonConsole, FillBoxToTheScreenEdgeErasesEverythingBelowRow) {
  con.fill_box(0, 0, 319, 199, 2);
  // 320 and 200 lie one past the last column and row; the fill must cut them off and neither wrap
  // round nor refuse the box.
  con.fill_box(0, 120, 320, 200, 0);
  EXPECT_EQ(count(0, 0, 319, 119, 2), area(0, 0, 319, 119));
  EXPECT_EQ(count(0, 120, 319, 199, 0), area(0, 120, 319, 199));
}

TEST_F(CommonConsole, BoxCornersInAnyOrderAndClippedOffScreen) {
  con.fill_box(30, 20, 10, 5, 1);  // corners swapped
  // The box holds 21 x 16 = 336 pixels; the next line finds the same number on the whole screen,
  // so nothing was drawn elsewhere.
  EXPECT_EQ(count(10, 5, 30, 20, 1), area(10, 5, 30, 20));
  EXPECT_EQ(count(0, 0, 319, 199, 1), area(10, 5, 30, 20));

  con.clear_screen();
  con.fill_box(-50, -50, 5, 5, 3);      // reaches off the top-left
  con.fill_box(315, 195, 900, 900, 3);  // and off the bottom-right
  con.fill_box(-10, -10, -1, -1, 2);    // wholly off the screen: nothing
  // The first box leaves x and y from 0 to 5, 6 x 6 = 36 pixels; the second leaves 315 to 319 by
  // 195 to 199, 5 x 5 = 25.
  EXPECT_EQ(count(0, 0, 319, 199, 3), 36 + 25);
  EXPECT_EQ(count(0, 0, 319, 199, 2), 0);

  con.clear_screen();
  con.draw_box(310, 190, 330, 210, 1);  // only the top and left sides are on the screen
  // The top side shows x 310 to 319 and the left side y 190 to 199. They share the corner, so 19
  // pixels and not 20. Sides beyond the edge must not be pulled back onto it.
  EXPECT_EQ(count(0, 0, 319, 199, 1), 10 + 10 - 1);
  EXPECT_EQ(con.pixel(310, 199), 1);
  EXPECT_EQ(con.pixel(319, 190), 1);
}

TEST_F(CommonConsole, PaintAreaFloodsUpToTheBorderAndNoFurther) {
  con.draw_box(100, 50, 140, 80, 3);
  con.fill_box(110, 60, 112, 62, 1);  // an island of another colour is painted over too
  con.paint_area(120, 70, 2, 3);
  EXPECT_EQ(count(101, 51, 139, 79, 2), area(101, 51, 139, 79));
  // The box is 41 wide and 31 high: two full sides of 41 and, between them, two of 29, since the
  // corners are already counted.
  EXPECT_EQ(count(100, 50, 140, 80, 3), 2 * 41 + 2 * 29);       // the border is untouched
  EXPECT_EQ(count(0, 0, 319, 199, 2), area(101, 51, 139, 79));  // nothing outside

  // From outside the closed box: everything but the box and its inside.
  con.paint_area(5, 5, 1, 3);
  // The inside keeps colour 2, because the border stops the flood from this side as well.
  EXPECT_EQ(count(101, 51, 139, 79, 2), area(101, 51, 139, 79));
  EXPECT_EQ(count(0, 0, 319, 199, 1), 320 * 200 - area(100, 50, 140, 80));
}

TEST_F(CommonConsole, PaintAreaStartingOnTheBorderPaintsNothing) {
  con.draw_box(10, 10, 20, 20, 3);
  // The first start is a border pixel and the second is off the screen; both must return without
  // painting.
  con.paint_area(10, 15, 2, 3);
  con.paint_area(-1, 15, 2, 3);
  EXPECT_EQ(count(0, 0, 319, 199, 2), 0);
}

TEST_F(CommonConsole, CircleOfRadiusOnePaintedIsAFilledDot) {
  con.draw_circle(50, 60, 1, 3);
  EXPECT_EQ(con.pixel(50, 60), 0);  // the outline leaves the centre open
  con.paint_area(50, 60, 3, 3);
  // The eight pixels round the centre and the centre itself make nine. The whole-screen count that
  // follows shows the paint did not leak through the outline.
  EXPECT_EQ(count(49, 59, 51, 61, 3), 9);
  EXPECT_EQ(count(0, 0, 319, 199, 3), 9);
}

TEST_F(CommonConsole, CircleOutlineKeepsItsRadius) {
  con.draw_circle(160, 100, 10, 2);
  for (auto [x, y] : {std::pair{170, 100}, {150, 100}, {160, 90}, {160, 110}})
    EXPECT_EQ(con.pixel(x, y), 2) << x << "," << y;
  EXPECT_EQ(con.pixel(160, 100), 0);
  // Both counts agree only if no pixel of the outline lies more than 11 columns or rows from the
  // centre, one beyond the radius.
  EXPECT_EQ(count(0, 0, 319, 199, 2), count(149, 89, 171, 111, 2));
}

Picture sample_picture() {
  // 5 x 3: odd width, so each row is padded; every colour appears.
  return picture_from_rows({"12300", "03210", "33.11"});
}

TEST_F(CommonConsole, PictureReplaceThenXorLeavesColourZero) {
  con.fill_box(0, 0, 319, 199, 2);
  Picture pic = sample_picture();
  con.put_picture(40, 30, pic, PutMode::replace);
  EXPECT_EQ(con.pixel(40, 30), 1);
  EXPECT_EQ(con.pixel(42, 30), 3);
  EXPECT_EQ(con.pixel(43, 30), 0);  // replace writes colour 0 too
  con.put_picture(40, 30, pic, PutMode::xor_);
  // A colour xored with itself is 0, so all 5 x 3 = 15 pixels go blank, whatever colours the
  // picture holds.
  EXPECT_EQ(count(40, 30, 44, 32, 0), 15);
  EXPECT_EQ(con.pixel(45, 30), 2);  // beside the picture nothing changed
}

TEST_F(CommonConsole, PictureXorTwiceRestoresAndXorOnEmptyLooksLikeReplace) {
  // Stripes one pixel wide, colours 0 to 3 in turn, so the picture is xored over every background
  // colour.
  for (int x = 0; x < 20; ++x) con.fill_box(x, 0, x, 10, x % 4);
  Frame before = con.frame();
  Picture pic = sample_picture();
  con.put_picture(3, 4, pic, PutMode::xor_);
  // Column 3 has colour 3 and the picture's first pixel is 1, so 3 xor 1 leaves 2.
  EXPECT_EQ(con.pixel(3, 4), (3 % 4) ^ 1);
  con.put_picture(3, 4, pic, PutMode::xor_);
  EXPECT_EQ(con.frame().pixels, before.pixels);

  con.clear_screen();
  // On a blank screen 0 xor c is c, which is why the two modes must give the same frame here.
  con.put_picture(200, 100, pic, PutMode::xor_);
  Frame xored = con.frame();
  con.clear_screen();
  con.put_picture(200, 100, pic, PutMode::replace);
  EXPECT_EQ(con.frame().pixels, xored.pixels);
}

TEST_F(CommonConsole, GetPictureThenPutPictureRoundTrip) {
  con.draw_line(10, 10, 16, 14, 1);
  con.draw_box(12, 9, 14, 13, 2);
  con.fill_box(10, 14, 11, 14, 3);
  Picture pic;
  con.get_picture(16, 14, 10, 9, pic);  // corners in any order
  // The first word is the width in bits, two to a pixel: x 10 to 16 is 7 pixels, 14 bits. The
  // second is the height in rows: y 9 to 14 is 6.
  EXPECT_EQ(pic[0], 14);                // 7 pixels wide, in bits
  EXPECT_EQ(pic[1], 6);
  con.put_picture(100, 50, pic, PutMode::replace);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(con.pixel(100 + x, 50 + y), con.pixel(10 + x, 9 + y)) << x << "," << y;
  // Comparing whole pictures also compares the two padding bits that end each 14-bit row, so
  // get_picture must fill them the same way each time.
  EXPECT_EQ(pic, [&] {
    Picture again;
    con.get_picture(100, 50, 106, 55, again);
    return again;
  }());
}

TEST_F(CommonConsole, PictureLayoutPacksLeftmostPixelHighLowByteFirst) {
  // One row of 5 pixels 1,2,3,0,1 -> bytes 0b01101100 0b01000000, low byte first.
  Picture pic{10, 1, static_cast<std::uint16_t>(0x6C | (0x40 << 8))};
  con.put_picture(0, 0, pic, PutMode::replace);
  EXPECT_EQ((std::vector<int>{con.pixel(0, 0), con.pixel(1, 0), con.pixel(2, 0), con.pixel(3, 0), con.pixel(4, 0)}),
            (std::vector<int>{1, 2, 3, 0, 1}));
  Picture got;
  con.get_picture(0, 0, 4, 0, got);
  // Five pixels use 10 of the 16 bits; the other six must come back as zero for the words to
  // match.
  EXPECT_EQ(got, pic);
}

TEST_F(CommonConsole, PictureHangingOffTheScreenIsClipped) {
  Picture pic = sample_picture();
  // Only three columns and two rows fit here, so the last visible pixel, (319, 199), is picture
  // pixel (2, 1), colour 2.
  con.put_picture(317, 198, pic, PutMode::replace);
  EXPECT_EQ(con.pixel(317, 198), 1);
  EXPECT_EQ(con.pixel(319, 198), 3);
  EXPECT_EQ(con.pixel(319, 199), 2);
  con.put_picture(-2, -1, pic, PutMode::replace);
  EXPECT_EQ(con.pixel(0, 0), 2);  // picture pixel (2, 1)
}

// ------------------------------------------------------------------ text

TEST_F(CommonConsole, PrintTextLeavesCursorAfterTextAndPrintLineAtNextRow) {
  con.set_cursor(3, 5);
  con.print_text("abc");
  EXPECT_EQ(con.cursor_row(), 3);
  EXPECT_EQ(con.cursor_column(), 8);
  con.print_line("de");
  EXPECT_EQ(con.cursor_row(), 4);
  EXPECT_EQ(con.cursor_column(), 1);
  con.print_line();
  EXPECT_EQ(con.cursor_row(), 5);
  // abc fills columns 5 to 7 and de goes straight on in 8 and 9, because print_text leaves the
  // line open.
  EXPECT_EQ(row(3).substr(0, 10), "    abcde ");
  con.print_number(-5);
  con.print_number(12);
  // A number takes a sign place in front, blank unless negative, and a blank behind: "-5 " and "
  // 12 " are seven characters, so the cursor stands at column 8.
  EXPECT_EQ(row(5).substr(0, 8), "-5  12  ");
  EXPECT_EQ(con.cursor_column(), 8);
}

TEST_F(CommonConsole, TextPastColumnFortyGoesOnAtTheNextRow) {
  con.set_cursor(2, 38);
  con.print_text("abcde");
  // Columns 38 to 40 hold three characters; the other two start row 3 at column 1.
  EXPECT_EQ(row(2).substr(37), "abc");
  EXPECT_EQ(row(3).substr(0, 3), "de ");
  EXPECT_EQ(con.cursor_row(), 3);
  EXPECT_EQ(con.cursor_column(), 3);
}

TEST_F(CommonConsole, CursorOutsideTheGridIsClampedAndNothingIsDrawnBelowRow25) {
  con.set_cursor(0, 0);
  EXPECT_EQ(con.cursor_row(), 1);
  EXPECT_EQ(con.cursor_column(), 1);
  con.set_cursor(30, 99);
  EXPECT_EQ(con.cursor_row(), 25);
  EXPECT_EQ(con.cursor_column(), 40);
  con.set_cursor(25, 1);
  // print_line on row 25 must not scroll: "last" stays where it is, and whatever is printed after
  // it is dropped.
  con.print_line("last");
  con.print_text("gone");
  con.print_line("gone too");
  EXPECT_EQ(row(25).substr(0, 5), "last ");
  std::string all = decode_text_block(con.frame());
  EXPECT_EQ(all.find("gone"), std::string::npos);
  // Text rows are 8 pixels high, so row 25 starts at y = 192. Equal counts mean no text pixel lies
  // above it.
  EXPECT_EQ(count(0, 0, 319, 199, 3), count(0, 192, 319, 199, 3));  // only row 25 has ink
}

TEST_F(CommonConsole, CharacterSevenBeepsAndPrintsNothing) {
  con.set_cursor(1, 1);
  // The literal is split because a hex escape takes in all the hex digits that follow, and b is
  // one: "\x07b" would be a single character.
  con.print_text(
      "a\x07"
      "b");
  EXPECT_EQ(row(1).substr(0, 3), "ab ");
  EXPECT_EQ(con.cursor_column(), 3);
  EXPECT_EQ(events, std::vector<std::string>{"beep"});
}

TEST_F(CommonConsole, PrintingBlanksErasesGraphicsAndClearScreenHomesTheCursor) {
  con.fill_box(0, 0, 319, 15, 2);
  con.set_cursor(1, 1);
  con.print_text("  ");
  // Two blanks cover two 8 x 8 cells, 128 pixels, and set them to colour 0. The third cell keeps
  // its solid fill, which decode_text shows as ~.
  EXPECT_EQ(count(0, 0, 15, 7, 0), 128);
  EXPECT_EQ(row(1).substr(0, 3), "  ~");
  con.set_cursor(9, 9);
  con.clear_screen();
  EXPECT_EQ(count(0, 0, 319, 199, 0), 64000);
  EXPECT_EQ(con.cursor_row(), 1);
  EXPECT_EQ(con.cursor_column(), 1);
}

// ------------------------------------------------------------------ numbers as text

TEST(CommonNumbers, NumberText) {
  // A number that isn't negative keeps a blank where the sign would stand. Fractions are rounded,
  // so 66.6 gives 67.
  EXPECT_EQ(number_text(12), " 12");
  EXPECT_EQ(number_text(0), " 0");
  EXPECT_EQ(number_text(-5), "-5");
  EXPECT_EQ(number_text(66.6), " 67");
}

TEST(CommonNumbers, FormatUsing) {
  struct Case {
    const char* format;
    double value;
    const char* text;
  };
  // The text is as wide as the format, commas included, and filled with blanks on the left. A
  // comma anywhere in the format asks for thousands to be grouped, so "#,####" gives 12,345 and
  // not 1,2345. A half goes up: 6.5 gives 7, where rounding to even would give 6.
  for (const Case& c : std::initializer_list<Case>{
           {"####", 7, "   7"},
           {"####", 12, "  12"},
           {"####", 6.5, "   7"},
           {"####", 0, "   0"},
           {"##", 7, " 7"},
           {"##", 42, "42"},
           {"#,##", 123, " 123"},
           {"#,##", 17, "  17"},
           {"#,###", 1234, "1,234"},
           {"#,###", 999, "  999"},
           {"#,####", 12345, "12,345"},
           {"#,####", 101, "   101"},
           {"#,####", 1000, " 1,000"},
       })
    EXPECT_EQ(format_using(c.format, c.value), c.text) << c.format << " " << c.value;
}

// ------------------------------------------------------------------ tunes

struct Heard {
  double hz, length_ms;
};

void expect_notes(const std::string& tune, const std::vector<Heard>& want) {
  Sound s = parse_tune(tune);
  // ASSERT leaves this function on a mismatch, so the loop never reads past the shorter list.
  ASSERT_EQ(s.notes.size(), want.size()) << tune;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(s.notes[i].frequency_hz, want[i].hz, 0.005) << tune << " note " << i;
    EXPECT_NEAR(s.notes[i].length_ms, want[i].length_ms, 0.05) << tune << " note " << i;
    // A note sounds for 7/8 of its length and is silent for the rest, which keeps repeated notes
    // such as n15n15 apart.
    EXPECT_NEAR(s.notes[i].sounding_ms, want[i].length_ms * 7 / 8, 0.05) << tune << " note " << i;
  }
}

TEST(CommonTunes, TheProgramsTunesPlayTheirPitchesAndLengths) {
  // A whole note lasts 2000 ms, so L30 gives 2000 / 30 = 66.67. Pitches rise by the twelfth root
  // of two from n46 = 440 Hz: n45 is 440 / 1.05946 = 415.30.
  expect_notes("mb L30 n35n40n45n40n45",
               {{233.08, 66.67}, {311.13, 66.67}, {415.30, 66.67}, {311.13, 66.67}, {415.30, 66.67}});
  expect_notes("mb L15 n45n15n15", {{415.30, 133.33}, {73.42, 133.33}, {73.42, 133.33}});
  expect_notes("mb L30 n35n40n45", {{233.08, 66.67}, {311.13, 66.67}, {415.30, 66.67}});
  expect_notes("mb l35 n45n40", {{415.30, 57.14}, {311.13, 57.14}});
}

TEST(CommonTunes, CaseAndBlanksDoNotMatterAndUnknownLettersAreIgnored) {
  auto notes = [](const std::string& t) {
    std::vector<std::pair<double, double>> v;
    for (auto& n : parse_tune(t).notes) v.emplace_back(n.frequency_hz, n.length_ms);
    return v;
  };
  EXPECT_EQ(notes("mb l35 n45n40"), notes("MB L35 N45N40"));
  EXPECT_EQ(notes("MB L35 N45N40"), notes("MBL35N45 N 40"));
  // The numbers after T and O must be skipped with their letters, and T200 must leave the note
  // lengths as they were.
  EXPECT_EQ(notes("mb T200 l35 O3 n45 X n40"), notes("MB L35 N45N40"));
  EXPECT_NEAR(note_frequency_hz(37), 261.63, 0.005);  // middle C
  EXPECT_NEAR(note_frequency_hz(46), 440.00, 0.005);
  Sound rest = parse_tune("L4 N0");
  ASSERT_EQ(rest.notes.size(), 1u);
  EXPECT_EQ(rest.notes[0].frequency_hz, 0);
  // N0 is a rest: it has no pitch but takes its full time, 2000 / 4 = 500 ms.
  EXPECT_NEAR(rest.notes[0].length_ms, 500, 0.01);
}

TEST_F(CommonConsole, PlayTuneReturnsAtOnceAndIsTraced) {
  double before = dev.now();
  con.play_tune("mb L30 n35n40n45n40n45");
  // The tune lasts about 333 ms on the device's clock, so waiting for it to finish would show
  // here.
  EXPECT_LT(dev.now() - before, 0.01);
  con.beep();
  EXPECT_EQ(events, (std::vector<std::string>{"tune mb L30 n35n40n45n40n45", "beep"}));
}

// ------------------------------------------------------------------ keys

TEST_F(CommonConsole, PollKeyReturnsAtOnceWhenNothingWaits) {
  // Without this an empty queue means the input is over, and poll_key throws InputEnded instead of
  // returning an empty string.
  dev.end_when_empty = false;
  double before = dev.now();
  EXPECT_EQ(con.poll_key(), "");
  EXPECT_EQ(con.poll_key(), "");
  EXPECT_LT(dev.now() - before, 0.01);
  dev.push_key("a");
  // A special key is two characters, a zero and a code. The braces build the string from the
  // characters themselves; a C string would end at the zero.
  dev.push_key(std::string{'\0', 59});
  EXPECT_EQ(con.poll_key(), "a");
  EXPECT_EQ(con.poll_key(), std::string({'\0', 59}));
  EXPECT_EQ(con.poll_key(), "");
}

TEST_F(CommonConsole, PollKeyWithNoMoreKeysToComeEndsTheRun) { EXPECT_THROW(con.poll_key(), InputEnded); }

// ------------------------------------------------------------------ printer

TEST_F(CommonConsole, PrinterCountsColumnsSinceTheLineEnd) {
  con.printer_text(
      "\x0e"
      "ABC");
  // The escape stands in a literal of its own, since A, B and C are hex digits too.
  EXPECT_EQ(con.printer_column(), 3);  // character 14 takes no column
  con.printer_tab(10);
  // Tabbing to 10 puts the next character in column 10, so nine columns are filled: ABC and six
  // blanks.
  EXPECT_EQ(con.printer_column(), 9);
  con.printer_text("x");
  con.printer_spaces(2);
  EXPECT_EQ(con.printer_column(), 12);
  con.printer_tab(5);  // passed: a new line, padded to column 5
  con.printer_text("y");
  con.printer_line("");
  EXPECT_EQ(con.printer_column(), 0);
  // No spaces, and a tab to column 1 at the start of a line, must print nothing, or z would not
  // begin its line.
  con.printer_spaces(0);
  con.printer_tab(1);
  con.printer_line("z");
  std::string want =
      "\x0e"
      "ABC      x  \r\n    y\r\nz\r\n";
  EXPECT_EQ(dev.printed(), want);
}

TEST_F(CommonConsole, PrinterCountsACharacterOfUtf8AsOneColumn) {
  // As the PDF prints it: a character a column, and a byte of no character one too.
  con.printer_text("Division à Zoë\xff");
  EXPECT_EQ(con.printer_column(), 15);
  con.printer_tab(18);
  con.printer_line("|");
  EXPECT_EQ(dev.printed(), "Division à Zoë\xff  |\r\n");
}

TEST_F(CommonConsole, FormFeedsAreCountedAsPrintedPages) {
  con.printer_line("page one");
  con.printer_line("\x0c");
  con.printer_line("page two");
  con.printer_line("\x0c");
  // The form feed makes the page, not the text, and each one is traced with its number.
  EXPECT_EQ(con.printed_pages(), 2);
  EXPECT_EQ(events, (std::vector<std::string>{"print-page 1", "print-page 2"}));
}

// ------------------------------------------------------------------ clock, random, data

TEST_F(CommonConsole, DateAndClock) {
  EXPECT_EQ(con.current_date(), "12-20-2026");
  double t = con.seconds_since_midnight();
  EXPECT_NEAR(t, 36000, 0.01);
  // The second reading must be strictly later though nothing happens in between, so a program that
  // loops until the clock moves on can finish.
  EXPECT_GT(con.seconds_since_midnight(), t);
}

TEST_F(CommonConsole, SeededRandomFractionsRepeatAndStayBelowOne) {
  auto draw = [&](double seed) {
    con.seed_random(seed);
    std::vector<double> v;
    for (int i = 0; i < 2000; ++i) v.push_back(con.random_fraction());
    return v;
  };
  auto a = draw(36000.25), b = draw(36000.25), c = draw(36000.5);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  std::array<int, 4> quarter{};
  for (double f : a) {
    ASSERT_GE(f, 0.0);
    ASSERT_LT(f, 1.0);
    // f below 1 keeps the index at 3 or less, so the check above has to come before this line.
    ++quarter[static_cast<std::size_t>(f * 4)];
  }
  // 2000 draws give about 500 to a quarter; 400 leaves room for chance. The seed is fixed, so the
  // outcome doesn't vary from run to run.
  for (int q : quarter) EXPECT_GT(q, 400);  // each of four choices comes up
}

TEST_F(CommonConsole, ReadDataInOrderAndRestoreToANamedList) {
  DataList list;
  list.label("names");
  list.add(std::string("one"));
  list.add(2);
  list.label("numbers");
  list.add(30);
  list.add(40);
  con.load_data(&list);
  EXPECT_EQ(std::get<std::string>(con.read_data()), "one");
  EXPECT_EQ(con.read_number(), 2);
  // Reading runs on from one label into the next; labels only mark places for restore_data to go
  // back to.
  EXPECT_EQ(con.read_number(), 30);
  con.restore_data("numbers");
  EXPECT_EQ(con.read_number(), 30);
  con.restore_data("names");
  EXPECT_EQ(con.read_string(), "one");
  con.restore_data("numbers");
  con.read_data();
  con.read_data();
  // The two reads before this use up 30 and 40. Reading on gives 0 and does not throw.
  EXPECT_EQ(con.read_number(), 0);  // past the end
}

// ------------------------------------------------------------------ record files

TEST_F(CommonConsole, RecordFilesAreCreatedWrittenAndReadBackByNumber) {
  // The relative name r.DAT must land in this folder, where dir.read looks for it, so the folder
  // is made before the file is opened.
  testing::TempFolder dir;
  con.open_record_file(1, "r.DAT", 5);
  EXPECT_EQ(con.file_length(1), 0);
  EXPECT_EQ(con.read_record(1, 1), "");
  // Reading a record that isn't there gives an empty string and sets the end-of-file mark; a read
  // that succeeds leaves it clear, as file 2 shows below.
  EXPECT_TRUE(con.at_end_of_file(1));
  con.write_record(1, 1, "abcde");
  con.write_record(1, 2, "xy");       // padded with blanks
  con.write_record(1, 3, "1234567");  // cut to the record length
  con.close_file(1);
  EXPECT_EQ(dir.read("r.DAT"), "abcdexy   12345");

  con.open_record_file(2, "r.DAT", 5);
  EXPECT_EQ(con.file_length(2), 15);
  EXPECT_EQ(con.read_record(2, 2), "xy   ");
  EXPECT_FALSE(con.at_end_of_file(2));
  EXPECT_EQ(con.read_record(2, 1), "abcde");
  // Record 2 covers bytes 5 to 9, so its neighbours must come through unchanged.
  con.write_record(2, 2, "QQQQQ");  // rewrite in place
  // Three records of 5 fill the 15 bytes, so record 4 would start just past the end.
  EXPECT_EQ(con.read_record(2, 4), "");
  EXPECT_TRUE(con.at_end_of_file(2));
  con.close_file(2);
  EXPECT_EQ(dir.read("r.DAT"), "abcdeQQQQQ12345");
  // Reading past the end must not count as a file error.
  EXPECT_EQ(con.take_file_error(), "");
}

TEST_F(CommonConsole, ProgramControlLeavesByItsExceptions) {
  EXPECT_THROW(con.start_program("Menu"), StartProgram);
  EXPECT_THROW(con.end_program(), EndProgram);
  EXPECT_THROW(con.halt_program(), HaltProgram);
  // EXPECT_THROW swallows the exception, so the call is repeated and caught by hand to see the
  // name it carries.
  try {
    con.start_program("Menu");
  } catch (const StartProgram& s) {
    EXPECT_EQ(s.name, "Menu");
  }
}

}  // namespace
}  // namespace slate
