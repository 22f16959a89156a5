// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/speaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace slate {
namespace {

constexpr int kRate = 44100;

std::vector<std::int16_t> render(Speaker& s, std::size_t n) {
  std::vector<std::int16_t> out(n, 12345);
  s.render(out.data(), n);
  return out;
}

Sound tune(std::initializer_list<Note> notes) { return Sound{notes, "test", false}; }

// Stretches where the tone is at least half its full level: [start, end).
struct Tone {
  std::size_t start, end;
};
std::vector<Tone> tones(const std::vector<std::int16_t>& w, int half) {
  std::vector<Tone> found;
  bool in = false;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const bool loud = std::abs(w[i]) >= half;
    if (loud && !in) found.push_back({i, 0});
    if (!loud && in) found.back().end = i;
    in = loud;
  }
  if (in) found.back().end = w.size();
  return found;
}

double frequency(const std::vector<std::int16_t>& w, std::size_t from, std::size_t to) {
  int changes = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    if ((w[i] > 0) != (w[i - 1] > 0)) ++changes;
  }
  return changes / 2.0 / ((to - from) / double(kRate));
}

TEST(Speaker, NotesStartWhereTheirLengthsAddUp) {
  // The right-answer tune: 1/30 of a whole note each (66.67 ms, 2940 samples), sounding 7/8
  // of it, then a rest and a 1/15 note; the start of every note must fall on its exact
  // sample (a 1 ms error would be 44 samples).
  const double l = 2000.0 / 30;
  Speaker s(kRate);
  s.queue(tune({{233.08, l, l * 7 / 8},
                {311.13, l, l * 7 / 8},
                {415.30, l, l * 7 / 8},
                {0, l, l * 7 / 8},
                {415.30, 2 * l, 2 * l * 7 / 8}}));
  const auto w = render(s, 6 * 2940 + 4000);
  const auto t = tones(w, 3000);
  ASSERT_EQ(t.size(), 4u);
  const std::size_t starts[] = {0, 2940, 5880, 11760};
  const std::size_t sounding[] = {2573, 2573, 2573, 5145};
  const std::size_t half_ramp = 33;  // the level reaches half halfway up its 1.5 ms ramp
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(double(t[i].start), double(starts[i] + half_ramp), 1.0) << "note " << i;
    EXPECT_NEAR(double(t[i].end - t[i].start), double(sounding[i]), 1.0) << "note " << i;
  }
  EXPECT_TRUE(s.idle());
}

TEST(Speaker, FractionalLengthsDoNotDrift) {
  // Rests of 1/7 ms are 6.3 samples each: sixty of them end at sample 378, not at
  // 60 * 6 = 360 as lengths rounded one by one would have it.
  Speaker s(kRate);
  std::vector<Note> notes(60, Note{0, 1.0 / 7, 1.0 / 7});
  notes.push_back({500, 10, 10});
  s.queue(Sound{notes, "", false});
  const auto t = tones(render(s, 2000), 3000);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_NEAR(double(t[0].start), 378 + 33, 1.0);
}

TEST(Speaker, PitchIsExact) {
  for (double hz : {73.42, 233.08, 415.30, 800.0, 4186.0}) {
    Speaker s(kRate);
    s.queue(tune({{hz, 1000, 1000}}));
    const auto w = render(s, kRate);
    EXPECT_NEAR(frequency(w, 441, kRate - 441), hz, hz * 0.001 + 1) << hz;
  }
}

TEST(Speaker, NoClicks) {
  // Rests, a note shorter than the ramp, a change of pitch without a gap, and a second
  // sound arriving while the first plays: the level never jumps by more than the ramp
  // allows (the square wave's own edges flip the sign, not the level).
  Speaker s(kRate);
  s.queue(tune({{440, 50, 40}, {0, 20, 20}, {660, 30, 0.5}, {880, 40, 40}, {220, 40, 40}}));
  auto w = render(s, 3000);
  s.queue(tune({{330, 60, 30}}));
  const auto more = render(s, 6000);
  w.insert(w.end(), more.begin(), more.end());
  const double step = s.ramp_step();
  for (std::size_t i = 1; i < w.size(); ++i) {
    ASSERT_LE(std::abs(std::abs(w[i]) - std::abs(w[i - 1])), step + 1) << "at sample " << i;
  }
}

TEST(Speaker, SoundsQueueBehindTheOnesPlaying) {
  Speaker s(kRate);
  s.queue(tune({{440, 100, 100}}));  // samples 0-4410
  auto w = render(s, 1000);
  s.queue(tune({{880, 50, 50}}));  // must wait for the first to finish
  s.queue(Sound{{}, "", true});    // the beep without notes: 800 Hz, 250 ms
  const auto rest = render(s, 4410 + 2205 + 11025 + 2000);
  w.insert(w.end(), rest.begin(), rest.end());
  const auto t = tones(w, 3000);
  ASSERT_EQ(t.size(), 1u) << "the three follow one another without a gap";
  EXPECT_NEAR(double(t[0].end - t[0].start), 4410 + 2205 + 11025, 2);
  EXPECT_NEAR(frequency(w, 500, 4000), 440, 3);
  EXPECT_NEAR(frequency(w, 4500, 6500), 880, 6);
  EXPECT_NEAR(frequency(w, 7000, 17000), 800, 3);
}

TEST(Speaker, SilentWhenIdleAndBacklogBounded) {
  Speaker s(kRate);
  auto w = render(s, 500);
  EXPECT_TRUE(std::all_of(w.begin(), w.end(), [](auto v) { return v == 0; }));
  // A child hammering a wrong key: a hundred beeps (25 s) must not keep the speaker
  // busy for longer than the backlog limit.
  for (int i = 0; i < 100; ++i) s.queue(Sound{{{800, 250, 250}}, "", true});
  render(s, static_cast<std::size_t>(Speaker::max_queued_seconds * kRate) + kRate / 10);
  EXPECT_TRUE(s.idle());
}

}  // namespace
}  // namespace slate
