// SPDX-License-Identifier: GPL-3.0-or-later
// Collects the printer bytes of a run and writes each finished run to a PDF file of its
// own, named after the time it was written: slate-print-YYYYMMDD-HHMMSS.pdf, with -1, -2,
// ... added when that name is taken. A file that is already there is never replaced.
#pragma once
#include <ctime>
#include <string>
#include <string_view>

#include "platform/printer/pdf_pages.h"

namespace slate {

// The first free run file name in `folder` for the local time `when`.
std::string next_run_path(const std::string& folder, std::time_t when);
// The same for the present moment.
std::string next_run_path(const std::string& folder);

class PdfSink {
 public:
  explicit PdfSink(PrinterLayout layout = {}) : layout_(layout) {}

  void add(std::string_view bytes) { bytes_.append(bytes); }
  // The layout of the runs from now on.
  void layout(PrinterLayout layout) { layout_ = layout; }
  // True while nothing has been sent since the last finished run.
  bool empty() const { return bytes_.empty(); }
  const std::string& bytes() const { return bytes_; }
  int pages() const { return count_pages(bytes_, layout_); }

  // Writes the run to a new file in `folder` and starts the next run. Returns the path
  // written, or "" with *error set; the bytes are then kept, so the caller may try again.
  std::string finish_run(const std::string& folder, std::string* error);
  // Forgets the run without writing it.
  void discard() { bytes_.clear(); }

 private:
  PrinterLayout layout_;
  std::string bytes_;
};

}  // namespace slate
