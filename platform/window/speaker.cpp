// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/speaker.h"

#include <algorithm>
#include <cmath>

namespace slate {

Speaker::Speaker(int sample_rate, double ramp_ms, std::int16_t amplitude)
    : rate_(sample_rate), step_(1.0 / std::max(1.0, ramp_ms * sample_rate / 1000.0)), amplitude_(amplitude) {}

void Speaker::queue(const Sound& sound) {
  std::deque<Note> notes(sound.notes.begin(), sound.notes.end());
  if (sound.beep && notes.empty()) notes.push_back({800.0, 250.0, 250.0});

  const double per_ms = rate_ / 1000.0;
  double total = 0;
  for (const Note& n : notes) total += std::max(0.0, n.length_ms) * per_ms;
  if (queued_samples_ + total > max_queued_seconds * rate_) return;

  // Note lengths are rounded to whole samples, the rounding carried into the next note,
  // so that a tune's notes start exactly where their lengths add up to.
  if (notes_.empty()) carry_ = 0;
  for (const Note& n : notes) {
    const double exact = std::max(0.0, n.length_ms) * per_ms + carry_;
    const auto length = static_cast<std::int64_t>(std::llround(exact));
    carry_ = exact - static_cast<double>(length);
    const auto sounding = std::clamp<std::int64_t>(std::llround(std::max(0.0, n.sounding_ms) * per_ms), 0, length);
    if (length == 0) continue;
    notes_.push_back({n.frequency_hz > 0 ? n.frequency_hz : 0, sounding, length});
    queued_samples_ += length;
  }
}

void Speaker::render(std::int16_t* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    bool on = false;
    if (!notes_.empty()) {
      const Segment& s = notes_.front();
      on = s.frequency > 0 && position_ < s.sounding;
      if (on) frequency_ = s.frequency;
      if (++position_ >= s.length) {
        notes_.pop_front();
        position_ = 0;
      }
      --queued_samples_;
    }
    // The envelope moves at most one step a sample; the phase runs on through rests, so a
    // note that follows another picks the wave up where it was.
    gain_ = on ? std::min(1.0, gain_ + step_) : std::max(0.0, gain_ - step_);
    phase_ += frequency_ / rate_;
    phase_ -= std::floor(phase_);
    const double level = (phase_ < 0.5 ? 1.0 : -1.0) * gain_ * amplitude_;
    out[i] = static_cast<std::int16_t>(std::lround(level));
  }
}

}  // namespace slate
