// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher: options, the run of one program after another, what a run leaves behind,
// and the interactive frame protocol of the built executables.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/launcher.h"
#include "common/key_notation.h"
#include "common/text_grid.h"
#include "common/vocabulary.h"
#include "generated/suite_programs.h"
#include "tests/support/session.h"

namespace slate {
namespace {

using testing::TempFolder;

// ------------------------------------------------------------------ options

struct BadOption {
  const char* what;  // the case's name
  std::vector<std::string> args;
  const char* message_part;
};

void PrintTo(const BadOption& b, std::ostream* os) {
  for (auto& a : b.args) {
    std::string shown = a.substr(0, 24) + (a.size() > 24 ? "..." : "");
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return c < 32 || c > 126; }, '?');
    *os << "'" << shown << "' ";
  }
}

class PlatformBadOptions : public ::testing::TestWithParam<BadOption> {};

TEST_P(PlatformBadOptions, AreRefusedWithOneShortPrintableLine) {
  Options o;
  std::string error;
  bool done = true;
  EXPECT_FALSE(parse_options(GetParam().args, o, &error, &done));
  EXPECT_FALSE(done);
  EXPECT_NE(error.find(GetParam().message_part), std::string::npos) << error;
  EXPECT_LE(error.size(), 100u) << error;
  EXPECT_TRUE(std::all_of(error.begin(), error.end(), [](char c) { return c >= 32 && c < 127; })) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlatformBadOptions,
    ::testing::Values(
        BadOption{"UnknownOption", {"--frobnicate"}, "--frobnicate"}, BadOption{"StrayArgument", {"extra"}, "extra"},
        BadOption{"KeysWithoutValue", {"--keys"}, "--keys"},
        BadOption{"UnknownKeyName", {"--keys", "ab{NOPE}c"}, "{NOPE}"},
        BadOption{"UnclosedKeyName", {"--keys", "ab{ENTER"}, "{ENTER"},
        BadOption{"MissingKeysFile", {"--keys-file", "/nonexistent/keys"}, "/nonexistent/keys"},
        BadOption{"KeysFileIsAFolder", {"--keys-file", "/"}, "cannot read key file /: Is a directory"},
        BadOption{"EscapeCodesInALongKeyName", {"--keys", "ab{\x1b[31m" + std::string(100000, 'x')}, "at character 3"},
        BadOption{"DateFebruary31", {"--date", "02-31-2026"}, "--date"},
        BadOption{"DateFebruary29NoLeapYear", {"--date", "02-29-2026"}, "--date"},
        BadOption{"DateApril31", {"--date", "04-31-2026"}, "--date"},
        BadOption{"DateFebruary29In1900", {"--date", "02-29-1900"}, "--date"},
        BadOption{"DateYearZero", {"--date", "01-01-0000"}, "--date"},
        BadOption{"DateMonthZero", {"--date", "00-10-2026"}, "--date"},
        BadOption{"ClockAWholeDay", {"--clock", "86400"}, "--clock"},
        BadOption{"ClockNegative", {"--clock", "-1"}, "--clock"},
        BadOption{"ClockInWords", {"--clock", "ten"}, "--clock"}, BadOption{"ClockEmpty", {"--clock", ""}, "--clock"},
        BadOption{"DateMonth13", {"--date", "13-01-2026"}, "--date"},
        BadOption{"DateTwoDigitYear", {"--date", "12-20-26"}, "--date"},
        BadOption{"DateWithSlashes", {"--date", "12/20/2026"}, "--date"},
        BadOption{"DateDay32", {"--date", "12-32-2026"}, "--date"},
        BadOption{"MonkeyInWords", {"--monkey", "many"}, "--monkey"},
        BadOption{"NameTooLong", {"--name", "Maximilian"}, "--name"},
        BadOption{"TextEmptyPath", {"--text", ""}, "--text"},
        BadOption{"PaperA3", {"--paper", "a3"}, "--paper takes a4 or letter"},
        BadOption{"NotationUnknown", {"--notation", "abacus"}, "unknown notation abacus"},
        BadOption{"NotationInCapitals", {"--notation", "Bracket"}, "unknown notation Bracket"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PlatformOptions, GoodOptionsAreTaken) {
  Options o;
  std::string error;
  bool done = false;
  ASSERT_TRUE(parse_options({"--interactive",
                             "--keys",
                             "a{ENTER}{LB}{F1} ",
                             "--keys",
                             "{ESC}",
                             "--clock",
                             "86399.5",
                             "--date",
                             "01-02-2027",
                             "--name",
                             "Anna",
                             "--label",
                             "Room 5",
                             "--text",
                             "t.txt",
                             "--monkey",
                             "5",
                             "--seed",
                             "7",
                             "--paper",
                             "A4"},
                            o, &error, &done))
      << error;
  EXPECT_TRUE(o.headless);  // interactive runs are headless
  EXPECT_EQ(o.keys.keys(), (std::vector<std::string>{"a", "\r", "{", std::string{'\0', 59}, " ", "\x1b"}));
  EXPECT_DOUBLE_EQ(o.clock_seconds, 86399.5);
  EXPECT_EQ(o.date, "01-02-2027");
  EXPECT_EQ(o.name, "Anna");
  EXPECT_EQ(o.label, "Room 5");
  EXPECT_EQ(o.text_path, "t.txt");
  EXPECT_EQ(o.monkey_keys, 5);
  EXPECT_EQ(o.monkey_seed, 7u);
  EXPECT_EQ(o.paper, PaperSize::a4);
  EXPECT_EQ(Options{}.paper, std::nullopt);  // left to the machine's paper
  EXPECT_FALSE(done);
  for (const char* day : {"02-29-2024", "02-29-2000", "12-31-9999", "01-01-0001"}) {
    EXPECT_TRUE(parse_options({"--date", day}, o, &error, &done)) << day;
    EXPECT_EQ(o.date, day);
  }
}

TEST(PlatformOptions, NameAndLabelLoseTrailingBlanksAndMayNotBeEmpty) {
  // Trailing blanks would file the child's results under another child in scores.DAT.
  Options o;
  std::string error;
  bool done = false;
  ASSERT_TRUE(parse_options({"--name", "Anna   ", "--label", "Room 5         "}, o, &error, &done)) << error;
  EXPECT_EQ(o.name, "Anna");
  EXPECT_EQ(o.label, "Room 5");
  for (const auto& args : std::vector<std::vector<std::string>>{{"--name", ""}, {"--name", "   "}, {"--label", " "}}) {
    Options bad;
    EXPECT_FALSE(parse_options(args, bad, &error, &done)) << args[0] << " '" << args[1] << "'";
    EXPECT_NE(error.find(args[0] + " takes 1 to"), std::string::npos) << error;
  }
}

// A bad name is told by its position and a few printable characters of it, however
// much text follows.
TEST(PlatformOptions, MalformedKeyNotationNamesThePosition) {
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"ab{ENTER", "unclosed key name {ENTER at character 3"},
      {"ab{NOPE}c", "unknown key name {NOPE} at character 3"},
      {"a{ENTER}{}", "unknown key name {} at character 9"},
      {"x{" + std::string(1 << 20, 'y'), "unclosed key name {yyyyyyyyyy... at character 2"},
      {"{\x1b[31m}{ESC}", "unknown key name {?[31m} at character 1"},
      {"ab\r\ncd{X}", "unknown key name {X} at line 2, character 3"},
      {"{ENTER}\n\n{EN\nTER}", "unclosed key name {EN at line 3, character 1"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> keys{"kept"};
    std::string error;
    EXPECT_FALSE(parse_keys(c.text, keys, &error)) << c.error;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(keys, std::vector<std::string>{"kept"});
  }
}

TEST(PlatformOptions, KeyScriptDecodesOneKeyAtATimeAcrossItsPieces) {
  KeyScript script;
  std::string error;
  ASSERT_TRUE(script.append("a{F10}", true, &error)) << error;
  EXPECT_FALSE(script.append("{NOPE}", true, &error));  // refused whole, the script as it was
  ASSERT_TRUE(script.append("{LB}\n{ESC}\r\nb\n", false, &error)) << error;
  std::vector<std::string> keys;
  for (std::size_t at = 0; script.more(at);) keys.push_back(script.next(&at));
  EXPECT_EQ(keys, (std::vector<std::string>{"a", std::string{'\0', 68}, "{", "\x1b", "b"}));
  std::size_t end = 100;
  EXPECT_EQ(script.next(&end), "");
}

TEST(PlatformOptions, ACharacterIsOneKeyHoweverManyBytesItsUtf8Takes) {
  std::vector<std::string> keys;
  std::string error;
  // A byte that begins no character (a stray continuation, a cut sequence) stays a key of its own.
  ASSERT_TRUE(parse_keys("Zoë{ENTER}ł\U0001F600\x80\xc3", keys, &error)) << error;
  EXPECT_EQ(keys, (std::vector<std::string>{"Z", "o", "ë", "\r", "ł", "\U0001F600", "\x80", "\xc3"}));
}

TEST(PlatformOptions, NameAndLabelTakeTheRecordsLettersCountedAsCharacters) {
  struct Case {
    const char* name;
    const char* label;
    bool taken;
  };
  const Case cases[] = {
      {"Zoë", "5ª", true},       {"Joãozin", "Sala São João 1", true},  // 7 and 15 characters, more bytes than that
      {"Joãozinh", "5B", false}, {"Zoë", "Sala São João 12", false},
      {"Michał", "5B", false},                             // no ł in scores.DAT's character set
      {"Anna", "Класс", false},  {"Zo\xc3", "5B", false},  // not UTF-8
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    bool done = false;
    EXPECT_EQ(parse_options({"--name", c.name, "--label", c.label}, o, &error, &done), c.taken) << c.name << c.label;
    if (c.taken) {
      EXPECT_EQ(o.name + "/" + o.label, std::string(c.name) + "/" + c.label);
    }
  }
}

TEST(PlatformOptions, KeysFileDropsLineEnds) {
  TempFolder dir;
  dir.write("keys.txt", "ab\r\n{ENTER}\nc\n");
  Options o;
  std::string error;
  bool done = false;
  ASSERT_TRUE(parse_options({"--keys-file", dir.path() + "/keys.txt"}, o, &error, &done)) << error;
  EXPECT_EQ(o.keys.keys(), (std::vector<std::string>{"a", "b", "\r", "c"}));
}

// --help and --version end the command line: what follows is not looked at.
TEST(PlatformOptions, HelpAndVersionEndTheCommandLine) {
  for (const char* asked : {"--help", "--version"}) {
    Options o;
    std::string error;
    bool done = false;
    EXPECT_TRUE(parse_options({"--mute", asked, "--bogus"}, o, &error, &done)) << asked;
    EXPECT_TRUE(done);
    EXPECT_EQ(o.help, asked == std::string("--help"));
    EXPECT_EQ(o.version, !o.help);
    EXPECT_EQ(error, "");
  }
}

TEST(PlatformOptions, NotationsAreListedOneALineAndTakenByName) {
  std::string listed = notations_text();
  std::size_t lines = 0;
  for (std::size_t at = 0; at < listed.size(); at = listed.find('\n', at) + 1, ++lines) {
    std::string line = listed.substr(at, listed.find('\n', at) - at);
    std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    EXPECT_GT(line.size(), tab + 10) << line;  // a description after the tab
    Options o;
    std::string error;
    bool done = false;
    ASSERT_TRUE(parse_options({"--notation", line.substr(0, tab)}, o, &error, &done)) << error;
    ASSERT_TRUE(o.notation);
    EXPECT_STREQ(notation_name(*o.notation).name, line.substr(0, tab).c_str());
  }
  EXPECT_EQ(lines, notation_names.size());
  EXPECT_EQ(Options{}.notation, std::nullopt);  // left to the language
  Options o;
  std::string error;
  bool done = false;
  EXPECT_TRUE(parse_options({"--notations", "--bogus"}, o, &error, &done));
  EXPECT_TRUE(done && o.notations);
}

TEST(PlatformOptions, TheLanguageChoosesTheNotationByDefault) {
  const std::pair<const char*, Notation> cases[] = {
      {"en", Notation::bracket},          {"en_GB.UTF-8", Notation::bracket},
      {"es", Notation::stacked},          {"es-419", Notation::stacked},
      {"fr_FR.UTF-8", Notation::stacked}, {"it", Notation::stacked},
      {"pt", Notation::stacked},          {"pt_PT", Notation::stacked},
      {"tr", Notation::stacked},          {"ru", Notation::stacked},
      {"uk", Notation::stacked},          {"pt_BR", Notation::chave},
      {"pt-BR.UTF-8", Notation::chave},   {"de", Notation::colon},
      {"de_AT", Notation::colon},         {"pl", Notation::colon},
      {"nl", Notation::staart},           {"nl_BE@euro", Notation::staart},
      {"ja", Notation::bracket},          {"", Notation::bracket},
      {"deu", Notation::bracket},
  };
  for (auto [language, notation] : cases) EXPECT_EQ(default_notation(language), notation) << language;
}

TEST(PlatformOptions, UnknownProgramIsABadStart) {
  Options o;
  o.headless = true;
  EXPECT_EQ(run_programs(o, "nosuch", Registry{}), 2);
}

// ------------------------------------------------------------------ running programs

// A small program for runs: shows text, plays, prints, waits for a key, then does what the
// key says.
class Probe : public Program {
 public:
  Probe(Console& c, HandoverBlock& b) : Program(c, b, quosheet_flavour) {}

 protected:
  void main_flow() override {
    con.print_at(3, 2, "Hello " + block.student_name[1] + " of " + block.student_label[1]);
    con.play_tune("mb L30 n35");
    con.printer_line("abc");
    con.printer_line("\x0c");
    wait_key();
    if (key == "o") con.start_program("OTHER");
    if (key == "h") {
      show_message_at(10, 5, 34, std::string(50, 'h'), false);
    }
    if (key == "x") throw std::runtime_error("broken");
    if (key == "l") throw LessonEscape{};  // control flow that nothing on its way catches
    if (key == "n") throw 42;
    if (key == "q") con.start_program("nowhere");
    con.end_program();
  }
};

class Other : public Program {
 public:
  Other(Console& c, HandoverBlock& b) : Program(c, b, tablesheet_flavour) {}

 protected:
  void main_flow() override { con.print_at(5, 1, "other program"); }  // returns: the run ends
};

const Registry& probe_registry() {
  static const Registry r{
      {"probe", [](Console& c, HandoverBlock& b) -> std::unique_ptr<Program> { return std::make_unique<Probe>(c, b); }},
      {"other",
       [](Console& c, HandoverBlock& b) -> std::unique_ptr<Program> { return std::make_unique<Other>(c, b); }}};
  return r;
}

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> file_lines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(file_text(path));
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Counts UTF-8 characters.
std::size_t characters(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

struct PlatformRun : ::testing::Test {
  TempFolder dir;
  Options o;
  void SetUp() override {
    o.headless = true;
    o.name = "Anna";
    o.label = "Room 5";
    o.text_path = dir.path() + "/screen.txt";
    o.trace_path = dir.path() + "/trace.txt";
    o.printer_path = dir.path() + "/printer.txt";
    o.screen_path = dir.path() + "/screen.png";
  }
  int run(const std::string& keys) {
    std::string error;
    o.keys = KeyScript{};
    EXPECT_TRUE(o.keys.append(keys, true, &error));
    return run_programs(o, "Probe", probe_registry());
  }
};

TEST_F(PlatformRun, AnEndedRunLeavesTextTracePrinterAndScreen) {
  EXPECT_EQ(run("e"), 0);
  auto text = file_lines(o.text_path);
  ASSERT_EQ(text.size(), 25u);
  for (auto& l : text) EXPECT_EQ(characters(l), 40u) << l;
  EXPECT_EQ(text[2], " Hello Anna of Room 5" + std::string(19, ' '));
  EXPECT_EQ(file_lines(o.trace_path),
            (std::vector<std::string>{"program probe", "tune mb L30 n35", "print-page 1", "end"}));
  EXPECT_EQ(file_text(o.printer_path), "abc\r\n\x0c\r\n");
  std::string png = file_text(o.screen_path);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x01\x40\0\0\0\xc8", 8));  // 320 x 200
}

TEST_F(PlatformRun, ExitStatusTellsHowTheRunEnded) {
  EXPECT_EQ(run(""), 10);                          // keys ran out while the program waited
  EXPECT_EQ(file_lines(o.text_path).size(), 25u);  // the outputs are written all the same
  EXPECT_EQ(file_lines(o.trace_path).back(), "print-page 1");

  EXPECT_EQ(run("h"), 3);  // halted after WORD TOO LONG
  EXPECT_EQ(testing::cells(file_lines(o.text_path), 11, 1, 13), "WORD TOO LONG");
  EXPECT_EQ(file_lines(o.trace_path).back(), "halt");

  EXPECT_EQ(run("x"), 1);  // an internal error
  EXPECT_EQ(run("q"), 1);  // a program the suite does not have
}

TEST_F(PlatformRun, StartProgramRunsTheNamedProgramWithTheSameHandover) {
  EXPECT_EQ(run("o"), 0);
  EXPECT_EQ(file_lines(o.trace_path),
            (std::vector<std::string>{"program probe", "tune mb L30 n35", "print-page 1", "program other", "end"}));
  EXPECT_EQ(testing::cells(file_lines(o.text_path), 5, 1, 13), "other program");
  EXPECT_EQ(testing::cells(file_lines(o.text_path), 3, 1, 21), " Hello Anna of Room 5");  // the screen stays
}

// Control flow that escapes its place, or anything else thrown, ends the run as an
// internal error, said in one line, and the outputs are written all the same.
TEST_F(PlatformRun, AStrayExceptionEndsTheRunWithStatusOneAndAMessage) {
  for (const auto& [keys, said] :
       {std::pair<const char*, const char*>{"l", "slate: internal error: LessonEscape left probe\n"},
        {"n", "slate: internal error\n"}}) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run(keys), 1) << keys;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), said);
    EXPECT_EQ(file_lines(o.text_path)[2].substr(0, 21), " Hello Anna of Room 5");
  }
}

