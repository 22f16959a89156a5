// SPDX-License-Identifier: GPL-3.0-or-later
// Every shipped language walked through every program's screens, each screen compared with
// the same screen in English: no row left in English; and no letter the font cannot draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <regex>
#include <set>

#include "common/key_notation.h"
#include "common/language.h"
#include "tests/support/session.h"

namespace slate {
namespace {

using testing::Session;

// Keys that take each program through its screens: every prefix of a walk is one screen.
struct Walk {
  const char *program, *keys;
};
const Walk walks[] = {
    {"menu", "Ana{ENTER}5{ENTER}"},
    {"longquo", "13{ENTER}31    "},
    {"longquo", "23{ENTER}425 5 5 5 "},
    {"longquo", "32{ENTER}3199999999{ESC}  "},
    {"longquo", "42{ENTER}311234{ENTER} {ESC}"},
    {"pointquo", " 1231    "},
    {"pointquo", " 20542 "},
    {"pointquo", " 3231999999 "},
    {"pointquo", " 42315{ENTER}  {ESC}"},
    {"groupquo", "13    "},
    {"groupquo", "23 5 "},
    {"groupquo", "33 9 9 9 "},
    {"groupquo", "43 1 2 3 {ESC}"},
    {"quosheet", " 4212y"},
    {"quosheet", " 3112yy  "},
    {"tablesheet", " 1 "},
    {"tablesheet", " 2 "},
    {"tablesheet", " 3"},
};

// Words a screen shows the same in every language: the suite's name, the child's, keys.
const std::set<std::string> same_everywhere{"Anna", "Ana", "Room", "ESC", "Enter", "SLATE"};

std::vector<std::string> screen(const std::string& code, const std::vector<std::string>& keys,
                                const std::string& program) {
  set_language(*find_language(code));
  Session s;
  for (const std::string& k : keys) s.device.push_key(k);
  s.run(program);
  return s.text();
}

std::vector<std::string> words_of(std::string_view text) {
  static const std::regex word("[A-Za-z]{3,}");
  std::vector<std::string> out;
  const std::string s(text);
  for (auto it = std::sregex_iterator(s.begin(), s.end(), word); it != std::sregex_iterator(); ++it)
    out.push_back(it->str());
  return out;
}

// The words of three letters or more of ROW that a translation would have changed: not
// those every language shows, nor those the language's own catalog uses ("divisor").
std::vector<std::string> english_words(const std::string& row, const std::set<std::string>& own) {
  std::vector<std::string> out;
  for (const std::string& w : words_of(row))
    if (!same_everywhere.count(w) && !own.count(w)) out.push_back(w);
  return out;
}

class CatalogsScreens : public ::testing::TestWithParam<std::string> {
 protected:
  void TearDown() override { set_language(*find_language("en")); }
};

// Every translation of the language, written on the console, reads back as written: no
// letter is one the font does not draw (a cell decoded as '~').
TEST_P(CatalogsScreens, EveryLetterOfTheCatalogIsDrawn) {
  set_language(*find_language("en"));
  for (const CatalogEntry& e : find_language(GetParam())->entries) {
    if (e.context == "picture") continue;  // drawn as pictures, with fonts of their own
    if (e.context == "spoken") continue;   // read aloud, never drawn
    for (std::string_view t : e.translations) {
      for (std::size_t start = 0; start <= t.size();) {
        const std::size_t end = std::min(t.find('\n', start), t.size());
        // At most the 40 cells of a row, cut between letters.
        std::size_t cut = start, cells = 0;
        while (cut < end && cells < 40) {
          ++cut;
          while (cut < end && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) ++cut;
          ++cells;
        }
        const std::string line(t.substr(start, cut - start));
        Session s;
        s.console.print_at(1, 1, line);
        EXPECT_EQ(s.row(1).rfind(line, 0), 0u) << GetParam() << ": \"" << line << "\" reads back as " << s.row(1);
        start = end + 1;
      }
    }
  }
}

TEST_P(CatalogsScreens, EveryScreenIsTranslated) {
  const std::string code = GetParam();
  std::set<std::string> own;
  for (const CatalogEntry& e : find_language(code)->entries)
    for (std::string_view t : e.translations)
      for (const std::string& w : words_of(t)) own.insert(w);
  int screens = 0;
  for (const Walk& w : walks) {
    std::vector<std::string> keys, error;
    std::string why;
    ASSERT_TRUE(parse_keys(w.keys, keys, &why)) << why;
    for (std::size_t n = 0; n <= keys.size(); ++n) {
      const std::vector<std::string> prefix(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(n));
      const auto english = screen("en", prefix, w.program), translated = screen(code, prefix, w.program);
      ++screens;
      for (std::size_t r = 0; r < english.size() && r < translated.size(); ++r) {
        const std::string where = std::string(w.program) + " after \"" + w.keys + "\" key " + std::to_string(n) +
                                  ", row " + std::to_string(r + 1) + ": ";
        if (translated[r] == english[r] && !english_words(english[r], own).empty())
          ADD_FAILURE() << where << "left in English: " << translated[r];
      }
    }
  }
  EXPECT_GT(screens, 100);
}

std::vector<std::string> translated_languages_codes() {
  std::vector<std::string> codes;
  for (const Catalog* c : languages())
    if (c->code != "en") codes.emplace_back(c->code);
  return codes;
}

INSTANTIATE_TEST_SUITE_P(Shipped, CatalogsScreens, ::testing::ValuesIn(translated_languages_codes()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace slate
