// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/session.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/launcher.h"
#include "app/registry.h"

namespace slate::testing {

Session::Session(const std::string& k, double clock_seconds) : DeskBase<>(clock_seconds) { keys(k); }

int Session::run(const std::string& program) {
  status = run_suite(console, block, program, suite_registry());
  return status;
}

TempFolder::TempFolder() {
  char pattern[] = "/tmp/slate-test-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  old_ = std::filesystem::current_path();
  std::filesystem::current_path(path_);
}

TempFolder::~TempFolder() {
  // The error_code overloads keep the destructor from throwing. The old directory comes back
  // first, so the process does not stand in the folder being removed.
  std::error_code ec;
  std::filesystem::current_path(old_, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::read(const std::string& file) const {
  std::ifstream in(path_ + "/" + file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void TempFolder::write(const std::string& file, const std::string& bytes) const {
  std::ofstream out(path_ + "/" + file, std::ios::binary);
  out << bytes;
}

}  // namespace slate::testing
