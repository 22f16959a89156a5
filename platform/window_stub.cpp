// SPDX-License-Identifier: GPL-3.0-or-later
// A build without SDL2: every run must be headless.
#include "common/palette.h"
#include "platform/window_link.h"

namespace slate {

std::unique_ptr<Device> make_window_device(const WindowRequest&, const std::string&, std::string* error) {
  *error = "this build has no window; run with --headless";
  return nullptr;
}
void set_window_title(Device&, const std::string&) {}
void set_window_go_on_picture(Device&, const Picture&) {}
void set_window_pad_words(Device&, const PadWords&) {}
void show_window_notice(Device&, const std::string&) {}
std::string window_language(Device&, const std::string&) { return ""; }
std::string window_notation(Device&, const std::string&) { return ""; }
bool window_speaking(Device&, int) { return false; }
bool window_palette_known(const std::string& name) { return palette_named(name).has_value(); }

}  // namespace slate
