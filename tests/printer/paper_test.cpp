// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer/paper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;
using namespace slate;

namespace {

struct PaperCase {
  const char* name;
  std::map<std::string, std::string> environment;
  const char* papersize_file;  // the system's paper file's text; nullptr: there is none
  PaperSize paper;
  const char* language = "en";  // the language of the run
};

void PrintTo(const PaperCase& c, std::ostream* os) { *os << c.name; }

class PrinterEnvironmentPaper : public testing::TestWithParam<PaperCase> {};

TEST_P(PrinterEnvironmentPaper, Decides) {
  const PaperCase& c = GetParam();
  const fs::path file = fs::temp_directory_path() / ("slate-papersize-" + std::to_string(getpid()));
  fs::remove(file);
  if (c.papersize_file) std::ofstream(file) << c.papersize_file;
  const auto getenv = [&](const char* name) -> const char* {
    auto it = c.environment.find(name);
    return it == c.environment.end() ? nullptr : it->second.c_str();
  };
  EXPECT_EQ(paper_name(environment_paper(getenv, file.string(), c.language)), paper_name(c.paper));
  fs::remove(file);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrinterEnvironmentPaper,
    testing::Values(
        PaperCase{"nothing_said", {}, nullptr, PaperSize::letter},
        PaperCase{"british_locale", {{"LANG", "en_GB.UTF-8"}}, nullptr, PaperSize::a4},
        PaperCase{"american_locale", {{"LANG", "en_US.UTF-8"}}, "a4\n", PaperSize::letter},
        PaperCase{
            "canadian_french", {{"LC_PAPER", "fr_CA.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, nullptr, PaperSize::letter},
        PaperCase{"mexican", {{"LANG", "es_MX"}}, nullptr, PaperSize::letter},
        PaperCase{"modifier", {{"LANG", "de_DE@euro"}}, nullptr, PaperSize::a4},
        PaperCase{
            "lc_all_over_lc_paper", {{"LC_ALL", "nl_NL.UTF-8"}, {"LC_PAPER", "en_US.UTF-8"}}, nullptr, PaperSize::a4},
        PaperCase{"empty_lc_all_is_unset", {{"LC_ALL", ""}, {"LC_PAPER", "en_AU.UTF-8"}}, nullptr, PaperSize::a4},
        PaperCase{
            "papersize_over_locale", {{"PAPERSIZE", "Letter"}, {"LANG", "fr_FR.UTF-8"}}, nullptr, PaperSize::letter},
        PaperCase{
            "unknown_papersize_passed_over", {{"PAPERSIZE", "legal"}, {"LANG", "fr_FR.UTF-8"}}, nullptr, PaperSize::a4},
        // A locale without a territory leaves it to the system's file, which
        // dpkg-reconfigure libpaper writes as one line.
        PaperCase{"c_locale_then_file", {{"LC_ALL", "C.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "a4\n", PaperSize::a4},
        PaperCase{"file_with_comments", {{"LANG", "C"}}, "# the system's paper\n\n  A4  \n", PaperSize::a4},
        PaperCase{"file_names_another_paper", {}, "legal\n", PaperSize::letter},
        // With nothing else said, the language's schools decide.
        PaperCase{"spanish_without_a_locale_or_file", {{"LANG", "C"}}, nullptr, PaperSize::a4, "es"},
        PaperCase{"brazilian_portuguese", {}, nullptr, PaperSize::a4, "pt_BR"},
        PaperCase{"english", {}, nullptr, PaperSize::letter, "en"},
        PaperCase{"the_file_before_the_language", {}, "letter\n", PaperSize::letter, "de"},
        PaperCase{"file_of_comments_only", {}, "# a4\n", PaperSize::letter}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrinterPaper, NamesAndSheets) {
  EXPECT_EQ(paper_named("A4"), PaperSize::a4);
  EXPECT_EQ(paper_named("letter"), PaperSize::letter);
  for (const char* bad : {"", "a3", "us-letter", "a4 "}) EXPECT_EQ(paper_named(bad), std::nullopt) << bad;
  EXPECT_EQ(paper_of_locale("en"), std::nullopt);
  EXPECT_EQ(paper_of_locale("POSIX"), std::nullopt);
  EXPECT_EQ(paper_of_locale("en_PH.UTF-8"), PaperSize::letter);
  EXPECT_EQ(paper_of_locale("pt_BR.UTF-8"), PaperSize::a4);
  EXPECT_NEAR(sheet_points(PaperSize::a4).width, 595.276, 0.001);
  EXPECT_NEAR(sheet_points(PaperSize::a4).height, 841.890, 0.001);
  EXPECT_EQ(sheet_points(PaperSize::letter).width, 612);
  EXPECT_EQ(sheet_points(PaperSize::letter).height, 792);
}

}  // namespace
