// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a tutor lesson: the summary sentence, the child's record in scores.DAT, the
// closing menu, and the problems the lesson notes for its record.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "common/problem_log.h"
#include "common/results_file.h"
#include "common/results_slots.h"
#include "generated/suite_programs.h"
#include "tests/support/probe.h"
#include "tests/support/session.h"

namespace slate {
namespace {

using testing::ProbeDesk;
using testing::TempFolder;

// Checks how lesson results get from a program into the fixed-length records of scores.DAT and
// back, and how a lesson then ends in the closing menu. A record has 54 bytes: 15 for the label, 7
// for the name and 32 digits. The digits form eight groups of four, two exercises for each of four
// slots, with problems done before right answers. TempFolder comes first in the tests that write,
// since the programs open the file by its bare name. The menu tests queue their keys beforehand
// and recognise the chosen exit by the exception thrown.
std::string record(const std::string& label15, const std::string& name7, const std::string& digits32) {
  return label15 + name7 + digits32;
}
const std::string room5 = "Room 5         ";
const std::string anna = "Anna   ";
const std::string zeros(32, '0');

// Records the result of a lesson as end_lesson does, without the closing menu.
void record_lesson(const Flavour& flavour, const std::string& name, int exercise, int problems, int right,
                   const std::string& label = "Room 5") {
  // A new desk for each call means that only the file carries anything from one lesson to the
  // next, as between separate runs.
  ProbeDesk rig(flavour);
  rig.program.student_name = name;
  rig.program.student_label = label;
  rig.program.record_results(flavour.results.slot, exercise, problems, right);
}

TEST(CommonResults, FirstLessonMakesOneRecordOfTheChild) {
  TempFolder dir;
  record_lesson(longquo_flavour, "Anna", 2, 10, 7);
  // Twelve zeros skip three groups: both exercises of slot 1 and the first of slot 2. The fourth
  // group, slot 2 exercise 2, then holds 10 problems and 7 right.
  EXPECT_EQ(dir.read("scores.DAT"), record(room5, anna, std::string(12, '0') + "1007" + std::string(16, '0')));
}

TEST(CommonResults, EachTutorAndModeHasItsOwnGroupAndOnlyTheLatestStays) {
  TempFolder dir;
  record_lesson(longquo_flavour, "Anna", 2, 10, 7);
  record_lesson(groupquo_flavour, "Anna", 1, 5, 5);
  record_lesson(pointquo_flavour, "Anna", 2, 3, 1);
  record_lesson(pointquo_flavour, "Anna", 1, 4, 2);
  // The groups run slot by slot: groupquo fills the first pair, longquo the second, pointquo the
  // third, and no tutor here writes to the fourth. The order in which the lessons were recorded
  // has no effect on their places.
  EXPECT_EQ(dir.read("scores.DAT"), record(room5, anna,
                                           "0505"
                                           "0000"
                                           "0000"
                                           "1007"
                                           "0402"
                                           "0301"
                                           "0000"
                                           "0000"));
  record_lesson(longquo_flavour, "Anna", 2, 9, 8);  // replaces only that group
  EXPECT_EQ(dir.read("scores.DAT"), record(room5, anna,
                                           "0505"
                                           "0000"
                                           "0000"
                                           "0908"
                                           "0402"
                                           "0301"
                                           "0000"
                                           "0000"));
}

TEST(CommonResults, ASecondChildIsAppendedAndTheFirstRecordStaysAsItWas) {
  TempFolder dir;
  record_lesson(longquo_flavour, "Anna", 2, 10, 7);
  std::string first = dir.read("scores.DAT");
  record_lesson(longquo_flavour, "Ben", 1, 6, 6);
  record_lesson(longquo_flavour, "Anna", 1, 2, 1, "Room 6");  // same name, other class: another child
  std::string file = dir.read("scores.DAT");
  ASSERT_EQ(file.size(), 3u * 54);
  EXPECT_EQ(file.substr(0, 54), first);
  EXPECT_EQ(file.substr(54), record(room5, "Ben    ",
                                    "00000000"
                                    "0606" +
                                        std::string(20, '0')) +
                                 record("Room 6         ", anna,
                                        "00000000"
                                        "0201" +
                                            std::string(20, '0')));
  // The label is not set here, so finding Ben also relies on the desk's own label being "Room 5".
  // Record numbers count from 1 in file order, which makes him number 2 although Anna has two
  // records around his.
  ProbeDesk rig(longquo_flavour);
  rig.program.student_name = "Ben";
  rig.program.read_results();
  EXPECT_EQ(rig.program.student_record_number, 2);
  EXPECT_EQ(rig.program.lesson_results[2][1], (std::array<int, 2>{6, 6}));
}

TEST(CommonResults, IdentitiesAreCutAndCompareExactly) {
  TempFolder dir;
  // Longer than the fields: stored cut, and never found again, so each lesson adds a record.
  record_lesson(longquo_flavour, "Alexandra", 1, 3, 3, "A very long class label");
  // The look-up compares the full identity with the stored one. "Alexandra" never equals the
  // stored "Alexand", so this lesson does not find the record made by the one before.
  record_lesson(longquo_flavour, "Alexandra", 1, 3, 2, "A very long class label");
  std::string file = dir.read("scores.DAT");
  ASSERT_EQ(file.size(), 2u * 54);
  EXPECT_EQ(file.substr(0, 22), "A very long claAlexand");
  // Case matters.
  record_lesson(longquo_flavour, "anna", 1, 1, 1);
  // "anna" and "Anna" each add a record to the two already there, which gives four.
  record_lesson(longquo_flavour, "Anna", 1, 1, 1);
  EXPECT_EQ(dir.read("scores.DAT").size(), 4u * 54);
}

TEST(CommonResults, NamesAndClassesAreKeptInCodePage1254AndReadBackAsUtf8) {
  TempFolder dir;
  // A record of René of the class "Année 5", as another program may have written it.
  const std::string rene = record(
      "Ann\xe9"
      "e 5        ",
      "Ren\xe9   ", zeros);
  dir.write("scores.DAT", rene);
  EXPECT_EQ(record_result("scores.DAT", "5ª", "Zoë", 2, 1, 3, 2).error, "");
  EXPECT_EQ(record_result("scores.DAT", "Année 5", "René", 1, 1, 4, 4).record_number, 1) << "found again";
  EXPECT_EQ(record_result("scores.DAT", "5ª", "Zoë", 2, 2, 5, 5).record_number, 2);
  const std::string file = dir.read("scores.DAT");
  ASSERT_EQ(file.size(), 2u * 54);
  EXPECT_EQ(file.substr(0, 22), rene.substr(0, 22)) << "the old record's bytes stay";
  EXPECT_EQ(file.substr(54, 22), "5\xaa             Zo\xeb    ");
  const std::vector<ChildRecord> all = read_all_results("scores.DAT");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].label + "/" + all[0].name + "/" + all[1].label + "/" + all[1].name, "Année 5/René/5ª/Zoë");

