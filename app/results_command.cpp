// SPDX-License-Identifier: GPL-3.0-or-later
// slate results [--folder DIR] [--class NAME] [--csv FILE] [--pdf FILE] [--paper a4|letter]
// [--language CODE]: the class table of DIR's scores.DAT (or of one class in it) on the
// terminal, or as CSV (FILE "-" is standard output), or as one printable PDF page on the
// paper asked for (else the machine's). The table and the page are in the language asked
// for, else the environment's; the CSV is a file format that programs read, and keeps its
// English column heads in every language.
#include <algorithm>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

#include "app/classroom_commands.h"
#include "classroom/class_sheet.h"
#include "classroom/class_table.h"
#include "common/language.h"
#include "common/utf8.h"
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
bool write_sheet_pdf(const std::string& title, const std::string& sheet, const std::string& path, PaperSize paper) {
  // TRANSLATORS: the printed class table, when no child has results yet.
  // field: printed page, column 1, 80 columns, 1 line.
  const std::string none = trc("class table", "No results yet.");
  std::string page = title + "\n\n" + (sheet.empty() ? none + "\n" : sheet);
  int lines = static_cast<int>(std::count(page.begin(), page.end(), '\n'));
  std::size_t widest = 0;
  std::istringstream in(page);
  for (std::string line; std::getline(in, line);)
    widest = std::max(widest, static_cast<std::size_t>(text_cells(line)));  // a column a character
  PrinterLayout layout = printable_layout(paper);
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

// How many children ROWS hold.
std::size_t children_in(const std::vector<classroom::ClassRow>& rows) {
  std::set<std::pair<std::string, std::string>> children;
  for (const classroom::ClassRow& r : rows) children.insert({r.label, r.name});
  return children.size();
}

// The classes ROWS hold, for a teacher who mistyped one: " (its classes: 5A, 5B)".
std::string classes_in(const std::vector<classroom::ClassRow>& rows) {
  std::set<std::string> labels;
  for (const classroom::ClassRow& r : rows) labels.insert(r.label.empty() ? "(no class)" : classroom::shown(r.label));
  if (labels.empty()) return " (no results yet)";
  std::string out;
  for (const std::string& label : labels) out += (out.empty() ? " (its classes: " : ", ") + label;
  return out + ")";
}

// What was written where: "Wrote the results of 12 children to /home/.../class.pdf."
std::string wrote(std::size_t children, const std::string& path) {
  // TRANSLATORS: said on the terminal once the file is written; {count} children, {file} its
  // whole path.
  return fill(tr_n("Wrote the results of {count} child to {file}.", "Wrote the results of {count} children to {file}.",
                   children),
              {{"count", std::to_string(children)}, {"file", path}}) +
         "\n";
}

// A file the teacher is to find: its whole path.
std::string shown_path(const std::string& path) {
  std::error_code ec;
  std::filesystem::path whole = std::filesystem::absolute(path, ec);
  return ec ? path : whole.lexically_normal().string();
}

}  // namespace

int results_command(const std::vector<std::string>& args) {
  const char* usage =
      "usage: slate results [--folder DIR] [--class NAME] [--csv FILE] [--pdf FILE] [--paper a4|letter] "
      "[--language CODE]\n";
  if (args == std::vector<std::string>{"--help"}) {
    std::cout << usage;
    return 0;
  }
  std::string folder_option, class_option, csv_path, pdf_path, paper_option, language_option;
  if (!read_value_options(args,
                          {{"--folder", &folder_option},
                           {"--class", &class_option},
                           {"--csv", &csv_path},
                           {"--pdf", &pdf_path},
                           {"--paper", &paper_option},
                           {"--language", &language_option}},
                          usage))
    return 2;
  const std::optional<PaperSize> paper = paper_option.empty() ? environment_paper() : paper_named(paper_option);
  if (!paper) {
    std::cerr << usage;
    return 2;
  }
  const Catalog* language = language_option.empty() ? &language_from_environment() : find_language(language_option);
  if (!language) {
    std::cerr << "slate results: unknown language " << language_option << " (see slate --languages)\n";
    return 2;
  }
  set_language(*language);
  std::string error;
  const std::filesystem::path folder = class_folder(folder_option, MissingFolder::refuse, &error);
  if (folder.empty()) {
    std::cerr << "slate results: " << error << "\n";
    return folder_option.empty() || std::filesystem::exists(folder_option) ? 1 : 2;
  }
  const std::string scores = (folder / "scores.DAT").string();
  std::vector<classroom::ClassRow> rows = classroom::class_table(folder);
  if (!class_option.empty()) {
    std::vector<classroom::ClassRow> of_class;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(of_class),
                 [&](const classroom::ClassRow& r) { return r.label == class_option; });
    if (of_class.empty()) {
      std::cerr << "slate results: no results of the class " << class_option << " in " << scores << classes_in(rows)
                << "\n";
      return 2;
    }
    rows = std::move(of_class);
  }
  const std::string sheet = classroom::class_sheet(rows);
  // What was written is said on standard output, unless the CSV itself goes there.
  std::ostream& note = csv_path == "-" ? std::cerr : std::cout;
  const std::size_t children = children_in(rows);
  bool ok = true;
  if (!csv_path.empty()) {
    bool written = write_csv(classroom::results_csv(rows), csv_path);
    if (written && csv_path != "-") note << wrote(children, shown_path(csv_path));
    ok = written && ok;
  }
  if (!pdf_path.empty()) {
    // TRANSLATORS: the printed class table's title; {date} is YYYY-MM-DD, {file} the results
    // file's whole path. field: printed page, column 1, 80 columns, 1 line.
    std::string title = class_option.empty() ? std::string(trc("class table", "Class results, {date} ({file})"))
                                             // TRANSLATORS: the same, of one class, {class}.
                                             // field: printed page, column 1, 80 columns, 1 line.
                                             : fill(trc("class table", "Results of the class {class}, {date} ({file})"),
                                                    {{"class", class_option}});
    title = fill(title, {{"date", today()}, {"file", scores}});
    bool written = write_sheet_pdf(title, sheet, pdf_path, *paper);
    if (written) note << wrote(children, shown_path(pdf_path));
    ok = written && ok;
  }
  if (csv_path.empty() && pdf_path.empty()) {
    // TRANSLATORS: on the terminal, when no child has results yet; {file} is the results
    // file's whole path.
    if (sheet.empty()) std::cout << fill(trc("class table", "No results yet in {file}."), {{"file", scores}}) << "\n";
    std::cout << sheet;
  }
  return ok ? 0 : 1;
}

}  // namespace slate
