// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/voice.h"

#include <dlfcn.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace slate {

namespace {

using Start = int (*)(char*, std::size_t);

// The speech module lies beside the window module (bin/ of a build, libexec/slate/ of an
// install): found from where this code was loaded from.
std::filesystem::path module_path() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&module_path), &info) || !info.dli_fname) return "slate-speech.so";
  return std::filesystem::path(info.dli_fname).parent_path() / "slate-speech.so";
}

// The speech module's calls, loaded once for the process (espeak-ng keeps its voices until
// the process ends, so it is never unloaded); `say` is null when there is no speech, and
// `why` then says why.
struct SpeechModule {
  int (*say)(const char*, const char*, int (*)(void*, const short*, int), void*) = nullptr;
  int rate = 0;
  std::string why;
};

const SpeechModule& speech_module() {
  static const SpeechModule loaded = [] {
    SpeechModule m;
    void* handle = dlopen(module_path().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* error = dlerror();
      m.why = error ? error : "cannot load the speech module";
      return m;
    }
    auto start = reinterpret_cast<Start>(dlsym(handle, "slate_speech_start"));
    m.say = reinterpret_cast<decltype(m.say)>(dlsym(handle, "slate_speech_say"));
    char error[256] = "";
    m.rate = start && m.say ? start(error, sizeof error) : 0;
    if (m.rate <= 0) {
      m.why = start && m.say ? error : "the speech module is incomplete";
      m.say = nullptr;
    }
    return m;
  }();
  return loaded;
}

// What the synthesis callback needs: where the samples go and which sentence they are.
struct Taker {
  SoundOutput& output;
  Resampler resampler;
  std::uint64_t number;
  const std::atomic<std::uint64_t>& latest;
  std::vector<std::int16_t> converted;
};

// Stops the synthesis as soon as a newer sentence (or a stop) has come.
int take(void* user, const short* samples, int count) {
  auto& t = *static_cast<Taker*>(user);
  if (t.latest.load() != t.number) return 0;
  t.converted.clear();
  t.resampler.convert(samples, static_cast<std::size_t>(count), t.converted);
  t.output.speak(t.converted.data(), t.converted.size(), t.number);
  return 1;
}

}  // namespace

void Resampler::convert(const std::int16_t* in, std::size_t count, std::vector<std::int16_t>& out) {
  // position_ counts in this chunk's samples; -1 is the last sample of the chunk before.
  const auto at = [&](long i) { return i < 0 ? last_ : in[i]; };
  for (;;) {
    const long i = static_cast<long>(std::floor(position_));
    if (i + 1 >= static_cast<long>(count)) break;
    const double f = position_ - static_cast<double>(i);
    out.push_back(static_cast<std::int16_t>(std::lround(at(i) + (at(i + 1) - at(i)) * f)));
    position_ += step_;
  }
  if (count > 0) {
    last_ = in[count - 1];
    position_ -= static_cast<double>(count);
  }
}

Voice::Voice(SoundOutput& output, void (*on_fail)(const char*)) : output_(output), on_fail_(on_fail) {}

Voice::~Voice() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    latest_ = ++number_;
  }
  changed_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void Voice::say(std::string_view text, std::string_view language) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::uint64_t number = ++number_;
  latest_ = number;
  output_.hush(number);  // at once: what still sounds stops now, not when the next is made
  if (text.empty()) {
    next_.reset();
    return;
  }
  next_ = Sentence{std::string(text), std::string(language), number};
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  changed_.notify_one();
}

void Voice::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || next_; });
    if (stopping_) return;
    Sentence sentence = std::move(*next_);
    next_.reset();
    lock.unlock();
    const SpeechModule& module = speech_module();
    if (module.say) {
      Taker taker{output_, Resampler(module.rate, output_.sample_rate()), sentence.number, latest_, {}};
      module.say(sentence.text.c_str(), sentence.language.c_str(), take, &taker);
    } else {
      on_fail_(module.why.c_str());
    }
    lock.lock();
  }
}

}  // namespace slate