  // A letter the set lacks is refused, never written as another child.
  for (const char* name : {"Michał", "Zo\xc3"}) {
    RecordOutcome refused = record_result("scores.DAT", "5ª", name, 2, 1, 3, 3);
    EXPECT_EQ(refused.record_number, 0) << name;
    EXPECT_NE(refused.error.find("scores.DAT cannot keep"), std::string::npos) << refused.error;
    EXPECT_NE(look_up_results("scores.DAT", "5ª", name).error, "") << name;
    EXPECT_NE(write_results_record("scores.DAT", 2, "5ª", name, {}), "") << name;
  }
  EXPECT_EQ(dir.read("scores.DAT"), file);
  TempFolder empty;
  EXPECT_NE(record_result("scores.DAT", "Класс", "Анна", 2, 1, 3, 3).error, "");
  EXPECT_FALSE(std::filesystem::exists("scores.DAT")) << "no file made for a refused child";
}

TEST(CommonResults, TrailingBlanksDoNotMakeAnotherChild) {
  TempFolder dir;
  record_lesson(longquo_flavour, "Anna  ", 1, 3, 3, "Room 5 ");
  record_lesson(longquo_flavour, "Anna", 2, 4, 1, "Room 5");
  record_lesson(longquo_flavour, "Anna ", 2, 5, 2, "Room 5         ");
  // Three spellings lead to one record. The third lesson has the same slot and exercise as the
  // second, so its 0502 takes the place of 0401, while 0303 from the first stays.
  EXPECT_EQ(dir.read("scores.DAT"), record(room5, anna,
                                           "00000000"
                                           "0303"
                                           "0502" +
                                               std::string(16, '0')));
}