// ------------------------------------------------------------------ the built executables

struct Shell {
  int status = -1;
  std::string out, err;
};

// Runs an executable of the suite with the given arguments and standard input, and with
// `environment` ("env" arguments: -u NAME, NAME=value) applied to this process's own.
Shell run_executable(const TempFolder& dir, const std::string& program, const std::string& args,
                     const std::string& input, const std::string& environment = "") {
  // The executables are built beside the tests; SLATE_BIN says where when run by CTest.
  const char* env = std::getenv("SLATE_BIN");
  std::string bin = env ? env : std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  Shell r;
  dir.write("stdin.txt", input);
  std::string cmd = "cd '" + dir.path() + "' && " + (environment.empty() ? "" : "env " + environment + " ") + "'" +
                    bin + "/" + program + "' " + args + " < stdin.txt > stdout.txt 2> stderr.txt";
  int raw = std::system(cmd.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = dir.read("stdout.txt");
  r.err = dir.read("stderr.txt");
  return r;
}

struct FrameBlock {
  long number = 0;
  double clock = 0;
  std::string program;
  std::vector<std::string> grid, events;
};

// Splits interactive output into frames, checking the layout of each as it goes.
std::vector<FrameBlock> parse_frames(const std::string& out) {
  std::vector<FrameBlock> frames;
  std::istringstream in(out);
  std::string line;
  const std::regex header(R"(@frame (\d+) clock=(\d+(\.\d+)?) program=(\S+))");
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, header)) {
      ADD_FAILURE() << "not a frame header: " << line;
      return frames;
    }
    FrameBlock f;
    f.number = std::stol(m[1]);
    f.clock = std::stod(m[2]);
    f.program = m[4];
    for (int i = 0; i < 25 && std::getline(in, line); ++i) {
      EXPECT_EQ(characters(line), 40u) << "frame " << f.number << " line " << i + 1 << ": " << line;
      f.grid.push_back(line);
    }
    EXPECT_EQ(f.grid.size(), 25u);
    std::getline(in, line);
    EXPECT_EQ(line, "@events");
    while (std::getline(in, line) && line != "@wait") f.events.push_back(line);
    EXPECT_EQ(line, "@wait");
    frames.push_back(f);
  }
  return frames;
}

