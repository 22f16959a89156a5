// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet printer's screens and key rules, and whole runs from the opening screen to
// the printed pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/printer/pdf_pages.h"
#include "tests/quosheet/sheet.h"
#include "tests/support/session.h"

namespace slate::testing {
namespace {

// ---------------------------------------------------------------- the number of problems

struct CountCase {
  // Key script fed to the desk; a name in braces, such as {ESC}, is one special key.
  const char* keys;
  int count;
  // Wrong keys and the raise both count here: x, Esc, F1 and Enter before a 7 give four beeps, and
  // raising 7 to 9 gives the fifth.
  int beeps;
  const char* shown;  // row 15, columns 33-36 afterwards
};

// A first digit such as 5 is a whole count by itself, while 0 or 1 waits for a second digit.
// Raising goes up to the next multiple of three even past the 18 named on the form, so 19 becomes
// 21; 0 is already a multiple and stays.
TEST(QuosheetCount, RaisedToAMultipleOfThree) {
  const CountCase cases[] = {
      {"3", 3, 0, " 3  "},
      {"9", 9, 0, " 9  "},
      {"5", 6, 1, " 6  "},
      {"4", 6, 1, " 6  "},
      {"19", 21, 1, " 21 "},
      {"00", 0, 0, " 00 "},
      {"02", 3, 1, " 3  "},
      {"18", 18, 0, " 18 "},
      {"17", 18, 1, " 18 "},
      {"229", 9, 0, " 9  "},                 // a first 2 is never a count: silently asked again
      {"x{ESC}{F1}{ENTER}7", 9, 5, " 9  "},  // other keys beep, the raise beeps once more
      {"1{ESC}2", 12, 1, " 12 "},
  };
  // A new desk for each case keeps beeps and screen contents from carrying over into the next one.
  for (const CountCase& c : cases) {
    QuosheetDesk d;
    d.keys(c.keys);
    EXPECT_EQ(d.program.read_problem_count(), c.count) << c.keys;
    EXPECT_EQ(d.beeps(), c.beeps) << c.keys;
    EXPECT_EQ(d.cells(15, 33, 36), c.shown) << c.keys;
  }
}

// By the time read_problem_count returns, the 6 has overwritten the typed 5, so the event hook has
// to capture the row and the clock while the beep is happening.
TEST(QuosheetCount, TheTypedCountStaysHalfASecondBeforeTheRaisedOne) {
  QuosheetDesk d;
  std::string at_beep;
  double beep_time = 0;
  d.on_event = [&](const std::string& e) {
    if (e != "beep") return;
    at_beep = d.cells(15, 33, 36);
    beep_time = d.device.now();
  };
  d.keys("5");
  d.program.read_problem_count();
  EXPECT_EQ(at_beep, " 5  ");
  // The two bounds hold the pause to half a second with less than a tenth to spare, measured on
  // the device's own clock from the beep to the return.
  EXPECT_GE(d.device.now() - beep_time, 0.5);
  EXPECT_LT(d.device.now() - beep_time, 0.6);
  EXPECT_EQ(d.cells(15, 33, 36), " 6  ");
}

TEST(QuosheetCount, AFirstTwoLeavesTheQuestionMark) {
  QuosheetDesk d;
  d.keys("2");
  // InputEnded is thrown when the script runs dry, which proves that the lone 2 was not taken as
  // an answer and the question is still waiting.
  EXPECT_THROW(d.program.read_problem_count(), InputEnded);
  EXPECT_EQ(d.cells(15, 34, 35), "? ");
  EXPECT_EQ(d.beeps(), 0);
}

// ---------------------------------------------------------------- the options form

TEST(QuosheetForm, EveryQuestionIsOnTheScreenBeforeTheFirstAnswer) {
  QuosheetDesk d;
  // With no keys at all the first question throws at once, so the rows checked below were drawn
  // before any answer was read.
  EXPECT_THROW(d.program.ask_options(), InputEnded);
  EXPECT_EQ(d.row(10), padded("   How many digits:"));
  EXPECT_EQ(d.row(11), padded("      In the dividend? (3-5)      ?"));
  EXPECT_EQ(d.row(13), padded("      In the divisor? (1-2)"));
  EXPECT_EQ(d.row(15), padded("   How many problems? (3-18)"));
  // The mark starts at x 256, which is 32 columns of 8 pixels, so it falls in columns 33-37 of
  // this row, where the expected text has its tildes.
  EXPECT_EQ(d.row(16), padded("     (Multiples of 3 please!)   ~~~~~"));  // with the mark of row 15
  EXPECT_EQ(d.row(18), padded("   Should all the problems have"));
  EXPECT_EQ(d.row(19), padded("   the same divisor?  (Y/N)"));
  // the answer marks: colour 2 at the top of the row below, x 256 to 288
  for (int r : {11, 13, 15, 19}) {
    for (int y : {8 * r, 8 * r + 1}) {
      EXPECT_EQ(d.console.pixel(256, y), 2) << r;
      EXPECT_EQ(d.console.pixel(288, y), 2) << r;
      EXPECT_EQ(d.console.pixel(255, y), 0) << r;
      EXPECT_EQ(d.console.pixel(289, y), 0) << r;
    }
    EXPECT_EQ(d.console.pixel(270, 8 * r + 2), 0) << r;
  }
}

TEST(QuosheetForm, WrongKeysBeepAtTheDigitsAndAreIgnoredAtYesNo) {
  QuosheetDesk d;
  // One string per question. The digits 2 and 6 lie outside 3-5 and beep like a, Esc and F1, five
  // in all, before the 4 counts; 0, 3 and Enter give three more before the 1. The 9 needs no
  // raise, and the wrong keys at the two yes/no questions add no beep.
  d.keys(
      "26a{ESC}{F1}4"
      "03{ENTER}1"
      "9"
      "x{ESC}5Y"
      "q{ESC}y");
  WorksheetOptions o = d.program.ask_options();
  EXPECT_EQ(o.dividend_digits, 4);
  EXPECT_EQ(o.divisor_digits, 1);
  EXPECT_EQ(o.problem_count, 9);
  EXPECT_TRUE(o.same_divisor);
  EXPECT_EQ(d.beeps(), 5 + 3);
  EXPECT_EQ(d.cells(11, 35, 35), "4");
  EXPECT_EQ(d.cells(13, 35, 35), "1");
  EXPECT_EQ(d.cells(19, 35, 35), "y");  // echoed in lower case
  EXPECT_EQ(d.row(21), padded("   Is this correct? (Y/N)" + blanks(9) + "y"));
  EXPECT_EQ(d.console.pixel(256, 8 * 21), 2);
}

TEST(QuosheetForm, SameDivisorOnlyForYes) {
  for (const char* answer : {"n", "N"}) {
    QuosheetDesk d;
    // Three digits, one digit and a count of 5, then the answer under test; the capital Y confirms
    // the form.
    d.keys(std::string("315") + answer + "Y");
    EXPECT_FALSE(d.program.ask_options().same_divisor) << answer;
  }
}

TEST(QuosheetForm, NoAtTheConfirmationAsksEverythingAgain) {
  QuosheetDesk d;
  d.keys("416yn");
  // The final n starts the form over and the keys end there, so the screen is caught at the first
  // question of the second pass.
  EXPECT_THROW(d.program.ask_options(), InputEnded);
  EXPECT_EQ(d.cells(11, 35, 35), "?");  // no earlier answer offered
  EXPECT_EQ(d.cells(13, 35, 35), " ");
  EXPECT_EQ(d.cells(15, 34, 35), "  ");
  EXPECT_EQ(d.row(21), std::string(40, ' '));

  QuosheetDesk again;
  // The first pass says y to the same divisor and the second says n, so the false expected below
  // shows that the earlier answer is not kept. The Enter falls at the count question and is not
  // accepted as a count.
  again.keys(
      "416yn"
      "52{ENTER}00n"
      "y");
  WorksheetOptions o = again.program.ask_options();
  EXPECT_EQ(o.dividend_digits, 5);
  EXPECT_EQ(o.divisor_digits, 2);
  EXPECT_EQ(o.problem_count, 0);
  EXPECT_FALSE(o.same_divisor);
}

// ---------------------------------------------------------------- opening and leaving

TEST(QuosheetOpening, MessagesThenEscapeLoadsTheMenu) {
  QuosheetDesk d;
  d.keys("x{ENTER}{ESC}");
  try {
    // Leaving is signalled by the StartProgram exception, so a normal return from run is itself a
    // failure.
    d.program.run();
    FAIL() << "the program did not leave";
  } catch (const StartProgram& s) {
    EXPECT_EQ(s.name, "menu");
  }
  EXPECT_EQ(d.row(11), padded("   This program makes Division"));
  EXPECT_EQ(d.row(13), padded("   Worksheets."));
  EXPECT_EQ(d.row(16), padded("   Your printer must be on to print"));
  EXPECT_EQ(d.row(18), padded("   the worksheet."));
  EXPECT_EQ(d.cells(20, 4, 18), "Loading Menu...");
  EXPECT_EQ(d.beeps(), 2);  // the continue prompt beeps at other keys
  EXPECT_TRUE(d.device.printed().empty());
}

// ---------------------------------------------------------------- whole runs

const std::string opening = " ";  // past the opening screen
// The same key as the opening one, named apart so that each script shows which prompt a space
// answers.
const std::string go = " ";       // the continue prompt before printing

TEST(QuosheetRun, NoProblemsPrintsTheOpeningLinesAndTheFormFeeds) {
  Session s(opening + "3100ny" + go);
  EXPECT_EQ(s.run("quosheet"), 10);
  // With a count of 00 both pages still get their headings and form feeds, with nothing between
  // them. The answers page repeats the title without the leading E and without the name line.
  EXPECT_EQ(s.printed(), E + "DIVISION WORKSHEET\r\n\r\n" + E + "Name_______________    (12-20-2026)\r\n\r\n\r\n\r\n" +
                             "\x0c\r\n" + "DIVISION WORKSHEET\r\n(12-20-2026)\r\n\r\n\r\n\r\n\r\n\r\nANSWERS:\r\n\r\n" +
                             "\x0c\r\n");
  EXPECT_EQ(s.count_events("print-page 2"), 1);
  EXPECT_EQ(s.count_events("beep"), 0);
}

TEST(QuosheetRun, FiveRaisedToSix) {
  Session s(opening + "315ny" + go);
  EXPECT_EQ(s.run("quosheet"), 10);
  EXPECT_EQ(s.count_events("beep"), 1);
  // The problems are drawn at random, so they are read back from the printout and the whole stream
  // is rebuilt from them. That comparison tests the layout; the range checks in the loop test the
  // draw.
  auto sums = problems_in(s.printed());
  ASSERT_EQ(sums.size(), 6u);
  for (auto& q : sums) {
    EXPECT_TRUE(q.divisor >= 1 && q.divisor <= 9);
    EXPECT_TRUE(q.dividend >= 100 && q.dividend <= 999);
  }
  EXPECT_EQ(s.printed(), expected_stream(3, 1, sums));
  // printed, then the opening screen again
  EXPECT_TRUE(s.screen_has("This program makes Division"));
}

TEST(QuosheetRun, OneThenNineGivesSevenRowsOfThree) {
  Session s(opening + "5219ny" + go);
  EXPECT_EQ(s.run("quosheet"), 10);
  EXPECT_EQ(s.count_events("beep"), 1);
  const std::string& out = s.printed();
  auto sums = problems_in(out);
  ASSERT_EQ(sums.size(), 21u);
  for (auto& q : sums) {
    EXPECT_TRUE(q.divisor >= 10 && q.divisor <= 99);
    EXPECT_TRUE(q.dividend >= 10000 && q.dividend <= 99999);
  }
  EXPECT_EQ(out, expected_stream(5, 2, sums));
  // 6 opening lines and 7 x 10 lines, past one sheet, with no page break of its own
  std::string page = out.substr(0, out.find('\x0c'));
  // Only the text before the first form feed is counted: 6 + 7 * 10 = 76 line ends.
  EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), 76);
  // The long problem page runs over two sheets and the answers take the third.
  EXPECT_EQ(count_pages(out), 3);
  // The answers are parsed separately and recomputed by integer division, so 34,567 under 12 would
  // have to read 2,880 remainder 7.
  auto answers = answers_in(out);
  ASSERT_EQ(answers.size(), 21u);
  for (int k = 0; k < 21; ++k) {
    const Answer& a = answers[static_cast<std::size_t>(k)];
    const Sum& q = sums[static_cast<std::size_t>(k)];
    EXPECT_EQ(a.number, k + 1);
    EXPECT_EQ(a.quotient, q.dividend / q.divisor);
    EXPECT_EQ(a.remainder, q.dividend % q.divisor);
  }
}

