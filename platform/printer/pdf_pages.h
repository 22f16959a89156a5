// SPDX-License-Identifier: GPL-3.0-or-later
// The printer stream as pages of continuous paper in a dot-matrix printer, and those
// pages as a PDF a teacher can print.
//
// How the stream is read:
// - A line end is "\r\n", a lone "\n" or a lone "\r" ("\n\r" is two line ends).
// - Character 14 prints the rest of its line in double-width letters: each takes two
//   columns. A line end or a form feed ends the mode; a wrap onto the next line
//   (below) does not, as the wrapped characters are still the rest of that line.
// - Character 12 moves to the top of the next page; a line end straight after it is part
//   of the same command and does not feed a line. A form feed on a page nothing has been
//   printed or fed on yet does nothing: the paper already stands at the top of a page,
//   so form feeds never make blank sheets (a stream ending with one leaves no empty page).
// - A line past the last of a page goes on at the top of the next page.
// - A character that does not fit in the columns left on its line goes on at column 1 of
//   the next line, as a printer with a full line buffer does, so no text is lost.
// - Other control characters (below 32) print nothing; bytes 127 and up print as "?".
// - Every stream makes at least one page, so the PDF is always a real document: an
//   empty stream gives one blank page.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer/paper.h"

namespace slate {

// Pages of continuous paper in a dot-matrix printer, rendered from the raw printer stream.
// A field that is not a positive number falls back to its default.
struct PrinterLayout {
  int columns = 80;
  int lines_per_page = 66;
  double chars_per_inch = 10;
  double lines_per_inch = 6;
  // Shrinks each page's content evenly to keep this margin from every edge of the sheet,
  // as a printer's "fit to printable area" would: 66 lines at 6 lines per inch fill the
  // 11 inches exactly, and most office printers cannot print the outer quarter inch.
  double fit_margin_inches = 0;
  // The sheet each page of continuous paper is put on.
  PaperSize paper = PaperSize::letter;
};

// The layout Slate prints with: the continuous paper's grid, fitted inside a margin of
// the same width on either paper.
PrinterLayout printable_layout(PaperSize paper = PaperSize::letter);

// Characters printed side by side in one width. `column` is the 0-based column the first
// character starts in; each character of a wide run takes two columns.
struct PrintedRun {
  int column = 0;
  bool wide = false;
  std::string text;
};

// A line that carries printed characters; `row` is 0-based from the top of the page.
struct PrintedLine {
  int row = 0;
  std::vector<PrintedRun> runs;
};

// Lines without characters are left out.
struct PrintedPage {
  std::vector<PrintedLine> lines;
};

// Where everything in the stream lands on the paper.
std::vector<PrintedPage> lay_out_pages(std::string_view stream, const PrinterLayout& layout = {});

// The number of pages the stream makes (for tests and the page count reported to the user).
int count_pages(std::string_view stream, const PrinterLayout& layout = {});

// Renders `stream` as PDF pages and writes them to `path` atomically: to a temporary file
// in the same folder, flushed, then renamed over `path`, so a reader never sees a
// half-written PDF under the final name. Only a regular file is replaced: a name holding
// anything else (a symbolic link, a device, a folder) is refused. Temporary files that
// killed writers left in the folder are removed on the way. Returns false and sets
// *error (a one-line reason naming the path) when the file cannot be written; never
// throws for bad input.
// Each page of continuous paper is 8.5 in wide (wider when its columns need more), as long
// as its lines make it (11 in for 66 lines at 6 per inch), with the columns centred across
// it. It goes on a sheet of the layout's paper, centred, shrunk evenly (never enlarged)
// until it keeps the fit margin from every edge: on letter without a margin it fills the
// sheet exactly.
bool write_pdf(std::string_view stream, const std::string& path, std::string* error, const PrinterLayout& layout = {});

// write_pdf that never replaces a file: when `path` already exists nothing is written,
// *exists is set to true and the result is false.
bool write_new_pdf(std::string_view stream, const std::string& path, std::string* error, bool* exists,
                   const PrinterLayout& layout = {});

}  // namespace slate
