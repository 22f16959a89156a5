// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a fact: where the digits, signs, bracket and answer slot go in every mode and
// layout, the question in words, the groups picture, the counting and the title picture.
#include <gtest/gtest.h>

#include <set>

#include "common/font.h"
#include "groupquo/groupquo.h"
#include "tests/groupquo/desk.h"

namespace slate::testing {
namespace {

struct Placement {
  int mode, layout, groups, size;
  std::vector<int> dividend_x;  // left edge of each dividend digit
  int y;                        // top of the digits
  int sign_x;                   // division sign (layout 1) or bracket upright (layout 2)
  int divisor_x, equals_x;      // equals_x: layout 1 only
  int answer_x, answer_y;
};

// Two-digit and one-digit dividends in both layouts, at the positions of the teaching
// modes and of the drill.
const std::vector<Placement> placements = {
    {1, 1, 4, 3, {35, 51}, 150, 71, 86, 106, 121, 150}, {2, 1, 4, 3, {35, 51}, 150, 71, 86, 106, 121, 147},
    {3, 1, 3, 2, {35}, 150, 55, 70, 90, 105, 147},      {4, 1, 4, 3, {60, 76}, 90, 96, 111, 131, 151, 87},
    {4, 1, 3, 2, {60}, 90, 80, 95, 115, 135, 87},       {1, 2, 9, 9, {60, 76}, 160, 55, 35, 0, 77, 144},
    {3, 2, 9, 9, {60, 76}, 160, 55, 35, 0, 77, 140},    {2, 2, 2, 3, {60}, 160, 55, 35, 0, 61, 140},
    {4, 2, 9, 9, {77, 93}, 100, 72, 60, 0, 94, 80},     {4, 2, 2, 3, {77}, 100, 72, 60, 0, 78, 80},
};

TEST(GroupquoDrawing, FactIsDrawnAtItsPositionsWithTheAnswerSlot) {
  for (const auto& c : placements) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " layout " + std::to_string(c.layout) + " fact " +
                 std::to_string(c.groups * c.size) + "/" + std::to_string(c.size));
    GroupquoDesk t;
    t.program.mode = c.mode;
    t.program.set_fact(c.groups, c.size, c.layout);
    t.program.draw_problem();
    const std::string& text = t.program.dividend_text;
    ASSERT_EQ(text.size(), c.dividend_x.size());
    for (std::size_t i = 0; i < text.size(); ++i) EXPECT_TRUE(t.shows_digit(text[i] - '0', c.dividend_x[i], c.y)) << i;
    // In the drill's bracket the upright stands 12 pixels after the divisor's left edge,
    // over the last pixel column of a 13-pixel digit.
    const Picture& d = t.block.digit_pictures[static_cast<std::size_t>(c.size)];
    int width = c.mode == 4 && c.layout == 2 ? 12 : picture_width(d);
    for (int py = 0; py < picture_height(d); ++py)
      for (int px = 0; px < width; ++px)
        ASSERT_EQ(t.console.pixel(c.divisor_x + px, c.y + py), picture_pixel(d, px, py));
    int y = c.y, s = c.sign_x;
    if (c.layout == 1) {
      // the bar and the two filled dots of the division sign, nothing beside them
      EXPECT_TRUE(t.all(s, y + 6, s + 9, y + 7, 3));
      EXPECT_EQ(t.console.pixel(s - 1, y + 6), 0);
      EXPECT_EQ(t.console.pixel(s + 10, y + 6), 0);
      EXPECT_TRUE(t.all(s + 4, y + 3, s + 6, y + 3, 3));
      EXPECT_TRUE(t.all(s + 4, y + 10, s + 6, y + 10, 3));
      EXPECT_EQ(t.console.pixel(s + 5, y + 5), 0);
      EXPECT_EQ(t.console.pixel(s + 5, y + 8), 0);
      // the equals sign: two bars with a gap between them
      int e = c.equals_x;
      EXPECT_TRUE(t.all(e, y + 4, e + 9, y + 5, 3));
      EXPECT_TRUE(t.all(e, y + 8, e + 9, y + 9, 3));
      EXPECT_TRUE(t.all(e, y + 6, e + 9, y + 7, 0));
      EXPECT_EQ(t.console.pixel(e + 10, y + 4), 0);
    } else {
      EXPECT_TRUE(t.all(s, y - 2, s + 1, y + 14, 3));      // the upright
      EXPECT_TRUE(t.all(s + 1, y - 2, s + 45, y - 1, 3));  // the bar
      EXPECT_EQ(t.console.pixel(s + 46, y - 2), 0);
      EXPECT_TRUE(t.all(s + 2, y, s + 4, y + 14, 0));  // a gap before the dividend
    }
    EXPECT_EQ(t.program.answer_x, c.answer_x);
    EXPECT_EQ(t.program.answer_y, c.answer_y);
  }
}

