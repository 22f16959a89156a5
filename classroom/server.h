// SPDX-License-Identifier: GPL-3.0-or-later
// `slate serve`: the class server. It hands every device on the school network the web
// page of the suite, records each test lesson the pages send into the class's folder
// (scores.DAT under its record lock, and the history), and shows the teacher the class.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace slate::classroom {

constexpr int default_server_port = 8080;

struct ServeOptions {
  int port = default_server_port;  // 0: any free port
  std::string bind = "0.0.0.0";    // every interface
  std::filesystem::path folder;    // where scores.DAT and the history are kept
  std::filesystem::path site;      // the web page's files
  std::string language;            // the page's language for the class ("" the browser's)
  std::string notation;            // the page's notation for the class ("" the language's)
};

// Runs the server until SIGINT or SIGTERM; returns the exit status (0 ended by a signal,
// 2 the port or address cannot be used, 1 anything else), with one line on standard error
// when it fails. Prints "Slate is at http://ADDRESS:PORT/" for each address to type.
int serve(const ServeOptions& options);

// Takes the texts of --port and --bind ("" when not given) into OPTIONS; false with a
// one-line *error for a port beyond 0-65535 or an address that is not IPv4.
bool set_serve_address(const std::string& port, const std::string& bind, ServeOptions& options, std::string* error);
std::string serve_usage();

// The folder of the web page's files: $SLATE_WEB_DIR, else share/slate/web of the install
// this program is part of, else the page built in the source tree; "" when none holds
// index.html.
std::filesystem::path find_site_folder();

}  // namespace slate::classroom
