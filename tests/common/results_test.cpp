// The end of a tutor lesson: the summary sentence, the child's record in scores.DAT and
// the closing menu.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "tests/common/rig.h"
#include "tests/support/session.h"

namespace slate {
namespace {

using testing::Rig;
using testing::TempFolder;

std::string record(const std::string& label15, const std::string& name7, const std::string& digits32) {
  return label15 + name7 + digits32;
}
const std::string room5 = "Room 5         ";
const std::string anna = "Anna   ";
const std::string zeros(32, '0');

// Records the result of a lesson as end_lesson does, without the closing menu.
void record_lesson(const Flavour& flavour, const std::string& name, int exercise, int problems, int right,
                   const std::string& label = "Room 5") {
  Rig rig(flavour);
  rig.prog.student_name = name;
  rig.prog.student_label = label;
  rig.prog.record_results(flavour.results_slot, exercise, problems, right);
}

TEST(common_results, FirstLessonMakesOneRecordOfTheChild) {
  TempFolder dir;
  record_lesson(longquo_flavour, "Anna", 2, 10, 7);
  EXPECT_EQ(dir.read("scores.DAT"), record(room5, anna, std::string(12, '0') + "1007" + std::string(16, '0')));
}

TEST(common_results, EachTutorAndModeHasItsOwnGroupAndOnlyTheLatestStays) {
  TempFolder dir;
  record_lesson(longquo_flavour, "Anna", 2, 10, 7);
  record_lesson(groupquo_flavour, "Anna", 1, 5, 5);
  record_lesson(pointquo_flavour, "Anna", 2, 3, 1);
  record_lesson(pointquo_flavour, "Anna", 1, 4, 2);
  EXPECT_EQ(dir.read("scores.DAT"), record(room5, anna, "0505" "0000" "0000" "1007" "0402" "0301" "0000" "0000"));
  record_lesson(longquo_flavour, "Anna", 2, 9, 8);  // replaces only that group
  EXPECT_EQ(dir.read("scores.DAT"), record(room5, anna, "0505" "0000" "0000" "0908" "0402" "0301" "0000" "0000"));
}

TEST(common_results, ASecondChildIsAppendedAndTheFirstRecordStaysAsItWas) {
  TempFolder dir;
  record_lesson(longquo_flavour, "Anna", 2, 10, 7);
  std::string first = dir.read("scores.DAT");
  record_lesson(longquo_flavour, "Ben", 1, 6, 6);
  record_lesson(longquo_flavour, "Anna", 1, 2, 1, "Room 6");  // same name, other class: another child
  std::string file = dir.read("scores.DAT");
  ASSERT_EQ(file.size(), 3u * 54);
  EXPECT_EQ(file.substr(0, 54), first);
  EXPECT_EQ(file.substr(54), record(room5, "Ben    ", "00000000" "0606" + std::string(20, '0')) +
                                 record("Room 6         ", anna, "00000000" "0201" + std::string(20, '0')));
  Rig rig(longquo_flavour);
  rig.prog.student_name = "Ben";
  rig.prog.read_results();
  EXPECT_EQ(rig.prog.student_record_number, 2);
  EXPECT_EQ(rig.prog.lesson_results[2][1], (std::array<int, 2>{6, 6}));
}

TEST(common_results, IdentitiesAreCutAndCompareExactly) {
  TempFolder dir;
  // Longer than the fields: stored cut, and never found again, so each lesson adds a record.
  record_lesson(longquo_flavour, "Alexandra", 1, 3, 3, "A very long class label");
  record_lesson(longquo_flavour, "Alexandra", 1, 3, 2, "A very long class label");
  std::string file = dir.read("scores.DAT");
  ASSERT_EQ(file.size(), 2u * 54);
  EXPECT_EQ(file.substr(0, 22), "A very long claAlexand");
  // Case matters.
  record_lesson(longquo_flavour, "anna", 1, 1, 1);
  record_lesson(longquo_flavour, "Anna", 1, 1, 1);
  EXPECT_EQ(dir.read("scores.DAT").size(), 4u * 54);
}

TEST(common_results, TrailingBlanksDoNotMakeAnotherChild) {
  TempFolder dir;
  record_lesson(longquo_flavour, "Anna  ", 1, 3, 3, "Room 5 ");
  record_lesson(longquo_flavour, "Anna", 2, 4, 1, "Room 5");
  record_lesson(longquo_flavour, "Anna ", 2, 5, 2, "Room 5         ");
  EXPECT_EQ(dir.read("scores.DAT"), record(room5, anna, "00000000" "0303" "0502" + std::string(16, '0')));
}

TEST(common_results, CountsOfAHundredOrMoreKeepTheirLastTwoDigits) {
  TempFolder dir;
  record_lesson(groupquo_flavour, "Anna", 2, 107, 100);
  EXPECT_EQ(dir.read("scores.DAT").substr(22, 8), "00000700");
}

TEST(common_results, DamagedRecordsReadWithoutHarm) {
  struct Case {
    const char* what;
    std::string digits;                  // the child's 32 digits as stored (may be short)
    std::array<int, 2> longquo_test;     // what reads back for slot 2, exercise 1
  };
  for (const Case& c : std::initializer_list<Case>{
           {"letters", "0000" "0000" "ab7x" + std::string(20, '0'), {0, 7}},
           {"blanks", "0000" "0000" " 3 4" + std::string(20, '0'), {3, 4}},
           {"digit then letter", "0000" "0000" "5q8-" + std::string(20, '0'), {5, 8}},
           {"signs", "0000" "0000" "-5+5" + std::string(20, '0'), {0, 0}},
           {"cut short", "0000" "0000" "12", {12, 0}},
       }) {
    TempFolder dir;
    std::string other = record("Room 9         ", "Zed    ", "12345678901234567890123456789012");
    dir.write("scores.DAT", other + record(room5, anna, c.digits));
    Rig rig(longquo_flavour);
    rig.prog.read_results();
    EXPECT_EQ(rig.prog.student_record_number, 2) << c.what;
    EXPECT_EQ(rig.prog.lesson_results[2][1], c.longquo_test) << c.what;
    EXPECT_EQ(rig.prog.lesson_results[1][1], (std::array<int, 2>{0, 0})) << c.what;
  }
}

TEST(common_results, ShortLastRecordOrOddLengthFileKeepsTheOtherRecords) {
  TempFolder dir;
  std::string one = record("Room 9         ", "Zed    ", "12345678901234567890123456789012");
  std::string partial = record(room5, anna, "0000");  // the child's own record, cut short
  dir.write("scores.DAT", one + partial);
  record_lesson(longquo_flavour, "Anna", 1, 4, 3);
  std::string file = dir.read("scores.DAT");
  ASSERT_EQ(file.size(), 2u * 54);
  EXPECT_EQ(file.substr(0, 54), one);
  EXPECT_EQ(file.substr(54), record(room5, anna, std::string(8, '0') + "0403" + std::string(20, '0')));

  // A tail that is nobody's record: a new child goes after it, at the next record
  // boundary, the gap filled with blanks; not one byte already there changes.
  for (const std::string& tail : {std::string("junk"), record(room5, "Zoe    ", "1234"), std::string(53, 'x')}) {
    dir.write("scores.DAT", one + tail);
    record_lesson(longquo_flavour, "Ben", 2, 2, 2);
    file = dir.read("scores.DAT");
    ASSERT_EQ(file.size(), 3u * 54) << tail;
    EXPECT_EQ(file.substr(0, 54 + tail.size()), one + tail);
    EXPECT_EQ(file.substr(54 + tail.size(), 54 - tail.size()), std::string(54 - tail.size(), ' '));
    EXPECT_EQ(file.substr(108), record(room5, "Ben    ", std::string(12, '0') + "0202" + std::string(16, '0')));
  }
}

TEST(common_results, RecordResultAndReadAllResultsNeedNoProgram) {
  TempFolder dir;
  EXPECT_TRUE(read_all_results("scores.DAT").empty());
  EXPECT_FALSE(std::filesystem::exists("scores.DAT")) << "reading makes no file";
  RecordOutcome anna1 = record_result("scores.DAT", "Room 5 ", "Anna", 2, 2, 10, 7);
  RecordOutcome ben = record_result("scores.DAT", "Room 5", "Ben", 1, 1, 5, 5);
  RecordOutcome anna2 = record_result("scores.DAT", "Room 5", "Anna", 1, 2, 3, 2);
  EXPECT_EQ(anna1.record_number, 1);
  EXPECT_EQ(ben.record_number, 2);
  EXPECT_EQ(anna2.record_number, 1);
  EXPECT_EQ(anna2.error, "");
  EXPECT_EQ(anna2.results[2][2], (std::array<int, 2>{10, 7})) << "the other pairs come back as stored";
  EXPECT_EQ(anna2.results[1][2], (std::array<int, 2>{3, 2}));
  std::vector<ChildRecord> all = read_all_results("scores.DAT");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].label + "/" + all[0].name + "/" + all[1].label + "/" + all[1].name, "Room 5/Anna/Room 5/Ben");
  EXPECT_EQ(all[0].results, anna2.results);
  EXPECT_EQ(all[1].results[1][1], (std::array<int, 2>{5, 5}));

