// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as the language writes them: shown with its separators, typed with either point.
#include <gtest/gtest.h>

#include "common/language.h"
#include "generated/suite_programs.h"
#include "tests/support/probe.h"

namespace slate {
namespace {

using testing::ProbeDesk;

struct CatalogsNumbers : ::testing::Test {
  void TearDown() override { set_language(*find_language("en")); }
};

TEST_F(CatalogsNumbers, SeparatorsFollowTheLanguage) {
  struct Case {
    const char *code, *decimal, *grouped;
  };
  for (const Case& c : {Case{"en", "12.75 .5", "1,234 12,345"}, Case{"es", "12,75 ,5", "1.234 12.345"}}) {
    set_language(*find_language(c.code));
    EXPECT_EQ(with_decimal_separator("12.75 .5"), c.decimal) << c.code;
    EXPECT_EQ(with_thousands_separator("1,234 12,345"), c.grouped) << c.code;
    EXPECT_TRUE(is_decimal_point_key(".")) << c.code;
  }
  set_language(*find_language("es"));
  EXPECT_TRUE(is_decimal_point_key(","));
  set_language(*find_language("en"));
  EXPECT_FALSE(is_decimal_point_key(","));
}

// The printed sheets' date: the device's MM-DD-YYYY in English as always, the language's order
// elsewhere; a text not in that form is left as it is.
TEST_F(CatalogsNumbers, TheSheetsDateIsWrittenAsTheLanguageWritesIt) {
  struct Case {
    const char *code, *date, *shown;
  };
  for (const Case& c : {Case{"en", "01-31-2027", "01-31-2027"}, Case{"de", "01-31-2027", "31.01.2027"},
                        Case{"es", "01-31-2027", "31/01/2027"}, Case{"de", "1-31-2027", "1-31-2027"},
                        Case{"de", "01/31/2027", "01/31/2027"}}) {
    set_language(*find_language(c.code));
    EXPECT_EQ(with_date_order(c.date), c.shown) << c.code << " " << c.date;
  }
}

// The decimal tutor's answer: a comma is its point in Spanish, kept as '.' for the sums; in
// English a comma is no answer at all, as always.
TEST_F(CatalogsNumbers, TheAnswersPointIsTypedEitherWay) {
  for (const char* code : {"es", "en"}) {
    set_language(*find_language(code));
    ProbeDesk d{pointquo_flavour};
    d.program.mode = 4;
    d.keys(",");
    const bool answered = d.call([&] { d.program.read_digit(); });
    EXPECT_EQ(answered, std::string(code) == "es") << code;
    if (answered) {
      EXPECT_EQ(d.program.key, ".");
    }
  }
}

}  // namespace
}  // namespace slate

namespace slate {
namespace {

// A (Y/N) question takes the language's letters (Spanish S for sí) as well as Y and N, and
// keeps the answer as "y" or "n"; in English an S is no answer, as always.
TEST_F(CatalogsNumbers, YesAndNoAreTheLanguagesLetters) {
  struct Case {
    const char *code, *keys, *answer;
  };
  for (const Case& c : {Case{"es", "S", "y"}, Case{"es", "xy", "y"}, Case{"es", "N", "n"}, Case{"en", "sn", "n"},
                        Case{"en", "Y", "y"}}) {
    set_language(*find_language(c.code));
    ProbeDesk d{quosheet_flavour};
    d.keys(c.keys);
    ASSERT_TRUE(d.call([&] { d.program.ask_yes_no(); })) << c.code << " " << c.keys;
    EXPECT_EQ(d.program.key, c.answer) << c.code << " " << c.keys;
  }
}

}  // namespace
}  // namespace slate
