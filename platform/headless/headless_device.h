// SPDX-License-Identifier: GPL-3.0-or-later
// The test device: no window and no sound; a virtual clock; keys from a script. A 2-second
// pause costs microseconds of real time, so a scripted lesson runs thousands of times
// faster than real time.
#pragma once
#include <deque>
#include <functional>
#include <string>

#include "common/device.h"

namespace slate {

class HeadlessDevice : public Device {
 public:
  HeadlessDevice(double clock_start_seconds, std::string date);

  // Each clock reading and each key poll moves the virtual clock on by this much.
  static constexpr double tick_seconds = 0.001;
  // A program that reads the clock this long without looking for a key is taken to hang.
  static constexpr double hang_seconds = 900;

  double clock() override;
  double clock_stamp() override { return now_; }
  std::string poll_key() override;
  // Returns at once: poll_key takes the next key of the script, asks on_keys_empty for
  // more, or ends the run, so a program never waits here.
  void wait_key() override {}
  void present(const Frame& frame) override { last_frame_ = &frame; }
  void sound(const Sound&) override {}
  void printer(std::string_view bytes) override { printed_.append(bytes); }
  std::string today() override { return date_; }
  // Nothing waits headless: a halted run's frame is the last one shown, a pause is only
  // clock readings, and there is no window to keep alive.
  void hold(const Frame& frame) override { present(frame); }
  void pause_until(double) override {}
  void keep_alive() override {}
  // Hands a sentence to on_say (the trace's "say TEXT"); a stop ("") is no sentence and
  // goes nowhere: there is no sound to stop.
  void say(std::string_view text, std::string_view language) override {
    if (!text.empty() && on_say) on_say(text, language);
  }
  std::function<void(std::string_view text, std::string_view language)> on_say;

  void push_key(const std::string& key) { keys_.push_back(key); }
  // Called when the program waits for a key and none is left; returns false when there
  // will be no more (the run then ends with InputEnded).
  std::function<bool()> on_keys_empty;
  // With no keys and no more to come: end the run (true), or answer "" like a keyboard
  // nobody types on (false, for tests of the routines that poll).
  bool end_when_empty = true;

  const std::string& printed() const { return printed_; }
  const Frame* last_frame() const { return last_frame_; }
  double now() const { return now_; }
  std::size_t keys_waiting() const { return keys_.size(); }

 private:
  double now_;
  double since_key_ = 0;
  std::string date_;
  std::deque<std::string> keys_;
  std::string printed_;
  const Frame* last_frame_ = nullptr;
};

}  // namespace slate
