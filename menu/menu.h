// SPDX-License-Identifier: GPL-3.0-or-later
// The menu program: asks the child's name and class, lists the programs and starts
// the chosen one with the child's identity in the handover block.
#pragma once
#include "common/program.h"
#include "generated/suite_programs.h"

namespace slate {

class MenuProgram : public Program {
 public:
  MenuProgram(Console& console, HandoverBlock& handover);

  // The programs the menu offers, in the order of their numbers.
  using Entry = SuiteProgram;
  static constexpr const auto& entries = suite_programs;

 protected:
  void main_flow() override;

 private:
  void draw_title();
  // A one-line editor at (row, column): Backspace takes off the last character, Enter
  // accepts the text without its trailing blanks and beeps when nothing is left, keys
  // outside `allowed` or past `limit` characters (cells) beep. Escape leaves the menu program.
  std::string edit_line(int row, int column, std::size_t limit, bool (*allowed)(char32_t));
  // Asks the name and the class, then what the teacher set for that child.
  void ask_identity();
  // The work the teacher set for the child, as the device's class server or class folder
  // tells it (Console::find_assignment), into the block; none when it is not a tutor here.
  void look_up_assignment();
  // Whether the list offers the set work: some is set, not yet done, and not put off.
  bool offers_assignment() const;
  // The teacher's line on rows 20 and 21.
  void show_assignment();
  void show_list();
  // "Loading..." on the last row, then PROGRAM.
  [[noreturn]] void start_with_loading(const std::string& program);
  // The name of the language in use, in itself ("Español").
  static std::string current_language_name();
  // Row 23: the key that switches reading aloud, and whether it is on.
  void show_speech_key();
  // Changes to the next shipped language (after the last, English again).
  void next_language();
  // Changes how the programs write a division to the next notation (after the last, the
  // first), for every program started from here on.
  void change_notation();

  // The last row names the notation once a teacher has changed it, until the language changes.
  bool notation_changed = false;
  // Escape put off the set work: the list is as it is without it until the menu starts again.
  bool assignment_put_off = false;
};

}  // namespace slate