  std::filesystem::create_directory("folder");
  RecordOutcome failed = record_result("folder", "Room 5", "Anna", 2, 2, 10, 7);
  EXPECT_EQ(failed.record_number, 0);
  EXPECT_NE(failed.error.find("cannot open folder"), std::string::npos) << failed.error;
}

// A device that counts the console's calls to keep its window alive.
struct KeptAliveDevice : HeadlessDevice {
  KeptAliveDevice() : HeadlessDevice(36000, "12-20-2026") {}
  void keep_alive() override { ++calls; }
  int calls = 0;
};

TEST(common_results, ALongLookUpKeepsTheWindowAlive) {
  TempFolder dir;
  // 8 MiB of nobody's records (a sparse file reads as zero bytes), then Anna's.
  const long others = 8 * 1048576 / 54;
  dir.write("scores.DAT", "");
  std::filesystem::resize_file("scores.DAT", static_cast<std::uintmax_t>(others * 54));
  ASSERT_EQ(record_result("scores.DAT", "Room 5", "Anna", 2, 1, 4, 3).record_number, others + 1);
  KeptAliveDevice device;
  Console console(device);
  HandoverBlock block;
  testing::Probe prog(console, block, longquo_flavour);
  prog.student_name = "Anna";
  prog.student_label = "Room 5";
  prog.record_results(2, 2, 9, 9);
  EXPECT_EQ(prog.student_record_number, others + 1);
  EXPECT_GE(device.calls, 7) << "about once a MiB read";
  EXPECT_EQ(dir.read("scores.DAT").substr(static_cast<std::size_t>(others * 54)), record(room5, anna, "00000000" "0403" "0909" + std::string(16, '0')));
  // A file read in one go needs no call.
  device.calls = 0;
  TempFolder small;
  prog.record_results(2, 2, 9, 9);
  EXPECT_EQ(device.calls, 0);
}

