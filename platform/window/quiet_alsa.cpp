// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/quiet_alsa.h"

#ifdef __linux__
#include <dlfcn.h>
#endif

namespace slate {

#ifdef __linux__
namespace {

// ALSA's error handler: file, line, function, error number, then a printf format.
void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quiet_alsa_errors() {
  // The library SDL loads for its ALSA driver, by the same name, so the handler set here
  // is the one it uses; the handle is never closed, so the library and the handler stay.
  static const bool quiet = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return false;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    return set && set(ignore_alsa_error) == 0;
  }();
  static_cast<void>(quiet);
}
#else
void quiet_alsa_errors() {}
#endif

}  // namespace slate