TEST(PlatformInteractive, FramesDumpsAndScreenshotsUntilInputEnds) {
  TempFolder dir;
  Shell r = run_executable(dir, "longquo", "--headless --interactive --name Anna --label 'Room 5'",
                           "@dump dump.bin\n@png shot.png\n{F1}\n");
  EXPECT_EQ(r.status, 10) << r.err;
  auto frames = parse_frames(r.out);
  ASSERT_EQ(frames.size(), 4u) << r.out;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].number, static_cast<long>(i + 1));
    EXPECT_EQ(frames[i].program, "longquo");
    EXPECT_EQ(frames[i].grid, frames[0].grid);  // nothing typed changes the screen
    if (i > 0) {
      EXPECT_GE(frames[i].clock, frames[i - 1].clock);
    }
  }
  EXPECT_NEAR(frames[0].clock, 36000, 60);
  ASSERT_FALSE(frames[0].events.empty());
  EXPECT_EQ(frames[0].events[0], "program longquo");
  EXPECT_TRUE(frames[1].events.empty());  // events are those since the previous frame

  std::string dump = dir.read("dump.bin");
  ASSERT_EQ(dump.size(), 64000u);
  EXPECT_TRUE(std::all_of(dump.begin(), dump.end(), [](char c) { return c >= 0 && c <= 3; }));
  EXPECT_TRUE(std::any_of(dump.begin(), dump.end(), [](char c) { return c != 0; }));
  EXPECT_EQ(dir.read("shot.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST(PlatformInteractive, ALineIsTypedAsKeysBlanksIncluded) {
  TempFolder dir;
  Shell r = run_executable(dir, "menu", "--headless --interactive", "Al{BS}n na{ENTER}\n{ESC}\n");
  EXPECT_EQ(r.status, 0) << r.err;
  auto frames = parse_frames(r.out);
  ASSERT_EQ(frames.size(), 2u) << r.out;
  EXPECT_EQ(frames[0].program, "menu");
  std::string before = frames[0].grid[9], after = frames[1].grid[9];
  EXPECT_EQ(before.find("Anna"), std::string::npos);
  EXPECT_NE(after.find("What is your name?  Anna"), std::string::npos) << after;
  // The blank was the space bar, which a name does not take: one beep.
  EXPECT_EQ(frames[1].events, std::vector<std::string>{"beep"});
}

TEST(PlatformInteractive, KeysFromTheCommandLineComeFirst) {
  TempFolder dir;
  Shell r = run_executable(dir, "menu", "--headless --interactive --keys 'Bo{ENTER}'", "");
  EXPECT_EQ(r.status, 10) << r.err;
  auto frames = parse_frames(r.out);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_NE(frames[0].grid[9].find("What is your name?  Bo"), std::string::npos) << frames[0].grid[9];
}

TEST(PlatformInteractive, TheNotationChosenIsTheOneTheTutorsWriteAndSlateListsThem) {
  TempFolder dir;
  Shell r = run_executable(dir, "longquo", "--headless --notation staart --keys '11{ENTER}42' --text t.txt", "");
  EXPECT_EQ(r.status, 10) << r.err;
  std::string text = dir.read("t.txt");
  EXPECT_NE(text.find(" ) "), std::string::npos) << text;
  EXPECT_NE(text.find(" ( "), std::string::npos) << text;
  Shell listed = run_executable(dir, "slate", "--notations", "");
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.out, notations_text());
}

