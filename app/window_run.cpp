// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_run.h"

#include <filesystem>
#include <iostream>

#include "common/language.h"
#include "platform/window_link.h"

namespace slate {

WindowRun::WindowRun(std::unique_ptr<Device> window, const Options& options, std::string title)
    : ForwardingDevice(*window),
      window_(std::move(window)),
      options_(options),
      title_(std::move(title)),
      sink_(printable_layout(chosen_paper(options))) {}

std::string WindowRun::poll_key() {
  finish_run();
  if (options_.keys.more(script_at_)) return options_.keys.next(&script_at_);
  return inner().poll_key();
}

void WindowRun::wait_key() {
  if (!options_.keys.more(script_at_)) inner().wait_key();
}

void WindowRun::printer(std::string_view bytes) {
  if (options_.pdf_path.empty()) {
    // The sheet is chosen as each run starts: the language, which may decide it, is set
    // after the window opens, and the menu may change it.
    if (sink_.empty()) sink_.layout(printable_layout(chosen_paper(options_)));
    sink_.add(bytes);
  }
  if (!options_.pdf_path.empty() || !options_.printer_path.empty()) all_.append(bytes);
}

std::string WindowRun::remembered_notation() { return window_notation(inner()); }
void WindowRun::remember_notation(const std::string& name) { window_notation(inner(), name); }

void WindowRun::set_title(std::string title) {
  title_ = std::move(title);
  set_window_title(inner(), title_);
}

void WindowRun::follow_language(const Picture& prompt) {
  set_window_go_on_picture(inner(), prompt);
  PadWords words;
  // TRANSLATORS: field: page key pad label, 8 characters, 1 line. The space bar's key: it goes on.
  words.go_on = tr("go on");
  // TRANSLATORS: field: page key pad label, 8 characters, 1 line. The Escape key's: it stops.
  words.stop = tr("stop");
  // TRANSLATORS: field: window key pad label, 8 characters, 1 line. The Backspace key's: it rubs
  // out the last character.
  words.back = trc("key pad", "Back");
  // TRANSLATORS: field: page key pad label, 8 characters, 1 line. The Enter key.
  words.enter = tr("Enter");
  words.yes = trc("yes key", "y");
  words.no = trc("no key", "n");
  set_window_pad_words(inner(), words);
}

std::string WindowRun::language(const std::string& chosen) { return window_language(inner(), chosen); }

bool WindowRun::speaking(int chosen) { return window_speaking(inner(), chosen); }

void WindowRun::finish_run() {
  if (sink_.empty()) return;
  const int pages = sink_.pages();
  std::string error;
  const std::string path = sink_.finish_run(".", &error);
  if (!path.empty()) {
    // One write, so that lines of several windows sharing a terminal never mix.
    std::cerr << "slate: printed " + std::to_string(pages) + " pages to " + path + "\n";
    // TRANSLATORS: after the window's title ("Slate - quosheet"); {file} is the PDF written.
    set_window_title(inner(), title_ + fill(tr(" - printed {file}"), {{"file", path}}));
    const std::filesystem::path written = std::filesystem::absolute(path).lexically_normal();
    // TRANSLATORS: a notice under the window's screen: the PDF's name and its folder.
    show_window_notice(inner(), fill(tr("Saved: {file} in {folder}"), {{"file", written.filename().string()},
                                                                       {"folder", written.parent_path().string()}}));
  } else {
    std::cerr << "slate: " << error << "\n";
    // TRANSLATORS: after the window's title ("Slate - quosheet").
    set_window_title(inner(), title_ + tr(" - printing failed"));
    // TRANSLATORS: a notice under the window's screen; {reason} is the system's own words.
    show_window_notice(inner(), fill(tr("Printing failed: {reason}"), {{"reason", error}}));
    sink_.discard();
  }
}

}  // namespace slate
