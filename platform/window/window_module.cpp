// SPDX-License-Identifier: GPL-3.0-or-later
// The window device as a module of its own: the executables load it (and SDL2 with it)
// only when a window is to be opened, so a headless run never pays for loading SDL2 and
// the fifty libraries it brings. These functions are all the executables call.
#include <algorithm>
#include <cstring>
#include <exception>

#include "platform/window/settings.h"
#include "platform/window/window_device.h"
#include "platform/window_link.h"

using slate::WindowDevice;

extern "C" {

// A new window device for `request`, or nullptr with the reason in `error`.
slate::Device* slate_window_open(const slate::WindowRequest* request, const char* program, char* error,
                                 std::size_t error_size) {
  // What the last run left behind, then what this command line says; a palette or mute
  // given here is kept for the next run too.
  const std::string path = slate::settings_path();
  const slate::WindowSettings saved = slate::load_settings(path);
  slate::WindowSettings now = saved;
  if (request->palette_given) now.palette = request->palette;
  if (request->mute) now.mute = true;
  if (!request->notation.empty()) now.notation = request->notation;
  if (request->speak) now.speak = true;
  if (now != saved) slate::save_settings(path, now);

  slate::WindowOptions w;
  w.title = std::string("Slate - ") + program;
  w.palette = now.palette;
  w.mute = now.mute;
  w.fullscreen = now.fullscreen || request->fullscreen;
  w.settings_path = path;
  w.language = now.language;
  w.notation = now.notation;
  w.speak = now.speak;
  w.go_on_picture = request->go_on_picture;
  w.keypad = request->keypad;
  try {
    return new WindowDevice(w);
  } catch (const std::exception& e) {
    if (error_size > 0) {
      std::strncpy(error, e.what(), error_size - 1);
      error[error_size - 1] = '\0';
    }
    return nullptr;
  }
}

void slate_window_set_title(slate::Device* device, const char* title) {
  if (auto* w = dynamic_cast<WindowDevice*>(device)) w->set_title(title);
}

// The continue prompt a tap answers with a space, from now on.
void slate_window_set_go_on_picture(slate::Device* device, const slate::Picture* picture) {
  if (auto* w = dynamic_cast<WindowDevice*>(device)) w->set_go_on_picture(*picture);
}

void slate_window_set_pad_words(slate::Device* device, const slate::PadWords* words) {
  if (auto* w = dynamic_cast<WindowDevice*>(device)) w->set_pad_words(*words);
}

void slate_window_show_notice(slate::Device* device, const char* text) {
  if (auto* w = dynamic_cast<WindowDevice*>(device)) w->show_notice(text);
}

// The language the settings remember, into `out`; with a `chosen` code, remembers that first.
void slate_window_language(slate::Device* device, const char* chosen, char* out, std::size_t out_size) {
  auto* w = dynamic_cast<WindowDevice*>(device);
  if (w && chosen) w->remember_language(chosen);
  const std::string code = w ? w->remembered_language() : "";
  if (out_size > 0) {
    std::strncpy(out, code.c_str(), out_size - 1);
    out[out_size - 1] = '\0';
  }
}

// The notation the settings keep for the window's runs; "" for none. With a `chosen` name,
// remembers that first.
const char* slate_window_notation(slate::Device* device, const char* chosen) {
  auto* w = dynamic_cast<WindowDevice*>(device);
  if (w && chosen) w->remember_notation(chosen);
  return w ? w->notation().c_str() : "";
}

// Whether the settings have the programs read aloud; with `chosen` 0 or 1, remembers that
// first (-1 only asks).
int slate_window_speaking(slate::Device* device, int chosen) {
  auto* w = dynamic_cast<WindowDevice*>(device);
  if (!w) return 0;
  if (chosen >= 0) w->remember_speaking(chosen != 0);
  return w->remembered_speaking() ? 1 : 0;
}

int slate_window_palette_known(const char* name) {
  auto p = WindowDevice::palettes();
  return std::find(p.begin(), p.end(), name) != p.end();
}

}  // extern "C"
