// SPDX-License-Identifier: GPL-3.0-or-later
// One executable's run: its options, the device it gets, and the suite's run loop on it in
// one process, so the window stays open and the handover block passes on unchanged.
#pragma once
#include <string>
#include <vector>

#include "app/options.h"
#include "app/suite.h"
#include "common/vocabulary.h"

namespace slate {

// Makes the user's Slate folder the current directory, so a child's results and printouts
// are found again.
bool enter_home_folder(std::string* error);

// Checks before a run that each output given can be written: false with a one-line
// *error naming the option's file and the reason.
bool check_outputs(const Options& options, std::string* error);

// Runs `program` and whatever it starts; returns how the run ended.
ExitStatus launch(int argc, char** argv, const std::string& program, const Registry& registry);
// The same with options already parsed (tests call this): exit_bad_options when an output
// cannot be written (check_outputs), exit_failed when one fails at the end of the run.
ExitStatus run_programs(const Options& options, const std::string& program, const Registry& registry);

}  // namespace slate