TEST(CommonResults, CountsOfAHundredOrMoreKeepTheirLastTwoDigits) {
  TempFolder dir;
  record_lesson(groupquo_flavour, "Anna", 2, 107, 100);
  // The digits start at byte 22, after label and name. Exercise 2 of slot 1 is the second group,
  // and there 107 becomes 07 and 100 becomes 00.
  EXPECT_EQ(dir.read("scores.DAT").substr(22, 8), "00000700");
}

TEST(CommonResults, DamagedRecordsReadWithoutHarm) {
  struct Case {
    const char* what;
    std::string digits;               // the child's 32 digits as stored (may be short)
    std::array<int, 2> longquo_test;  // what reads back for slot 2, exercise 1
  };
  // Each two-digit field is read on its own, and whatever cannot be read counts as zero. "ab7x"
  // splits into "ab" and "7x" and gives 0 and 7; a sign is not taken as part of a number, so "-5"
  // gives 0 rather than a negative count.
  for (const Case& c : std::initializer_list<Case>{
           {"letters",
            "0000"
            "0000"
            "ab7x" +
                std::string(20, '0'),
            {0, 7}},
           {"blanks",
            "0000"
            "0000"
            " 3 4" +
                std::string(20, '0'),
            {3, 4}},
           {"digit then letter",
            "0000"
            "0000"
            "5q8-" +
                std::string(20, '0'),
            {5, 8}},
           {"signs",
            "0000"
            "0000"
            "-5+5" +
                std::string(20, '0'),
            {0, 0}},
           {"cut short",
            "0000"
            "0000"
            "12",
            {12, 0}},
       }) {
    TempFolder dir;
    std::string other = record("Room 9         ", "Zed    ", "12345678901234567890123456789012");
    // Zed's full record goes first, so Anna's starts at byte 54 and must be found as number 2,
    // even in the case where her digits stop after two.
    dir.write("scores.DAT", other + record(room5, anna, c.digits));
    ProbeDesk rig(longquo_flavour);
    rig.program.read_results();
    EXPECT_EQ(rig.program.student_record_number, 2) << c.what;
    EXPECT_EQ(rig.program.lesson_results[2][1], c.longquo_test) << c.what;
    EXPECT_EQ(rig.program.lesson_results[1][1], (std::array<int, 2>{0, 0})) << c.what;
  }
}

TEST(CommonResults, ShortLastRecordOrOddLengthFileKeepsTheOtherRecords) {
  TempFolder dir;
  std::string one = record("Room 9         ", "Zed    ", "12345678901234567890123456789012");
  // Label and name are complete in these 26 bytes, so the record still counts as Anna's. Recording
  // rewrites it in place at the full 54 bytes instead of adding another.
  std::string partial = record(room5, anna, "0000");  // the child's own record, cut short
  dir.write("scores.DAT", one + partial);
  record_lesson(longquo_flavour, "Anna", 1, 4, 3);
  std::string file = dir.read("scores.DAT");
  ASSERT_EQ(file.size(), 2u * 54);
  EXPECT_EQ(file.substr(0, 54), one);
  EXPECT_EQ(file.substr(54), record(room5, anna, std::string(8, '0') + "0403" + std::string(20, '0')));

  // A tail that is nobody's record: a new child goes after it, at the next record
  // boundary; not one byte already there changes, and the gap completes the cut record
  // as an empty one (blanks in the names, zeros in the counts).
  const std::string empty = std::string(22, ' ') + zeros;
  // The tails are 4, 26 and 53 bytes long, so the cut falls in the label, in the digits and one
  // byte before the end of the record.
  for (const std::string& tail : {std::string("junk"), record(room5, "Zoe    ", "1234"), std::string(53, 'x')}) {
    dir.write("scores.DAT", one + tail);
    record_lesson(longquo_flavour, "Ben", 2, 2, 2);
    file = dir.read("scores.DAT");
    ASSERT_EQ(file.size(), 3u * 54) << tail;
    EXPECT_EQ(file.substr(0, 54 + tail.size()), one + tail);
    // The filler continues an empty record from the point of the cut. After "junk" it is 18 blanks
    // and 32 zeros; after 53 bytes it is a single zero.
    EXPECT_EQ(file.substr(54 + tail.size(), 54 - tail.size()), empty.substr(tail.size())) << tail;
    EXPECT_EQ(file.substr(108), record(room5, "Ben    ", std::string(12, '0') + "0202" + std::string(16, '0')));
  }
}

