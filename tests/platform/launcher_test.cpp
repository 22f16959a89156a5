// The launcher: options, the run of one program after another, what a run leaves behind,
// and the interactive frame protocol of the built executables.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "common/key_notation.h"
#include "common/text_grid.h"
#include "platform/launcher.h"
#include "tests/support/session.h"

namespace slate {
namespace {

using testing::TempFolder;

// ------------------------------------------------------------------ options

struct BadOption {
  std::vector<std::string> args;
  // The error text must contain this part. The rest of the wording is left open, so a message can
  // be reworded without touching the table.
  const char* message_part;
};

void PrintTo(const BadOption& b, std::ostream* os) {
  for (auto& a : b.args) *os << "'" << a << "' ";
}

class platform_bad_options : public ::testing::TestWithParam<BadOption> {};

TEST_P(platform_bad_options, AreRefusedWithOneLine) {
  Options o;
  std::string error;
  bool done = true;
  EXPECT_FALSE(parse_options(GetParam().args, o, &error, &done));
  EXPECT_FALSE(done);
  EXPECT_NE(error.find(GetParam().message_part), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, platform_bad_options,
    ::testing::Values(BadOption{{"--frobnicate"}, "--frobnicate"}, BadOption{{"extra"}, "extra"},
                      BadOption{{"--keys"}, "--keys"}, BadOption{{"--keys", "ab{NOPE}c"}, "{NOPE}"},
                      BadOption{{"--keys", "ab{ENTER"}, "{ENTER"}, BadOption{{"--keys-file", "/nonexistent/keys"}, "/nonexistent/keys"},
                      BadOption{{"--clock", "86400"}, "--clock"}, BadOption{{"--clock", "-1"}, "--clock"},
                      BadOption{{"--clock", "ten"}, "--clock"}, BadOption{{"--clock", ""}, "--clock"},
                      BadOption{{"--date", "13-01-2026"}, "--date"}, BadOption{{"--date", "12-20-26"}, "--date"},
                      BadOption{{"--date", "12/20/2026"}, "--date"}, BadOption{{"--date", "12-32-2026"}, "--date"},
                      BadOption{{"--monkey", "many"}, "--monkey"}, BadOption{{"--name", "Maximilian"}, "--name"},
                      BadOption{{"--text", ""}, "--text"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(platform_options, GoodOptionsAreTaken) {
  Options o;
  std::string error;
  bool done = false;
  ASSERT_TRUE(parse_options({"--interactive", "--keys", "a{ENTER}{LB}{F1} ", "--keys", "{ESC}", "--clock", "86399.5", "--date",
                             "01-02-2027", "--name", "Anna", "--label", "Room 5", "--text", "t.txt", "--monkey", "5", "--seed", "7"},
                            o, &error, &done))
      << error;
  EXPECT_TRUE(o.headless);  // interactive runs are headless
  EXPECT_EQ(o.keys, (std::vector<std::string>{"a", "\r", "{", std::string{'\0', 59}, " ", "\x1b"}));
  EXPECT_DOUBLE_EQ(o.clock_seconds, 86399.5);
  EXPECT_EQ(o.date, "01-02-2027");
  EXPECT_EQ(o.name, "Anna");
  EXPECT_EQ(o.label, "Room 5");
  EXPECT_EQ(o.text_path, "t.txt");
  EXPECT_EQ(o.monkey_keys, 5);
  EXPECT_EQ(o.monkey_seed, 7u);
  EXPECT_FALSE(done);
}

TEST(platform_options, NameAndLabelLoseTrailingBlanksAndMayNotBeEmpty) {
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

TEST(platform_options, UnclosedKeyNameIsNamedOnce) {
  std::vector<std::string> keys;
  std::string error;
  EXPECT_FALSE(parse_keys("ab{ENTER", keys, &error));
  EXPECT_EQ(error, "unknown key name {ENTER");
}

TEST(platform_options, KeysFileDropsLineEnds) {
  TempFolder dir;
  dir.write("keys.txt", "ab\r\n{ENTER}\nc\n");
  Options o;
  std::string error;
  bool done = false;
  ASSERT_TRUE(parse_options({"--keys-file", dir.path() + "/keys.txt"}, o, &error, &done)) << error;
  EXPECT_EQ(o.keys, (std::vector<std::string>{"a", "b", "\r", "c"}));
}

TEST(platform_options, UnknownProgramIsABadStart) {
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
    con.set_cursor(3, 2);
    con.print_text("Hello " + block.student_name[1] + " of " + block.student_label[1]);
    con.play_tune("mb L30 n35");
    con.printer_line("abc");
    con.printer_line("\x0c");
    wait_key();
    if (key == "o") con.start_program("OTHER");
    if (key == "h") {
      message_text = std::string(50, 'h');
      message_column = 5;
      text_row = 10;
      show_message();
    }
    if (key == "x") throw std::runtime_error("broken");
    if (key == "q") con.start_program("nowhere");
    con.end_program();
  }
};

class Other : public Program {
 public:
  Other(Console& c, HandoverBlock& b) : Program(c, b, tablesheet_flavour) {}

 protected:
  void main_flow() override {
    con.set_cursor(5, 1);
    con.print_text("other program");
  }  // returns: the run ends
};

const Registry& probe_registry() {
  static const Registry r{{"probe", [](Console& c, HandoverBlock& b) -> std::unique_ptr<Program> { return std::make_unique<Probe>(c, b); }},
                          {"other", [](Console& c, HandoverBlock& b) -> std::unique_ptr<Program> { return std::make_unique<Other>(c, b); }}};
  return r;
}

// Reads the file as bytes, so the CR LF pairs and the form feed of the printer stream can be
// compared exactly. A file that can't be opened gives an empty string.
std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A line end at the end of the file adds no empty line, so a screen of 25 ended lines gives 25
// entries.
std::vector<std::string> file_lines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(file_text(path));
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Counts UTF-8 characters.
std::size_t characters(const std::string& s) {
  // Bytes of the form 10xxxxxx continue a character and are skipped. A two-byte character such as
  // C3 A9 counts once: C3 masked with C0 is C0, while A9 gives 80.
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

struct platform_run : ::testing::Test {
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
    o.keys.clear();
    EXPECT_TRUE(parse_keys(keys, o.keys, &error));
    return run_programs(o, "Probe", probe_registry());
  }
};

TEST_F(platform_run, AnEndedRunLeavesTextTracePrinterAndScreen) {
  EXPECT_EQ(run("e"), 0);
  auto text = file_lines(o.text_path);
  ASSERT_EQ(text.size(), 25u);
  for (auto& l : text) EXPECT_EQ(characters(l), 40u) << l;
  EXPECT_EQ(text[2], " Hello Anna of Room 5" + std::string(19, ' '));
  EXPECT_EQ(file_lines(o.trace_path), (std::vector<std::string>{"program probe", "tune mb L30 n35", "print-page 1", "end"}));
  EXPECT_EQ(file_text(o.printer_path), "abc\r\n\x0c\r\n");
  std::string png = file_text(o.screen_path);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x01\x40\0\0\0\xc8", 8));  // 320 x 200
}

TEST_F(platform_run, ExitStatusTellsHowTheRunEnded) {
  EXPECT_EQ(run(""), 10);  // keys ran out while the program waited
  EXPECT_EQ(file_lines(o.text_path).size(), 25u);  // the outputs are written all the same
  EXPECT_EQ(file_lines(o.trace_path).back(), "print-page 1");

  EXPECT_EQ(run("h"), 3);  // halted after WORD TOO LONG
  EXPECT_EQ(file_lines(o.text_path)[10].substr(0, 13), "WORD TOO LONG");
  EXPECT_EQ(file_lines(o.trace_path).back(), "halt");

  EXPECT_EQ(run("x"), 1);  // an internal error
  EXPECT_EQ(run("q"), 1);  // a program the suite does not have
}

TEST_F(platform_run, StartProgramRunsTheNamedProgramWithTheSameHandover) {
  EXPECT_EQ(run("o"), 0);
  EXPECT_EQ(file_lines(o.trace_path),
            (std::vector<std::string>{"program probe", "tune mb L30 n35", "print-page 1", "program other", "end"}));
  EXPECT_EQ(file_lines(o.text_path)[4].substr(0, 13), "other program");
  EXPECT_EQ(file_lines(o.text_path)[2].substr(0, 21), " Hello Anna of Room 5");  // the screen stays
}

// ------------------------------------------------------------------ the built executables

struct Shell {
  // Stays at -1 for a child that was ended by a signal, which no exit status can equal.
  int status = -1;
  std::string out, err;
};

// Runs an executable of the suite with the given arguments and standard input.
Shell run_executable(const TempFolder& dir, const std::string& program, const std::string& args, const std::string& input) {
  // The executables are built beside the tests; SLATE_BIN says where when run by CTest.
  const char* env = std::getenv("SLATE_BIN");
  std::string bin = env ? env : std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  Shell r;
  dir.write("stdin.txt", input);
  std::string cmd = "cd '" + dir.path() + "' && '" + bin + "/" + program + "' " + args + " < stdin.txt > stdout.txt 2> stderr.txt";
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
      // Once a header is missing, the following lines can't be assigned to a frame, so the frames
      // read so far are returned.
      return frames;
    }
    FrameBlock f;
    f.number = std::stol(m[1]);
    f.clock = std::stod(m[2]);
    // Group 3 is the fraction inside the clock's number, so the program is group 4.
    f.program = m[4];
    for (int i = 0; i < 25 && std::getline(in, line); ++i) {
      EXPECT_EQ(characters(line), 40u) << "frame " << f.number << " line " << i + 1 << ": " << line;
      f.grid.push_back(line);
    }
    EXPECT_EQ(f.grid.size(), 25u);
    std::getline(in, line);
    EXPECT_EQ(line, "@events");
    while (std::getline(in, line) && line != "@wait") f.events.push_back(line);
    // If the output stops before the marker, the loop ends with some other text in the line and
    // this check fails.
    EXPECT_EQ(line, "@wait");
    frames.push_back(f);
  }
  return frames;
}

TEST(platform_interactive, FramesDumpsAndScreenshotsUntilInputEnds) {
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

TEST(platform_interactive, ALineIsTypedAsKeysBlanksIncluded) {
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

TEST(platform_interactive, KeysFromTheCommandLineComeFirst) {
  TempFolder dir;
  Shell r = run_executable(dir, "menu", "--headless --interactive --keys 'Bo{ENTER}'", "");
  EXPECT_EQ(r.status, 10) << r.err;
  auto frames = parse_frames(r.out);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_NE(frames[0].grid[9].find("What is your name?  Bo"), std::string::npos) << frames[0].grid[9];
}

TEST(platform_interactive, BadOptionsGiveStatusTwoAndOneLine) {
  TempFolder dir;
  for (const char* args : {"--bogus", "--keys '{WHAT}'", "--date 2026-12-20", "--clock 90000"}) {
    Shell r = run_executable(dir, "longquo", std::string("--headless ") + args, "");
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    EXPECT_EQ(r.out, "") << args;
  }
}

TEST(platform_interactive, AnIdentityOfBlanksGivesStatusTwo) {
  TempFolder dir;
  Shell r = run_executable(dir, "longquo", "--headless --name Anna --label '  '", "");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "longquo: --label takes 1 to 15 plain characters\n");
}

TEST(platform_interactive, SlateStartsAProgramNamedFirstInAnyCase) {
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

TEST(platform_interactive, HelpListsTheOptions) {
  TempFolder dir;
  Shell r = run_executable(dir, "slate", "--help", "");
  EXPECT_EQ(r.status, 0);
  for (const char* option : {"--headless", "--keys", "--keys-file", "--interactive", "--screen", "--text", "--trace", "--printer",
                             "--pdf", "--name", "--label", "--clock", "--date", "--monkey"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST(platform_interactive, TextAndTraceFilesOfAHeadlessRun) {
  TempFolder dir;
  Shell r = run_executable(dir, "menu", "--headless --keys 'Anna{ENTER}5B{ENTER}{ESC}' --text t.txt --trace e.txt --screen s.png", "");
  EXPECT_EQ(r.status, 0) << r.err;
  auto text = file_lines(dir.path() + "/t.txt");
  ASSERT_EQ(text.size(), 25u);
  for (auto& l : text) EXPECT_EQ(characters(l), 40u);
  EXPECT_EQ(file_lines(dir.path() + "/e.txt"), (std::vector<std::string>{"program menu", "end"}));
  EXPECT_EQ(dir.read("s.png").substr(1, 3), "PNG");
}

}  // namespace
}  // namespace slate
