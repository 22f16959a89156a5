#include "tests/support/session.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/registry.h"
#include "common/key_notation.h"
#include "common/text_grid.h"
#include "platform/launcher.h"

namespace slate::testing {

Session::Session(const std::string& k, double clock_seconds, const std::string& date)
    : device(clock_seconds, date), console(device) {
  fill_handover(block);
  block.student_name[1] = "Anna";
  block.student_label[1] = "Room 5";
  console.on_event = [this](const std::string& e) { trace.push_back(e); };
  keys(k);
}

void Session::keys(const std::string& notation) {
  std::vector<std::string> parsed;
  std::string error;
  if (!parse_keys(notation, parsed, &error)) throw std::invalid_argument(error);
  for (auto& key : parsed) device.push_key(key);
}

int Session::run(const std::string& program) {
  status = run_suite(console, block, program, suite_registry());
  return status;
}

std::vector<std::string> Session::text() const { return decode_text(console.frame()); }

std::string Session::row(int r) const {
  auto t = text();
  return r >= 1 && r <= 25 ? t[static_cast<std::size_t>(r - 1)] : std::string();
}

bool Session::screen_has(const std::string& s) const {
  for (auto& line : text())
    if (line.find(s) != std::string::npos) return true;
  return false;
}

int Session::count_events(const std::string& event) const {
  int n = 0;
  for (auto& e : trace) n += e == event;
  return n;
}

bool Session::has_event_prefix(const std::string& prefix) const {
  for (auto& e : trace)
    if (e.rfind(prefix, 0) == 0) return true;
  return false;
}

TempFolder::TempFolder() {
  char pattern[] = "/tmp/slate-test-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  old_ = std::filesystem::current_path();
  std::filesystem::current_path(path_);
}

TempFolder::~TempFolder() {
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
