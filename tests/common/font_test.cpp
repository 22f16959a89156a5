// SPDX-License-Identifier: GPL-3.0-or-later
// The font and the screen decoded back to text: what is printed reads back as printed.
#include <gtest/gtest.h>

#include "common/console.h"
#include "common/font.h"
#include "common/text_grid.h"
#include "common/utf8.h"
#include "platform/headless/headless_device.h"
#include "tests/support/screen_reading.h"

namespace slate {
namespace {

// A decoded row with text at its start: the text, then blanks to column 40.
std::string padded(const std::string& text) {
  return text + std::string(static_cast<std::size_t>(40 - text_cells(text)), ' ');
}

struct CommonFont : ::testing::Test {
  HeadlessDevice dev{36000, "12-20-2026"};
  Console con{dev};
  std::string cell(int row, int column) { return testing::cells(decode_text(con.frame()), row, column, column); }
  std::string row(int r) { return decode_text(con.frame())[static_cast<std::size_t>(r - 1)]; }
};

// The code points the shipped languages need, as ranges.
const std::pair<char32_t, char32_t> covered[] = {
    {1, 6},         {32, 126},        {0xA1, 0xAC},     {0xAE, 0xFF},     {0x100, 0x17F},   {0x400, 0x45F},
    {0x490, 0x491}, {0x2013, 0x2014}, {0x2018, 0x201A}, {0x201C, 0x201E}, {0x2026, 0x2026}, {0x20AC, 0x20AC},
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
    EXPECT_NE(find_glyph(static_cast<char32_t>(code)), nullptr) << "code " << code;
  }
}

TEST_F(CommonFont, EveryLetterAndSignOfTheLanguagesHasAGlyphThatReadsBack) {
  for (auto [first, last] : covered)
    for (char32_t c = std::max<char32_t>(first, 7); c <= last; ++c) {
      const FontEntry* e = find_glyph(c);
      ASSERT_NE(e, nullptr) << "U+" << std::hex << static_cast<unsigned>(c);
      // A twin reads as its own script only among letters of that script: "ж" shows Cyrillic.
      std::string text = e->twin_of ? "ж" + code_to_utf8(c) : code_to_utf8(c);
      con.clear_screen();
      con.print_at(3, 5, text);
      EXPECT_EQ(row(3), padded("    " + text)) << "U+" << std::hex << static_cast<unsigned>(c);
    }
  EXPECT_EQ(find_glyph(0xAD), nullptr) << "the soft hyphen is never shown";
  EXPECT_EQ(find_glyph(0x4E00), nullptr);
}

TEST_F(CommonFont, GlyphsAreDistinctOrDeclaredTwinsAndKeepTheRightColumnEmpty) {
  for (std::size_t i = 0; i < font_entry_count; ++i) {
    const FontEntry& a = font_entries[i];
    if (i > 0) {
      EXPECT_LT(font_entries[i - 1].code, a.code) << "the table is sorted";
    }
    for (std::size_t j = i + 1; j < font_entry_count; ++j) {
      const FontEntry& b = font_entries[j];
      if (a.glyph == b.glyph) {
        EXPECT_TRUE(b.twin_of == a.code || a.twin_of == b.code)
            << code_to_utf8(a.code) << " and " << code_to_utf8(b.code);
      }
    }
    // Letters keep apart on the screen; only the dashes that join into a rule reach across.
    if (a.code != 0x2014 && a.code != '_') {
      for (auto r : a.glyph) EXPECT_EQ(r & 1, 0) << code_to_utf8(a.code);
    }
    if (a.twin_of) {
      EXPECT_TRUE(a.code >= 0x400 && a.code <= 0x4FF && (a.twin_of < 0x400 || a.twin_of > 0x4FF))
          << code_to_utf8(a.code);
    }
  }
}

// A sentence in each language with its own letters: printed, it reads back the same.
struct Sentence {
  const char* language;
  std::vector<std::string> lines;
};
const Sentence sentences[] = {
    {"es", {"¿Cuántas veces cabe? ¡Sí, señor!", "El niño pingüino — «Ñandú»"}},
    {"fr", {"« Où est l’élève ? Ça, c’est sûr ! »", "Dîner, naïf, cœur, Noël, ÉTÉ, garçon"}},
    {"de", {"Größe, Übung, Äpfel: schön heiß!", "„Maße“ für Öl – 5 €"}},
    {"pt", {"Ótimo! Divisão, lição, pão e maçã.", "Você está à vontade, avô? ÀS ÁRVORES"}},
    {"it", {"Perché? Così è più facile, papà.", "È già l’ora… Può darsi"}},
    {"nl", {"Één keer geïnspireerd, ’s ochtends.", "Ze zeiden: ‚ja‘, ‘nee’ – ruïne"}},
    {"pl", {"Zażółć gęślą jaźń", "ŻÓŁW, ŚĆ, ĄĘ, ŃŹ: źdźbło"}},
    {"tr", {"Ağaç ışık İstanbul", "Çok güzel, Şule! Öğretmen ÇIĞ"}},
    {"ru",
     {"Съешь же ещё этих мягких", "французских булок, да выпей же чаю.", "ЁЛКА, ЩИ И ЭХО; а у нас ёж",
      // Key names stay Latin among Cyrillic words.
      "Нажми <ESC>, а потом 'C' или OK"}},
    {"uk", {"Ґанна їсть яєчню", "Кіт і пес, м’ясо й сім’я. Є ЇЖАК", "Чуєш їх, доцю, га?"}},
    {"en", {"A cat, OK? I ate a pear. 23 x 4", "Mixed: кот and cat"}},
};

TEST_F(CommonFont, ASentenceOfEachLanguageReadsBack) {
  for (const Sentence& s : sentences) {
    con.clear_screen();
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
      ASSERT_LE(text_cells(s.lines[i]), 40) << s.language;
      con.print_at(static_cast<int>(i) + 2, 1, s.lines[i]);
    }
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
      EXPECT_EQ(row(static_cast<int>(i) + 2), padded(s.lines[i])) << s.language;
    }
  }
}

