// SPDX-License-Identifier: GPL-3.0-or-later
// slate passcode [--folder DIR]: the teacher's passcode, read from standard input (on a
// terminal asked twice, not shown), kept only as a slow salted hash in DIR.
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <optional>

#include "app/classroom_commands.h"
#include "classroom/passcode.h"

namespace slate {

namespace {

termios saved_terminal;

void restore_terminal() { ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal); }

// One line of standard input without its line end; nothing at the end of input.
std::optional<std::string> read_line() {
  std::string line;
  if (!std::getline(std::cin, line) && line.empty()) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Asks on the terminal with the typed letters not shown; an interrupt still gives the
// terminal back as it was.
std::optional<std::string> ask_hidden(const char* prompt) {
  termios quiet = saved_terminal;
  quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
  quiet.c_lflag |= ECHONL;
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);  // before the prompt: nothing typed after it shows
  std::cerr << prompt << std::flush;
  std::optional<std::string> line = read_line();
  restore_terminal();
  return line;
}

}  // namespace

int passcode_command(const std::vector<std::string>& args) {
  const char* usage = "usage: slate passcode [--folder DIR]\n";
  if (args == std::vector<std::string>{"--help"}) {
    std::cout << usage;
    return 0;
  }
  std::string folder_option;
  if (!read_value_options(args, {{"--folder", &folder_option}}, usage)) return 2;
  const std::filesystem::path folder = class_folder_or_say(folder_option, MissingFolder::make);
  if (folder.empty()) return 1;

  std::optional<std::string> passcode;
  if (::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved_terminal) == 0) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
      std::signal(signal, [](int s) {
        restore_terminal();
        std::signal(s, SIG_DFL);
        std::raise(s);
      });
    passcode = ask_hidden("New passcode for the teacher's pages: ");
    std::optional<std::string> again = passcode ? ask_hidden("The same passcode again: ") : std::nullopt;
    if (passcode && again != passcode) {
      std::cerr << "slate: the two passcodes differ; nothing changed\n";
      return 1;
    }
  } else {
    passcode = read_line();
  }
  if (std::string fault = classroom::passcode_fault(passcode.value_or("")); !fault.empty()) {
    std::cerr << "slate: " << fault << "; nothing changed\n";
    return 1;
  }
  try {
    classroom::set_passcode(folder, *passcode);
  } catch (const std::exception& e) {
    std::cerr << "slate: passcode not set: " << e.what() << "\n";
    return 1;
  }
  std::cout << "The passcode is set for the class in " << folder.string() << ".\n";
  return 0;
}

}  // namespace slate
