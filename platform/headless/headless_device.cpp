// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless/headless_device.h"

#include <cmath>
#include <stdexcept>

namespace slate {

HeadlessDevice::HeadlessDevice(double clock_start_seconds, std::string date)
    : now_(std::fmod(clock_start_seconds, 86400.0)), date_(std::move(date)) {}

double HeadlessDevice::clock() {
  now_ += tick_seconds;
  if (now_ >= 86400.0) now_ -= 86400.0;  // midnight
  since_key_ += tick_seconds;
  if (since_key_ > hang_seconds)
    throw std::runtime_error("the program has not looked for a key in " +
                             std::to_string(static_cast<int>(hang_seconds)) + " seconds of virtual time: it hangs");
  return now_;
}

std::string HeadlessDevice::poll_key() {
  since_key_ = 0;
  now_ += tick_seconds;
  if (now_ >= 86400.0) now_ -= 86400.0;
  if (keys_.empty()) {
    bool more = on_keys_empty && on_keys_empty();
    // Looks at the queue again because the callback may have pushed keys; its return value matters
    // only when the queue is still empty.
    if (keys_.empty()) {
      if (more || !end_when_empty) return "";
      throw InputEnded{};
    }
  }
  std::string k = keys_.front();
  keys_.pop_front();
  return k;
}

}  // namespace slate
