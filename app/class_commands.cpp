// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/class_commands.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "platform/suite_files.h"

namespace slate {

bool is_class_command(std::string_view arg) { return arg == "serve" || arg == "passcode" || arg == "results"; }

int run_class_command(char** argv) {
  // A fixed file of the suite, never a look-up on the PATH nor a shell.
  int why = ENOENT;
  for (const auto& candidate : suite_file_candidates("slate-classroom")) {
    ::execv(candidate.c_str(), argv);
    if (errno != ENOENT) why = errno;
  }
  std::cerr << "slate: cannot start slate-classroom: " << std::strerror(why) << "\n";
  return 1;
}

}  // namespace slate
