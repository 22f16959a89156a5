// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/teacher_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "common/results_file.h"

namespace slate::classroom {

namespace {

using nlohmann::json;

constexpr std::size_t max_assignment_body_bytes = 2048;

json history_row_json(const HistoryRow& h) {
  return {{"date", h.date},       {"time", h.time}, {"label", h.label},       {"name", h.name},
          {"program", h.program}, {"mode", h.mode}, {"problems", h.problems}, {"right", h.right}};
}

json problem_json(const ProblemRow& p) {
  json answers = json::array();
  for (std::size_t at = 0; at < p.answers.size();) {
    const std::size_t blank = std::min(p.answers.find(' ', at), p.answers.size());
    if (blank > at) answers.push_back(p.answers.substr(at, blank - at));
    at = blank + 1;
  }
  return {{"label", p.label},           {"name", p.name},      {"problem", p.problem},
          {"answers", answers},         {"right", p.right},    {"first_wrong_step", p.first_wrong_step},
          {"skip_count", p.skip_count}, {"seconds", p.seconds}};
}

json missed_json(const std::vector<MissedKind>& kinds) {
  json out = json::array();
  for (const MissedKind& k : kinds) {
    json examples = json::array();
    for (const ProblemRow& p : k.examples) examples.push_back(problem_json(p));
    out.push_back({{"program", k.program},
                   {"mode", k.mode},
                   {"kind", k.kind},
                   {"missed", k.missed},
                   {"problems", k.problems},
                   {"examples", examples}});
  }
  return out;
}

json assignment_object(const Assignment& a) {
  return {{"id", a.id},
          {"label", a.label},
          {"name", a.name},
          {"program", a.program},
          {"mode", a.mode},
          {"dividend_digits", a.dividend_digits},
          {"divisor_digits", a.divisor_digits},
          {"divisors", a.divisors},
          {"problems", a.problems},
          {"free_after", a.free_after},
          {"date", a.date},
          {"time", a.time}};
}

std::string dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

std::string class_json(const std::vector<ClassRow>& rows, const std::vector<HistoryRow>& history,
                       const std::string& history_error, const TeacherView& view) {
  json out = {{"columns", json::array()},       {"rows", json::array()},    {"history", json::array()},
              {"history_error", history_error}, {"token", view.page_token}, {"tutors", json::array()},
              {"assignments", json::array()}};
  // The names the programs' rows give, as their tutors and the catalogs call them.
  auto in_language = [&](const char* context, const std::string& english) -> std::string {
    return view.language ? trc_in(*view.language, context, english.c_str()) : english;
  };
  for (const ClassColumn& c : class_columns())
    out["columns"].push_back({{"program", c.program},
                              {"mode", c.mode},
                              {"title", in_language("tutor", c.title)},
                              {"mode_name", in_language("mode", c.mode_name)},
                              {"slot", c.slot}});
  for (const ClassRow& r : rows)
    out["rows"].push_back({{"label", r.label},
                           {"name", r.name},
                           {"program", r.program},
                           {"mode", r.mode},
                           {"problems", r.problems},
                           {"right", r.right},
                           {"percent", r.percent}});
  for (const HistoryRow& h : history) out["history"].push_back(history_row_json(h));
  for (const AssignableTutor& t : assignable_tutors())
    out["tutors"].push_back({{"program", t.program},
                             {"title", in_language("tutor", t.title)},
                             {"sizes", t.sizes == ProblemSizes::digits ? "digits" : "divisors"},
                             {"fewest", t.fewest_problems},
                             {"most", t.most_problems}});
  for (const AssignmentProgress& p : view.assignments) {
    json a = assignment_object(p.assignment);
    a["done"] = json::array();
    for (const HistoryRow& h : p.done) a["done"].push_back(history_row_json(h));
    a["not_started"] = json::array();
    for (const Child& c : p.not_started) a["not_started"].push_back({{"label", c.label}, {"name", c.name}});
    out["assignments"].push_back(std::move(a));
  }
  out["class_list"] = json::array();
  for (const Child& c : view.class_list) out["class_list"].push_back({{"label", c.label}, {"name", c.name}});
  out["undo"] = view.undo;
  out["playing"] = json::array();
  for (const Playing& p : view.playing)
    out["playing"].push_back({{"label", p.label}, {"name", p.name}, {"program", p.program}});
  out["missed"] = {{"by_divisor", missed_json(view.missed_by_divisor)}, {"by_step", missed_json(view.missed_by_step)}};
  out["help"] = json::array();
  for (const HelpMark& m : view.help)
    out["help"].push_back({{"label", m.label},
                           {"name", m.name},
                           {"program", m.program},
                           {"reason", m.reason == HelpReason::gave_up ? "gave_up" : "two_below_half"},
                           {"date", m.date}});
  return dump(out);
}

std::string lesson_problems_json(const std::vector<ProblemRow>& problems) {
  json out = {{"problems", json::array()}};
  for (const ProblemRow& p : problems) out["problems"].push_back(problem_json(p));
  return dump(out);
}

std::string teacher_texts_json(const Catalog& language) {
  json out = {{"language", std::string(language.code)}, {"languages", json::array()}, {"texts", json::object()}};
  for (const Catalog* c : languages())
    out["languages"].push_back({{"code", std::string(c->code)}, {"name", std::string(c->name)}});
  for (const CatalogEntry& e : language.entries)
    if (e.context == teacher_page_context && !e.translations.empty() && !e.translations[0].empty())
      out["texts"][std::string(e.msgid)] = std::string(e.translations[0]);
  return dump(out);
}

std::string assignment_json(const Assignment& a) { return dump(assignment_object(a)); }

std::string assignment_answer(const std::optional<Assignment>& a) {
  return dump({{"assignment", a ? assignment_object(*a) : json(nullptr)}});
}

bool parse_assignment(std::string_view body, Assignment& out, std::string* error) {
  auto refuse = [&](const std::string& why) {
    *error = why;
    return false;
  };
  if (body.size() > max_assignment_body_bytes) return refuse("the body is too large for an assignment");
  json j = json::parse(body.begin(), body.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return refuse("the body is not a JSON object");
  static const std::set<std::string> known = {"label",           "name",           "program",  "mode",      "problems",
                                              "dividend_digits", "divisor_digits", "divisors", "free_after"};
  for (auto& [key, value] : j.items())
    if (!known.count(key)) return refuse("unknown field " + key);
  Assignment a;
  auto text = [&](const char* key, bool required, std::string& into) {
    auto it = j.find(key);
    if (it == j.end()) return !required || refuse(std::string("missing field ") + key);
    if (!it->is_string()) return refuse(std::string(key) + " is not a text");
    into = it->get<std::string>();
    return true;
  };
  auto whole = [&](const char* key, bool required, int& into) {
    auto it = j.find(key);
    if (it == j.end()) return !required || refuse(std::string("missing field ") + key);
    if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 99)
      return refuse(std::string(key) + " is not a whole number from 0 to 99");
    into = static_cast<int>(it->get<long long>());
    return true;
  };
  if (!text("label", true, a.label) || !text("name", false, a.name) || !text("program", true, a.program) ||
      !whole("mode", true, a.mode) || !whole("problems", true, a.problems) ||
      !whole("dividend_digits", false, a.dividend_digits) || !whole("divisor_digits", false, a.divisor_digits))
    return false;
  // The child as scores.DAT finds it again.
  a.label = trim_trailing_blanks(a.label);
  a.name = trim_trailing_blanks(a.name);
  if (auto it = j.find("divisors"); it != j.end()) {
    if (!it->is_array() || it->size() > 9) return refuse("divisors is not a list of up to 9 divisors");
    for (const json& d : *it) {
      if (!d.is_number_integer() || d.get<long long>() < 0 || d.get<long long>() > 99)
        return refuse("divisors is not a list of whole numbers");
      a.divisors.push_back(static_cast<int>(d.get<long long>()));
    }
  }
  if (auto it = j.find("free_after"); it != j.end()) {
    if (!it->is_boolean()) return refuse("free_after is true or false");
    a.free_after = it->get<bool>();
  }
  if (std::string why = assignment_problem(a); !why.empty()) return refuse(why);
  a.id = out.id;
  a.date = out.date;
  a.time = out.time;
  out = std::move(a);
  return true;
}

int parse_assignment_id(std::string_view body) {
  if (body.size() > max_assignment_body_bytes) return 0;
  json j = json::parse(body.begin(), body.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object() || j.size() != 1 || !j.contains("id") || !j["id"].is_number_integer())
    return 0;
  long long id = j["id"].get<long long>();
  return id > 0 && id < (1LL << 31) ? static_cast<int>(id) : 0;
}

}  // namespace slate::classroom
