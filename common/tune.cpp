// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/tune.h"

#include <cctype>
#include <cmath>

namespace slate {

double note_frequency_hz(int note) {
  if (note <= 0) return 0;
  // Equal temperament from A above middle C (note 46, 440 Hz): a rounded middle C as the
  // base would put the higher notes a hundredth of a hertz out.
  return 440.0 * std::pow(2.0, (note - 46) / 12.0);
}

Sound beep_sound() {
  Sound s;
  s.beep = true;
  s.notes.push_back({800.0, 250.0, 250.0});
  return s;
}

Sound parse_tune(const std::string& text) {
  Sound sound;
  sound.text = text;
  double length = 4;  // a quarter note until an "L" says otherwise
  std::size_t i = 0;
  auto number = [&](long fallback) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return fallback;
    long v = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      if (v < 100000) v = v * 10 + (text[i] - '0');
      ++i;
    }
    return v;
  };
  while (i < text.size()) {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i++])));
    switch (c) {
      case 'M':  // a music mode letter follows (B background, F foreground, ...): all play in the background
        while (i < text.size() && text[i] == ' ') ++i;
        if (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
        break;
      case 'L': {
        long n = number(0);
        if (n >= 1 && n <= 64) length = static_cast<double>(n);
        break;
      }
      case 'N': {
        long n = number(-1);
        if (n < 0 || n > 84) break;  // out of range: ignored
        double ms = 2000.0 / length;
        sound.notes.push_back({note_frequency_hz(static_cast<int>(n)), ms, n == 0 ? 0.0 : ms * 7.0 / 8.0});
        break;
      }
      default:
        if (std::isalpha(static_cast<unsigned char>(c))) number(0);  // unknown element and its number
        break;
    }
  }
  return sound;
}

}  // namespace slate
