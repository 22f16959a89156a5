// SPDX-License-Identifier: GPL-3.0-or-later
// Measurements of the window device on a real display; bench/measure.py runs them under
// Xvfb with SDL's disk sound driver and reads the "name value" lines they print. (The
// yardsticks, a bare SDL window waiting or polling without sleep, are bare_window.cpp.)
//
//   bench_window pause COUNT    COUNT 2-second pauses of a program in a window, each
//                               timed on the wall clock, and the processor time they took
//   bench_window tune FILE      plays the suite's tunes, closes the sound device, then
//                               measures every note in FILE, the samples the disk driver
//                               wrote (SDL_DISKAUDIOFILE)
//   bench_window nap US SECONDS sleeps US microseconds again and again, nothing else: what
//                               the machine charges for each wake-up of a sleeping thread
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/console.h"
#include "common/flavour.h"
#include "common/forwarding_device.h"
#include "common/handover.h"
#include "common/program.h"
#include "generated/suite_programs.h"
#include "platform/window/window_device.h"

namespace {

using namespace slate;
using Steady = std::chrono::steady_clock;

double seconds_since(Steady::time_point t) { return std::chrono::duration<double>(Steady::now() - t).count(); }

double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A program that does nothing but what it is told from here.
class Bare : public Program {
 public:
  Bare(Console& c, HandoverBlock& b) : Program(c, b, longquo_flavour) {}

 protected:
  void main_flow() override {}
};

// The window device, with the time between one clock reading and the next kept: how
// finely a pause is stepped.
class SteppedDevice : public ForwardingDevice {
 public:
  using ForwardingDevice::ForwardingDevice;
  double clock() override {
    const double t = inner().clock();
    const auto now = Steady::now();
    if (last_ != Steady::time_point{}) steps_.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
    last_ = now;
    return t;
  }
  // The readings' spacing (ms): from the return of one to the return of the next.
  std::vector<double> take_steps() {
    last_ = {};
    return std::move(steps_);
  }

