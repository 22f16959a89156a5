// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/class_list.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "classroom/class_table.h"
#include "classroom/history.h"
#include "classroom/sqlite_statement.h"
#include "common/handover.h"
#include "common/record_file.h"
#include "common/record_text.h"
#include "common/results_file.h"
#include "common/utf8.h"

namespace slate::classroom {

namespace {

constexpr std::size_t label_bytes = 15, name_bytes = 7, identity_bytes = label_bytes + name_bytes;
constexpr auto record_bytes = static_cast<std::size_t>(results_record_length);

// A change given up: the transaction rolls back and nothing is written.
struct Refused {
  std::string why;
};

// A label or name as its record's field holds it (code page 1254, blank-filled).
std::string fit(const std::string& s, std::size_t n) { return record_field(s, n); }
std::string identity(const std::string& label, const std::string& name) {
  return fit(label, label_bytes) + fit(name, name_bytes);
}
std::string identity_of(const std::string& record) { return record.substr(0, identity_bytes); }
int find_record(const std::vector<std::string>& records, const std::string& id) {
  for (std::size_t i = 0; i < records.size(); ++i)
    if (identity_of(records[i]) == id) return static_cast<int>(i);
  return -1;
}

constexpr const char* lesson_columns =
    "id, date, time, label, name, program, mode, problems, right_answers, page_lesson_id, results_saved, "
    "assignment_id";
constexpr const char* problem_columns =
    "id, date, time, label, name, program, mode, problem, answers, right_answer, first_wrong_step, skip_count, "
    "seconds";

// What an undo step keeps besides the records: each table's rows as they were.
constexpr const char* undo_tables[] = {"undo_records", "undo_identities", "undo_lessons", "undo_problems", "undo_list"};

// Every record of the file, whole, in order.
std::vector<std::string> read_records(RecordFile& file) {
  std::vector<std::string> out;
  std::string block;
  for (long first = 1;; first += 4096) {
    std::size_t n = file.read_block(first, 4096, block);
    for (std::size_t i = 0; i < n; ++i) out.push_back(block.substr(i * record_bytes, record_bytes));
    if (n < 4096) return out;
  }
}

// Writes AFTER over a file that holds BEFORE: the records that differ, then its new end.
bool write_records(RecordFile& file, const std::vector<std::string>& before, const std::vector<std::string>& after) {
  for (std::size_t i = 0; i < after.size(); ++i)
    if (i >= before.size() || before[i] != after[i])
      if (!file.write(static_cast<int>(i + 1), after[i])) return false;
  return file.truncate(static_cast<int>(after.size())) && file.flush();
}

}  // namespace

bool parse_class_list(std::string_view csv, std::vector<Child>& out, std::string* error) {
  std::vector<Child> list;
  int line_number = 0;
  // A spreadsheet's "CSV UTF-8" begins with a byte order mark, which is no character of a class.
  if (csv.starts_with("\xEF\xBB\xBF")) csv.remove_prefix(3);
  while (!csv.empty()) {
    std::size_t end = csv.find('\n');
    std::string_view line = csv.substr(0, end);
    csv = end == std::string_view::npos ? std::string_view() : csv.substr(end + 1);
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string at = "line " + std::to_string(line_number) + ": ";
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      char c = line[i];
      if (quoted) {
        if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
          fields.back() += '"';
          ++i;
        } else if (c == '"') {
          quoted = false;
        } else {
          fields.back() += c;
        }
      } else if (c == '"') {
        quoted = true;
      } else if (c == ',') {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    if (quoted) return *error = at + "a quote is not closed", false;
    if (fields.size() == 1 && fields[0].find_first_not_of(' ') == std::string::npos) continue;
    if (fields.size() != 2) return *error = at + "not two fields (class,name)", false;
    for (std::string& f : fields) {
      if (f.size() > 1 && f[0] == '\'' && std::string_view("=+-@").find(f[1]) != std::string_view::npos) f.erase(0, 1);
      f = trim_trailing_blanks(f);
    }
    std::string lower0 = fields[0], lower1 = fields[1];
    for (char& c : lower0) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : lower1) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (list.empty() && line_number == 1 && lower0 == "class" && lower1 == "name") continue;
    const std::string &label = fields[0], &name = fields[1];
    if (name.empty()) return *error = at + "no name", false;
    if (!fits_record(label, label.size()) || !fits_record(name, name.size()))
      return *error = at + "only plain letters, digits and signs", false;
    if (!fits_record(name, max_name_length))
      return *error = at + "the name " + name + " is longer than " + std::to_string(max_name_length) + " characters",
             false;
    if (!fits_record(label, max_label_length))
      return *error = at + "the class " + label + " is longer than " + std::to_string(max_label_length) + " characters",
             false;
    if (std::find(list.begin(), list.end(), Child{label, name}) == list.end()) list.push_back({label, name});
  }
  out = std::move(list);
  return true;
}

