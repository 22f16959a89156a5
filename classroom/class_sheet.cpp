// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/class_sheet.h"

#include <algorithm>
#include <map>
#include <utility>

#include "common/language.h"
#include "common/utf8.h"

namespace slate::classroom {

namespace {

constexpr std::size_t cell_width = 10;  // "10/10 100%"
constexpr std::size_t indent = 2;       // a child's line below its class's
constexpr const char* group_gap = "  ";

// The characters of TEXT (UTF-8), as the sheet's columns count them.
std::size_t cells(const std::string& text) { return static_cast<std::size_t>(text_cells(text)); }

std::string pad(std::string text, std::size_t width, bool right = false) {
  const std::size_t n = cells(text);
  if (n < width) text.insert(right ? 0 : text.size(), width - n, ' ');
  return text;
}

std::string cell(const ClassRow& r) {
  // Widths 5 and 4 around one space fill cell_width: 7 right of 10 at 70 percent gives " 7/10
  // 70%".
  return pad(std::to_string(r.right) + "/" + std::to_string(r.problems), 5, true) + " " +
         pad(std::to_string(r.percent) + "%", 4, true);
}

std::string trim_right(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// TEXT's words in lines of at most WIDTH characters (a longer word alone on its line).
std::vector<std::string> wrapped(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!lines.empty() && cells(lines.back()) + 1 + cells(word) <= width)
      lines.back() += " " + word;
    else
      lines.push_back(word);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

struct Column {
  const ClassColumn* names;
  std::size_t width = cell_width;
  std::vector<std::string> heading;  // the mode's name, wrapped to the width
};

struct Group {  // the columns of one program, under its title
  std::string title;
  std::vector<Column> columns;
};

// The columns that any row fills, in the teacher's order, grouped by program; each at
// least as wide as a cell, and a program's title over all its columns.
std::vector<Group> groups_of(const std::vector<ClassRow>& rows) {
  std::vector<Group> groups;
  for (const ClassColumn& c : class_columns()) {
    if (std::none_of(rows.begin(), rows.end(),
                     [&](const ClassRow& r) { return r.program == c.program && r.mode == c.mode; }))
      continue;
    // The names as the tutors and the teacher's page give them in the language.
    const std::string title = trc("tutor", c.title.c_str()), mode_name = trc("mode", c.mode_name.c_str());
    if (groups.empty() || groups.back().title != title) groups.push_back({title, {}});
    Column column{&c, cell_width, {}};
    for (const std::string& word : wrapped(mode_name, 1)) column.width = std::max(column.width, cells(word));
    column.heading = wrapped(mode_name, column.width);
    groups.back().columns.push_back(column);
  }
  for (Group& g : groups) {
    std::size_t width = g.columns.size() - 1;
    for (const Column& c : g.columns) width += c.width;
    if (cells(g.title) > width) g.columns.back().width += cells(g.title) - width;
  }
  return groups;
}

}  // namespace

std::string shown(std::string text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = next_code_point(text, pos);
    if (c < 32 || (c >= 127 && c < 0xA0) || c == invalid_code)
      out += '?';
    else
      append_utf8(out, c);
  }
  return out;
}

std::string class_sheet(const std::vector<ClassRow>& rows) {
  if (rows.empty()) return "";
  using Child = std::pair<std::string, std::string>;       // label, name
  std::map<Child, std::vector<const ClassRow*>> children;  // sorted by class, then name
  // TRANSLATORS: the head of the class table's first column, over each class's line, on a
  // terminal and on paper. field: printed page, column 1, 15 columns, 1 line.
  const std::string class_head = trc("class table", "Class");
  // TRANSLATORS: the head over the children's names, indented two columns below "Class".
  // field: printed page, column 3, 13 columns, 1 line.
  const std::string name_head = trc("class table", "Name");
  std::size_t left = std::max(indent + cells(name_head), cells(class_head));
  for (const ClassRow& r : rows) {
    const Child child{shown(r.label), shown(r.name)};
    children[child].push_back(&r);
    left = std::max(left, indent + cells(child.second));
  }
  const std::vector<Group> groups = groups_of(rows);
  std::size_t heading_lines = 1;
  for (const Group& g : groups)
    for (const Column& c : g.columns) heading_lines = std::max(heading_lines, c.heading.size());

  // The heading: each program's title, then its modes' names; "Class" and "Name" on the
  // last two lines, where the classes and the names below them stand.
  std::vector<std::string> heading(1 + heading_lines);
  heading[heading.size() - 1] = pad(std::string(indent, ' ') + name_head, left);
  heading[heading.size() - 2] = pad(class_head, left);
  for (std::size_t i = 0; i + 2 < heading.size(); ++i) heading[i] = std::string(left, ' ');
  std::size_t width = left;
  for (const Group& g : groups) {
    std::size_t group_width = g.columns.size() - 1;
    for (const Column& c : g.columns) group_width += c.width;
    heading[0] += group_gap + pad(g.title, group_width);
    for (std::size_t line = 0; line < heading_lines; ++line) {
      std::string& text = heading[1 + line];
      text += group_gap;
      for (std::size_t i = 0; i < g.columns.size(); ++i) {
        const Column& c = g.columns[i];
        text += (i ? " " : "") + pad(line < c.heading.size() ? c.heading[line] : "", c.width);
      }
    }
    width += 2 + group_width;
  }
  std::string out;
  for (const std::string& line : heading) out += trim_right(line) + "\n";
  out += std::string(width, '-') + "\n";

  const std::string* label = nullptr;
  for (const auto& [child, lessons] : children) {
    // TRANSLATORS: in the class table, the line of the children whose record names no class.
    if (!label || *label != child.first)
      out += (child.first.empty() ? trc("class table", "(no class)") : child.first) + "\n";
    label = &child.first;
    std::string line = pad(std::string(indent, ' ') + child.second, left);
    for (const Group& g : groups) {
      line += group_gap;
      for (std::size_t i = 0; i < g.columns.size(); ++i) {
        const ClassColumn& names = *g.columns[i].names;
        auto it = std::find_if(lessons.begin(), lessons.end(),
                               [&](const ClassRow* r) { return r->program == names.program && r->mode == names.mode; });
        line += (i ? " " : "") + pad(it == lessons.end() ? "" : cell(**it), g.columns[i].width);
      }
    }
    out += trim_right(line) + "\n";
  }
  return out;
}

}  // namespace slate::classroom
