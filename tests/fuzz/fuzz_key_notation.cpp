// SPDX-License-Identifier: GPL-3.0-or-later
// Any text as key notation: parsed or refused, never a crash; what parses prints back
// to notation that parses to the same keys.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/key_notation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> keys;
  std::string error;
  if (!slate::parse_keys(text, keys, &error)) return 0;
  std::string again;
  for (auto& k : keys) again += slate::key_notation(k);
  std::vector<std::string> reparsed;
  if (!slate::parse_keys(again, reparsed, &error) || reparsed != keys) std::abort();
  return 0;
}
