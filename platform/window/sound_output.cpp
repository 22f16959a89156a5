// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/sound_output.h"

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
  out->speaker_.render(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(len) / sizeof(std::int16_t));
  if (!out->speaker_.idle()) {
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
