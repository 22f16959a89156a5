// SPDX-License-Identifier: GPL-3.0-or-later
// The band under the picture that tells where a worksheet was saved.
#include "platform/window/notice.h"

#include <gtest/gtest.h>

#include "common/utf8.h"

namespace slate {
namespace {

const std::string kSaved = "Saved: slate-print-20270101-170018.pdf in /home/anna/Slate";

TEST(Notice, TheBandLiesUnderTheWholePictureAndHoldsItsText) {
  struct Case {
    const char* what;
    int w, h;
    std::string text;
    int scale;  // 0: not checked
    std::vector<std::string> lines;
  };
  const std::string long_text = "Saved: slate-print-20270101-170018.pdf in /home/" + std::string(80, 'x') + "/Slate";
  const Case cases[] = {
      {"the window as it opens",
       960,
       720,
       kSaved,
       3,
       {"Saved: slate-print-20270101-170018.pdf", "in /home/anna/Slate"}},
      {"a small window", 640, 480, kSaved, 2, {"Saved: slate-print-20270101-170018.pdf", "in /home/anna/Slate"}},
      {"room to spare below", 960, 900, kSaved, 3, {"Saved: slate-print-20270101-170018.pdf", "in /home/anna/Slate"}},
      {"full screen, bars at the sides", 1920, 1080, kSaved, 4, {}},
      {"a short text on one line", 960, 720, "Saved", 3, {"Saved"}},
      {"too long for the smallest window", 320, 240, long_text, 1, {}},
      {"accented letters take a column each, as on the console",
       640,
       480,
       "Gardé: slate-print-20270101-170018.pdf dans /home/zoë/Slate",
       2,
       {"Gardé: slate-print-20270101-170018.pdf", "dans /home/zoë/Slate"}},
      {"a word longer than a line is cut",
       320,
       240,
       std::string(50, 'w'),
       1,
       {std::string(38, 'w'), std::string(12, 'w')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const NoticeLayout l = notice_layout(c.w, c.h, c.text);
    const Rect full = letterbox(c.w, c.h);
    // The picture keeps its shape, is no larger than without the band and sits right on it.
    EXPECT_NEAR(double(l.picture.w) / l.picture.h, 4.0 / 3, 0.01);
    EXPECT_LE(l.picture.h, full.h);
    EXPECT_GE(l.picture.y, 0);
    EXPECT_EQ(l.band.y, l.picture.y + l.picture.h);
    EXPECT_EQ(l.band.x, 0);
    EXPECT_EQ(l.band.w, c.w);
    EXPECT_LE(l.band.y + l.band.h, c.h);
    if (c.h - (full.y + full.h) >= l.band.h) {
      EXPECT_EQ(l.picture, full) << "moved though there was room";
    }
    // The lines fit across and down.
    ASSERT_FALSE(l.lines.empty());
    EXPECT_LE(l.lines.size(), 2u);
    for (const std::string& line : l.lines) EXPECT_LE(text_cells(line) * 8 * l.scale, c.w - 16 * l.scale) << line;
    EXPECT_EQ(int(l.lines.size()) * 8 * l.scale + int(l.lines.size() + 1) * l.line_gap, l.band.h);
    if (c.scale) {
      EXPECT_EQ(l.scale, c.scale);
    }
    if (!c.lines.empty()) {
      EXPECT_EQ(l.lines, c.lines);
    }
  }
}

TEST(Notice, ATextTooLongKeepsTheFileAndTheEndOfTheFolder) {
  const std::string text = "Saved: slate-print-20270101-170018.pdf in /home/" + std::string(80, 'x') + "/Slate";
  const NoticeLayout l = notice_layout(320, 240, text);
  std::string shown;
  for (const std::string& line : l.lines) shown += line;
  EXPECT_EQ(shown.rfind("Saved: slate-print", 0), 0u) << shown;
  EXPECT_NE(shown.find("..."), std::string::npos) << shown;
  EXPECT_EQ(shown.substr(shown.size() - 6), "/Slate") << shown;
}

TEST(Notice, CharactersTheFontLacksShowAsOneQuestionMarkEach) {
  EXPECT_EQ(notice_codes("in /home/Zo\xc3\xab/Słate"), "in /home/Zoë/Słate");  // the font draws these
  EXPECT_EQ(notice_codes("a\tb\xe2\x80\xa0\xff\xe6\x97\xa5"), "a?b???");       // tab, dagger, no UTF-8, CJK
}

}  // namespace
}  // namespace slate
