// SPDX-License-Identifier: GPL-3.0-or-later
// What every exception that carries control flow derives from: a program started, ended
// or halted, a window closed, keys ran out, a lesson left early, a restart. None is an
// error. Each is caught by name where it is meant to end; the run loop catches this base
// after all of them, so one that escapes its place ends the run with a message.
#pragma once

namespace slate {

struct ControlFlow {
  const char* kind;  // the exception's name, for that message
};

}  // namespace slate
