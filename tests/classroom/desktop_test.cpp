// SPDX-License-Identifier: GPL-3.0-or-later
// The history kept by the desktop programs: a whole lesson typed into longquo, every
// problem of each tutor's test lessons, a history that cannot be written, many programs
// and recordings at the same moment, and the teacher's assignment the menu reads from it
// in a class folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <tuple>

#include "classroom/assignments.h"
#include "classroom/history.h"
#include "tests/classroom/process.h"
#include "tests/support/session.h"

namespace slate::testing {
namespace {

using classroom::History;

std::vector<std::string> longquo(const std::string& name, const std::string& keys,
                                 const std::string& label = "Room 5") {
  return {bin("longquo"), "--headless", "--name",     name,     "--label", label,    "--clock",
          "45296",        "--date",     "03-04-2027", "--keys", keys,      "--text", "screen.txt"};
}

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ClassroomDesktopHistory, TestLessonLeavesOneRowWithTheConsolesDateAndTime) {
  TempFolder folder;
  ProcessRun r = run(longquo("Anna", answers_only_lesson));
  EXPECT_EQ(r.status, 10) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(describe(History(folder.path()).rows()), describe(std::vector<classroom::HistoryRow>{answers_only_row()}));
  // A lesson of the teaching modes is no test: nothing more is kept.
  run(longquo("Anna",
              "1"
              "2"
              "31"
              " "));
  EXPECT_EQ(History(folder.path()).rows().size(), 1u);
}

TEST(ClassroomDesktopHistory, AChildWithAccentsTypedInTheMenuIsKeptAndShownAsTyped) {
  TempFolder folder;
  ProcessRun r = run({bin("slate"), "--headless", "--clock", "45296", "--date", "03-04-2027", "--keys",
                      std::string("Zoë{ENTER}5ª{ENTER}1") + answers_only_lesson + "2", "--text", "screen.txt"});
  EXPECT_EQ(r.status, 10) << r.err;
  EXPECT_NE(folder.read("screen.txt").find("Hello, Zoë!  What shall we do?"), std::string::npos)
      << folder.read("screen.txt");
  // The record holds the letters in code page 1254: ª is 0xAA, ë 0xEB. (Through the menu the
  // clock has moved on by the lesson: other problems, both answered wrong.)
  EXPECT_EQ(folder.read("scores.DAT"),
            scores_record("5\xaa", "Zo\xeb", std::string(12, '0') + "0200" + std::string(16, '0')));
  const std::vector<classroom::HistoryRow> rows = History(folder.path()).rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].label + "/" + rows[0].name, "5ª/Zoë");

  // The class table lines up the name by its letters.
  ProcessRun table = run({bin("slate"), "results", "--folder", folder.path()});
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("\n5ª\n  Zoë     0/2   0%\n"), std::string::npos) << table.out;
  ProcessRun csv = run({bin("slate"), "results", "--folder", folder.path(), "--csv", "-"});
  EXPECT_NE(csv.out.find("\n5ª,Zoë,longquo,4,2,0,0\n"), std::string::npos) << csv.out;

  // The child comes back under the same record, named in the summary as typed.
  r = run(longquo("Zoë", answers_only_lesson, "5ª"));
  EXPECT_NE(folder.read("screen.txt").find("    Zoë.  That's 50%."), std::string::npos) << folder.read("screen.txt");
  EXPECT_EQ(folder.read("scores.DAT").size(), 54u);
  EXPECT_EQ(folder.read("scores.DAT").size(), 54u);
}

// One test lesson of a tutor, typed whole (--clock 45296 fixes its problems), and what the
// history keeps of each of its problems.
struct ProblemsLesson {
  const char* name;  // what the lesson tries
  const char* program;
  const char* language;
  const char* keys;
  int mode;
  std::vector<std::string> problems;  // each as describe_problem writes it
};

void PrintTo(const ProblemsLesson& l, std::ostream* out) { *out << l.name; }

