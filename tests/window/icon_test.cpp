// SPDX-License-Identifier: GPL-3.0-or-later
// The suite's emblem as an icon: the window's own (built in) and an installed size made
// smaller than the art, each read as the pixels a menu or task bar composes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/window/window_icon.h"

namespace slate {
namespace {

struct Icon {
  int size = 0;
  std::vector<std::uint32_t> argb;
  std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y * size + x)]; }
};

unsigned alpha(std::uint32_t c) { return c >> 24; }
unsigned luma(std::uint32_t c) { return (((c >> 16) & 0xFF) * 3 + ((c >> 8) & 0xFF) * 6 + (c & 0xFF)) / 10; }

// The icon arttopng writes as C++ source at `size`.
Icon made_at(int size) {
  const auto out = std::filesystem::temp_directory_path() / ("slate-icon-test-" + std::to_string(size) + ".cpp");
  const std::string command = std::string(SLATE_ARTTOPNG) + " --outline " + SLATE_EMBLEM_ART + " " +
                              std::to_string(size) + " " + out.string() + " icon";
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(out);
  const std::string source = text.str();
  Icon icon{size, {}};
  const std::regex word("0x([0-9A-F]{8})");
  for (auto m = std::sregex_iterator(source.begin(), source.end(), word); m != std::sregex_iterator(); ++m)
    icon.argb.push_back(static_cast<std::uint32_t>(std::stoul((*m)[1].str(), nullptr, 16)));
  return icon;
}

// What holds for an icon that reads on a light background as well as on a dark one: no
// light pixel (chalk, string, frame) touches the see-through background; dark opaque pixels
// lie between. And it shows the whole emblem, of its own shape, with see-through corners.
void expect_readable_anywhere(const Icon& icon) {
  ASSERT_EQ(icon.argb.size(), static_cast<std::size_t>(icon.size * icon.size));
  int light = 0, dark = 0;
  int left = icon.size, right = -1, top = icon.size, bottom = -1;
  for (int y = 0; y < icon.size; ++y)
    for (int x = 0; x < icon.size; ++x) {
      const std::uint32_t c = icon.at(x, y);
      if (alpha(c) > 0)
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      if (alpha(c) < 0xFF) continue;
      if (luma(c) < 0x30) ++dark;
      if (luma(c) < 0xC0) continue;
      ++light;
      for (int ny = std::max(0, y - 1); ny <= std::min(icon.size - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(icon.size - 1, x + 1); ++nx)
          EXPECT_GE(alpha(icon.at(nx, ny)), 0x80u) << "light pixel " << x << "," << y << " by the background";
    }
  EXPECT_GT(light, icon.size) << "chalk";
  EXPECT_GT(dark, icon.size * icon.size / 8) << "a dark ground";
  for (const auto& [x, y] : {std::pair{0, 0}, {icon.size - 1, 0}, {0, icon.size - 1}, {icon.size - 1, icon.size - 1}})
    EXPECT_EQ(alpha(icon.at(x, y)), 0u) << "corner " << x << "," << y;
  // The emblem is 64 x 46 art pixels, plus its outline: wider than tall, as a whole.
  const double shape = double(right - left + 1) / (bottom - top + 1);
  EXPECT_NEAR(shape, 66.0 / 48, 0.12) << "a cut-out, not the whole emblem";
}

TEST(Icon, TheWindowsIconReadsOnAnyBackground) {
  Icon icon{window_icon_size, std::vector<std::uint32_t>(window_icon_argb, window_icon_argb + 64 * 64)};
  ASSERT_EQ(window_icon_size, 64);
  expect_readable_anywhere(icon);
}

TEST(Icon, IconsSmallerThanTheArtShowAllOfIt) {
  for (int size : {48, 32}) {
    SCOPED_TRACE(size);
    expect_readable_anywhere(made_at(size));
  }
}

}  // namespace
}  // namespace slate