std::filesystem::path archive_folder(const std::filesystem::path& archives, const std::string& label,
                                     const std::string& today) {
  std::string safe;
  // A letter with an accent is a letter of the folder's name too (a character, not its bytes).
  for (std::size_t pos = 0; pos < label.size();) {
    const char32_t c = next_code_point(label, pos);
    if (record_letter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_')
      append_utf8(safe, c);
    else
      safe += '_';
  }
  if (safe.empty()) safe = "_";
  std::filesystem::path base = archives / (safe + "-" + today);
  std::filesystem::path p = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(p, ec); ++n) p = base.string() + "-" + std::to_string(n);
  return p;
}

void History::forget_old_steps(const std::string& today) {
  Statement old(db_, "SELECT id FROM undo_steps WHERE date <> ?1;", path_);
  old.bind(1, today);
  std::vector<int> ids;
  while (old.step("cannot read")) ids.push_back(old.number(0));
  for (int id : ids)
    for (const char* table : undo_tables) {
      Statement forget(db_, (std::string("DELETE FROM ") + table + " WHERE step = ?1;").c_str(), path_);
      forget.bind(1, id);
      forget.step("cannot write");
    }
  Statement steps(db_, "DELETE FROM undo_steps WHERE date <> ?1;", path_);
  steps.bind(1, today);
  steps.step("cannot write");
}

std::string History::change_together(const std::string& what, const std::string& today,
                                     const std::function<std::string(std::vector<std::string>&, int)>& change) {
  RecordFile file((folder_ / results_file_name).string(), results_record_length);
  if (!file.ok()) return file.error();
  const std::vector<std::string> before = read_records(file);
  std::vector<std::string> after = before;
  bool written = false;
  try {
    transaction([&] {
      forget_old_steps(today);
      Statement step(db_, "INSERT INTO undo_steps(date, what) VALUES(?1, ?2);", path_);
      step.bind(1, today);
      step.bind(2, what);
      step.step("cannot write");
      const int id = static_cast<int>(sqlite3_last_insert_rowid(db_));
      if (std::string why = change(after, id); !why.empty()) throw Refused{why};
      // The records the change touched, by identity: as they were and where, and the
      // identities it left, which an undo takes out before putting the old ones back.
      std::map<std::string, std::string> left;
      for (const std::string& r : after) left[identity_of(r)] = r;
      std::set<std::string> touched;
      for (std::size_t i = 0; i < before.size(); ++i) {
        auto it = left.find(identity_of(before[i]));
        if (it != left.end() && it->second == before[i]) continue;
        touched.insert(identity_of(before[i]));
        Statement keep(db_, "INSERT INTO undo_records(step, position, record) VALUES(?1, ?2, ?3);", path_);
        keep.bind(1, id);
        keep.bind(2, static_cast<int>(i + 1));
        keep.bind_blob(3, before[i]);
        keep.step("cannot write");
      }
      std::map<std::string, std::string> had;
      for (const std::string& r : before) had[identity_of(r)] = r;
      for (const std::string& r : after) {
        auto it = had.find(identity_of(r));
        if (it != had.end() && it->second == r) continue;
        Statement keep(db_, "INSERT INTO undo_identities(step, label, name) VALUES(?1, ?2, ?3);", path_);
        keep.bind(1, id);
        keep.bind_blob(2, r.substr(0, label_bytes));
        keep.bind_blob(3, r.substr(label_bytes, name_bytes));
        keep.step("cannot write");
      }
      if (!write_records(file, before, after)) throw Refused{file.error()};
      written = true;
    });
  } catch (const Refused& refused) {
    return refused.why;
  } catch (const std::exception& e) {
    // The history could not take it: scores.DAT goes back as it was.
    if (written) write_records(file, after, before);
    return e.what();
  }
  return "";
}