TEST(common_results, SummarySentenceAndPercentage) {
  struct Case {
    int right, done;
    std::vector<std::string> rows;  // rows 10, 11 ... from column 5
  };
  for (const Case& c : std::initializer_list<Case>{
           {2, 3, {"You got 2 right in 3 problems,", "Anna.  That's 67%."}},
           {1, 8, {"You got 1 right in 8 problems,", "Anna.  That's 13%."}},
           {8, 10, {"You got 8 right in 10 problems,", "Anna.  That's 80%."}},
           {0, 5, {"You got 0 right in 5 problems,", "Anna.  That's 0%."}},
           {1, 1, {"You got 1 right in 1 problem,", "Anna.  That's 100%."}},
       }) {
    TempFolder dir;
    Rig rig(longquo_flavour);
    rig.prog.mode = 4;
    rig.prog.score = c.right;
    rig.prog.problems_done = c.done;
    rig.keys("4");
    EXPECT_THROW(rig.prog.end_lesson(), EndProgram);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      std::string row = rig.row(10 + static_cast<int>(i));
      EXPECT_EQ(row.substr(0, 4), "    ");
      std::string text = row.substr(4);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      EXPECT_EQ(text, c.rows[i]) << c.right << " of " << c.done;
    }
    EXPECT_EQ(dir.read("scores.DAT").substr(34, 4), (c.done < 10 ? "0" : "") + std::to_string(c.done) + "0" + std::to_string(c.right));
    EXPECT_EQ(rig.prog.score, 0);
    EXPECT_EQ(rig.prog.problems_done, 0);
  }
}

