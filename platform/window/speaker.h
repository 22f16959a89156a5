// SPDX-License-Identifier: GPL-3.0-or-later
// The console's loudspeaker as a square-wave synthesiser that renders into a buffer.
// It knows nothing of audio devices: the window feeds it from the audio callback, tests
// render it directly. Not thread-safe; the owner guards it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

#include "common/sound.h"

namespace slate {

class Speaker {
 public:
  // ramp_ms: time the volume takes to rise from silence to full (and fall back), so that
  // starting and stopping a tone does not click.
  explicit Speaker(int sample_rate, double ramp_ms = 1.5, std::int16_t amplitude = 6000);

  // Appends the sound's notes behind those still to be played. A beep without notes plays
  // 800 Hz for 250 ms. Sounds that would make more than max_queued_seconds wait are dropped.
  void queue(const Sound& sound);
  // Renders the next n mono samples; silence when nothing is queued.
  void render(std::int16_t* out, std::size_t n);
  // Nothing queued and the last tone has died away.
  bool idle() const { return notes_.empty() && gain_ == 0; }

  int sample_rate() const { return rate_; }
  // Largest change of the volume envelope from one sample to the next, in sample units.
  double ramp_step() const { return step_ * amplitude_; }

  static constexpr double max_queued_seconds = 10;

 private:
  struct Segment {
    double frequency;       // 0: silent throughout
    std::int64_t sounding;  // samples of tone from the start of the segment
    std::int64_t length;    // samples until the next segment starts
  };

  int rate_;
  double step_;
  double amplitude_;
  std::deque<Segment> notes_;
  std::int64_t queued_samples_ = 0;  // total length of notes_, less what was played
  std::int64_t position_ = 0;        // samples played of notes_.front()
  double carry_ = 0;                 // rounding left over from the previous note's length
  double frequency_ = 0;             // of the tone sounding or dying away
  double phase_ = 0;                 // in cycles, [0, 1)
  double gain_ = 0;                  // envelope, 0 to 1
};

}  // namespace slate
