// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's page layout of a printer stream, as JSON, for comparing with the page's:
// reads the stream on standard input, writes [{"lines":[{"row":R,"runs":[{"column":C,
// "wide":W,"text":T}]}]}] on standard output.
#include <iostream>
#include <iterator>
#include <string>

#include "platform/printer/pdf_pages.h"

int main() {
  std::string stream((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  auto quote = [](const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    return out + "\"";
  };
  std::string out = "[";
  for (const auto& page : slate::lay_out_pages(stream)) {
    if (out.size() > 1) out += ",";
    out += "{\"lines\":[";
    bool first_line = true;
    for (const auto& line : page.lines) {
      out += first_line ? "" : ",";
      first_line = false;
      out += "{\"row\":" + std::to_string(line.row) + ",\"runs\":[";
      bool first_run = true;
      for (const auto& run : line.runs) {
        out += first_run ? "" : ",";
        first_run = false;
        out += "{\"column\":" + std::to_string(run.column) + ",\"wide\":" + (run.wide ? "true" : "false") +
               ",\"text\":" + quote(run.text) + "}";
      }
      out += "]}";
    }
    out += "]}";
  }
  std::cout << out << "]\n";
}
