// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/server_recording.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <set>

#include "classroom/class_table.h"
#include "common/handover.h"
#include "common/problem_log.h"
#include "common/record_text.h"
#include "common/results_file.h"

namespace slate::classroom {

namespace {

using nlohmann::json;

// Indexes without a bounds check, so callers must test the length first.
bool digits_at(const std::string& s, std::initializer_list<std::size_t> at) {
  return std::all_of(at.begin(), at.end(), [&](std::size_t i) { return s[i] >= '0' && s[i] <= '9'; });
}

int number_at(const std::string& s, std::size_t at, std::size_t length) { return std::stoi(s.substr(at, length)); }

// The shape is checked before the numbers are read, so stoi only meets digits. The table gives
// February 29 days and a common year cuts it to 28: 2024-02-29 passes, 2023-02-29 and 1900-02-29
// do not. The month's range is tested before it indexes the table.
bool valid_date(const std::string& d) {
  if (d.size() != 10 || d[4] != '-' || d[7] != '-' || !digits_at(d, {0, 1, 2, 3, 5, 6, 8, 9})) return false;
  int year = number_at(d, 0, 4), month = number_at(d, 5, 2), day = number_at(d, 8, 2);
  static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= (month == 2 && !leap ? 28 : days[month - 1]);
}

bool valid_time(const std::string& t) {
  return t.size() == 8 && t[2] == ':' && t[5] == ':' && digits_at(t, {0, 1, 3, 4, 6, 7}) && number_at(t, 0, 2) < 24 &&
         number_at(t, 3, 2) < 60 && number_at(t, 6, 2) < 60;
}

// An empty id passes, because the field is optional; the recorder then cannot recognise a repeat.
bool valid_id(const std::string& id) {
  return id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
         });
}

// Digits and points only, as a problem's numbers and the answers are typed.
bool digits_and_points(const std::string& s, std::size_t longest) {
  return !s.empty() && s.size() <= longest &&
         std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// One problem of a recording's problem_details, read as strictly as the rest.
bool parse_problem(const json& p, ProblemDetail& out, std::string* error) {
  auto refuse = [&](const std::string& why) {
    *error = why;
    return false;
  };
  if (!p.is_object()) return refuse("not an object");
  static const std::set<std::string> known = {"problem",          "answers",    "right",
                                              "first_wrong_step", "skip_count", "seconds"};
  for (auto& [key, value] : p.items())
    if (!known.count(key)) return refuse("unknown field " + key);
  for (const char* key : {"problem", "answers", "right", "first_wrong_step", "skip_count", "seconds"})
    if (!p.contains(key)) return refuse(std::string("missing field ") + key);
  // The longest a tutor shows: five dividend digits and three divisor digits, with points.
  constexpr std::size_t longest_number = 8;
  const json& problem = p["problem"];
  if (!problem.is_string()) return refuse("problem is not a text");
  out.problem = problem.get<std::string>();
  const std::size_t slash = out.problem.find('/');
  if (slash == std::string::npos || !digits_and_points(out.problem.substr(0, slash), longest_number) ||
      !digits_and_points(out.problem.substr(slash + 1), longest_number))
    return refuse("problem is not DIVIDEND/DIVISOR");
  const json& answers = p["answers"];
  if (!answers.is_array() || answers.size() > ProblemLog::max_answers)
    return refuse("answers is not a list of up to " + std::to_string(ProblemLog::max_answers));
  for (const json& a : answers) {
    if (!a.is_string() || !digits_and_points(a.get<std::string>(), ProblemLog::max_answer_length))
      return refuse("an answer is not digits and points");
    out.answers.push_back(a.get<std::string>());
  }
  if (!p["right"].is_boolean() || !p["skip_count"].is_boolean())
    return refuse("right and skip_count are true or false");
  out.right = p["right"].get<bool>();
  out.skip_count = p["skip_count"].get<bool>();
  const json& step = p["first_wrong_step"];
  static const std::set<std::string> steps = {"",
                                              wrong_step::quotient,
                                              wrong_step::product,
                                              wrong_step::subtraction,
                                              wrong_step::bring_down,
                                              wrong_step::point};
  if (!step.is_string() || !steps.count(step.get<std::string>())) return refuse("first_wrong_step names no step");
  out.first_wrong_step = step.get<std::string>();
  const json& seconds = p["seconds"];
  if (!seconds.is_number() || !(seconds.get<double>() >= 0) || seconds.get<double>() > 86400)
    return refuse("seconds is not a number of seconds in a day");
  out.seconds = seconds.get<double>();
  return true;
}

}  // namespace

