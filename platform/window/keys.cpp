// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/keys.h"

#include <string_view>
#include <utility>

#include "common/key_texts.h"
#include "common/utf8.h"

namespace slate {
namespace {

// The code points of UTF-8 text; malformed bytes are skipped.
std::vector<char32_t> decode_utf8(const char* s) {
  std::vector<char32_t> out;
  const std::string_view text(s);
  for (std::size_t pos = 0; pos < text.size();)
    if (char32_t cp = next_code_point(text, pos); cp != invalid_code) out.push_back(cp);
  return out;
}

// Cursor-pad keys and the keypad with Num Lock off.
int cursor_scan(SDL_Keycode sym, bool num_lock) {
  using namespace scan_code;
  switch (sym) {
    case SDLK_HOME:
      return home;
    case SDLK_UP:
      return up;
    case SDLK_PAGEUP:
      return page_up;
    case SDLK_LEFT:
      return left;
    case SDLK_RIGHT:
      return right;
    case SDLK_END:
      return end;
    case SDLK_DOWN:
      return down;
    case SDLK_PAGEDOWN:
      return page_down;
    case SDLK_INSERT:
      return insert;
    case SDLK_DELETE:
      return del;
    default:
      break;
  }
  if (num_lock) return 0;  // the keypad types digits, which arrive as text
  switch (sym) {
    case SDLK_KP_7:
      return home;
    case SDLK_KP_8:
      return up;
    case SDLK_KP_9:
      return page_up;
    case SDLK_KP_4:
      return left;
    case SDLK_KP_6:
      return right;
    case SDLK_KP_1:
      return end;
    case SDLK_KP_2:
      return down;
    case SDLK_KP_3:
      return page_down;
    case SDLK_KP_0:
      return insert;
    case SDLK_KP_PERIOD:
      return del;
    default:
      return 0;
  }
}

std::vector<std::string> key_down(const SDL_Keysym& key) {
  const bool alt = key.mod & KMOD_ALT;
  const bool ctrl = key.mod & KMOD_CTRL;
  const bool shift = key.mod & KMOD_SHIFT;
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return {enter};
    case SDLK_ESCAPE:
      return {escape};
    case SDLK_BACKSPACE:
      return {backspace};
    case SDLK_TAB:
      return {shift ? extended_key(scan_code::shift_tab) : tab};
    default:
      break;
  }
  if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10) return {extended_key(scan_code::f1 + (key.sym - SDLK_F1))};
  if (int scan = cursor_scan(key.sym, key.mod & KMOD_NUM)) return {extended_key(scan)};
  // Ctrl with a letter gives its control character (Ctrl+A is 1), as on the console; no
  // text event arrives for these. Alt is excluded, since Ctrl+Alt is AltGr on some systems.
  if (ctrl && !alt && key.sym >= SDLK_a && key.sym <= SDLK_z) {
    return {std::string(1, static_cast<char>(key.sym - SDLK_a + 1))};
  }
  return {};
}

// The Latin letter ('a'-'z') of the letter key last pressed, 0 after any other: the text
// input that follows a key press comes from that key. Events are read on one thread.
char last_letter_key = 0;

// F11 or Alt+Enter: taken by the window for full screen, never a key of the program.
bool toggle_key(const SDL_Keysym& key) {
  if (key.sym == SDLK_F11) return true;
  return (key.mod & KMOD_ALT) && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER);
}

}  // namespace

std::string console_char(char32_t cp) {
  // Control characters (C0, DEL and C1) are no printable key; a surrogate or a code past
  // Unicode is no character at all.
  if (cp < 32 || (cp >= 127 && cp < 0xA0) || (cp >= 0xD800 && cp < 0xE000) || cp > 0x10FFFF) return "";
  std::string text;
  append_utf8(text, cp);
  return text;
}

bool is_fullscreen_toggle(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN && !event.key.repeat && toggle_key(event.key.keysym);
}

bool is_mute_toggle(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F12;
}

std::vector<std::string> key_texts(const SDL_Event& event) {
  if (event.type == SDL_TEXTINPUT) {
    std::vector<std::string> keys;
    for (char32_t cp : decode_utf8(event.text.text)) {
      if (std::string c = console_char(cp); !c.empty()) keys.push_back(latin_key_for(c, last_letter_key));
    }
    return keys;
  }
  if (event.type != SDL_KEYDOWN) return {};
  const SDL_Scancode scan = event.key.keysym.scancode;
  last_letter_key =
      scan >= SDL_SCANCODE_A && scan <= SDL_SCANCODE_Z ? static_cast<char>('a' + (scan - SDL_SCANCODE_A)) : 0;
  // A held toggle repeats; the repeats must not reach the program either.
  if (toggle_key(event.key.keysym)) return {};
  return key_down(event.key.keysym);
}

}  // namespace slate
