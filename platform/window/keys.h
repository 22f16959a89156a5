// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard events turned into the console's key texts.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

namespace slate {

// The key texts one SDL event stands for, in order; empty for events that are no key
// (key releases, the full-screen toggle, keys with no console meaning).
// Printable characters come only from SDL_TEXTINPUT, so a letter is never delivered
// twice; SDL_KEYDOWN supplies Enter, Escape, Backspace, Tab, control letters and the
// function and cursor keys ("\0" followed by the scan code). A Cyrillic letter typed on a
// letter key is that key's Latin letter (latin_key_for).
std::vector<std::string> key_texts(const SDL_Event& event);

// F11 or Alt+Enter, pressed (not auto-repeated): switches full screen on or off.
bool is_fullscreen_toggle(const SDL_Event& event);
// F12, pressed (not auto-repeated): switches the sound off or on. F1-F10 belong to the
// programs; F12 never reaches them.
bool is_mute_toggle(const SDL_Event& event);

// The key text of one typed Unicode code point: its UTF-8, one key a character (the
// console's text is UTF-8); "" for a control character, which is no printable key.
std::string console_char(char32_t code_point);

}  // namespace slate
