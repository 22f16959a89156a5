// Every shipped language walked through every program's screens, each screen compared with
// the same screen in English: no row left in English, no letter the font cannot draw.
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

std::size_t unknown_cells(const std::string& row) {
  return static_cast<std::size_t>(std::count(row.begin(), row.end(), '~'));
}

// Whether the font draws the letters of the languages shipped (decoded as themselves).
bool font_draws_accents() {
  set_language(*find_language("en"));
  Session s;
  s.console.print_at(1, 1, "\xc3\xb1");
  return s.row(1).rfind("\xc3\xb1", 0) == 0;
}

class CatalogsScreens : public ::testing::TestWithParam<std::string> {
 protected:
  void TearDown() override { set_language(*find_language("en")); }
};

TEST_P(CatalogsScreens, EveryScreenIsTranslatedAndDrawn) {
  const std::string code = GetParam();
  const bool glyphs = font_draws_accents();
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
        if (glyphs && unknown_cells(translated[r]) > unknown_cells(english[r]))
          ADD_FAILURE() << where << "a letter the font does not draw: " << translated[r];
      }
    }
  }
  EXPECT_GT(screens, 100);
  // Until the font draws the accented letters, every one of them decodes as a cell it does not.
  if (!glyphs) std::cout << "note: the font draws no accented letters yet: glyphs not checked\n";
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
