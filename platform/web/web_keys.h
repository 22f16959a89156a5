// SPDX-License-Identifier: GPL-3.0-or-later
// A browser key press turned into the console's key text. Kept apart from the device so
// that it builds and is tested natively, without a browser.
#pragma once
#include <string>
#include <string_view>

namespace slate {

struct BrowserKey {
  std::string key;  // KeyboardEvent.key: "a", "Enter", "ArrowUp", "F1", " ", ...
  bool ctrl = false, alt = false, shift = false, meta = false;
};

// The key text the console receives for the press, or "" when the page leaves the press
// to the browser: keys with no console meaning, and shortcuts held with Ctrl, Alt or the
// system key (Ctrl+Alt together is AltGr on many layouts and types its character).
// Printable keys are their character in UTF-8 (one code point, controls aside), Enter "\r", Escape "\x1b", Backspace
// "\b", Tab "\t" (Shift+Tab "\0" 15), function keys F1-F10 and the cursor keys "\0" followed by the scan code, as on
// the console's keyboard. CODE is KeyboardEvent.code, the key's place ("KeyC"; "" when not
// known): a Cyrillic letter on a letter key is that key's Latin letter (latin_key_for).
std::string console_key_text(const BrowserKey& press, std::string_view code = "");

}  // namespace slate
