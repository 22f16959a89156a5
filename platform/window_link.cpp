#include "platform/window_link.h"

#include <algorithm>
#include <stdexcept>

#include "platform/launcher.h"
#include "platform/window/window_device.h"

namespace slate {

std::unique_ptr<Device> make_window_device(const Options& options, const std::string& program, std::string* error) {
  WindowOptions w;
  w.title = "Slate - " + program;
  w.palette = options.palette;
  w.mute = options.mute;
  w.fullscreen = options.fullscreen;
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
