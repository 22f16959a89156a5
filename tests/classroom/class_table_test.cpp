// SPDX-License-Identifier: GPL-3.0-or-later
// The class table from scores.DAT and the CSV texts a spreadsheet reads.
#include <gtest/gtest.h>

#include "classroom/class_table.h"
#include "tests/classroom/process.h"
#include "tests/support/session.h"

namespace slate::testing {
namespace {

using namespace slate::classroom;

// One 54-byte record: label and name blank-filled, then the 32 digits (slot 1 mode 3,
// slot 1 mode 4, ... slot 4 mode 4, problems and right as two digits each).
std::string describe(const std::vector<ClassRow>& rows) {
  // Joins the rows into one text, a line for each, so that a single comparison checks their
  // number, their order and their fields. The right answers come before the problems here, as in
  // "1/2", though the record and the CSV have them the other way round.
  std::string out;
  for (const auto& r : rows)
    out += "[" + r.label + "][" + r.name + "] " + r.program + " " + std::to_string(r.mode) + ": " +
           std::to_string(r.right) + "/" + std::to_string(r.problems) + " " + std::to_string(r.percent) + "%\n";
  return out;
}

TEST(ClassroomClassTable, OneRowPerChildProgramAndModeWithProblemsInFileOrder) {
  TempFolder folder;
  folder.write("scores.DAT", scores_record("Room 5", "Anna",
                                           "0000"
                                           "0201"
                                           "1007"
                                           "0000"
                                           "0000"
                                           "0000"
                                           "0000"
                                           "0000") +
                                 scores_record("Room 12", "Bo",
                                               "0000"
                                               "0000"
                                               "0000"
                                               "0302"
                                               "0801"
                                               "0000"
                                               "9999"
                                               "0000") +
                                 scores_record("Room 5", "Cy", std::string(32, '0')) +  // nothing done yet
                                 scores_record("", "Dee",
                                               "0300"
                                               "0000"
                                               "0000"
                                               "0000"
                                               "0000"
                                               "0000"
                                               "0000"
                                               "0000"));
  // The fourth slot shows only once a tutor keeps it.
  const std::string fourth = program_for_slot(4);
  EXPECT_EQ(describe(class_table(folder.path())),
            "[Room 5][Anna] groupquo 4: 1/2 50%\n"
            "[Room 5][Anna] longquo 3: 7/10 70%\n"
            "[Room 12][Bo] longquo 4: 2/3 67%\n"   // two thirds round up
            "[Room 12][Bo] pointquo 3: 1/8 13%\n"  // 12.5 rounds up
                + (fourth.empty() ? "" : "[Room 12][Bo] " + fourth + " 3: 99/99 100%\n") +
                "[][Dee] groupquo 3: 0/3 0%\n");
}

// The folder is left empty on purpose: a class without a scores file is an empty table, not an
// error. The CSV texts keep their heading line even without rows.
TEST(ClassroomClassTable, MissingFileIsAnEmptyClass) {
  TempFolder folder;
  EXPECT_TRUE(class_table(folder.path()).empty());
  EXPECT_EQ(results_csv({}), "class,name,program,mode,problems,right,percent\n");
  EXPECT_EQ(history_csv({}), "date,time,class,name,program,mode,problems,right\n");
}

TEST(ClassroomClassTable, ProgramsOfTheResultsSlots) {
  EXPECT_EQ(program_for_slot(1), "groupquo");
  EXPECT_EQ(program_for_slot(2), "longquo");
  EXPECT_EQ(program_for_slot(3), "pointquo");
  // The slots of the results already kept stay their tutors'; none outside the record's four.
  for (int slot : {0, 5, -1, 99}) EXPECT_EQ(program_for_slot(slot), "") << slot;
}

// Two rules meet here. A comma, a quote or a line break puts the field in quotes, with inner
// quotes doubled. A leading =, +, -, @ or tab, which a spreadsheet could take for the start of a
// formula, gets an apostrophe in front and quotes around it. The case "=\"x\",1" needs both at
// once.
TEST(ClassroomCsv, FieldsAreQuotedWhenNeededAndFormulasKeptAsText) {
  struct Case {
    const char* text;
    const char* field;
  } cases[] = {
      {"Anna", "Anna"},
      {"Room 5", "Room 5"},
      {"", ""},
      {"O'Neil", "O'Neil"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"=1+2", "\"'=1+2\""},
      {"+31", "\"'+31\""},
      {"-5", "\"'-5\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""},
      {"\tx", "\"'\tx\""},
      {"=\"x\",1", "\"'=\"\"x\"\",1\""},
      {"a=b", "a=b"},  // only a leading sign makes a formula
  };
  // The text is added to the message because the loop would otherwise not tell which case failed.
  for (const Case& c : cases) EXPECT_EQ(csv_field(c.text), c.field) << c.text;
}

TEST(ClassroomCsv, ResultsAndHistoryByteForByte) {
  // The second row takes both rules in its class and a leading minus in its name; the third has a
  // comma in its class. The numbers stay unquoted, and the last line ends with a line break too.
  const std::vector<ClassRow> rows = {
      {"Room 5", "Anna", "longquo", 4, 10, 7, 70},
      {"=HYPERLINK(\"x\")", "-Bo", "groupquo", 3, 5, 5, 100},
      {"Room, 5", "@Cy", "pointquo", 4, 3, 0, 0},
  };
  EXPECT_EQ(results_csv(rows),
            "class,name,program,mode,problems,right,percent\n"
            "Room 5,Anna,longquo,4,10,7,70\n"
            "\"'=HYPERLINK(\"\"x\"\")\",\"'-Bo\",groupquo,3,5,5,100\n"
            "\"Room, 5\",\"'@Cy\",pointquo,4,3,0,0\n");
  // The hyphens in the dates are not leading, so the dates stay plain. A quote inside a name, as
  // in a"b, is doubled without an apostrophe.
  const std::vector<HistoryRow> history = {
      {"2027-03-04", "09:15:00", "Room 5", "Anna", "longquo", 4, 10, 7},
      {"2027-03-05", "13:00:59", "+Room", "a\"b", "pointquo", 3, 2, 1},
  };
  EXPECT_EQ(history_csv(history),
            "date,time,class,name,program,mode,problems,right\n"
            "2027-03-04,09:15:00,Room 5,Anna,longquo,4,10,7\n"
            "2027-03-05,13:00:59,\"'+Room\",\"a\"\"b\",pointquo,3,2,1\n");
}

TEST(ClassroomClassTable, ProblemsKeptInTheHistoryAreTheirCsvRowsFormulaSafe) {
  TempFolder folder;
  History h(folder.path());
  EXPECT_EQ(problems_csv(h.problems()),
            "date,time,class,name,program,mode,problem,answers,right,first_wrong_step,skip_count,seconds\n");
  ProblemRow step;
  step = {"2027-03-04", "09:10:00",    "Room 5", "Anna",    "longquo", 3,
          "525/7",      "7 5 4 9 3 5", false,    "product", true,      41.25};
  ProblemRow drill = {"2027-03-04", "09:20:00", "=cmd", "@Bo", "groupquo", 4, "56/8", "7", true, "", false, 2};
  h.append_problems(std::vector<ProblemRow>{step, drill});
  EXPECT_EQ(problems_csv(History(folder.path()).problems()),
            "date,time,class,name,program,mode,problem,answers,right,first_wrong_step,skip_count,seconds\n"
            "2027-03-04,09:10:00,Room 5,Anna,longquo,3,525/7,7 5 4 9 3 5,0,product,1,41.2\n"
            "2027-03-04,09:20:00,\"'=cmd\",\"'@Bo\",groupquo,4,56/8,7,1,,0,2.0\n");
}

}  // namespace
}  // namespace slate::testing