TEST(GroupquoDrawing, QuestionTextInTheTeachingModes) {
  GroupquoDesk a;
  a.program.mode = 2;
  a.program.set_fact(7, 3, 1);
  a.program.question_text();
  EXPECT_EQ(a.cells(9, 25, 40), "How many groups ");
  EXPECT_EQ(a.cells(10, 25, 40), "of 3 are there  ");
  EXPECT_EQ(a.cells(11, 25, 40), "in 21?          ");

  GroupquoDesk b;  // inside the frame, on every other row
  b.program.mode = 3;
  b.program.set_fact(1, 8, 2);
  b.program.question_text();
  EXPECT_EQ(b.cells(10, 7, 21), "How many groups");
  EXPECT_EQ(b.cells(11, 7, 21), std::string(15, ' '));
  EXPECT_EQ(b.cells(12, 7, 21), "of 8 are there ");
  EXPECT_EQ(b.cells(14, 7, 21), "in 8?          ");
}

TEST(GroupquoDrawing, LargestGroupsPictureStaysInsideTheFrame) {
  GroupquoDesk t;
  t.program.mode = 2;
  t.program.set_fact(9, 9, 1);
  t.program.draw_groups_frame();
  const std::string mark = code_to_utf8(static_cast<unsigned char>(t.program.symbol));
  // the group size numbered across row 7, one symbol per column under each number
  EXPECT_EQ(t.cells(7, 1, 40), "     1 2 3 4 5 6 7 8 9" + std::string(18, ' '));
  std::string group;
  for (int k = 1; k <= 9; ++k) group += mark + (k < 9 ? " " : "");
  for (int r = 9; r <= 17; ++r) EXPECT_EQ(t.cells(r, 6, 22), group) << r;
  EXPECT_TRUE(t.all(35, 136, 180, 137, 0));  // below the ninth group
  // the frame is three pixels thick and whole; every drawn pixel inside it stays within
  // 35-180 x 63-137, and nothing is drawn below row 7 outside the frame
  for (int i = 0; i <= 2; ++i) {
    EXPECT_TRUE(t.all(32 + i, 60 + i, 183 - i, 60 + i, 1));
    EXPECT_TRUE(t.all(32 + i, 140 - i, 183 - i, 140 - i, 1));
    EXPECT_TRUE(t.all(32 + i, 60 + i, 32 + i, 140 - i, 1));
    EXPECT_TRUE(t.all(183 - i, 60 + i, 183 - i, 140 - i, 1));
  }
  for (int y = 56; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      bool frame = x >= 32 && x <= 183 && y >= 60 && y <= 140 && !(x >= 35 && x <= 180 && y >= 63 && y <= 137);
      bool inside = x >= 35 && x <= 180 && y >= 63 && y <= 137;
      if (!frame && !inside) {
        ASSERT_EQ(t.console.pixel(x, y), 0) << x << "," << y;
      }
    }

  t.program.count_groups();
  EXPECT_EQ(t.count_events(tune_count), 9);
  for (int r = 9; r <= 17; ++r) EXPECT_EQ(t.cells(r, 1, 4), "  " + std::to_string(r - 8) + " ") << r;
}

