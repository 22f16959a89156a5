// SPDX-License-Identifier: GPL-3.0-or-later
// The frame protocol of an interactive headless run. Each time the program waits for a
// key and none is left, a frame goes out:
//   @frame N clock=SECONDS program=NAME
//   <the decoded text grid: 25 lines of 40 characters>
//   @events
//   <the events since the frame before, one a line>
//   @wait
// and one line comes in, taken as it stands but for its line end: keys in key notation
// (a blank is the space bar), "@dump FILE" (the screen's colour numbers, 64,000 bytes) or
// "@png FILE" (a PNG), each of the last two followed by the frame again, as is a line
// that brings no keys (one that is no key notation is said on standard error).
#pragma once
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/vocabulary.h"
#include "platform/headless/headless_device.h"

namespace slate {

class InteractiveFrames {
 public:
  // Frames of `console` (running `program` first) and keys for `device`, over in and out.
  InteractiveFrames(HeadlessDevice& device, const Console& console, std::string program, std::istream& in,
                    std::ostream& out);

  // Every event of the run: it goes out with the next frame; a program's start names the
  // program the frames show from then on.
  void event(const Event& event);
  // Sends frames and reads lines until one brings keys, pushed onto the device (true), or
  // the input ends (false).
  bool read_keys();

 private:
  void send_frame();

  HeadlessDevice& device_;
  const Console& console_;
  std::string program_;
  std::istream& in_;
  std::ostream& out_;
  long frame_number_ = 0;
  std::vector<std::string> events_;  // since the last frame
};

}  // namespace slate
