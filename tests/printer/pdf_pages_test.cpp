// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "common/printer_codes.h"
#include "platform/printer/pdf_pages.h"
#include "platform/printer/pdf_sink.h"

namespace fs = std::filesystem;
using namespace slate;

namespace {

// One-character strings rather than chars, so that they can be joined to string literals with +
// when a stream is built.
const std::string E(1, printer_wide);
const std::string FF(1, printer_form_feed);

// An empty text gives n bare line ends, which is how blank lines are made. The end can be changed
// to try a lone LF, a lone CR or LF followed by CR.
std::string lines(int n, const std::string& text = "x", const std::string& end = "\r\n") {
  std::string s;
  for (int i = 0; i < n; ++i) s += text + end;
  return s;
}

// A long-division worksheet and its answer page, byte for byte as the worksheet printer
// sends them: the bar line ends with the code 14 of the next problem slot, and the
// answer page of an odd number of problems ends with the form feed on the last line.
std::string worksheet() {
  // Page one takes twelve lines before its form feed, far short of 66, so only that form feed
  // breaks the page. The one at the very end has nothing after it and opens no third page, which
  // is why the page count case expects 2.
  std::string s = E + "DIVISION WORKSHEET\r\n\r\n" + E + "Name_______________    (12-20-2026)\r\n" + lines(3, "");
  s += E + "      _____" + E + "        _____" + E + "        _____" + E + "\r\n";
  s += "       " + E + " 7)" + E + " 123      " + E + " 3)" + E + " 691      " + E + " 9)" + E + " 504\r\n";
  s += lines(4, "");
  s += FF + "\r\n";
  s += "DIVISION WORKSHEET\r\n(12-20-2026)\r\n" + lines(5, "") + "ANSWERS:\r\n\r\n";
  s += " 1 -   17 remainder 4                 2 -  230 remainder 1 \r\n";
  s += " 3 -   56 remainder 0 " + FF + "\r\n";
  return s;
}

// A directory of its own for each test, removed with its contents when the test ends, so exact
// listings of its names can be compared.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the XXXXXX inside the string it is given, so the pattern must be a writable
    // local. The path stays empty if no directory could be made.
    std::string pattern = (fs::temp_directory_path() / "slate-printer-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    // The error_code overloads keep a failed clean-up from throwing out of the destructor. Owner
    // rights are put back first because entries cannot be removed from a directory without write
    // permission.
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // Hidden names are listed too, so a leftover temporary file that starts with a dot shows up in a
  // comparison. Sorting is needed because directory iteration has no fixed order.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(path_)) out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The shell's own lookup answers through its exit status, and the output is thrown away to keep
// the test log readable.
bool have_tool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Collects standard output only and drops the exit status. A command that cannot be started or
// prints nothing gives an empty string, so a failing tool shows up as a failed comparison in the
// caller.
std::string run(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// One field of pdfinfo's report ("" when the file is not a readable PDF).
std::string pdf_info(const std::string& path, const std::string& field) {
  // The field must stand at the start of the report or just after a newline, so a name inside
  // another line does not match. That alternative is group 1, which makes the value group 2. The
  // field goes into the pattern unescaped and so has to be plain words.
  const std::string info = run("pdfinfo '" + path + "' 2>/dev/null");
  std::smatch m;
  if (!std::regex_search(info, m, std::regex("(^|\n)" + field + ":\\s*([^\n]*)"))) return "";
  return m[2];
}

// Binary mode keeps the bytes as they are; a file that cannot be opened reads as an empty string.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// --- Where the stream lands on the paper.

struct PageCountCase {
  const char* name;
  std::string stream;
  int pages;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show a parameter. Without it a
// failing case would be listed as a dump of the struct's raw bytes.
void PrintTo(const PageCountCase& c, std::ostream* os) { *os << c.name; }

class PrinterPageCount : public testing::TestWithParam<PageCountCase> {};

TEST_P(PrinterPageCount, Counts) { EXPECT_EQ(count_pages(GetParam().stream), GetParam().pages); }

INSTANTIATE_TEST_SUITE_P(
    Streams, PrinterPageCount,
    testing::Values(
        PageCountCase{"empty", "", 1}, PageCountCase{"one_line", "x\r\n", 1}, PageCountCase{"unended_line", "x", 1},
        PageCountCase{"form_feed_between", "a\r\n" + FF + "\r\nb\r\n", 2},
        PageCountCase{"trailing_form_feed", "a\r\n" + FF + "\r\n", 1},
        PageCountCase{"trailing_form_feed_no_line_end", "a" + FF, 1},
        PageCountCase{"form_feed_mid_line", "a" + FF + "b", 2},
        PageCountCase{"form_feeds_only", FF + "\r\n" + FF + "\r\n", 1},
        PageCountCase{"repeated_form_feeds", "a\r\n" + FF + FF + FF + "\r\nb", 2},
        PageCountCase{"blank_line_then_form_feed", "\r\n" + FF + "\r\n", 1}, PageCountCase{"full_page", lines(66), 1},
        PageCountCase{"line_67", lines(67), 2}, PageCountCase{"two_full_pages", lines(132), 2},
        PageCountCase{"line_133", lines(133), 3}, PageCountCase{"full_page_then_form_feed", lines(66) + FF + "\r\n", 1},
        PageCountCase{"full_page_form_feed_more", lines(66) + FF + "\r\nb", 2},
        PageCountCase{"long_sheet_and_answers", lines(76) + FF + "\r\n" + lines(23) + FF + "\r\n", 3},
        PageCountCase{"lone_lf", lines(67, "x", "\n"), 2}, PageCountCase{"lone_cr", lines(67, "x", "\r"), 2},
        PageCountCase{"lf_cr_is_two_ends", lines(34, "x", "\n\r"), 2},
        PageCountCase{"wrapped_lines_fill_page", lines(33, std::string(81, 'x')), 1},
        PageCountCase{"wrapped_lines_overflow", lines(34, std::string(81, 'x')), 2},
        PageCountCase{"wide_wraps_at_41", lines(34, E + std::string(41, 'x')), 2},
        PageCountCase{"worksheet", worksheet(), 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrinterLayout, WideRunsTakeTwoColumnsUntilTheLineEnds) {
  // The second wide code arrives while wide is already on, so it neither toggles the mode nor
  // splits the run: "cd" and "e" come out as one run.
  const auto pages = lay_out_pages("ab" + E + "cd" + E + "e\r\nf\r\n\r\n  g");
  ASSERT_EQ(pages.size(), 1u);
  const auto& l = pages[0].lines;
  ASSERT_EQ(l.size(), 3u);
  ASSERT_EQ(l[0].runs.size(), 2u);
  EXPECT_EQ(l[0].runs[0].column, 0);
  EXPECT_FALSE(l[0].runs[0].wide);
  EXPECT_EQ(l[0].runs[0].text, "ab");
  EXPECT_EQ(l[0].runs[1].column, 2);
  EXPECT_TRUE(l[0].runs[1].wide);
  EXPECT_EQ(l[0].runs[1].text, "cde");
  EXPECT_EQ(l[1].row, 1);
  EXPECT_FALSE(l[1].runs[0].wide);
  // The blank line is not stored as a line of its own, but it still counts, so the fourth line of
  // the stream is the third entry and has row 3.
  EXPECT_EQ(l[2].row, 3);
  EXPECT_EQ(l[2].runs[0].text, "  g");
}

TEST(PrinterLayout, FormFeedStartsTheNextPageAtItsFirstLine) {
  // Form feed on its own line, and one that follows text on the same line; wide mode
  // does not survive the page break.
  for (const std::string& stream : {"a\r\n" + FF + "\r\nb", E + "a" + FF + "\r\nb"}) {
    const auto pages = lay_out_pages(stream);
    ASSERT_EQ(pages.size(), 2u) << stream;
    ASSERT_EQ(pages[1].lines.size(), 1u);
    EXPECT_EQ(pages[1].lines[0].row, 0);
    EXPECT_EQ(pages[1].lines[0].runs[0].column, 0);
    EXPECT_FALSE(pages[1].lines[0].runs[0].wide);
  }
  // Only the one line end that ends the form feed's line is taken by it.
  const auto pages = lay_out_pages("a" + FF + "\r\n\r\nb");
  ASSERT_EQ(pages.size(), 2u);
  // The first line end belongs to the form feed's line. The second ends an empty row 0 on the new
  // page, which leaves "b" on row 1.
  EXPECT_EQ(pages[1].lines[0].row, 1);
}

TEST(PrinterLayout, Line67GoesOnAtTheTopOfTheNextPage) {
  std::string stream;
  for (int i = 1; i <= 67; ++i) stream += std::to_string(i) + "\r\n";
  const auto pages = lay_out_pages(stream);
  ASSERT_EQ(pages.size(), 2u);
  // Rows count from 0, so the 66th line has row 65 and the 67th starts again at row 0.
  EXPECT_EQ(pages[0].lines.back().row, 65);
  EXPECT_EQ(pages[0].lines.back().runs[0].text, "66");
  EXPECT_EQ(pages[1].lines[0].row, 0);
  EXPECT_EQ(pages[1].lines[0].runs[0].text, "67");
}

TEST(PrinterLayout, TextPastTheLastColumnWrapsKeepingItsWidth) {
  // The 79 dots leave one free column and W needs two, so W moves down whole and X follows it. The
  // line end after them closes the wrapped row, so "n" is on row 2 and narrow again.
  const auto pages = lay_out_pages(std::string(79, '.') + E + "WX\r\nn");
  const auto& l = pages[0].lines;
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].runs.size(), 1u);  // a wide letter never straddles the edge
  EXPECT_EQ(l[1].row, 1);
  EXPECT_EQ(l[1].runs[0].column, 0);
  EXPECT_TRUE(l[1].runs[0].wide);
  EXPECT_EQ(l[1].runs[0].text, "WX");
  EXPECT_EQ(l[2].row, 2);
  EXPECT_FALSE(l[2].runs[0].wide);
}

TEST(PrinterLayout, ControlCharactersPrintNothingAndHighBytesPrintAsQuestionMarks) {
  // The pieces are joined from separate strings for two reasons: a zero byte would end a C string
  // literal early, and a "c" written straight after \xff would be read as another hex digit. Byte
  // 0x7f is among the three that print as question marks; bell, tab, escape and zero leave no
  // trace.
  const auto pages = lay_out_pages(std::string("a\x07\tb\x1b") + "\x7f\x80\xff" + std::string(1, '\0') + "c");
  ASSERT_EQ(pages[0].lines.size(), 1u);
  ASSERT_EQ(pages[0].lines[0].runs.size(), 1u);
  EXPECT_EQ(pages[0].lines[0].runs[0].text, "ab???c");
}

TEST(PrinterLayout, UnusableLayoutFallsBackToDefaults) {
  // Zero and negative measures are replaced, so 67 lines break as they do on the default page of
  // 66. The second check shows that a usable layout is honoured: 20 lines would fit one default
  // page but fill two of 10.
  const PrinterLayout broken{0, -3, 0, -1};
  EXPECT_EQ(count_pages(lines(67), broken), 2);
  EXPECT_EQ(count_pages(lines(20), PrinterLayout{80, 10, 10, 6}), 2);
}

// --- The PDF file.

TEST(PrinterPdfFile, WritesRealTextOnLetterPagesWithTitle) {
  if (!have_tool("pdftotext") || !have_tool("pdfinfo")) GTEST_SKIP() << "poppler-utils not installed";
  TempDir dir;
  const std::string path = dir.file("sheet.pdf");
  std::string error;
  ASSERT_TRUE(write_pdf(worksheet(), path, &error)) << error;

  EXPECT_EQ(pdf_info(path, "Pages"), "2");
  EXPECT_EQ(pdf_info(path, "Title"), "Slate worksheet");
  // rfind with start position 0 is a prefix test, which allows for the paper name pdfinfo can add
  // after the size.
  EXPECT_EQ(pdf_info(path, "Page size").rfind("612 x 792 pts", 0), 0u);

  // Wide words one blank apart read as one phrase, as narrow ones do.
  const std::string sheet = run("pdftotext -f 1 -l 1 '" + path + "' -");
  for (const char* word :
       {"DIVISION WORKSHEET", "Name_______________", "(12-20-2026)", "7)", "123", "3)", "691", "9)", "504"})
    EXPECT_NE(sheet.find(word), std::string::npos) << word << " missing from:\n" << sheet;
  // The -layout option keeps the runs of blanks inside a line, which the phrase with three blanks
  // before 17 depends on.
  const std::string answers = run("pdftotext -layout -f 2 -l 2 '" + path + "' -");
  for (const char* word : {"DIVISION WORKSHEET", "ANSWERS:", "1 -   17 remainder 4", "230 remainder 1", "56"})
    EXPECT_NE(answers.find(word), std::string::npos) << word << " missing from:\n" << answers;
}

struct Box {
  std::string word;
  double x_min, y_min, x_max, y_max;
};

// Returns the words in the order the tool lists them, with coordinates in points and y measured
// down from the top of the page. The pattern relies on the attribute order xMin, yMin, xMax, yMax,
// and the word itself is group 5 although it comes first in Box.
std::vector<Box> word_boxes(const std::string& path) {
  const std::string xml = run("pdftotext -bbox '" + path + "' -");
  static const std::regex word(
      R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
  std::vector<Box> out;
  for (std::sregex_iterator it(xml.begin(), xml.end(), word), end; it != end; ++it)
    out.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  return out;
}

TEST(PrinterPdfFile, CellsAreATenthOfAnInchAndWideLettersTwiceAsWide) {
  if (!have_tool("pdftotext")) GTEST_SKIP() << "pdftotext not installed";
  TempDir dir;
  const std::string path = dir.file("grid.pdf");
  // Line 1 narrow from column 1, line 2 wide from column 1, line 3 narrow from column 11,
  // line 66 narrow and 80 columns wide.
  const std::string stream =
      "ABCD\r\n" + E + "WXYZ\r\n          PQ\r\n" + lines(62, "") + std::string(79, 'L') + "R\r\n";
  std::string error;
  ASSERT_TRUE(write_pdf(stream, path, &error)) << error;
  const auto boxes = word_boxes(path);
  ASSERT_EQ(boxes.size(), 4u);

  // In points, 72 to the inch: 10 characters to the inch give 7.2, 6 lines to the inch give 12.
  // Eighty columns take 576 of the 612 points, leaving 18 at each side, while 66 lines of 12 use
  // the full height of 792.
  const double margin = 18, cell = 7.2, line = 12;
  EXPECT_NEAR(boxes[0].x_min, margin, 0.1);
  EXPECT_NEAR(boxes[0].x_max - boxes[0].x_min, 4 * cell, 0.1);
  EXPECT_NEAR(boxes[1].x_min, margin, 0.1);
  EXPECT_NEAR(boxes[1].x_max - boxes[1].x_min, 8 * cell, 0.1);
  // Ten blanks come before PQ, so its left edge is at 18 + 72 = 90 points.
  EXPECT_NEAR(boxes[2].x_min, margin + 10 * cell, 0.1);
  EXPECT_NEAR(boxes[3].x_max, 612 - margin, 0.1);  // the 80 columns end at the right margin
  EXPECT_NEAR(boxes[1].y_min - boxes[0].y_min, line, 0.1);
  EXPECT_NEAR(boxes[3].y_min - boxes[0].y_min, 65 * line, 0.1);
  EXPECT_LE(boxes[3].y_max, 792);
}

TEST(PrinterPdfFile, PrintableLayoutKeepsAQuarterInchFromEveryEdge) {
  if (!have_tool("pdftotext")) GTEST_SKIP() << "pdftotext not installed";
  TempDir dir;
  const std::string path = dir.file("fitted.pdf");
  // The corners of the grid: line 1 column 1 and line 66 column 80.
  const std::string stream = "T\r\n" + lines(64, "") + std::string(79, ' ') + "B\r\n";
  std::string error;
  ASSERT_TRUE(write_pdf(stream, path, &error, printable_layout())) << error;
  EXPECT_EQ(pdf_info(path, "Page size").rfind("612 x 792 pts", 0), 0u);
  const auto boxes = word_boxes(path);
  ASSERT_EQ(boxes.size(), 2u);
  // A quarter inch is 18 points, so 756 of the 792 points of height remain and the factor is about
  // 0.955. A column shrinks with it from 7.2 to about 6.87 points.
  const double scale = (792 - 36) / 792.0;  // the 11 inches fitted into 10.5
  EXPECT_GE(boxes[0].y_min, 18 - 0.1);
  EXPECT_LE(boxes[1].y_max, 792 - 18 + 0.1);
  EXPECT_GE(boxes[0].x_min, 18);
  EXPECT_LE(boxes[1].x_max, 612 - 18);
  EXPECT_NEAR(boxes[1].x_max - boxes[1].x_min, 7.2 * scale, 0.1);  // still 80 even columns
}

// Either paper takes the same 80 x 66 grid, centred and shrunk evenly until it keeps the
// quarter inch from every edge; on A4, narrower than letter, it shrinks a little more.
TEST(PrinterPdfFile, PrintableLayoutFitsTheGridToEitherPaper) {
  if (!have_tool("pdftotext") || !have_tool("pdfinfo")) GTEST_SKIP() << "poppler-utils not installed";
  const struct {
    PaperSize paper;
    const char* size;
    double width, height;
  } papers[] = {{PaperSize::letter, "612 x 792 pts (letter)", 612, 792},
                {PaperSize::a4, "595.276 x 841.89 pts (A4)", 595.276, 841.89}};
  TempDir dir;
  const std::string stream = "T\r\n" + lines(64, "") + std::string(79, ' ') + "B\r\n";
  for (const auto& p : papers) {
    const std::string path = dir.file(std::string(paper_name(p.paper)) + ".pdf");
    std::string error;
    ASSERT_TRUE(write_pdf(stream, path, &error, printable_layout(p.paper))) << error;
    EXPECT_EQ(pdf_info(path, "Page size"), p.size);
    const auto boxes = word_boxes(path);
    ASSERT_EQ(boxes.size(), 2u) << p.size;
    const Box &top = boxes[0], &bottom = boxes[1];
    const double left = top.x_min, right = p.width - bottom.x_max;
    const double above = top.y_min, below = p.height - bottom.y_max;
    EXPECT_GE(std::min({left, right, above, below}), 18) << p.size;
    EXPECT_NEAR(left, right, 0.2) << p.size;
    EXPECT_NEAR(above, below, 2.5) << p.size;  // a word's box is the face's, not the line's
    // The continuous paper's 8.5 x 11 inches as large as the sheet less its margins allows.
    const double scale = std::min((p.width - 36) / 612, (p.height - 36) / 792);
    EXPECT_NEAR(bottom.x_max - top.x_min, 80 * 7.2 * scale, 0.2) << p.size;
    EXPECT_NEAR(bottom.y_min - top.y_min, 65 * 12 * scale, 0.2) << p.size;
  }
}

// A division's text form is drawn with real rules: "|" an upright through its whole line,
// joining the one under it, and the "-"s beside or under one a rule along the top of
// their line from the upright's middle; a lone "-" between blanks stays a letter.
TEST(PrinterPdfFile, BarsAndTheirDashesAreDrawnAsRules) {
  if (!have_tool("pdftoppm") || !have_tool("pdftotext")) GTEST_SKIP() << "poppler-utils not installed";
  TempDir dir;
  const std::string path = dir.file("rules.pdf");
  std::string error;
  ASSERT_TRUE(write_pdf("12|3\r\n  |--\r\n5 - 2\r\n", path, &error)) << error;
  EXPECT_EQ(run("pdftotext -layout -f 1 -l 1 '" + path + "' - | tr -s ' \n' ' '"), "12 3 5 - 2 \f");
  // One pixel a point: the grid starts 18 points from the left, cells are 7.2 wide and
  // lines 12 high from the top of the sheet.
  run("pdftoppm -gray -r 72 -f 1 -l 1 '" + path + "' '" + dir.file("page") + "'");
  std::ifstream in(dir.file("page-1.pgm"), std::ios::binary);
  std::string magic;
  int width = 0, height = 0, depth = 0;
  in >> magic >> width >> height >> depth;
  in.get();
  ASSERT_EQ(magic, "P5");
  std::string pixels((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
  auto dark = [&](int x, int y) { return static_cast<unsigned char>(pixels[std::size_t(y * width + x)]) < 128; };
  const int bar_x = 36;  // the middle of column 3
  for (int y : {1, 6, 11, 13, 18, 22}) EXPECT_TRUE(dark(bar_x, y)) << "the upright at y " << y;
  for (int x : {40, 45, 52}) {
    EXPECT_TRUE(dark(x, 12) || dark(x, 13)) << "the rule at x " << x;
    EXPECT_FALSE(dark(x, 18)) << "no dash letter at x " << x;
  }
  EXPECT_FALSE(dark(bar_x, 30)) << "the upright ends with its line";
}

TEST(PrinterPdfFile, AnyBytesMakeAValidFile) {
  if (!have_tool("pdfinfo")) GTEST_SKIP() << "pdfinfo not installed";
  TempDir dir;
  // All 256 values, which takes in the line ends, the form feed and the wide code. Sent twice, so
  // the second copy arrives after those codes have acted. The empty stream must still give a file
  // with one page.
  std::string every_byte;
  for (int i = 0; i < 256; ++i) every_byte += char(i);
  for (const std::string& stream : {std::string(), every_byte + every_byte}) {
    const std::string path = dir.file("any.pdf");
    std::string error;
    ASSERT_TRUE(write_pdf(stream, path, &error)) << error;
    // The expected number comes from count_pages, so this holds the PDF writer and the page
    // counter to the same answer.
    EXPECT_EQ(pdf_info(path, "Pages"), std::to_string(count_pages(stream)));
  }
}

TEST(PrinterPdfFile, ReplacesAnExistingFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  const std::string path = dir.file("out.pdf");
  { std::ofstream(path) << "old"; }
  std::string error;
  ASSERT_TRUE(write_pdf("hello\r\n", path, &error)) << error;
  EXPECT_EQ(read_file(path).rfind("%PDF-", 0), 0u);
  // Comparing the whole listing shows that the new file took the old one's name and that nothing
  // else was left beside it.
  EXPECT_EQ(dir.names(), std::vector<std::string>{"out.pdf"});
}

TEST(PrinterPdfFile, UnwritablePathReportsTheReasonAndLeavesNothing) {
  TempDir dir;
  { std::ofstream(dir.file("plain")) << "x"; }
  fs::create_directory(dir.path() / "folder");
  fs::create_directory(dir.path() / "locked");
  // Readable and searchable but not writable: the folder can still be listed for the last check,
  // while no file can be created in it.
  fs::permissions(dir.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  // Root passes permission checks, so the locked folder would accept the file; asking access()
  // first leaves that case out.
  const bool locked_works = access(dir.file("locked").c_str(), W_OK) != 0;  // not when run as root

  struct Case {
    std::string path;
    std::string folder_to_check;
  };
  std::vector<Case> cases = {
      {dir.file("missing/out.pdf"), ""},
      {dir.file("plain/out.pdf"), ""},
      {dir.file("folder"), dir.path().string()},  // a folder stands under the name
      {dir.file("folder/"), dir.file("folder")},
  };
  if (locked_works) cases.push_back({dir.file("locked/out.pdf"), dir.file("locked")});

  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(write_pdf("hello\r\n", c.path, &error)) << c.path;
    // The message has to name the path exactly as the caller gave it, and stay on one line.
    EXPECT_NE(error.find(c.path), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"folder", "locked", "plain"}));
  EXPECT_TRUE(fs::is_empty(dir.path() / "folder"));
  EXPECT_TRUE(fs::is_empty(dir.path() / "locked"));
}

TEST(PrinterPdfFile, WriteNewKeepsAnExistingFile) {
  TempDir dir;
  const std::string path = dir.file("taken.pdf");
  { std::ofstream(path) << "keep"; }
  std::string error;
  bool exists = false;
  // The file is refused because its name is taken, and the exists flag lets a caller tell that
  // from other failures and try another name.
  EXPECT_FALSE(write_new_pdf("x\r\n", path, &error, &exists));
  EXPECT_TRUE(exists);
  EXPECT_EQ(read_file(path), "keep");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"taken.pdf"});
}

TEST(PrinterPdfFile, OnlyARegularFileOrANewNameIsWrittenTo) {
  // A rename over any other kind of name would put the PDF in its place: a link would
  // lose its target, a device node (as root) the device.
  TempDir dir;
  { std::ofstream(dir.file("target")) << "target"; }
  fs::create_symlink("target", dir.path() / "link.pdf");
  // The target does not exist, so a check that follows links would take this name for a free one.
  // The link itself has to be examined.
  fs::create_symlink("nowhere", dir.path() / "dangling.pdf");
  // Opening a pipe for writing waits until there is a reader, so the refusal must come before any
  // ordinary open or this test would hang.
  ASSERT_EQ(mkfifo(dir.file("pipe.pdf").c_str(), 0600), 0);
  for (const std::string name : {"link.pdf", "dangling.pdf", "pipe.pdf"}) {
    std::string error;
    EXPECT_FALSE(write_pdf("x\r\n", dir.file(name), &error)) << name;
    EXPECT_EQ(error, "cannot write " + dir.file(name) + ": not a regular file");
  }
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link.pdf"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling.pdf"));
  EXPECT_TRUE(fs::is_fifo(dir.path() / "pipe.pdf"));
  EXPECT_EQ(read_file(dir.file("target")), "target");
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"dangling.pdf", "link.pdf", "pipe.pdf", "target"}));
}

