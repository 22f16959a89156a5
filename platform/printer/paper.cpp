// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer/paper.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>

namespace slate {

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kPointsPerMillimetre = kPointsPerInch / 25.4;

// The territories whose locales print on letter; every other prints on A4.
constexpr std::array<std::string_view, 14> kLetterTerritories = {"BO", "CA", "CL", "CO", "CR", "GT", "MX",
                                                                 "NI", "PA", "PH", "PR", "SV", "US", "VE"};

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The paper the system's paper file names: its first line that is neither blank nor a
// comment.
std::optional<PaperSize> paper_of_file(const std::string& path) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const std::string_view text = trimmed(line);
    if (text.empty() || text.front() == '#') continue;
    return paper_named(text);
  }
  return std::nullopt;
}

}  // namespace

SheetPoints sheet_points(PaperSize paper) {
  if (paper == PaperSize::a4) return {210 * kPointsPerMillimetre, 297 * kPointsPerMillimetre};
  return {8.5 * kPointsPerInch, 11 * kPointsPerInch};
}

const char* paper_name(PaperSize paper) { return paper == PaperSize::a4 ? "a4" : "letter"; }

std::optional<PaperSize> paper_named(std::string_view name) {
  const std::string key = lower(name);
  if (key == "a4") return PaperSize::a4;
  if (key == "letter") return PaperSize::letter;
  return std::nullopt;
}

std::optional<PaperSize> paper_of_locale(std::string_view locale) {
  // language[_TERRITORY][.codeset][@modifier]
  locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
  const auto underscore = locale.find('_');
  if (underscore == std::string_view::npos) return std::nullopt;
  std::string territory(locale.substr(underscore + 1));
  for (char& c : territory) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (territory.size() != 2 || !std::isalpha(static_cast<unsigned char>(territory[0])) ||
      !std::isalpha(static_cast<unsigned char>(territory[1])))
    return std::nullopt;
  const bool letter =
      std::find(kLetterTerritories.begin(), kLetterTerritories.end(), territory) != kLetterTerritories.end();
  return letter ? PaperSize::letter : PaperSize::a4;
}

PaperSize paper_of_language(std::string_view language) {
  if (auto paper = paper_of_locale(language)) return *paper;
  return language.empty() || language == "en" ? PaperSize::letter : PaperSize::a4;
}

PaperSize environment_paper(const std::function<const char*(const char*)>& getenv, const std::string& papersize_file,
                            std::string_view language) {
  const auto value = [&](const char* name) -> std::string_view {
    const char* v = getenv(name);
    return v ? v : "";
  };
  if (auto named = paper_named(trimmed(value("PAPERSIZE")))) return *named;
  // The locale that LC_PAPER resolves to, as the C library resolves it.
  for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const std::string_view locale = value(name);
    if (locale.empty()) continue;
    if (auto paper = paper_of_locale(locale)) return *paper;
    break;  // a locale without a territory ("C") says nothing about paper
  }
  if (auto named = paper_of_file(papersize_file)) return *named;
  return paper_of_language(language);
}

PaperSize environment_paper(std::string_view language) {
  return environment_paper([](const char* name) { return std::getenv(name); }, "/etc/papersize", language);
}

}  // namespace slate
