// SPDX-License-Identifier: GPL-3.0-or-later
// A real class server for the tests: `slate serve` on a free port of 127.0.0.1, over a
// class folder and a small page of its own, and the ways a test talks to it.
#pragma once
#include <sys/types.h>

#include <httplib.h>

#include <map>
#include <string>
#include <vector>

namespace slate::testing {

// A folder with the class's folder and a page in it: class/, site/ (index.html, app.js,
// pics/logo.svg), and secret.txt beside them, which must never be served.
struct ClassSite {
  ClassSite();
  ~ClassSite();
  std::string root, folder, site;
  std::map<std::string, std::string> page;                    // the page's files by path below site/
  std::string read(const std::string& file_in_folder) const;  // "" when missing
};

class ServerProcess {
 public:
  // Starts the server (PORT 0: a free one) and waits up to 10 s for its address line.
  // OPTIONS go after the server's own (--bind, --port, --folder).
  ServerProcess(const ClassSite& site, int port = 0, const std::vector<std::string>& options = {});
  ~ServerProcess();  // stops it, if it still runs
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }
  const std::string& printed() const { return printed_; }
  // A client on 127.0.0.1, connecting from FROM (any address of 127.0.0.0/8): the server
  // lets one address hold only a few connections, so each device of a class has its own.
  httplib::Client client(const std::string& from = "127.0.0.1") const;
  // Sends SIGNAL and waits: the exit status, -1 when the signal killed it.
  int stop(int signal = SIGTERM);

 private:
  pid_t pid_ = -1;
  int out_ = -1;  // its standard output, kept open while it runs
  int port_ = 0;
  std::string printed_;
};

// The address of device N of a class: 127.0.1.N+1, 127.0.2.1 after 127.0.1.250, ...
std::string device_address(int n);

// A recording's JSON body.
std::string recording_body(const std::string& label, const std::string& name, int program_slot, int exercise_slot,
                           int problems, int right, const std::string& extra = "");

// REQUEST sent as it is (no tidying of its path) to 127.0.0.1:PORT from the address FROM
// (any of 127.0.0.0/8: another device); the whole answer.
std::string raw_http(int port, const std::string& request, const std::string& from = "127.0.0.1");

}  // namespace slate::testing
