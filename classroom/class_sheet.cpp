/*
 * Lays out result rows as a fixed-width text table in two passes. The first gathers the distinct
 * columns, files each formatted cell under its child and finds the widest class and name. The
 * second prints two heading lines, a rule and one line per child, padding with widths that are
 * final only once the first has seen the last row.
 */
#include "classroom/class_sheet.h"

#include <algorithm>
#include <map>
#include <utility>

namespace slate::classroom {

namespace {

constexpr std::size_t cell_width = 10;  // "10/10 100%"
constexpr const char* gap = "  ";

std::string pad(std::string text, std::size_t width, bool right) {
  if (text.size() < width) text.insert(right ? 0 : text.size(), width - text.size(), ' ');
  return text;
}

std::string cell(const ClassRow& r) {
  // Widths 5 and 4 around one space fill cell_width: 7 right of 10 at 70 percent gives " 7/10
  // 70%".
  return pad(std::to_string(r.right) + "/" + std::to_string(r.problems), 5, true) + " " +
         pad(std::to_string(r.percent) + "%", 4, true);
}

// A name or class as the sheet shows it: scores.DAT may hold any byte, and a control
// character sent to a terminal would be obeyed, not shown.
std::string shown(std::string text) {
  // One byte becomes one printable character, so size() is also the width on the terminal.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
  return text;
}

std::string trim_right(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

std::string class_sheet(const std::vector<ClassRow>& rows) {
  if (rows.empty()) return "";
  using Column = std::pair<std::string, int>;         // program, mode
  using Child = std::pair<std::string, std::string>;  // label, name
  std::vector<Column> columns;
  std::map<Child, std::map<Column, std::string>> cells;  // sorted by class, then name
  std::size_t label_width = 5, name_width = 4;           // "Class", "Name"
  for (const ClassRow& r : rows) {
    Column c{r.program, r.mode};
    if (std::find(columns.begin(), columns.end(), c) == columns.end()) columns.push_back(c);
    const Child child{shown(r.label), shown(r.name)};
    // A later row for the same child and column replaces the earlier cell.
    cells[child][c] = cell(r);
    label_width = std::max(label_width, child.first.size());
    name_width = std::max(name_width, child.second.size());
  }
  std::sort(columns.begin(), columns.end());

  std::string program_line = pad("Class", label_width, false) + gap + pad("Name", name_width, false);
  std::string mode_line = std::string(label_width, ' ') + gap + std::string(name_width, ' ');
  for (const Column& c : columns) {
    program_line += gap + pad(c.first, cell_width, false);
    mode_line += gap + pad("mode " + std::to_string(c.second), cell_width, false);
  }
  // Each 2 is the length of gap: the smallest widths with two columns give 5 + 2 + 4 + 2 * 12 = 35
  // dashes.
  const std::size_t width = label_width + 2 + name_width + columns.size() * (2 + cell_width);
  std::string out = trim_right(program_line) + "\n" + trim_right(mode_line) + "\n" + std::string(width, '-') + "\n";
  for (const auto& [child, by_column] : cells) {
    std::string line = pad(child.first, label_width, false) + gap + pad(child.second, name_width, false);
    for (const Column& c : columns) {
      auto it = by_column.find(c);
      // Blanks stand in for a missing result so that later columns stay aligned.
      line += gap + (it == by_column.end() ? std::string(cell_width, ' ') : it->second);
    }
    out += trim_right(line) + "\n";
  }
  return out;
}

}  // namespace slate::classroom