TEST(CommonResults, RecordResultAndReadAllResultsNeedNoProgram) {
  TempFolder dir;
  EXPECT_TRUE(read_all_results("scores.DAT").empty());
  EXPECT_FALSE(std::filesystem::exists("scores.DAT")) << "reading makes no file";
  // The blank after "Room 5" must not matter: the later call without it has to come back to record
  // 1.
  RecordOutcome anna1 = record_result("scores.DAT", "Room 5 ", "Anna", 2, 2, 10, 7);
  RecordOutcome ben = record_result("scores.DAT", "Room 5", "Ben", 1, 1, 5, 5);
  RecordOutcome anna2 = record_result("scores.DAT", "Room 5", "Anna", 1, 2, 3, 2);
  EXPECT_EQ(anna1.record_number, 1);
  EXPECT_EQ(ben.record_number, 2);
  EXPECT_EQ(anna2.record_number, 1);
  EXPECT_EQ(anna2.error, "");
  // Results are indexed by slot, then exercise, and both count from 1. Each entry holds problems
  // done, then right answers.
  EXPECT_EQ(anna2.results[2][2], (std::array<int, 2>{10, 7})) << "the other pairs come back as stored";
  EXPECT_EQ(anna2.results[1][2], (std::array<int, 2>{3, 2}));
  std::vector<ChildRecord> all = read_all_results("scores.DAT");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].label + "/" + all[0].name + "/" + all[1].label + "/" + all[1].name, "Room 5/Anna/Room 5/Ben");
  EXPECT_EQ(all[0].results, anna2.results);
  EXPECT_EQ(all[1].results[1][1], (std::array<int, 2>{5, 5}));

  // A folder cannot be opened as a record file, which gives a failure that does not depend on file
  // permissions. It is reported through record number 0 and an error text, not by an exception.
  std::filesystem::create_directory("folder");
  RecordOutcome failed = record_result("folder", "Room 5", "Anna", 2, 2, 10, 7);
  EXPECT_EQ(failed.record_number, 0);
  EXPECT_NE(failed.error.find("cannot open folder"), std::string::npos) << failed.error;
}

TEST(CommonResults, ABatchIsRecordedInOrderAndAChildTwiceKeepsBothChanges) {
  TempFolder dir;
  const std::string ben = record(room5, "Ben    ", "0505" + std::string(28, '0'));
  dir.write("scores.DAT", ben);
  // The fields are label, name, slot, exercise, problems done and right answers. Ben is already
  // record 1, so Anna becomes number 2 with the first change and keeps that number for the rest of
  // the batch.
  const std::vector<ResultChange> batch = {
      {"Room 5", "Anna", 2, 2, 10, 7},                                   // new: added after Ben
      {"Room 5", "Ben", 3, 1, 4, 4},   {"Room 5 ", "Anna", 1, 1, 3, 2},  // her record again, with the change before it
      {"Room 5", "Anna", 2, 2, 9, 9},                                    // the same pair again: the later one stays
      {"Room 5", "Anna", 5, 1, 1, 1},                                    // no such slot: the record as it is
  };
  std::vector<RecordOutcome> out = record_results("scores.DAT", batch);
  ASSERT_EQ(out.size(), batch.size());
  const std::vector<int> numbers = {2, 1, 2, 2, 2};
  for (std::size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].record_number, numbers[i]) << i;
    EXPECT_EQ(out[i].error, "") << i;
  }
  // Outcome 2 belongs to Anna's second change, so it must show the 10 and 7 of her first one, not
  // yet the 9 and 9 that replace them later.
  EXPECT_EQ(out[2].results[2][2], (std::array<int, 2>{10, 7})) << "the look-up sees the batch's earlier write";
  const std::string anna_now = record(room5, anna,
                                      "0302"
                                      "0000"
                                      "0000"
                                      "0909" +
                                          std::string(16, '0'));
  // Ben's new pair is slot 3 exercise 1, the fifth group, so three untouched groups lie between it
  // and his earlier 0505.
  EXPECT_EQ(dir.read("scores.DAT"),
            record(room5, "Ben    ", "0505" + std::string(12, '0') + "0404" + std::string(12, '0')) + anna_now);

  // Nothing to record makes no file; a file that cannot be opened fails every change.
  TempFolder empty;
  EXPECT_TRUE(record_results("scores.DAT", {}).empty());
  EXPECT_FALSE(std::filesystem::exists("scores.DAT"));
  // A folder that takes the file's name makes opening fail, and the error must then appear in the
  // outcome of each change, not just the first.
  std::filesystem::create_directory("scores.DAT");
  for (const RecordOutcome& failed : record_results("scores.DAT", batch))
    EXPECT_NE(failed.error.find("cannot open scores.DAT"), std::string::npos) << failed.error;
}

