// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson: the main screen and its questions, the problem generator, the problem
// loop, and the end of the lesson with its record in scores.DAT.
#include <gtest/gtest.h>

#include <set>

#include "longquo/longquo.h"
#include "tests/longquo/desk.h"
#include "tests/support/session.h"

namespace slate::testing {
namespace {

// No key is given, so the run stops at the first question: 10 stands for a wait with no key left.
// The cells after the colon of the choice line are still blank.
TEST(LongquoLesson, MainScreenOffersTheFourModes) {
  Session s;
  EXPECT_EQ(s.run("longquo"), 10);
  EXPECT_EQ(s.cells(11, 1, 16), " Do you want to:");
  EXPECT_EQ(s.cells(13, 4, 19), "1. Demonstration");
  EXPECT_EQ(s.cells(14, 4, 24), "2. Examples with help");
  EXPECT_EQ(s.cells(15, 4, 27), "3. Step-by-Step Problems");
  EXPECT_EQ(s.cells(16, 4, 18), "4. Answers only");
  EXPECT_EQ(s.cells(18, 1, 14), " Your choice: ");
}

// The expected beeps pin down the reading rules. A second digit settles the number without Enter,
// so 05 gives 5. A refused Enter keeps the digit already typed: after 0 and Enter, 7 completes 07.
// A number out of range beeps and drops both digits: after 15, the 2 begins a new number. In mode
// 1 one key settles the count, and 0 and 6 are each refused with a beep.
TEST(LongquoLesson, ProblemCountIsReadKeyByKey) {
  struct Case {
    int mode;
    const char* keys;
    int count;
    int beeps;
  } cases[] = {
      {2, "5{ENTER}", 5, 0},
      {2, "05", 5, 0},
      {2, "10", 10, 0},
      {2,
       "1{ENTER}5"
       "3{ENTER}",
       3, 2},  // Enter after 1 refused; then 15 is too many
      {2,
       "15"
       "2{ENTER}",
       2, 1},
      {3,
       "0"
       "{ENTER}"
       "7",
       7, 1},
      {1,
       "0"
       "6"
       "3",
       3, 2},
      {1, "5", 5, 0},
  };
  for (auto& c : cases) {
    LongquoDesk d;
    d.program.mode = c.mode;
    // The range is taken from the mode, so the mode has to be set before this call.
    d.program.set_count_range();
    d.keys(c.keys);
    d.program.read_problem_count();
    EXPECT_EQ(d.program.problem_count, c.count) << c.keys;
    EXPECT_EQ(d.count_events("beep"), c.beeps) << c.keys;
    // A key left over would mean the reader settled too early; a reader wanting one key more would
    // run out of input and fail the test by an exception.
    EXPECT_EQ(d.device.keys_waiting(), 0u) << c.keys;
  }
  LongquoDesk d;
  d.program.mode = 4;
  d.program.set_count_range();
  d.keys("7{ENTER}");
  d.program.read_problem_count();
  EXPECT_EQ(d.cells(12, 1, 28), " How many problems (2-10)?  ");
  // The prompt fills 28 columns with its two trailing spaces, so the typed digit lands in column
  // 29.
  EXPECT_EQ(d.cells(12, 29, 30), "7 ");
}

// The divisor range keeps the quotient between one and three digits: 5 dividend digits allow 2-3,
// while 4 allow 1-3. Three of the cases hold a key outside the range, such as the second 3 in 332,
// which must be skipped so that the 2 answers the question.
TEST(LongquoLesson, DivisorDigitsDependOnTheDividendDigits) {
  struct Case {
    const char* keys;
    int dividend_digits, divisor_digits;
    const char* prompt;
  } cases[] = {{"33"
                "2",
                3, 2, "divisor? (1-2)  2"},
               {"51"
                "2",
                5, 2, "divisor? (2-3)  2"},
               {"4"
                "3",
                4, 3, "divisor? (1-3)  3"},
               {"9"
                "4"
                "1",
                4, 1, "divisor? (1-3)  1"}};
  for (auto& c : cases) {
    LongquoDesk d;
    d.keys(c.keys);
    d.program.read_digit_counts();
    EXPECT_EQ(d.program.dividend_digit_count, c.dividend_digits) << c.keys;
    EXPECT_EQ(d.program.divisor_digit_count, c.divisor_digits) << c.keys;
    EXPECT_EQ(d.cells(16, 5, 22), std::string("dividend? (3-5)  ") + char('0' + c.dividend_digits));
    EXPECT_EQ(d.cells(19, 5, 21), c.prompt);
    EXPECT_EQ(d.count_events("beep"), 0);  // keys outside the range are passed over silently
  }
}

TEST(LongquoGenerator, DrawsExactDivisionsInTheirRanges) {
  // These are all the pairs that the two digit questions let through.
  const int counts[][2] = {{3, 1}, {3, 2}, {4, 1}, {4, 2}, {4, 3}, {5, 2}, {5, 3}};
  for (auto& c : counts) {
    LongquoDesk d;
    d.program.dividend_digit_count = c[0];
    d.program.divisor_digit_count = c[1];
    std::set<int> one_digit_divisors;
    std::set<char> later_quotient_digits;
    int first_twos = 0;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) {
      d.program.new_problem();
      auto& t = d.program;
      ASSERT_EQ(static_cast<int>(t.divisor_text.size()), c[1]);
      ASSERT_EQ(t.quotient_digit_count, c[0] - c[1]);
      ASSERT_EQ(static_cast<int>(t.quotient_text.size()), c[0] - c[1]);
      ASSERT_EQ(t.divisor_text.find('0'), std::string::npos);
      ASSERT_EQ(t.quotient_text.find('0'), std::string::npos);
      ASSERT_NE(t.divisor, 1);
      ASSERT_GE(t.quotient_text[0], '2');
      ASSERT_EQ(t.dividend, t.divisor * t.quotient);
      ASSERT_EQ(t.dividend_text, std::to_string(t.dividend));
      int length = static_cast<int>(t.dividend_text.size());
      // The product may fall one digit short of the count asked for: with 4 and 2 digits, 12 x 34
      // = 408 has three digits, but 45 x 67 = 3015 has four.
      ASSERT_TRUE(length == c[0] || length == c[0] - 1) << t.dividend_text;
      if (c[1] == 1) one_digit_divisors.insert(t.divisor);
      for (std::size_t k = 1; k < t.quotient_text.size(); ++k) later_quotient_digits.insert(t.quotient_text[k]);
      first_twos += t.quotient_text[0] == '2';
    }
    if (c[1] == 1) {
      EXPECT_EQ(one_digit_divisors.size(), 8u);  // 2-9, never 1
    }
    // A one-digit quotient has no later digits, so the set would be empty for it.
    if (c[0] - c[1] > 1) {
      EXPECT_TRUE(later_quotient_digits.count('1'));  // only the first 1 becomes 2
    }
    // A first digit of 1 is turned into 2, so 2 comes up for two of the nine digits, about 0.22 of
    // the draws. The tolerance is wide enough for chance over 3000 draws, yet excludes 1/9, the
    // share without that change.
    EXPECT_NEAR(static_cast<double>(first_twos) / draws, 2.0 / 9, 0.04) << c[0] << c[1];
  }
}

// The values go into the array in two runs with zeros around them: data values 0-778 at 116-894,
// then 779-949 at 971-1141. Checking both ends of each run and the neighbouring zeros catches a
// run that is shifted or has the wrong length.
TEST(LongquoLesson, TitlePictureIsBuiltFromTheDataList) {
  LongquoDesk d;
  d.console.load_data(&longquo_data());
  // Reading is sequential, so the four names must be consumed before the build; the first picture
  // value is therefore item 4 of the list.
  for (int i = 0; i < 4; ++i) d.console.read_string();  // the mode names come first
  d.program.build_title_picture();
  auto& pic = d.program.title_picture;
  auto& items = longquo_data().items;
  ASSERT_EQ(pic.size(), 1351u);
  EXPECT_EQ(pic[0], 452);
  EXPECT_EQ(pic[1], 46);
  for (int i = 2; i <= 115; ++i) EXPECT_EQ(pic[static_cast<std::size_t>(i)], 0) << i;
  EXPECT_EQ(pic[116], std::get<double>(items[4]));
  EXPECT_EQ(pic[894], std::get<double>(items[4 + 778]));
  EXPECT_EQ(pic[971], std::get<double>(items[4 + 779]));
  EXPECT_EQ(pic[1141], std::get<double>(items[4 + 949]));
  for (int i : {895, 970, 1142, 1349}) EXPECT_EQ(pic[static_cast<std::size_t>(i)], 0) << i;
}

// The single space passes the first continue prompt and the run stops at the second, hence two
// tunes. The count 2 needs no Enter in mode 1.
TEST(LongquoLesson, TeachingModesPlayTheSuccessTuneAtEveryContinuePrompt) {
  Session s(
      "1"
      "2"
      "31"
      " ");  // mode 1, two problems
  EXPECT_EQ(s.run("longquo"), 10);
  EXPECT_EQ(s.count_events("tune mb L30 n35n40n45n40n45"), 2);
  EXPECT_TRUE(s.screen_has("The answer is: "));
}

// What scores.DAT holds for Anna of Room 5 with one pair of results in the longquo slot.
std::string record(const std::string& mode_3_pair, const std::string& mode_4_pair) {
  // Each result is four digits, problems done and then problems right, two digits each: 0201 is
  // one right out of two.
  return std::string("Room 5         Anna   ") + "00000000" + mode_3_pair + mode_4_pair + std::string(16, '0');
}

TEST(LongquoLesson, AnswersOnlyLessonEndsInTheSummaryAndTheRecord) {
  TempFolder folder;
  // 172 / 2 answered 086 (right), then 164 / 4 answered 333 (wrong)
  Session s(
      "4"
      "2{ENTER}"
      "31"
      "086"
      " "
      "333"
      " ");
  EXPECT_EQ(s.run("longquo"), 10);
  EXPECT_EQ(folder.read("scores.DAT"), record("0000", "0201"));
  EXPECT_EQ(s.cells(10, 5, 35), "You got 1 right in 2 problems, ");
  EXPECT_EQ(s.cells(11, 5, 22), "Anna.  That's 50%.");
  EXPECT_TRUE(s.screen_has("What do you want to do?"));
  EXPECT_TRUE(s.screen_has("Your choice? (1-4)"));
  EXPECT_EQ(s.count_events("tune mb L30 n35n40n45n40n45"), 1);  // the praise only
}

// 9 is too big whatever problem is drawn, because the first working number is a single digit and
// the divisor is at least 2. Only the problem begun enters the record and the percentage, although
// two were asked for.
TEST(LongquoLesson, EscapeAtTheFirstContinuePromptCountsOneProblem) {
  TempFolder folder;
  // mode 3: 9 is too big for the first digit; ESC gives the problem up, ESC ends the lesson
  Session s(
      "3"
      "2{ENTER}"
      "31"
      "9"
      "{ESC}"
      "{ESC}");
  EXPECT_EQ(s.run("longquo"), 10);
  EXPECT_EQ(folder.read("scores.DAT"), record("0100", "0000"));
  EXPECT_EQ(s.cells(10, 5, 34), "You got 0 right in 1 problem, ");
  EXPECT_EQ(s.cells(11, 5, 21), "Anna.  That's 0%.");
}

TEST(LongquoLesson, RestartFromTheClosingMenuAsksEverythingAgain) {
  TempFolder folder;
  Session s(
      "3"
      "2{ENTER}"
      "31"
      "9"
      "{ESC}"
      "{ESC}"
      "1");
  EXPECT_EQ(s.run("longquo"), 10);
  EXPECT_EQ(s.cells(11, 1, 16), " Do you want to:");
  // Choosing 1 goes back to the questions within the running program; starting it afresh would add
  // a second event.
  EXPECT_EQ(s.count_events("program longquo"), 1);
}

}  // namespace
}  // namespace slate::testing

