// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/registry.h"

#include "generated/program_makers.h"
#include "menu/menu.h"

namespace slate {

const Registry& suite_registry() {
  static const Registry registry = [] {
    Registry r{{"menu", make_program<MenuProgram>}};
    // emplace keeps an earlier entry, so "menu" cannot be replaced.
    for (const ProgramMaker& m : program_makers) r.emplace(m.program, m.make);
    return r;
  }();
  return registry;
}

}  // namespace slate