std::string describe_problem(const classroom::ProblemRow& p) {
  char seconds[16];
  std::snprintf(seconds, sizeof seconds, "%.3f", p.seconds);
  return p.problem + " [" + p.answers + "] " + (p.right ? "right" : "wrong") + " [" + p.first_wrong_step + "]" +
         (p.skip_count ? " skip count" : "") + " " + seconds + " s";
}

class ClassroomDesktopProblems : public ::testing::TestWithParam<ProblemsLesson> {};

TEST_P(ClassroomDesktopProblems, EachProblemLandsWithItsLesson) {
  const ProblemsLesson& l = GetParam();
  TempFolder folder;
  ProcessRun r = run({bin(l.program), "--headless", "--name", "Anna", "--label", "Room 5", "--clock", "45296", "--date",
                      "03-04-2027", "--language", l.language, "--keys", l.keys});
  ASSERT_EQ(r.status, 10) << r.err;
  History history(folder.path());
  const std::vector<classroom::HistoryRow> rows = history.rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].mode, l.mode);
  EXPECT_EQ(rows[0].problems, static_cast<int>(l.problems.size()));
  std::vector<std::string> kept;
  for (const classroom::ProblemRow& p : history.problems()) {
    // Each problem carries its lesson's identity and end.
    EXPECT_EQ(std::tie(p.date, p.time, p.label, p.name, p.program, p.mode),
              std::tie(rows[0].date, rows[0].time, rows[0].label, rows[0].name, rows[0].program, rows[0].mode));
    kept.push_back(describe_problem(p));
  }
  EXPECT_EQ(kept, l.problems);
}

