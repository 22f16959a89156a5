// SPDX-License-Identifier: GPL-3.0-or-later
// One executable of the suite: starts the program it is named for. `slate` also takes
// the teacher's commands (`slate serve`, `slate passcode`, `slate results`).
#include "app/class_commands.h"
#include "app/launcher.h"
#include "app/registry.h"

#ifndef SLATE_PROGRAM
#define SLATE_PROGRAM "menu"
#endif

int main(int argc, char** argv) {
#ifdef SLATE_CLASS_COMMANDS
  if (argc > 1 && slate::is_class_command(argv[1])) return slate::run_class_command(argv);
#endif
  return slate::launch(argc, argv, SLATE_PROGRAM, slate::suite_registry());
}