// A device that counts the console's calls to keep its window alive.
struct KeptAliveDevice : HeadlessDevice {
  using HeadlessDevice::HeadlessDevice;
  // Only the number of calls matters, so nothing else is done here.
  void keep_alive() override { ++calls; }
  int calls = 0;
};

TEST(CommonResults, ALongLookUpKeepsTheWindowAlive) {
  TempFolder dir;
  // 8 MiB of nobody's records (a sparse file reads as zero bytes), then Anna's.
  const long others = 8 * 1048576 / 54;
  // resize_file only works on a file that exists, so an empty one is made first.
  dir.write("scores.DAT", "");
  std::filesystem::resize_file("scores.DAT", static_cast<std::uintmax_t>(others * 54));
  // This call has no device to keep alive. It only puts Anna's record at the end, so that the
  // program's look-up below has to read through everything before it.
  ASSERT_EQ(record_result("scores.DAT", "Room 5", "Anna", 2, 1, 4, 3).record_number, others + 1);
  testing::Desk<testing::Probe, KeptAliveDevice> desk(longquo_flavour);
  testing::Probe& prog = desk.program;
  prog.record_results(2, 2, 9, 9);
  EXPECT_EQ(prog.student_record_number, others + 1);
  // The limit is a little below the 8 MiB in the file, so the exact size and alignment of the
  // reads may vary.
  EXPECT_GE(desk.device.calls, 7) << "about once a MiB read";
  EXPECT_EQ(dir.read("scores.DAT").substr(static_cast<std::size_t>(others * 54)), record(room5, anna,
                                                                                         "00000000"
                                                                                         "0403"
                                                                                         "0909" +
                                                                                             std::string(16, '0')));
  // A file read in one go needs no call.
  desk.device.calls = 0;
  // The new folder has no scores.DAT yet, so the look-up has next to nothing to read. The counter
  // was set back just above, so only this call can raise it.
  TempFolder small;
  prog.record_results(2, 2, 9, 9);
  EXPECT_EQ(desk.device.calls, 0);
}

TEST(CommonResults, SummarySentenceAndPercentage) {
  struct Case {
    int right, done;
    std::vector<std::string> rows;  // rows 10, 11 ... from column 5
  };
  // Percentages are rounded to the nearest whole number, with halves going up: 2 of 3 is 66.7 and
  // shows 67, 1 of 8 is 12.5 and shows 13. A single problem takes the singular noun.
  for (const Case& c : std::initializer_list<Case>{
           {2, 3, {"You got 2 right in 3 problems,", "Anna.  That's 67%."}},
           {1, 8, {"You got 1 right in 8 problems,", "Anna.  That's 13%."}},
           {8, 10, {"You got 8 right in 10 problems,", "Anna.  That's 80%."}},
           {0, 5, {"You got 0 right in 5 problems,", "Anna.  That's 0%."}},
           {1, 1, {"You got 1 right in 1 problem,", "Anna.  That's 100%."}},
       }) {
    TempFolder dir;
    ProbeDesk rig(longquo_flavour);
    rig.program.mode = 4;
    rig.program.score = c.right;
    rig.program.problems_done = c.done;
    // end_lesson goes on into the closing menu and waits there for a key. The 4 chooses to end the
    // program, which is why EndProgram is expected.
    rig.keys("4");
    EXPECT_THROW(rig.program.end_lesson(), EndProgram);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      std::string row = rig.row(10 + static_cast<int>(i));
      EXPECT_EQ(row.substr(0, 4), "    ");
      std::string text = row.substr(4);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      EXPECT_EQ(text, c.rows[i]) << c.right << " of " << c.done;
    }
    // Byte 34 is 22 bytes of names plus three groups of four, so mode 4 is stored as exercise 2 of
    // slot 2. The right answers are below ten in these cases and need just one leading zero.
    EXPECT_EQ(dir.read("scores.DAT").substr(34, 4),
              (c.done < 10 ? "0" : "") + std::to_string(c.done) + "0" + std::to_string(c.right));
    EXPECT_EQ(rig.program.score, 0);
    EXPECT_EQ(rig.program.problems_done, 0);
  }
}

