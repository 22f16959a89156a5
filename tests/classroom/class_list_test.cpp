// SPDX-License-Identifier: GPL-3.0-or-later
// The class list and the changes to the children: scores.DAT and the history change
// together (the lessons and each lesson's problems), and an undo puts scores.DAT back byte
// for byte and the history row for row; a class list is refused at its first line that
// scores.DAT could not keep.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <sqlite3.h>

#include "classroom/class_list.h"
#include "classroom/class_table.h"
#include "classroom/history.h"
#include "common/results_file.h"
#include "tests/support/session.h"

namespace slate::testing {
namespace {

using classroom::Child;
using classroom::History;
using classroom::HistoryRow;
using classroom::ProblemRow;

constexpr const char* today = "2027-03-04";

// The problems of the fixture's lessons as problems.csv lists them, and its header.
constexpr const char* csv_head =
    "date,time,class,name,program,mode,problem,answers,right,first_wrong_step,skip_count,seconds\n";
constexpr const char* anna_525 = "2027-03-01,10:00:00,Room 5,Anna,longquo,3,525/7,75 7,0,product,0,41.5\n";
constexpr const char* ana_96 = "2027-03-02,10:00:00,Room 5,Ana,longquo,3,96/4,24,1,,0,12.5\n";
constexpr const char* ana_84 = "2027-03-02,10:00:00,Room 5,Ana,longquo,3,84/6,13 14,1,subtraction,1,30.0\n";
constexpr const char* bo_56 = "2027-03-03,10:00:00,Room 5,Bo,groupquo,3,56/8,7,1,,0,3.0\n";
constexpr const char* cy_75 = "2027-03-03,10:00:00,Room 6,Cy,longquo,4,7.5/2.5,3,1,,0,8.0\n";

// Every field of every problem kept, in the history's order, the seconds unrounded.
std::vector<std::string> describe_problems(const std::vector<ProblemRow>& problems) {
  std::vector<std::string> out;
  for (const ProblemRow& p : problems)
    out.push_back(p.date + " " + p.time + " " + p.label + "/" + p.name + " " + p.program + " " +
                  std::to_string(p.mode) + " " + p.problem + " [" + p.answers + "] " + std::to_string(p.right) + " " +
                  p.first_wrong_step + " " + std::to_string(p.skip_count) + " " + std::to_string(p.seconds));
  return out;
}

// A record as scores.DAT holds it: 15 + 7 blank-filled, then the 32 digits.
std::string record(const std::string& label, const std::string& name, const std::string& digits) {
  std::string r = label;
  r.resize(15, ' ');
  std::string n = name;
  n.resize(7, ' ');
  return r + n + digits;
}

// Room 5 with Anna and her other spelling Ana, Bo between them, and Room 6's Cy after.
class ClassroomClassList : public ::testing::Test {
 protected:
  void SetUp() override {
    //                  groupquo 3  4   longquo 3  4  pointquo 3 4  slot 4
    anna = record("Room 5", "Anna",
                  "0000"
                  "0000"
                  "1007"
                  "0000"
                  "0000"
                  "0000"
                  "0000"
                  "0000");
    bo = record("Room 5", "Bo",
                "0504"
                "0000"
                "0000"
                "0000"
                "0000"
                "0000"
                "0000"
                "0000");
    ana = record("Room 5", "Ana",
                 "0302"
                 "0000"
                 "1009"
                 "0605"
                 "0000"
                 "0000"
                 "0000"
                 "0000");
    cy = record("Room 6", "Cy",
                "0000"
                "0000"
                "0000"
                "1010"
                "0000"
                "0000"
                "0000"
                "0000");
    original = anna + bo + ana + cy;
    folder.write("scores.DAT", original);
    History h(folder.path());
    h.append(std::vector<HistoryRow>{{"2027-03-01", "10:00:00", "Room 5", "Anna", "longquo", 3, 10, 7},
                                     {"2027-03-02", "10:00:00", "Room 5", "Ana", "longquo", 3, 10, 9},
                                     {"2027-03-02", "11:00:00", "Room 5", "Ana", "groupquo", 3, 3, 2},
                                     {"2027-03-02", "12:00:00", "Room 5", "Ana", "longquo", 4, 6, 5},
                                     {"2027-03-03", "10:00:00", "Room 5", "Bo", "groupquo", 3, 5, 4},
                                     {"2027-03-03", "10:00:00", "Room 6", "Cy", "longquo", 4, 10, 10}});
    // Anna's and Ana's longquo mode 3 lessons, Bo's and Cy's, with some of their problems.
    h.append_problems(std::vector<ProblemRow>{
        {"2027-03-01", "10:00:00", "Room 5", "Anna", "longquo", 3, "525/7", "75 7", false, "product", false, 41.5},
        {"2027-03-02", "10:00:00", "Room 5", "Ana", "longquo", 3, "96/4", "24", true, "", false, 12.5},
        {"2027-03-02", "10:00:00", "Room 5", "Ana", "longquo", 3, "84/6", "13 14", true, "subtraction", true, 30},
        {"2027-03-03", "10:00:00", "Room 5", "Bo", "groupquo", 3, "56/8", "7", true, "", false, 3},
        {"2027-03-03", "10:00:00", "Room 6", "Cy", "longquo", 4, "7.5/2.5", "3", true, "", false, 8}});
    lessons = describe_rows(h.rows());
    problems = describe_problems(h.problems());
    ASSERT_EQ(problems_csv(), std::string(csv_head) + anna_525 + ana_96 + ana_84 + bo_56 + cy_75);
  }
  // problems.csv of FOLDER's history (this class folder's by default).
  std::string problems_csv(const std::filesystem::path& of = {}) {
    return classroom::problems_csv(History(of.empty() ? std::filesystem::path(folder.path()) : of).problems());
  }
  // The history back as the fixture made it: its lessons and problems, row for row.
  void expect_history_as_made() {
    History h(folder.path());
    EXPECT_EQ(describe_rows(h.rows()), lessons);
    EXPECT_EQ(describe_problems(h.problems()), problems);
  }
  std::vector<std::string> describe_rows(const std::vector<HistoryRow>& rows) {
    std::vector<std::string> out;
    for (const HistoryRow& r : rows)
      out.push_back(r.date + " " + r.time + " " + r.label + "/" + r.name + " " + r.program + " " +
                    std::to_string(r.mode) + " " + std::to_string(r.right) + "/" + std::to_string(r.problems));
    return out;
  }
  std::vector<std::string> names_in_history() {
    std::vector<std::string> out;
    for (const HistoryRow& r : History(folder.path()).rows()) out.push_back(r.name);
    return out;
  }
  TempFolder folder;
  std::string anna, bo, ana, cy, original;
  std::vector<std::string> lessons, problems;
};

TEST_F(ClassroomClassList, MergingTwoSpellingsKeepsEachTutorsLatestAndUndoes) {
  History h(folder.path());
  ASSERT_EQ(h.merge_children("Room 5", "Ana", "Anna", today), "");
  // longquo mode 3: Ana's lesson came after Anna's; groupquo and longquo mode 4 only Ana had.
  EXPECT_EQ(folder.read("scores.DAT"), record("Room 5", "Anna",
                                              "0302"
                                              "0000"
                                              "1009"
                                              "0605"
                                              "0000"
                                              "0000"
                                              "0000"
                                              "0000") +
                                           bo + cy);
  EXPECT_EQ(names_in_history(), (std::vector<std::string>{"Anna", "Anna", "Anna", "Anna", "Bo", "Cy"}));
  EXPECT_EQ(problems_csv(), std::string(csv_head) + anna_525 +
                                "2027-03-02,10:00:00,Room 5,Anna,longquo,3,96/4,24,1,,0,12.5\n"
                                "2027-03-02,10:00:00,Room 5,Anna,longquo,3,84/6,13 14,1,subtraction,1,30.0\n" +
                                bo_56 + cy_75);
  // The merged lesson still opens problem by problem under the name it has now.
  EXPECT_EQ(h.lesson_problems({"2027-03-02", "10:00:00", "Room 5", "Anna", "longquo", 3}).size(), 2u);
  EXPECT_TRUE(h.lesson_problems({"2027-03-02", "10:00:00", "Room 5", "Ana", "longquo", 3}).empty());
  ASSERT_TRUE(h.undo_step(today));
  EXPECT_EQ(h.undo_step(today)->what, "Room 5 / Ana merged into Anna");
  // The next day the step is gone; the same day it undoes.
  EXPECT_FALSE(h.undo_step("2027-03-05"));
  ASSERT_EQ(h.undo(today), "");
  EXPECT_EQ(folder.read("scores.DAT"), original);
  expect_history_as_made();
  EXPECT_FALSE(h.undo_step(today));
  EXPECT_EQ(h.undo(today), "nothing to undo");
}

TEST_F(ClassroomClassList, TheMergedChildsLessonBeforeTheOthersKeepsTheOthers) {
  History h(folder.path());
  // Anna into Ana this time: in longquo mode 3 Ana's lesson is the later, so it stays.
  ASSERT_EQ(h.merge_children("Room 5", "Anna", "Ana", today), "");
  EXPECT_EQ(folder.read("scores.DAT"), bo + ana + cy);
}

TEST_F(ClassroomClassList, RenameAndRemoveChangeBothFilesAndUndoInTurn) {
  History h(folder.path());
  ASSERT_EQ(h.rename_child("Room 5", "Bo", "Bob", today), "");
  EXPECT_EQ(folder.read("scores.DAT"), anna + record("Room 5", "Bob", bo.substr(22)) + ana + cy);
  EXPECT_EQ(problems_csv(), std::string(csv_head) + anna_525 + ana_96 + ana_84 +
                                "2027-03-03,10:00:00,Room 5,Bob,groupquo,3,56/8,7,1,,0,3.0\n" + cy_75);
  EXPECT_EQ(h.rename_child("Room 5", "Bob", "Anna", today), "Anna is in Room 5 already: merge the two instead");
  EXPECT_EQ(h.rename_child("Room 5", "Bob", "Roberto", today).find("up to 7"), std::string::npos);
  EXPECT_NE(h.rename_child("Room 5", "Bob", "Robertos", today).find("up to 7"), std::string::npos);
  EXPECT_EQ(h.rename_child("Room 5", "Zed", "Zoe", today), "no child Zed in Room 5");
  ASSERT_EQ(h.remove_child("Room 5", "Anna", today), "");
  const std::string two_changes = folder.read("scores.DAT");
  const std::string roberto_56 = "2027-03-03,10:00:00,Room 5,Roberto,groupquo,3,56/8,7,1,,0,3.0\n";
  EXPECT_EQ(problems_csv(), std::string(csv_head) + ana_96 + ana_84 + roberto_56 + cy_75);
  ASSERT_EQ(h.remove_child("Room 6", "Cy", today), "");
  EXPECT_EQ(folder.read("scores.DAT"), record("Room 5", "Roberto", bo.substr(22)) + ana);
  EXPECT_EQ(names_in_history(), (std::vector<std::string>{"Ana", "Ana", "Ana", "Roberto"}));
  EXPECT_EQ(problems_csv(), std::string(csv_head) + ana_96 + ana_84 + roberto_56);
  // Latest first, each change back in turn, each problem back in its place.
  ASSERT_EQ(h.undo(today), "");
  EXPECT_EQ(folder.read("scores.DAT"), two_changes);
  EXPECT_EQ(problems_csv(), std::string(csv_head) + ana_96 + ana_84 + roberto_56 + cy_75);
  ASSERT_EQ(h.undo(today), "");  // Anna back
  EXPECT_EQ(problems_csv(), std::string(csv_head) + anna_525 + ana_96 + ana_84 + roberto_56 + cy_75);
  ASSERT_EQ(h.undo(today), "");  // Roberto is Bob again
  ASSERT_EQ(h.undo(today), "");  // and Bob is Bo
  EXPECT_EQ(folder.read("scores.DAT"), original);
  expect_history_as_made();
}

TEST_F(ClassroomClassList, ARenameToAccentedLettersWritesTheRecordsSetAndUndoes) {
  History h(folder.path());
  ASSERT_EQ(h.rename_child("Room 5", "Bo", "Zoë", today), "");
  EXPECT_EQ(folder.read("scores.DAT"), anna + record("Room 5", "Zo\xeb", bo.substr(22)) + ana + cy);
  EXPECT_NE(h.rename_child("Room 5", "Zoë", "Michał", today).find("up to 7"), std::string::npos);
  // Seven letters of more bytes than that fit the record's seven.
  ASSERT_EQ(h.rename_child("Room 5", "Zoë", "Joãozin", today), "");
  EXPECT_EQ(folder.read("scores.DAT"), anna + record("Room 5", "Jo\xe3ozin", bo.substr(22)) + ana + cy);
  EXPECT_EQ(names_in_history(), (std::vector<std::string>{"Anna", "Ana", "Ana", "Ana", "Joãozin", "Cy"}));
  ASSERT_EQ(h.remove_child("Room 5", "Joãozin", today), "");
  EXPECT_EQ(folder.read("scores.DAT"), anna + ana + cy);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(h.undo(today), "");
  EXPECT_EQ(folder.read("scores.DAT"), original);

  std::vector<Child> list;
  std::string error;
  ASSERT_TRUE(
      classroom::parse_class_list("\xEF\xBB\xBF"
                                  "class,name\n5ª,João\nSala São João 1,Joãozin\n",
                                  list, &error))
      << error;  // as a spreadsheet saves "CSV UTF-8", with its byte order mark
  EXPECT_EQ(list, (std::vector<Child>{{"5ª", "João"}, {"Sala São João 1", "Joãozin"}}));
}

TEST_F(ClassroomClassList, AnArchivedClassIsReadableAsAFolderAndLeavesThisOneEmpty) {
  History h(folder.path());
  const auto archive = classroom::archive_folder(std::filesystem::path(folder.path()) / "archive", "Room 5", today);
  EXPECT_EQ(archive.filename(), "Room_5-2027-03-04");
  ASSERT_EQ(h.archive_class("Room 5", archive, today), "");
  EXPECT_EQ(folder.read("scores.DAT"), cy);
  EXPECT_EQ(History(archive).rows().size(), 5u);
  std::string archived;
  {
    std::ifstream in(archive / "scores.DAT", std::ios::binary);
    archived.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_EQ(archived, anna + bo + ana);
  EXPECT_EQ(classroom::class_table(archive).size(), 5u);  // Anna's, Bo's and Ana's three
  EXPECT_EQ(problems_csv(archive), std::string(csv_head) + anna_525 + ana_96 + ana_84 + bo_56);
  EXPECT_EQ(History(archive).lesson_problems({"2027-03-02", "10:00:00", "Room 5", "Ana", "longquo", 3}).size(), 2u);
  EXPECT_EQ(names_in_history(), (std::vector<std::string>{"Cy"}));
  EXPECT_EQ(problems_csv(), std::string(csv_head) + cy_75);
  EXPECT_EQ(classroom::archive_folder(std::filesystem::path(folder.path()) / "archive", "Room 5", today).filename(),
            "Room_5-2027-03-04-2");
  EXPECT_EQ(classroom::archive_folder(std::filesystem::path(folder.path()) / "archive", "Año 5ª/B", today).filename(),
            "Año_5__B-2027-03-04");
  ASSERT_EQ(h.undo(today), "");
  EXPECT_EQ(folder.read("scores.DAT"), original);
  EXPECT_FALSE(std::filesystem::exists(archive));
  expect_history_as_made();
}

TEST_F(ClassroomClassList, AnUndoKeepsTheLessonsRecordedSinceTheChange) {
  History h(folder.path());
  // Cy's lesson and problem are the history's latest: a lesson recorded after Cy left takes
  // their place in the history, which the undo gives back to Cy.
  ASSERT_EQ(h.remove_child("Room 6", "Cy", today), "");
  const HistoryRow dee{"2027-03-04", "09:00:00", "Room 6", "Dee", "longquo", 4, 2, 1};
  const std::vector<ProblemRow> dee_problems = {
      {dee.date, dee.time, dee.label, dee.name, dee.program, dee.mode, "9/3", "3", true, "", false, 4},
      {dee.date, dee.time, dee.label, dee.name, dee.program, dee.mode, "8/4", "3 2", true, "", true, 6.5}};
  h.append(dee, dee_problems);
  ASSERT_EQ(h.undo(today), "");
  std::vector<std::string> with_dee = lessons;
  with_dee.push_back(describe_rows({dee})[0]);
  EXPECT_EQ(describe_rows(h.rows()), with_dee);
  EXPECT_EQ(problems_csv(), std::string(csv_head) + anna_525 + ana_96 + ana_84 + bo_56 + cy_75 +
                                "2027-03-04,09:00:00,Room 6,Dee,longquo,4,9/3,3,1,,0,4.0\n"
                                "2027-03-04,09:00:00,Room 6,Dee,longquo,4,8/4,3 2,1,,1,6.5\n");
  EXPECT_EQ(h.lesson_problems(dee).size(), 2u);
}

TEST_F(ClassroomClassList, AHistoryFromBeforeUndoKeptProblemsGainsTheirTable) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder.path() + "/history.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "DROP TABLE undo_problems;", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  History h(folder.path());
  ASSERT_EQ(h.remove_child("Room 5", "Ana", today), "");
  EXPECT_EQ(problems_csv(), std::string(csv_head) + anna_525 + bo_56 + cy_75);
  ASSERT_EQ(h.undo(today), "");
  EXPECT_EQ(folder.read("scores.DAT"), original);
  expect_history_as_made();
}

TEST_F(ClassroomClassList, ALoadedListNamesWhoHasNotPlayedAndUndoes) {
  History h(folder.path());
  std::vector<Child> list;
  std::string error;
  ASSERT_TRUE(
      classroom::parse_class_list("class,name\r\nRoom 5,Anna\r\nRoom 5,Dee\n\n\"Room 7\",\"'=Eve\"\n", list, &error))
      << error;
  EXPECT_EQ(list, (std::vector<Child>{{"Room 5", "Anna"}, {"Room 5", "Dee"}, {"Room 7", "=Eve"}}));
  ASSERT_EQ(h.load_class_list(list, today), "");
  EXPECT_EQ(h.class_list().size(), 3u);
  EXPECT_EQ(folder.read("scores.DAT"), original);
  ASSERT_EQ(h.load_class_list({{"Room 5", "Fay"}}, today), "");
  EXPECT_EQ(h.class_list(), (std::vector<Child>{{"Room 5", "Fay"}, {"Room 7", "=Eve"}}));
  ASSERT_EQ(h.undo(today), "");
  EXPECT_EQ(h.class_list(), list);
}

TEST(ClassroomClassListCsv, RefusesTheFirstLineScoresCannotKeep) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Room 5,Annabel\nRoom 5,Annabell\n", "line 2: the name Annabell is longer than 7 characters"},
      {"Room 5 (Mrs. Bo),Ana\n", "line 1: the class Room 5 (Mrs. Bo) is longer than 15 characters"},
      {"class,name\nRoom 5\n", "line 2: not two fields (class,name)"},
      {"Room 5,Ana,9\n", "line 1: not two fields (class,name)"},
      {"Room 5,\n", "line 1: no name"},
      {"Room 5,\"Ana\n", "line 1: a quote is not closed"},
      {"Room 5,An\ta\n", "line 1: only plain letters, digits and signs"},
      {"Room 5,Michał\n", "line 1: only plain letters, digits and signs"},   // no ł in scores.DAT's set
      {"Room 5,Zoë\xff\n", "line 1: only plain letters, digits and signs"},  // not UTF-8
  };
  for (const auto& [csv, why] : cases) {
    std::vector<Child> list;
    std::string error;
    EXPECT_FALSE(classroom::parse_class_list(csv, list, &error)) << csv;
    EXPECT_EQ(error, why) << csv;
  }
}

}  // namespace
}  // namespace slate::testing
