// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/key_notation.h"

#include <algorithm>
#include <utility>

#include "common/key_texts.h"
#include "common/utf8.h"

namespace slate {

namespace {
const std::vector<std::pair<std::string, std::string>>& names() {
  // Built on first use and not changed afterwards, so the pointers that named() hands out stay
  // valid.
  static const std::vector<std::pair<std::string, std::string>> n = [] {
    using namespace scan_code;
    std::vector<std::pair<std::string, std::string>> v{{"ESC", escape},
                                                       {"ENTER", enter},
                                                       {"BS", backspace},
                                                       {"TAB", tab},
                                                       {"SPACE", " "},
                                                       {"LB", "{"},
                                                       {"UP", extended_key(up)},
                                                       {"DOWN", extended_key(down)},
                                                       {"LEFT", extended_key(left)},
                                                       {"RIGHT", extended_key(right)},
                                                       {"HOME", extended_key(home)},
                                                       {"END", extended_key(end)},
                                                       {"DEL", extended_key(del)}};
    // F1 has scan code 59, so F10 gets 59 + 10 - 1 = 68.
    for (int f = 1; f <= 10; ++f) v.emplace_back("F" + std::to_string(f), extended_key(f1 + f - 1));
    return v;
  }();
  return n;
}

// The key of a {NAME}, or nullptr.
const std::string* named(std::string_view name) {
  // The match is exact, including case: "ESC" is found, "esc" and an empty name are not.
  for (auto& [n, k] : names())
    if (n == name) return &k;
  return nullptr;
}

bool line_end(char c) { return c == '\n' || c == '\r'; }

// A name as a message shows it: a few characters, each printable.
std::string shown(std::string_view name) {
  constexpr std::size_t kShown = 10;
  std::string s;
  // Bytes of 128 and above fail this test whether char is signed or not, so the message stays
  // printable.
  for (char c : name.substr(0, kShown)) s += c >= 32 && c < 127 ? c : '?';
  if (name.size() > kShown) s += "...";
  return s;
}

// Every "{" opens a known name closed on its line.
bool check(std::string_view text, std::string* error) {
  // Looks at the whole text, so an error on the first line of several also names its line.
  const bool lines = text.find('\n') != std::string_view::npos;
  std::size_t line = 1, line_start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
    if (text[i] != '{') continue;
    // The search stops at a line end, so a name cannot run on to the next line. With nothing
    // found, min turns npos into the text's size and the substr below stays in range.
    const std::size_t end = std::min(text.find_first_of("}\r\n", i + 1), text.size());
    const bool closed = end < text.size() && text[end] == '}';
    const std::string_view name = text.substr(i + 1, end - i - 1);
    if (closed && named(name)) {
      // The loop's ++i then steps past the "}". A "}" outside a name is an ordinary key.
      i = end;
      continue;
    }
    if (error) {
      const std::string where =
          lines ? "line " + std::to_string(line) + ", character " + std::to_string(i - line_start + 1)
                : "character " + std::to_string(i + 1);
      *error =
          (closed ? "unknown key name {" + shown(name) + "}" : "unclosed key name {" + shown(name)) + " at " + where;
    }
    return false;
  }
  return true;
}
}  // namespace

bool KeyScript::append(std::string text, bool line_ends_are_keys, std::string* error) {
  // Must come before the line ends are dropped: positions count them, and a name split over two
  // lines would otherwise join up. Each appended text is checked alone, so a name cannot span two
  // calls either.
  if (!check(text, error)) return false;
  if (!line_ends_are_keys) std::erase_if(text, line_end);
  if (text_.empty())
    text_ = std::move(text);
  else
    text_ += text;
  return true;
}

std::string KeyScript::next(std::size_t* at) const {
  if (*at >= text_.size()) return "";
  const char c = text_[*at];
  if (c != '{') {
    // A character is one key however many bytes its UTF-8 takes; a byte that begins no
    // character is a key of its own, as it always was.
    const std::size_t from = *at;
    next_code_point(text_, *at);
    return text_.substr(from, *at - from);
  }
  // Checked when appended: the name is known and closed.
  const std::size_t close = text_.find('}', *at + 1);
  const std::string* key =
      close == std::string::npos ? nullptr : named(std::string_view(text_).substr(*at + 1, close - *at - 1));
  *at = key ? close + 1 : text_.size();
  return key ? *key : "";
}

std::vector<std::string> KeyScript::keys() const {
  std::vector<std::string> out;
  for (std::size_t at = 0; more(at);) out.push_back(next(&at));
  return out;
}

bool parse_keys(const std::string& text, std::vector<std::string>& keys, std::string* error) {
  KeyScript script;
  if (!script.append(text, true, error)) return false;
  for (std::size_t at = 0; script.more(at);) keys.push_back(script.next(&at));
  return true;
}

std::string key_notation(const std::string& key) {
  if (key == "{") return "{LB}";
  // SPACE is passed over so that a blank is written as itself, which parses back to the same key.
  for (auto& [n, k] : names())
    if (k == key && n != "SPACE") return "{" + n + "}";
  return key;
}

const std::vector<std::string>& named_keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> v;
    for (auto& nk : names()) v.push_back(nk.second);
    return v;
  }();
  return keys;
}

}  // namespace slate
