// The platform side of every executable: options, the device a run gets, and the suite's
// run loop on it in one process, so the window stays open and the handover block passes
// on unchanged.
#pragma once
#include <string>
#include <vector>

#include "app/suite.h"
#include "common/key_notation.h"

namespace slate {

struct Options {
  bool headless = false;
  bool interactive = false;
  KeyScript keys;  // --keys and --keys-file, in their order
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

// Makes the user's Slate folder ($XDG_DATA_HOME/slate, created on first use) the current
// directory, so a child's results and printouts are found again.
bool enter_home_folder(std::string* error);

// Parses the platform options; on a bad one returns false with a one-line *error.
// `done` is set for --help and --version (their text is in *error, exit status 0).
bool parse_options(const std::vector<std::string>& args, Options& options, std::string* error, bool* done);
std::string usage_text(const std::string& program);

// Checks before a run that each output given can be written: false with a one-line
// *error naming the option's file and the reason.
bool check_outputs(const Options& options, std::string* error);

// Runs `program` and whatever it starts; returns the exit status.
int launch(int argc, char** argv, const std::string& program, const Registry& registry);
// The same with options already parsed (tests call this): 2 when an output cannot be
// written (check_outputs), 1 when one fails at the end of the run.
int run_programs(const Options& options, const std::string& program, const Registry& registry);

}  // namespace slate
