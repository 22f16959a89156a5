// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history_keeper.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "app/history_module.h"
#include "platform/suite_files.h"

namespace slate {

namespace {

// The history module's append, loaded on first use (never unloaded); nullptr and *error
// when it cannot be loaded.
SlateHistoryAppend history_append(std::string* error) {
  static std::string why;
  static const SlateHistoryAppend append = [] {
    for (const auto& candidate : suite_file_candidates("slate-history.so")) {
      void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!handle) {
        const char* e = dlerror();
        if (why.empty() || std::filesystem::exists(candidate)) why = e ? e : "cannot load the history module";
        continue;
      }
      if (auto f = reinterpret_cast<SlateHistoryAppend>(dlsym(handle, "slate_history_append"))) return f;
      why = "the history module is incomplete";
    }
    return SlateHistoryAppend(nullptr);
  }();
  if (!append) *error = why;
  return append;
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
    if (SlateHistoryAppend append = history_append(&error)) {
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
                             static_cast<int>(problems.size())};
      char why[512] = "";
      if (append(&row, why, sizeof why)) return;
      error = why;
    }
    if (!*said) std::cerr << "slate: lesson not kept in the history: " << error << "\n";
    *said = true;
  };
}

}  // namespace slate
