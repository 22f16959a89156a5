// SPDX-License-Identifier: GPL-3.0-or-later
// The key texts the console's keyboard delivers (Device::poll_key): one place for the
// devices that make them, the key notation that names them and the programs that read
// them. Printable keys are their own character, in UTF-8 (one code point a key, "é" too),
// and need no name here.
#pragma once
#include <string>

#include "common/utf8.h"

namespace slate {

inline constexpr char escape[] = "\x1b";
inline constexpr char enter[] = "\r";
inline constexpr char backspace[] = "\b";
inline constexpr char tab[] = "\t";

// Function and cursor keys are "\0" followed by their scan code.
namespace scan_code {
inline constexpr int shift_tab = 15;
inline constexpr int f1 = 59;  // F1-F10 are 59-68
inline constexpr int home = 71, up = 72, page_up = 73, left = 75, right = 77;
inline constexpr int end = 79, down = 80, page_down = 81, insert = 82, del = 83;
}  // namespace scan_code

// The key text of a function or cursor key.
inline std::string extended_key(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

// What read_digit leaves in `key` for a skip count asked for (C, or Backspace).
inline constexpr char skip_count_request[] = "15";

// The one character a printable key types (a code point, "é" too), or 0 for a named key.
inline char32_t typed_character(const std::string& key) {
  if (key.empty()) return 0;
  std::size_t pos = 0;
  const char32_t c = next_code_point(key, pos);
  return pos == key.size() && c != invalid_code && c >= 32 && c != 127 ? c : 0;
}

// The key text of a Cyrillic letter typed on the letter key that carries LATIN_LOWER
// ('a'-'z') too: that Latin letter, in the case typed. The programs' keys are Latin (C, Y, N,
// and the letters a results file keeps), so a child on a Russian layout types them without
// switching layouts, as the keyboard's two legends show; any other text as typed.
inline std::string latin_key_for(const std::string& typed, char latin_lower) {
  const char32_t c = typed_character(typed);
  if (c < 0x400 || c > 0x4FF || latin_lower < 'a' || latin_lower > 'z') return typed;
  const bool capital = c < 0x430 || (c >= 0x460 && c % 2 == 0);  // Ѐ-Я, then pairs
  return std::string(1, capital ? static_cast<char>(latin_lower - 'a' + 'A') : latin_lower);
}

// Whether the key is one of the digits 0-9.
inline bool is_digit(const std::string& key) { return key.size() == 1 && key[0] >= '0' && key[0] <= '9'; }

}  // namespace slate
