// SPDX-License-Identifier: GPL-3.0-or-later
// slate-classroom: the teacher's commands of `slate`, in an executable of their own.
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/classroom_commands.h"
#include "platform/suite_files.h"

namespace slate {

std::filesystem::path class_folder(const std::string& folder, MissingFolder missing, std::string* error, bool* made) {
  if (made) *made = false;
  if (folder.empty()) return home_folder(error);
  std::filesystem::path path = std::filesystem::absolute(folder).lexically_normal();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec) && !ec) {
    if (missing == MissingFolder::refuse) {
      *error = "there is no folder " + folder;
      return {};
    }
    if (made) *made = true;
  }
  std::filesystem::create_directories(path, ec);
  if (ec || !std::filesystem::is_directory(path)) {
    *error = "cannot use the folder " + folder + (ec ? ": " + ec.message() : ": not a folder");
    return {};
  }
  return path;
}

bool read_value_options(const std::vector<std::string>& args, const std::map<std::string, std::string*>& values,
                        const char* usage) {
  // Steps by pairs, name at i and value at i + 1. With {"--csv", "a", "--pdf"}, i = 2 finds no
  // value and the usage is printed. A repeated option keeps its last value, and values read before
  // an error stay stored.
  for (std::size_t i = 0; i < args.size(); i += 2) {
    auto it = values.find(args[i]);
    if (it == values.end() || i + 1 >= args.size() || args[i + 1].empty()) {
      std::cerr << usage;
      return false;
    }
    *it->second = args[i + 1];
  }
  return true;
}

std::filesystem::path class_folder_or_say(const std::string& folder, MissingFolder missing, bool* made) {
  std::string error;
  std::filesystem::path path = class_folder(folder, missing, &error, made);
  if (path.empty()) std::cerr << "slate: " << error << "\n";
  return path;
}

}  // namespace slate

int main(int argc, char** argv) {
  using Command = int (*)(const std::vector<std::string>&);
  const std::map<std::string, Command> commands = {
      {"serve", slate::serve_command},
      {"passcode", slate::passcode_command},
      {"results", slate::results_command},
  };
  auto it = argc > 1 ? commands.find(argv[1]) : commands.end();
  if (it == commands.end()) {
    std::cerr << "usage: slate serve|passcode|results [OPTIONS] (see slate --help)\n";
    return 2;
  }
  // Skips the executable and the command name: "slate-classroom serve --port 8080" passes
  // {"--port", "8080"}, and a bare "serve" passes an empty list.
  return it->second(std::vector<std::string>(argv + 2, argv + argc));
}
