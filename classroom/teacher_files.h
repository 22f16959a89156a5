// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page (web/teacher/: HTML, script, style), built into the server so it
// always matches it.
#pragma once
#include <cstddef>
#include <vector>

namespace slate::classroom {

struct TeacherFile {
  const char* name;  // "teacher.js"
  const unsigned char* bytes;
  std::size_t size;
};

// Every file of web/teacher/.
const std::vector<TeacherFile>& teacher_files();

}  // namespace slate::classroom
