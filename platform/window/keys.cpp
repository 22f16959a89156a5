// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/keys.h"

#include <array>

#include "common/key_texts.h"

namespace slate {
namespace {

// Code page 437 from 128 to 175 and from 224 to 255: letters with accents, currency,
// Greek and mathematical signs. The box-drawing block between them is not typed.
constexpr std::array<char32_t, 48> cp437_high_a = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»'};
constexpr std::array<char32_t, 32> cp437_high_b = {U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ',     U'Ω',
                                                   U'δ', U'∞', U'φ', U'ε', U'∩', U'≡', U'±', U'≥', U'≤', U'⌠',     U'⌡',
                                                   U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00a0'};

// Decodes UTF-8; malformed bytes are skipped.
std::vector<char32_t> decode_utf8(const char* s) {
  std::vector<char32_t> out;
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  while (*p) {
    unsigned char b = *p;
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      ++p;
      continue;
    }
    char32_t cp = extra == 0 ? b : b & (0x3f >> extra);
    int i = 1;
    for (; i <= extra && (p[i] & 0xc0) == 0x80; ++i) cp = (cp << 6) | (p[i] & 0x3f);
    if (i <= extra) {
      p += i;
      continue;
    }
    out.push_back(cp);
    p += extra + 1;
  }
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

// F11 or Alt+Enter: taken by the window for full screen, never a key of the program.
bool toggle_key(const SDL_Keysym& key) {
  if (key.sym == SDLK_F11) return true;
  return (key.mod & KMOD_ALT) && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER);
}

}  // namespace

unsigned char console_char(char32_t cp) {
  if (cp >= 32 && cp <= 126) return static_cast<unsigned char>(cp);
  for (std::size_t i = 0; i < cp437_high_a.size(); ++i) {
    if (cp437_high_a[i] == cp) return static_cast<unsigned char>(128 + i);
  }
  for (std::size_t i = 0; i < cp437_high_b.size(); ++i) {
    if (cp437_high_b[i] == cp) return static_cast<unsigned char>(224 + i);
  }
  return 0;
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
      if (unsigned char c = console_char(cp)) keys.emplace_back(1, static_cast<char>(c));
    }
    return keys;
  }
  if (event.type != SDL_KEYDOWN) return {};
  // A held toggle repeats; the repeats must not reach the program either.
  if (toggle_key(event.key.keysym)) return {};
  return key_down(event.key.keysym);
}

}  // namespace slate
