// SPDX-License-Identifier: GPL-3.0-or-later
// The key routines of every program, as one table: the keys typed, and what the routine
// leaves in key / digit_value, how often it beeps and whether it cleared the work area.
#include <gtest/gtest.h>

#include "common/key_texts.h"
#include "generated/suite_programs.h"
#include "tests/support/probe.h"

namespace slate {
namespace {

using testing::ProbeDesk;

enum class Routine { digit, answer_digit, digit_in_range, choice };

struct KeyCase {
  const char* what;
  const Flavour* flavour;
  Routine routine;
  const char* keys;
  const char* want_key;  // key when the routine returns
  int want_digit;        // digit_value then (it starts at 5)
  int want_beeps;
  int mode = 0;
  const char* typed = "";
  bool skip = false;     // skip counts allowed
  const char* low = "";  // bounds: low_bound/high_bound, or low_key/high_key in the bounds forms
  const char* high = "";
  int want_resets = 0;
  int want_mode = -1;  // read_choice: the mode it sets
};

const Flavour* const P = &pointquo_flavour;
const Flavour* const L = &longquo_flavour;
const Flavour* const G = &groupquo_flavour;
const Flavour* const Q = &quosheet_flavour;
const Flavour* const T = &tablesheet_flavour;
const std::string esc = escape;

std::vector<KeyCase> key_cases() {
  using R = Routine;
  return {
      // read_digit: a digit, in every program.
      {"digit", P, R::digit, "7", "7", 7, 0},
      {"digit", L, R::digit, "0", "0", 0, 0},
      {"digit", G, R::digit, "9", "9", 9, 0},
      {"digit", Q, R::digit, "3", "3", 3, 0},
      // Enter ends a number only after one digit from 2 to 9.
      {"enter after 1", P, R::digit, "{ENTER}8", "8", 8, 0, 2, "1"},
      {"enter after 1", L, R::digit, "{ENTER}8", "8", 8, 0, 2, "1"},
      {"enter after 1", G, R::digit, "{ENTER}8", "8", 8, 0, 2, "1"},
      {"enter after nothing", L, R::digit, "{ENTER}8", "8", 8, 0, 2, ""},
      {"enter after 12", L, R::digit, "{ENTER}8", "8", 8, 0, 2, "12"},
      {"enter after 7", P, R::digit, "{ENTER}", "\r", 5, 0, 2, "7"},
      {"enter after 7", L, R::digit, "{ENTER}", "\r", 5, 0, 2, "7"},
      {"enter after 7", G, R::digit, "{ENTER}", "\r", 5, 0, 2, "7"},
      {"enter after 2", G, R::digit, "{ENTER}", "\r", 5, 0, 2, "2"},
      {"enter in quosheet", Q, R::digit, "{ENTER}8", "8", 8, 1, 2, "7"},
      // C asks for a skip count only while skip counts are allowed; digit_value stays.
      {"C, no skip count", L, R::digit, "Cc8", "8", 8, 0, 2, "", false},
      {"C, no skip count", P, R::digit, "Cc8", "8", 8, 0, 2, "", false},
      {"C", L, R::digit, "C", "15", 5, 0, 2, "", true},
      {"lower case c", L, R::digit, "c", "15", 5, 0, 2, "", true},
      {"C", P, R::digit, "C", "15", 5, 0, 3, "", true},
      {"C in groupquo", G, R::digit, "Cc8", "8", 8, 0, 2, "", true},
      {"C in quosheet", Q, R::digit, "C8", "8", 8, 1, 2, "", true},
      // Backspace is groupquo's request.
      {"backspace", G, R::digit, "{BS}", "15", 5, 0, 2},
      {"backspace", L, R::digit, "{BS}8", "8", 8, 0, 2, "", true},
      {"backspace", P, R::digit, "{BS}8", "8", 8, 0, 2, "", true},
      // The decimal point, only in pointquo's mode 4.
      {"point in mode 4", P, R::digit, ".", ".", 5, 0, 4},
      {"point in mode 3", P, R::digit, ".8", "8", 8, 0, 3, "", true},
      {"point in mode 2", P, R::digit, ".8", "8", 8, 0, 2, "", false},
      {"point in mode 4", L, R::digit, ".8", "8", 8, 0, 4},
      // Escape: from mode 3 on the long-division tutors clear the work area first.
      {"escape in mode 3", P, R::digit, "{ESC}", esc.c_str(), 5, 0, 3, "", false, "", "", 1},
      {"escape in mode 4", L, R::digit, "{ESC}", esc.c_str(), 5, 0, 4, "", false, "", "", 1},
      {"escape in mode 1", P, R::digit, "{ESC}", esc.c_str(), 5, 0, 1},
      {"escape in mode 1", L, R::digit, "{ESC}", esc.c_str(), 5, 0, 1},
      {"escape in mode 3", G, R::digit, "{ESC}", esc.c_str(), 5, 0, 3},
      {"escape in quosheet", Q, R::digit, "{ESC}8", "8", 8, 1},
      // Other keys, function and cursor keys included.
      {"other keys", P, R::digit, "x {F1}{UP}8", "8", 8, 0, 2, "", true},
      {"other keys", L, R::digit, "x {F1}{UP}8", "8", 8, 0, 2, "", true},
      {"other keys", G, R::digit, "x {F1}{UP}8", "8", 8, 0, 2},
      {"other keys", Q, R::digit, "x {F1}{UP}8", "8", 8, 4},
      // tablesheet's bounds form: keys from low_key to high_key, silently.
      {"bounds after other keys", T, R::digit, "{ESC}04{F1}x2", "2", 2, 0, 0, "", false, "1", "3"},
      {"bounds low end", T, R::digit, "1", "1", 1, 0, 0, "", false, "1", "3"},
      // read_answer_digit: a digit, or Enter that may end the number; others beep.
      {"answer", L, R::answer_digit, "x{F1}{ENTER}6", "6", 6, 3, 2, "1"},
      {"answer enter", P, R::answer_digit, "{ENTER}", "\r", 5, 0, 2, "9"},
      {"answer escape", G, R::answer_digit, "{ESC}C6", "6", 6, 2},
      {"answer bounds", Q, R::answer_digit, "72{ENTER}3", "3", 3, 3, 0, "7", false, "3", "5"},
      // read_digit_in_range 3-5: pointquo beeps, longquo is silent.
      {"range after wrong keys", P, R::digit_in_range, "19{ENTER}4", "4", 4, 3, 2, "7", false, "3", "5"},
      {"range after wrong keys", L, R::digit_in_range, "19{ENTER}4", "4", 4, 0, 2, "7", false, "3", "5"},
      {"range low end", P, R::digit_in_range, "3", "3", 3, 0, 2, "", false, "3", "5"},
      {"range high end", L, R::digit_in_range, "5", "5", 5, 0, 2, "", false, "3", "5"},
      {"range escape", L, R::digit_in_range, "{ESC}4", "4", 4, 0, 3, "", false, "3", "5", 1},
      {"range skip count", L, R::digit_in_range, "C4", "4", 4, 0, 3, "", true, "3", "5"},
      {"range skip count wanted", L, R::digit_in_range, "C", "15", 5, 0, 3, "", true, "3", "15"},
      // read_choice: 1-4 sets the mode; groupquo beeps at the rest.
      {"choice", G, R::choice, "x70{ENTER}2", "2", 2, 4, 0, "", false, "", "", 0, 2},
      {"choice", L, R::choice, "x7{F1}0{ENTER}3", "3", 3, 0, 0, "", false, "", "", 0, 3},
      {"choice", P, R::choice, "x7{F1}04", "4", 4, 0, 0, "", false, "", "", 0, 4},
  };
}

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.flavour->name << " " << c.what << " keys " << c.keys; }

class CommonKeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CommonKeyTable, RoutineLeavesTheAcceptedKey) {
  const KeyCase& c = GetParam();
  ProbeDesk rig(*c.flavour);
  auto& p = rig.program;
  p.digit_value = 5;
  p.mode = c.mode;
  p.typed_digits = c.typed;
  p.skip_count_allowed = c.skip;
  if (*c.low) {
    p.low_key = c.low;
    p.high_key = c.high;
    p.low_bound = std::atoi(c.low);
    p.high_bound = std::atoi(c.high);
  }
  rig.keys(c.keys);
  switch (c.routine) {
    case Routine::digit:
      p.read_digit();
      break;
    case Routine::answer_digit:
      p.read_answer_digit();
      break;
    case Routine::digit_in_range:
      p.read_digit_in_range();
      break;
    case Routine::choice:
      p.read_choice();
      break;
  }
  EXPECT_EQ(p.key, c.want_key);
  EXPECT_EQ(p.digit_value, c.want_digit);
  EXPECT_EQ(rig.beeps(), c.want_beeps);
  EXPECT_EQ(p.resets, c.want_resets);
  EXPECT_EQ(rig.device.keys_waiting(), 0u) << "returned before the last key";
  if (c.want_mode >= 0) {
    EXPECT_EQ(p.mode, c.want_mode);
  }
  EXPECT_EQ(rig.row(1), std::string(40, ' ')) << "the routines never echo";
}

