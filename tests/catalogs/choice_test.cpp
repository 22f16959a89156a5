// Choosing the language: on the command line, and with the menu's key.
#include <gtest/gtest.h>

#include "app/launcher.h"
#include "app/options.h"
#include "app/registry.h"
#include "common/language.h"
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
  Session s("+");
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
  Session back("++");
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
  EXPECT_EQ(languages_text().substr(0, 23), "en\tEnglish\nes\tEspa\xc3\xb1ol\n");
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

}  // namespace
}  // namespace slate
