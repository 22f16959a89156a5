// SPDX-License-Identifier: GPL-3.0-or-later
// slate results and slate passcode as a teacher runs them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "classroom/passcode.h"
#include "tests/classroom/process.h"
#include "tests/support/session.h"

namespace slate::testing {
namespace {

// A small class, one child's name and another's class typed to look like formulas.
void write_class(const TempFolder& folder) {
  folder.write("scores.DAT", scores_record("Room 5", "Anna",
                                           "0000"
                                           "0201"
                                           "1007"
                                           "0000"
                                           "0000"
                                           "0000"
                                           "0000"
                                           "0000") +
                                 scores_record("-Room", "=cmd",
                                               "0000"
                                               "0000"
                                               "0000"
                                               "0302"
                                               "0000"
                                               "0000"
                                               "0000"
                                               "0000") +
                                 scores_record("Room 12", "Bo",
                                               "0000"
                                               "0000"
                                               "1010"
                                               "0000"
                                               "0801"
                                               "0000"
                                               "0000"
                                               "0000") +
                                 // The widest a line can be: the longest class and name, every column.
                                 scores_record("Sunflower Class", "Barnaby",
                                               "1010"
                                               "9999"
                                               "0908"
                                               "0302"
                                               "0801"
                                               "1205"
                                               "0000"
                                               "0000"));
}

// The shell's own lookup answers through its exit status, 0 when the tool is found; what it prints
// is thrown away.
bool have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(ClassroomResultsCommand, TableOnTheTerminalWithinEightyColumns) {
  TempFolder folder;
  write_class(folder);
  ProcessRun r = run({bin("slate"), "results", "--folder", folder.path()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "           Division facts         Long division          With decimals\n"
            "Class      Do it      Speed       Step by    Answers     Step by    Answers\n"
            "  Name     yourself   Drill       step       only        step       only\n"
            "------------------------------------------------------------------------------\n"
            "-Room\n"
            "  =cmd                                         2/3  67%\n"
            "Room 12\n"
            "  Bo                              10/10 100%               1/8  13%\n"
            "Room 5\n"
            "  Anna                  1/2  50%   7/10  70%\n"
            "Sunflower Class\n"
            "  Barnaby  10/10 100% 99/99 100%    8/9  89%   2/3  67%    1/8  13%  5/12  42%\n");
  EXPECT_EQ(r.err, "");
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

// The table and the printed page in the language asked for, else the environment's, each
// column as wide as its words in letters (not bytes); the CSV is a file format, its heads
// English in every language.
TEST(ClassroomResultsCommand, InTheTeachersLanguageButTheCsvHeadsStayEnglish) {
  TempFolder folder;
  write_class(folder);
  const std::vector<std::string> table = {bin("slate"),  "results", "--folder",
                                          folder.path(), "--class", "Sunflower Class"};
  std::vector<std::string> german = table;
  german.insert(german.end(), {"--language", "de"});
  ProcessRun r = run(german);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "           Geteiltaufgaben          Schriftliche Division  Mit Kommazahlen\n"
            "           Selbst     Blitzrechnen  Schritt    Nur         Schritt    Nur\n"
            "Klasse     rechnen                  für        Ergebnisse  für        Ergebnisse\n"
            "  Name                              Schritt                Schritt\n"
            "--------------------------------------------------------------------------------\n"
            "Sunflower Class\n"
            "  Barnaby  10/10 100% 99/99 100%      8/9  89%   2/3  67%    1/8  13%  5/12  42%\n");
  ProcessRun from_environment = run(table, "", {"LANGUAGE=de", "LANG=de_DE.UTF-8", "LC_ALL=", "LC_MESSAGES="});
  EXPECT_EQ(from_environment.out, r.out);

  std::vector<std::string> files = german;
  files.insert(files.end(), {"--csv", "class.csv", "--pdf", "class.pdf"});
  ProcessRun written = run(files);
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out, "Die Ergebnisse von 1 Kind wurden in " + folder.path() + "/class.csv geschrieben.\n" +
                             "Die Ergebnisse von 1 Kind wurden in " + folder.path() + "/class.pdf geschrieben.\n");
  EXPECT_EQ(folder.read("class.csv").substr(0, 47), "class,name,program,mode,problems,right,percent\n");
  if (have("pdftotext")) {
    std::string text = run({"/usr/bin/pdftotext", "-layout", folder.path() + "/class.pdf", "-"}).out;
    EXPECT_EQ(text.rfind("Ergebnisse der Klasse Sunflower Class, ", 0), 0u) << text;
    EXPECT_NE(text.find("Geteiltaufgaben"), std::string::npos) << text;
  }

  std::vector<std::string> unknown = table;
  unknown.insert(unknown.end(), {"--language", "xx"});
  ProcessRun refused = run(unknown);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "slate results: unknown language xx (see slate --languages)\n");
}

TEST(ClassroomResultsCommand, OneClassOnlyAndAMistypedClassNamed) {
  TempFolder folder;
  write_class(folder);
  ProcessRun r = run({bin("slate"), "results", "--folder", folder.path(), "--class", "Room 5"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "        Division facts  Long division\n"
            "Class   Speed           Step by\n"
            "  Name  Drill           step\n"
            "-------------------------------------\n"
            "Room 5\n"
            "  Anna    1/2  50%       7/10  70%\n");
  ProcessRun csv = run({bin("slate"), "results", "--folder", folder.path(), "--class", "Room 12", "--csv", "-"});
  EXPECT_EQ(csv.out,
            "class,name,program,mode,problems,right,percent\n"
            "Room 12,Bo,longquo,3,10,10,100\n"
            "Room 12,Bo,pointquo,3,8,1,13\n");
  ProcessRun typo = run({bin("slate"), "results", "--folder", folder.path(), "--class", "Room 6", "--csv", "x.csv"});
  EXPECT_EQ(typo.status, 2);
  EXPECT_EQ(typo.err, "slate results: no results of the class Room 6 in " + folder.path() +
                          "/scores.DAT (its classes: -Room, Room 12, Room 5, Sunflower Class)\n");
  EXPECT_EQ(typo.out, "");
  EXPECT_EQ(folder.read("x.csv"), "") << "nothing written";
}

TEST(ClassroomResultsCommand, ControlCharactersInANameAreShownNotObeyed) {
  // scores.DAT can be edited by anyone: an escape sequence in it must not reach the terminal.
  TempFolder folder;
  folder.write("scores.DAT", scores_record("R\x1b[2J",
                                           "A\x07"
                                           "b",
                                           "0000"
                                           "0201"
                                           "0000"
                                           "0000"
                                           "0000"
                                           "0000"
                                           "0000"
                                           "0000"));
  ProcessRun r = run({bin("slate"), "results", "--folder", folder.path()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find('\x07'), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nR?[2J\n  A?b "), std::string::npos) << r.out;
}

TEST(ClassroomResultsCommand, CsvByteForByte) {
  TempFolder folder;
  write_class(folder);
  const std::string csv =
      "class,name,program,mode,problems,right,percent\n"
      "Room 5,Anna,groupquo,4,2,1,50\n"
      "Room 5,Anna,longquo,3,10,7,70\n"
      "\"'-Room\",\"'=cmd\",longquo,4,3,2,67\n"
      "Room 12,Bo,longquo,3,10,10,100\n"
      "Room 12,Bo,pointquo,3,8,1,13\n"
      "Sunflower Class,Barnaby,groupquo,3,10,10,100\n"
      "Sunflower Class,Barnaby,groupquo,4,99,99,100\n"
      "Sunflower Class,Barnaby,longquo,3,9,8,89\n"
      "Sunflower Class,Barnaby,longquo,4,3,2,67\n"
      "Sunflower Class,Barnaby,pointquo,3,8,1,13\n"
      "Sunflower Class,Barnaby,pointquo,4,12,5,42\n";
  ProcessRun to_file = run({bin("slate"), "results", "--folder", folder.path(), "--csv", "class.csv"});
  EXPECT_EQ(to_file.status, 0) << to_file.err;
  EXPECT_EQ(to_file.out, "Wrote the results of 4 children to " + folder.path() + "/class.csv.\n");
  EXPECT_EQ(folder.read("class.csv"), csv);
  // On standard output the CSV stands alone; what else was written is said on standard error.
  ProcessRun to_out = run({bin("slate"), "results", "--folder", folder.path(), "--csv", "-", "--pdf", "class.pdf"});
  EXPECT_EQ(to_out.status, 0) << to_out.err;
  EXPECT_EQ(to_out.out, csv);
  EXPECT_EQ(to_out.err, "Wrote the results of 4 children to " + folder.path() + "/class.pdf.\n");
}

TEST(ClassroomResultsCommand, PdfIsOnePrintablePageEvenForALargeClass) {
  TempFolder folder;
  std::string scores;
  for (int i = 0; i < 150; ++i)
    scores += scores_record("Room " + std::to_string(i % 6), "C" + std::to_string(i),
                            "0000"
                            "0201" +
                                std::string(24, '0'));
  folder.write("scores.DAT", scores);
  ProcessRun r = run({bin("slate"), "results", "--folder", folder.path(), "--pdf", "class.pdf", "--paper", "letter"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Wrote the results of 150 children to " + folder.path() + "/class.pdf.\n");
  EXPECT_EQ(folder.read("class.pdf").substr(0, 5), "%PDF-");
  if (!have("pdfinfo") || !have("pdftotext")) GTEST_SKIP() << "poppler-utils not installed";
  ProcessRun info = run({"/usr/bin/pdfinfo", folder.path() + "/class.pdf"});
  EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("612 x 792 pts (letter)"), std::string::npos) << info.out;
  // The words of each line, in order (pdftotext spaces them as it measures them).
  std::string words;
  std::istringstream text(run({"/usr/bin/pdftotext", "-layout", folder.path() + "/class.pdf", "-"}).out);
  for (std::string line; std::getline(text, line);) {
    std::istringstream in(line);
    for (std::string word; in >> word;) words += word + " ";
    words += "\n";
  }
  EXPECT_EQ(words.rfind("Class results, ", 0), 0u) << words;
  EXPECT_NE(
      words.find("\nDivision facts \nClass Speed \nName Drill \n" + std::string(22, '-') + " \nRoom 0 \nC0 1/2 50% \n"),
      std::string::npos)
      << words;
  EXPECT_NE(words.find("\nRoom 5 \nC101 1/2 50% \n"), std::string::npos) << words;
  EXPECT_NE(words.find("\nC149 1/2 50% \n"), std::string::npos) << words;
  int children = 0;
  for (std::size_t at = words.find(" 1/2 50% \n"); at != std::string::npos; at = words.find(" 1/2 50% \n", at + 1))
    ++children;
  EXPECT_EQ(children, 150);
}

// The page is the machine's paper unless --paper names one.
TEST(ClassroomResultsCommand, PdfIsOnThePaperAskedForElseTheMachines) {
  if (!have("pdfinfo")) GTEST_SKIP() << "poppler-utils not installed";
  TempFolder folder;
  folder.write("scores.DAT", scores_record("Room 5", "Anna",
                                           "0000"
                                           "0201" +
                                               std::string(24, '0')));
  const std::vector<std::string> british = {"LC_ALL=", "PAPERSIZE=", "LC_PAPER=en_GB.UTF-8"};
  const struct {
    std::vector<std::string> options, environment;
    const char* size;
  } cases[] = {{{}, british, "595.276 x 841.89 pts (A4)"},
               {{"--paper", "letter"}, british, "612 x 792 pts (letter)"},
               {{"--paper", "A4"}, {"PAPERSIZE=letter"}, "595.276 x 841.89 pts (A4)"}};
  for (const auto& c : cases) {
    std::vector<std::string> args = {bin("slate"), "results", "--folder", folder.path(), "--pdf", "class.pdf"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ProcessRun r = run(args, "", c.environment);
    EXPECT_EQ(r.status, 0) << r.err;
    ProcessRun info = run({"/usr/bin/pdfinfo", folder.path() + "/class.pdf"});
    EXPECT_NE(info.out.find(c.size), std::string::npos) << c.size << "\n" << info.out;
  }
}

TEST(ClassroomResultsCommand, EmptyClassBadOptionsAndUnwritableFiles) {
  TempFolder folder;
  ProcessRun empty = run({bin("slate"), "results", "--folder", folder.path()});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "No results yet in " + folder.path() + "/scores.DAT.\n");
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--folder"}, {"--csv"}, {"--csv", ""}, {"--all"}, {"x"}, {"--paper", "a3"}}) {
    std::vector<std::string> args = {bin("slate"), "results"};
    args.insert(args.end(), bad.begin(), bad.end());
    ProcessRun r = run(args);
    EXPECT_EQ(r.status, 2) << bad[0];
    EXPECT_EQ(r.err,
              "usage: slate results [--folder DIR] [--class NAME] [--csv FILE] [--pdf FILE] [--paper a4|letter] "
              "[--language CODE]\n")
        << bad[0];
  }
  // A mistyped folder is said, and no empty class is started there.
  ProcessRun missing = run({bin("slate"), "results", "--folder", folder.path() + "/Room5"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "slate results: there is no folder " + folder.path() + "/Room5\n");
  EXPECT_FALSE(std::filesystem::exists(folder.path() + "/Room5"));
  for (const char* option : {"--csv", "--pdf"}) {
    ProcessRun r =
        run({bin("slate"), "results", "--folder", folder.path(), option, folder.path() + "/no/such/folder/x"});
    EXPECT_EQ(r.status, 1) << option;
    EXPECT_NE(r.err.find("no/such/folder/x"), std::string::npos) << r.err;
  }
}

TEST(ClassroomPasscodeCommand, OneLineFromStandardInput) {
  TempFolder folder;
  ProcessRun set = run({bin("slate"), "passcode", "--folder", folder.path()}, "apple tree\r\nmore\n");
  EXPECT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(set.out, "The passcode is set for the class in " + folder.path() + ".\n");
  EXPECT_TRUE(classroom::check_passcode(folder.path(), "apple tree"));
  for (const char* input : {"\n", "", "\r\n"}) {
    ProcessRun r = run({bin("slate"), "passcode", "--folder", folder.path()}, input);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "slate: the passcode is empty; nothing changed\n");
  }
  for (auto [input, fault] : {std::pair{"pear\n", "at least 8 characters"}, std::pair{"        \n", "only blanks"}}) {
    ProcessRun r = run({bin("slate"), "passcode", "--folder", folder.path()}, input);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(fault), std::string::npos) << r.err;
  }
  EXPECT_TRUE(classroom::check_passcode(folder.path(), "apple tree"));
  ProcessRun bad = run({bin("slate"), "passcode", "--folder"});
  EXPECT_EQ(bad.status, 2);
}

TEST(ClassroomPasscodeCommand, DefaultFolderIsTheHomeFolder) {
  TempFolder folder;
  ProcessRun r = run({bin("slate"), "passcode"}, "pear tree\n", {"XDG_DATA_HOME=" + folder.path()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(classroom::check_passcode(folder.path() + "/slate", "pear tree"));
}

// slate passcode on a terminal: what the teacher types twice, and what the terminal shows.
struct TerminalRun {
  // Stays -1 when no terminal could be opened or the program did not end by a normal exit.
  int status = -1;
  std::string shown;
  // Whether the terminal echoes typing again once the program has ended.
  bool echo_after = false;
};

// Plays the teacher at a pseudo-terminal: the program runs on the slave end, while the test reads
// its prompts and types the two answers at the master end. `last_words` is the text to wait for
// after the second answer.
TerminalRun passcode_on_terminal(const std::string& folder, const std::string& first, const std::string& second,
                                 const std::string& last_words) {
  int master = -1, slave = -1;
  TerminalRun result;
  if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return result;
  const std::string slate = bin("slate");
  pid_t pid = ::fork();
  // The child gets a session of its own and the slave end as its input, output and error output,
  // so the program finds a terminal there. execl comes back only when it fails; _exit then ends
  // the child with 127 without running the rest of the tests a second time.
  if (pid == 0) {
    ::setsid();
    for (int fd : {0, 1, 2}) ::dup2(slave, fd);
    ::execl(slate.c_str(), slate.c_str(), "passcode", "--folder", folder.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Reads what the terminal shows until `until` appears (or the program ends).
  auto read_until = [&](const std::string& until) {
    char buffer[256];
    pollfd p{master, POLLIN, 0};
    // Searches everything shown so far, so the awaited words must not have appeared earlier. A
    // wait without new output ends after ten seconds, and the checks on the result then report
    // what is missing.
    while (result.shown.find(until) == std::string::npos && ::poll(&p, 1, 10000) > 0) {
      ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      result.shown.append(buffer, static_cast<std::size_t>(n));
    }
  };
  // Each answer waits for its prompt. Typed too early, it could reach a terminal that is still
  // echoing and show up in `shown`.
  read_until("passcode for the teacher's pages: ");
  (void)!::write(master, (first + "\n").data(), first.size() + 1);
  read_until("again: ");
  (void)!::write(master, (second + "\n").data(), second.size() + 1);
  read_until(last_words);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A program ended by a signal has no exit status and is reported as -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  termios t{};
  // The echo setting belongs to the terminal, not to the program, so it can still be read after
  // the program has ended. The test keeps its own slave end open until here for this.
  result.echo_after = ::tcgetattr(slave, &t) == 0 && (t.c_lflag & ECHO);
  ::close(master);
  ::close(slave);
  return result;
}

TEST(ClassroomPasscodeCommand, OnATerminalAskedTwiceUnseen) {
  TempFolder folder;
  TerminalRun differ = passcode_on_terminal(folder.path(), "plum4242", "plum4243", "nothing changed\n");
  EXPECT_EQ(differ.status, 1);
  EXPECT_NE(differ.shown.find("the two passcodes differ"), std::string::npos) << differ.shown;
  EXPECT_FALSE(classroom::passcode_is_set(folder.path()));

  TerminalRun same = passcode_on_terminal(folder.path(), "plum4242", "plum4242", "The passcode is set");
  EXPECT_EQ(same.status, 0) << same.shown;
  EXPECT_EQ(same.shown.find("plum"), std::string::npos) << same.shown;  // never echoed
  EXPECT_NE(same.shown.find("The same passcode again: "), std::string::npos) << same.shown;
  EXPECT_TRUE(same.echo_after);  // the terminal given back as it was
  EXPECT_TRUE(classroom::check_passcode(folder.path(), "plum4242"));
}

}  // namespace
}  // namespace slate::testing
