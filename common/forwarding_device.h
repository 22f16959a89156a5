// SPDX-License-Identifier: GPL-3.0-or-later
// A device that passes every call on to another one: the base of a wrapper that changes
// only a few calls (the launcher's window run keeps the printer's bytes, a benchmark times
// the clock's readings). Device has no defaults, so a call added to it makes every wrapper
// fail to compile until it is forwarded here too.
#pragma once
#include <string>
#include <string_view>

#include "common/device.h"

namespace slate {

class ForwardingDevice : public Device {
 public:
  // `inner` must outlive this device.
  explicit ForwardingDevice(Device& inner) : inner_(inner) {}

  double clock() override { return inner_.clock(); }
  double clock_stamp() override { return inner_.clock_stamp(); }
  std::string poll_key() override { return inner_.poll_key(); }
  void wait_key() override { inner_.wait_key(); }
  void present(const Frame& frame) override { inner_.present(frame); }
  void sound(const Sound& sound) override { inner_.sound(sound); }
  void printer(std::string_view bytes) override { inner_.printer(bytes); }
  std::string today() override { return inner_.today(); }
  void hold(const Frame& frame) override { inner_.hold(frame); }
  void pause_until(double clock_seconds) override { inner_.pause_until(clock_seconds); }
  void keep_alive() override { inner_.keep_alive(); }
  void say(std::string_view text, std::string_view language) override { inner_.say(text, language); }

 protected:
  // The device every call goes on to.
  Device& inner() { return inner_; }

 private:
  Device& inner_;
};

}  // namespace slate
