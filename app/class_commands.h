// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's commands of `slate` (serve, passcode, results) run in an executable of
// their own, slate-classroom, so a child's tutor never loads the server, the hashing or
// the database code they need.
#pragma once
#include <string_view>

namespace slate {

// True when ARG names one of the teacher's commands.
bool is_class_command(std::string_view arg);
// Replaces this process with slate-classroom, given the same arguments (argv[1] is the
// command); returns only on failure: 1, with the reason on standard error.
int run_class_command(char** argv);

}  // namespace slate
