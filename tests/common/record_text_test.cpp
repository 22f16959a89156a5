// SPDX-License-Identifier: GPL-3.0-or-later
// The character set of scores.DAT's names and classes, and its conversion to and from the
// UTF-8 every other place holds.
#include "common/record_text.h"

#include <gtest/gtest.h>

#include "common/utf8.h"

namespace slate {
namespace {

TEST(CommonRecordText, EveryByteReadsAsOneCharacterAndWritesBackTheSame) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string text = utf8_from_record(byte);
    std::size_t pos = 0;
    const char32_t code = next_code_point(text, pos);
    EXPECT_NE(code, invalid_code) << b;
    EXPECT_EQ(pos, text.size()) << "one character for byte " << b;
    EXPECT_EQ(record_from_utf8(text), byte) << b;
  }
}

TEST(CommonRecordText, TheLanguagesLettersHaveTheirCodePage1254Bytes) {
  // A few of each language's letters, at the bytes code page 1254 gives them (the same as
  // Latin-1 for Western Europe's letters; Turkish's in place of the Icelandic ones).
  const std::pair<const char*, unsigned char> letters[] = {
      {"é", 0xE9}, {"ñ", 0xF1}, {"ü", 0xFC}, {"ç", 0xE7}, {"ã", 0xE3}, {"õ", 0xF5}, {"Á", 0xC1}, {"Ê", 0xCA},
      {"ß", 0xDF}, {"ë", 0xEB}, {"ì", 0xEC}, {"ÿ", 0xFF}, {"Ÿ", 0x9F}, {"œ", 0x9C}, {"Œ", 0x8C}, {"ğ", 0xF0},
      {"Ğ", 0xD0}, {"ı", 0xFD}, {"İ", 0xDD}, {"ş", 0xFE}, {"Ş", 0xDE}, {"ª", 0xAA}, {"º", 0xBA}, {"€", 0x80}};
  for (const auto& [letter, byte] : letters)
    EXPECT_EQ(record_from_utf8(letter), std::string(1, static_cast<char>(byte))) << letter;
  EXPECT_EQ(utf8_from_record("Jo\xe3o"), "João");
  EXPECT_EQ(utf8_from_record("Ay\xfe"
                             "e"),
            "Ayşe");
  EXPECT_EQ(record_from_utf8("Room 5"), "Room 5") << "ASCII as it stands";
}

TEST(CommonRecordText, WhatTheSetLacksIsRefusedNotReplaced) {
  for (const char* text : {"Michał", "Þóra", "Анна", "5₧", "Zo\xc3", "\xff", "e\xcc\x81"})
    EXPECT_EQ(record_from_utf8(text), std::nullopt) << text;
  EXPECT_THROW(record_field("Michał", 7), std::invalid_argument);
  EXPECT_EQ(record_field("Zoë", 7), "Zo\xeb    ");
  EXPECT_EQ(record_field("Joãozinho", 7), "Jo\xe3ozin");
}

TEST(CommonRecordText, AFieldCountsCharactersAndTakesOnlyWhatShows) {
  struct Case {
    const char* text;
    std::size_t cells;
    bool fits;
  };
  const Case cases[] = {
      {"Zoë", 3, true},      {"Joãozin", 7, true},       {"Joãozinh", 7, false},
      {"", 7, true},         {"5ª", 15, true},           {"Ana\tB", 7, false},
      {"Ana\x7f", 7, false}, {"Ana\u00a0", 7, false},    {"Ana\u00ad", 7, false},
      {"ı", 1, true},        {"Michał", 7, false},       {"Ayşe", 7, true},
      {"\u2500", 1, false},  {"\xc3\xa9\xc3", 7, false},
  };
  for (const Case& c : cases) EXPECT_EQ(fits_record(c.text, c.cells), c.fits) << c.text;
  for (char32_t letter : {U'A', U'z', U'é', U'Ñ', U'ß', U'ÿ', U'ı', U'İ', U'ş', U'Œ'})
    EXPECT_TRUE(record_letter(letter));
  for (char32_t other : {U'-', U'1', U'×', U'÷', U'ª', U'ł', U'ð', U'€'}) EXPECT_FALSE(record_letter(other));
}

}  // namespace
}  // namespace slate
