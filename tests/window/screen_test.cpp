// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/screen.h"

#include <gtest/gtest.h>

#include <set>

namespace slate {
namespace {

TEST(Letterbox, LargestCentredFourByThree) {
  struct Case {
    int w, h;
    Rect expected;
  };
  // Bars split the spare space and halves round down: 1000x100 gives a picture 133 wide, and (1000
  // - 133) / 2 = 433.5 becomes x = 433. A window with no area gives an empty rectangle.
  const Case cases[] = {
      {960, 720, {0, 0, 960, 720}},  // the default window: filled
      {320, 240, {0, 0, 320, 240}},
      {1920, 1080, {240, 0, 1440, 1080}},  // wide: bars left and right
      {1280, 1024, {0, 32, 1280, 960}},    // tall: bars above and below
      {1000, 100, {433, 0, 133, 100}},     // 133.3 wide, rounded
      {641, 481, {0, 0, 641, 481}},        // 640.7 rounds to 641, fits exactly
      {0, 0, {}},
      {500, 0, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(letterbox(c.w, c.h), c.expected) << c.w << "x" << c.h;
  }
}

TEST(Letterbox, WindowOpensAtTheLargestWholeScaleThatFitsWithItsFrame) {
  struct Case {
    int space_w, space_h, frame_w, frame_h, scale;
  };
  const Case cases[] = {
      {1920, 1053, 16, 48, 3},  // a large desktop: no larger than 960 x 720
      {1366, 768, 0, 0, 3},     // a small laptop with no panel or frame: 720 fits
      {1366, 768, 16, 48, 3},   // and with a frame of 48: exactly
      {1366, 741, 16, 48, 2},   // a panel of 27 as well: the frame would fall off the bottom
      {1366, 741, 0, 22, 2},    // one off
      {1024, 600, 16, 48, 2},   // a netbook
      {800, 1000, 10, 30, 2},   // narrow: the width decides
      {330, 250, 16, 48, 1},    // nothing fits: the smallest
      {0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(opening_scale(c.space_w, c.space_h, c.frame_w, c.frame_h, 3), c.scale)
        << c.space_w << "x" << c.space_h << " frame " << c.frame_w << "x" << c.frame_h;
  }
  EXPECT_EQ(opening_scale(1366, 768, 0, 0, 2), 2) << "never above the largest asked for";
}

// A buffer bigger than the picture, filled with a sentinel, so writes outside the
// rectangle show.
struct Canvas {
  static constexpr std::uint32_t kUntouched = 0xdeadbeef;
  int w, h;
  std::vector<std::uint32_t> px;
  Canvas(int w_, int h_) : w(w_), h(h_), px(static_cast<std::size_t>(w_ * h_), kUntouched) {}
  std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
};

constexpr std::array<std::uint32_t, 4> kColours = {10, 11, 12, 13};

TEST(ScaleFrame, EverySourcePixelBecomesAnEvenBlock) {
  // Scale factors: 3 x 3.6 (the default window), 4.5 x 5.4 (full HD, pillarboxed),
  // 1 x 1.2 (the smallest window).
  const Rect rects[] = {{0, 0, 960, 720}, {240, 0, 1440, 1080}, {5, 3, 320, 240}};
  const int probes[][2] = {{0, 0}, {319, 0}, {0, 199}, {319, 199}, {160, 100}, {77, 133}};
  for (const Rect& r : rects) {
    // The margin right and below makes the row stride differ from the rectangle's width, so mixing
    // the two up would show.
    Canvas canvas(r.x + r.w + 7, r.y + r.h + 5);
    for (const auto& p : probes) {
      Frame frame;
      frame.pixels[static_cast<std::size_t>(p[1] * Frame::width + p[0])] = 2;
      std::fill(canvas.px.begin(), canvas.px.end(), Canvas::kUntouched);
      scale_frame(frame, kColours, canvas.px.data(), canvas.w, r);

      // If the lit pixel is never found, these starting values give a negative width and height
      // whose product is positive, so the count of 0 still fails.
      int min_x = canvas.w, max_x = -1, min_y = canvas.h, max_y = -1, count = 0;
      for (int y = 0; y < canvas.h; ++y) {
        for (int x = 0; x < canvas.w; ++x) {
          const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
          const std::uint32_t v = canvas.at(x, y);
          if (!inside) {
            ASSERT_EQ(v, Canvas::kUntouched) << "wrote outside at " << x << "," << y;
            continue;
          }
          // Also proves the rectangle is filled completely, since a leftover sentinel is neither
          // colour.
          ASSERT_TRUE(v == kColours[0] || v == kColours[2]);
          if (v == kColours[2]) {
            ++count;
            min_x = std::min(min_x, x);
            max_x = std::max(max_x, x);
            min_y = std::min(min_y, y);
            max_y = std::max(max_y, y);
          }
        }
      }
      const double sx = r.w / double(Frame::width), sy = r.h / double(Frame::height);
      const int bw = max_x - min_x + 1, bh = max_y - min_y + 1;
      SCOPED_TRACE(testing::Message() << "pixel " << p[0] << "," << p[1] << " in " << r.w << "x" << r.h);
      // One solid block, as wide and tall as the scale rounded either way, where the
      // pixel lies.
      EXPECT_EQ(count, bw * bh);
      // At 3 x 3.6 a block may be 3 or 4 wide and 3 or 4 tall. Source pixel (77, 133) should start
      // near (231, 478.8), within one pixel.
      EXPECT_TRUE(bw == int(sx) || bw == int(sx) + 1) << bw;
      EXPECT_TRUE(bh == int(sy) || bh == int(sy) + 1) << bh;
      EXPECT_NEAR(min_x - r.x, p[0] * sx, 1.0);
      EXPECT_NEAR(min_y - r.y, p[1] * sy, 1.0);
    }
  }
}

TEST(Palettes, NamedPalettesAreUsable) {
  const auto names = palette_names();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "classic");
  for (const auto& name : names) {
    auto p = palette_named(name);
    // Must stop the test here, because the lines below dereference the result.
    ASSERT_TRUE(p) << name;
    EXPECT_EQ((*p)[0], (Rgb{0, 0, 0})) << name << ": the background is black";
    std::set<std::uint32_t> distinct;
    for (const Rgb& c : *p) distinct.insert(c.r << 16 | c.g << 8 | c.b);
    EXPECT_EQ(distinct.size(), 4u) << name;
  }
  EXPECT_EQ(palette_named("classic")->at(1), (Rgb{0x55, 0xff, 0xff}));  // light cyan
  // Names match by exact case, and an empty name does not fall back to the default.
  EXPECT_FALSE(palette_named("Classic"));
  EXPECT_FALSE(palette_named(""));
}

}  // namespace
}  // namespace slate
