// SPDX-License-Identifier: GPL-3.0-or-later
// The menu program: the child's name and class, the list of programs, and the identity the
// chosen program receives.
#include <gtest/gtest.h>

#include "app/launcher.h"
#include "generated/suite_programs.h"
#include "menu/handover.h"
#include "menu/menu.h"
#include "tests/support/session.h"

namespace slate {
namespace {

using testing::Session;

// Stands in for a tutor: records the identity it was started with, then goes back to the
// menu, with the name cleared when the handed-over name is "Clear".
std::string started_with;
class Tutor : public Program {
 public:
  Tutor(Console& c, HandoverBlock& b) : Program(c, b, longquo_flavour) {}

 protected:
  void main_flow() override {
    started_with = student_name + "/" + student_label;
    if (block.student_name[1] == "Clear") block.student_name[1].clear();
    text_row = 20;
    return_to_menu();
  }
};

const Registry& menu_registry() {
  static const Registry r{
      {"menu",
       [](Console& c, HandoverBlock& b) -> std::unique_ptr<Program> { return std::make_unique<MenuProgram>(c, b); }},
      {"longquo",
       [](Console& c, HandoverBlock& b) -> std::unique_ptr<Program> { return std::make_unique<Tutor>(c, b); }}};
  return r;
}

struct MenuDialogue : ::testing::Test {
  Session s{""};
  void SetUp() override {
    s.name("").label("");
    started_with.clear();
  }
  int run(const std::string& keys) {
    s.keys(keys);
    s.status = run_suite(s.console, s.block, "menu", menu_registry());
    return s.status;
  }
  int programs_started(const std::string& name) { return s.count_events("program " + name); }
};

TEST_F(MenuDialogue, NameAndClassAreTypedWithBackspaceAndTheChosenProgramGetsThem) {
  EXPECT_EQ(run("Bx{BS}{BS}An{BS}nna{ENTER}Room 55{BS}{ENTER}1"), 10);
  EXPECT_EQ(started_with, "Anna/Room 5");
  EXPECT_EQ(s.block.student_name[1], "Anna");
  EXPECT_EQ(s.block.student_label[1], "Room 5");
  EXPECT_EQ(s.events.at(0), "program menu");
  EXPECT_EQ(s.events.at(1), "program longquo");
  EXPECT_EQ(s.count_events("beep"), 0);
  // Back from the program with the name kept: straight to the list.
  EXPECT_EQ(programs_started("menu"), 2);
  EXPECT_TRUE(s.screen_has("Hello, Anna!"));
  EXPECT_FALSE(s.screen_has("What is your name?"));
}

TEST_F(MenuDialogue, TheListShowsTheProgramsAndStartsTheOneChosen) {
  run("Anna{ENTER}R1{ENTER}");
  EXPECT_TRUE(s.screen_has("Hello, Anna!"));
  for (std::size_t i = 0; i < MenuProgram::entries.size(); ++i)
    EXPECT_TRUE(s.screen_has(std::to_string(i + 1) + ". " + MenuProgram::entries[i].title)) << i;
  EXPECT_EQ(run("0x{F1}"), 10);
  EXPECT_EQ(s.count_events("beep"), 3);  // keys that choose nothing beep
  EXPECT_EQ(programs_started("longquo"), 0);
}

TEST_F(MenuDialogue, AnOverLongNameIsRefusedAtTheEighthLetter) {
  run("Abcdefgh{ENTER}");
  EXPECT_EQ(s.count_events("beep"), 1);
  EXPECT_TRUE(s.screen_has("What is your name?  Abcdefg "));
  EXPECT_TRUE(s.screen_has("What is your class?"));
  EXPECT_EQ(s.block.student_name[1], "Abcdefg");
}

TEST_F(MenuDialogue, NamesAndClassesTakeTheResultsFilesLettersCountedAsCharacters) {
  struct Case {
    const char* keys;
    const char* started_with;  // the identity the program gets
    int beeps;
    const char* shown;  // a line of the last screen
  };
  const Case cases[] = {
      {"Zoë{ENTER}5ª{ENTER}1", "Zoë/5ª", 0, "Hello, Zoë!"},
      // Seven letters of more than seven bytes fill the field; an eighth beeps.
      {"Joãozinho{ENTER}Sala São João 1X{ENTER}1", "Joãozin/Sala São João 1", 3, "Hello, Joãozin!"},
      // Backspace takes off the whole letter, not a byte of it.
      {"Zoë{BS}e{ENTER}R{ENTER}1", "Zoe/R", 0, "Hello, Zoe!"},
      // A letter scores.DAT's character set lacks beeps as any refused key does.
      {"Michał{ENTER}Klasa ł{ENTER}1", "Micha/Klasa", 2, "Hello, Micha!"},
      {"Ж×1{ENTER}", "", 4, "What is your name?  _"},  // and Enter on nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Session fresh{""};
    fresh.name("").label("");
    started_with.clear();
    fresh.keys(c.keys);
    run_suite(fresh.console, fresh.block, "menu", menu_registry());
    EXPECT_EQ(started_with, c.started_with);
    EXPECT_EQ(fresh.count_events("beep"), c.beeps);
    EXPECT_TRUE(fresh.screen_has(c.shown));
  }
}

TEST_F(MenuDialogue, AnEmptyNameOrAFigureIsRefused) {
  run("{ENTER}7{ENTER}");
  EXPECT_EQ(s.count_events("beep"), 3);
  EXPECT_FALSE(s.screen_has("What is your class?"));
}

TEST_F(MenuDialogue, AClassLosesItsTrailingBlanksAndAnEmptyOneIsRefused) {
  // Enter on no class, or only blanks, beeps; then the class is taken without the blanks
  // at its end, which would file the child's results under another child.
  EXPECT_EQ(run("Anna{ENTER}{ENTER}   {ENTER}{BS}{BS}{BS}Room 5  {ENTER}1"), 10);
  EXPECT_EQ(s.count_events("beep"), 2);
  EXPECT_EQ(started_with, "Anna/Room 5");
  EXPECT_EQ(s.block.student_label[1], "Room 5");

  Session asked{""};
  asked.name("").label("");
  asked.keys("Anna{ENTER}");
  run_suite(asked.console, asked.block, "menu", menu_registry());
  EXPECT_TRUE(asked.screen_has("(up to 15 characters, then Enter)"));  // any character, not only letters
}

TEST_F(MenuDialogue, EscapeLeaves) {
  for (const char* keys : {"{ESC}", "An{ESC}", "Anna{ENTER}{ESC}", "Anna{ENTER}R1{ENTER}{ESC}"}) {
    Session fresh{""};
    fresh.name("").label("");
    fresh.keys(keys);
    EXPECT_EQ(run_suite(fresh.console, fresh.block, "menu", menu_registry()), 0) << keys;
    EXPECT_EQ(fresh.events.back(), "end") << keys;
  }
}

TEST_F(MenuDialogue, AProgramThatClearsTheNameMakesTheMenuAskAgain) {
  EXPECT_EQ(run("Clear{ENTER}R1{ENTER}1"), 10);
  EXPECT_EQ(started_with, "Clear/R1");
  EXPECT_EQ(programs_started("menu"), 2);
  EXPECT_TRUE(s.screen_has("What is your name?"));
  EXPECT_FALSE(s.screen_has("Hello"));
}

TEST_F(MenuDialogue, SomeoneElseStartsWithANewName) {
  const std::string someone_else = std::to_string(MenuProgram::entries.size() + 1);
  EXPECT_EQ(run("Anna{ENTER}R1{ENTER}" + someone_else + "Ben{ENTER}R2{ENTER}1"), 10);
  EXPECT_EQ(started_with, "Ben/R2");
}

// A program that leaves the screen as the menu left it.
class Quiet : public Program {
 public:
  Quiet(Console& c, HandoverBlock& b) : Program(c, b, tablesheet_flavour) {}

