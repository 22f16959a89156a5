// SPDX-License-Identifier: GPL-3.0-or-later
// The words each program loads for its title, and the prompt it is handed, in every language
// the build drew: English byte for byte the hand-drawn art, any other language its own
// picture on the program's title screen.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/language.h"
#include "generated/art/longquo_title.h"
#include "generated/art/longquo_title_languages.h"
#include "generated/art/prompt_languages.h"
#include "longquo/longquo.h"
#include "tests/support/desk.h"
#include "tools/art_reader.h"

namespace {

std::string read(const std::string& path) {
  std::ifstream in(std::string(SLATE_SOURCE_DIR) + "/" + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The hand-drawn art's words in the ranges of generated/NAME.h, in order.
std::vector<std::uint16_t> hand_drawn(const std::string& art, const slate::PictureWords& picture) {
  const auto all = slate::art_tools::pack_art(slate::art_tools::parse_art(read(art)));
  std::vector<std::uint16_t> out;
  for (const auto& r : picture.ranges)
    for (int w = r.first; w <= r.last; ++w) out.push_back(w < static_cast<int>(all.size()) ? all[w] : 0);
  return out;
}

struct LanguageReset {
  ~LanguageReset() { slate::set_current_language("en"); }
};

TEST(TitleWords, EnglishAndUnknownLanguagesAreTheHandDrawnWords) {
  const auto english = hand_drawn("longquo/longquo_title.art", slate::art::longquo_title);
  for (const char* language : {"en", "en_GB", "xx", ""}) {
    SCOPED_TRACE(language);
    EXPECT_EQ(slate::art::longquo_title_words_in(language), english);
    EXPECT_EQ(slate::art::prompt_in(language),
              slate::art_tools::pack_art(slate::art_tools::parse_art(read("menu/art/prompt.art"))));
  }
}

TEST(TitleWords, ALanguageWithARegionFallsBackToItsLanguage) {
  for (const std::string& language : slate::art::longquo_title_languages())
    EXPECT_EQ(&slate::art::longquo_title_words_in(language + "_ZZ"), &slate::art::longquo_title_words_in(language));
}

// The title as longquo loads it: the size words, then the ranges from the words.
slate::Picture title_picture(const std::vector<std::uint16_t>& words) {
  slate::Picture pic(1351, 0);
  pic[0] = 452;
  pic[1] = 46;
  std::size_t next = 0;
  for (const auto& r : slate::art::longquo_title.ranges)
    for (int w = r.first; w <= r.last; ++w) pic[static_cast<std::size_t>(w)] = words[next++];
  return pic;
}

TEST(TitleWords, LongquoShowsTheTitleAndPromptOfTheCurrentLanguage) {
  const auto languages = slate::art::longquo_title_languages();
  if (languages.size() == 1) GTEST_SKIP() << "no catalog in po/ has a title of its own";
  LanguageReset reset;
  for (const std::string& language : languages) {
    SCOPED_TRACE(language);
    slate::set_current_language(language);
    slate::testing::Desk<slate::Longquo> d;
    EXPECT_FALSE(d.call([&] { d.program.run(); }));  // waits at the mode choice
    const auto& words = slate::art::longquo_title_words_in(language);
    EXPECT_TRUE(d.shows(85, 2, title_picture(words)));
    if (language != "en") {
      EXPECT_NE(words, slate::art::longquo_title_words_in("en"));
      EXPECT_NE(d.block.prompt_picture, slate::art::prompt_in("en"));
    }
  }
}

}  // namespace
