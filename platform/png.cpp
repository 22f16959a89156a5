// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/png.h"

#include <cairo.h>

namespace slate {

std::string png_image(const Frame& frame, const Palette& palette, int scale) {
  if (scale < 1) scale = 1;
  std::array<std::uint32_t, 4> words;  // cairo's RGB24 pixels: 0x00RRGGBB
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = rgb_word(palette[i]);
  int w = Frame::width * scale, h = Frame::height * scale;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  std::string png;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      // At scale 2, columns 0 and 1 both show frame column 0; the mask keeps the index within the
      // four words.
      for (int x = 0; x < w; ++x) row[x] = words[frame.at(x / scale, y / scale) & 3];
    }
    cairo_surface_mark_dirty(s);
    auto append = [](void* out, const unsigned char* bytes, unsigned int length) {
      static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(bytes), length);
      return CAIRO_STATUS_SUCCESS;
    };
    // A failed write may already have appended bytes, so they are dropped to leave "" as the
    // failure result.
    if (cairo_surface_write_to_png_stream(s, append, &png) != CAIRO_STATUS_SUCCESS) png.clear();
  }
  cairo_surface_destroy(s);
  return png;
}

}  // namespace slate
