// slate results [--folder DIR] [--csv FILE] [--pdf FILE]: the class table of DIR's
// scores.DAT on the terminal, or as CSV (FILE "-" is standard output), or as one printable
// PDF page.
#include <algorithm>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/classroom_commands.h"
#include "classroom/class_sheet.h"
#include "classroom/class_table.h"
#include "platform/printer/pdf_pages.h"

namespace slate {

namespace {

std::string today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

bool write_csv(const std::string& csv, const std::string& path) {
  if (path == "-") {
    std::cout << csv << std::flush;
    return bool(std::cout);
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << csv;
  out.close();
  if (!out) std::cerr << "slate: cannot write " << path << "\n";
  return bool(out);
}

// The sheet on one page whatever the size of the class: the grid of the printer's paper,
// widened and lengthened to hold every line, on the same sheet of paper.
bool write_sheet_pdf(const std::string& title, const std::string& sheet, const std::string& path) {
  std::string page = title + "\n\n" + (sheet.empty() ? "No results yet.\n" : sheet);
  int lines = static_cast<int>(std::count(page.begin(), page.end(), '\n'));
  std::size_t widest = 0;
  std::istringstream in(page);
  for (std::string line; std::getline(in, line);) widest = std::max(widest, line.size());
  PrinterLayout layout = printable_layout();
  layout.columns = std::max(layout.columns, static_cast<int>(widest));
  layout.chars_per_inch = std::max(layout.chars_per_inch, layout.columns / 8.0);
  layout.lines_per_page = std::max(layout.lines_per_page, lines);
  layout.lines_per_inch = layout.lines_per_page / 11.0;
  std::string error;
  if (!write_pdf(page, path, &error, layout)) {
    std::cerr << "slate: " << error << "\n";
    return false;
  }
  return true;
}

}  // namespace

int results_command(const std::vector<std::string>& args) {
  const char* usage = "usage: slate results [--folder DIR] [--csv FILE] [--pdf FILE]\n";
  if (args == std::vector<std::string>{"--help"}) {
    std::cout << usage;
    return 0;
  }
  std::string folder_option, csv_path, pdf_path;
  if (!read_value_options(args, {{"--folder", &folder_option}, {"--csv", &csv_path}, {"--pdf", &pdf_path}}, usage))
    return 2;
  const std::filesystem::path folder = class_folder_or_say(folder_option);
  if (folder.empty()) return 1;
  std::vector<classroom::ClassRow> rows = classroom::class_table(folder);
  std::string sheet = classroom::class_sheet(rows);
  bool ok = true;
  if (!csv_path.empty()) ok = write_csv(classroom::results_csv(rows), csv_path) && ok;
  if (!pdf_path.empty())
    ok =
        write_sheet_pdf("Class results, " + today() + " (" + (folder / "scores.DAT").string() + ")", sheet, pdf_path) &&
        ok;
  if (csv_path.empty() && pdf_path.empty()) {
    if (sheet.empty()) std::cout << "No results yet in " << (folder / "scores.DAT").string() << ".\n";
    std::cout << sheet;
  }
  return ok ? 0 : 1;
}

}  // namespace slate
