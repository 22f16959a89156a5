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

// The class's folder: FOLDER when one was given with --folder (created when missing), else
// the user's Slate folder (as --home uses); empty with *error when it cannot be had.
std::filesystem::path class_folder(const std::string& folder, std::string* error);

// Reads ARGS as options that each take a value ("--csv FILE"), into the strings VALUES
// names; false, with USAGE on standard error, at anything else or an empty value.
bool read_value_options(const std::vector<std::string>& args, const std::map<std::string, std::string*>& values,
                        const char* usage);
// class_folder, with the reason on standard error when it cannot be had.
std::filesystem::path class_folder_or_say(const std::string& folder);

}  // namespace slate
