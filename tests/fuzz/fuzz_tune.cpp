// SPDX-License-Identifier: GPL-3.0-or-later
// Any text as a tune: notes with sane pitches and lengths, never a crash.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/tune.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  slate::Sound s = slate::parse_tune(std::string(reinterpret_cast<const char*>(data), size));
  for (const auto& n : s.notes)
    if (!std::isfinite(n.frequency_hz) || n.frequency_hz < 0 || n.frequency_hz > 8000 || !(n.length_ms > 0) ||
        n.length_ms > 2000 || n.sounding_ms > n.length_ms)
      std::abort();
  return 0;
}
