// SPDX-License-Identifier: GPL-3.0-or-later
// The window's key pad: where it goes beside the picture in windows of every shape, and
// which key a click on it types.
#include "platform/window/keypad.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace slate {
namespace {

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(WindowKeypad, EveryKeyIsBesideThePictureInsideTheWindowAndTypesItsKey) {
  struct Case {
    int w, h;
    bool beside;  // room in the border, the picture as without the pad
  };
  for (const Case& c : {Case{960, 720, false}, Case{1200, 600, true}, Case{1920, 1080, true}, Case{1366, 768, true},
                        Case{800, 1000, false}, Case{320, 240, false}})
    for (bool letters : {false, true}) {
      const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + (letters ? " with letters" : "");
      EXPECT_EQ(pad_fits_beside(c.w, c.h), c.beside) << what;
      const PadLayout l = pad_layout(c.w, c.h, letters);
      const Rect& p = l.picture;
      EXPECT_LE(std::abs(p.w * 3 - p.h * 4), 4) << what << ": the picture keeps its 4:3 shape";
      if (c.beside) {
        EXPECT_EQ(p, letterbox(c.w, c.h)) << what;
      }
      std::set<std::string> typed;
      for (std::size_t i = 0; i < l.keys.size(); ++i) {
        const Rect& k = l.keys[i].box;
        EXPECT_TRUE(k.x >= 0 && k.y >= 0 && k.x + k.w <= c.w && k.y + k.h <= c.h) << what << " " << l.keys[i].label;
        EXPECT_FALSE(overlap(k, p)) << what << " " << l.keys[i].label;
        EXPECT_GE(k.h, c.w >= 960 ? 24 : 8) << what << " " << l.keys[i].label;
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(k, l.keys[j].box)) << what;
        EXPECT_EQ(pad_key_at(l, k.x + k.w / 2, k.y + k.h / 2), l.keys[i].key) << what << " " << l.keys[i].label;
        typed.insert(l.keys[i].key);
      }
      EXPECT_EQ(typed.size(), letters ? 17u + 26u : 17u) << what;
      for (const char* k : {"0", "9", "\r", " ", "\x1b", "\b", "c", "y", "n"}) EXPECT_TRUE(typed.count(k)) << what << k;
      if (letters) {
        EXPECT_TRUE(typed.count("A") && typed.count("Z")) << what;
      }
      // Between two keys, and on the picture, a click types nothing here.
      const Rect& first = l.keys[0].box;
      EXPECT_EQ(pad_key_at(l, first.x + first.w + 1, first.y + 1), "") << what;
      EXPECT_EQ(pad_key_at(l, p.x + p.w / 2, p.y + p.h / 2), "") << what;
    }
}

// The pad speaks the language in use: its labels, and the yes and no letters of the
// programs' questions ("(J/N)" in German) on the keys that type them.
TEST(WindowKeypad, TheLabelsAndTheYesAndNoKeysAreTheLanguages) {
  PadWords german;
  german.go_on = "weiter", german.stop = "Stopp", german.back = "Zurück", german.enter = "Enter";
  german.yes = "j", german.no = "n";
  const PadLayout l = pad_layout(1366, 768, false, german);
  std::map<std::string, std::string> typed;  // label -> key
  for (const PadKey& k : l.keys) typed[k.label] = k.key;
  const std::map<std::string, std::string> expected{
      {"weiter", " "}, {"Stopp", "\x1b"}, {"Zurück", "\b"}, {"Enter", "\r"}, {"J", "j"}, {"N", "n"}, {"C", "c"}};
  for (const auto& [label, key] : expected) EXPECT_EQ(typed[label], key) << label;
  EXPECT_FALSE(typed.count("Y"));
}

}  // namespace
}  // namespace slate
