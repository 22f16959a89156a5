// SPDX-License-Identifier: GPL-3.0-or-later
// The console every program draws, types, prints and plays tunes through: a 320 x 200
// screen of colour numbers 0-3 carrying a 40 x 25 text grid of 8 x 8 cells, the keyboard,
// the speaker, the printer, the clock, random numbers, data lists, record files and
// program control. Everything here is software over a Frame; what differs between a
// window, a test run and a web page sits behind the Device.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "common/control_flow.h"
#include "common/data_list.h"
#include "common/device.h"
#include "common/frame.h"
#include "common/handover.h"
#include "common/picture.h"
#include "common/problem_log.h"
#include "common/record_file.h"
#include "common/vocabulary.h"

namespace slate {

enum class PutMode { replace, xor_ };

// Program control leaves the running program by one of these exceptions; the suite's run
// loop (app/suite.h) catches them and does what they say.
struct StartProgram : ControlFlow {
  explicit StartProgram(std::string program) : ControlFlow{"StartProgram"}, name(std::move(program)) {}
  std::string name;
};
struct EndProgram : ControlFlow {
  EndProgram() : ControlFlow{"EndProgram"} {}
};
struct HaltProgram : ControlFlow {
  HaltProgram() : ControlFlow{"HaltProgram"} {}
};

class Console {
 public:
  explicit Console(Device& device);

  Device& device() { return device_; }
  const Frame& frame() const { return frame_; }

  // Every event worth tracing (EventKind: a tune, the beep, a printed page, ...) goes here.
  std::function<void(const Event&)> on_event;

  // A test lesson's results, just kept in the results file at `results_path`; `date`
  // (MM-DD-YYYY) and `clock_seconds` are the console's at the lesson's end.
  struct RecordedLesson {
    std::string results_path, label, name;
    int program_slot = 0, exercise_slot = 0, problems = 0, right = 0;
    std::string date;
    double clock_seconds = 0;
    std::vector<ProblemDetail> problem_details{};  // each problem of the lesson, in order
    int assignment_id = 0;                         // the teacher's assignment the lesson was started for; 0: none
  };
  // Called after each recording, whether or not the results file took it (the launcher
  // keeps the lesson's history with it); must not throw.
  std::function<void(const RecordedLesson&)> on_lesson_recorded;
  // The work the teacher set for the child NAME of class LABEL, asked of the class server
  // or the class folder the device belongs to; id 0 when nothing is set, none can be asked
  // or the answer does not come in time. Unset: no device asks. Must not throw.
  std::function<AssignedLesson(const std::string& label, const std::string& name)> find_assignment;

  // --- Text. Rows 1-25, columns 1-40. A cursor set outside the grid is clamped into it;
  // text past column 40 goes on at column 1 of the next row; text below row 25 is dropped.
  void set_cursor(int row, int column);
  // Writes UTF-8 text at the cursor, each code point filling one cell (glyph in colour 3,
  // the rest colour 0; a code the font lacks, or a byte that is not UTF-8, shows the
  // font's placeholder); character 7 beeps and prints nothing. The cursor ends after the
  // text. text_cells (common/utf8.h) says how many cells a text takes.
  void print_text(const std::string& text);
  // print_text, then the cursor to column 1 of the next row.
  void print_line(const std::string& text = "");
  // set_cursor(row, column), then print_text(text).
  void print_at(int row, int column, const std::string& text);
  // set_cursor(row, column), then print_line(text).
  void print_line_at(int row, int column, const std::string& text);
  // number_text(value) followed by one blank.
  void print_number(double value);
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  // Every pixel to colour 0, the cursor to row 1, column 1.
  void clear_screen();
  // There is no function-key label row on this console: nothing to hide.
  void hide_key_labels() {}

  // --- Graphics. Corners inclusive and in any order; whatever lies off the screen is
  // clipped, so x = 320 or y = 200 reach the edge. Colours are taken modulo 4.
  void draw_line(int x1, int y1, int x2, int y2, int colour);
  void draw_box(int x1, int y1, int x2, int y2, int colour);
  void fill_box(int x1, int y1, int x2, int y2, int colour);
  // Floods from (x, y) the area bounded by pixels of colour `border` with colour `fill`.
  // A start point on the border colour or off the screen paints nothing.
  void paint_area(int x, int y, int fill, int border);
  // Outline of a circle around (x, y); the radius may have a fraction.
  void draw_circle(int x, int y, double radius, int colour);
  // Copies the rectangle into pic in the picture layout (pixels off the screen read 0).
  void get_picture(int x1, int y1, int x2, int y2, Picture& pic);
  // Draws pic with its top-left pixel at (x, y); the part off the screen is clipped.
  void put_picture(int x, int y, const Picture& pic, PutMode mode);
  int pixel(int x, int y) const;

