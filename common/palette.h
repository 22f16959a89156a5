// SPDX-License-Identifier: GPL-3.0-or-later
// The hues a display shows the console's colour numbers 0-3 in: the palettes by name,
// the classic one (the default) first.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace slate {

struct Rgb {
  std::uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};
using Palette = std::array<Rgb, 4>;  // colour number 0-3 to its hue

struct NamedPalette {
  const char* name;
  Palette colours;
};

// classic: black, light cyan, light magenta, white; warm: black, light green, light red,
// yellow; contrast: hues far apart in brightness and in hue for children who tell
// colours apart poorly, with white text on black.
inline constexpr std::array<NamedPalette, 3> named_palettes{{
    {"classic", {{{0, 0, 0}, {0x55, 0xff, 0xff}, {0xff, 0x55, 0xff}, {0xff, 0xff, 0xff}}}},
    {"warm", {{{0, 0, 0}, {0x55, 0xff, 0x55}, {0xff, 0x55, 0x55}, {0xff, 0xff, 0x55}}}},
    {"contrast", {{{0, 0, 0}, {0x30, 0xa0, 0xff}, {0xff, 0xa0, 0x00}, {0xff, 0xff, 0xff}}}},
}};
inline constexpr Palette classic_palette = named_palettes[0].colours;

// The palette names, the default first.
inline std::vector<std::string> palette_names() {
  std::vector<std::string> names;
  for (const auto& p : named_palettes) names.emplace_back(p.name);
  return names;
}

// The palette of that name (exactly as written), or none.
inline std::optional<Palette> palette_named(const std::string& name) {
  for (const auto& p : named_palettes) {
    if (name == p.name) return p.colours;
  }
  return std::nullopt;
}

// The hue as a 0xRRGGBB word.
constexpr std::uint32_t rgb_word(Rgb c) { return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b; }

}  // namespace slate
