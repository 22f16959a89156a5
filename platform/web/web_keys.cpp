#include "platform/web/web_keys.h"

#include <array>
#include <string_view>
#include <utility>

namespace slate {
namespace {

std::string extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

constexpr std::array<std::pair<std::string_view, int>, 10> cursor_keys{{
    {"Home", 71}, {"ArrowUp", 72}, {"PageUp", 73}, {"ArrowLeft", 75}, {"ArrowRight", 77},
    {"End", 79}, {"ArrowDown", 80}, {"PageDown", 81}, {"Insert", 82}, {"Delete", 83},
}};

}  // namespace

std::string console_key_text(const BrowserKey& press) {
  const std::string& k = press.key;
  // Browser and system shortcuts stay with the browser; AltGr (Ctrl and Alt) types.
  const bool altgr = press.ctrl && press.alt;
  if (press.meta || (!altgr && (press.ctrl || press.alt))) return "";
  if (k.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(k[0]);
    return c >= 32 && c <= 126 ? k : "";
  }
  if (altgr) return "";
  if (k == "Enter") return "\r";
  if (k == "Escape") return "\x1b";
  if (k == "Backspace") return "\b";
  if (k == "Tab") return press.shift ? extended(15) : "\t";
  if (k.size() >= 2 && k.size() <= 3 && k[0] == 'F') {
    int n = 0;
    for (std::size_t i = 1; i < k.size(); ++i) {
      if (k[i] < '0' || k[i] > '9') return "";
      n = n * 10 + (k[i] - '0');
    }
    return n >= 1 && n <= 10 ? extended(58 + n) : "";
  }
  for (const auto& [name, scan] : cursor_keys)
    if (k == name) return extended(scan);
  return "";
}

}  // namespace slate