TEST(GroupquoDrawing, OneGroupIsOneRowCountedOnce) {
  GroupquoDesk t;
  t.program.mode = 1;
  t.program.set_fact(1, 7, 1);
  t.program.draw_groups_frame();
  t.program.count_groups();
  const std::string mark = code_to_utf8(static_cast<unsigned char>(t.program.symbol));
  EXPECT_EQ(t.cells(7, 1, 20), "     1 2 3 4 5 6 7  ");
  EXPECT_EQ(t.cells(9, 1, 4), "  1 ");
  EXPECT_EQ(t.cells(9, 6, 18), mark + " " + mark + " " + mark + " " + mark + " " + mark + " " + mark + " " + mark);
  EXPECT_TRUE(t.all(35, 72, 180, 137, 0));  // a single row
  EXPECT_EQ(t.cells(10, 1, 4), "    ");
  EXPECT_EQ(t.count_events(tune_count), 1);
  // each group takes half a second after its tune
  EXPECT_GE(t.device.now() - t.time_of(tune_count), 0.5);
}

TEST(GroupquoDrawing, TestModesDrawOnlyTheFrameWithAFreshSymbol) {
  GroupquoDesk t;
  t.program.mode = 3;
  t.program.set_fact(9, 9, 1);
  std::set<int> symbols;
  t.program.draw_groups_frame();
  t.program.question_text();
  for (int i = 0; i < 200; ++i) {
    t.program.draw_groups_frame();
    symbols.insert(t.program.symbol);
  }
  EXPECT_EQ(symbols, (std::set<int>{1, 2, 3, 4, 5, 6}));
  // the question inside the frame survives the redrawn frame; no groups, no numbers
  EXPECT_EQ(t.cells(10, 7, 21), "How many groups");
  EXPECT_EQ(t.cells(14, 7, 12), "in 81?");
  EXPECT_EQ(t.row(7), std::string(40, ' '));
  EXPECT_TRUE(t.all(35, 120, 180, 137, 0));
}

TEST(GroupquoDrawing, TitlePictureIsBuiltFromTheDataList) {
  GroupquoDesk t;
  const DataList& list = groupquo_data();
  ASSERT_EQ(list.items.size(), 4u + 500 + 157);
  t.console.load_data(&list);
  for (int i = 0; i < 4; ++i) t.console.read_string();
  t.program.build_title_picture();
  const Picture& pic = t.program.title_picture;
  ASSERT_GE(pic.size(), 956u);
  EXPECT_EQ(pic[0], 422);
  EXPECT_EQ(pic[1], 36);
  for (std::size_t w = 2; w < pic.size(); ++w) {
    std::uint16_t expected = 0;
    if (w >= 57 && w <= 556) expected = static_cast<std::uint16_t>(std::get<double>(list.items[4 + w - 57]));
    if (w >= 692 && w <= 848) expected = static_cast<std::uint16_t>(std::get<double>(list.items[504 + w - 692]));
    ASSERT_EQ(pic[w], expected) << w;
  }
  // the letters (colour 1) lie on rows 2-20, the band of marks on rows 26-31
  std::set<int> rows, band_colours;
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 211; ++x)
      if (int v = picture_pixel(pic, x, y)) {
        rows.insert(y);
        if (y >= 26) band_colours.insert(v);
        if (y < 26) {
          EXPECT_EQ(v, 1);
        }
      }
  EXPECT_GE(*rows.begin(), 2);
  EXPECT_LE(*rows.rbegin(), 31);
  EXPECT_TRUE(rows.count(2) && rows.count(26));
  EXPECT_FALSE(rows.count(23));
  EXPECT_EQ(band_colours, (std::set<int>{1, 3}));
}

}  // namespace
}  // namespace slate::testing