TEST(CommonResults, TeachingModesShowNoSummaryAndLeaveTheFileAlone) {
  TempFolder dir;
  for (int mode : {1, 2}) {
    ProbeDesk rig(pointquo_flavour);
    rig.program.mode = mode;
    rig.program.score = 3;
    rig.program.problems_done = 4;
    rig.keys("4");
    EXPECT_THROW(rig.program.end_lesson(), EndProgram);
    // The question already stands on row 10, where the summary would start in a test mode.
    EXPECT_EQ(rig.cells(10, 5, 28), "What do you want to do? ");
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/scores.DAT"));
}

TEST(CommonResults, EndOfLessonClearsFromTheTutorsRow) {
  struct Case {
    const Flavour* flavour;
    int first_y;
  };
  // Text rows are 8 pixels high, so y = 56 is the top of row 8 and y = 64 the top of row 9.
  for (auto c : {Case{&groupquo_flavour, 56}, Case{&longquo_flavour, 56}, Case{&pointquo_flavour, 64}}) {
    ProbeDesk rig(*c.flavour);
    // With the whole screen painted, the pixel line just above the limit shows that nothing higher
    // was erased, and the line at the limit shows that clearing starts there.
    rig.console.fill_box(0, 0, 319, 199, 1);
    rig.program.mode = 1;
    rig.keys("4");
    EXPECT_THROW(rig.program.end_lesson(), EndProgram);
    EXPECT_EQ(rig.console.pixel(0, c.first_y - 1), 1) << c.flavour->name;
    EXPECT_EQ(rig.console.pixel(319, c.first_y), 0) << c.flavour->name;
  }
}

TEST(CommonResults, ClosingMenuChoices) {
  // What each key does: the exception that leaves the program, and the handover name.
  struct Case {
    const char* keys;
    const char* leaves;
    const char* name_after;
  };
  // Only choice 3 empties the name handed over, so after choice 2 the menu still knows the child.
  // The last case puts rejected keys in front, which must neither leave the menu nor be echoed.
  for (auto c : {Case{"1", "restart", "Anna"}, Case{"2", "menu", "Anna"}, Case{"3", "menu", ""},
                 Case{"4", "end", "Anna"}, Case{"x9{F1}2", "menu", "Anna"}}) {
    ProbeDesk rig(longquo_flavour);
    rig.program.text_row = 10;
    rig.program.mode = 3;
    rig.program.score = 2;
    // Set beforehand so that the exits other than a restart have to clear it; starting from 0, the
    // check below would pass even if they left it alone.
    rig.program.restart_pending = 1;
    rig.keys(c.keys);
    std::string left;
    try {
      rig.program.closing_menu();
    } catch (const RestartProgram&) {
      left = "restart";
    } catch (const StartProgram& s) {
      left = s.name == "menu" ? "menu" : s.name;
    } catch (const EndProgram&) {
      left = "end";
    }
    EXPECT_EQ(left, c.leaves) << c.keys;
    EXPECT_EQ(rig.block.student_name[1], c.name_after) << c.keys;
    EXPECT_EQ(rig.program.score, 0);
    EXPECT_EQ(rig.program.restart_pending, left == "restart" ? 1 : 0);
    // A restart clears the work area before it throws, so the menu can be read back only after the
    // other choices.
    if (left != "restart") {
      EXPECT_EQ(rig.cells(10, 5, 28), "What do you want to do? ");
      // The choices stand on rows 12 to 15 from column 8. The last column is 7 plus three
      // characters for the digit, point and blank, plus the length of the text.
      for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(rig.cells(11 + i, 8,
                            7 + 3 + static_cast<int>(rig.block.closing_choices[static_cast<std::size_t>(i)].size())),
                  std::to_string(i) + ". " + rig.block.closing_choices[static_cast<std::size_t>(i)]);
      // The last character typed is the accepted key, and it is echoed behind the 19 characters of
      // the prompt, in column 24.
      std::string choice(1, c.keys[std::strlen(c.keys) - 1]);
      EXPECT_EQ(rig.cells(17, 5, 24), "Your choice? (1-4) " + choice);
    }
  }
}

TEST(CommonResults, ClosingMenuRestartClearsFromRowEightAndRunsStartUpAgain) {
  ProbeDesk rig(longquo_flavour);
  rig.console.fill_box(0, 0, 319, 199, 1);
  rig.program.text_row = 10;
  rig.keys("1");
  EXPECT_THROW(rig.program.closing_menu(), RestartProgram);
  // y = 55 is the lowest pixel line of row 7, so the lesson's heading rows survive the restart.
  EXPECT_EQ(rig.console.pixel(0, 55), 1);
  for (int y = 56; y < 200; ++y) EXPECT_EQ(rig.console.pixel(5, y), 0) << y;
  EXPECT_EQ(rig.program.restart_pending, 1);
}

TEST(CommonResults, LeavingForTheMenuSaysLoadingMenuTwoRowsDown) {
  ProbeDesk rig(longquo_flavour);
  rig.program.text_row = 10;
  rig.keys("2");
  EXPECT_THROW(rig.program.closing_menu(), StartProgram);
  // The menu took rows 10-17; "Loading Menu..." goes two below the row after it.
  EXPECT_EQ(rig.cells(rig.program.text_row + 2, 5, 19), "Loading Menu...");
  EXPECT_EQ(rig.console.cursor_row(), 1);
  EXPECT_EQ(rig.console.cursor_column(), 1);
}

}  // namespace
}  // namespace slate

