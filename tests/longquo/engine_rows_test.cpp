// SPDX-License-Identifier: GPL-3.0-or-later
// The engine run with the decimal tutor's row of differences and its hooks, on plain
// digit problems: what the other tutor relies on when it runs these routines.
#include <gtest/gtest.h>

#include "generated/suite_programs.h"
#include "longquo/longquo.h"
#include "tests/support/desk.h"

namespace slate::testing {
namespace {

// A tutor with the decimal tutor's flavour and row; its answer is 3.9 for the digits 39.
class RowTutor : public LongDivisionTutor {
 public:
  RowTutor(Console& console, HandoverBlock& handover)
      : LongDivisionTutor(console, handover, pointquo_flavour, pointquo_division) {}
  int wrong_answers = 0;
  int questions = 0;

 protected:
  void main_flow() override {}
  std::string answer_text() const override { return "3.9"; }
  bool answer_is_right() const override { return text_value(typed_answer) == 3.9; }
  void after_wrong_answer() override { ++wrong_answers; }
  void before_quotient_question() override { ++questions; }
};

// The problem 156 / 4 drawn in the given mode.
struct RowDesk : Desk<RowTutor> {
  explicit RowDesk(int mode) {
    program.mode = mode;
    program.problem_number = 1;
    program.set_problem("4", "39");
    program.show_problem();
  }
  bool work(const std::string& notation) {
    keys(notation);
    return call([this] { program.run_problem(); });
  }
};

TEST(LongquoEngineRows, GuidedModeManagesTheSkipCountKeyItself) {
  RowDesk d(2);
  EXPECT_FALSE(d.work("03"));                      // at the remainder
  EXPECT_TRUE(d.inked(200, 88, 271, 147));         // guide_picture, put in replace mode
  EXPECT_FALSE(d.inked(0, 168, 319, 199));         // no skip-count prompt in this mode
  EXPECT_FALSE(d.program.skip_count_allowed);      // no request while a remainder is typed
  EXPECT_EQ(d.console.pixel(7 * 8 - 12, 114), 3);  // the underline starts 4 pixels further left
  EXPECT_EQ(d.console.pixel(7 * 8 - 13, 114), 0);

  RowDesk after(2);
  EXPECT_FALSE(after.work("03C3"));  // C at the remainder is ignored
  EXPECT_TRUE(after.program.skip_count_allowed);
  EXPECT_EQ(after.cells(9, 1, 20), " How many 4's in 36?");
  EXPECT_EQ(after.program.skip_count_texts[1], "");  // the table was never made
}

TEST(LongquoEngineRows, StepModeTenTimesShowsTheGuideFurtherLeft) {
  RowDesk d(3);
  EXPECT_FALSE(d.work("027"));
  EXPECT_TRUE(d.inked(160, 88, 199, 147));
  EXPECT_EQ(d.program.questions, 2);

  RowDesk on(3);
  EXPECT_FALSE(on.work("027 "));
  EXPECT_FALSE(on.inked(160, 80, 199, 147));  // removed by xor
  EXPECT_TRUE(on.inked(200, 88, 271, 147));
  EXPECT_EQ(on.cells(9, 1, 20), " How many 4's in 1? ");

  RowDesk out(3);
  EXPECT_THROW(out.work("027{ESC}"), LessonEscape);  // this tutor's prompt leaves the lesson
}

TEST(LongquoEngineRows, StepModeShowsTheSkipCountPromptAtTheStart) {
  RowDesk d(3);
  EXPECT_FALSE(d.work(""));
  EXPECT_EQ(d.cells(23, 7, 33), "Press 'C' for a skip count.");
  EXPECT_TRUE(d.program.skip_count_allowed);
}

TEST(LongquoEngineRows, AnswersOnlyTakesAPointWithoutUsingAPlace) {
  RowDesk d(4);
  ASSERT_TRUE(d.work("03.9"));
  EXPECT_EQ(d.program.typed_answer, "03.9");
  EXPECT_EQ(d.cells(11, 8, 12), "0 3.9");
  EXPECT_EQ(d.program.score, 1);
  EXPECT_EQ(d.program.wrong_answers, 0);

  RowDesk wrong(4);
  ASSERT_TRUE(wrong.work("039"));
  EXPECT_EQ(wrong.program.wrong_answers, 1);
  EXPECT_EQ(wrong.cells(9, 13, 38), "The correct answer is 3.9.");  // ends in column 38
}

}  // namespace
}  // namespace slate::testing
