// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/sound_output.h"

#include <algorithm>
#include <limits>

namespace slate {

SoundOutput::SoundOutput(int sample_rate, int buffer_samples, std::chrono::milliseconds linger,
                         void (*on_fail)(const char*))
    : buffer_samples_(buffer_samples), linger_(linger), on_fail_(on_fail), speaker_(sample_rate) {
  thread_ = std::thread([this] { run(); });
}

SoundOutput::~SoundOutput() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_one();
  thread_.join();
}

void SoundOutput::play(const Sound& sound) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (failed_) return;
  speaker_.queue(sound);
  if (speaker_.idle()) return;  // dropped: too much waiting already
  want_device();
}

void SoundOutput::speak(const std::int16_t* samples, std::size_t count, std::uint64_t sentence) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (failed_ || sentence != voice_sentence_ || count == 0) return;
  voice_.insert(voice_.end(), samples, samples + count);
  want_device();
}

void SoundOutput::hush(std::uint64_t next) {
  std::lock_guard<std::mutex> lock(mutex_);
  voice_.clear();
  voice_sentence_ = next;
  voice_started_ = false;
}

// With the lock held: something is to sound.
void SoundOutput::want_device() {
  quiet_since_.reset();
  if (!device_ && !wanted_) {
    wanted_ = true;
    changed_.notify_one();
  }
}

bool SoundOutput::device_open() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return device_ != 0;
}

void SDLCALL SoundOutput::fill(void* self, Uint8* stream, int len) {
  auto* out = static_cast<SoundOutput*>(self);
  std::lock_guard<std::mutex> lock(out->mutex_);
  if (!out->device_) {  // closing: what was queued meanwhile waits for the next device
    SDL_memset(stream, 0, static_cast<std::size_t>(len));
    return;
  }
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  const std::size_t count = static_cast<std::size_t>(len) / sizeof(std::int16_t);
  out->speaker_.render(samples, count);
  const std::size_t spoken = std::min(count, out->voice_.size());
  if (spoken > 0 && !out->voice_started_) {
    out->voice_started_ = true;
    if (out->on_voice_start) out->on_voice_start(Clock::now());
  }
  for (std::size_t i = 0; i < spoken; ++i) {
    const int mixed = samples[i] + out->voice_[i];
    samples[i] = static_cast<std::int16_t>(
        std::clamp<int>(mixed, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
  }
  out->voice_.erase(out->voice_.begin(), out->voice_.begin() + static_cast<std::ptrdiff_t>(spoken));
  if (!out->idle()) {
    out->quiet_since_.reset();
  } else if (!out->quiet_since_) {
    out->quiet_since_ = Clock::now();  // once a silence: the thread times it from here
    out->changed_.notify_one();
  }
}

// Sleeps until there is something to do: a sound for a closed device, a device quiet
// for linger_, or the end. Never wakes otherwise.
void SoundOutput::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    if (!device_ && wanted_) {
      open_device(lock);
    } else if (device_ && quiet_since_ && Clock::now() >= *quiet_since_ + linger_) {
      close_device(lock);
    } else if (device_ && quiet_since_) {
      changed_.wait_until(lock, *quiet_since_ + linger_);
    } else {
      changed_.wait(lock);
    }
  }
  if (device_) close_device(lock);
}

void SoundOutput::open_device(std::unique_lock<std::mutex>& lock) {
  const int rate = speaker_.sample_rate();
  lock.unlock();  // the callback takes the lock as soon as the device runs
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = static_cast<Uint16>(buffer_samples_);
  want.callback = fill;
  want.userdata = this;
  // No changes allowed: SDL converts to whatever the hardware takes, so the speaker always
  // renders at its own rate and note lengths stay exact.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (!id) on_fail_(SDL_GetError());
  lock.lock();
  wanted_ = false;
  if (!id) {
    failed_ = true;
    speaker_ = Speaker{rate};
    voice_.clear();
    return;
  }
  device_ = id;
  quiet_since_.reset();
  lock.unlock();
  SDL_PauseAudioDevice(id, 0);
  lock.lock();
}

void SoundOutput::close_device(std::unique_lock<std::mutex>& lock) {
  const SDL_AudioDeviceID id = device_;
  device_ = 0;
  quiet_since_.reset();
  lock.unlock();  // closing waits for the callback, which takes the lock
  SDL_CloseAudioDevice(id);
  lock.lock();
}

}  // namespace slate