TEST_F(CommonFont, AByteThatIsNotUtf8ShowsThePlaceholderInOneCell) {
  struct Case {
    const char* text;
    const char* reads;  // the placeholder reads as "~"
  } cases[] = {
      {"a\xC3z", "a~z"},             // a lead byte cut short
      {"a\xFFz", "a~z"},             // a byte UTF-8 never uses
      {"\x80\xBF", "~~"},            // stray continuation bytes
      {"\xC0\xAF!", "~~!"},          // an overlong "/"
      {"\xED\xA0\x80", "~~~"},       // a surrogate
      {"\xF4\x90\x80\x80", "~~~~"},  // past U+10FFFF
      {"\xE2\x82", "~~"},            // "€" cut short at the end
      {"é\xE2\x82\xACé", "é€é"},     // and the whole sequence reads as one
      {"\xE4\xB8\x80x", "~x"},       // a code the font lacks: one cell
      {"\x07"
       "ab\x07",
       "ab"},  // the beep takes no cell
  };
  for (const Case& c : cases) {
    con.clear_screen();
    con.print_at(1, 1, c.text);
    EXPECT_EQ(row(1), padded(c.reads)) << padded(c.reads);
    EXPECT_EQ(text_cells(c.text), text_cells(c.reads)) << c.reads;
    EXPECT_EQ(con.cursor_column(), 1 + text_cells(c.reads)) << c.reads;
  }
}

TEST_F(CommonFont, TextPastColumn40GoesOnAtTheNextRowCountingCodePoints) {
  con.print_at(4, 38, "ąęłśź");
  EXPECT_EQ(testing::cells(row(4), 38, 40), "ąęł");
  EXPECT_EQ(row(5), padded("śź"));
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
