#include "platform/launcher.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "common/key_notation.h"
#include "common/text_grid.h"
#include "platform/headless/headless_device.h"
#include "platform/history_keeper.h"
#include "platform/png.h"
#include "platform/suite_files.h"
#include "platform/printer/pdf_pages.h"
#include "platform/printer/pdf_sink.h"
#include "platform/window_link.h"

#ifndef SLATE_VERSION
#define SLATE_VERSION "1.0.0"
#endif

namespace slate {

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool read_file(const std::string& path, std::string& out) {
  if (path == "-") {
    std::ostringstream s;
    s << std::cin.rdbuf();
    out = s.str();
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

bool printable_identity(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= 32 && c < 127; });
}

bool valid_date(const std::string& d) {
  if (d.size() != 10 || d[2] != '-' || d[5] != '-') return false;
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (!std::isdigit(static_cast<unsigned char>(d[static_cast<std::size_t>(i)]))) return false;
  int month = std::stoi(d.substr(0, 2)), day = std::stoi(d.substr(3, 2));
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// Writes what the run leaves behind when it ends, whichever way it ends.
struct RunOutputs {
  const Options& options;
  std::vector<std::string> trace;
  bool failed = false;

  void write(const Frame& frame, const std::string& printed) {
    auto complain = [&](const std::string& what, const std::string& path) {
      std::cerr << "slate: cannot write " << what << " " << path << "\n";
      failed = true;
    };
    if (!options.screen_path.empty() && !write_png(frame, options.screen_path)) complain("screenshot", options.screen_path);
    if (!options.text_path.empty()) {
      std::ofstream out(options.text_path, std::ios::binary);
      out << decode_text_block(frame);
      if (!out) complain("text", options.text_path);
    }
    if (!options.trace_path.empty()) {
      std::ofstream out(options.trace_path, std::ios::binary);
      for (auto& e : trace) out << e << "\n";
      if (!out) complain("trace", options.trace_path);
    }
    if (!options.printer_path.empty()) {
      std::ofstream out(options.printer_path, std::ios::binary);
      out << printed;
      if (!out) complain("printer stream", options.printer_path);
    }
    if (!options.pdf_path.empty() && options.headless) {
      std::string error;
      if (!write_pdf(printed, options.pdf_path, &error, printable_layout())) {
        std::cerr << "slate: " << error << "\n";
        failed = true;
      }
    }
  }
};

// Wraps the window: keys from --keys come first, printer bytes are kept, and each print
// run becomes a PDF of its own when the program next waits for a key.
class WindowRun : public Device {
 public:
  WindowRun(std::unique_ptr<Device> inner, const Options& options, std::string title)
      : inner_(std::move(inner)), options_(options), title_(std::move(title)) {
    for (auto& k : options.keys) script_.push_back(k);
  }
  double clock() override { return inner_->clock(); }
  std::string poll_key() override {
    if (!run_.empty()) finish_run();
    if (!script_.empty()) {
      std::string k = script_.front();
      script_.erase(script_.begin());
      return k;
    }
    return inner_->poll_key();
  }
  void present(const Frame& f) override { inner_->present(f); }
  void sound(const Sound& s) override { inner_->sound(s); }
  void printer(std::string_view bytes) override {
    run_.append(bytes);
    all_.append(bytes);
  }
  std::string today() override { return inner_->today(); }
  void hold(const Frame& f) override { inner_->hold(f); }
  void pause_until(double clock_seconds) override { inner_->pause_until(clock_seconds); }
  const std::string& printed() const { return all_; }
  void finish_run() {
    if (run_.empty()) return;
    if (options_.pdf_path.empty()) {
      std::string path = next_run_path("."), error;
      if (write_pdf(run_, path, &error, printable_layout())) {
        std::cerr << "slate: printed " << count_pages(run_) << " pages to " << path << "\n";
        set_window_title(*inner_, title_ + " - printed " + path);
      } else {
        std::cerr << "slate: " << error << "\n";
        set_window_title(*inner_, title_ + " - printing failed");
      }
    }
    run_.clear();
  }

 private:
  std::unique_ptr<Device> inner_;
  const Options& options_;
  std::string title_;
  std::vector<std::string> script_;
  std::string run_, all_;
};

std::string random_key(std::mt19937& rng) {
  static const std::string printable =
      "0123456789012345678901234567890123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.,-!?'\" cCyYnN{}";
  std::uniform_int_distribution<int> kind(0, 9);
  int k = kind(rng);
  if (k <= 5) return std::string(1, printable[std::uniform_int_distribution<std::size_t>(0, printable.size() - 1)(rng)]);
  if (k == 6) return "\r";
  if (k == 7) return std::uniform_int_distribution<int>(0, 3)(rng) == 0 ? "\x1b" : " ";
  const auto& named = named_keys();
  return named[std::uniform_int_distribution<std::size_t>(0, named.size() - 1)(rng)];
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

ProgramFactory find_program(const Registry& registry, const std::string& name) {
  auto it = registry.find(lower(name));
  return it == registry.end() ? nullptr : it->second;
}

std::string usage_text(const std::string& program) {
  return "usage: " + program +
         " [PROGRAM] [OPTIONS]\n"
         "Slate, division tutors and worksheet printers for school children.\n"
         "  --headless            no window and no sound; virtual clock\n"
         "  --keys TEXT           keys to type ({ESC} {ENTER} {BS} {TAB} {SPACE} {F1}..{F10}\n"
         "                        {UP} {DOWN} {LEFT} {RIGHT} {HOME} {END} {DEL}, {LB} for '{')\n"
         "  --keys-file FILE      the same, read from FILE (- for standard input)\n"
         "  --interactive         headless: show a frame and read keys when they run out\n"
         "  --screen FILE         at the end, the screen as a PNG\n"
         "  --text FILE           at the end, the screen's text: 25 lines of 40 characters\n"
         "  --trace FILE          events, one a line\n"
         "  --printer FILE        the raw printer stream\n"
         "  --pdf FILE            the printed pages as one PDF\n"
         "  --name NAME           the child's name (up to 7 characters)\n"
         "  --label LABEL         the child's class label (up to 15 characters)\n"
         "  --clock SECONDS       headless: where the virtual clock starts\n"
         "  --date MM-DD-YYYY     headless: the date\n"
         "  --monkey N            headless: after the keys, N random keys\n"
         "  --seed N              the random keys' seed (printed when not given)\n"
         "  --palette NAME        window colours: classic, warm or contrast (remembered)\n"
         "  --mute                no sound (remembered; F12 switches sound off and on)\n"
         "  --fullscreen          full screen (F11 or Alt+Enter toggles; remembered)\n"
         "  --home                run in your own Slate folder (~/.local/share/slate)\n"
         "  --help, --version\n"
         "For the teacher (slate only):\n"
         "  slate serve [--port N] [--bind ADDRESS] [--folder DIR]   the class server\n"
         "  slate passcode [--folder DIR]   set the passcode of the teacher's pages (from standard input)\n"
         "  slate results [--folder DIR] [--csv FILE] [--pdf FILE]   the class table\n"
         "  (DIR: where scores.DAT is; by default the --home folder)\n";
}

bool parse_options(const std::vector<std::string>& args, Options& o, std::string* error, bool* done) {
  *done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        *error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help") {
      *error = usage_text("slate");
      *done = true;
      return true;
    } else if (a == "--version") {
      *error = std::string("slate ") + SLATE_VERSION + "\n";
      *done = true;
      return true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--interactive") {
      o.interactive = true;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--home") {
      o.home = true;
    } else if (a == "--keys" || a == "--keys-file") {
      if (!value(v)) return false;
      std::string text = v;
      if (a == "--keys-file") {
        if (!read_file(v, text)) {
          *error = "cannot read key file " + v;
          return false;
        }
        text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
      }
      std::string why;
      if (!parse_keys(text, o.keys, &why)) {
        *error = why;
        return false;
      }
    } else if (a == "--screen" || a == "--text" || a == "--trace" || a == "--printer" || a == "--pdf") {
      if (!value(v)) return false;
      if (v.empty()) {
        *error = "option " + a + " needs a file name";
        return false;
      }
      (a == "--screen" ? o.screen_path : a == "--text" ? o.text_path : a == "--trace" ? o.trace_path
                                         : a == "--printer" ? o.printer_path : o.pdf_path) = v;
    } else if (a == "--name" || a == "--label") {
      if (!value(v)) return false;
      // Trailing blanks would make another child in the results file.
      v = trim_trailing_blanks(v);
      std::size_t limit = a == "--name" ? max_name_length : max_label_length;
      if (v.empty() || v.size() > limit || !printable_identity(v)) {
        *error = a + " takes 1 to " + std::to_string(limit) + " plain characters";
        return false;
      }
      (a == "--name" ? o.name : o.label) = v;
    } else if (a == "--clock") {
      if (!value(v)) return false;
      char* end = nullptr;
      double s = std::strtod(v.c_str(), &end);
      if (v.empty() || *end || !(s >= 0 && s < 86400)) {
        *error = "--clock takes seconds since midnight, from 0 to below 86400";
        return false;
      }
      o.clock_seconds = s;
    } else if (a == "--date") {
      if (!value(v)) return false;
      if (!valid_date(v)) {
        *error = "--date takes a date as MM-DD-YYYY";
        return false;
      }
      o.date = v;
    } else if (a == "--monkey" || a == "--seed") {
      if (!value(v)) return false;
      char* end = nullptr;
      long n = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end || n < 0 || n > 100000000) {
        *error = a + " takes a whole number from 0 to 100000000";
        return false;
      }
      if (a == "--monkey") o.monkey_keys = n;
      else {
        o.monkey_seed = static_cast<unsigned long>(n);
        o.monkey_seed_given = true;
      }
    } else if (a == "--palette") {
      if (!value(v)) return false;
      if (!window_palette_known(v)) {
        *error = "unknown palette " + v + " (classic, warm, contrast)";
        return false;
      }
      o.palette = v;
      o.palette_given = true;
    } else {
      *error = "unknown option " + a + " (see --help)";
      return false;
    }
  }
  if (o.interactive && !o.headless) o.headless = true;
  return true;
}

