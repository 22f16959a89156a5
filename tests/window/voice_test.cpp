// SPDX-License-Identifier: GPL-3.0-or-later
// The voice's samples at the sound output's rate: interpolated, and continuous across the
// chunks the synthesis hands over.
#include <gtest/gtest.h>

#include <vector>

#include "platform/window/voice.h"

namespace slate {
namespace {

TEST(VoiceResampler, DoublesTheRateByInterpolatingAcrossChunks) {
  // A ramp of 0, 100, 200, ... made in chunks of uneven length, as espeak-ng hands them.
  std::vector<std::int16_t> ramp;
  for (int i = 0; i < 1000; ++i) ramp.push_back(static_cast<std::int16_t>(i * 10));
  for (std::size_t chunk : {1u, 7u, 256u}) {
    SCOPED_TRACE(chunk);
    Resampler r(22050, 44100);
    std::vector<std::int16_t> out;
    for (std::size_t at = 0; at < ramp.size(); at += chunk)
      r.convert(ramp.data() + at, std::min(chunk, ramp.size() - at), out);
    ASSERT_NEAR(static_cast<double>(out.size()), 2.0 * ramp.size(), 2);
    // Each output sample lies half an input sample after the one before it: on a ramp of
    // 10 a sample, 5 apart, with no jump where one chunk ends and the next begins.
    for (std::size_t i = 2; i < out.size(); ++i) EXPECT_EQ(out[i] - out[i - 1], 5) << i;
  }
}

TEST(VoiceResampler, TakesAnyOutputRate) {
  for (int rate : {22050, 44100, 48000}) {
    Resampler r(22050, rate);
    std::vector<std::int16_t> silence(22050, 0), out;
    r.convert(silence.data(), silence.size(), out);
    EXPECT_NEAR(static_cast<double>(out.size()), rate, 2) << rate << " Hz: one second stays one second";
  }
}

}  // namespace
}  // namespace slate
