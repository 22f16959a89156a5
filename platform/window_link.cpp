#include "platform/window_link.h"

#include <algorithm>
#include <stdexcept>

#include "platform/launcher.h"
#include "platform/window/settings.h"
#include "platform/window/window_device.h"

namespace slate {

std::unique_ptr<Device> make_window_device(const Options& options, const std::string& program, std::string* error) {
  // What the last run left behind, then what this command line says; a palette or mute
  // given here is kept for the next run too.
  const std::string path = settings_path();
  const WindowSettings saved = load_settings(path);
  WindowSettings now = saved;
  if (options.palette_given) now.palette = options.palette;
  if (options.mute) now.mute = true;
  if (now != saved) save_settings(path, now);

  WindowOptions w;
  w.title = "Slate - " + program;
  w.palette = now.palette;
  w.mute = now.mute;
  w.fullscreen = now.fullscreen || options.fullscreen;
  w.settings_path = path;
  try {
    return std::make_unique<WindowDevice>(w);
  } catch (const std::exception& e) {
    *error = e.what();
    return nullptr;
  }
}

void set_window_title(Device& device, const std::string& title) {
  if (auto* w = dynamic_cast<WindowDevice*>(&device)) w->set_title(title);
}

bool window_palette_known(const std::string& name) {
  auto p = WindowDevice::palettes();
  return std::find(p.begin(), p.end(), name) != p.end();
}

}  // namespace slate
