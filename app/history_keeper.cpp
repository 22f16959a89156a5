// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history_keeper.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "app/history_module.h"
#include "common/results_file.h"
#include "platform/suite_files.h"

namespace slate {

namespace {

// The history module, loaded on first use (never unloaded); nullptr and *error when it
// cannot be loaded.
void* history_module(std::string* error) {
  static std::string why;
  static void* const handle = [] {
    for (const auto& candidate : suite_file_candidates("slate-history.so")) {
      if (void* h = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return h;
      const char* e = dlerror();
      if (why.empty() || std::filesystem::exists(candidate)) why = e ? e : "cannot load the history module";
    }
    return static_cast<void*>(nullptr);
  }();
  if (!handle) *error = why;
  return handle;
}

// The module's function NAME as a FUNCTION; nullptr and *error when it has none.
template <typename Function>
Function history_function(const char* name, std::string* error) {
  void* handle = history_module(error);
  if (!handle) return nullptr;
  if (auto f = reinterpret_cast<Function>(dlsym(handle, name))) return f;
  *error = "the history module is incomplete";
  return nullptr;
}

}  // namespace

std::string history_date(const std::string& d) {
  if (d.size() != 10 || d[2] != '-' || d[5] != '-') return d;
  return d.substr(6, 4) + "-" + d.substr(0, 2) + "-" + d.substr(3, 2);
}

std::string joined_answers(const ProblemDetail& problem) {
  std::string out;
  for (const std::string& a : problem.answers) out += (out.empty() ? "" : " ") + a;
  return out;
}

std::string history_time(double clock_seconds) {
  long s = clock_seconds > 0 ? static_cast<long>(clock_seconds) % 86400 : 0;
  char text[16];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

std::function<void(const Console::RecordedLesson&)> history_keeper() {
  auto said = std::make_shared<bool>(false);
  return [said](const Console::RecordedLesson& lesson) {
    std::string error;
    if (auto append = history_function<SlateHistoryAppend>("slate_history_append", &error)) {
      std::error_code ec;
      const std::string folder = std::filesystem::absolute(lesson.results_path, ec).parent_path().string();
      const std::string date = history_date(lesson.date), time = history_time(lesson.clock_seconds);
      std::vector<std::string> answers;
      for (const ProblemDetail& p : lesson.problem_details) answers.push_back(joined_answers(p));
      std::vector<SlateHistoryProblem> problems;
      for (std::size_t i = 0; i < lesson.problem_details.size(); ++i) {
        const ProblemDetail& p = lesson.problem_details[i];
        problems.push_back({p.problem.c_str(), answers[i].c_str(), p.first_wrong_step.c_str(), p.right ? 1 : 0,
                            p.skip_count ? 1 : 0, p.seconds});
      }
      SlateHistoryLesson row{folder.c_str(),
                             date.c_str(),
                             time.c_str(),
                             lesson.label.c_str(),
                             lesson.name.c_str(),
                             lesson.program_slot,
                             lesson.exercise_slot,
                             lesson.problems,
                             lesson.right,
                             problems.data(),
                             static_cast<int>(problems.size()),
                             lesson.assignment_id};
      char why[512] = "";
      if (append(&row, why, sizeof why)) return;
      error = why;
    }
    if (!*said) std::cerr << "slate: lesson not kept in the history: " << error << "\n";
    *said = true;
  };
}

std::function<AssignedLesson(const std::string&, const std::string&)> assignment_finder() {
  auto said = std::make_shared<bool>(false);
  return [said](const std::string& label, const std::string& name) {
    AssignedLesson out;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(results_file_name, ec).parent_path();
    // Only a class folder keeps a history; elsewhere the module is never loaded.
    if (ec || !std::filesystem::is_regular_file(folder / "history.db", ec)) return out;
    std::string error;
    if (auto find = history_function<SlateHistoryAssignment>("slate_history_assignment", &error)) {
      SlateHistoryAssigned a{};
      char why[512] = "";
      if (find(folder.c_str(), label.c_str(), name.c_str(), &a, why, sizeof why)) {
        if (a.id == 0) return out;
        out.id = a.id;
        out.program = a.program;
        out.mode = a.mode;
        out.dividend_digits = a.dividend_digits;
        out.divisor_digits = a.divisor_digits;
        out.divisors.assign(a.divisors, a.divisors + std::min(a.divisor_count, 9));
        out.problems = a.problems;
        out.free_after = a.free_after != 0;
        return out;
      }
      error = why;
    }
    if (!*said) std::cerr << "slate: the teacher's assignment not read from the history: " << error << "\n";
    *said = true;
    return out;
  };
}

}  // namespace slate
