// `slate serve`: the class server, in the class's folder.
#include <iostream>

#include "app/classroom_commands.h"
#include "classroom/server.h"

namespace slate {

int serve_command(const std::vector<std::string>& args) {
  classroom::ServeOptions options;
  std::string folder, error;
  bool help = false;
  if (!classroom::parse_serve_options(args, options, folder, &error, &help)) {
    std::cerr << "slate serve: " << error << "\n";
    return 2;
  }
  if (help) {
    std::cout << classroom::serve_usage();
    return 0;
  }
  options.folder = class_folder(folder, &error);
  if (options.folder.empty()) {
    std::cerr << "slate serve: " << error << "\n";
    return 1;
  }
  std::error_code ec;
  options.folder = std::filesystem::absolute(options.folder, ec);
  options.site = classroom::find_site_folder();
  if (options.site.empty()) {
    std::cerr << "slate serve: the web page is not built here (scripts/web.sh build makes it)\n";
    return 1;
  }
  return classroom::serve(options);
}

}  // namespace slate
