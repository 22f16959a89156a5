// SPDX-License-Identifier: GPL-3.0-or-later
// `slate serve`: the class server, in the class's folder.
#include <iostream>

#include "app/classroom_commands.h"
#include "classroom/server.h"
#include "common/language.h"
#include "common/notation.h"

namespace slate {

int serve_command(const std::vector<std::string>& args) {
  if (args.size() == 1 && args[0] == "--help") {
    std::cout << classroom::serve_usage();
    return 0;
  }
  std::string port, bind, folder, language, notation, error;
  if (!read_value_options(args,
                          {{"--port", &port},
                           {"--bind", &bind},
                           {"--folder", &folder},
                           {"--language", &language},
                           {"--notation", &notation}},
                          "usage: slate serve [--port N] [--bind ADDRESS] [--folder DIR] [--language CODE] "
                          "[--notation NAME] (see slate serve --help)\n"))
    return 2;
  classroom::ServeOptions options;
  if (!classroom::set_serve_address(port, bind, options, &error)) {
    std::cerr << "slate serve: " << error << "\n";
    return 2;
  }
  // The page's defaults for the class, refused as every executable refuses them.
  if (!language.empty()) {
    const Catalog* c = find_language(language);
    if (!c) {
      std::cerr << "slate serve: unknown language " << language << " (see slate --languages)\n";
      return 2;
    }
    options.language = std::string(c->code);
  }
  if (!notation.empty()) {
    if (!notation_named(notation)) {
      std::cerr << "slate serve: unknown notation " << notation << " (see slate --notations)\n";
      return 2;
    }
    options.notation = notation;
  }
  options.site = classroom::find_site_folder();
  if (options.site.empty()) {
    std::cerr << "slate serve: the web page is not built here (scripts/web.sh build makes it)\n";
    return 1;
  }
  bool made = false;
  options.folder = class_folder_or_say(folder, MissingFolder::make, &made);
  if (options.folder.empty()) return 1;
  // Said, so that a mistyped folder is seen at once and not later as an empty class.
  if (made) std::cout << "Made the folder " << options.folder.string() << " for a new class: it did not exist.\n";
  return classroom::serve(options);
}

}  // namespace slate
