// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker on the sound card, and the voice that reads aloud mixed in beside it. The sound device is open only while
// there is something to play: it opens for the first note after a silence and closes once the speaker has been quiet
// for a while, so a program waiting for a key has no sound thread waking for every buffer. Opening and closing happen
// on a thread of this class (closing waits for the device's last buffer), so the caller never waits for the sound card.
#pragma once
#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "common/sound.h"
#include "platform/window/speaker.h"

namespace slate {

class SoundOutput {
 public:
  using Clock = std::chrono::steady_clock;

  // SDL's audio subsystem must be initialised and stay so while this lives. The device
  // stays closed until the first sound; linger is how long it stays open after the last.
  // on_fail(reason) is called (on this class's thread) when the device cannot be opened.
  SoundOutput(int sample_rate, int buffer_samples, std::chrono::milliseconds linger, void (*on_fail)(const char*));
  // Closes the device (cutting off what still sounds) and stops the thread.
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  // Queues the sound behind what still sounds and returns at once; the device opens if it
  // is closed. After a failed open nothing is queued any more.
  void play(const Sound& sound);
  // Queues samples of sentence `sentence` at the output's rate behind the voice's
  // others, mixed with the speaker's tones; the device opens if it is closed. Samples of
  // any sentence but the one hush last named are dropped (a key cut it short meanwhile).
  void speak(const std::int16_t* samples, std::size_t count, std::uint64_t sentence);
  // Drops what the voice has still to say; from now on only sentence `next` is taken.
  void hush(std::uint64_t next);
  // Called on the audio thread when the first samples of a sentence go to the sound card
  // (the benchmarks time it); set before the first sentence.
  std::function<void(Clock::time_point)> on_voice_start;
  int sample_rate() const { return speaker_.sample_rate(); }

  // Whether the sound device is open now (it may close or open at any moment after).
  bool device_open() const;

 private:
  static void SDLCALL fill(void* self, Uint8* stream, int len);
  void run();
  void open_device(std::unique_lock<std::mutex>& lock);
  void close_device(std::unique_lock<std::mutex>& lock);
  bool idle() const { return speaker_.idle() && voice_.empty(); }
  void want_device();

  const int buffer_samples_;
  const std::chrono::milliseconds linger_;
  void (*on_fail_)(const char*);

  mutable std::mutex mutex_;  // guards everything below; the audio callback takes it too
  std::condition_variable changed_;
  Speaker speaker_;
  std::deque<std::int16_t> voice_;  // the voice's samples still to sound
  std::uint64_t voice_sentence_ = 0;
  bool voice_started_ = false;  // the current sentence has reached the sound card
  SDL_AudioDeviceID device_ = 0;
  bool wanted_ = false;  // notes wait for a closed device
  bool failed_ = false;
  bool stopping_ = false;
  std::optional<Clock::time_point> quiet_since_;  // the speaker fell idle (device open)
  std::thread thread_;
};

}  // namespace slate