 protected:
  void main_flow() override {}
};

TEST_F(MenuDialogue, EveryChoiceStartsItsProgramWithAWholeLoadingLine) {
  Registry quiet{{"menu", [](Console& c, HandoverBlock& b) -> std::unique_ptr<Program> {
                    return std::make_unique<MenuProgram>(c, b);
                  }}};
  for (auto& e : MenuProgram::entries)
    quiet[e.program] = [](Console& c, HandoverBlock& b) -> std::unique_ptr<Program> {
      return std::make_unique<Quiet>(c, b);
    };
  for (int choice = 1; choice <= static_cast<int>(MenuProgram::entries.size()); ++choice) {
    const auto& entry = MenuProgram::entries[static_cast<std::size_t>(choice - 1)];
    Session real{std::to_string(choice)};
    real.run("menu");  // the suite has every program the menu offers
    EXPECT_EQ(real.events.at(1), std::string("program ") + entry.program);

    Session one{std::to_string(choice)};
    EXPECT_EQ(run_suite(one.console, one.block, "menu", quiet), 0);
    std::string line = one.row(25);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    EXPECT_GE(line.size(), 4u);
    EXPECT_EQ(line.substr(line.size() - 3), "...") << "choice " << choice << ": " << line;
  }
}

TEST_F(MenuDialogue, ANameHandedToTheMenuSkipsTheQuestions) {
  s.name("Zoe").label("Room 1");
  EXPECT_EQ(run("1"), 10);
  EXPECT_EQ(started_with, "Zoe/Room 1");
}

// The line a device is given for the work set its child: each kind read back as it was
// written, anything else refused with the lesson left as it was.
TEST(MenuAssignedLine, ReadsWhatItWritesAndRefusesTheRest) {
  const AssignedLesson facts{
      .id = 12, .program = "groupquo", .mode = 3, .divisors = {3, 4, 9}, .problems = 20, .free_after = false};
  const AssignedLesson digits{.id = 7,
                              .program = "longquo",
                              .mode = 4,
                              .dividend_digits = 4,
                              .divisor_digits = 2,
                              .divisors = {},
                              .problems = 6};
  for (const AssignedLesson& a : {facts, digits}) {
    AssignedLesson read;
    ASSERT_TRUE(parse_assigned_lesson(assigned_lesson_line(a), read)) << assigned_lesson_line(a);
    EXPECT_EQ(assigned_lesson_line(read), assigned_lesson_line(a));
    EXPECT_EQ(read.divisors, a.divisors);
    EXPECT_EQ(read.free_after, a.free_after);
  }
  EXPECT_EQ(assigned_lesson_line(facts), "12 groupquo 3 0 0 20 0 3,4,9");
  for (const char* refused : {"", "0 longquo 4 4 2 6 1 -", "7 longquo 2 4 2 6 1 -", "7 longquo 4 4 2 6 2 -",
                              "7 longquo 4 4 2 6 1", "7 longquo 4 4 2 6 1 - more", "7 groupquo 4 0 0 6 1 0,3",
                              "7 groupquo 4 0 0 6 1 3,,4", "7 groupquo 4 0 0 6 1 34"}) {
    AssignedLesson kept = digits;
    EXPECT_FALSE(parse_assigned_lesson(refused, kept)) << refused;
    EXPECT_EQ(assigned_lesson_line(kept), assigned_lesson_line(digits)) << refused;
  }
}

}  // namespace
}  // namespace slate
