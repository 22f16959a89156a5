// SPDX-License-Identifier: GPL-3.0-or-later
// The window's voice: sentences read aloud through the speech module (bin/slate-speech.so,
// espeak-ng), loaded at the first sentence, synthesised on a thread of this class and
// mixed into the sound output beside the speaker's tones at the output's rate. Nothing is
// loaded until a sentence comes, so a run that never speaks costs nothing.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/window/sound_output.h"

namespace slate {

// Turns samples at one rate into another by linear interpolation, a chunk at a time (the
// voice's 22,050 Hz into the sound output's rate); keeps its place across chunks.
class Resampler {
 public:
  Resampler(int from_rate, int to_rate) : step_(static_cast<double>(from_rate) / to_rate) {}
  // Appends the chunk's samples at the new rate to `out`.
  void convert(const std::int16_t* in, std::size_t count, std::vector<std::int16_t>& out);

 private:
  double step_;          // input samples per output sample
  double position_ = 0;  // of the next output sample, from the last sample of the chunk before
  std::int16_t last_ = 0;
};

class Voice {
 public:
  // `output` must outlive the voice. on_fail(reason) is called on the voice's thread for
  // each sentence when there is no speech to be had (no module, no espeak-ng data).
  Voice(SoundOutput& output, void (*on_fail)(const char*));
  // Stops the sentence being made and the thread.
  ~Voice();
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  // Speaks the sentence in the language (a catalog code), cutting short the one still
  // sounding; "" only stops it. Returns at once.
  void say(std::string_view text, std::string_view language);

 private:
  struct Sentence {
    std::string text, language;
    std::uint64_t number;
  };
  void run();

  SoundOutput& output_;
  void (*on_fail_)(const char*);
  std::mutex mutex_;  // guards the three below
  std::condition_variable changed_;
  std::optional<Sentence> next_;
  std::uint64_t number_ = 0;              // of the latest sentence, or stop
  std::atomic<std::uint64_t> latest_{0};  // number_, for the synthesis to see it has been cut
  bool stopping_ = false;
  std::thread thread_;  // started at the first sentence
};

}  // namespace slate
