// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/suite_files.h"

#include <cstdlib>

namespace slate {

std::vector<std::filesystem::path> suite_file_candidates(const std::string& file) {
  std::error_code ec;
  // If the link cannot be read, dir is empty and both candidates become relative to the working
  // directory.
  const std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  return {dir / file, dir / ".." / "libexec" / "slate" / file};
}

std::filesystem::path home_folder(std::string* error) {
  std::string base;
  // An unset, empty or relative value is passed over.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/')
    base = x;
  else if (const char* h = std::getenv("HOME"); h && *h == '/')
    base = std::string(h) + "/.local/share";
  else {
    *error = "no home folder (set HOME or XDG_DATA_HOME)";
    return {};
  }
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::path(base) / "slate";
  // A folder that already exists is no error.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    *error = "cannot use the folder " + folder.string() + ": " + ec.message();
    return {};
  }
  return folder;
}

}  // namespace slate