namespace slate {
namespace {

// The results slots come from the programs' own rows: a row says only its slot, and the
// table puts the tutors in slot order and refuses a slot the file cannot hold or two
// tutors in one slot.
TEST(CommonResultsSlots, FromTheProgramsRowsInSlotOrderWithTitlesByDefault) {
  const Flavour worksheet{.name = "sheet"}, plain{.name = "plain", .results = {.slot = 4}},
      titled{.name = "titled", .results = {.slot = 1, .title = "Facts", .mode_titles = {"Alone", "Drill"}}};
  const Flavour* rows[] = {&worksheet, &plain, &titled};
  ResultsSlots slots = results_slots(rows);
  ASSERT_EQ(slots.size(), 2u) << "a program with no slot keeps no results";
  EXPECT_EQ(slots[0].program, "titled");
  EXPECT_EQ(slots[0].title, "Facts");
  EXPECT_EQ(slots[0].mode_titles[1], "Drill");
  EXPECT_EQ(slots[1].slot, 4);
  EXPECT_EQ(slots[1].title, "plain");
  EXPECT_EQ(slots[1].mode_titles[0], "Mode 3");
  EXPECT_EQ(find_results_slot(slots, 4), &slots[1]);
  EXPECT_EQ(find_results_slot(slots, 2), nullptr);

  const Flavour twin{.name = "twin", .results = {.slot = 4}}, past{.name = "past", .results = {.slot = 5}};
  const Flavour* taken[] = {&plain, &twin};
  EXPECT_THROW(results_slots(taken), std::logic_error);
  const Flavour* outside[] = {&past};
  EXPECT_THROW(results_slots(outside), std::logic_error);
}

TEST(CommonProblemLog, KeepsTheFirstWrongStepAndABoundedListOfAnswers) {
  ProblemLog log;
  log.answer("7");  // no problem open: nothing noted
  log.start("156/4", 100.0);
  for (std::size_t i = 0; i < ProblemLog::max_answers + 5; ++i) log.answer(std::to_string(i));
  log.went_wrong_at(wrong_step::product);
  log.went_wrong_at(wrong_step::subtraction);
  log.asked_skip_count();
  log.finish(false, 102.5004);
  log.start("24/3", 86399.5);  // over midnight
  log.finish(true, 0.25);
  log.start("8/8", 1.0);  // still open when the lesson ends: dropped
  std::vector<ProblemDetail> taken = log.take();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].answers.size(), ProblemLog::max_answers);
  EXPECT_EQ(taken[0].answers.front(), "0");
  EXPECT_EQ(taken[0].first_wrong_step, "product");
  EXPECT_TRUE(taken[0].skip_count);
  EXPECT_FALSE(taken[0].right);
  EXPECT_DOUBLE_EQ(taken[0].seconds, 2.5);
  EXPECT_TRUE(taken[1].right);
  EXPECT_EQ(taken[1].first_wrong_step, "");
  EXPECT_DOUBLE_EQ(taken[1].seconds, 0.75);
  EXPECT_TRUE(log.take().empty());
}

}  // namespace
}  // namespace slate
