// SPDX-License-Identifier: GPL-3.0-or-later
// The control codes of the printer the worksheets are made for: sent by the worksheet
// printers, counted by the console and laid out on the page by the PDF printer.
#pragma once

namespace slate {

// The rest of the line in double-width letters; it takes no column.
inline constexpr char printer_wide = 14;
// Ends the page; the line end that follows it belongs to it.
inline constexpr char printer_form_feed = 12;

}  // namespace slate
