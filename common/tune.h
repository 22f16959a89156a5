// SPDX-License-Identifier: GPL-3.0-or-later
// The music notation of the console's tunes: "MB" (background), "L" n (following notes
// last 1/n of a whole note), "N" n (note n: n - 1 semitones above the lowest C; 37 is
// middle C; 0 is a rest). Either case, blanks ignored, other letters skipped with their
// numbers. Tempo 120 quarter notes a minute; each note sounds 7/8 of its length.
#pragma once
#include <string>

#include "common/sound.h"

namespace slate {

Sound parse_tune(const std::string& text);
double note_frequency_hz(int note);
Sound beep_sound();

}  // namespace slate
