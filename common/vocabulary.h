// SPDX-License-Identifier: GPL-3.0-or-later
// What a run tells the world outside it: the exit status of every executable and the
// events of a trace, each named once here with its text. The run loop and the console
// raise them, the launcher and the web page act on them, --help lists them from here.
#pragma once
#include <string>
#include <string_view>

namespace slate {

// How a run ended: every executable's exit status. A plain enum, so that it is the int
// that main returns.
enum ExitStatus : int {
  exit_ended = 0,          // the program ended, or its window was closed
  exit_failed = 1,         // an internal error, or a window or output the run could not have
  exit_bad_options = 2,    // said on standard error, in one line
  exit_halted = 3,         // the screen stays as the program left it
  exit_keys_ran_out = 10,  // headless: while the program waited for a key
};

struct ExitStatusName {
  ExitStatus status;
  const char* meaning;  // as --help says it
};
// In the order --help lists them.
inline constexpr ExitStatusName exit_status_names[] = {
    {exit_ended, "the program ended (or its window was closed)"},
    {exit_halted, "the program halted"},
    {exit_keys_ran_out, "headless: the keys ran out while the program waited for one"},
    {exit_bad_options, "bad options (said in one line)"},
    {exit_failed, "an error, said on standard error: internal, no window, an output not written"},
};

// The kinds of event a trace lists, one a line.
enum class EventKind { program, tune, beep, print_page, end, halt, language, notation, say };

struct EventName {
  EventKind kind;
  const char* word;      // how the line starts
  const char* argument;  // what follows the word, as --help names it; nullptr for none
  const char* meaning;   // as --help says it
};
// In the order of EventKind.
inline constexpr EventName event_names[] = {
    {EventKind::program, "program", "NAME", "a program starts"},
    {EventKind::tune, "tune", "TEXT", "a tune starts"},
    {EventKind::beep, "beep", nullptr, "the beep"},
    {EventKind::print_page, "print-page", "N", "a form feed ended page N of the printer stream"},
    {EventKind::end, "end", nullptr, "the program ended"},
    {EventKind::halt, "halt", nullptr, "the program halted"},
    {EventKind::language, "language", "CODE", "the menu changed the language"},
    {EventKind::notation, "notation", "NAME", "the menu changed how divisions are written"},
    {EventKind::say, "say", "TEXT", "a sentence is spoken (--speak)"},
};

constexpr const EventName& event_name(EventKind kind) { return event_names[static_cast<int>(kind)]; }
static_assert([] {
  for (int i = 0; i < static_cast<int>(std::size(event_names)); ++i)
    if (static_cast<int>(event_names[i].kind) != i) return false;
  return true;
}());

// One event as it happens.
struct Event {
  EventKind kind;
  std::string argument;  // the program's name, the tune's text, the page's number; "" for the rest

  // The trace's line: "program longquo", "beep".
  std::string text() const {
    std::string line = event_name(kind).word;
    if (event_name(kind).argument) line.append(" ").append(argument);
    return line;
  }
};

}  // namespace slate
