// The window device as the launcher sees it: built only where SDL2 is, a stub elsewhere.
#pragma once
#include <memory>
#include <string>

#include "common/device.h"

namespace slate {

struct Options;
// A window for the program; nullptr and *error when there is none to be had.
std::unique_ptr<Device> make_window_device(const Options& options, const std::string& program, std::string* error);
void set_window_title(Device& device, const std::string& title);
bool window_palette_known(const std::string& name);

}  // namespace slate