TEST(PrinterPdfFile, TemporaryFilesOfKilledWritersAreRemovedByTheNextWrite) {
  TempDir dir;
  // The child leaves through _exit so that it does not run the test program's exit handlers or
  // flush its copied output buffers a second time.
  const pid_t gone = fork();  // a process that has ended: its id names no process now
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  // Until it is waited for, an ended child keeps its process id as a zombie and would still look
  // alive.
  waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone);
  const std::vector<std::string> kept = {
      ".sheet.pdf.slate-" + std::to_string(getpid()) + "-0.tmp",  // this process: may be writing now
      ".other.pdf.slate-1-4.tmp",                                 // a live process
      ".notes.slate-" + dead + "-x.tmp",                          // not a name this writer makes
      ".x.slate-" + dead + ".tmp",
      "sheet.pdf.slate-" + dead + "-0.tmp",  // not hidden
  };
  for (const auto& name : kept) std::ofstream(dir.file(name)) << "part";
  // These two have the full form: a leading dot, a name, the id of an ended process, a number and
  // .tmp. Neither belongs to out.pdf, so the clean-up has to go by the folder and not by the name
  // being written.
  std::ofstream(dir.file(".sheet.pdf.slate-" + dead + "-0.tmp")) << "part";
  std::ofstream(dir.file(".slate-print-20261220-090507.pdf.slate-" + dead + "-17.tmp")) << "part";

  std::string error;
  ASSERT_TRUE(write_pdf("x\r\n", dir.file("out.pdf"), &error)) << error;
  std::vector<std::string> expected = kept;
  expected.push_back("out.pdf");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.names(), expected);
}

