// SPDX-License-Identifier: GPL-3.0-or-later
// One problem in each mode: the answer entry and the keys that bring no digit, praise,
// the wrong-answer paths and the poses of the guide figure.
#include <gtest/gtest.h>

#include "common/font.h"
#include "tests/groupquo/desk.h"

namespace slate::testing {
namespace {

int events_since(const GroupquoDesk& t, std::size_t from, const std::string& e) {
  int n = 0;
  for (std::size_t i = from; i < t.events.size(); ++i) n += t.events[i] == e;
  return n;
}

TEST(GroupquoModes, SpeedDrillPraisesEveryThirdRightAnswer) {
  GroupquoDesk t;
  t.program.mode = 4;
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE("right answer " + std::to_string(n));
    t.program.problem_number = n;
    t.program.set_fact(n, 10 - n, n % 2 + 1);
    t.keys(std::to_string(n));
    std::size_t from = t.events.size();
    double start = t.device.now();
    ASSERT_TRUE(t.call([&] { t.program.speed_drill(); }));
    double took = t.device.now() - start;
    EXPECT_EQ(t.program.score, n);
    EXPECT_EQ(t.program.problems_done, n);
    EXPECT_EQ(t.cells(4, 33, 36), std::string(n < 10 ? "   " : "  ") + std::to_string(n));
    if (n % 3 == 0) {
      EXPECT_EQ(events_since(t, from, tune_success), 1);
      EXPECT_EQ(events_since(t, from, tune_count), 0);
      EXPECT_GE(took, 1.2);  // 0.1 s and 1 s after the praise, 0.1 s after the problem
    } else {
      EXPECT_EQ(events_since(t, from, tune_count), 1);
      EXPECT_EQ(events_since(t, from, tune_success), 0);
      EXPECT_LT(took, 0.5);
    }
    // the problem is gone from the frame and the message area is empty again
    EXPECT_TRUE(t.all(35, 63, 180, 137, 0));
    EXPECT_TRUE(t.all(190, 56, 319, 87, 0));
  }
  EXPECT_EQ(t.count_events(tune_wrong), 0);
}

TEST(GroupquoModes, PraiseFeedbackPerMode) {
  struct Case {
    int mode, score_before, score_after;
    bool word;
  };
  for (Case c : {Case{2, 0, 0, true}, Case{3, 4, 5, true}, Case{4, 0, 1, false}, Case{4, 5, 6, true}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " score " + std::to_string(c.score_before));
    GroupquoDesk t;
    t.program.mode = c.mode;
    t.program.score = c.score_before;
    t.program.praise_feedback();
    EXPECT_EQ(t.program.score, c.score_after);
    std::string said = t.cells(9, 27, 40);
    bool praised = false;
    for (int i = 1; i <= 4; ++i) {
      std::string word = t.block.praise_words[static_cast<std::size_t>(i)] + "!";
      praised |= said == word + std::string(14 - word.size(), ' ');
    }
    EXPECT_EQ(praised, c.word) << said;
    EXPECT_EQ(t.count_events(tune_success), c.word ? 1 : 0);
    EXPECT_EQ(t.row(4).find_first_not_of(' ') != std::string::npos, c.mode >= 3);
  }
}

TEST(GroupquoModes, SpeedDrillWrongAnswerIsReplacedByTheRightDigit) {
  GroupquoDesk t;
  t.program.mode = 4;
  t.program.problem_number = 2;
  t.program.score = 4;
  t.program.set_fact(7, 3, 1);
  t.program.draw_problem();
  t.keys("4");
  ASSERT_FALSE(t.program.answer_entry());
  int x = t.program.answer_x, y = t.program.answer_y + 3;
  EXPECT_TRUE(t.shows_digit(4, x, y));
  double start = t.device.now();
  t.program.not_quite();
  EXPECT_GE(t.device.now() - start, 2.5);
  EXPECT_EQ(t.cells(10, 27, 36), "Not quite!");
  EXPECT_TRUE(t.shows_digit(7, x, y));
  EXPECT_EQ(t.count_events(tune_wrong), 1);

  // the whole problem: no point, no praise, and the next problem starts on a clear frame,
  // but only after the right digit has been in view for a second
  t.program.set_fact(2, 5, 2);
  t.keys("9");
  double first_seen = -1, last_seen = -1;
  t.device.on_present = [&] {
    if (!t.shows_digit(2, t.program.answer_x, t.program.answer_y + 3)) return;
    if (first_seen < 0) first_seen = t.device.now();
    last_seen = t.device.now();
  };
  ASSERT_TRUE(t.call([&] { t.program.speed_drill(); }));
  t.device.on_present = nullptr;
  EXPECT_GE(last_seen - first_seen, 1.0);
  EXPECT_EQ(t.program.score, 4);
  EXPECT_EQ(t.count_events(tune_wrong), 2);
  EXPECT_EQ(t.count_events(tune_success) + t.count_events(tune_count), 0);
  EXPECT_TRUE(t.all(35, 63, 180, 137, 0));
  EXPECT_TRUE(t.all(190, 56, 319, 90, 0));
}

TEST(GroupquoModes, DemonstrationReadsNoKeyAndWritesTheAnswer) {
  double took[3] = {};
  for (int layout : {1, 2}) {
    SCOPED_TRACE("layout " + std::to_string(layout));
    GroupquoDesk t;
    t.program.mode = 1;
    t.program.set_fact(4, 3, layout);
    double start = t.device.now();
    ASSERT_TRUE(t.call([&] { t.program.demonstration(); }));  // no keys were given
    took[layout] = t.device.now() - start;
    EXPECT_TRUE(t.shows_digit(4, t.program.answer_x, t.program.answer_y));
    EXPECT_EQ(t.count_events(tune_count), 4);
    EXPECT_EQ(t.cells(9, 25, 39), "How many groups");
    EXPECT_TRUE(t.shows(205, 90, t.block.guide_picture_2));  // the second pose at the end
  }
  EXPECT_NEAR(took[2] - took[1], 1.0, 0.05);  // layout 2 pauses a second over the answer
  EXPECT_GE(took[1], 0.1 + 4 * 0.5);
}

TEST(GroupquoModes, ExamplesWithHelpWrongAnswerCountsAfterTwoSeconds) {
  GroupquoDesk t;
  t.program.mode = 2;
  t.program.set_fact(6, 4, 1);
  t.keys("5");
  ASSERT_TRUE(t.call([&] { t.program.examples_with_help(); }));
  EXPECT_TRUE(t.shows_digit(5, t.program.answer_x, t.program.answer_y + 3));  // the typed digit stays
  EXPECT_GE(t.time_of(tune_count) - t.time_of(tune_wrong), 2.0);
  EXPECT_EQ(t.count_events(tune_count), 6);
  EXPECT_EQ(t.cells(9, 25, 34), "The answer");
  EXPECT_EQ(t.cells(10, 27, 31), "is 6.");
  EXPECT_EQ(t.count_events(tune_success), 0);
  EXPECT_TRUE(t.shows(205, 88, t.block.guide_picture_2));

  GroupquoDesk r;  // right: praised, the groups were there all along, the second pose
  r.program.mode = 2;
  r.program.set_fact(6, 4, 2);
  r.keys("6");
  ASSERT_TRUE(r.call([&] { r.program.examples_with_help(); }));
  EXPECT_EQ(r.count_events(tune_success), 1);
  EXPECT_EQ(r.count_events(tune_count), 0);
  EXPECT_EQ(r.program.score, 0);
  EXPECT_TRUE(r.shows_digit(6, r.program.answer_x, r.program.answer_y + 3));
  const std::string mark = code_to_utf8(static_cast<unsigned char>(r.program.symbol));
  EXPECT_EQ(r.cells(14, 6, 12), mark + " " + mark + " " + mark + " " + mark);  // the sixth group of four
  EXPECT_TRUE(r.shows(205, 88, r.block.guide_picture_2));
}

TEST(GroupquoModes, DoItYourselfShowsTheGroupsOnlyAfterAWrongAnswer) {
  GroupquoDesk t;
  t.program.mode = 3;
  t.program.problem_number = 2;
  t.program.set_fact(3, 5, 1);
  t.keys("3");
  ASSERT_TRUE(t.call([&] { t.program.do_it_yourself(); }));
  EXPECT_EQ(t.program.score, 1);
  EXPECT_EQ(t.program.problems_done, 2);
  EXPECT_EQ(t.cells(10, 7, 21), "How many groups");  // the question, no groups
  EXPECT_EQ(t.row(7), std::string(40, ' '));
  EXPECT_TRUE(t.shows(205, 88, t.block.guide_picture_2));
  EXPECT_EQ(t.count_events(tune_success), 1);

  GroupquoDesk w;
  w.program.mode = 3;
  w.program.problem_number = 1;
  w.program.score = 2;
  w.program.set_fact(3, 5, 2);
  w.keys("8");
  ASSERT_TRUE(w.call([&] { w.program.do_it_yourself(); }));
  EXPECT_EQ(w.program.score, 2);
  EXPECT_TRUE(w.shows_digit(8, w.program.answer_x, w.program.answer_y + 3));
  // the question made way for the groups; counting began right after the wrong tune
  EXPECT_EQ(w.cells(7, 1, 16), "     1 2 3 4 5  ");
  EXPECT_EQ(w.cells(11, 1, 4), "  3 ");
  EXPECT_EQ(w.cells(12, 1, 4), "    ");
  EXPECT_LT(w.time_of(tune_count) - w.time_of(tune_wrong), 0.1);
  EXPECT_EQ(w.count_events(tune_count), 3);
  EXPECT_EQ(w.cells(9, 25, 34), "The answer");
  EXPECT_EQ(w.cells(10, 27, 31), "is 3.");
  // the guide keeps its first pose (its top rows lay in the cleared message area)
  EXPECT_TRUE(w.shows(205, 85, w.block.guide_picture, 6));
}

TEST(GroupquoModes, KeysThatBringNoDigitArePassedOver) {
  // After a count of "5" Enter the digit reader lets Enter through, and the last digit
  // typed anywhere is 5: neither may become the answer.
  GroupquoDesk t;
  t.program.mode = 3;
  t.program.typed_digits = "5\r";
  t.program.digit_value = 5;
  t.program.set_fact(5, 2, 1);
  t.program.draw_problem();
  t.keys("{ESC}{BS}{ENTER}x{F1}");
  EXPECT_FALSE(t.call([&] { t.program.answer_entry(); }));  // still waiting for a digit
  int x = t.program.answer_x, y = t.program.answer_y;
  EXPECT_TRUE(t.all(x, y + 14, x + 12, y + 15, 2));  // the underline, nothing above it
  EXPECT_TRUE(t.all(x, y + 3, x + 12, y + 13, 0));
  EXPECT_EQ(t.count_events("beep"), 0);
  t.keys("2");
  bool right = true;
  ASSERT_TRUE(t.call([&] { right = t.program.answer_entry(); }));
  EXPECT_FALSE(right);
  EXPECT_TRUE(t.shows_digit(2, x, y + 3));  // over the place of the underline

  // In the drill Escape leaves: no digit is drawn or judged and nothing is counted.
  GroupquoDesk d;
  d.program.mode = 4;
  d.program.problem_number = 3;
  d.program.digit_value = 7;
  d.program.set_fact(7, 7, 1);
  d.keys("{BS}{ENTER}{ESC}");
  ASSERT_TRUE(d.call([&] { d.program.speed_drill(); }));
  EXPECT_TRUE(d.program.drill_left);
  EXPECT_EQ(d.program.key, "\x1b");
  EXPECT_EQ(d.program.score, 0);
  EXPECT_TRUE(d.all(d.program.answer_x, d.program.answer_y + 3, d.program.answer_x + 12, d.program.answer_y + 15, 0));
  EXPECT_EQ(d.count_events(tune_success) + d.count_events(tune_count) + d.count_events(tune_wrong), 0);
}

}  // namespace
}  // namespace slate::testing
