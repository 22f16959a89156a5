// SPDX-License-Identifier: GPL-3.0-or-later
// The suite's executables run as a teacher or a child would run them, for the classroom
// tests: arguments, standard input, the folder and environment, and what they printed.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "classroom/history.h"

namespace slate::testing {

// The build's executable NAME (from SLATE_BIN, which CTest sets).
std::string bin(const std::string& name);

struct ProcessRun {
  int status = -1;  // the exit status; -1 when killed by a signal
  std::string out, err;
};
// Runs ARGS (ARGS[0] a path, no shell) to its end, with INPUT on its standard input and
// ENV (NAME=value) set on top of this environment.
ProcessRun run(const std::vector<std::string>& args, const std::string& input = "",
               const std::vector<std::string>& env = {});

// Starts ARGS with no input and its output thrown away; wait_for gives its exit status.
pid_t start(const std::vector<std::string>& args);
int wait_for(pid_t pid);

// The keys of a whole longquo test lesson for Anna of Room 5 (--clock 45296 --date
// 03-04-2027): 172 / 2 answered 086 (right), 164 / 4 answered 333 (wrong), then to the
// closing menu.
extern const char* const answers_only_lesson;
// The history row that lesson leaves.
classroom::HistoryRow answers_only_row();
// One record of scores.DAT: the class and the name blank-padded to their fields, then the
// 32 digits of results.
std::string scores_record(const std::string& label, const std::string& name, const std::string& digits);
// A row as one line of text, every field shown, for comparing rows.
std::string describe(const classroom::HistoryRow& row);
std::vector<std::string> describe(const std::vector<classroom::HistoryRow>& rows);

}  // namespace slate::testing
