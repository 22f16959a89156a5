// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/classroom/process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace slate::testing {

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

[[noreturn]] void exec_child(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // execv finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

}  // namespace

std::string bin(const std::string& name) {
  const char* dir = std::getenv("SLATE_BIN");
  if (!dir) throw std::runtime_error("SLATE_BIN is not set (the build's bin folder)");
  return std::string(dir) + "/" + name;
}

ProcessRun run(const std::vector<std::string>& args, const std::string& input, const std::vector<std::string>& env) {
  // Standard streams through files: no pipe can fill up while the test waits.
  char pattern[] = "/tmp/slate-run-XXXXXX";
  // mkdtemp rewrites pattern in place, so the paths can only be built after it.
  if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  const std::string dir = pattern, in = dir + "/in", out = dir + "/out", err = dir + "/err";
  std::ofstream(in, std::ios::binary) << input;
  pid_t pid = ::fork();
  if (pid == 0) {
    for (const auto& e : env) ::putenv(const_cast<char*>(e.c_str()));
    ::dup2(::open(in.c_str(), O_RDONLY), 0);
    ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    exec_child(args);
  }
  ProcessRun result;
  result.status = wait_for(pid);
  result.out = slurp(out);
  result.err = slurp(err);
  // rmdir removes only an empty folder, so the files go first.
  for (const auto& f : {in, out, err}) ::unlink(f.c_str());
  ::rmdir(dir.c_str());
  return result;
}

pid_t start(const std::vector<std::string>& args) {
  pid_t pid = ::fork();
  if (pid == 0) {
    int null = ::open("/dev/null", O_RDWR);
    for (int fd : {0, 1, 2}) ::dup2(null, fd);
    exec_child(args);
  }
  return pid;
}

int wait_for(pid_t pid) {
  int status = 0;
  // -1 covers a failed wait as well as death by signal; 127 is exec_child's sign that the program
  // could not be started.
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const char* const answers_only_lesson =
    "4"
    "2{ENTER}"
    "31"
    "086"
    " "
    "333"
    " ";

// 15 + 7 + 32 bytes make a 54-byte record; resize also cuts a label or name that is too long.
std::string scores_record(const std::string& label, const std::string& name, const std::string& digits) {
  std::string r = label, n = name;
  r.resize(15, ' ');
  n.resize(7, ' ');
  return r + n + digits;
}

classroom::HistoryRow answers_only_row() { return {"2027-03-04", "12:35:00", "Room 5", "Anna", "longquo", 4, 2, 1}; }

std::string describe(const classroom::HistoryRow& r) {
  return r.date + " " + r.time + " [" + r.label + "] [" + r.name + "] " + r.program + " mode " +
         std::to_string(r.mode) + ": " + std::to_string(r.right) + " of " + std::to_string(r.problems);
}

std::vector<std::string> describe(const std::vector<classroom::HistoryRow>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(describe(r));
  return out;
}

}  // namespace slate::testing
