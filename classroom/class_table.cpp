// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/class_table.h"

#include "common/results_file.h"

#include <cstdio>

namespace slate::classroom {

namespace {

// Right of problems as a whole percent, halves rounded up, as the lesson's summary says it.
int percent_of(int right, int problems) { return problems > 0 ? (200 * right + problems) / (2 * problems) : 0; }

std::string number(int n) { return std::to_string(n); }

}  // namespace

std::vector<ClassRow> class_table(const std::filesystem::path& folder) {
  std::vector<ClassRow> rows;
  for (const ChildRecord& child : read_all_results((folder / results_file_name).string()))
    for (const ResultsSlot& slot : suite_results_slots())
      for (int exercise = 1; exercise <= 2; ++exercise) {
        const auto& pair = child.results[static_cast<std::size_t>(slot.slot)][static_cast<std::size_t>(exercise)];
        if (pair[0] <= 0) continue;
        rows.push_back(
            {child.label, child.name, slot.program, exercise + 2, pair[0], pair[1], percent_of(pair[1], pair[0])});
      }
  return rows;
}

std::string csv_field(std::string_view text) {
  // A spreadsheet takes a cell that starts with one of these as a formula; an apostrophe
  // before it makes the cell text, and the quotes show that it belongs to the field.
  bool formula = !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
  if (!formula && text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = formula ? "\"'" : "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

std::string results_csv(const std::vector<ClassRow>& rows) {
  std::string out = "class,name,program,mode,problems,right,percent\n";
  for (const ClassRow& r : rows)
    out += csv_field(r.label) + ',' + csv_field(r.name) + ',' + csv_field(r.program) + ',' + number(r.mode) + ',' +
           number(r.problems) + ',' + number(r.right) + ',' + number(r.percent) + '\n';
  return out;
}

std::string history_csv(const std::vector<HistoryRow>& rows) {
  std::string out = "date,time,class,name,program,mode,problems,right\n";
  for (const HistoryRow& r : rows)
    out += csv_field(r.date) + ',' + csv_field(r.time) + ',' + csv_field(r.label) + ',' + csv_field(r.name) + ',' +
           csv_field(r.program) + ',' + number(r.mode) + ',' + number(r.problems) + ',' + number(r.right) + '\n';
  return out;
}

std::string problems_csv(const std::vector<ProblemRow>& rows) {
  std::string out = "date,time,class,name,program,mode,problem,answers,right,first_wrong_step,skip_count,seconds\n";
  for (const ProblemRow& p : rows) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", p.seconds);
    out += csv_field(p.date) + ',' + csv_field(p.time) + ',' + csv_field(p.label) + ',' + csv_field(p.name) + ',' +
           csv_field(p.program) + ',' + number(p.mode) + ',' + csv_field(p.problem) + ',' + csv_field(p.answers) + ',' +
           (p.right ? "1" : "0") + ',' + csv_field(p.first_wrong_step) + ',' + (p.skip_count ? "1" : "0") + ',' +
           seconds + '\n';
  }
  return out;
}

}  // namespace slate::classroom
