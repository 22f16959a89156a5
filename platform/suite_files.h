// SPDX-License-Identifier: GPL-3.0-or-later
// Where the suite's own files live beside its executables (in the build folder, beside
// the executable; in an install, in libexec/slate/ under the prefix), and the user's own
// Slate folder.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace slate {

// The places FILE may be, most likely first (beside this executable, then the install's
// libexec/slate/); they need not exist.
std::vector<std::filesystem::path> suite_file_candidates(const std::string& file);

// The user's Slate folder: $XDG_DATA_HOME/slate, else ~/.local/share/slate, created on
// first use; empty with *error when there is none.
std::filesystem::path home_folder(std::string* error);

}  // namespace slate
