// SPDX-License-Identifier: GPL-3.0-or-later
// The key notation of scripts and the interactive protocol: every character (a code point
// of UTF-8, "ë" too) is the key of that character; {ESC} {ENTER} {BS} {TAB} {SPACE} {F1}..{F10} {UP} {DOWN} {LEFT}
// {RIGHT} {HOME} {END} {DEL} name keys, {LB} is "{". A key name ends on its own line.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace slate {

// Keys in the notation, kept as the checked text itself and decoded one key at a time, so
// a script of any length costs about a byte of memory a key.
class KeyScript {
 public:
  // Checks `text` and appends it. On a malformed name returns false, leaves the script as
  // it was and sets *error to one short printable line naming the position ("at character
  // 7", or "at line 2, character 7" in a text of several lines). With `line_ends_are_keys`
  // false, line ends are dropped (a key file's lines).
  bool append(std::string text, bool line_ends_are_keys, std::string* error);
  bool empty() const { return text_.empty(); }
  // The key that starts at *at (0 for the first) and moves *at past it; "" at the end.
  std::string next(std::size_t* at) const;
  // Whether a key starts at `at`.
  bool more(std::size_t at) const { return at < text_.size(); }
  // Every key, decoded (for short scripts and tests).
  std::vector<std::string> keys() const;

 private:
  std::string text_;
};

// Appends the keys of `text` to `keys`; false (and *error set, as KeyScript::append sets
// it) on an unknown or unclosed {NAME}, with `keys` then unchanged.
bool parse_keys(const std::string& text, std::vector<std::string>& keys, std::string* error);
// The notation of one key (the inverse of parse_keys).
std::string key_notation(const std::string& key);
// Every named key, for random testing.
const std::vector<std::string>& named_keys();

}  // namespace slate
