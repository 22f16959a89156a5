// SPDX-License-Identifier: GPL-3.0-or-later
// Any "#" format and value: a result at least as wide as the format (or marked "%").
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double)) return 0;
  double value;
  std::memcpy(&value, data, sizeof value);
  std::string format(reinterpret_cast<const char*>(data + sizeof value), size - sizeof value);
  std::string out = slate::format_using(format, value);
  if (out.size() < format.size() && (out.empty() || out[0] != '%')) std::abort();
  slate::number_text(value);
  return 0;
}
