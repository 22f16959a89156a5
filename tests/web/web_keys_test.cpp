// SPDX-License-Identifier: GPL-3.0-or-later
// Browser key presses to console key texts: what reaches the program, and what the page
// leaves to the browser.
#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

#include "common/key_texts.h"

namespace slate {
namespace {

const auto ext = extended_key;

struct Case {
  const char* what;
  BrowserKey press;
  std::string text;
};

TEST(WebKeys, PressesBecomeConsoleKeyTexts) {
  const Case cases[] = {
      {"letter", {"a"}, "a"},
      {"capital", {"A", false, false, true}, "A"},
      {"digit", {"7"}, "7"},
      {"space", {" "}, " "},
      {"tilde", {"~"}, "~"},
      {"enter", {"Enter"}, "\r"},
      {"escape", {"Escape"}, "\x1b"},
      {"backspace", {"Backspace"}, "\b"},
      {"tab", {"Tab"}, "\t"},
      {"shift tab", {"Tab", false, false, true}, ext(15)},
      {"F1", {"F1"}, ext(59)},
      {"F10", {"F10"}, ext(68)},
      {"up", {"ArrowUp"}, ext(72)},
      {"left", {"ArrowLeft"}, ext(75)},
      {"right", {"ArrowRight"}, ext(77)},
      {"down", {"ArrowDown"}, ext(80)},
      {"home", {"Home"}, ext(71)},
      {"end", {"End"}, ext(79)},
      {"delete", {"Delete"}, ext(83)},
      {"AltGr character", {"@", true, true}, "@"},
      {"accented letter", {"é"}, "é"},
      {"AltGr accented letter", {"ő", true, true}, "ő"},
      {"beyond the first plane", {"\U0001F600"}, "\U0001F600"},
  };
  for (const Case& c : cases) EXPECT_EQ(console_key_text(c.press), c.text) << c.what;
}

TEST(WebKeys, BrowserKeepsShortcutsAndKeysWithoutMeaning) {
  const BrowserKey kept[] = {
      {"r", true},                       // reload
      {"p", true},                       // print
      {"ArrowLeft", false, true},        // back
      {"w", false, false, false, true},  // system key
      {"F11"},
      {"F12"},
      {"F0"},
      {"Fx"},  // full screen, tools; not function keys at all
      {"Shift"},
      {"Control"},
      {"CapsLock"},
      {"Dead"},
      {"Unidentified"},
      {""},
      {"\x7f"},
      {"\u0085"},  // control characters
      {"\xc3"},    // a cut character
      {"Enter", true, true},
  };
  for (const BrowserKey& k : kept) EXPECT_EQ(console_key_text(k), "") << k.key;
}

// On a Russian layout a letter key types its Latin letter, in the case typed: C asks for
// the skip count, Y and N answer, a name is typed in the letters a results file keeps.
TEST(WebKeys, ACyrillicLetterIsTheLatinLetterOfItsKey) {
  EXPECT_EQ(console_key_text({"с"}, "KeyC"), "c");
  EXPECT_EQ(console_key_text({"Н", false, false, true}, "KeyY"), "Y");
  EXPECT_EQ(console_key_text({"т"}, "KeyN"), "n");
  EXPECT_EQ(console_key_text({"х"}, "BracketLeft"), "х") << "no Latin letter on that key";
  EXPECT_EQ(console_key_text({"é"}, "KeyE"), "é") << "other letters as typed";
  EXPECT_EQ(console_key_text({"с"}), "с") << "no place known";
}

}  // namespace
}  // namespace slate