// The seconds run from the first question to the judgement on the virtual clock, which
// moves a millisecond a key poll: a pause, a failed try's prompt, the points' moving or the
// hint after a wrong answer would add whole seconds.
INSTANTIATE_TEST_SUITE_P(
    EveryTutorsTestModes, ClassroomDesktopProblems,
    ::testing::Values(
        // 1 too big (4 is more than 1), then 0 8, remainder 1, 6; then C, 0 3, remainder 4
        // (it is 3), 6 (the digit that fits 40, judged wrong as 36).
        ProblemsLesson{
            "LongquoStepByStep",
            "longquo",
            "en",
            "32{ENTER}31"
            "1 081 6 "
            "C0346 ",
            3,
            {"172/2 [1 0 8 1 6] right [product] 0.007 s", "210/6 [0 3 4 6] wrong [subtraction] skip count 0.005 s"}},
        // An answer begun again with Escape is not one of the answers.
        ProblemsLesson{"LongquoAnswersOnly",
                       "longquo",
                       "en",
                       "42{ENTER}31"
                       "08{ESC}086 "
                       "333 ",
                       4,
                       {"172/2 [086] right [] 0.006 s", "210/6 [333] wrong [] 0.003 s"}},
        // The second problem: 1 is smaller than the 2 that fits 13, and Escape at the
        // failed try (85 is more than 10 x 5) gives it up, ending the lesson.
        ProblemsLesson{"PointquoStepByStep",
                       "pointquo",
                       "en",
                       "32{ENTER}31"
                       "1 081 6 "
                       "018{ESC}",
                       3,
                       {"1.72/.2 [1 0 8 1 6] right [product] 0.007 s", "1.35/.5 [0 1 8] wrong [quotient] 0.004 s"}},
        // The digits of 2.7 without the point: the point went wrong.
        ProblemsLesson{"PointquoAnswersOnly",
                       "pointquo",
                       "en",
                       "42{ENTER}31"
                       "08.6 "
                       "027 ",
                       4,
                       {"1.72/.2 [08.6] right [] 0.004 s", "1.35/.5 [027] wrong [point] 0.003 s"}},
        // A comma for the point, as German writes it: kept as '.'.
        ProblemsLesson{"PointquoAnswersOnlyInGerman",
                       "pointquo",
                       "de",
                       "42{ENTER}31"
                       "08,6 "
                       "027 ",
                       4,
                       {"1.72/.2 [08.6] right [] 0.004 s", "1.35/.5 [027] wrong [point] 0.003 s"}},
        ProblemsLesson{"GroupquoDoItYourself",
                       "groupquo",
                       "en",
                       "33{ENTER}"
                       "1 "
                       "9 "
                       "3 ",
                       3,
                       {"8/8 [1] right [] 0.001 s", "5/1 [9] wrong [] 0.001 s", "6/2 [3] right [] 0.001 s"}},
        // Escape at the third answer leaves the drill: that problem is not one of them.
        ProblemsLesson{"GroupquoSpeedDrill",
                       "groupquo",
                       "en",
                       "43{ENTER}"
                       "1"
                       "9"
                       "{ESC}",
                       4,
                       {"8/8 [1] right [] 0.001 s", "12/2 [9] wrong [] 0.001 s"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClassroomDesktopHistory, ThatCannotBeWrittenIsSaidOnceAndChangesNothingElse) {
  const std::string two_lessons = std::string(answers_only_lesson) + "1" + answers_only_lesson;
  TempFolder kept;
  ProcessRun good = run(longquo("Anna", two_lessons));
  const std::string good_screen = kept.read("screen.txt"), good_scores = kept.read("scores.DAT");
  ASSERT_EQ(History(kept.path()).rows().size(), 2u);

  TempFolder lost;
  std::filesystem::create_directory(lost.path() + "/history.db");
  ProcessRun bad = run(longquo("Anna", two_lessons));
  EXPECT_EQ(bad.status, good.status);
  EXPECT_EQ(count(bad.err, "slate: lesson not kept in the history: "), 1) << bad.err;
  EXPECT_EQ(count(bad.err, "\n"), 1) << bad.err;
  EXPECT_EQ(lost.read("screen.txt"), good_screen);
  EXPECT_EQ(lost.read("scores.DAT"), good_scores);
}

TEST(ClassroomDesktopHistory, FolderClosedToNewFilesKeepsTheResults) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  TempFolder folder;
  run(longquo("Anna", answers_only_lesson));  // scores.DAT and history.db exist
  std::filesystem::remove(folder.path() + "/history.db");
  ::chmod(folder.path().c_str(), 0555);
  ProcessRun second = run(longquo("Bo", answers_only_lesson));
  ::chmod(folder.path().c_str(), 0755);
  EXPECT_EQ(second.status, 10);
  EXPECT_EQ(count(second.err, "lesson not kept in the history"), 1) << second.err;
  EXPECT_EQ(folder.read("scores.DAT").size(), 2u * 54);  // Bo's record went in all the same
}

TEST(ClassroomDesktopHistory, ManyProgramsRecordingAtOnceLoseNoRow) {
  TempFolder folder;
  // Desktop tutors, three lessons each, and recorders as the class server records, all at
  // once into one folder.
  constexpr int tutors = 6, lessons = 3, recorders = 4, recordings = 25;
  std::string keys = answers_only_lesson;
  for (int i = 1; i < lessons; ++i) keys += std::string("1") + answers_only_lesson;
  std::vector<pid_t> pids;
  for (int t = 0; t < tutors; ++t) {
    std::vector<std::string> args = longquo("T" + std::to_string(t), keys);
    args.resize(args.size() - 2);  // no screen file: they would all write the same one
    pids.push_back(start(args));
  }
  for (int w = 0; w < recorders; ++w)
    pids.push_back(
        start({bin("record_writer"), folder.path(), "W" + std::to_string(w), "Room 9", std::to_string(recordings)}));
  int tutors_done = 0, recorders_done = 0;
  for (std::size_t i = 0; i < pids.size(); ++i) {
    const bool tutor = i < tutors;
    if (wait_for(pids[i]) == (tutor ? 10 : 0)) ++(tutor ? tutors_done : recorders_done);
  }
  EXPECT_EQ(tutors_done, tutors);
  EXPECT_EQ(recorders_done, recorders);

  std::map<std::string, int> rows_of;
  for (const auto& row : History(folder.path()).rows()) ++rows_of[row.name];
  for (int t = 0; t < tutors; ++t) EXPECT_EQ(rows_of["T" + std::to_string(t)], lessons) << t;
  for (int w = 0; w < recorders; ++w) EXPECT_EQ(rows_of["W" + std::to_string(w)], recordings) << w;
  EXPECT_EQ(folder.read("scores.DAT").size(), static_cast<std::size_t>(tutors + recorders) * 54);
}

// The menu of the whole suite, headless, for Anna of Room 5; KEYS after her name and class.
std::vector<std::string> menu(const std::string& keys) {
  return {bin("slate"), "--headless", "--clock", "45296",
          "--date",     "03-04-2027", "--keys",  "Anna{ENTER}Room 5{ENTER}" + keys,
          "--text",     "screen.txt"};
}

classroom::Assignment long_division_for(const std::string& label, const std::string& name, bool free_after) {
  classroom::Assignment a;
  a.label = label;
  a.name = name;
  a.program = "longquo";
  a.mode = 4;
  a.dividend_digits = 3;
  a.divisor_digits = 1;
  a.problems = 2;
  a.free_after = free_after;
  a.date = "2027-03-04";
  a.time = "08:00:00";
  return a;
}

// Row ROW (from 1) of the decoded screen.
std::string row_of(const std::string& screen, int row) {
  std::size_t at = 0;
  for (int r = 1; r < row && at != std::string::npos; ++r) at = screen.find('\n', at) + 1;
  return at == std::string::npos ? "" : screen.substr(at, screen.find('\n', at) - at);
}

TEST(ClassroomDesktopAssignment, TheMenuOffersItAndEnterPlaysItWithItsChoicesAnsweredAndMarkedDone) {
  TempFolder folder;
  const int id = History(folder.path()).set_assignment(long_division_for("Room 5", "", true));
  ProcessRun shown = run(menu(""));
  EXPECT_EQ(shown.status, 10) << shown.err;
  const std::string screen = folder.read("screen.txt");
  EXPECT_EQ(row_of(screen, 20), "Your teacher set: Long division, answers") << screen;
  EXPECT_EQ(row_of(screen, 21), "only, 2 problems. Enter starts it.      ");
  // Read aloud, the line is one sentence.
  std::vector<std::string> speaking = menu("");
  speaking.insert(speaking.end(), {"--speak", "--trace", "speech.trace"});
  EXPECT_EQ(run(speaking).status, 10);
  EXPECT_NE(folder.read("speech.trace")
                .find("say Your teacher set: Long division, answers only, 2 problems. Enter starts it."),
            std::string::npos)
      << folder.read("speech.trace");

  // Enter: the tutor's own screens, answered as set, then the two problems typed.
  ProcessRun played = run(menu("{ENTER}086 333 "));
  EXPECT_EQ(played.status, 10) << played.err;
  EXPECT_EQ(played.err, "");
  const std::vector<classroom::HistoryRow> rows = History(folder.path()).rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].program, "longquo");
  EXPECT_EQ(rows[0].mode, 4);
  EXPECT_EQ(rows[0].problems, 2);
  EXPECT_EQ(rows[0].assignment_id, id);
  // Done: the menu, asked again for Anna, shows its list as it does with nothing set.
  ProcessRun after = run(menu(""));
  EXPECT_EQ(row_of(folder.read("screen.txt"), 20), std::string(40, ' '));
}

