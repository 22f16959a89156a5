// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/server/server_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "tests/classroom/process.h"

namespace slate::testing {

namespace fs = std::filesystem;

ClassSite::ClassSite() {
  char pattern[] = "/tmp/slate-server-XXXXXX";
  if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  root = pattern;
  folder = root + "/class";
  site = root + "/site";
  fs::create_directories(folder);
  fs::create_directories(site + "/pics");
  page = {
      {"index.html", "<!doctype html>\n<html><head><title>Slate</title><style>p { margin: 0; }</style></head>\n<body>" +
                         std::string(600, ' ') + "</body></html>\n"},
      {"app.js", "console.log('Slate');\n" + std::string(2000, '/') + "\n"},
      {"pics/logo.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"}};
  for (auto& [name, bytes] : page) std::ofstream(site + "/" + name, std::ios::binary) << bytes;
  std::ofstream(root + "/secret.txt") << "the secret\n";
  fs::create_symlink(root + "/secret.txt", site + "/link.txt");  // a link out of the page is not the page's
}

ClassSite::~ClassSite() {
  // With an error code remove_all reports a failure instead of throwing, which a destructor must
  // not do.
  std::error_code ec;
  fs::remove_all(root, ec);
}

std::string ClassSite::read(const std::string& file) const {
  std::ifstream in(folder + "/" + file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

ServerProcess::ServerProcess(const ClassSite& site, int port, const std::vector<std::string>& options) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::string web = "SLATE_WEB_DIR=" + site.site;
  std::vector<std::string> args = {bin("slate"),         "serve",    "--bind",   "127.0.0.1", "--port",
                                   std::to_string(port), "--folder", site.folder};
  args.insert(args.end(), options.begin(), options.end());
  pid_ = ::fork();
  if (pid_ == 0) {
    ::putenv(web.data());
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::close(out[1]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  out_ = out[0];
  const std::regex address("Slate is at http://127\\.0\\.0\\.1:([0-9]+)/\n");
  std::smatch m;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::regex_search(printed_, m, address)) {
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
    pollfd p{out[0], POLLIN, 0};
    char buffer[512];
    ssize_t got = left > 0 && ::poll(&p, 1, left) == 1 ? ::read(out[0], buffer, sizeof buffer) : 0;
    if (got <= 0) {
      stop(SIGKILL);
      throw std::runtime_error("the server did not start; it printed: " + printed_);
    }
    printed_.append(buffer, static_cast<std::size_t>(got));
  }
  port_ = std::stoi(m[1]);
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) stop(SIGKILL);
}

httplib::Client ServerProcess::client(const std::string& from) const {
  httplib::Client c("127.0.0.1", port_);
  c.set_connection_timeout(5);
  c.set_read_timeout(10);
  in_addr address{};
  if (::inet_pton(AF_INET, from.c_str(), &address) != 1) throw std::runtime_error("not an address: " + from);
  c.set_socket_options([address](socket_t sock) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr = address;
    ::bind(sock, reinterpret_cast<sockaddr*>(&local), sizeof local);
  });
  return c;
}

std::string device_address(int n) { return "127.0." + std::to_string(1 + n / 250) + "." + std::to_string(1 + n % 250); }

int ServerProcess::stop(int signal) {
  // Makes a second stop harmless, and keeps kill from being called with 0 or -1, which would
  // signal a whole group of processes.
  if (pid_ <= 0) return -1;
  ::kill(pid_, signal);
  // The pipe stays open until the child has ended, since a server writing its last words to a
  // closed pipe could be killed by SIGPIPE.
  int status = wait_for(pid_);
  pid_ = -1;
  ::close(out_);
  out_ = -1;
  return status;
}

std::string recording_body(const std::string& label, const std::string& name, int program_slot, int exercise_slot,
                           int problems, int right, const std::string& extra) {
  // The texts go in without escaping, so a caller can pass JSON escapes or broken text on purpose.
  // The extra text brings its own leading comma.
  return "{\"label\":\"" + label + "\",\"name\":\"" + name + "\",\"program_slot\":" + std::to_string(program_slot) +
         ",\"exercise_slot\":" + std::to_string(exercise_slot) + ",\"problems\":" + std::to_string(problems) +
         ",\"right\":" + std::to_string(right) + extra + "}";
}

std::string raw_http(int port, const std::string& request, const std::string& from) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in own{};
  own.sin_family = AF_INET;
  ::inet_pton(AF_INET, from.c_str(), &own.sin_addr);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&own), sizeof own) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("cannot connect to the server");
  }
  timeval wait{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  for (std::size_t sent = 0; sent < request.size();) {
    ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  std::string answer;
  char buffer[4096];
  for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return answer;
}

}  // namespace slate::testing
