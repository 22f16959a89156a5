// The font and the screen decoded back to text: what is printed reads back as printed.
#include <gtest/gtest.h>

#include "common/console.h"
#include "common/font.h"
#include "common/text_grid.h"
#include "platform/headless/headless_device.h"
#include "tests/support/screen_reading.h"

namespace slate {
namespace {

struct CommonFont : ::testing::Test {
  HeadlessDevice dev{36000, "12-20-2026"};
  Console con{dev};
  std::string cell(int row, int column) { return testing::cells(decode_text(con.frame()), row, column, column); }
};

TEST_F(CommonFont, EveryCodeTheProgramsSendDecodesBackToItsCharacter) {
  const char* symbols[] = {"", "☺", "☻", "♥", "♦", "♣", "♠"};
  std::vector<int> codes{1, 2, 3, 4, 5, 6};
  for (int c = 32; c <= 126; ++c) codes.push_back(c);
  for (int code : codes) {
    con.clear_screen();
    con.print_at(7, 13, std::string(1, static_cast<char>(code)));
    std::string want = code < 7 ? symbols[code] : std::string(1, static_cast<char>(code));
    EXPECT_EQ(cell(7, 13), want) << "code " << code;
    if (code != 32) {
      EXPECT_TRUE(font_present[static_cast<std::size_t>(code)]) << "code " << code;
    }
  }
}

TEST_F(CommonFont, GlyphsAreDistinctSoTheyCanBeReadBack) {
  for (int a = 1; a < 256; ++a)
    for (int b = a + 1; b < 256; ++b)
      if (font_present[static_cast<std::size_t>(a)] && font_present[static_cast<std::size_t>(b)]) {
        EXPECT_NE(font_glyphs[static_cast<std::size_t>(a)], font_glyphs[static_cast<std::size_t>(b)])
            << a << " and " << b;
      }
}

TEST_F(CommonFont, AGlyphOverAColouredBackgroundStillDecodes) {
  con.print_at(3, 1, "A5q");
  // Paint the cell backgrounds: colour 1 under "A", colour 2 under "5".
  for (int x = 0; x < 16; ++x)
    for (int y = 16; y < 24; ++y)
      if (con.pixel(x, y) == 0) con.fill_box(x, y, x, y, x < 8 ? 1 : 2);
  EXPECT_EQ(cell(3, 1), "A");
  EXPECT_EQ(cell(3, 2), "5");
  EXPECT_EQ(cell(3, 3), "q");
}

TEST_F(CommonFont, CellsThatAreNotOneGlyphDecodeAsTilde) {
  con.print_at(1, 1, "AB");
  con.fill_box(0, 0, 0, 0, 1);    // colour 1 and colour 0 around the "A": mixed
  con.fill_box(8, 0, 8, 7, 3);    // the "B" with an extra column of ink: no glyph
  con.fill_box(16, 0, 23, 7, 2);  // a cell of one colour with no ink
  con.fill_box(31, 0, 31, 0, 3);  // one stray pixel of ink in the column glyphs keep empty
  EXPECT_EQ(cell(1, 1), "~");
  EXPECT_EQ(cell(1, 2), "~");
  EXPECT_EQ(cell(1, 3), "~");
  EXPECT_EQ(cell(1, 4), "~");
  EXPECT_EQ(cell(1, 5), " ");
}

TEST_F(CommonFont, TheGridIsAlways25LinesOf40Characters) {
  con.print_at(25, 35, "\x01\x02\x03\x04\x05\x06xyz");
  auto lines = decode_text(con.frame());
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[24], std::string(34, ' ') + "☺☻♥♦♣♠");
  std::string block = decode_text_block(con.frame());
  EXPECT_EQ(std::count(block.begin(), block.end(), '\n'), 25);
}

}  // namespace
}  // namespace slate