TEST(ClassroomDesktopAssignment, TheTutorsScreensReadAsTypedOnesDo) {
  // The same lesson chosen by hand and by Enter leaves the same screen after its choices.
  TempFolder typed;
  run({bin("slate"), "--headless", "--clock", "45296", "--date", "03-04-2027", "--keys",
       "Anna{ENTER}Room 5{ENTER}142{ENTER}31", "--text", "screen.txt"});
  TempFolder set;
  History(set.path()).set_assignment(long_division_for("Room 5", "Anna", true));
  run(menu("{ENTER}"));
  EXPECT_EQ(set.read("screen.txt"), typed.read("screen.txt"));
}

TEST(ClassroomDesktopAssignment, OnlyTheChildAndClassItIsSetForSeeIt) {
  struct Case {
    const char* what;
    std::string label, name;
  };
  const std::vector<Case> cases = {{"another class", "Room 6", ""}, {"another child", "Room 5", "Bo"}};
  TempFolder plain;
  run(menu(""));
  const std::string as_today = plain.read("screen.txt");
  for (const Case& c : cases) {
    TempFolder folder;
    History(folder.path()).set_assignment(long_division_for(c.label, c.name, true));
    ProcessRun r = run(menu(""));
    EXPECT_EQ(folder.read("screen.txt"), as_today) << c.what;
    EXPECT_EQ(r.err, "") << c.what;
  }
}

