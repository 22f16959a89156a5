// The menu program: asks the child's name and class, lists the five programs and starts
// the chosen one with the child's identity in the handover block.
#pragma once
#include "common/program.h"

namespace slate {

class MenuProgram : public Program {
 public:
  MenuProgram(Console& console, HandoverBlock& handover);

  // The programs the menu offers, in the order of their numbers.
  struct Entry {
    const char* program;
    const char* title;
  };
  static const std::array<Entry, 5> entries;

 protected:
  void main_flow() override;

 private:
  void draw_title();
  // A one-line editor at (row, column): Backspace edits, Enter accepts the text without
  // its trailing blanks and beeps when nothing is left, keys outside `allowed` or past
  // `limit` beep. Escape leaves the menu program.
  std::string edit_line(int row, int column, std::size_t limit, bool (*allowed)(char));
  void ask_identity();
  void show_list();
};

}  // namespace slate
