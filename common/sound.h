// SPDX-License-Identifier: GPL-3.0-or-later
// What the console sends to the speaker: a run of notes, played in the background.
#pragma once
#include <string>
#include <vector>

namespace slate {

struct Note {
  double frequency_hz = 0;  // 0 is a rest
  double length_ms = 0;     // time from the start of this note to the start of the next
  double sounding_ms = 0;   // how long the tone sounds within length_ms (the rest is silence)
};

struct Sound {
  std::vector<Note> notes;
  std::string text;   // the tune text as the program gave it; "" for the beep
  bool beep = false;  // the warning beep (800 Hz, a quarter of a second)
};

}  // namespace slate