 private:
  Steady::time_point last_{};
  std::vector<double> steps_;
};

int pauses(int count) {
  WindowOptions o;
  o.title = "Slate - pause bench";
  WindowDevice window(o);
  SteppedDevice device(window);
  Console console(device);
  HandoverBlock block;
  Bare program(console, block);
  console.print_at(12, 10, "Pausing...");
  for (const auto t = Steady::now(); seconds_since(t) < 0.3;) {  // the window settles
    console.seconds_since_midnight();
    console.poll_key();
  }
  const double cpu = cpu_seconds();
  const auto all = Steady::now();
  std::vector<double> steps;
  for (int i = 0; i < count; ++i) {
    console.print_at(14, 10, "Pause " + std::to_string(i + 1));  // as a program shows a step, then pauses on it
    device.take_steps();
    const auto t = Steady::now();
    program.pause_for(2);
    const double length = seconds_since(t);
    auto s = device.take_steps();
    steps.insert(steps.end(), s.begin(), s.end());
    std::printf("pause_seconds %.6f readings %zu\n", length, s.size() + 1);
    std::fflush(stdout);
  }
  std::printf("pause_cpu_fraction %.5f\n", (cpu_seconds() - cpu) / seconds_since(all));
  std::sort(steps.begin(), steps.end());
  if (!steps.empty()) {
    std::printf("pause_step_ms_median %.3f\npause_step_ms_p99 %.3f\npause_step_ms_max %.3f\n", steps[steps.size() / 2],
                steps[steps.size() * 99 / 100], steps.back());
  }
  return 0;
}

struct TuneCase {
  const char* text;
  int length_divisor;      // L: each note lasts 1/L of a whole note of 2 s
  std::vector<int> notes;  // note numbers: n - 46 semitones from 440 Hz
};

const TuneCase kTunes[] = {
    {"mb L30 n35n40n45n40n45", 30, {35, 40, 45, 40, 45}},  // right answer
    {"mb L15 n45n15n15", 15, {45, 15, 15}},                // wrong answer
    {"mb L30 n35n40n45", 30, {35, 40, 45}},                // a continue prompt
    {"mb l35 n45n40", 35, {45, 40}},                       // the facts tutor's
};

struct Tone {
  std::size_t start, end;  // samples [start, end) louder than half the speaker's amplitude
  double hz;
};

// The runs of samples that sound, with their pitch from the first and last zero crossing.
// Measured at half the amplitude, the rise and fall of the volume envelope cancel out in
// the sounding length. A gap of less than a millisecond (a square wave has none) would
// still count as one tone.
std::vector<Tone> tones(const std::vector<std::int16_t>& s, int rate) {
  constexpr int kHalf = 3000;
  std::vector<Tone> out;
  const std::size_t bridge = static_cast<std::size_t>(rate / 1000);
  std::size_t i = 0;
  while (i < s.size()) {
    if (std::abs(s[i]) < kHalf) {
      ++i;
      continue;
    }
    std::size_t end = i, quiet = 0;
    for (std::size_t j = i; j < s.size() && quiet <= bridge; ++j) {
      if (std::abs(s[j]) >= kHalf) {
        end = j + 1;
        quiet = 0;
      } else {
        ++quiet;
      }
    }
    std::size_t first = 0, last = 0;
    int changes = 0;
    for (std::size_t j = i + 1; j < end; ++j) {
      if ((s[j] > 0) != (s[j - 1] > 0)) {
        if (!changes++) first = j;
        last = j;
      }
    }
    const double hz = changes > 1 ? (changes - 1) / 2.0 / ((last - first) / double(rate)) : 0;
    out.push_back({i, end, hz});
    i = end;
  }
  return out;
}

int tunes(const std::string& file) {
  const int rate = 44100;
  {
    WindowOptions o;
    o.title = "Slate - tune bench";
    WindowDevice device(o);
    Console console(device);
    for (const TuneCase& t : kTunes) {
      console.play_tune(t.text);
      const double length = 2.0 / t.length_divisor * t.notes.size();
      const auto start = Steady::now();
      while (seconds_since(start) < length + 0.3) device.clock();  // apart by silence
    }
  }  // the sound device closes and the file is complete
  std::ifstream in(file, std::ios::binary);
  std::vector<std::int16_t> s;
  std::int16_t v;
  while (in.read(reinterpret_cast<char*>(&v), sizeof v)) s.push_back(v);
  const std::vector<Tone> found = tones(s, rate);

  std::size_t expected = 0;
  for (const TuneCase& t : kTunes) expected += t.notes.size();
  std::printf("tune_notes_expected %zu\ntune_notes_found %zu\n", expected, found.size());
  if (found.size() != expected) return 1;
  double worst_length = 0, worst_sounding = 0, worst_cents = 0;
  std::size_t k = 0;
  for (const TuneCase& t : kTunes) {
    const double length_ms = 2000.0 / t.length_divisor;
    for (std::size_t n = 0; n < t.notes.size(); ++n, ++k) {
      const Tone& tone = found[k];
      const double sounding = (tone.end - tone.start) * 1000.0 / rate;
      worst_sounding = std::max(worst_sounding, std::abs(sounding - length_ms * 7 / 8));
      if (n + 1 < t.notes.size()) {  // from this note's start to the next one's
        const double length = (found[k + 1].start - tone.start) * 1000.0 / rate;
        worst_length = std::max(worst_length, std::abs(length - length_ms));
      }
      const double hz = 440.0 * std::pow(2.0, (t.notes[n] - 46) / 12.0);
      worst_cents = std::max(worst_cents, std::abs(1200 * std::log2(tone.hz / hz)));
      std::printf("note %s %zu nominal_hz %.2f hz %.2f length_ms %.3f sounding_ms %.3f\n", t.text, n + 1, hz, tone.hz,
                  n + 1 < t.notes.size() ? (found[k + 1].start - tone.start) * 1000.0 / rate : NAN, sounding);
    }
  }
  std::printf("tune_worst_length_error_ms %.3f\ntune_worst_sounding_error_ms %.3f\ntune_worst_pitch_cents %.2f\n",
              worst_length, worst_sounding, worst_cents);
  return 0;
}

}  // namespace

int naps(int microseconds, double seconds) {
  std::vector<double> gaps;
  const double cpu = cpu_seconds();
  const auto start = Steady::now();
  auto last = start;
  while (seconds_since(start) < seconds) {
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
    const auto now = Steady::now();
    gaps.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  }
  const double used = cpu_seconds() - cpu;
  std::sort(gaps.begin(), gaps.end());
  std::printf(
      "nap_cpu_fraction %.5f\nnap_cpu_us_per_wakeup %.1f\nnap_ms_median %.3f\nnap_ms_p99 %.3f\nnap_ms_max %.3f\n",
      used / seconds_since(start), used * 1e6 / gaps.size(), gaps[gaps.size() / 2], gaps[gaps.size() * 99 / 100],
      gaps.back());
  return 0;
}

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  try {
    if (what == "pause" && argc == 3) return pauses(std::atoi(argv[2]));
    if (what == "tune" && argc == 3) return tunes(argv[2]);
    if (what == "nap" && argc == 4) return naps(std::atoi(argv[2]), std::atof(argv[3]));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_window: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr, "usage: bench_window pause COUNT | tune FILE | nap US SECONDS\n");
  return 2;
}