namespace slate::testing {
namespace {

TEST(LongquoLesson, EscapeAtTheDigitQuestionsLeavesThemStanding) {
  // ESC at the digit questions of mode 3 finds no problem on the worksheet to wipe: the
  // screen stays as it was, in the first lesson and after a lesson that left five work
  // rows (172 / 2 worked right)
  TempFolder folder;
  // This session is the reference: it stops at the divisor question with no ESC pressed.
  Session asked(
      "3"
      "2{ENTER}"
      "3");
  EXPECT_EQ(asked.run("longquo"), 10);
  // ESC is pressed once at the dividend question and once at the divisor question, so both are
  // covered.
  Session first(
      "3"
      "2{ENTER}"
      "{ESC}"
      "3"
      "{ESC}");
  EXPECT_EQ(first.run("longquo"), 10);
  // The first lesson works 172 / 2 as 0, 8, remainder 1, 6; ESC then ends it and 1 restarts. The
  // work rows it used must not be wiped by ESC in the second lesson, since the questions now stand
  // there.
  Session later(
      "3"
      "2{ENTER}"
      "31"
      "0"
      "8"
      "1"
      "6"
      "{ESC}"
      "1"
      "3"
      "2{ENTER}"
      "{ESC}"
      "3"
      "{ESC}");
  EXPECT_EQ(later.run("longquo"), 10);
  EXPECT_EQ(later.cells(19, 5, 19), "divisor? (1-2) ");
  EXPECT_EQ(first.text(), asked.text());
  // Rows 12 to 20 take in the count question on row 12 and the digit questions on rows 16 and 19.
  for (int r = 12; r <= 20; ++r) EXPECT_EQ(later.row(r), asked.row(r)) << r;
}

}  // namespace
}  // namespace slate::testing
