// SPDX-License-Identifier: GPL-3.0-or-later
// The sheets the printed pages are put on, and which of them a machine uses unless told.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace slate {

enum class PaperSize { letter, a4 };

// A sheet's width and height in points (1/72 inch).
struct SheetPoints {
  double width, height;
};

// US Letter is 8.5 x 11 inches, A4 210 x 297 millimetres.
SheetPoints sheet_points(PaperSize paper);

// The name --paper takes for it: "letter" or "a4".
const char* paper_name(PaperSize paper);
// The paper called `name` ("a4", "letter", in any case); nullopt for any other name.
std::optional<PaperSize> paper_named(std::string_view name);

// The paper of a locale's territory: letter for the territories whose locales print on
// letter (the United States, Canada, Mexico, the Philippines and a few more of the
// Americas), A4 for every other. "en_GB.UTF-8" is A4, "fr_CA" letter; nullopt for a name
// with no territory ("C", "POSIX", "C.UTF-8", "en").
std::optional<PaperSize> paper_of_locale(std::string_view locale);

// The paper of the schools that speak a language (a shipped language's code): its
// territory's when it names one ("pt_BR"), letter for English, A4 for every other.
PaperSize paper_of_language(std::string_view language);

// The machine's paper: PAPERSIZE (the paper library's own override), else the territory
// of the locale the paper follows (LC_ALL, else LC_PAPER, else LANG, the first that is set
// and not empty), else the system's paper file (/etc/papersize: the first line that is
// no comment), else the paper of `language` (paper_of_language). A name that is not one of
// the two papers is passed over. `getenv` and `papersize_file` stand in for the process's
// environment and the file.
PaperSize environment_paper(const std::function<const char*(const char*)>& getenv, const std::string& papersize_file,
                            std::string_view language = "en");
// The same for this process and /etc/papersize.
PaperSize environment_paper(std::string_view language = "en");

}  // namespace slate