TEST(common_results, TeachingModesShowNoSummaryAndLeaveTheFileAlone) {
  TempFolder dir;
  for (int mode : {1, 2}) {
    Rig rig(pointquo_flavour);
    rig.prog.mode = mode;
    rig.prog.score = 3;
    rig.prog.problems_done = 4;
    rig.keys("4");
    EXPECT_THROW(rig.prog.end_lesson(), EndProgram);
    EXPECT_EQ(rig.cells(10, 5, 28), "What do you want to do? ");
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/scores.DAT"));
}

TEST(common_results, EndOfLessonClearsFromTheTutorsRow) {
  struct Case {
    const Flavour* flavour;
    int first_y;
  };
  for (auto c : {Case{&groupquo_flavour, 56}, Case{&longquo_flavour, 56}, Case{&pointquo_flavour, 64}}) {
    Rig rig(*c.flavour);
    rig.con.fill_box(0, 0, 319, 199, 1);
    rig.prog.mode = 1;
    rig.keys("4");
    EXPECT_THROW(rig.prog.end_lesson(), EndProgram);
    EXPECT_EQ(rig.con.pixel(0, c.first_y - 1), 1) << c.flavour->name;
    EXPECT_EQ(rig.con.pixel(319, c.first_y), 0) << c.flavour->name;
  }
}

TEST(common_results, ClosingMenuChoices) {
  // What each key does: the exception that leaves the program, and the handover name.
  struct Case {
    const char* keys;
    const char* leaves;
    const char* name_after;
  };
  for (auto c : {Case{"1", "restart", "Anna"}, Case{"2", "menu", "Anna"}, Case{"3", "menu", ""}, Case{"4", "end", "Anna"},
                 Case{"x9{F1}2", "menu", "Anna"}}) {
    Rig rig(longquo_flavour);
    rig.prog.text_row = 10;
    rig.prog.mode = 3;
    rig.prog.score = 2;
    rig.prog.restart_pending = 1;
    rig.keys(c.keys);
    std::string left;
    try {
      rig.prog.closing_menu();
    } catch (const RestartProgram&) {
      left = "restart";
    } catch (const StartProgram& s) {
      left = s.name == "menu" ? "menu" : s.name;
    } catch (const EndProgram&) {
      left = "end";
    }
    EXPECT_EQ(left, c.leaves) << c.keys;
    EXPECT_EQ(rig.block.student_name[1], c.name_after) << c.keys;
    EXPECT_EQ(rig.prog.score, 0);
    EXPECT_EQ(rig.prog.restart_pending, left == "restart" ? 1 : 0);
    if (left != "restart") {
      EXPECT_EQ(rig.cells(10, 5, 28), "What do you want to do? ");
      for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(rig.cells(11 + i, 8, 7 + 3 + static_cast<int>(rig.block.closing_choices[static_cast<std::size_t>(i)].size())),
                  std::to_string(i) + ". " + rig.block.closing_choices[static_cast<std::size_t>(i)]);
      std::string choice(1, c.keys[std::strlen(c.keys) - 1]);
      EXPECT_EQ(rig.cells(17, 5, 24), "Your choice? (1-4) " + choice);
    }
  }
}

TEST(common_results, ClosingMenuRestartClearsFromRowEightAndRunsStartUpAgain) {
  Rig rig(longquo_flavour);
  rig.con.fill_box(0, 0, 319, 199, 1);
  rig.prog.text_row = 10;
  rig.keys("1");
  EXPECT_THROW(rig.prog.closing_menu(), RestartProgram);
  EXPECT_EQ(rig.con.pixel(0, 55), 1);
  for (int y = 56; y < 200; ++y) EXPECT_EQ(rig.con.pixel(5, y), 0) << y;
  EXPECT_EQ(rig.prog.restart_pending, 1);
}

TEST(common_results, LeavingForTheMenuSaysLoadingMenuTwoRowsDown) {
  Rig rig(longquo_flavour);
  rig.prog.text_row = 10;
  rig.keys("2");
  EXPECT_THROW(rig.prog.closing_menu(), StartProgram);
  // The menu took rows 10-17; "Loading Menu..." goes two below the row after it.
  EXPECT_EQ(rig.cells(rig.prog.text_row + 2, 5, 19), "Loading Menu...");
  EXPECT_EQ(rig.con.cursor_row(), 1);
  EXPECT_EQ(rig.con.cursor_column(), 1);
}

}  // namespace
}  // namespace slate
