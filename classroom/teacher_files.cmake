# SPDX-License-Identifier: GPL-3.0-or-later
# Writes OUT, a C++ file that holds the files FILES (paths parted by |) as bytes for
# classroom/teacher_files.h.   cmake -DOUT=... -DFILES=... -P teacher_files.cmake
set(entries "")
set(arrays "")
set(index 0)
string(REPLACE "|" ";" FILES "${FILES}")
foreach(path IN LISTS FILES)
  get_filename_component(name "${path}" NAME)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char file_${index}[] = {${bytes}0};\n")
  string(APPEND entries "    {\"${name}\", file_${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUT}.new"
  "// Written by classroom/teacher_files.cmake from web/teacher/; do not edit.\n"
  "#include \"classroom/teacher_files.h\"\n\n"
  "namespace slate::classroom {\nnamespace {\n${arrays}}  // namespace\n\n"
  "const std::vector<TeacherFile>& teacher_files() {\n"
  "  static const std::vector<TeacherFile> files = {\n${entries}  };\n  return files;\n}\n\n"
  "}  // namespace slate::classroom\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