TEST(QuosheetRun, FirstTwoRestartsTheCountAndAnOddCountEndsOpen) {
  // After 4 and 1, both 2s are dropped without a beep and the 9 becomes the count.
  Session s(opening + "41" + "229" + "ny" + go);
  EXPECT_EQ(s.run("quosheet"), 10);
  EXPECT_EQ(s.count_events("beep"), 0);
  const std::string& out = s.printed();
  auto sums = problems_in(out);
  ASSERT_EQ(sums.size(), 9u);
  for (auto& q : sums) EXPECT_TRUE(q.dividend >= 1000 && q.dividend <= 9999);
  EXPECT_EQ(out, expected_stream(4, 1, sums));
  // the ninth answer alone on its line, the form feed straight after its remainder
  std::size_t nine = out.rfind("\r\n 9 - ");
  ASSERT_NE(nine, std::string::npos);
  // Skips the line break that was part of the search, so the only newline left in last is the one
  // after the form feed.
  std::string last = out.substr(nine + 2);
  EXPECT_EQ(last.substr(last.size() - 4), " \x0c\r\n");
  EXPECT_EQ(std::count(last.begin(), last.end(), '\n'), 1);
}

TEST(QuosheetRun, CommonDivisorBelowTenOnATwoDigitSheet) {
  // this clock seeds a sheet whose common divisor is 7
  Session s(opening + "326yy" + go, 36016);
  EXPECT_EQ(s.run("quosheet"), 10);
  auto sums = problems_in(s.printed());
  ASSERT_EQ(sums.size(), 6u);
  // The rest of the test means something only for a one-digit divisor. If the random sequence or
  // the order of draws changes, another clock value has to be found.
  ASSERT_EQ(sums[0].divisor, 7) << "the seed no longer gives a one-digit common divisor";
  for (auto& q : sums) EXPECT_EQ(q.divisor, 7);
  // The layout follows the two digits asked for, not the width of the divisor drawn.
  EXPECT_EQ(s.printed(), expected_stream(3, 2, sums));
  // printed from column 7 all the same: " 7)" in columns 7-9
  EXPECT_NE(s.printed().find(E + CRLF + blanks(6) + E + " 7)" + E), std::string::npos);
}

