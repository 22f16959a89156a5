// The teacher's commands, run by slate-classroom (see platform/class_commands.h). Each
// takes the arguments after its name and returns the exit status: 0 done, 2 bad options,
// 1 a failure, said in one line on standard error.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace slate {

int serve_command(const std::vector<std::string>& args);
int passcode_command(const std::vector<std::string>& args);
int results_command(const std::vector<std::string>& args);

// The class's folder: FOLDER when one was given with --folder (created when missing), else
// the user's Slate folder (as --home uses); empty with *error when it cannot be had.
std::filesystem::path class_folder(const std::string& folder, std::string* error);

}  // namespace slate
