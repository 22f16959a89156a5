// SPDX-License-Identifier: GPL-3.0-or-later
// The class list the teacher keeps: loaded from a CSV text, and the changes to the children
// (History's class-list members) that the teacher can undo the same day.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "classroom/assignments.h"

namespace slate::classroom {

// A change of the class list or the children that can still be undone.
struct UndoStep {
  int id = 0;
  std::string date;  // the day it was made; it is forgotten the next day
  std::string what;  // what it did, as the teacher reads it
};

// Reads a class list in UTF-8 (a byte order mark before it is skipped): a line a child,
// "class,name" (quoted as a spreadsheet writes it; a first line "class,name" is a header;
// blank lines are skipped; a leading apostrophe that kept a formula as text is dropped).
// False with *ERROR naming the first line that cannot be kept: not two fields, no name, a
// name or class longer than scores.DAT keeps, or a character that is no plain text or that
// scores.DAT's character set lacks.
bool parse_class_list(std::string_view csv, std::vector<Child>& out, std::string* error);

// The folder in which ARCHIVES (a folder) keeps class LABEL archived on TODAY: its label
// with any character but letters, digits, - and _ as _, then the day ("Room_5-2027-06-30"),
// with -2, -3 ... after it when that is taken.
std::filesystem::path archive_folder(const std::filesystem::path& archives, const std::string& label,
                                     const std::string& today);

}  // namespace slate::classroom