int launch(int argc, char** argv, const std::string& program, const Registry& registry) {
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
    return 2;
  }
  if (done) {
    std::cout << (error.rfind("usage: slate", 0) == 0 ? usage_text(self) : error);
    return 0;
  }
  if (options.home && !enter_home_folder(&error)) {
    std::cerr << self << ": " << error << "\n";
    return 1;
  }
  return run_programs(options, first, registry);
}

int run_suite(Console& console, HandoverBlock& block, const std::string& first, const Registry& registry) {
  std::string current = lower(first);
  for (;;) {
    ProgramFactory factory = find_program(registry, current);
    if (!factory) {
      std::cerr << "slate: no program named " << current << "\n";
      return 1;
    }
    console.event("program " + current);
    try {
      std::unique_ptr<Program> program = factory(console, block);
      program->run();
      console.event("end");
      return 0;
    } catch (const StartProgram& next) {
      current = lower(next.name);
    } catch (const EndProgram&) {
      console.event("end");
      return 0;
    } catch (const HaltProgram&) {
      console.event("halt");
      return 3;
    } catch (const InputEnded&) {
      return 10;
    } catch (const DeviceClosed&) {
      return 0;
    } catch (const std::exception& e) {
      std::cerr << "slate: internal error: " << e.what() << "\n";
      return 1;
    }
  }
}

