// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the translations of a gettext catalog (.po): the entries a translator has
// finished, that is neither empty nor marked fuzzy.
#pragma once
#include <map>
#include <stdexcept>
#include <string>

namespace slate::art_tools {

// Thrown with "line N: why" for a catalog this reader cannot take.
struct PoError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// msgid (prefixed with "CONTEXT\x04" when the entry has a msgctxt, as gettext keys them)
// to msgstr, for the finished entries of a UTF-8 catalog; plural entries are left out.
std::map<std::string, std::string> read_po(const std::string& text);

}  // namespace slate::art_tools