namespace {

// Keeps the lessons of WHERE (a condition on a lesson's or a problem's label and name, with
// ?2 and ?3 bound to LABEL and NAME), and their problems, as they are in undo step STEP. A
// problem carries its lesson's child, so the same condition finds a lesson's problems.
void keep_lessons(sqlite3* db, const std::string& path, int step, const char* where, const std::string& label,
                  const std::string& name) {
  for (auto [table, columns] : {std::pair{"lessons", lesson_columns}, std::pair{"problems", problem_columns}}) {
    Statement keep(db,
                   (std::string("INSERT INTO undo_") + table + "(step, " + columns + ") SELECT ?1, " + columns +
                    " FROM " + table + " WHERE " + where + ";")
                       .c_str(),
                   path);
    keep.bind(1, step);
    keep.bind(2, label);
    keep.bind(3, name);
    keep.step("cannot write");
  }
}

// Keeps class LABEL's list as it is in undo step STEP (a row without a name marks the class).
void keep_list(sqlite3* db, const std::string& path, int step, const std::string& label) {
  Statement mark(db, "INSERT INTO undo_list(step, label, name) VALUES(?1, ?2, NULL);", path);
  mark.bind(1, step);
  mark.bind(2, label);
  mark.step("cannot write");
  Statement keep(
      db, "INSERT INTO undo_list(step, label, name) SELECT ?1, label, name FROM class_list WHERE label = ?2;", path);
  keep.bind(1, step);
  keep.bind(2, label);
  keep.step("cannot write");
}

void run_bound(sqlite3* db, const std::string& path, const char* sql, const std::vector<std::string>& values) {
  Statement st(db, sql, path);
  for (std::size_t i = 0; i < values.size(); ++i) st.bind(static_cast<int>(i + 1), values[i]);
  st.step("cannot write");
}

// Makes way in TABLE (lessons or problems) for the rows undo step STEP kept, which go back
// under their own ids. A removal frees the ids of the history's latest rows, and SQLite gives
// the next row it keeps the id after the largest left: a lesson or problem recorded since may
// hold one of them. That row, and every row after it (all recorded since), move past the end
// in their order. A row the change only renamed still differs from its kept copy in its name
// alone (SAME compares everything else, t the row and u the copy).
void make_way(sqlite3* db, const std::string& path, const std::string& table, const char* same, int step) {
  Statement first(db,
                  ("SELECT IFNULL(MIN(t.id), 0) FROM " + table + " AS t JOIN undo_" + table +
                   " AS u ON u.step = ?1 AND u.id = t.id WHERE NOT (" + same + ");")
                      .c_str(),
                  path);
  first.bind(1, step);
  const int from = first.step("cannot read") ? first.number(0) : 0;
  if (from == 0) return;
  std::vector<int> since;
  {
    Statement later(db, ("SELECT id FROM " + table + " WHERE id >= ?1 ORDER BY id;").c_str(), path);
    later.bind(1, from);
    while (later.step("cannot read")) since.push_back(later.number(0));
  }
  Statement move(db, ("UPDATE " + table + " SET id = (SELECT MAX(id) FROM " + table + ") + 1 WHERE id = ?1;").c_str(),
                 path);
  for (int id : since) {
    move.bind(1, id);
    move.step("cannot write");
    move.reset();
  }
}

bool has_lessons(sqlite3* db, const std::string& path, const std::string& label, const std::string& name) {
  Statement st(db, "SELECT 1 FROM lessons WHERE label = ?1 AND name = ?2 LIMIT 1;", path);
  st.bind(1, label);
  st.bind(2, name);
  return st.step("cannot read");
}

bool listed(sqlite3* db, const std::string& path, const std::string& label, const std::string& name) {
  Statement st(db, "SELECT 1 FROM class_list WHERE label = ?1 AND name = ?2;", path);
  st.bind(1, label);
  st.bind(2, name);
  return st.step("cannot read");
}

// The latest end of a lesson of NAME in class LABEL of PROGRAM and MODE; "" for none.
std::string latest_lesson(sqlite3* db, const std::string& path, const std::string& label, const std::string& name,
                          const std::string& program, int mode) {
  Statement st(db,
               "SELECT IFNULL(MAX(date || ' ' || time), '') FROM lessons"
               " WHERE label = ?1 AND name = ?2 AND program = ?3 AND mode = ?4;",
               path);
  st.bind(1, label);
  st.bind(2, name);
  st.bind(3, program);
  st.bind(4, mode);
  return st.step("cannot read") ? st.text(0) : "";
}

std::string checked_name(const std::string& name) {
  if (name.empty()) return "no name is given";
  if (!fits_record(name, max_name_length))
    return "the name takes up to " + std::to_string(max_name_length) + " plain characters";
  return "";
}

}  // namespace

