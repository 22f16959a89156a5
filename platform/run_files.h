// SPDX-License-Identifier: GPL-3.0-or-later
// The files a run reads and leaves behind besides the results: its key file and its
// outputs (--screen, --text, --trace, --printer, --pdf). Reasons are the system's own
// words for the failure ("No such file or directory"), one line.
#pragma once
#include <string>
#include <string_view>

#include "common/frame.h"

namespace slate {

// Reads all of `path` ("-": standard input) into *out; false with *reason when it cannot
// be read to the end (a folder cannot).
bool read_whole_file(const std::string& path, std::string* out, std::string* reason);

// Whether a file can be written at `path` now, checked before a run so that a bad path is
// found before the work and not after: its folder is there and may be written in, and no
// folder stands under the name. With `regular_only` (outputs renamed into place) anything
// but a regular file under the name, a symbolic link or a device say, is refused too.
bool output_path_usable(const std::string& path, bool regular_only, std::string* reason);

// Writes `bytes` to `path` (made, or cut to nothing first) and closes it; false with
// *reason when any step fails, a full disk found at the close included.
bool write_whole_file(const std::string& path, std::string_view bytes, std::string* reason);

// write_whole_file for a file the run leaves behind, `what` naming it in the line that
// standard error gets when it cannot be written ("slate: cannot write WHAT PATH: REASON").
bool write_output(const char* what, const std::string& path, std::string_view bytes);
// write_output of the frame as a PNG: a "screenshot".
bool write_screenshot(const std::string& path, const Frame& frame);

}  // namespace slate