TEST(PlatformInteractive, BadOptionsGiveStatusTwoAndOneLine) {
  TempFolder dir;
  // One stray brace in a big key file, with a terminal's escape bytes after it.
  dir.write("stray.txt", "1{ENTER}\n2{\x1b[2J" + std::string(1 << 20, 'x') + "}\n");
  for (const char* args : {"--bogus", "--keys '{WHAT}'", "--date 2026-12-20", "--date 02-31-2026", "--clock 90000",
                           "--keys-file .", "--keys-file stray.txt", "--notation abacus"}) {
    Shell r = run_executable(dir, "longquo", std::string("--headless ") + args, "");
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    EXPECT_LE(r.err.size(), 100u) << args;
    EXPECT_EQ(r.out, "") << args;
  }
  EXPECT_EQ(run_executable(dir, "longquo", "--headless --keys-file stray.txt", "").err,
            "longquo: key file stray.txt: unknown key name {?[2Jxxxxxx...} at line 2, character 2\n");
}

// A key script costs about its own bytes while it is typed, also when every key of it is
// refused with a beep: the memory a longer script adds is a few bytes a key.
TEST(PlatformInteractive, ALongScriptOfRefusedKeysAddsLittleMemory) {
  TempFolder dir;
  // A sanitizer build holds freed memory back for a while, which would count as the run's.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asan_before = asan ? asan : "";
  const std::string no_quarantine = "quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
  setenv("ASAN_OPTIONS", (asan_before.empty() ? no_quarantine : asan_before + ":" + no_quarantine).c_str(), 1);
  long largest_kb[2] = {};
  const std::size_t refused[2] = {1 << 20, 3 << 20};
  for (int i = 0; i < 2; ++i) {
    dir.write("keys.txt", "Anna{ENTER}Room 5{ENTER}" + std::string(refused[i], 'x') + "{ESC}");
    Shell r = run_executable(dir, "menu", "--headless --keys-file keys.txt", "");
    EXPECT_EQ(r.status, 0) << r.err;
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);  // the largest child so far: the run just ended
    largest_kb[i] = usage.ru_maxrss;
  }
  if (asan)
    setenv("ASAN_OPTIONS", asan_before.c_str(), 1);
  else
    unsetenv("ASAN_OPTIONS");
  const double bytes_a_key = (largest_kb[1] - largest_kb[0]) * 1024.0 / static_cast<double>(refused[1] - refused[0]);
  EXPECT_LT(bytes_a_key, 16.0) << largest_kb[0] << " KB, then " << largest_kb[1] << " KB";
}