std::string History::load_class_list(const std::vector<Child>& list, const std::string& today) {
  std::set<std::string> classes;
  for (const Child& c : list) classes.insert(c.label);
  if (classes.empty()) return "the class list names no child";
  return change_together("loaded the class list", today, [&](std::vector<std::string>&, int step) {
    for (const std::string& label : classes) {
      keep_list(db_, path_, step, label);
      run_bound(db_, path_, "DELETE FROM class_list WHERE label = ?1;", {label});
    }
    for (const Child& c : list)
      run_bound(db_, path_, "INSERT OR IGNORE INTO class_list(label, name) VALUES(?1, ?2);", {c.label, c.name});
    return std::string();
  });
}

std::vector<Child> History::class_list() {
  Statement st(db_, "SELECT label, name FROM class_list ORDER BY label, name;", path_);
  std::vector<Child> out;
  while (st.step("cannot read")) out.push_back({st.text(0), st.text(1)});
  return out;
}

std::string History::rename_child(const std::string& label, const std::string& name, const std::string& new_name,
                                  const std::string& today) {
  if (std::string why = checked_name(new_name); !why.empty()) return why;
  if (new_name == name) return "the new name is the name";
  return change_together(
      label + " / " + name + " renamed " + new_name, today, [&](std::vector<std::string>& records, int step) {
        const int at = find_record(records, identity(label, name));
        if (at < 0 && !has_lessons(db_, path_, label, name) && !listed(db_, path_, label, name))
          return std::string("no child ") + name + " in " + label;
        if (find_record(records, identity(label, new_name)) >= 0 || has_lessons(db_, path_, label, new_name))
          return new_name + " is in " + label + " already: merge the two instead";
        if (at >= 0) records[static_cast<std::size_t>(at)].replace(label_bytes, name_bytes, fit(new_name, name_bytes));
        keep_lessons(db_, path_, step, "label = ?2 AND name = ?3", label, name);
        for (const char* sql : {"UPDATE lessons SET name = ?3 WHERE label = ?1 AND name = ?2;",
                                "UPDATE problems SET name = ?3 WHERE label = ?1 AND name = ?2;"})
          run_bound(db_, path_, sql, {label, name, new_name});
        keep_list(db_, path_, step, label);
        run_bound(db_, path_, "UPDATE OR REPLACE class_list SET name = ?3 WHERE label = ?1 AND name = ?2;",
                  {label, name, new_name});
        return std::string();
      });
}

std::string History::merge_children(const std::string& label, const std::string& from, const std::string& into,
                                    const std::string& today) {
  if (from == into) return "a child is merged with another";
  return change_together(
      label + " / " + from + " merged into " + into, today, [&](std::vector<std::string>& records, int step) {
        const int f = find_record(records, identity(label, from)), t = find_record(records, identity(label, into));
        if (f < 0 && !has_lessons(db_, path_, label, from)) return std::string("no child ") + from + " in " + label;
        if (t < 0 && !has_lessons(db_, path_, label, into) && !listed(db_, path_, label, into))
          return std::string("no child ") + into + " in " + label;
        if (f >= 0 && t < 0) {
          records[static_cast<std::size_t>(f)].replace(label_bytes, name_bytes, fit(into, name_bytes));
        } else if (f >= 0) {
          std::string& kept = records[static_cast<std::size_t>(t)];
          const std::string& gone = records[static_cast<std::size_t>(f)];
          // Each tutor and mode: the pair of the one of the two who did that lesson last, or
          // the one who has done it at all.
          for (int p = 1; p <= 4; ++p)
            for (int e = 1; e <= 2; ++e) {
              const std::size_t at =
                  identity_bytes + 8 * static_cast<std::size_t>(p - 1) + 4 * static_cast<std::size_t>(e - 1);
              const bool kept_has = kept.substr(at, 2) != "00", gone_has = gone.substr(at, 2) != "00";
              bool take = gone_has && !kept_has;
              if (gone_has && kept_has) {
                const std::string program = program_for_slot(p);
                take = !program.empty() && latest_lesson(db_, path_, label, from, program, e + 2) >
                                               latest_lesson(db_, path_, label, into, program, e + 2);
              }
              if (take) kept.replace(at, 4, gone.substr(at, 4));
            }
          records.erase(records.begin() + f);
        }
        keep_lessons(db_, path_, step, "label = ?2 AND name = ?3", label, from);
        for (const char* sql : {"UPDATE lessons SET name = ?3 WHERE label = ?1 AND name = ?2;",
                                "UPDATE problems SET name = ?3 WHERE label = ?1 AND name = ?2;"})
          run_bound(db_, path_, sql, {label, from, into});
        keep_list(db_, path_, step, label);
        run_bound(db_, path_, "DELETE FROM class_list WHERE label = ?1 AND name = ?2;", {label, from});
        return std::string();
      });
}

