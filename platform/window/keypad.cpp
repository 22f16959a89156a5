// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/keypad.h"

#include <algorithm>

namespace slate {

namespace {

// Four keys a row; "go on" takes a whole row.
constexpr int kColumns = 4;
constexpr int kSmallestKey = 24;  // window pixels: below this the pad is not drawn beside
constexpr int kGap = 4;

// The keys above "go on", four a row: a label of its own, or one of the language's words.
enum class Word { none, stop, back, enter, yes, no };
struct KeyName {
  const char* label;
  const char* key;
  Word word = Word::none;
};
constexpr KeyName kMainKeys[] = {{"7", "7"}, {"8", "8"}, {"9", "9"},          {"", "\b", Word::back},
                                 {"4", "4"}, {"5", "5"}, {"6", "6"},          {"", "\x1b", Word::stop},
                                 {"1", "1"}, {"2", "2"}, {"3", "3"},          {"", "\r", Word::enter},
                                 {"0", "0"}, {"C", "c"}, {"", "", Word::yes}, {"", "", Word::no}};
constexpr int kMainRows = 5;    // the four rows above and "go on"
constexpr int kLetterRows = 7;  // 26 letters four a row

// A letter in capitals, for the label of the key that types it (ASCII: the yes and no
// letters of the languages are).
std::string capital(std::string letter) {
  for (char& c : letter)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return letter;
}

}  // namespace

bool pad_fits_beside(int window_w, int window_h) {
  const Rect picture = letterbox(window_w, window_h);
  const int right_border = window_w - picture.x - picture.w;
  return right_border >= kColumns * kSmallestKey + 2 * kGap;
}

PadLayout pad_layout(int window_w, int window_h, bool letters, const PadWords& words) {
  PadLayout l;
  const int rows = kMainRows + (letters ? kLetterRows : 0);
  Rect picture = letterbox(window_w, window_h);
  int pad_w = window_w - picture.x - picture.w;
  if (!pad_fits_beside(window_w, window_h)) {
    // The picture makes room: a fifth of the window is the pad's.
    pad_w = window_w / 5;
    picture = letterbox(window_w - pad_w, window_h);
  }
  l.picture = picture;
  const int area_x = picture.x + picture.w;
  const int area_w = window_w - area_x;
  const int key = std::max(1, std::min((area_w - kGap) / kColumns, (window_h - kGap) / rows) - kGap);
  const int pitch = key + kGap;
  const int pad_h = rows * pitch + kGap, pad_width = kColumns * pitch + kGap;
  l.pad = {area_x + (area_w - pad_width) / 2, (window_h - pad_h) / 2, pad_width, pad_h};
  l.label_scale = std::max(1, key / 20);
  auto place = [&](int row, int column, int span, std::string label, std::string text) {
    l.keys.push_back({{l.pad.x + kGap + column * pitch, l.pad.y + kGap + row * pitch, span * pitch - kGap, key},
                      std::move(label),
                      std::move(text)});
  };
  int at = 0;
  for (const KeyName& k : kMainKeys) {
    std::string label = k.label, key = k.key;
    switch (k.word) {
      case Word::none:
        break;
      case Word::stop:
        label = words.stop;
        break;
      case Word::back:
        label = words.back;
        break;
      case Word::enter:
        label = words.enter;
        break;
      case Word::yes:
        key = words.yes, label = capital(words.yes);
        break;
      case Word::no:
        key = words.no, label = capital(words.no);
        break;
    }
    place(at / kColumns, at % kColumns, 1, label, key);
    ++at;
  }
  place(4, 0, kColumns, words.go_on, " ");
  if (letters)
    for (int i = 0; i < 26; ++i) {
      std::string letter(1, static_cast<char>('A' + i));
      place(kMainRows + i / kColumns, i % kColumns, 1, letter, letter);
    }
  return l;
}

std::string pad_key_at(const PadLayout& layout, int x, int y) {
  for (const PadKey& k : layout.keys)
    if (x >= k.box.x && x < k.box.x + k.box.w && y >= k.box.y && y < k.box.y + k.box.h) return k.key;
  return "";
}

}  // namespace slate