// Every output is checked before the run: one that cannot be written stops it at once
// with status 2; one that still fails at the end is said and fails the run, status 1,
// however the program ended.
TEST(PlatformOutputs, AnOutputThatCannotBeWrittenIsSaidAndFailsTheRun) {
  TempFolder dir;
  dir.write("kept.txt", "kept");
  std::filesystem::create_symlink("kept.txt", dir.path() + "/link.pdf");
  std::filesystem::create_directory(dir.path() + "/folder");
  struct Case {
    std::string args;
    int status;
    std::string said;
  };
  std::vector<Case> cases = {
      {"--screen missing/s.png", 2, "cannot write screenshot missing/s.png: No such file or directory"},
      {"--text missing/t.txt", 2, "cannot write text missing/t.txt: No such file or directory"},
      {"--trace kept.txt/e.txt", 2, "cannot write trace kept.txt/e.txt: Not a directory"},
      {"--printer folder", 2, "cannot write printer stream folder: Is a directory"},
      {"--pdf missing/p.pdf", 2, "cannot write PDF missing/p.pdf: No such file or directory"},
      {"--pdf folder/", 2, "cannot write PDF folder/: Is a directory"},
      {"--pdf link.pdf", 2, "cannot write PDF link.pdf: not a regular file"},
      {"--pdf /dev/null", 2, "cannot write PDF /dev/null: not a regular file"},
  };
  if (std::filesystem::exists("/dev/full")) {
    cases.push_back({"--trace /dev/full", 1, "cannot write trace /dev/full: No space left on device"});
    cases.push_back({"--screen /dev/full", 1, "cannot write screenshot /dev/full: No space left on device"});
    Shell waiting = run_executable(dir, "menu", "--headless --text /dev/full", "");  // keys ran out: 10 else
    EXPECT_EQ(waiting.status, 1);
    EXPECT_EQ(waiting.err, "slate: cannot write text /dev/full: No space left on device\n");
  }
  for (const Case& c : cases) {
    std::filesystem::remove(dir.path() + "/s.txt");
    Shell r = run_executable(dir, "menu", "--headless --keys 'Anna{ENTER}{ESC}' --text s.txt " + c.args, "");
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_EQ(r.err, "slate: " + c.said + "\n") << c.args;
    EXPECT_EQ(std::filesystem::exists(dir.path() + "/s.txt"), c.status != 2)
        << c.args << ": a refused run does not start";
  }
  EXPECT_EQ(dir.read("kept.txt"), "kept");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() + "/link.pdf"));
}

