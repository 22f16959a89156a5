// What the test fixtures share: keys queued from the key notation, the screen read back
// as text, and events counted.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/key_notation.h"
#include "common/text_grid.h"
#include "platform/headless/headless_device.h"

namespace slate::testing {

// Queues the keys of `notation` on the device (a test's own notation is always valid).
inline void push_keys(HeadlessDevice& device, const std::string& notation) {
  std::vector<std::string> parsed;
  parse_keys(notation, parsed, nullptr);
  for (auto& k : parsed) device.push_key(k);
}

// Text row r (1-based) of the screen, decoded.
inline std::string screen_row(const Console& console, int r) {
  return decode_text(console.frame())[static_cast<std::size_t>(r - 1)];
}

// Columns from..to (1-based) of a decoded row; a cell may be a several-byte UTF-8 symbol.
inline std::string screen_cells(const Console& console, int r, int from, int to) {
  std::string line = screen_row(console, r), out;
  int column = 0;
  for (std::size_t i = 0; i < line.size();) {
    std::size_t n = 1;
    while (i + n < line.size() && (static_cast<unsigned char>(line[i + n]) & 0xC0) == 0x80) ++n;
    ++column;
    if (column >= from && column <= to) out += line.substr(i, n);
    i += n;
  }
  return out;
}

inline int count_of(const std::vector<std::string>& events, const std::string& event) {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

}  // namespace slate::testing
