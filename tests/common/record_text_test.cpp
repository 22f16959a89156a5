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

TEST(CommonRecordText, TheOldKeyboardsLettersKeepTheirBytes) {
  // Code page 437's letters from 128 to 165, at their bytes: a record typed on the old
  // keyboard reads the same. 155, 157 and 158 were ¢ ¥ ₧, no letters, and differ.
  const char* const cp437_letters[] = {"Ç", "ü",     "é", "â",     "ä",     "à", "å", "ç", "ê", "ë", "è", "ï", "î",
                                       "ì", "Ä",     "Å", "É",     "æ",     "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö",
                                       "Ü", nullptr, "£", nullptr, nullptr, "ƒ", "á", "í", "ó", "ú", "ñ", "Ñ"};
  for (int i = 0; i < 38; ++i) {
    if (!cp437_letters[i]) continue;
    EXPECT_EQ(record_from_utf8(cp437_letters[i]), std::string(1, static_cast<char>(128 + i))) << cp437_letters[i];
  }
  // The letters code page 850 adds, for the languages Slate speaks.
  const std::pair<const char*, unsigned char> added[] = {
      {"ã", 0xC6}, {"õ", 0xE4}, {"Á", 0xB5}, {"Â", 0xB6}, {"À", 0xB7}, {"Ê", 0xD2}, {"Í", 0xD6}, {"Ó", 0xE0},
      {"Ô", 0xE2}, {"Ú", 0xE9}, {"ý", 0xEC}, {"ø", 0x9B}, {"ß", 0xE1}, {"ı", 0xD5}, {"ª", 0xA6}, {"º", 0xA7}};
  for (const auto& [letter, byte] : added)
    EXPECT_EQ(record_from_utf8(letter), std::string(1, static_cast<char>(byte))) << letter;
  EXPECT_EQ(utf8_from_record("Jo\xc6o"), "João");
  EXPECT_EQ(record_from_utf8("Room 5"), "Room 5") << "ASCII as it stands";
}

TEST(CommonRecordText, WhatTheSetLacksIsRefusedNotReplaced) {
  for (const char* text : {"Michał", "Şule", "Анна", "5€", "Zo\xc3", "\xff", "e\xcc\x81"})
    EXPECT_EQ(record_from_utf8(text), std::nullopt) << text;
  EXPECT_THROW(record_field("Michał", 7), std::invalid_argument);
  EXPECT_EQ(record_field("Zoë", 7), "Zo\x89    ");
  EXPECT_EQ(record_field("Joãozinho", 7), "Jo\xc6ozin");
}

TEST(CommonRecordText, AFieldCountsCharactersAndTakesOnlyWhatShows) {
  struct Case {
    const char* text;
    std::size_t cells;
    bool fits;
  };
  const Case cases[] = {
      {"Zoë", 3, true},           {"Joãozin", 7, true}, {"Joãozinh", 7, false}, {"", 7, true},
      {"5ª", 15, true},           {"Ana\tB", 7, false}, {"Ana\x7f", 7, false},  {"Ana\u00a0", 7, false},
      {"Ana\u00ad", 7, false},    {"ı", 1, true},       {"Michał", 7, false},   {"\u2500", 1, false},
      {"\xc3\xa9\xc3", 7, false},
  };
  for (const Case& c : cases) EXPECT_EQ(fits_record(c.text, c.cells), c.fits) << c.text;
  for (char32_t letter : {U'A', U'z', U'é', U'Ñ', U'ß', U'ÿ', U'ı'}) EXPECT_TRUE(record_letter(letter));
  for (char32_t other : {U'-', U'1', U'×', U'÷', U'ª', U'ł', U'µ'}) EXPECT_FALSE(record_letter(other));
}

}  // namespace
}  // namespace slate