TEST(QuosheetRun, EscapeAtTheLastPromptStillPrints) {
  // The first form is refused by its second n and filled in again with four-digit dividends.
  // Escape, which leaves the program at the opening screen, counts as going on at this prompt.
  Session s(opening + "316nn" + "416ny" + "x{ESC}");
  EXPECT_EQ(s.run("quosheet"), 10);
  EXPECT_EQ(s.count_events("beep"), 1);  // the x at the prompt
  auto sums = problems_in(s.printed());
  ASSERT_EQ(sums.size(), 6u);
  for (auto& q : sums) EXPECT_GE(q.dividend, 1000);  // the second answers count
  EXPECT_EQ(s.printed(), expected_stream(4, 1, sums));
}

TEST(QuosheetRun, WorkingMessageAndPromptBeforePrinting) {
  // No go key follows, so the run stops with the prompt still waiting and nothing sent to the
  // printer.
  Session s(opening + "313ny");
  EXPECT_EQ(s.run("quosheet"), 10);
  EXPECT_EQ(s.row(21), padded("       Working on Division Worksheet"));
  EXPECT_TRUE(s.printed().empty());
  int lit = 0;  // the prompt picture at (40, 177)
  for (int y = 177; y < 200; ++y)
    for (int x = 40; x < 280; ++x) lit += s.pixel(x, y) != 0;
  EXPECT_GT(lit, 100);
}

