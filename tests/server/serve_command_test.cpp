// SPDX-License-Identifier: GPL-3.0-or-later
// `slate serve` as a teacher starts it: the addresses it prints, a new class's folder it
// makes, the end on SIGINT or SIGTERM, and one line and status 2 for a port it cannot have.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "tests/classroom/process.h"
#include "tests/server/server_process.h"

namespace slate::testing {
namespace {

TEST(ServerServeCommand, PrintsTheAddressAndEndsWithStatusZeroOnEitherSignal) {
  ClassSite site;
  // Both rounds use the same folders, so the second also shows that a server can start again where
  // another has ended.
  for (int signal : {SIGTERM, SIGINT}) {
    ServerProcess server(site);
    // printed() holds what was read until the address line was complete; a result of 0 means that
    // this line came first.
    EXPECT_EQ(server.printed().rfind("Slate is at http://127.0.0.1:" + std::to_string(server.port()) + "/\n", 0), 0u)
        << server.printed();
    // A page fetched first proves that the server is at work when the signal comes.
    ASSERT_EQ(server.client().Get("/")->status, 200);
    // A process killed by the signal would give -1, so 0 means that it caught the signal and
    // exited by itself.
    EXPECT_EQ(server.stop(signal), 0) << "signal " << signal;
  }
}

TEST(ServerServeCommand, AFolderThatDoesNotExistIsSaidToBeMade) {
  ClassSite site;
  site.folder += "/Room 6";
  ServerProcess server(site);
  EXPECT_EQ(server.printed().rfind("Made the folder " + site.folder + " for a new class: it did not exist.\n", 0), 0u)
      << server.printed();
  EXPECT_TRUE(std::filesystem::is_directory(site.folder));
  EXPECT_EQ(server.stop(), 0);
}

// The class's language (as its catalog names it) and notation go to the page in its head.
TEST(ServerServeCommand, TheClasssLanguageAndNotationAreThePagesDefaults) {
  ClassSite site;
  ServerProcess plain(site);
  const std::string without = plain.client().Get("/")->body;
  EXPECT_EQ(without.find("slate-language"), std::string::npos);
  EXPECT_EQ(without.find("slate-notation"), std::string::npos);
  ServerProcess server(site, 0, {"--language", "de_DE.UTF-8", "--notation", "staart"});
  const std::string page = server.client().Get("/")->body;
  EXPECT_NE(page.find("<meta name=\"slate-language\" content=\"de\">"), std::string::npos) << page;
  EXPECT_NE(page.find("<meta name=\"slate-notation\" content=\"staart\">"), std::string::npos) << page;
}

TEST(ServerServeCommand, APortInUseOrOutOfRangeIsOneLineAndStatusTwo) {
  ClassSite site;
  ServerProcess first(site);
  const std::vector<std::vector<std::string>> cases = {{"--port", std::to_string(first.port())},
                                                       {"--port", "65536"},
                                                       {"--port", "-1"},
                                                       {"--port", "80x"},
                                                       {"--port", ""},
                                                       {"--bind", "localhost"},
                                                       {"--bind", "999.1.1.1"},
                                                       {"--language", "xx"},
                                                       {"--notation", "sideways"},
                                                       {"--speed", "9"}};
  for (const auto& extra : cases) {
    SCOPED_TRACE(extra[0] + " " + extra[1]);
    std::vector<std::string> args = {bin("slate"), "serve", "--bind", "127.0.0.1", "--folder", site.folder};
    args.insert(args.end(), extra.begin(), extra.end());
    ProcessRun r = run(args, "", {"SLATE_WEB_DIR=" + site.site});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "");
  }
  ProcessRun help = run({bin("slate"), "serve", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("default 8080"), std::string::npos) << help.out;
}

}  // namespace
}  // namespace slate::testing