// The PDF's sheets are the machine's paper unless --paper says otherwise.
TEST(PlatformOutputs, ThePdfIsOnThePaperAskedForElseTheMachines) {
  if (std::system("command -v pdfinfo >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdfinfo not installed";
  TempFolder dir;
  const std::string british = "-u LC_ALL -u PAPERSIZE LC_PAPER=en_GB.UTF-8";
  const struct {
    std::string environment, option;
    const char* size;
  } cases[] = {
      {british, "", "595.276 x 841.89 pts (A4)"},
      {british, "--paper letter", "612 x 792 pts (letter)"},
      {"PAPERSIZE=letter", "--paper a4", "595.276 x 841.89 pts (A4)"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(dir.path() + "/p.pdf");
    Shell r = run_executable(dir, "menu", "--headless --pdf p.pdf " + c.option, "", c.environment);
    EXPECT_EQ(r.status, 10) << r.err;
    std::string info;
    if (FILE* pipe = popen(("pdfinfo '" + dir.path() + "/p.pdf'").c_str(), "r")) {
      char buffer[4096];
      for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) info.append(buffer, n);
      pclose(pipe);
    }
    EXPECT_NE(info.find(c.size), std::string::npos) << c.environment << " " << c.option << "\n" << info;
  }
}

TEST(PlatformInteractive, ADumpOrScreenshotThatFailsIsSaidAndTheFrameFollows) {
  TempFolder dir;
  Shell r = run_executable(dir, "menu", "--headless --interactive", "@dump missing/d.bin\n@png missing/s.png\n");
  EXPECT_EQ(r.status, 10);
  EXPECT_EQ(r.err,
            "slate: cannot write screen dump missing/d.bin: No such file or directory\n"
            "slate: cannot write screenshot missing/s.png: No such file or directory\n");
  EXPECT_EQ(parse_frames(r.out).size(), 3u);
}

TEST(PlatformInteractive, AnIdentityOfBlanksGivesStatusTwo) {
  TempFolder dir;
  Shell r = run_executable(dir, "longquo", "--headless --name Anna --label '  '", "");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "longquo: --label takes 1 to 15 plain characters\n");
}

TEST(PlatformInteractive, SlateStartsAProgramNamedFirstInAnyCase) {
  TempFolder dir;
  Shell bad = run_executable(dir, "slate", "nosuch --headless", "");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
  EXPECT_NE(bad.err.find("nosuch"), std::string::npos) << bad.err;

  Shell good = run_executable(dir, "slate", "LongQuo --headless --interactive", "");
  EXPECT_EQ(good.status, 10) << good.err;
  auto frames = parse_frames(good.out);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].program, "longquo");
}

