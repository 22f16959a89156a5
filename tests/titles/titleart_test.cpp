// SPDX-License-Identifier: GPL-3.0-or-later
// tools/titleart as the build runs it: each picture of each fixture catalog drawn, inside
// the words its program loads; the English art copied unchanged where a catalog has no
// translation; a translation that does not fit refused, naming the language and the text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/session.h"
#include "tools/art_reader.h"

namespace {

namespace fs = std::filesystem;
using slate::art_tools::Art;

// One picture as data/CMakeLists.txt and menu/CMakeLists.txt draw it.
struct Drawn {
  const char* name;
  const char* art;  // from the source folder
  const char* msgid;
  const char* options;
  const char* ranges;  // "" for the prompt, a whole picture
};

const Drawn pictures[] = {
    {"longquo_title", "longquo/longquo_title.art", "Long Division",
     "title --style outlined --cap 21 --baseline 24 --letters 4-31 --underline 34-39", "116-894 971-1141"},
    {"pointquo_title", "pointquo/pointquo_title.art", "Decimals",
     "title --style outlined --cap 24 --baseline 24 --letters 0-25 --underline 26-36", "1-738"},
    {"groupquo_title", "groupquo/groupquo_title.art", "Division Facts",
     "title --style solid --cap 19 --baseline 20 --letters 2-20 --underline 26-31", "57-556 692-848"},
    {"sheet_title", "data/sheet_title.art", "Worksheets",
     "title --style outlined --cap 23 --baseline 24 --letters 2-25", "56-702"},
    {"prompt", "menu/art/prompt.art", "Press SPACE to go on, ESC to stop",
     "prompt --cap 7 --baseline 13 --letters 5-17 --inside 5-253", ""},
};

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Drawing {
  int status;
  std::string errors;
};

// Draws `d` from `po` into `out`, as the build does.
Drawing draw(const Drawn& d, const fs::path& po, const std::string& language, const fs::path& out) {
  const bool title = std::string(d.options).rfind("title", 0) == 0;
  const fs::path errors = out.string() + ".err";
  std::string command = std::string(SLATE_TITLEART) + " " + d.options + " --language " + language + " --po '" +
                        po.string() + "' --context picture --msgid '" + d.msgid + "' --template " + SLATE_SOURCE_DIR +
                        "/" + d.art + " --out '" + out.string() + "' --fonts " +
                        (title ? SLATE_TITLE_FONTS : SLATE_PROMPT_FONTS);
  if (*d.ranges) command += std::string(" --ranges ") + d.ranges;
  const int status = std::system((command + " 2>'" + errors.string() + "'").c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(errors)};
}

std::vector<slate::art_tools::WordSpan> spans(const Drawn& d) {
  std::vector<slate::art_tools::WordSpan> out;
  std::istringstream s(d.ranges);
  for (std::string r; s >> r;) out.push_back(slate::art_tools::parse_word_span(r));
  return out;
}

// A catalog of one entry: FLAGS (a comment line or none), the context "picture" unless
// another is given, MSGID, and MSGSTR (as written when it starts with a quote: lines of
// quoted strings).
fs::path write_po(const fs::path& folder, const std::string& language, const std::string& msgid,
                  const std::string& msgstr, const std::string& flags = "", const std::string& context = "picture") {
  const fs::path po = folder / (language + ".po");
  std::ofstream(po) << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                    << flags << (context.empty() ? "" : "msgctxt \"" + context + "\"\n") << "msgid \"" << msgid
                    << "\"\nmsgstr " << (!msgstr.empty() && msgstr[0] == '"' ? msgstr : "\"" + msgstr + "\"") << "\n";
  return po;
}

TEST(Titleart, EveryFixturePictureIsDrawnInsideTheWordsItsProgramLoads) {
  slate::testing::TempFolder folder;
  for (const auto& entry : fs::directory_iterator(fs::path(SLATE_SOURCE_DIR) / "tests/support/po")) {
    const std::string language = entry.path().stem().string();
    for (const Drawn& d : pictures) {
      SCOPED_TRACE(language + " " + d.name);
      const fs::path out = fs::current_path() / (std::string(d.name) + "_" + language + ".art");
      const Drawing run = draw(d, entry.path(), language, out);
      ASSERT_EQ(run.status, 0) << run.errors;
      const Art english = slate::art_tools::parse_art(read(fs::path(SLATE_SOURCE_DIR) / d.art));
      const Art art = slate::art_tools::parse_art(read(out));
      EXPECT_EQ(art.width, english.width);
      EXPECT_EQ(art.height, english.height);
      EXPECT_NE(art.rows, english.rows) << "the words were not drawn";
      if (*d.ranges) {
        EXPECT_EQ(slate::art_tools::pixels_outside(art, spans(d)), "");
      }
    }
  }
}

TEST(Titleart, WithoutAFinishedTranslationTheEnglishArtIsKept) {
  slate::testing::TempFolder folder;
  const Drawn& d = pictures[0];
  const Art english = slate::art_tools::parse_art(read(fs::path(SLATE_SOURCE_DIR) / d.art));
  struct Case {
    const char* why;
    fs::path po;
  } cases[] = {
      {"not in the catalog", write_po(fs::current_path(), "a", "Decimals", "Decimales")},
      {"empty", write_po(fs::current_path(), "b", d.msgid, "")},
      {"fuzzy", write_po(fs::current_path(), "c", d.msgid, "División larga", "#, fuzzy\n")},
      {"a text of the screens, not of the picture", write_po(fs::current_path(), "d", d.msgid, "División", "", "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const Drawing run = draw(d, c.po, "xx", fs::current_path() / "out.art");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(slate::art_tools::parse_art(read(fs::current_path() / "out.art")).rows, english.rows);
  }
}

TEST(Titleart, ATranslationContinuedOverLinesWithEscapesIsOneText) {
  slate::testing::TempFolder folder;
  const Drawn& d = pictures[0];
  const fs::path whole = write_po(fs::current_path(), "a", d.msgid, R"("La \"división\"")");
  const fs::path parts = write_po(fs::current_path(), "b", d.msgid, "\"\"\n\"La \\\"divi\"\n  \"sión\\\"\"");
  ASSERT_EQ(draw(d, whole, "a", fs::current_path() / "whole.art").status, 0);
  ASSERT_EQ(draw(d, parts, "b", fs::current_path() / "parts.art").status, 0);
  const Art drawn = slate::art_tools::parse_art(read(fs::current_path() / "whole.art"));
  EXPECT_EQ(slate::art_tools::parse_art(read(fs::current_path() / "parts.art")).rows, drawn.rows);
  EXPECT_NE(drawn.rows, slate::art_tools::parse_art(read(fs::path(SLATE_SOURCE_DIR) / d.art)).rows);
}

TEST(Titleart, RefusesAPictureThatDoesNotFitNamingTheLanguageAndTheText) {
  slate::testing::TempFolder folder;
  struct Case {
    const Drawn& picture;
    const char* text;
    const char* says;
  } cases[] = {
      {pictures[0], "Die schriftliche Division mit Rest", "pixels wide"},  // too wide at every size
      {pictures[1], "Dezimalzahlen", "pixels wide"},                       // the narrowest picture
      {pictures[4], "Drücke die LEERTASTE, um weiterzumachen, oder ESC zum Aufhören", "too wide for the prompt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const fs::path po = write_po(fs::current_path(), "de", c.picture.msgid, c.text);
    const fs::path out = fs::current_path() / "out.art";
    const Drawing run = draw(c.picture, po, "de", out);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("de:"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(c.text), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(out)) << "a refused picture leaves no art for the packer";
  }
}

TEST(Titleart, LettersRiseAndShrinkForAccentsAndDescendersButNotWithoutEnd) {
  // The division facts' letters have rows 2-20 only: accents and descenders make them
  // smaller, down to two thirds, and a text that needs more rows even then is refused.
  slate::testing::TempFolder folder;
  const fs::path po = write_po(fs::current_path(), "pl", pictures[2].msgid, "Ćwiczenia");
  const Drawing shrunk = draw(pictures[2], po, "pl", fs::current_path() / "ok.art");
  EXPECT_EQ(shrunk.status, 0) << shrunk.errors;
  const fs::path bad = write_po(fs::current_path(), "pl", pictures[2].msgid, "ŚĆgj");
  const Drawing run = draw(pictures[2], bad, "pl", fs::current_path() / "bad.art");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("\"ŚĆgj\" needs"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("rows 2-20 hold them"), std::string::npos) << run.errors;
}

}  // namespace
