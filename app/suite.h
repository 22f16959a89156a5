// SPDX-License-Identifier: GPL-3.0-or-later
// The suite's programs by name, and the loop that runs one program after another on one
// console with the handover block passed on: the same loop for the desktop and the web
// page, with nothing of either platform in it.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "common/console.h"
#include "common/handover.h"
#include "common/program.h"
#include "common/vocabulary.h"

namespace slate {

using ProgramFactory = std::unique_ptr<Program> (*)(Console&, HandoverBlock&);
// Program names in lower case; look-ups ignore case ("Menu" is "menu").
using Registry = std::map<std::string, ProgramFactory>;

// A program name as the registry spells it: in lower case.
std::string registry_name(std::string name);

// Lower-case look-up of a program name; nullptr when the suite has no such program.
ProgramFactory find_program(const Registry& registry, const std::string& name);

// Runs `first` and every program it starts, one after another on the console, with the
// handover block passed on; each start is the event EventKind::program, each way out but
// a closed window or keys that ran out is an event too (end, halt). Returns how the run
// ended; exit_failed for a program the suite does not have, an exception, or
// control flow that escaped its place, said on standard error.
ExitStatus run_suite(Console& console, HandoverBlock& block, const std::string& first, const Registry& registry);

}  // namespace slate
