// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the language: on the command line, and with the menu's key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "app/launcher.h"
#include "app/options.h"
#include "app/registry.h"
#include "common/language.h"
#include "common/notation.h"
#include "tests/support/session.h"

namespace slate {
namespace {

using testing::Session;
using testing::TempFolder;

struct CatalogsChoice : ::testing::Test {
  void TearDown() override { set_language(*find_language("en")); }
};

std::string trimmed(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

TEST_F(CatalogsChoice, TheMenusKeyGoesThroughTheLanguagesAndSaysEachChoice) {
  // "+" steps through the shipped languages in their order, English first.
  const std::vector<const Catalog*>& all = languages();
  std::size_t spanish = 0;
  while (spanish < all.size() && std::string(all[spanish]->code) != "es") ++spanish;
  ASSERT_LT(spanish, all.size());
  Session s(std::string(spanish, '+'));
  s.name("Anna").label("Room 5");
  EXPECT_EQ(s.run("menu"), 10);
  EXPECT_EQ(current_language(), "es");
  EXPECT_EQ(s.count_events("language es"), 1);
  EXPECT_EQ(trimmed(s.row(22)), "  6. Otro alumno    ESC. Salir de Slate");
  EXPECT_NE(s.row(25).find("+ cambia el idioma: "), std::string::npos);
  // What the menu hands over follows the language.
  EXPECT_EQ(s.block.praise_words[1], "Muy bien");
  EXPECT_EQ(s.block.closing_choices[4], "Terminar");

  // After the last language, English again, drawn as it always was: no word of the key.
  Session back(std::string(all.size(), '+'));
  back.name("Anna").label("Room 5");
  set_language(*find_language("en"));
  EXPECT_EQ(back.run("menu"), 10);
  EXPECT_EQ(current_language(), "en");
  EXPECT_EQ(back.count_events("language en"), 1);
  EXPECT_EQ(trimmed(back.row(22)), "  6. Someone else    ESC. Leave Slate");
  EXPECT_EQ(trimmed(back.row(25)), "");
}

TEST_F(CatalogsChoice, TheOptionTakesAShippedLanguageAndListsThem) {
  Options o;
  std::string error;
  bool done = false;
  ASSERT_TRUE(parse_options({"--language", "es_ES.UTF-8"}, o, &error, &done)) << error;
  EXPECT_EQ(o.language, "es_ES.UTF-8");
  Options bad;
  EXPECT_FALSE(parse_options({"--language", "xx"}, bad, &error, &done));
  EXPECT_EQ(error, "unknown language xx (see --languages)");
  Options list;
  ASSERT_TRUE(parse_options({"--languages", "--bogus"}, list, &error, &done));
  EXPECT_TRUE(done && list.languages);
  // English first, then each shipped language, Spanish among them.
  const std::string listed = languages_text();
  EXPECT_EQ(listed.substr(0, 11), "en\tEnglish\n");
  EXPECT_NE(listed.find("\nes\tEspa\xc3\xb1ol\n"), std::string::npos);
}

TEST_F(CatalogsChoice, AHeadlessRunSpeaksTheLanguageAskedFor) {
  TempFolder folder;
  Options o;
  o.headless = true;
  o.language = "es";
  o.text_path = folder.path() + "/screen.txt";
  EXPECT_EQ(run_programs(o, "quosheet", suite_registry()), 10);
  EXPECT_NE(folder.read("screen.txt").find("Este programa hace fichas de"), std::string::npos);
}

// The environment's language for a while: LC_ALL as given ("C" for English), LANGUAGE unset.
class EnvironmentLanguage {
 public:
  explicit EnvironmentLanguage(const char* locale) {
    for (const char* name : {"LC_ALL", "LANGUAGE"}) {
      const char* old = std::getenv(name);
      saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
    }
    setenv("LC_ALL", *locale ? locale : "C", 1);
    unsetenv("LANGUAGE");
  }
  ~EnvironmentLanguage() {
    const char* names[] = {"LC_ALL", "LANGUAGE"};
    for (std::size_t i = 0; i < saved_.size(); ++i)
      saved_[i] ? setenv(names[i], saved_[i]->c_str(), 1) : unsetenv(names[i]);
  }

 private:
  std::vector<std::optional<std::string>> saved_;
};

// Without --notation, a division is written as the run's language writes it, wherever the
// language came from, and a change of language on the menu brings its own; --notation
// stays through both. Each run's screen is the one the expected notation, asked for, gives.
TEST_F(CatalogsChoice, TheRunsLanguageChoosesHowADivisionIsWritten) {
  struct Case {
    const char* what;
    const char* language;     // --language; "" for none
    const char* environment;  // LC_ALL; "" for English
    const char* notation;     // --notation; "" for none
    const char* program;
    std::string keys;
    Notation written;
  };
  const std::string lesson = "11{ENTER}42";  // longquo's demonstration, to its answer
  // The menu's "+" steps through the shipped languages, English first: to Spanish from
  // English, and round to English from Spanish; then the same lesson.
  const std::vector<const Catalog*>& all = languages();
  std::size_t spanish = 0;
  while (spanish < all.size() && all[spanish]->code != "es") ++spanish;
  ASSERT_LT(spanish, all.size());
  const std::string to_spanish = std::string(spanish, '+') + "1" + lesson;
  const std::string to_english = std::string(all.size() - spanish, '+') + "1" + lesson;
  const Case cases[] = {
      {"English", "en", "", "", "longquo", lesson, Notation::bracket},
      {"Spanish", "es", "", "", "longquo", lesson, Notation::stacked},
      {"Spanish, the bracket asked for", "es", "", "bracket", "longquo", lesson, Notation::bracket},
      {"English, staart asked for", "en", "", "staart", "longquo", lesson, Notation::staart},
      {"the environment's Spanish", "", "es_ES.UTF-8", "", "longquo", lesson, Notation::stacked},
      {"--language over the environment's", "en", "es_ES.UTF-8", "", "longquo", lesson, Notation::bracket},
      {"Spanish chosen on the menu", "", "", "", "menu", to_spanish, Notation::stacked},
      {"English again on the menu", "es", "", "", "menu", to_english, Notation::bracket},
      {"the menu's Spanish, colon asked for", "", "", "colon", "menu", to_spanish, Notation::colon},
      // The menu's "/" steps through the notations in their order, and a teacher's choice
      // stays when the language changes after it.
      {"the menu's /", "en", "", "", "menu", "/1" + lesson, Notation::stacked},
      {"the menu's / twice, then Spanish", "", "", "", "menu", "//" + to_spanish, Notation::stacked_short},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    EnvironmentLanguage environment(c.environment);
    auto screen = [&](const char* notation) {
      // A run that asks for the notation takes a refused key for each of the menu's changes
      // of it: the same keys read, so the same problems.
      std::string keys = c.keys;
      if (notation != c.notation) std::replace(keys.begin(), keys.end(), '/', 'x');
      std::vector<std::string> args{
          "--headless", "--name", "Kim", "--label", "Room 2", "--keys", keys, "--text", folder.path() + "/screen.txt"};
      if (*c.language) args.insert(args.end(), {"--language", c.language});
      if (*notation) args.insert(args.end(), {"--notation", notation});
      Options o;
      std::string error;
      bool done = false;
      EXPECT_TRUE(parse_options(args, o, &error, &done)) << error;
      EXPECT_EQ(run_programs(o, c.program, suite_registry()), 10);
      set_language(*find_language("en"));
      return folder.read("screen.txt");
    };
    const std::string shown = screen(c.notation);
    EXPECT_EQ(shown, screen(notation_name(c.written).name));
    // The notations differ on this screen: the test would see another.
    const Notation other = c.written == Notation::bracket ? Notation::stacked : Notation::bracket;
    EXPECT_NE(shown, screen(notation_name(other).name));
  }
}

}  // namespace
}  // namespace slate
