// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/web_keys.h"

#include <array>
#include <string_view>
#include <utility>

#include "common/key_texts.h"
#include "common/utf8.h"

namespace slate {
namespace {

constexpr std::array<std::pair<std::string_view, int>, 10> cursor_keys{{
    {"Home", scan_code::home},
    {"ArrowUp", scan_code::up},
    {"PageUp", scan_code::page_up},
    {"ArrowLeft", scan_code::left},
    {"ArrowRight", scan_code::right},
    {"End", scan_code::end},
    {"ArrowDown", scan_code::down},
    {"PageDown", scan_code::page_down},
    {"Insert", scan_code::insert},
    {"Delete", scan_code::del},
}};

}  // namespace

std::string console_key_text(const BrowserKey& press, std::string_view code) {
  const std::string& k = press.key;
  // Browser and system shortcuts stay with the browser; AltGr (Ctrl and Alt) types.
  const bool altgr = press.ctrl && press.alt;
  if (press.meta || (!altgr && (press.ctrl || press.alt))) return "";
  // One character (a code point, "é" too) is the key of that character, in UTF-8 as the
  // console's text is; a named key ("Enter") is several.
  std::size_t pos = 0;
  const char32_t c = k.empty() ? 0 : next_code_point(k, pos);
  if (pos == k.size() && c != invalid_code) {
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
      return latin_key_for(k, static_cast<char>(code[3] - 'A' + 'a'));
    return c >= 32 && (c < 127 || c >= 0xA0) ? k : "";
  }
  if (altgr) return "";
  if (k == "Enter") return enter;
  if (k == "Escape") return escape;
  if (k == "Backspace") return backspace;
  if (k == "Tab") return press.shift ? extended_key(scan_code::shift_tab) : tab;
  if (k.size() >= 2 && k.size() <= 3 && k[0] == 'F') {
    int n = 0;
    for (std::size_t i = 1; i < k.size(); ++i) {
      if (k[i] < '0' || k[i] > '9') return "";
      n = n * 10 + (k[i] - '0');
    }
    return n >= 1 && n <= 10 ? extended_key(scan_code::f1 + n - 1) : "";
  }
  for (const auto& [name, scan] : cursor_keys)
    if (k == name) return extended_key(scan);
  return "";
}

}  // namespace slate