std::string History::remove_child(const std::string& label, const std::string& name, const std::string& today) {
  return change_together(label + " / " + name + " removed", today, [&](std::vector<std::string>& records, int step) {
    const int at = find_record(records, identity(label, name));
    if (at < 0 && !has_lessons(db_, path_, label, name) && !listed(db_, path_, label, name))
      return std::string("no child ") + name + " in " + label;
    if (at >= 0) records.erase(records.begin() + at);
    keep_lessons(db_, path_, step, "label = ?2 AND name = ?3", label, name);
    for (const char* sql : {"DELETE FROM lessons WHERE label = ?1 AND name = ?2;",
                            "DELETE FROM problems WHERE label = ?1 AND name = ?2;"})
      run_bound(db_, path_, sql, {label, name});
    keep_list(db_, path_, step, label);
    run_bound(db_, path_, "DELETE FROM class_list WHERE label = ?1 AND name = ?2;", {label, name});
    return std::string();
  });
}

std::string History::archive_class(const std::string& label, const std::filesystem::path& archive,
                                   const std::string& today) {
  std::error_code ec;
  if (std::filesystem::exists(archive, ec)) return "the archive " + archive.string() + " exists already";
  std::string error = change_together(
      label + " archived in " + archive.filename().string(), today, [&](std::vector<std::string>& records, int step) {
        std::vector<std::string> archived;
        std::erase_if(records, [&](const std::string& r) {
          if (r.substr(0, label_bytes) != fit(label, label_bytes)) return false;
          archived.push_back(r);
          return true;
        });
        std::vector<HistoryRow> lessons;
        {
          Statement select(db_,
                           "SELECT date, time, label, name, program, mode, problems, right_answers FROM lessons"
                           " WHERE label = ?1 ORDER BY id;",
                           path_);
          select.bind(1, label);
          while (select.step("cannot read"))
            lessons.push_back({select.text(0), select.text(1), select.text(2), select.text(3), select.text(4),
                               select.number(5), select.number(6), select.number(7)});
        }
        if (archived.empty() && lessons.empty()) return "no child of " + label + " has a record or a lesson";
        std::filesystem::create_directories(archive, ec);
        if (ec) return "cannot make " + archive.string() + ": " + ec.message();
        {
          RecordFile kept((archive / results_file_name).string(), results_record_length);
          if (!kept.ok()) return kept.error();
          for (const std::string& r : archived)
            if (!kept.append(r)) return kept.error();
          if (!kept.flush()) return kept.error();
        }
        std::vector<ProblemRow> problems;
        {
          Statement select(db_,
                           "SELECT date, time, label, name, program, mode, problem, answers, right_answer,"
                           " first_wrong_step, skip_count, seconds FROM problems WHERE label = ?1 ORDER BY id;",
                           path_);
          select.bind(1, label);
          while (select.step("cannot read"))
            problems.push_back({select.text(0), select.text(1), select.text(2), select.text(3), select.text(4),
                                select.number(5), select.text(6), select.text(7), select.number(8) != 0, select.text(9),
                                select.number(10) != 0, select.real(11)});
        }
        {
          History kept(archive);
          kept.append(lessons);
          kept.append_problems(problems);
        }
        run_bound(db_, path_, "UPDATE undo_steps SET archive = ?2 WHERE id = ?1;",
                  {std::to_string(step), archive.string()});
        keep_lessons(db_, path_, step, "label = ?2 AND ?3 = ?3", label, "");
        run_bound(db_, path_, "DELETE FROM lessons WHERE label = ?1;", {label});
        run_bound(db_, path_, "DELETE FROM problems WHERE label = ?1;", {label});
        keep_list(db_, path_, step, label);
        run_bound(db_, path_, "DELETE FROM class_list WHERE label = ?1;", {label});
        return std::string();
      });
  // A change given up leaves no archive behind.
  if (!error.empty() && std::filesystem::exists(archive / results_file_name, ec))
    std::filesystem::remove_all(archive, ec);
  return error;
}

