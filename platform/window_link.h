// SPDX-License-Identifier: GPL-3.0-or-later
// The window device as the launcher sees it: built only where SDL2 is, a stub elsewhere.
#pragma once
#include <memory>
#include <string>

#include "common/device.h"
#include "common/picture.h"
#include "platform/window/keypad.h"

namespace slate {

// What the command line asks of a window; the window merges it with what the last run
// left behind.
struct WindowRequest {
  std::string palette = "classic";
  bool palette_given = false;  // the palette was asked for (the window remembers it)
  bool mute = false;
  bool fullscreen = false;
  std::string notation;   // --notation's name, kept for the next run too; "" when not given
  Picture go_on_picture;  // the continue prompt: a tap or click on it is the space bar
  bool keypad = false;    // the key pad shows from the start
  bool speak = false;     // --speak: read aloud, kept for the next run too
};

// A window for the program; nullptr and *error when there is none to be had.
std::unique_ptr<Device> make_window_device(const WindowRequest& request, const std::string& program,
                                           std::string* error);
void set_window_title(Device& device, const std::string& title);
// The continue prompt as the screen now draws it (the language's): a tap on it is the space bar.
void set_window_go_on_picture(Device& device, const Picture& picture);
// The key pad's labels and the yes and no letters its Y and N keys type, in the language in use.
void set_window_pad_words(Device& device, const PadWords& words);
// A few seconds of text in the window outside the console's screen; nothing headless.
void show_window_notice(Device& device, const std::string& text);
bool window_palette_known(const std::string& name);
// The language the window's settings remember ("" none, or headless); with CHOSEN not
// empty, remembers that for the next run first.
std::string window_language(Device& device, const std::string& chosen = "");
// Whether the window's settings have the programs read aloud (false headless); with CHOSEN
// 0 or 1, remembers that for the next run first (-1 only asks).
bool window_speaking(Device& device, int chosen = -1);
// The notation the window's settings keep (given now or in an earlier run); "" for none.
// With CHOSEN not empty, remembers that for the next run first.
std::string window_notation(Device& device, const std::string& chosen = "");

}  // namespace slate