  // --- Sound and keyboard.
  // Starts the tune in the background and returns at once; unknown letters are ignored.
  void play_tune(const std::string& text);
  // The warning beep: 800 Hz for a quarter of a second.
  void beep();
  // The next waiting key as text, or "" at once if none waits; never echoes.
  std::string poll_key();
  // Shows the screen and returns once a key waits for poll_key (Device::wait_key): what
  // a routine calls when its poll found no key and it has nothing else to do.
  void wait_key();

  // --- Speech. Off until the run switches it on (--speak, the window's settings, the menu's
  // key); it never changes the screen, the clock or what is recorded.
  // Switching it off stops a sentence still being spoken; on_speaking_changed hears of
  // every change.
  void set_speaking(bool on);
  bool speaking() const { return speaking_; }
  std::function<void(bool)> on_speaking_changed;
  // Whether the menu offers its key for reading aloud: not in the web page, whose own
  // button decides whether the sentences sound (the core always says them there).
  bool speech_key_on_menu = true;
  // Hands the sentence (words as a teacher says them, built from the catalog's spoken
  // templates, common/spoken.h) to the device in the current language when speaking is
  // on; nothing when it is off or the sentence is empty. It goes when the program next
  // waits (for a key or the end of a pause), with the sentences said since, as one: a
  // device cuts a sentence short with the next, so a question and its prompt said one
  // after the other are both heard. The next key cuts it short.
  void say(const std::string& sentence);

  // --- Printer.
  void printer_text(const std::string& text);
  void printer_line(const std::string& text = "");
  // Blanks up to the given column (1-based); a column the line has passed ends it first.
  void printer_tab(int column);
  void printer_spaces(int count);
  // The printable characters sent since the last line end (character 14 takes none).
  int printer_column() const { return printer_column_; }
  int printed_pages() const { return printed_pages_; }

  // --- Clock, random numbers.
  std::string current_date();
  double seconds_since_midnight();
  // The clock for noting when something happened (Device::clock_stamp): shows no frame and
  // moves no virtual clock, so a note of the time changes nothing the run does.
  double clock_stamp() { return device_.clock_stamp(); }
  // Tells the device that a pause will read the clock until this reading.
  void pause_until(double clock_seconds);
  // Lets the device keep its window alive during long work (Device::keep_alive).
  void keep_alive() { device_.keep_alive(); }
  void seed_random(double seed);
  double random_fraction();

  // --- Data lists: the program's built-in items, read in order.
  void load_data(const DataList* list);
  DataItem read_data();
  double read_number();
  std::string read_string();
  void restore_data(const std::string& list);

  // --- Record files (one per file number; records numbered from 1), for a file a program
  // reads or writes record by record. A tutor's results do not come this way: they go to
  // scores.DAT through record_result and record_results (common/results_file.h), which
  // find the child's record a block at a time, keeping the window alive, under one lock.
  void open_record_file(int number, const std::string& name, int record_length);
  std::string read_record(int number, int record);
  void write_record(int number, int record, const std::string& bytes);
  long file_length(int number);
  bool at_end_of_file(int number);
  void close_file(int number);
  // The first failure of a record-file operation since the last call, or "" (then cleared).
  std::string take_file_error();

  // --- Program control.
  [[noreturn]] void start_program(const std::string& name);
  [[noreturn]] void end_program();
  [[noreturn]] void halt_program();

  // Raises an event; `argument` as Event says, "" for a kind that has none.
  void event(EventKind kind, std::string argument = {}) {
    if (on_event) on_event(Event{kind, std::move(argument)});
  }

 private:
  void put_pixel(int x, int y, int colour);
  void draw_char(int row, int column, char32_t c);
  void touch() { ++frame_.serial; }
  void send_printer(const std::string& bytes);

  Device& device_;
  Frame frame_;
  int row_ = 1, column_ = 1;
  int printer_column_ = 0;
  int printed_pages_ = 0;
  std::uint64_t random_state_ = 0x9E3779B97F4A7C15ull;
  const DataList* data_ = nullptr;
  std::size_t data_next_ = 0;
  std::map<int, std::unique_ptr<RecordFile>> files_;
  std::string file_error_;
  bool speaking_ = false;
  bool sentence_said_ = false;  // since the last key: the next one stops it
  std::string pending_;         // said, not yet handed to the device
  void speak_pending();
};

// " 12" for 12, "-5" for -5: a sign place, then the digits of the value rounded to whole.
std::string number_text(double value);
// A number in a "#" format: "##", "####" right-aligned; "#,##" to "#,####" with a comma
// before every third digit from the right (the comma counts as one place). A value too
// wide for its format is written whole behind a "%", as printers of this kind did.
std::string format_using(const std::string& format, double value);

}  // namespace slate
