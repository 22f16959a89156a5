// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/launcher.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>

#include "app/history_keeper.h"
#include "app/window_run.h"
#include "common/key_notation.h"
#include "common/key_texts.h"
#include "common/language.h"
#include "common/text_grid.h"
#include "menu/handover.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/interactive_frames.h"
#include "platform/printer/pdf_pages.h"
#include "platform/run_files.h"
#include "platform/suite_files.h"
#include "platform/window_link.h"

namespace slate {

namespace {

// The files a run leaves behind, by option; a PDF is renamed into place.
struct OutputFile {
  const char* what;  // as messages name it
  std::string Options::*path;
  bool renamed;
};
constexpr OutputFile output_files[] = {{"screenshot", &Options::screen_path, false},
                                       {"text", &Options::text_path, false},
                                       {"trace", &Options::trace_path, false},
                                       {"printer stream", &Options::printer_path, false},
                                       {"PDF", &Options::pdf_path, true}};

// Writes what the run leaves behind when it ends, whichever way it ends.
struct RunOutputs {
  const Options& options;
  std::string trace;  // the events, one a line, kept only for --trace
  bool failed = false;

  void write(const Frame& frame, const std::string& printed) {
    auto output = [&](const char* what, const std::string& path, auto&& bytes) {
      if (!path.empty() && !write_output(what, path, bytes())) failed = true;
    };
    if (!options.screen_path.empty() && !write_screenshot(options.screen_path, frame)) failed = true;
    output("text", options.text_path, [&] { return decode_text_block(frame); });
    output("trace", options.trace_path, [&] { return std::string_view(trace); });
    output("printer stream", options.printer_path, [&] { return std::string_view(printed); });
    // A window writes the PDF only when something was printed; a headless run always
    // does, a blank page for nothing.
    if (!options.pdf_path.empty() && (options.headless || !printed.empty())) {
      std::string error;
      if (!write_pdf(printed, options.pdf_path, &error, printable_layout(chosen_paper(options)))) {
        std::cerr << "slate: " << error << "\n";
        failed = true;
      }
    }
  }
};

std::string random_key(std::mt19937& rng) {
  static const std::string printable =
      "0123456789012345678901234567890123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.,-!?'\" cCyYnN{}";
  std::uniform_int_distribution<int> kind(0, 9);
  int k = kind(rng);
  if (k <= 5)
    return std::string(1, printable[std::uniform_int_distribution<std::size_t>(0, printable.size() - 1)(rng)]);
  if (k == 6) return enter;
  if (k == 7) return std::uniform_int_distribution<int>(0, 3)(rng) == 0 ? escape : " ";
  const auto& named = named_keys();
  return named[std::uniform_int_distribution<std::size_t>(0, named.size() - 1)(rng)];
}

// The seed of a run's random keys: the one given, else one picked and said, so that the
// run can be replayed.
std::mt19937::result_type monkey_seed(const Options& options) {
  if (options.monkey_keys <= 0 || options.monkey_seed_given)
    return static_cast<std::mt19937::result_type>(options.monkey_seed);
  std::mt19937 pick(static_cast<std::mt19937::result_type>(std::random_device{}()));
  const unsigned long seed = std::uniform_int_distribution<unsigned long>(1, 1000000000)(pick);
  std::cerr << "slate: monkey seed " << seed << " (replay with --seed " << seed << ")\n";
  return static_cast<std::mt19937::result_type>(seed);
}

// The keys of a headless run, as the device runs out of them: the script's a batch at a
// time, then the random keys, then (interactive) lines of standard input.
class HeadlessKeys {
 public:
  HeadlessKeys(const Options& options, HeadlessDevice& device, const Console& console, const std::string& program)
      : options_(options), device_(device), rng_(monkey_seed(options)), monkey_left_(options.monkey_keys) {
    if (options.interactive) frames_.emplace(device, console, program, std::cin, std::cout);
    device.on_keys_empty = [this] { return refill(); };
  }
  HeadlessKeys(const HeadlessKeys&) = delete;
  HeadlessKeys& operator=(const HeadlessKeys&) = delete;

  // Every event of the run, for the interactive frames.
  void event(const Event& e) {
    if (frames_) frames_->event(e);
  }
  // Whether keys of the script or random keys are still to be typed.
  bool left() const { return monkey_left_ > 0 || device_.keys_waiting() > 0 || options_.keys.more(script_at_); }

 private:
  // The next batch onto the device; false when there will be no more.
  bool refill() {
    if (options_.keys.more(script_at_)) {
      for (int i = 0; i < 256 && options_.keys.more(script_at_); ++i) device_.push_key(options_.keys.next(&script_at_));
      return true;
    }
    if (monkey_left_ > 0) {
      const long batch = std::min<long>(monkey_left_, 256);
      for (long i = 0; i < batch; ++i) device_.push_key(random_key(rng_));
      monkey_left_ -= batch;
      return true;
    }
    return frames_ && frames_->read_keys();
  }

