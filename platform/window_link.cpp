// SPDX-License-Identifier: GPL-3.0-or-later
// Finds and loads the window module (platform/window/window_module.cpp) the first time a
// window is wanted: beside the executable, or in the suite's own folder of an install.
#include "platform/window_link.h"

#include <dlfcn.h>

#include <filesystem>

#include "platform/suite_files.h"

namespace slate {

namespace {

using Open = Device* (*)(const WindowRequest*, const char*, char*, std::size_t);
using SetTitle = void (*)(Device*, const char*);
using SetGoOn = void (*)(Device*, const Picture*);
using SetPadWords = void (*)(Device*, const PadWords*);
using ShowNotice = void (*)(Device*, const char*);
using PaletteKnown = int (*)(const char*);
using Language = void (*)(Device*, const char*, char*, std::size_t);
using Notation = const char* (*)(Device*, const char*);
using Speaking = int (*)(Device*, int);

struct Module {
  Open open = nullptr;
  SetTitle set_title = nullptr;
  SetGoOn set_go_on = nullptr;
  SetPadWords set_pad_words = nullptr;
  ShowNotice show_notice = nullptr;
  PaletteKnown palette_known = nullptr;
  Language language = nullptr;
  Notation notation = nullptr;
  Speaking speaking = nullptr;
  std::string error;
};

const Module& module() {
  static const Module loaded = [] {
    Module m;
    void* handle = nullptr;
    for (const auto& candidate : suite_file_candidates("slate-window.so")) {
      handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (handle) break;
      const char* why = dlerror();
      if (m.error.empty() || std::filesystem::exists(candidate)) m.error = why ? why : "cannot load the window";
    }
    if (!handle) return m;
    m.open = reinterpret_cast<Open>(dlsym(handle, "slate_window_open"));
    m.set_title = reinterpret_cast<SetTitle>(dlsym(handle, "slate_window_set_title"));
    m.set_go_on = reinterpret_cast<SetGoOn>(dlsym(handle, "slate_window_set_go_on_picture"));
    m.set_pad_words = reinterpret_cast<SetPadWords>(dlsym(handle, "slate_window_set_pad_words"));
    m.show_notice = reinterpret_cast<ShowNotice>(dlsym(handle, "slate_window_show_notice"));
    m.palette_known = reinterpret_cast<PaletteKnown>(dlsym(handle, "slate_window_palette_known"));
    m.language = reinterpret_cast<Language>(dlsym(handle, "slate_window_language"));
    m.notation = reinterpret_cast<Notation>(dlsym(handle, "slate_window_notation"));
    m.speaking = reinterpret_cast<Speaking>(dlsym(handle, "slate_window_speaking"));
    if (!m.open || !m.set_title || !m.set_go_on || !m.set_pad_words || !m.show_notice || !m.palette_known ||
        !m.language || !m.notation || !m.speaking) {
      m.open = nullptr;
      m.error = "the window module is incomplete";
    }
    return m;  // never unloaded: the devices it makes live until the process ends
  }();
  return loaded;
}

}  // namespace

std::unique_ptr<Device> make_window_device(const WindowRequest& request, const std::string& program,
                                           std::string* error) {
  const Module& m = module();
  if (!m.open) {
    *error = "cannot open a window (" + m.error + "); run with --headless to use Slate without one";
    return nullptr;
  }
  char why[512] = "";
  Device* device = m.open(&request, program.c_str(), why, sizeof why);
  if (!device) *error = why;
  return std::unique_ptr<Device>(device);
}

void set_window_title(Device& device, const std::string& title) {
  if (module().set_title) module().set_title(&device, title.c_str());
}

void set_window_go_on_picture(Device& device, const Picture& picture) {
  if (module().set_go_on) module().set_go_on(&device, &picture);
}

void set_window_pad_words(Device& device, const PadWords& words) {
  if (module().set_pad_words) module().set_pad_words(&device, &words);
}

void show_window_notice(Device& device, const std::string& text) {
  if (module().show_notice) module().show_notice(&device, text.c_str());
}

std::string window_language(Device& device, const std::string& chosen) {
  if (!module().language) return "";
  char code[32] = "";
  module().language(&device, chosen.empty() ? nullptr : chosen.c_str(), code, sizeof code);
  return code;
}

std::string window_notation(Device& device, const std::string& chosen) {
  if (!module().notation) return "";
  const char* name = module().notation(&device, chosen.empty() ? nullptr : chosen.c_str());
  return name ? name : "";
}

bool window_speaking(Device& device, int chosen) {
  return module().speaking && module().speaking(&device, chosen) != 0;
}

bool window_palette_known(const std::string& name) {
  if (module().palette_known) return module().palette_known(name.c_str()) != 0;
  // With no module to ask, a fixed list of names answers.
  return name == "classic" || name == "warm" || name == "contrast";
}

}  // namespace slate
