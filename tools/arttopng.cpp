// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time converter: a text-art picture as a square icon of SIZE pixels, centred, colours
// as on the classic screen, colour 0 transparent. At SIZE the art's size or more it is
// scaled up by whole pixels (crisp); smaller, each icon pixel is the average of the art it
// covers. With --outline the picture's enclosed background (a slate's face) is filled with
// the screen's black and everything else gets a black outline one art pixel wide, so that
// white chalk reads on a light menu as well as on a dark one.
//   arttopng [--outline] ART SIZE OUT.png         a PNG file
//   arttopng [--outline] ART SIZE OUT.cpp NAME    C++ source defining slate::NAME_size (SIZE)
//                             and slate::NAME_argb, SIZE x SIZE words 0xAARRGGBB, top row first
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/palette.h"
#include "tools/art_reader.h"

namespace {

using slate::art_tools::Art;

// The art, one pixel larger on every side for the outline (if any).
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;
  std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y * width + x)]; }
};

Picture picture_of(const Art& art, bool outline) {
  Picture p{art.width + 2, art.height + 2, {}};
  const auto size = static_cast<std::size_t>(p.width * p.height);
  // The colour number at padded (x, y); the padding is colour 0.
  std::vector<int> number(size, 0);
  for (int y = 0; y < art.height; ++y)
    for (int x = 0; x < art.width; ++x) {
      const char c = art.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      number[static_cast<std::size_t>((y + 1) * p.width + x + 1)] = c == '.' ? 0 : c - '0';
    }
  // Colour 0 reached from the edge without crossing a drawn pixel is outside the picture.
  std::vector<bool> outside(size, false);
  std::vector<int> todo = {0};
  outside[0] = true;
  while (!todo.empty()) {
    const int i = todo.back();
    todo.pop_back();
    const int x = i % p.width, y = i / p.width;
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height) continue;
      const auto n = static_cast<std::size_t>(ny * p.width + nx);
      if (outside[n] || number[n] != 0) continue;
      outside[n] = true;
      todo.push_back(static_cast<int>(n));
    }
  }
  const std::uint32_t black = 0xFF000000 | slate::rgb_word(slate::classic_palette[0]);
  auto drawn_near = [&](int x, int y) {
    for (int ny = std::max(0, y - 1); ny <= std::min(p.height - 1, y + 1); ++ny)
      for (int nx = std::max(0, x - 1); nx <= std::min(p.width - 1, x + 1); ++nx)
        if (number[static_cast<std::size_t>(ny * p.width + nx)] != 0) return true;
    return false;
  };
  p.argb.resize(size);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const auto i = static_cast<std::size_t>(y * p.width + x);
      if (number[i] != 0) {
        p.argb[i] = 0xFF000000 | slate::rgb_word(slate::classic_palette[static_cast<std::size_t>(number[i])]);
      } else {
        p.argb[i] = outline && (!outside[i] || drawn_near(x, y)) ? black : 0;
      }
    }
  return p;
}

// Whole-pixel scaling: the art's own pixels keep the place they always had, so at SIZE the
// art's size the outline falls off the sides where the art touches them.
std::vector<std::uint32_t> scaled_up(const Picture& p, int size, int scale) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(size * size), 0);
  const int ox = (size - (p.width - 2) * scale) / 2 - scale, oy = (size - (p.height - 2) * scale) / 2 - scale;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      if (x < ox || y < oy) continue;
      const int px = (x - ox) / scale, py = (y - oy) / scale;
      if (px < p.width && py < p.height) out[static_cast<std::size_t>(y * size + x)] = p.at(px, py);
    }
  return out;
}