  const Options& options_;
  HeadlessDevice& device_;
  std::mt19937 rng_;
  long monkey_left_;
  std::size_t script_at_ = 0;  // the next key of --keys
  std::optional<InteractiveFrames> frames_;
};

// A window for the run, or nullptr when none opens (said on standard error).
std::unique_ptr<WindowRun> open_window(const Options& options, const std::string& program) {
  std::string why;
  HandoverBlock pictures;
  fill_handover(pictures);
  const WindowRequest request{options.palette,
                              options.palette_given,
                              options.mute,
                              options.fullscreen,
                              options.notation ? notation_name(*options.notation).name : "",
                              pictures.prompt_picture,
                              options.keypad,
                              options.speak};
  auto inner = make_window_device(request, program, &why);
  if (!inner) {
    std::cerr << "slate: " << why << "\n";
    return nullptr;
  }
  return std::make_unique<WindowRun>(std::move(inner), options, "Slate - " + program);
}

}  // namespace

bool enter_home_folder(std::string* error) {
  std::filesystem::path folder = home_folder(error);
  if (folder.empty()) return false;
  std::error_code ec;
  std::filesystem::current_path(folder, ec);
  if (ec) {
    *error = "cannot use the folder " + folder.string() + ": " + ec.message();
    return false;
  }
  return true;
}

bool check_outputs(const Options& options, std::string* error) {
  for (const OutputFile& f : output_files) {
    const std::string& path = options.*f.path;
    std::string reason;
    if (!path.empty() && !output_path_usable(path, f.renamed, &reason)) {
      *error = std::string("cannot write ") + f.what + " " + path + ": " + reason;
      return false;
    }
  }
  return true;
}

ExitStatus launch(int argc, char** argv, const std::string& program, const Registry& registry) {
  Options options;
  std::string error;
  bool done = false;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string self = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : program;
  std::string first = program;
  // `slate longquo ...` starts a program directly: one command on the PATH for them all.
  if (!args.empty() && !args[0].empty() && args[0][0] != '-' && find_program(registry, args[0])) {
    first = args[0];
    args.erase(args.begin());
  }
  if (!parse_options(args, options, &error, &done)) {
    std::cerr << self << ": " << error << "\n";
    return exit_bad_options;
  }
  if (done) {
    std::cout << (options.help        ? usage_text(self)
                  : options.notations ? notations_text()
                  : options.languages ? languages_text()
                                      : version_text());
    return exit_ended;
  }
  if (options.home && !enter_home_folder(&error)) {
    std::cerr << self << ": " << error << "\n";
    return exit_failed;
  }
  return run_programs(options, first, registry);
}

ExitStatus run_programs(const Options& options, const std::string& first, const Registry& registry) {
  if (!find_program(registry, first)) {
    std::cerr << "slate: no program named " << first << "\n";
    return exit_bad_options;
  }
  std::string unwritable;
  if (!check_outputs(options, &unwritable)) {
    std::cerr << "slate: " << unwritable << "\n";
    return exit_bad_options;
  }
  const std::string program = registry_name(first);
  std::unique_ptr<HeadlessDevice> headless;
  std::unique_ptr<WindowRun> window;
  if (options.headless) {
    headless = std::make_unique<HeadlessDevice>(options.clock_seconds, options.date);
  } else if (!(window = open_window(options, program))) {
    return exit_failed;
  }
  Device& device = headless ? static_cast<Device&>(*headless) : *window;
  // The language: the one asked for, else the one last chosen on the menu (a window's
  // settings; a headless run remembers nothing), else the environment's.
  const Catalog* language = options.language.empty() ? nullptr : find_language(options.language);
  if (!language && window) language = find_language(window->language());
  set_language(language ? *language : language_from_environment());
  Console console(device);
  console.on_lesson_recorded = history_keeper();
  // Reading aloud: asked for, else as a window's settings remember it; the menu's key
  // switches it, and a window remembers that.
  console.set_speaking(options.speak || (window && window->speaking()));
  if (window) console.on_speaking_changed = [&](bool on) { window->speaking(on ? 1 : 0); };
  if (headless)
    headless->on_say = [&](std::string_view text, std::string_view) {
      console.event(EventKind::say, std::string(text));
    };
  console.find_assignment = assignment_finder();
  std::unique_ptr<HeadlessKeys> keys;
  if (headless) keys = std::make_unique<HeadlessKeys>(options, *headless, console, program);
  RunOutputs outputs{options, {}};

  HandoverBlock block;
  fill_handover(block);
  // The window opened before the language was known: its prompt follows it from here.
  if (window) window->follow_language(block.prompt_picture);
  block.student_name[1] = options.name;
  block.student_label[1] = options.label;
  // The notation: the one asked for, else the one a teacher chose in an earlier window run,
  // else the language's, now that the language is known; with none chosen it follows a
  // change of language on the menu too.
  std::optional<Notation> chosen =
      options.notation ? options.notation : (window ? notation_named(window->remembered_notation()) : std::nullopt);
  block.notation = chosen.value_or(default_notation(current_language()));

  // Events are kept only for the outputs that show them (--trace, the interactive frames):
  // a long script of refused keys beeps at every key.
  const bool keep_trace = !options.trace_path.empty();
  console.on_event = [&](const Event& e) {
    if (keep_trace) outputs.trace.append(e.text()).push_back('\n');
    if (keys) keys->event(e);
    if (window && e.kind == EventKind::program) window->set_title("Slate - " + e.argument);
    if (e.kind == EventKind::language) {
      if (window) window->language(e.argument);
      // The menu has filled the block in again, in the new language.
      if (window) window->follow_language(block.prompt_picture);
      if (!chosen) block.notation = default_notation(e.argument);
    }
    // The menu has set block.notation: a teacher's choice, kept over the language's.
    if (e.kind == EventKind::notation) {
      chosen = notation_named(e.argument);
      if (window) window->remember_notation(e.argument);
    }
  };

  ExitStatus status = run_suite(console, block, program, registry);
  // Random keys are meant to be taken to the end: a program they ended starts again.
  while (status == exit_ended && keys && options.monkey_keys > 0 && keys->left())
    status = run_suite(console, block, first, registry);
  if (window) window->finish_run();
  outputs.write(console.frame(), headless ? headless->printed() : window->printed());
  if (status == exit_halted && window) {
    try {
      device.hold(console.frame());
    } catch (const DeviceClosed&) {
    }
  }
  // An output the run could not leave behind fails it, however the program ended.
  return outputs.failed ? exit_failed : status;
}

}  // namespace slate
