// SPDX-License-Identifier: GPL-3.0-or-later
// The console shown in a real window with SDL2: the frame scaled to the shape of the
// screen it imitates, keys from the keyboard, a square-wave speaker on the sound card.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/device.h"
#include "common/picture.h"
#include "platform/window/keypad.h"

namespace slate {

struct WindowOptions {
  std::string title = "Slate";      // the window title, e.g. "Slate - longquo"
  std::string palette = "classic";  // one of WindowDevice::palettes()
  bool mute = false;                // no sound device is opened at all (F12 switches)
  bool fullscreen = false;          // start in full screen (F11 or Alt+Enter switch)
  // Where switching full screen or sound with a key is remembered for the next run
  // (see settings.h); "" remembers nothing.
  std::string settings_path;
  std::string language;  // the language the settings remember, kept when they are rewritten
  std::string notation;  // remembered with the settings: "" for the language's
  bool speak = false;    // reading aloud, remembered with the settings
  // The continue prompt's picture: a click or tap on it types a space (see common/taps.h).
  Picture go_on_picture;
  // The key pad (keypad.h) shows from the start; else once the window is wide enough for
  // it beside the picture, or a click or touch comes.
  bool keypad = false;
};

// With SLATE_TIMING=FILE in the environment, the device writes the monotonic times of its
// first picture, every frame drawn and every key's arrival and hand-over to FILE (for the
// benchmarks in bench/).
class WindowDevice : public Device {
 public:
  // Opens the window (and the sound device unless muted). Throws std::runtime_error
  // "no display found; run with --headless to use Slate without a window" when no
  // display can be opened, std::invalid_argument for an unknown palette.
  explicit WindowDevice(const WindowOptions& options);
  ~WindowDevice() override;
  WindowDevice(const WindowDevice&) = delete;
  WindowDevice& operator=(const WindowDevice&) = delete;

  // clock, poll_key and present handle the window's events and show a changed frame at
  // most once a display frame; none of them sleeps. After the window was closed they
  // throw DeviceClosed.
  double clock() override;
  double clock_stamp() override;
  std::string poll_key() override;
  // Sleeps until a key comes, waking only for the window's events and a due frame;
  // throws DeviceClosed when the window is closed meanwhile.
  void wait_key() override;
  void present(const Frame& frame) override;
  void sound(const Sound& sound) override;
  // Does nothing: the launcher wraps the window and keeps the printed pages itself,
  // writing each print run to a PDF file of its own.
  void printer(std::string_view bytes) override;
  std::string today() override;
  // Shows the frame until the window is closed, then returns.
  void hold(const Frame& frame) override;
  // Sleeps until the clock reads clock_seconds, waking only for the window's events and
  // due frames (keys typed meanwhile wait); throws DeviceClosed when the window is closed.
  void pause_until(double clock_seconds) override;
  // Handles the window's events and draws a due frame; does nothing once it was closed.
  void keep_alive() override;
  // Reads the sentence aloud through the speech module, mixed into the sound output
  // (loaded at the first sentence; nothing while the sound is off).
  void say(std::string_view text, std::string_view language) override;

  // Shows the text in a band under the console's screen for `seconds` (the screen's
  // picture is drawn smaller meanwhile where the window has no room below it); a new
  // notice replaces the one showing, and "" takes it away. Non-ASCII shows as '?'.
  void show_notice(const std::string& text, double seconds = 6);
  // The window's title; " - sound off" follows it while the sound is switched off.
  void set_title(const std::string& title);
  // The continue prompt that a tap on it answers with a space (it follows the language).
  void set_go_on_picture(const Picture& picture);
  // The key pad's labels and yes/no letters, in the language in use.
  void set_pad_words(const PadWords& words);
  // The language the settings remember ("" none); remember_language keeps CODE there.
  const std::string& remembered_language() const;
  void remember_language(const std::string& code);
  // Whether the settings have the programs read aloud; remember_speaking keeps ON there.
  bool remembered_speaking() const;
  void remember_speaking(bool on);
  // The notation the settings keep for this window's runs ("" for the language's);
  // remember_notation keeps NAME there.
  const std::string& notation() const;
  void remember_notation(const std::string& name);
  // The palette names accepted in WindowOptions::palette, the default first.
  static std::vector<std::string> palettes();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace slate