TEST(QuosheetRun, TwoSheetsInARowHaveNewProblems) {
  Session s(opening + "313ny" + go + opening + "313ny" + go);
  EXPECT_EQ(s.run("quosheet"), 10);
  std::string out = s.printed();
  // Starting at 1 passes over the title at position 0. The title on the answers page has no E
  // before it, so the next match is the second worksheet.
  std::size_t second = out.find(E + "DIVISION WORKSHEET", 1);
  ASSERT_NE(second, std::string::npos);
  auto a = problems_in(out.substr(0, second)), b = problems_in(out.substr(second));
  ASSERT_EQ(a.size(), 3u);
  ASSERT_EQ(b.size(), 3u);
  bool same = true;
  // A single repeated problem is allowed; the test fails only when all three pairs match in order.
  for (int i = 0; i < 3; ++i) same = same && a[i].divisor == b[i].divisor && a[i].dividend == b[i].dividend;
  EXPECT_FALSE(same);
}

// The PDF of a whole run, through the program's own --pdf.
TEST(QuosheetPdf, WholeRunAsPages) {
  const char* bin = std::getenv("SLATE_BIN");
  if (!bin) GTEST_SKIP() << "SLATE_BIN not set";
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext missing";
  TempFolder folder;
  // The quoted keys are a whole run: a space for the opening, the options 5, 2, 19, n and y, and a
  // space to print. The file names carry no path, so the temporary folder has to be the working
  // directory.
  std::string cmd = std::string(bin) +
                    "/quosheet --headless --keys ' 5219ny ' --pdf run.pdf --printer run.raw >/dev/null 2>&1;"
                    " pdftotext -layout run.pdf run.txt";
  // The shift takes the exit code out of the wait status. It belongs to pdftotext, the last
  // command, because the semicolon drops the program's own.
  ASSERT_EQ(std::system(cmd.c_str()) >> 8, 0);
  std::string raw = folder.read("run.raw"), text = folder.read("run.txt");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3);  // pdftotext ends every page with one
  EXPECT_EQ(count_pages(raw), 3);
  EXPECT_NE(text.find("DIVISION WORKSHEET"), std::string::npos);
  EXPECT_NE(text.find("ANSWERS:"), std::string::npos);
  EXPECT_NE(text.find("(12-20-2026)"), std::string::npos);
  auto sums = problems_in(raw);
  ASSERT_EQ(sums.size(), 21u);
  std::string first = std::to_string(sums[0].divisor) + ")" + with_commas(sums[0].dividend, 6);
  // Padding is removed to match the joined text on the page, as in 12)34,567.
  std::erase(first, ' ');
  EXPECT_NE(text.find(first), std::string::npos) << first;
  EXPECT_NE(text.find("21 -"), std::string::npos);
}

}  // namespace
}  // namespace slate::testing
