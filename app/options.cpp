// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/options.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "common/handover.h"
#include "common/language.h"
#include "common/record_text.h"
#include "common/results_file.h"
#include "common/vocabulary.h"
#include "platform/run_files.h"
#include "platform/window_link.h"

#ifndef SLATE_VERSION
#define SLATE_VERSION "1.0.0"
#endif

namespace slate {

namespace {

// Takes an option's value into the options; false with a one-line *error when the value
// is not one the option takes.
using Setter = bool (*)(Options& options, const std::string& option, const std::string& value, std::string* error);

// One option: how it is parsed and how --help lists it.
struct OptionRow {
  const char* name;
  const char* value;                             // what the option takes, as --help names it; nullptr for a switch
  std::variant<bool Options::*, Setter> target;  // a switch sets its flag, a value goes to its setter
  // --help's text after the name; a "\n" goes on at the same column below. "" lists the
  // name alone; nullptr lists it on the line of the option before.
  const char* help;
};

// Sets *error to `why`; false, for the caller to return.
bool refuse(std::string* error, std::string why) {
  *error = std::move(why);
  return false;
}

// MM-DD-YYYY naming a day of the calendar: no February 30, no year 0.
bool valid_date(const std::string& d) {
  if (d.size() != 10 || d[2] != '-' || d[5] != '-') return false;
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (!std::isdigit(static_cast<unsigned char>(d[static_cast<std::size_t>(i)]))) return false;
  const int month = std::stoi(d.substr(0, 2)), day = std::stoi(d.substr(3, 2)), year = std::stoi(d.substr(6));
  if (year < 1 || month < 1 || month > 12 || day < 1) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return day <= days[month - 1];
}

bool set_keys(Options& o, const std::string&, const std::string& v, std::string* error) {
  return o.keys.append(v, true, error);
}

bool set_keys_file(Options& o, const std::string&, const std::string& v, std::string* error) {
  std::string text, why;
  if (!read_whole_file(v, &text, &why)) return refuse(error, "cannot read key file " + v + ": " + why);
  if (!o.keys.append(std::move(text), false, &why)) return refuse(error, "key file " + v + ": " + why);
  return true;
}

template <std::string Options::*path>
bool set_path(Options& o, const std::string& option, const std::string& v, std::string* error) {
  if (v.empty()) return refuse(error, "option " + option + " needs a file name");
  o.*path = v;
  return true;
}

template <std::string Options::*field, std::size_t limit>
bool set_identity(Options& o, const std::string& option, const std::string& value, std::string* error) {
  // Trailing blanks would make another child in the results file.
  const std::string v = trim_trailing_blanks(value);
  // As typed in the menu: characters the results file's set holds, counted as characters.
  if (v.empty() || !fits_record(v, limit))
    return refuse(error, option + " takes 1 to " + std::to_string(limit) + " plain characters");
  o.*field = v;
  return true;
}

bool set_clock(Options& o, const std::string&, const std::string& v, std::string* error) {
  char* end = nullptr;
  double s = std::strtod(v.c_str(), &end);
  if (v.empty() || *end || !(s >= 0 && s < 86400))
    return refuse(error, "--clock takes seconds since midnight, from 0 to below 86400");
  o.clock_seconds = s;
  return true;
}

bool set_date(Options& o, const std::string&, const std::string& v, std::string* error) {
  if (!valid_date(v)) return refuse(error, "--date takes a day of the calendar as MM-DD-YYYY");
  o.date = v;
  return true;
}

// A whole number from 0 to 100000000 into *n.
bool whole_number(const std::string& option, const std::string& v, long* n, std::string* error) {
  char* end = nullptr;
  *n = std::strtol(v.c_str(), &end, 10);
  if (v.empty() || *end || *n < 0 || *n > 100000000)
    return refuse(error, option + " takes a whole number from 0 to 100000000");
  return true;
}

bool set_monkey(Options& o, const std::string& option, const std::string& v, std::string* error) {
  long n = 0;
  if (!whole_number(option, v, &n, error)) return false;
  o.monkey_keys = n;
  return true;
}

bool set_seed(Options& o, const std::string& option, const std::string& v, std::string* error) {
  long n = 0;
  if (!whole_number(option, v, &n, error)) return false;
  o.monkey_seed = static_cast<unsigned long>(n);
  o.monkey_seed_given = true;
  return true;
}

bool set_palette(Options& o, const std::string&, const std::string& v, std::string* error) {
  if (!window_palette_known(v)) return refuse(error, "unknown palette " + v + " (classic, warm, contrast)");
  o.palette = v;
  o.palette_given = true;
  return true;
}

bool set_language_code(Options& o, const std::string&, const std::string& v, std::string* error) {
  if (!find_language(v)) return refuse(error, "unknown language " + v + " (see --languages)");
  o.language = v;
  return true;
}

bool set_paper(Options& o, const std::string&, const std::string& v, std::string* error) {
  o.paper = paper_named(v);
  return o.paper ? true : refuse(error, "--paper takes a4 or letter");
}

bool set_notation(Options& o, const std::string&, const std::string& v, std::string* error) {
  std::optional<Notation> n = notation_named(v);
  if (!n) return refuse(error, "unknown notation " + v + " (see --notations)");
  o.notation = *n;
  return true;
}

constexpr OptionRow option_rows[] = {
    {"--headless", nullptr, &Options::headless, "no window and no sound; virtual clock"},
    {"--keys", "TEXT", set_keys,
     "keys to type ({ESC} {ENTER} {BS} {TAB} {SPACE} {F1}..{F10}\n"
     "{UP} {DOWN} {LEFT} {RIGHT} {HOME} {END} {DEL}, {LB} for '{')"},
    {"--keys-file", "FILE", set_keys_file, "the same, read from FILE (- for standard input)"},
    {"--interactive", nullptr, &Options::interactive, "headless: show a frame and read keys when they run out"},
    {"--screen", "FILE", set_path<&Options::screen_path>, "at the end, the screen as a PNG"},
    {"--text", "FILE", set_path<&Options::text_path>, "at the end, the screen's text: 25 lines of 40 characters"},
    {"--trace", "FILE", set_path<&Options::trace_path>, "events, one a line"},
    {"--printer", "FILE", set_path<&Options::printer_path>, "the raw printer stream"},
    {"--pdf", "FILE", set_path<&Options::pdf_path>, "the printed pages as one PDF"},
    {"--paper", "a4|letter", set_paper,
     "the printed pages' paper (by default the system's: PAPERSIZE,\n"
     "the locale of LC_PAPER, /etc/papersize; else letter)"},
    {"--name", "NAME", set_identity<&Options::name, max_name_length>, "the child's name (up to 7 characters)"},
    {"--label", "LABEL", set_identity<&Options::label, max_label_length>,
     "the child's class label (up to 15 characters)"},
    {"--clock", "SECONDS", set_clock, "headless: where the virtual clock starts"},
    {"--date", "MM-DD-YYYY", set_date, "headless: the date"},
    {"--monkey", "N", set_monkey, "headless: after the keys, N random keys"},
    {"--seed", "N", set_seed, "the random keys' seed (printed when not given)"},
    {"--palette", "NAME", set_palette, "window colours: classic, warm or contrast (remembered)"},
    {"--mute", nullptr, &Options::mute, "no sound (remembered; F12 switches sound off and on)"},
    {"--fullscreen", nullptr, &Options::fullscreen, "full screen (F11 or Alt+Enter toggles; remembered)"},
    {"--keypad", nullptr, &Options::keypad, "a key pad beside the screen, for a touch screen or a mouse"},
    {"--speak", nullptr, &Options::speak, "read questions and messages aloud (remembered; * on the menu switches)"},
    {"--home", nullptr, &Options::home, "run in your own Slate folder (~/.local/share/slate)"},
    {"--language", "CODE", set_language_code,
     "the language of every text (by default the menu's last choice, else\n"
     "LANGUAGE, LC_ALL, LC_MESSAGES, LANG; else English)"},
    {"--languages", nullptr, &Options::languages, "list the languages: code, a tab, the name"},
    {"--notation", "NAME", set_notation, "how a division is written (by default the language's; --notations)"},
    {"--notations", nullptr, &Options::notations, "list the notations: name, a tab, what it is"},
    {"--help", nullptr, &Options::help, ""},
    {"--version", nullptr, &Options::version, nullptr},
};

// The column where --help's texts start.
constexpr std::size_t help_column = 24;

const OptionRow* find_option(const std::string& name) {
  for (const OptionRow& row : option_rows)
    if (name == row.name) return &row;
  return nullptr;
}

}  // namespace

std::string usage_text(const std::string& program) {
  std::string text = "usage: " + program +
                     " [PROGRAM] [OPTIONS]\n"
                     "Slate, division tutors and worksheet printers for school children.\n";
  for (const OptionRow& row : option_rows) {
    if (!row.help) {
      text.insert(text.size() - 1, std::string(", ") + row.name);
      continue;
    }
    std::string line = std::string("  ") + row.name + (row.value ? std::string(" ") + row.value : "");
    if (*row.help) line.resize(std::max(help_column, line.size() + 1), ' ');
    for (const char* c = row.help; *c; ++c) {
      if (*c == '\n')
        line += "\n" + std::string(help_column, ' ');
      else
        line += *c;
    }
    text += line + "\n";
  }
  text += "Exit status:\n";
  for (const ExitStatusName& s : exit_status_names) {
    std::string line = "  " + std::to_string(s.status);
    line.resize(6, ' ');
    text += line + s.meaning + "\n";
  }
  text += "Trace events (--trace), one a line:\n";
  for (const EventName& e : event_names) {
    std::string line = std::string("  ") + e.word + (e.argument ? std::string(" ") + e.argument : "");
    line.resize(help_column, ' ');
    text += line + e.meaning + "\n";
  }
  return text +
         "For the teacher (slate only):\n"
         "  slate serve [--port N] [--bind ADDRESS] [--folder DIR] [--language CODE] [--notation NAME]\n"
         "    the class server (--language, --notation: the page's defaults for the class)\n"
         "  slate passcode [--folder DIR]   set the passcode of the teacher's pages (from standard input)\n"
         "  slate results [--folder DIR] [--class NAME] [--csv FILE] [--pdf FILE] [--paper a4|letter]\n"
         "    the class table\n"
         "  (DIR: where scores.DAT is; by default the --home folder)\n";
}

PaperSize chosen_paper(const Options& options) {
  return options.paper ? *options.paper : environment_paper(current_language());
}

std::string notations_text() {
  std::string text;
  for (const NotationName& n : notation_names) text += std::string(n.name) + "\t" + n.description + "\n";
  return text;
}

std::string version_text() {
  return std::string("slate ") + SLATE_VERSION +
         "\n"
         "Copyright the Slate developers. Licence GPL-3.0-or-later: the GNU GPL, version 3 or later.\n"
         "This is free software: you may change and share it. There is NO WARRANTY, to the extent\n"
         "permitted by law.\n";
}

std::string languages_text() {
  std::string text;
  for (const Catalog* c : languages()) text.append(c->code).append("\t").append(c->name).append("\n");
  return text;
}

bool parse_options(const std::vector<std::string>& args, Options& o, std::string* error, bool* done) {
  *done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const OptionRow* row = find_option(a);
    if (!row) {
      *error = "unknown option " + a + " (see --help)";
      return false;
    }
    if (const auto* flag = std::get_if<bool Options::*>(&row->target)) {
      o.** flag = true;
    } else if (i + 1 >= args.size()) {
      *error = "option " + a + " needs a value";
      return false;
    } else if (!std::get<Setter>(row->target)(o, a, args[++i], error)) {
      return false;
    }
    if (o.help || o.version || o.languages || o.notations) {
      *done = true;
      return true;
    }
  }
  if (o.interactive && !o.headless) o.headless = true;
  return true;
}

}  // namespace slate
