// SPDX-License-Identifier: GPL-3.0-or-later
// The window's conveniences remembered from one run to the next: full screen, palette,
// mute, reading aloud, and the notation a teacher chose for the window's runs. Kept as "key=value" lines in a small
// file under the user's configuration folder; only the window reads it, never a program.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace slate {

struct WindowSettings {
  bool fullscreen = false;
  std::string palette = "classic";
  bool mute = false;
  std::string language;  // the language last chosen on the menu; "" when none was
  std::string notation;  // a name of common/notation.h; "" for the language's
  bool speak = false;    // questions and messages read aloud (written only when on)
  bool operator==(const WindowSettings&) const = default;
};

// $XDG_CONFIG_HOME/slate/settings, else $HOME/.config/slate/settings; "" when neither
// names an absolute folder (nothing is remembered then).
std::string settings_path();

// The settings a file's text holds, starting from the defaults; nullopt when any line is
// neither blank, a "#" comment nor a known key with a valid value. Unknown keys are
// skipped, so a file written by a later version still gives what this one knows.
std::optional<WindowSettings> parse_settings(std::string_view text);
std::string format_settings(const WindowSettings& settings);

// The settings in the file; the defaults when it is missing, unreadable or broken.
WindowSettings load_settings(const std::string& path);
// Writes the file (creating its folder), replacing the old one whole; false on failure.
bool save_settings(const std::string& path, const WindowSettings& settings);

}  // namespace slate
