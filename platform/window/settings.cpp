// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/settings.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "common/notation.h"
#include "platform/window/screen.h"

namespace slate {
namespace {

constexpr std::size_t kMaxFileSize = 64 * 1024;  // anything larger is not ours

std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<bool> parse_flag(std::string_view v) {
  if (v == "1" || v == "yes" || v == "true" || v == "on") return true;
  if (v == "0" || v == "no" || v == "false" || v == "off") return false;
  return std::nullopt;
}

}  // namespace

std::string settings_path() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative or empty value is passed over and HOME is tried next.
  if (config && *config == '/') return std::string(config) + "/slate/settings";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.config/slate/settings";
  return "";
}

std::optional<WindowSettings> parse_settings(std::string_view text) {
  WindowSettings s;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = trim(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty() || line.front() == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
    if (key.empty()) return std::nullopt;
    if (key == "fullscreen" || key == "mute" || key == "speak") {
      const auto flag = parse_flag(value);
      if (!flag) return std::nullopt;
      (key == "mute" ? s.mute : key == "speak" ? s.speak : s.fullscreen) = *flag;
    } else if (key == "language") {
      // A code such as es or pt_BR: whether it is shipped is for the launcher to say.
      if (value.size() > 16 ||
          value.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_") != std::string_view::npos)
        return std::nullopt;
      s.language = value;
    } else if (key == "palette") {
      if (!palette_named(std::string(value))) return std::nullopt;
      s.palette = value;
    } else if (key == "notation") {
      if (!notation_named(value)) return std::nullopt;
      s.notation = value;
    }
  }
  return s;
}

std::string format_settings(const WindowSettings& s) {
  return "# Slate's window settings, rewritten whenever they change.\n"
         "fullscreen=" +
         std::string(s.fullscreen ? "1" : "0") + "\n" + "palette=" + s.palette + "\n" + "mute=" + (s.mute ? "1" : "0") +
         "\n" + (s.language.empty() ? "" : "language=" + s.language + "\n") +
         (s.notation.empty() ? "" : "notation=" + s.notation + "\n") + (s.speak ? "speak=1\n" : "");
}

WindowSettings load_settings(const std::string& path) {
  if (path.empty()) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  // One byte beyond the limit, so a file of 65537 bytes or more is noticed without reading it
  // whole.
  std::string text(kMaxFileSize + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A short read sets eofbit and failbit, which is normal here, so only bad() counts as an error.
  if (in.bad() || static_cast<std::size_t>(in.gcount()) > kMaxFileSize) return {};
  // Drops the unused zero bytes, which the next check would otherwise refuse.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.find('\0') != std::string::npos) return {};
  return parse_settings(text).value_or(WindowSettings{});
}

bool save_settings(const std::string& path, const WindowSettings& settings) {
  if (path.empty()) return false;
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  // A failure here shows when the temporary file cannot be opened.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // Written beside the old file and moved over it, so a run that stops half-way
  // through never leaves half a file.
  const fs::path temporary = target.string() + ".new" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << format_settings(settings);
    // Closing flushes the buffer, so a late write error is seen before the old file is replaced.
    out.close();
    if (!out) {
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::rename(temporary, target, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace slate
