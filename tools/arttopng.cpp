// Build-time converter: a text-art picture as a square PNG icon of SIZE pixels, scaled up
// by whole pixels (crisp) and centred, colours as on the classic screen, colour 0
// transparent.   arttopng ART SIZE OUT.png
#include <cairo.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "common/palette.h"
#include "tools/art_reader.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: arttopng ART SIZE OUT.png\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::ostringstream text;
  text << in.rdbuf();
  slate::art_tools::Art art;
  try {
    art = slate::art_tools::parse_art(text.str());
  } catch (const slate::art_tools::ArtError& e) {
    std::cerr << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  int size = std::atoi(argv[2]);
  if (size < 8 || size > 1024) return 2;
  int scale = std::max(1, size / std::max(art.width, art.height));
  std::uint32_t colours[4] = {0x00000000};  // colour 0 transparent, the others opaque
  for (std::size_t i = 1; i < 4; ++i) colours[i] = 0xFF000000 | slate::rgb_word(slate::classic_palette[i]);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  int ox = (size - art.width * scale) / 2, oy = (size - art.height * scale) / 2;
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < size; ++x) {
      int ax = (x - ox) / scale, ay = (y - oy) / scale;
      bool inside = x >= ox && y >= oy && ax < art.width && ay < art.height;
      char c = inside ? art.rows[static_cast<std::size_t>(ay)][static_cast<std::size_t>(ax)] : '.';
      row[x] = colours[c == '.' ? 0 : c - '0'];
    }
  }
  cairo_surface_mark_dirty(s);
  bool ok = cairo_surface_write_to_png(s, argv[3]) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok ? 0 : 1;
}
