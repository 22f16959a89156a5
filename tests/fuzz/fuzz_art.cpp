// SPDX-License-Identifier: GPL-3.0-or-later
// Any text as art: packed or refused with a reason, never a crash; what packs has its
// declared size.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/art_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto art = slate::art_tools::parse_art(std::string(reinterpret_cast<const char*>(data), size));
    auto words = slate::art_tools::pack_art(art);
    std::size_t row_bytes = (static_cast<std::size_t>(art.width) * 2 + 7) / 8;
    if (words[0] != art.width * 2 || words[1] != art.height ||
        words.size() != 2 + (row_bytes * static_cast<std::size_t>(art.height) + 1) / 2)
      std::abort();
  } catch (const slate::art_tools::ArtError&) {
  }
  return 0;
}
