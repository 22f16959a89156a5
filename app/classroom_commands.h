// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's commands, run by slate-classroom (see app/class_commands.h). Each
// takes the arguments after its name and returns the exit status: 0 done, 2 bad options,
// 1 a failure, said in one line on standard error.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace slate {

int serve_command(const std::vector<std::string>& args);
int passcode_command(const std::vector<std::string>& args);
int results_command(const std::vector<std::string>& args);

// What a command does with a --folder that does not exist: a typo must not start a class.
enum class MissingFolder { refuse, make };

// The class's folder: FOLDER when one was given with --folder, else the user's Slate folder
// (as --home uses); empty with *error when it cannot be had. A FOLDER that does not exist
// is made when MISSING says so (and *made set, when given), else refused.
std::filesystem::path class_folder(const std::string& folder, MissingFolder missing, std::string* error,
                                   bool* made = nullptr);

// Reads ARGS as options that each take a value ("--csv FILE"), into the strings VALUES
// names; false, with USAGE on standard error, at anything else or an empty value.
bool read_value_options(const std::vector<std::string>& args, const std::map<std::string, std::string*>& values,
                        const char* usage);
// class_folder, with the reason on standard error when it cannot be had.
std::filesystem::path class_folder_or_say(const std::string& folder, MissingFolder missing, bool* made = nullptr);

}  // namespace slate