INSTANTIATE_TEST_SUITE_P(Table, CommonKeyTable, ::testing::ValuesIn(key_cases()), [](const auto& info) {
  std::string n = std::string(info.param.flavour->name) + "_" + info.param.what;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

TEST(CommonKeys, IgnoredKeysKeepTheRoutineWaiting) {
  // With no accepted key the routine keeps polling until the keys run out.
  ProbeDesk rig(longquo_flavour);
  rig.program.skip_count_allowed = false;
  rig.keys("C{ENTER}.x");
  EXPECT_THROW(rig.program.read_digit(), InputEnded);
  EXPECT_EQ(rig.beeps(), 0);
}

TEST(CommonKeys, ChoiceEndsOnEscapeWhenThePreviousDigitWasOneToFour) {
  ProbeDesk rig(pointquo_flavour);
  rig.program.digit_value = 2;
  rig.keys("{ESC}");
  rig.program.read_choice();
  EXPECT_EQ(rig.program.mode, 2);
  EXPECT_EQ(rig.program.key, esc);
}

TEST(CommonKeys, WaitKeyTakesAnyKeyFunctionKeysIncluded) {
  ProbeDesk rig(tablesheet_flavour);
  rig.keys("{F10}");
  rig.program.wait_key();
  EXPECT_EQ(rig.program.key, std::string({'\0', 68}));
}

TEST(CommonKeys, AskYesNoEchoesLowerCaseAndIgnoresOtherKeysSilently) {
  for (auto [typed, want] : {std::pair{"xY", "y"}, {"{ESC}q5n", "n"}, {"N", "n"}, {"y", "y"}}) {
    ProbeDesk rig(quosheet_flavour);
    rig.console.set_cursor(5, 10);
    rig.keys(typed);
    rig.program.ask_yes_no();
    EXPECT_EQ(rig.program.key, want) << typed;
    EXPECT_EQ(rig.cells(5, 9, 11), std::string(" ") + want + " ") << typed;
    EXPECT_EQ(rig.console.cursor_row(), 6);
    EXPECT_EQ(rig.console.cursor_column(), 1);
    EXPECT_EQ(rig.beeps(), 0) << typed;
  }
}

TEST(CommonKeys, WaitSpaceOrEscBeepsOnlyInQuosheet) {
  struct Case {
    const Flavour* flavour;
    int beeps;
  };
  for (auto [flavour, beeps] : {Case{Q, 3}, Case{L, 0}, Case{G, 0}}) {
    for (auto [typed, want] : {std::pair{"ab{F2} ", " "}, {"xy{ENTER}{ESC}", "\x1b"}}) {
      ProbeDesk rig(*flavour);
      rig.keys(typed);
      rig.program.wait_space_or_esc();
      EXPECT_EQ(rig.program.key, want) << flavour->name << " " << typed;
      EXPECT_EQ(rig.beeps(), beeps) << flavour->name << " " << typed;
    }
  }
}

}  // namespace
}  // namespace slate
