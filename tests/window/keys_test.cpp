// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/keys.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/key_texts.h"

namespace slate {
namespace {

SDL_Event key_down(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
  // Zeroed first, so that fields not set here hold no stray values.
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event text_input(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // Copies at most one byte less than the array holds; the zeroed event supplies the terminator.
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

const auto ext = extended_key;
using Keys = std::vector<std::string>;

// The expected keys are a list because one text event can carry several characters, and many
// events give none.
struct KeyCase {
  const char* what;
  SDL_Event event;
  Keys keys;
};

TEST(KeyText, EventsBecomeConsoleKeyTexts) {
  const KeyCase cases[] = {
      // Printable keys come from text input only, with their case.
      {"letter", text_input("a"), {"a"}},
      {"capital", text_input("B"), {"B"}},
      {"space", text_input(" "), {" "}},
      {"digit", text_input("7"), {"7"}},
      {"two characters at once", text_input("ab"), {"a", "b"}},
      // Any other character is its UTF-8, one key each, whether the font draws it or not:
      // what it may stand for is the program's to decide.
      {"accented letter", text_input("é"), {"é"}},
      {"division sign", text_input("÷"), {"÷"}},
      {"letter and combining accent", text_input("e\u0301"), {"e", "\u0301"}},
      {"a letter no code page has", text_input("ł€"), {"ł", "€"}},
      {"beyond the first plane", text_input("\U0001F600"), {"\U0001F600"}},
      {"control characters", text_input("\x7f\u0085"), {}},
      {"letter key down", key_down(SDLK_a), {}},
      {"shifted letter key down", key_down(SDLK_a, KMOD_LSHIFT), {}},
      {"space key down", key_down(SDLK_SPACE), {}},
      // Keys without a character.
      {"enter", key_down(SDLK_RETURN), {"\r"}},
      {"keypad enter", key_down(SDLK_KP_ENTER), {"\r"}},
      {"held enter repeats", key_down(SDLK_RETURN, KMOD_NONE, true), {"\r"}},
      {"escape", key_down(SDLK_ESCAPE), {"\x1b"}},
      {"backspace", key_down(SDLK_BACKSPACE), {"\b"}},
      {"tab", key_down(SDLK_TAB), {"\t"}},
      {"shift tab", key_down(SDLK_TAB, KMOD_LSHIFT), {ext(15)}},
      {"ctrl c", key_down(SDLK_c, KMOD_LCTRL), {"\x03"}},
      {"altgr (ctrl alt) c", key_down(SDLK_c, KMOD_LCTRL | KMOD_RALT), {}},
      {"F1", key_down(SDLK_F1), {ext(59)}},
      {"F5", key_down(SDLK_F5), {ext(63)}},
      {"F10", key_down(SDLK_F10), {ext(68)}},
      {"F12", key_down(SDLK_F12), {}},
      {"up", key_down(SDLK_UP), {ext(72)}},
      {"left", key_down(SDLK_LEFT), {ext(75)}},
      {"right", key_down(SDLK_RIGHT), {ext(77)}},
      {"down", key_down(SDLK_DOWN), {ext(80)}},
      {"home", key_down(SDLK_HOME), {ext(71)}},
      {"end", key_down(SDLK_END), {ext(79)}},
      {"delete", key_down(SDLK_DELETE), {ext(83)}},
      {"keypad 8, num lock off", key_down(SDLK_KP_8), {ext(72)}},
      {"keypad 8, num lock on", key_down(SDLK_KP_8, KMOD_NUM), {}},  // "8" comes as text
      // The full-screen switch never reaches the program, not even while held.
      {"F11", key_down(SDLK_F11), {}},
      {"held F11", key_down(SDLK_F11, KMOD_NONE, true), {}},
      {"alt enter", key_down(SDLK_RETURN, KMOD_LALT), {}},
      {"held alt enter", key_down(SDLK_RETURN, KMOD_RALT, true), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(key_texts(c.event), c.keys) << c.what;

  SDL_Event up = key_down(SDLK_RETURN);
  up.type = SDL_KEYUP;
  EXPECT_EQ(key_texts(up), Keys{}) << "key release";
}

// On a Russian layout the letter keys type their Latin letter, in the case typed: the text
// input that follows a key press is that key's.
TEST(KeyText, ACyrillicLetterIsTheLatinLetterOfItsKey) {
  const auto typed = [](SDL_Scancode place, Uint16 mod, const char* text) {
    SDL_Event press = key_down(SDLK_UNKNOWN, mod);
    press.key.keysym.scancode = place;
    key_texts(press);
    return key_texts(text_input(text));
  };
  EXPECT_EQ(typed(SDL_SCANCODE_C, KMOD_NONE, "с"), std::vector<std::string>{"c"});
  EXPECT_EQ(typed(SDL_SCANCODE_Y, KMOD_LSHIFT, "Н"), std::vector<std::string>{"Y"});
  EXPECT_EQ(typed(SDL_SCANCODE_LEFTBRACKET, KMOD_NONE, "х"), std::vector<std::string>{"х"}) << "no Latin letter there";
  EXPECT_EQ(typed(SDL_SCANCODE_E, KMOD_NONE, "é"), std::vector<std::string>{"é"}) << "other letters as typed";
}

TEST(KeyText, WindowTogglesOncePerPress) {
  EXPECT_TRUE(is_fullscreen_toggle(key_down(SDLK_F11)));
  EXPECT_TRUE(is_fullscreen_toggle(key_down(SDLK_RETURN, KMOD_LALT)));
  EXPECT_TRUE(is_fullscreen_toggle(key_down(SDLK_KP_ENTER, KMOD_RALT)));
  // A held key sends repeated key-downs; counting them would flip the window back and forth.
  EXPECT_FALSE(is_fullscreen_toggle(key_down(SDLK_F11, KMOD_NONE, true)));
  EXPECT_FALSE(is_fullscreen_toggle(key_down(SDLK_RETURN)));
  EXPECT_FALSE(is_fullscreen_toggle(text_input("a")));
  EXPECT_FALSE(is_fullscreen_toggle(key_down(SDLK_F12)));

  EXPECT_TRUE(is_mute_toggle(key_down(SDLK_F12)));
  // Shift does not matter for the sound switch.
  EXPECT_TRUE(is_mute_toggle(key_down(SDLK_F12, KMOD_LSHIFT)));
  EXPECT_FALSE(is_mute_toggle(key_down(SDLK_F12, KMOD_NONE, true)));
  EXPECT_FALSE(is_mute_toggle(key_down(SDLK_F10)));
  EXPECT_FALSE(is_mute_toggle(key_down(SDLK_F11)));
}

// \x80 has the form of a continuation byte with no lead before it, and \xc3 announces one more
// byte where the text ends. Neither may swallow the x.
TEST(KeyText, MalformedTextIsSkippedNotMisread) {
  // A stray continuation byte and a cut-off sequence around real letters.
  EXPECT_EQ(key_texts(text_input("\x80x\xc3")), Keys{"x"});
}

}  // namespace
}  // namespace slate