int run_programs(const Options& options, const std::string& first, const Registry& registry) {
  if (!find_program(registry, first)) {
    std::cerr << "slate: no program named " << first << "\n";
    return 2;
  }
  RunOutputs outputs{options, {}};
  std::vector<std::string> pending_events;
  std::string current = lower(first);

  std::unique_ptr<HeadlessDevice> headless;
  std::unique_ptr<WindowRun> window;
  Device* device = nullptr;
  if (options.headless) {
    headless = std::make_unique<HeadlessDevice>(options.clock_seconds, options.date);
    for (auto& k : options.keys) headless->push_key(k);
    device = headless.get();
  } else {
    std::string why;
    auto inner = make_window_device(options, current, &why);
    if (!inner) {
      std::cerr << "slate: " << why << "\n";
      return 1;
    }
    window = std::make_unique<WindowRun>(std::move(inner), options, "Slate - " + current);
    device = window.get();
  }

  Console console(*device);
  console.on_lesson_recorded = history_keeper();
  console.on_event = [&](const std::string& e) {
    outputs.trace.push_back(e);
    pending_events.push_back(e);
    if (e.rfind("program ", 0) == 0) {
      current = e.substr(8);
      if (window) set_window_title(*device, "Slate - " + current);
    }
  };
  auto printed = [&]() -> std::string { return headless ? headless->printed() : window->printed(); };

  // The key source below outlives this block: what it keeps between calls lives out here.
  std::mt19937 rng(static_cast<std::mt19937::result_type>(options.monkey_seed));
  long frame_number = 0;
  long monkey_left = 0;
  if (headless) {
    monkey_left = options.monkey_keys;
    if (monkey_left > 0 && !options.monkey_seed_given) {
      rng.seed(static_cast<std::mt19937::result_type>(std::random_device{}()));
      unsigned long seed = std::uniform_int_distribution<unsigned long>(1, 1000000000)(rng);
      rng.seed(static_cast<std::mt19937::result_type>(seed));
      std::cerr << "slate: monkey seed " << seed << " (replay with --seed " << seed << ")\n";
    }
    headless->on_keys_empty = [&]() {
      if (monkey_left > 0) {
        long batch = std::min<long>(monkey_left, 256);
        for (long i = 0; i < batch; ++i) headless->push_key(random_key(rng));
        monkey_left -= batch;
        return true;
      }
      if (!options.interactive) return false;
      for (;;) {
        std::ostringstream out;
        char clock_text[32];
        std::snprintf(clock_text, sizeof clock_text, "%.3f", headless->now());
        out << "@frame " << ++frame_number << " clock=" << clock_text << " program=" << current << "\n";
        out << decode_text_block(console.frame()) << "@events\n";
        for (auto& e : pending_events) out << e << "\n";
        pending_events.clear();
        out << "@wait\n";
        std::cout << out.str() << std::flush;
        std::string line;
        if (!std::getline(std::cin, line)) return false;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("@dump ", 0) == 0) {
          std::ofstream dump(line.substr(6), std::ios::binary);
          dump.write(reinterpret_cast<const char*>(console.frame().pixels.data()),
                     static_cast<std::streamsize>(console.frame().pixels.size()));
          continue;
        }
        if (line.rfind("@png ", 0) == 0) {
          write_png(console.frame(), line.substr(5));
          continue;
        }
        std::vector<std::string> keys;
        std::string why;
        if (!parse_keys(line, keys, &why)) {
          std::cerr << "slate: " << why << "\n";
          continue;
        }
        for (auto& k : keys) headless->push_key(k);
        if (!keys.empty()) return true;
      }
    };
  }

  HandoverBlock block;
  fill_handover(block);
  block.student_name[1] = options.name;
  block.student_label[1] = options.label;

  int status = run_suite(console, block, current, registry);
  // Random keys are meant to be taken to the end: a program they ended starts again.
  while (status == 0 && headless && options.monkey_keys > 0 && (monkey_left > 0 || headless->keys_waiting() > 0))
    status = run_suite(console, block, first, registry);
  if (status == 3 && window) {
    window->finish_run();
    outputs.write(console.frame(), printed());
    try {
      device->hold(console.frame());
    } catch (const DeviceClosed&) {
    }
    return status;
  }
  if (window) window->finish_run();
  if (!options.pdf_path.empty() && window) {
    std::string error;
    if (!printed().empty() && !write_pdf(printed(), options.pdf_path, &error, printable_layout())) std::cerr << "slate: " << error << "\n";
  }
  outputs.write(console.frame(), printed());
  if (outputs.failed && status == 0) status = 1;
  return status;
}

}  // namespace slate
