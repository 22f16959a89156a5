// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer/pdf_sink.h"

#include <sys/stat.h>

namespace slate {
namespace {

bool taken(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

std::string stamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  if (std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local) == 0) return "00000000-000000";
  return text;
}

}  // namespace

std::string next_run_path(const std::string& folder, std::time_t when) {
  std::string prefix = folder.empty() ? std::string(".") : folder;
  if (prefix.back() != '/') prefix += '/';
  prefix += "slate-print-" + stamp(when);
  std::string path = prefix + ".pdf";
  for (int n = 1; taken(path); ++n) path = prefix + "-" + std::to_string(n) + ".pdf";
  return path;
}

std::string next_run_path(const std::string& folder) { return next_run_path(folder, std::time(nullptr)); }

std::string PdfSink::finish_run(const std::string& folder, std::string* error) {
  const std::time_t now = std::time(nullptr);
  // Another writer may take the chosen name before the file is in place; the exclusive
  // write notices and the next free name is tried.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = next_run_path(folder, now);
    bool exists = false;
    if (write_new_pdf(bytes_, path, error, &exists, layout_)) {
      bytes_.clear();
      return path;
    }
    if (!exists) return "";
  }
  return "";
}

}  // namespace slate