TEST(ClassroomDesktopAssignment, EveryLanguagesLineStaysInItsTwoRows) {
  ProcessRun list = run({bin("slate"), "--languages"});
  std::vector<std::string> codes;
  for (std::size_t at = 0; at < list.out.size(); at = list.out.find('\n', at) + 1)
    codes.push_back(list.out.substr(at, list.out.find('\t', at) - at));
  ASSERT_GT(codes.size(), 1u);
  struct Set {
    const char* program;
    int mode, problems;
  };
  const Set sets[] = {{"longquo", 3, 10},  {"longquo", 4, 10},  {"pointquo", 3, 10},
                      {"pointquo", 4, 10}, {"groupquo", 3, 20}, {"groupquo", 4, 20}};
  for (const std::string& code : codes) {
    TempFolder plain;
    std::vector<std::string> args = menu("");
    args.insert(args.begin() + 1, {"--language", code});
    run(args);
    const std::string as_today = plain.read("screen.txt");
    for (const Set& set : sets) {
      TempFolder folder;
      classroom::Assignment a = long_division_for("Room 5", "Anna", true);
      a.program = set.program;
      a.mode = set.mode;
      a.problems = set.problems;
      if (a.program == "groupquo") a.dividend_digits = a.divisor_digits = 0, a.divisors = {2, 5};
      History(folder.path()).set_assignment(a);
      run(args);
      const std::string screen = folder.read("screen.txt");
      EXPECT_NE(row_of(screen, 21), std::string(40, ' ')) << code << " " << set.program << screen;
      for (int row : {19, 22, 23, 24})
        EXPECT_EQ(row_of(screen, row), row_of(as_today, row)) << code << " " << set.program << " " << set.mode << "\n"
                                                              << screen;
    }
  }
}

TEST(ClassroomDesktopAssignment, OutsideAClassFolderTheMenuIsAsTodayAndCreatesNoHistory) {
  TempFolder folder;
  ProcessRun r = run(menu("{ENTER}"));
  EXPECT_EQ(r.status, 10);
  EXPECT_FALSE(std::filesystem::exists(folder.path() + "/history.db"));
}

TEST(ClassroomDesktopAssignment, EscapePutsItOffAndWorkWithNoFreeChoiceEndsWithTheNextChild) {
  TempFolder folder;
  History(folder.path()).set_assignment(long_division_for("Room 5", "Anna", false));
  // Escape: the list as it is with nothing set; a second Escape leaves Slate.
  ProcessRun put_off = run(menu("{ESC}"));
  EXPECT_EQ(put_off.status, 10);
  EXPECT_EQ(row_of(folder.read("screen.txt"), 20), std::string(40, ' '));
  EXPECT_EQ(run(menu("{ESC}{ESC}")).status, 0);
  // Done, and back to the menu (the closing menu's 2): the next child is asked for.
  run(menu("{ENTER}086 333 2"));
  EXPECT_EQ(row_of(folder.read("screen.txt"), 10).substr(2, 18), "What is your name?");
}

}  // namespace
}  // namespace slate::testing