std::optional<UndoStep> History::undo_step(const std::string& today) {
  Statement st(db_, "SELECT id, date, what FROM undo_steps WHERE date = ?1 ORDER BY id DESC LIMIT 1;", path_);
  st.bind(1, today);
  if (!st.step("cannot read")) return std::nullopt;
  return UndoStep{st.number(0), st.text(1), st.text(2)};
}

std::string History::undo(const std::string& today) {
  std::optional<UndoStep> step = undo_step(today);
  if (!step) return "nothing to undo";
  RecordFile file((folder_ / results_file_name).string(), results_record_length);
  if (!file.ok()) return file.error();
  const std::vector<std::string> before = read_records(file);
  std::vector<std::string> after = before;
  std::string archive;
  bool written = false;
  try {
    transaction([&] {
      const std::string id = std::to_string(step->id);
      {
        Statement left(db_, "SELECT label, name FROM undo_identities WHERE step = ?1;", path_);
        left.bind(1, step->id);
        std::set<std::string> out;
        while (left.step("cannot read")) out.insert(left.blob(0) + left.blob(1));
        std::erase_if(after, [&](const std::string& r) { return out.count(identity_of(r)) > 0; });
      }
      {
        Statement back(db_, "SELECT position, record FROM undo_records WHERE step = ?1 ORDER BY position;", path_);
        back.bind(1, step->id);
        while (back.step("cannot read")) {
          auto at = static_cast<std::size_t>(std::max(1, back.number(0)) - 1);
          after.insert(after.begin() + static_cast<std::ptrdiff_t>(std::min(at, after.size())), back.blob(1));
        }
      }
      // Each lesson and problem back under its own id, so the history's order is as it was.
      const auto restore = [&](const std::string& table, const char* columns, const char* same) {
        make_way(db_, path_, table, same, step->id);
        run_bound(
            db_, path_,
            ("DELETE FROM " + table + " WHERE id IN (SELECT id FROM undo_" + table + " WHERE step = ?1);").c_str(),
            {id});
        run_bound(db_, path_,
                  ("INSERT INTO " + table + "(" + columns + ") SELECT " + columns + " FROM undo_" + table +
                   " WHERE step = ?1 ORDER BY id;")
                      .c_str(),
                  {id});
      };
      restore("lessons", lesson_columns,
              "u.date IS t.date AND u.time IS t.time AND u.label IS t.label AND u.program IS t.program"
              " AND u.mode IS t.mode AND u.problems IS t.problems AND u.right_answers IS t.right_answers"
              " AND u.page_lesson_id IS t.page_lesson_id");
      restore("problems", problem_columns,
              "u.date IS t.date AND u.time IS t.time AND u.label IS t.label AND u.program IS t.program"
              " AND u.mode IS t.mode AND u.problem IS t.problem AND u.answers IS t.answers"
              " AND u.right_answer IS t.right_answer AND u.seconds IS t.seconds");
      run_bound(db_, path_,
                "DELETE FROM class_list WHERE label IN (SELECT label FROM undo_list WHERE step = ?1 AND name IS NULL);",
                {id});
      run_bound(db_, path_,
                "INSERT OR IGNORE INTO class_list(label, name) SELECT label, name FROM undo_list"
                " WHERE step = ?1 AND name IS NOT NULL;",
                {id});
      {
        Statement made(db_, "SELECT archive FROM undo_steps WHERE id = ?1;", path_);
        made.bind(1, step->id);
        if (made.step("cannot read")) archive = made.text(0);
      }
      for (const char* table : undo_tables)
        run_bound(db_, path_, (std::string("DELETE FROM ") + table + " WHERE step = ?1;").c_str(), {id});
      run_bound(db_, path_, "DELETE FROM undo_steps WHERE id = ?1;", {id});
      if (!write_records(file, before, after)) throw Refused{file.error()};
      written = true;
    });
  } catch (const Refused& refused) {
    return refused.why;
  } catch (const std::exception& e) {
    if (written) write_records(file, after, before);
    return e.what();
  }
  std::error_code ec;
  if (!archive.empty()) std::filesystem::remove_all(archive, ec);
  return "";
}

}  // namespace slate::classroom
