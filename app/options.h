// SPDX-License-Identifier: GPL-3.0-or-later
// The options every executable takes, as one table that both parses them and lists them
// for --help.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/key_notation.h"
#include "common/notation.h"
#include "platform/printer/paper.h"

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
  bool palette_given = false;      // --palette was on the command line (the window remembers it)
  std::optional<PaperSize> paper;  // --paper; without it, the machine's (environment_paper)
  bool mute = false;
  bool fullscreen = false;
  bool keypad = false;                 // the window's key pad shows whatever the window's shape
  bool speak = false;                  // --speak: questions and messages read aloud
  bool home = false;                   // run in the user's own Slate folder
  std::string language;                // --language: a shipped language's code; "" for the default
  std::optional<Notation> notation;    // --notation; without it, the language's
  bool help = false, version = false;  // asked for: nothing is run
  bool languages = false;              // --languages: list them, run nothing
  bool notations = false;              // the list of notations asked for: nothing is run
};

// Parses the platform options; on a bad one returns false with a one-line *error.
// `done` is set for --help, --version and --notations (options.help, .version or
// .notations), which end the command line: print usage_text, version_text or
// notations_text, exit status 0.
bool parse_options(const std::vector<std::string>& args, Options& options, std::string* error, bool* done);
// What --help prints: the usage line for `program`, then every option with its help.
std::string usage_text(const std::string& program);
// What --version prints.
std::string version_text();
// What --languages prints: a line per language, its code, a tab, its name in itself.
std::string languages_text();
// What --notations prints: a notation a line, its name, a tab and its description.
std::string notations_text();
// The paper of the printed pages: the one --paper asked for, else the machine's.
PaperSize chosen_paper(const Options& options);

}  // namespace slate