// Area averaging (colours weighted by their opacity) of the whole padded picture, centred.
std::vector<std::uint32_t> scaled_down(const Picture& p, int size) {
  const double f = double(size) / std::max(p.width, p.height);  // icon pixels per art pixel
  const double ox = (size - p.width * f) / 2, oy = (size - p.height * f) / 2;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(size * size), 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The art rectangle under this icon pixel.
      const double x0 = (x - ox) / f, x1 = (x + 1 - ox) / f, y0 = (y - oy) / f, y1 = (y + 1 - oy) / f;
      double sum[4] = {0, 0, 0, 0};  // alpha, then red, green, blue times alpha
      for (int py = std::max(0, int(y0)); py < std::min(p.height, int(y1) + 1); ++py)
        for (int px = std::max(0, int(x0)); px < std::min(p.width, int(x1) + 1); ++px) {
          const double w = std::max(0.0, std::min(x1, px + 1.0) - std::max(x0, double(px))) *
                           std::max(0.0, std::min(y1, py + 1.0) - std::max(y0, double(py)));
          const std::uint32_t c = p.at(px, py);
          const double a = (c >> 24) / 255.0 * w;
          sum[0] += a;
          for (int k = 0; k < 3; ++k) sum[k + 1] += a * ((c >> (16 - 8 * k)) & 0xFF);
        }
      const double area = (x1 - x0) * (y1 - y0);
      const double alpha = sum[0] / area;
      if (alpha <= 0) continue;
      std::uint32_t c = static_cast<std::uint32_t>(std::clamp(alpha * 255 + 0.5, 0.0, 255.0)) << 24;
      for (int k = 0; k < 3; ++k)
        c |= static_cast<std::uint32_t>(std::clamp(sum[k + 1] / sum[0] + 0.5, 0.0, 255.0)) << (16 - 8 * k);
      out[static_cast<std::size_t>(y * size + x)] = c;
    }
  return out;
}

bool write_png(const std::vector<std::uint32_t>& icon, int size, const char* path) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < size; ++x) {
      // cairo keeps its colours multiplied by their opacity.
      const std::uint32_t c = icon[static_cast<std::size_t>(y * size + x)], a = c >> 24;
      std::uint32_t premultiplied = a << 24;
      for (int shift : {16, 8, 0}) premultiplied |= (((c >> shift) & 0xFF) * a + 127) / 255 << shift;
      row[x] = premultiplied;
    }
  }
  cairo_surface_mark_dirty(s);
  const bool ok = cairo_surface_write_to_png(s, path) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

bool write_source(const std::vector<std::uint32_t>& icon, int size, const std::string& name, const char* art,
                  const char* path) {
  std::ofstream out(path, std::ios::binary);
  out << "// Made by arttopng from " << art << ". Do not edit.\n#include <cstdint>\n\nnamespace slate {\n\n"
      << "extern const int " << name << "_size;\nextern const std::uint32_t " << name << "_argb[];\n"
      << "const int " << name << "_size = " << size << ";\nconst std::uint32_t " << name << "_argb[] = {";
  char word[16];
  for (std::size_t i = 0; i < icon.size(); ++i) {
    std::snprintf(word, sizeof word, "0x%08X,", static_cast<unsigned>(icon[i]));
    out << (i % 8 == 0 ? "\n   " : "") << " " << word;
  }
  out << "\n};\n\n}  // namespace slate\n";
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const bool outline = argc > 1 && std::string(argv[1]) == "--outline";
  if (outline) {
    --argc;
    ++argv;
  }
  const std::string out = argc >= 4 ? argv[3] : "";
  const bool source = out.size() > 4 && out.compare(out.size() - 4, 4, ".cpp") == 0;
  if (argc != (source ? 5 : 4)) {
    std::cerr << "usage: arttopng [--outline] ART SIZE OUT.png\n       arttopng [--outline] ART SIZE OUT.cpp NAME\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::ostringstream text;
  text << in.rdbuf();
  Art art;
  try {
    art = slate::art_tools::parse_art(text.str());
  } catch (const slate::art_tools::ArtError& e) {
    std::cerr << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  const int size = std::atoi(argv[2]);
  if (size < 8 || size > 1024) return 2;
  const Picture picture = picture_of(art, outline);
  const int scale = size / std::max(art.width, art.height);
  const auto icon = scale >= 1 ? scaled_up(picture, size, scale) : scaled_down(picture, size);
  const bool ok = source ? write_source(icon, size, argv[4], argv[1], argv[3]) : write_png(icon, size, argv[3]);
  if (!ok) std::cerr << "arttopng: cannot write " << argv[3] << "\n";
  return ok ? 0 : 1;
}
