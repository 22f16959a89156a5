// SPDX-License-Identifier: GPL-3.0-or-later
// Every way of writing a division, in every mode and for the smallest and the largest
// problems, played as a child plays it: the next key is read off the screen, and each
// digit typed must stand where that school writes it. Whole lessons with the same keys
// leave the same results and the same tunes in every notation.
#include <gtest/gtest.h>

#include "tests/longquo/desk.h"
#include "tests/support/session.h"

namespace slate::testing {
namespace {

struct Problem {
  const char* divisor;
  const char* quotient;
};

// 156 / 4, a zero inside 2461 / 23, the largest dividends with one- and three-digit divisors.
constexpr Problem problems[] = {{"4", "39"}, {"23", "107"}, {"7", "4968"}, {"419", "83"}};
constexpr Notation notations[] = {Notation::bracket,     Notation::stacked, Notation::stacked_short, Notation::chave,
                                  Notation::chave_short, Notation::colon,   Notation::staart};

std::string spread(const std::string& digits) {
  std::string s;
  for (char c : digits) s += s.empty() ? std::string(1, c) : std::string(" ") + c;
  return s;
}

// Where a quotient digit of the place `place` (from 0) must stand, found from the problem
// row as the child sees it: over its dividend digit (bracket), under the divisor (stacked,
// chave) or after the "=" or "(" (colon, staart); away from the bracket the places before
// the quotient's first digit share its column.
std::pair<int, int> quotient_cell(Notation n, const std::string& row13, const std::string& dividend,
                                  const std::string& divisor, int place, int leading) {
  int written = std::max(0, place - leading);
  switch (n) {
    case Notation::bracket:
      return {11, static_cast<int>(row13.find(spread(dividend))) + 1 + 2 * place};
    case Notation::colon:
      return {13, static_cast<int>(row13.find('=')) + 3 + written};
    case Notation::staart:
      return {13, static_cast<int>(row13.find('(')) + 3 + written};
    default:
      return {15, static_cast<int>(row13.rfind(spread(divisor))) + 1 + 2 * written};
  }
}

struct Play {
  std::string keys;  // the keys typed, in order
  std::string final_screen_row9;
  std::string quotient_shown;  // the quotient's cells, left to right, blanks dropped
  bool products_written = false;
  int score = 0;
};

// Plays one problem from the screen: starts it again with the keys found so far, reads
// what it asks, types the answer a good pupil gives, and checks where the digit went.
Play play(Notation notation, int mode, const Problem& problem) {
  const std::string divisor_text = problem.divisor;
  const int divisor = std::stoi(divisor_text);
  const std::string dividend = std::to_string(divisor * std::stoi(problem.quotient));
  const int leading = static_cast<int>(dividend.size() - std::string(problem.quotient).size());
  std::string all_places = std::string(static_cast<std::size_t>(leading), '0') + problem.quotient;
  Play result;
  std::string pending_remainder;  // digits of the remainder still to type, rightmost first
  int quotient_place = 0;
  std::pair<int, int> expected_cell;  // where the last key typed must stand
  for (int step = 0; step < 60; ++step) {
    LongquoDesk d;
    d.block.notation = notation;
    d.problem(mode, problem.divisor, problem.quotient);
    bool finished = d.work(result.keys);
    // In mode 2 the praise of a remainder stands on row 22 over the work there.
    if (!result.keys.empty() && !(mode == 2 && expected_cell.first >= 21)) {
      auto [r, c] = expected_cell;
      EXPECT_EQ(d.cells(r, c, c), result.keys.substr(result.keys.size() - 1)) << "row " << r << " column " << c;
    }
    if (finished) {
      result.final_screen_row9 = d.row(9);
      result.score = d.program.score;
      for (int r = 14; r <= 24; ++r)
        if (d.cells(r, 1, 24).find('-') != std::string::npos) result.products_written = true;
      auto [r, c] = quotient_cell(notation, d.cells(13, 1, 25), dividend, divisor_text, 0, leading);
      for (char ch : d.cells(r, c, 25))
        if (ch != ' ') result.quotient_shown += ch;
      return result;
    }
    std::string message = d.cells(9, 2, 40);
    if (message.rfind("Subtract:", 0) == 0) {
      if (pending_remainder.empty()) {
        ADD_FAILURE() << "a remainder asked for with none due";
        return result;
      }
      // The place asked for is marked "?", under the dividend.
      expected_cell = {0, 0};
      for (int r = 14; r <= 25 && !expected_cell.first; ++r) {
        std::size_t c = d.cells(r, 1, 25).find('?');
        if (c != std::string::npos) expected_cell = {r, static_cast<int>(c) + 1};
      }
      EXPECT_LE(expected_cell.second,
                static_cast<int>(d.cells(13, 1, 25).find(spread(dividend)) + spread(dividend).size()));
      result.keys += pending_remainder.front();
      pending_remainder.erase(0, 1);
      continue;
    }
    if (message.rfind("How many", 0) == 0) {
      std::size_t in = message.find(" in ");
      int working = std::stoi(message.substr(in + 4));
      int q = working / divisor;
      expected_cell = quotient_cell(notation, d.cells(13, 1, 25), dividend, divisor_text, quotient_place, leading);
      result.keys += static_cast<char>('0' + q);
      ++quotient_place;
      if (q != 0) {
        std::string r = std::to_string(working - q * divisor);
        if (working - q * divisor == 0) r.clear();  // nothing to subtract into
        pending_remainder.assign(r.rbegin(), r.rend());
      }
      continue;
    }
    if (message.rfind("Divide:", 0) == 0) {
      expected_cell = quotient_cell(notation, d.cells(13, 1, 25), dividend, divisor_text, quotient_place, leading);
      result.keys += all_places[static_cast<std::size_t>(quotient_place++)];
      continue;
    }
    ADD_FAILURE() << "what is asked: " << message;
    return result;
  }
  ADD_FAILURE() << "the problem did not end";
  return result;
}

class LongquoNotations : public ::testing::TestWithParam<std::tuple<Notation, int>> {};

TEST_P(LongquoNotations, EveryDigitTypedStandsWhereTheLayoutPutsItAndTheResultIsTheBracketsOne) {
  auto [notation, mode] = GetParam();
  for (const Problem& p : problems) {
    SCOPED_TRACE(std::string(p.divisor) + " x " + p.quotient);
    Play bracket = play(Notation::bracket, mode, p);
    Play here = play(notation, mode, p);
    EXPECT_EQ(here.keys, bracket.keys);  // the same questions, answered the same way
    EXPECT_EQ(here.final_screen_row9, bracket.final_screen_row9);
    EXPECT_EQ(here.score, bracket.score);
    std::string quotient = p.quotient;
    if (notation == Notation::bracket)
      quotient =
          std::string(std::to_string(std::stoi(p.divisor) * std::stoi(p.quotient)).size() - quotient.size(), '0') +
          quotient;
    EXPECT_EQ(here.quotient_shown, quotient);
    // The short forms write no product in the step-by-step mode, and only there.
    bool short_form = notation == Notation::stacked_short || notation == Notation::chave_short;
    if (mode != 4) {
      EXPECT_EQ(here.products_written, !(short_form && mode == 3));
    }
  }
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<Notation, int>>& info) {
  std::string name = notation_name(std::get<0>(info.param)).name;
  for (char& c : name)
    if (c == '-') c = '_';
  return name + "_mode" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Layouts, LongquoNotations,
                         ::testing::Combine(::testing::ValuesIn(notations), ::testing::Values(1, 2, 3, 4)), case_name);

// Whole lessons of random problems with the same keys, right and wrong: the results file
// and the tunes are the bracket's in every notation.
TEST(LongquoNotationLessons, TheSameKeysLeaveTheSameResults) {
  const char* const lessons[] = {
      "32{ENTER}52"
      "0012{ESC}1 0009{ESC}{ESC}{ESC}",  // step by step: tries, a start again and a give-up
      "42{ENTER}52"
      "00123 1{ESC}00456 ",  // answers only, an Escape in the middle
  };
  for (const char* keys : lessons) {
    SCOPED_TRACE(keys);
    std::string bracket_scores, bracket_tunes;
    for (Notation n : notations) {
      SCOPED_TRACE(notation_name(n).name);
      TempFolder folder;
      Session s(keys);
      s.block.notation = n;
      s.run("longquo");
      std::string tunes;
      for (const std::string& e : s.events)
        if (e.rfind("tune", 0) == 0 || e == "beep") tunes += e + "\n";
      if (n == Notation::bracket) {
        bracket_scores = folder.read("scores.DAT");
        bracket_tunes = tunes;
        EXPECT_FALSE(bracket_scores.empty());
      }
      EXPECT_EQ(folder.read("scores.DAT"), bracket_scores);
      EXPECT_EQ(tunes, bracket_tunes);
    }
  }
}

}  // namespace
}  // namespace slate::testing
