// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless/interactive_frames.h"

#include <cstdio>
#include <iostream>
#include <sstream>

#include "common/key_notation.h"
#include "common/text_grid.h"
#include "platform/run_files.h"

namespace slate {

InteractiveFrames::InteractiveFrames(HeadlessDevice& device, const Console& console, std::string program,
                                     std::istream& in, std::ostream& out)
    : device_(device), console_(console), program_(std::move(program)), in_(in), out_(out) {}

void InteractiveFrames::event(const Event& event) {
  events_.push_back(event.text());
  if (event.kind == EventKind::program) program_ = event.argument;
}

void InteractiveFrames::send_frame() {
  std::ostringstream frame;
  char clock_text[32];
  std::snprintf(clock_text, sizeof clock_text, "%.3f", device_.now());
  frame << "@frame " << ++frame_number_ << " clock=" << clock_text << " program=" << program_ << "\n";
  frame << decode_text_block(console_.frame()) << "@events\n";
  for (auto& e : events_) frame << e << "\n";
  // Emptied here, so a frame repeated after a dump or a line without keys shows no event twice.
  events_.clear();
  frame << "@wait\n";
  out_ << frame.str() << std::flush;
}

bool InteractiveFrames::read_keys() {
  for (;;) {
    send_frame();
    std::string line;
    if (!std::getline(in_, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("@dump ", 0) == 0) {
      const auto& pixels = console_.frame().pixels;
      write_output("screen dump", line.substr(6), {reinterpret_cast<const char*>(pixels.data()), pixels.size()});
      continue;
    }
    if (line.rfind("@png ", 0) == 0) {
      write_screenshot(line.substr(5), console_.frame());
      continue;
    }
    std::vector<std::string> keys;
    std::string why;
    if (!parse_keys(line, keys, &why)) {
      std::cerr << "slate: " << why << "\n";
      continue;
    }
    for (auto& k : keys) device_.push_key(k);
    // A line without keys would leave the device nothing to hand out, so the loop asks again.
    if (!keys.empty()) return true;
  }
}

}  // namespace slate
