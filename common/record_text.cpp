// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/record_text.h"

#include <array>
#include <stdexcept>

#include "common/font.h"
#include "common/utf8.h"

namespace slate {

namespace {
// Windows code page 1254 from byte 128 to 255; its seven unassigned bytes read as the
// control codes of their own number (as Windows reads them), so that every byte read from
// a file has a character and writes back as itself.
constexpr std::array<char32_t, 128> high_half = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x008D, 0x008E, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x011E, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x0130, 0x015E, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x011F, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x0131, 0x015F, 0x00FF,
};
}  // namespace

std::optional<unsigned char> record_byte(char32_t code) {
  if (code < 0x80) return static_cast<unsigned char>(code);
  for (std::size_t i = 0; i < high_half.size(); ++i)
    if (high_half[i] == code) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

std::string utf8_from_record(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    append_utf8(out, b < 0x80 ? char32_t{b} : high_half[b - 0x80]);
  }
  return out;
}

std::optional<std::string> record_from_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t code = next_code_point(text, pos);
    const std::optional<unsigned char> b = code == invalid_code ? std::nullopt : record_byte(code);
    if (!b) return std::nullopt;
    out += static_cast<char>(*b);
  }
  return out;
}

bool record_character(char32_t code) {
  if (code >= 32 && code < 127) return true;
  // Not the no-break space or the soft hyphen, which would look like no character.
  return code > 0xA0 && code != 0xAD && record_byte(code) && find_glyph(code);
}

bool record_letter(char32_t code) { return is_letter(code) && code != 0xAA && code != 0xBA && record_character(code); }

bool fits_record(std::string_view text, std::size_t cells) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count)
    if (!record_character(next_code_point(text, pos))) return false;
  return count <= cells;
}

std::string record_field(std::string_view text, std::size_t bytes) {
  std::optional<std::string> field = record_from_utf8(text);
  if (!field) throw std::invalid_argument("a name or class holds a letter scores.DAT cannot keep");
  field->resize(bytes, ' ');
  return *field;
}

}  // namespace slate
