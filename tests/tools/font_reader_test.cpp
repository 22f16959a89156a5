// SPDX-License-Identifier: GPL-3.0-or-later
// The font packer's reading of text art: what it takes, and every glyph it refuses.
#include <gtest/gtest.h>

#include "tools/font_reader.h"

namespace slate::art_tools {
namespace {

const std::string box = "3333333.\n3.....3.\n3.....3.\n3.....3.\n3.....3.\n3.....3.\n3333333.\n........\n";
const std::string bar = "........\n........\n........\n.33333..\n........\n........\n........\n........\n";

TEST(ToolsFontReader, CodesAreDecimalOrUPlusAndATwinTakesItsLatinLettersPixels) {
  auto font = parse_font("# a comment\n\n: 65 A\n" + box + ": U+00E9 e acute\n" + bar + "= U+0410 U+0041 Cyrillic A\n");
  ASSERT_EQ(font.size(), 3u);
  EXPECT_EQ(font.at(U'A').rows, font.at(0x410).rows);
  EXPECT_EQ(font.at(0x410).twin_of, U'A');
  EXPECT_EQ(font.at(U'A').twin_of, 0u);
  EXPECT_EQ(font.at(0xE9).rows[3], 0x7C);
}

TEST(ToolsFontReader, RefusesMalformedGlyphsDuplicatesAndBadTwins) {
  struct Case {
    std::string art, error;
  } cases[] = {
      {": 65 A\n" + box + ": 66 B\n" + box, "line 10: U+0042 has the same pixels as U+0041"},
      {": 65 A\n" + box + ": U+0410 Cyrillic A\n" + box, "declare it a twin with \"= U+0410 U+0041\""},
      {": 65 A\n3333333\n", "line 2: glyph rows are 8 pixels"},
      {": 65 A\n" + box.substr(0, 27) + ": 66 B\n" + bar, "line 5: U+0041 has 3 rows, not 8"},
      {": 65 A\n" + box + "........\n", "line 10: U+0041 has more than 8 rows"},
      {": 65 A\n" + box.substr(0, 9) + "3.....x.\n", "line 3: glyph pixels are . or 3"},
      {"........\n", "line 1: glyph row before any"},
      {": U+12G A\n", "line 1: expected \": CODE name\""},
      {": U+110000 past\n", "line 1: expected"},
      {": 65 A\n" + box + ": 65 A again\n" + bar, "line 10: U+0041 drawn twice"},
      {"= U+0410 U+0041 A\n: 65 A\n" + box, "twin U+0041 is not drawn before U+0410"},
      {": 65 A\n" + box + "= U+00C0 U+0041 A grave\n", "a twin pairs a Cyrillic letter with one that is not"},
      {": 65 A\n" + box + "= U+0410 U+0041 A\n= U+0430 U+0041 a\n", "U+0041 already has the twin U+0410"},
      {": 65 A\n" + box + "= U+0410 U+0041 A\n= U+0430 U+0410 a\n", "a twin pairs a Cyrillic letter"},
      {": 65 A\n" + box + "= U+0410\n", "expected \"= CODE TWIN name\""},
  };
  for (const Case& c : cases) {
    try {
      parse_font(c.art);
      ADD_FAILURE() << "took: " << c.art;
    } catch (const ArtError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what() << "\nwanted: " << c.error;
    }
  }
}

}  // namespace
}  // namespace slate::art_tools
