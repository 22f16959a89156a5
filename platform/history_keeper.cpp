#include "platform/history_keeper.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "classroom/class_table.h"
#include "classroom/history.h"

namespace slate {

std::string history_date(const std::string& d) {
  if (d.size() != 10 || d[2] != '-' || d[5] != '-') return d;
  return d.substr(6, 4) + "-" + d.substr(0, 2) + "-" + d.substr(3, 2);
}

std::string history_time(double clock_seconds) {
  // 3725.9 becomes 3725 and so 01:02:05; 86400 wraps to 00:00:00, and a negative time counts as
  // midnight.
  long s = clock_seconds > 0 ? static_cast<long>(clock_seconds) % 86400 : 0;
  char text[16];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

std::function<void(const Console::RecordedLesson&)> history_keeper() {
  auto said = std::make_shared<bool>(false);
  return [said](const Console::RecordedLesson& lesson) {
    try {
      std::filesystem::path folder = std::filesystem::absolute(lesson.results_path).parent_path();
      classroom::History(folder).append({history_date(lesson.date), history_time(lesson.clock_seconds), lesson.label,
                                         lesson.name, classroom::program_for_slot(lesson.program_slot),
                                         lesson.exercise_slot + 2, lesson.problems, lesson.right});
    } catch (const std::exception& e) {
      if (!*said) std::cerr << "slate: lesson not kept in the history: " << e.what() << "\n";
      *said = true;
    }
  };
}

}  // namespace slate
