// SPDX-License-Identifier: GPL-3.0-or-later
// The character set of the names and classes in scores.DAT: Windows code page 1254, one
// byte a character: ASCII, every letter of Latin-1 but the Icelandic ð Ð ý Ý þ Þ, Œ œ Š š Ÿ,
// and Turkish's ğ Ğ ı İ ş Ş, so every language Slate speaks in Latin letters but Polish.
// The programs only ever wrote ASCII there, which stays byte for byte.
// Every other place holds the text as UTF-8: the conversion happens only here, at the
// record's edge.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace slate {

// The byte of code page 1254 for the code point, or nothing when the set lacks it.
std::optional<unsigned char> record_byte(char32_t code);
// The UTF-8 of a record's bytes: ASCII as it stands, 128-255 as code page 1254 reads them.
// Every byte has a character, so the result is always well-formed UTF-8.
std::string utf8_from_record(std::string_view bytes);
// The record's bytes of UTF-8 text, one a code point; nothing when the text is not
// well-formed or holds a character code page 1254 lacks (Polish ł, Cyrillic): such a text
// is refused, never stored as something else.
std::optional<std::string> record_from_utf8(std::string_view text);

// Whether the code point may stand in a typed name or class: printable ASCII, or a
// character of Latin-1 the record keeps and the console's font draws (not the
// non-breaking space or the soft hyphen, which would look like no character), or the
// dotless ı.
bool record_character(char32_t code);
// Whether the code point is a letter of a name: A-Z, a-z, and the record's accented ones.
bool record_letter(char32_t code);
// Whether TEXT is well-formed UTF-8 of record characters, at most CELLS of them.
bool fits_record(std::string_view text, std::size_t cells);

// The field of a record: the code page 1254 bytes of TEXT, cut to BYTES and blank-filled.
// TEXT holds only characters the set has (fits_record); any other is refused with
// std::invalid_argument, so that no record is written under another's name.
std::string record_field(std::string_view text, std::size_t bytes);

}  // namespace slate