TEST(PlatformInteractive, HelpListsTheOptions) {
  TempFolder dir;
  Shell r = run_executable(dir, "slate", "--help", "");
  EXPECT_EQ(r.status, 0);
  for (const char* option : {"--headless", "--keys", "--keys-file", "--interactive", "--screen", "--text", "--trace",
                             "--printer", "--pdf", "--paper", "--name", "--label", "--clock", "--date", "--monkey"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

// HACKING.md shows the exit statuses and the trace's events as --help lists them: one
// named in the table and missing there (or said differently) fails here.
TEST(AppHelp, ListsTheVocabulariesAsHackingMdDoes) {
  const std::string help = usage_text("slate");
  const std::size_t from = help.find("Exit status:\n"), to = help.find("For the teacher");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  const std::string block = help.substr(from, to - from);
  for (const EventName& e : event_names) EXPECT_NE(block.find(std::string("  ") + e.word), std::string::npos) << e.word;
  EXPECT_NE(file_text(SLATE_SOURCE_DIR "/HACKING.md").find("```\n" + block + "```\n"), std::string::npos)
      << "HACKING.md's block should read:\n"
      << block;
}

TEST(PlatformInteractive, TextAndTraceFilesOfAHeadlessRun) {
  TempFolder dir;
  Shell r = run_executable(
      dir, "menu", "--headless --keys 'Anna{ENTER}5B{ENTER}{ESC}' --text t.txt --trace e.txt --screen s.png", "");
  EXPECT_EQ(r.status, 0) << r.err;
  auto text = file_lines(dir.path() + "/t.txt");
  ASSERT_EQ(text.size(), 25u);
  for (auto& l : text) EXPECT_EQ(characters(l), 40u);
  EXPECT_EQ(file_lines(dir.path() + "/e.txt"), (std::vector<std::string>{"program menu", "end"}));
  EXPECT_EQ(dir.read("s.png").substr(1, 3), "PNG");
}

}  // namespace
}  // namespace slate
