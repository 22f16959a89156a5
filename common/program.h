// SPDX-License-Identifier: GPL-3.0-or-later
// A program of the suite: its shared state (the names every common routine works on) and
// the common routines themselves, which take no arguments: the caller sets the state,
// calls the routine and reads the results. Where programs differ, the Flavour decides.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/control_flow.h"
#include "common/flavour.h"
#include "common/handover.h"
#include "common/language.h"
#include "common/results_file.h"

namespace slate {

// Thrown by restart_program; Program::run catches it and runs start_up again.
struct RestartProgram : ControlFlow {
  RestartProgram() : ControlFlow{"RestartProgram"} {}
};
// Thrown by a continue prompt whose Escape leaves the activity for the closing menu.
struct LessonEscape : ControlFlow {
  LessonEscape() : ControlFlow{"LessonEscape"} {}
};

class Program {
 public:
  Program(Console& console, HandoverBlock& handover, const Flavour& flavour);
  virtual ~Program() = default;

  // Runs the program until it ends or starts another (both leave by an exception).
  void run();

  // ---- shared state: keys (the last key accepted; skip_count_request is a request code)
  std::string key;
  int digit_value = 0;
  std::string typed_digits;
  int mode = 0;
  bool skip_count_allowed = false;  // whether C (or c) may ask for a skip count
  int low_bound = 0, high_bound = 9;
  std::string low_key = "0", high_key = "9";
  // ---- messages
  std::string message_text;
  int message_width = 34;
  int message_column = 0;
  int text_row = 1;
  int text_column = 1;
  int single_spacing = 0;
  int message_end_row = 1, message_end_column = 1;
  std::string centre_text;
  int score = 0;
  int work_rows = 0;
  // ---- screen
  int clear_row = 1;
  int erase_row = 17;
  double pause_seconds = 2;
  // ---- start-up and results
  int restart_pending = 0;
  int problems_done = 0;
  std::string student_name, student_label;
  int student_record_number = 0;
  // The test lesson's problems as the child works them, handed on with its results.
  ProblemLog problem_log;
  std::array<std::string, 5> mode_names;  // 1-4
  Picture title_picture;
  // ---- the teacher's assignment: the one this lesson plays (id 0 when the child chose
  // freely), and the answers its choice screens still take from it, in the order asked
  AssignedLesson assigned_lesson;
  std::vector<std::string> assigned_answers;

  // ---- keyboard routines
  void wait_key();
  void ask_yes_no();
  void wait_space_or_esc();
  void read_digit();
  void read_answer_digit();
  void read_digit_in_range();
  void read_choice();
  // Asks PROMPT at row ROW, column 2, until the child types a count from LOW to HIGH: as
  // many keys as HIGH has characters (read_answer_digit; Enter ends early, unechoed) into
  // typed_digits, which keeps them, and their value into COUNT; beeps and clears from ROW
  // at a count out of range. BEFORE_EACH (if any) runs before each asking.
  void read_problem_count(int row, const std::string& prompt, const std::string& low, const std::string& high,
                          int& count, const std::function<void()>& before_each = {});
  // Whether Enter may end the number in typed_digits (one digit from 2 to 9).
  bool enter_may_end_number() const;
  // The next of assigned_answers, taken into `key` as the child's typing would leave it;
  // false, and nothing changed, when none is left. The choice routines answer from it.
  bool take_assigned_answer();

  // ---- messages, centred text, praise
  void show_message();
  // text_row, message_column, message_width, message_text := the arguments, single_spacing
  // := 1 if single_spaced else 0, then show_message.
  void show_message_at(int row, int column, int width, const std::string& text, bool single_spaced);
  void center_text();
  void praise_answer();
  void play_success_tune();
  void play_wrong_tune();

  // ---- screen routines
  void draw_frame();
  void clear_rows_from();
  void clear_rows_from(int row);  // clear_row := row, then clear_rows_from
  void clear_from_pixel_row(int y);
  void clear_text_row();
  virtual void clear_message_area();
  // Clears the working rows of the current problem (the long-division tutors' engine).
  virtual void reset_work_area() {}
  void draw_mark();
  void pause();
  void short_pause();
  void half_pause();
  void pause_for(double seconds);  // pause_seconds := seconds, then pause
  void draw_score_box();
  void show_score();
  // Erases from pixel row 170, centres TEXT on row 23 (text_row, centre_text := 23, TEXT)
  // and draws the frame again.
  void bottom_prompt(const std::string& text);
  void restart_prompt();
  void skip_count_prompt();
  void continue_prompt();

  // ---- start-up, title, restart, menu
  void start_up();
  virtual void build_title_picture() {}
  // Builds title_picture the way the programs keep it in their data lists: `words` words
  // of zeros, the size words of the picture, then each range of its words read in order
  // from the list's "title" items.
  void load_title_picture(std::size_t words, const PictureWords& picture);
  void show_title();
  // The worksheet printers' opening screen: the title, then two messages at column 4,
  // 36 wide, the second three rows below the end of the first.
  void show_opening_messages(const std::string& first, const std::string& second);
  [[noreturn]] void restart_program();
  [[noreturn]] void return_to_menu();

  // ---- results and end of lesson
  void end_lesson();
  void record_results(int program_slot, int exercise_slot, int problems, int right);
  void read_results();
  void write_results();
  [[noreturn]] void closing_menu();
  LessonResults lesson_results{};

  Console& console() { return con; }
  HandoverBlock& handover() { return block; }

 protected:
  // The program's own flow after start_up: title screen, choices, problems.
  virtual void main_flow() = 0;
  // The program's data list, read by read_data (mode names, title picture words, tables).
  virtual const DataList* data_list() const { return nullptr; }
  // The answers, in the order the tutor's choice screens ask for them, that choose the
  // lesson ASSIGNMENT sets; none for a program the teacher cannot assign.
  virtual std::vector<std::string> assignment_answers(const AssignedLesson&) const { return {}; }

  Console& con;
  HandoverBlock& block;
  const Flavour& flavour;  // where this program differs in the common routines

 private:
  void start_up_steps();
  // Takes the handover block's assignment when it is for this tutor and the child chose it
  // on the menu, or when its lesson comes again because it leaves no free choice.
  void take_assignment();
  // Says a results file error on standard error and on row 25; nothing for "".
  void report_results_error(const std::string& error);
};

constexpr const char* success_tune = "mb L30 n35n40n45n40n45";
constexpr const char* wrong_tune = "mb L15 n45n15n15";

// The value of a text as the programs read numbers: blanks anywhere are skipped, then an
// optional sign, digits and at most one point; reading stops at the first other
// character; 0 when there is no digit. "1 2 5" is 125, " 15" is 15, "12.5" is 12.5.
double text_value(const std::string& text);

}  // namespace slate