bool parse_recording(std::string_view body, const RecordingClock& now, SentRecording& out, std::string* error) {
  auto refuse = [&](const std::string& why) {
    *error = why;
    return false;
  };
  if (body.size() > max_recording_body_bytes) return refuse("the body is too large for a recording");
  json j = json::parse(body.begin(), body.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return refuse("the body is not a JSON object");
  static const std::set<std::string> known = {
      "label", "name", "program_slot", "exercise_slot",   "problems",     "right",
      "date",  "time", "id",           "problem_details", "assignment_id"};
  for (auto& [key, value] : j.items())
    if (!known.count(key)) return refuse("unknown field " + key);

  auto text = [&](const char* key, bool required, std::string& into) {
    auto it = j.find(key);
    if (it == j.end()) return !required || refuse(std::string("missing field ") + key);
    if (!it->is_string()) return refuse(std::string(key) + " is not a text");
    into = it->get<std::string>();
    return true;
  };
  auto whole = [&](const char* key, int low, int high, int& into) {
    auto it = j.find(key);
    if (it == j.end()) return refuse(std::string("missing field ") + key);
    if (!it->is_number_integer()) return refuse(std::string(key) + " is not a whole number");
    auto v = it->get<long long>();
    if (v < low || v > high) return refuse(std::string(key) + " is out of range");
    into = static_cast<int>(v);
    return true;
  };

  SentRecording r;
  Recording& rec = r.recording;
  if (!text("label", true, rec.label) || !text("name", true, rec.name) || !text("date", false, rec.date) ||
      !text("time", false, rec.time) || !text("id", false, r.id))
    return false;
  // The child as scores.DAT finds it again, so the history names the same child.
  rec.label = trim_trailing_blanks(rec.label);
  rec.name = trim_trailing_blanks(rec.name);
  if (rec.name.empty()) return refuse("the name is empty");
  // Characters a results record keeps and the console can show, counted as characters:
  // a letter the record's set lacks is refused here, never stored as another.
  if (!fits_record(rec.name, max_name_length))
    return refuse("the name takes up to " + std::to_string(max_name_length) + " plain characters");
  if (!fits_record(rec.label, max_label_length))
    return refuse("the class takes up to " + std::to_string(max_label_length) + " plain characters");
  if (!whole("program_slot", 1, results_slot_count, rec.program_slot) ||
      !whole("exercise_slot", 1, 2, rec.exercise_slot))
    return false;
  if (program_for_slot(rec.program_slot).empty()) return refuse("no program keeps results in that slot");
  // A test lesson ends after one problem at the least (Escape ends it early), after as many
  // as its tutor asks for at the most.
  if (!whole("problems", 1, most_problems_for_slot(rec.program_slot), rec.problems) ||
      !whole("right", 0, rec.problems, rec.right))
    return false;
  // The teacher's assignment the lesson was started for; the history marks it only while
  // that assignment is in force.
  if (j.contains("assignment_id") && !whole("assignment_id", 1, 2147483647, rec.assignment_id)) return false;
  if (rec.date.empty() != rec.time.empty()) return refuse("date and time come together");
  if (rec.date.empty()) {
    rec.date = now.date;
    rec.time = now.time;
  }
  if (!valid_date(rec.date)) return refuse("the date is not YYYY-MM-DD");
  if (!valid_time(rec.time)) return refuse("the time is not HH:MM:SS");
  if (rec.date + " " + rec.time > now.latest) return refuse("the lesson ends more than a day from now");
  if (!valid_id(r.id)) return refuse("the id takes up to 64 letters, digits, - and _");
  if (auto it = j.find("problem_details"); it != j.end()) {
    if (!it->is_array()) return refuse("problem_details is not a list");
    if (it->size() > static_cast<std::size_t>(rec.problems)) return refuse("more problem_details than problems");
    for (const json& p : *it) {
      std::string why;
      ProblemDetail detail;
      if (!parse_problem(p, detail, &why)) return refuse("a problem of problem_details: " + why);
      rec.problem_details.push_back(std::move(detail));
    }
  }
  out = std::move(r);
  return true;
}

RecordingClock recording_clock(std::time_t now) {
  auto local = [](std::time_t at, const char* format) {
    std::tm parts{};
    localtime_r(&at, &parts);
    char text[32];
    std::strftime(text, sizeof text, format, &parts);
    return std::string(text);
  };
  return {local(now, "%Y-%m-%d"), local(now, "%H:%M:%S"), local(now + 24 * 60 * 60, "%Y-%m-%d %H:%M:%S")};
}

}  // namespace slate::classroom
