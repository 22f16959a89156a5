// The platform side of every executable: options, the registry of programs by name, and
// the loop that runs one program after another in one process, so the window stays open
// and the handover block passes on unchanged.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/handover.h"
#include "common/program.h"

namespace slate {

using ProgramFactory = std::unique_ptr<Program> (*)(Console&, HandoverBlock&);
// Program names in lower case; look-ups ignore case ("Menu" is "menu").
using Registry = std::map<std::string, ProgramFactory>;

struct Options {
  bool headless = false;
  bool interactive = false;
  std::vector<std::string> keys;
  std::string screen_path, text_path, trace_path, printer_path, pdf_path;
  std::string name, label;
  double clock_seconds = 36000;  // 10:00 in the morning
  std::string date = "12-20-2026";
  long monkey_keys = 0;
  unsigned long monkey_seed = 1;
  bool monkey_seed_given = false;
  std::string palette = "classic";
  bool palette_given = false;  // --palette was on the command line (the window remembers it)
  bool mute = false;
  bool fullscreen = false;
  bool home = false;  // run in the user's own Slate folder
};

// Makes the user's Slate folder the current directory, so a child's results and printouts
// are found again.
bool enter_home_folder(std::string* error);

// Parses the platform options; on a bad one returns false with a one-line *error.
// `done` is set for --help and --version (their text is in *error, exit status 0).
bool parse_options(const std::vector<std::string>& args, Options& options, std::string* error, bool* done);
std::string usage_text(const std::string& program);

// Runs `program` and whatever it starts; returns the exit status.
int launch(int argc, char** argv, const std::string& program, const Registry& registry);
// The same with options already parsed (tests call this).
int run_programs(const Options& options, const std::string& program, const Registry& registry);

// Runs `first` and every program it starts, one after another on the console, with the
// handover block passed on; returns the exit status (0 ended, 3 halted, 10 keys ran out,
// 1 internal error).
int run_suite(Console& console, HandoverBlock& block, const std::string& first, const Registry& registry);

// Lower-case look-up of a program name; nullptr when the suite has no such program.
ProgramFactory find_program(const Registry& registry, const std::string& name);

}  // namespace slate