// --- One file per print run.

TEST(PrinterPdfSink, RunFileNamesNeverRepeat) {
  TempDir dir;
  // tm counts years from 1900 and months from 0, so 11 is December. With tm_isdst at -1, mktime
  // works out daylight saving itself, and the local time in the file name comes out the same in
  // any time zone.
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 20;
  when.tm_hour = 9;
  when.tm_min = 5;
  when.tm_sec = 7;
  when.tm_isdst = -1;
  const std::time_t t = std::mktime(&when);
  const std::string base = dir.file("slate-print-20261220-090507");
  EXPECT_EQ(next_run_path(dir.path().string(), t), base + ".pdf");
  { std::ofstream(base + ".pdf") << ""; }
  EXPECT_EQ(next_run_path(dir.path().string(), t), base + "-1.pdf");
  { std::ofstream(base + "-1.pdf") << ""; }
  // The folder is given with a slash at its end here, and the result must not contain a doubled
  // one. Both earlier names are taken by now, so the suffix goes on to -2.
  EXPECT_EQ(next_run_path(dir.path().string() + "/", t), base + "-2.pdf");
}

TEST(PrinterPdfSink, EachRunGoesToANewFile) {
  TempDir dir;
  PdfSink sink;
  std::string error;
  std::vector<std::string> written;
  // The three runs can easily fall within one second and so share a time stamp, which makes the
  // numbered suffix matter. The form feed arrives in a separate add, yet the count stays 1 because
  // pages are judged on all the bytes gathered so far.
  for (int i = 0; i < 3; ++i) {
    sink.add("run " + std::to_string(i) + "\r\n");
    sink.add(FF + "\r\n");
    EXPECT_EQ(sink.pages(), 1);
    written.push_back(sink.finish_run(dir.path().string(), &error));
    ASSERT_FALSE(written.back().empty()) << error;
    EXPECT_TRUE(sink.empty());
  }
  EXPECT_NE(written[0], written[1]);
  EXPECT_NE(written[1], written[2]);
  EXPECT_EQ(dir.names().size(), 3u);
  for (const auto& name : dir.names()) EXPECT_EQ(name.rfind("slate-print-", 0), 0u) << name;

  // A failed run returns an empty path and keeps its bytes, so the same output can be finished
  // again into another folder. Only success empties the sink.
  sink.add("kept\r\n");
  EXPECT_EQ(sink.finish_run(dir.file("missing"), &error), "");
  EXPECT_NE(error.find("missing"), std::string::npos);
  EXPECT_EQ(sink.bytes(), "kept\r\n");
}

}  // namespace

// The letters of other languages come as UTF-8, as the console writes them: each takes one
// column, and a byte that begins no letter prints as "?".
TEST(PrinterPages, LettersOfOtherLanguagesTakeOneColumnEach) {
  auto pages = lay_out_pages("DIVISI\xc3\x93N \xe2\x80\x94 \xd0\x94\xff!\n");
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].lines.size(), 1u);
  ASSERT_EQ(pages[0].lines[0].runs.size(), 1u);
  EXPECT_EQ(pages[0].lines[0].runs[0].text, "DIVISI\xc3\x93N \xe2\x80\x94 \xd0\x94?!");
  // 80 of them fill a line exactly, as 80 plain letters do.
  std::string line;
  for (int i = 0; i < 81; ++i) line += "\xc3\xa9";
  pages = lay_out_pages(line);
  ASSERT_EQ(pages[0].lines.size(), 2u);
  EXPECT_EQ(pages[0].lines[1].runs[0].column, 0);
  EXPECT_EQ(pages[0].lines[1].runs[0].text, "\xc3\xa9");
}
