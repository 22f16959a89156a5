// SPDX-License-Identifier: GPL-3.0-or-later
// A window run: the window device as the launcher gives it to the console. Keys from
// --keys come first, the printer's bytes are kept, and each print run becomes a PDF of its
// own, in a new file of the current folder, when the program next waits for a key (with
// --pdf all of them go to that file at the end instead); where it went is said on standard
// error, in the title and, for a teacher in full screen who sees neither, under the
// console's screen for a few seconds. Every other call goes on to the window as it is.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "app/options.h"
#include "common/forwarding_device.h"
#include "common/picture.h"
#include "platform/printer/pdf_sink.h"

namespace slate {

class WindowRun : public ForwardingDevice {
 public:
  // `options` must outlive the run; `title` is the window's while the first program runs.
  WindowRun(std::unique_ptr<Device> window, const Options& options, std::string title);

  // Finishes a pending print run first; then the next key of --keys, else the window's.
  std::string poll_key() override;
  // At once while keys of --keys are still to come (one waits already); else the window's.
  void wait_key() override;
  // Kept for the PDF and --printer; a window has no printer of its own.
  void printer(std::string_view bytes) override;

  // Everything printed, kept for --pdf and --printer.
  const std::string& printed() const { return all_; }
  // The window's title while the named program runs; a print run adds to it.
  void set_title(std::string title);
  // The continue prompt a tap on the screen answers with a space: the current language's.
  // The language has been set or changed: the continue prompt a tap answers is PROMPT, and
  // the key pad's words are the language's.
  void follow_language(const Picture& prompt);
  // The notation the window's settings keep ("" for none).
  std::string remembered_notation();
  // Remembers NAME as the notation of the window's next runs.
  void remember_notation(const std::string& name);
  // Writes the pending print run to its PDF and says where.
  void finish_run();
  // The language the window's settings remember; with CHOSEN, remembers that first.
  std::string language(const std::string& chosen = "");
  // Whether the window's settings have the programs read aloud; with CHOSEN 0 or 1,
  // remembers that first.
  bool speaking(int chosen = -1);

 private:
  std::unique_ptr<Device> window_;
  const Options& options_;
  std::string title_;
  std::size_t script_at_ = 0;  // the next key of --keys
  PdfSink sink_;
  std::string all_;
};

}  // namespace slate
