// SPDX-License-Identifier: GPL-3.0-or-later
// The outside world as the console sees it. One realisation per platform: a window,
// the headless test device, a web page. Every method returns at once except three that
// may wait, each as its comment says: wait_key (until a key waits), pause_until (until
// the pause ends) and hold (until the window is closed). The program says when it waits,
// so a device never has to guess it from the pattern of the other calls.
#pragma once
#include <string>
#include <string_view>

#include "common/control_flow.h"
#include "common/frame.h"
#include "common/sound.h"

namespace slate {

// Every call is for each device to answer, none has a default: a wrapper that passes calls
// on to another device (ForwardingDevice, common/forwarding_device.h) cannot leave one out
// unnoticed.
class Device {
 public:
  virtual ~Device() = default;
  // Seconds since midnight, with fractions; wraps to 0 at midnight.
  virtual double clock() = 0;
  // The clock as clock() would read it, for noting when something happened: it does none
  // of the device's work (no events, no frame, no yield) and is no reading that moves the
  // headless clock, so noting a time changes nothing else of the run.
  virtual double clock_stamp() = 0;
  // The next waiting key as the console's key text ("" when none waits); never sleeps.
  // Printable keys are their character, Enter "\r", Escape "\x1b", Backspace "\b",
  // Tab "\t"; function and cursor keys are "\0" followed by the scan code.
  virtual std::string poll_key() = 0;
  // The program has nothing to do until a key comes (its last poll found none): returns
  // once a key waits for poll_key, at once if one already does. A window sleeps here,
  // handling its events and showing a due frame; the headless device returns at once
  // (its poll_key takes the keys of the script, or ends the run).
  virtual void wait_key() = 0;
  // Show the frame; a device may skip frames it has already shown (same serial).
  virtual void present(const Frame& frame) = 0;
  // Queue notes (or the beep) behind those still sounding; returns at once.
  virtual void sound(const Sound& sound) = 0;
  // Bytes for the printer, in the order the program sends them.
  virtual void printer(std::string_view bytes) = 0;
  // Today's date as MM-DD-YYYY.
  virtual std::string today() = 0;
  // Keep the last frame on show until the user closes it (after a halt): a window waits
  // here for that; headless returns at once.
  virtual void hold(const Frame& frame) = 0;
  // The program is about to read the clock until it reaches this reading (a pause): a
  // device may wait here until the clock reads it, keeping its window alive meanwhile.
  // The program still measures the pause on the clock; the headless device ignores it.
  virtual void pause_until(double clock_seconds) = 0;
  // The program is busy for a while without reading keys or the clock (a look-up in a
  // large file): a window handles its events and shows a due frame. Never blocks or
  // throws; a window closed meanwhile is noticed by the next call that may throw.
  virtual void keep_alive() = 0;
  // Speak this sentence (UTF-8, words as a teacher says them) in the language (a catalog
  // code such as "de" or "pt_BR"), cutting short any sentence still being spoken; returns
  // at once. An empty text only stops what is being spoken.
  virtual void say(std::string_view text, std::string_view language) = 0;
};

// Thrown out of a device call when the user closed the window: the run ends, status 0.
struct DeviceClosed : ControlFlow {
  DeviceClosed() : ControlFlow{"DeviceClosed"} {}
};
// Thrown out of poll_key when a headless run has no more keys: status 10.
struct InputEnded : ControlFlow {
  InputEnded() : ControlFlow{"InputEnded"} {}
};

}  // namespace slate
