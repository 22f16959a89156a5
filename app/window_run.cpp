#include "app/window_run.h"

#include <filesystem>
#include <iostream>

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
  if (options_.pdf_path.empty()) sink_.add(bytes);
  if (!options_.pdf_path.empty() || !options_.printer_path.empty()) all_.append(bytes);
}

std::string WindowRun::remembered_notation() { return window_notation(inner()); }

void WindowRun::set_title(std::string title) {
  title_ = std::move(title);
  set_window_title(inner(), title_);
}

void WindowRun::finish_run() {
  if (sink_.empty()) return;
  const int pages = sink_.pages();
  std::string error;
  const std::string path = sink_.finish_run(".", &error);
  if (!path.empty()) {
    // One write, so that lines of several windows sharing a terminal never mix.
    std::cerr << "slate: printed " + std::to_string(pages) + " pages to " + path + "\n";
    set_window_title(inner(), title_ + " - printed " + path);
    const std::filesystem::path written = std::filesystem::absolute(path).lexically_normal();
    show_window_notice(inner(), "Saved: " + written.filename().string() + " in " + written.parent_path().string());
  } else {
    std::cerr << "slate: " << error << "\n";
    set_window_title(inner(), title_ + " - printing failed");
    show_window_notice(inner(), "Printing failed: " + error);
    sink_.discard();
  }
}

}  // namespace slate
