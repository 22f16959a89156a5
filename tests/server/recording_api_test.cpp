// SPDX-License-Identifier: GPL-3.0-or-later
// Recording through the class server: one lesson a request, looked up and written on the
// server; everything that is not one whole recording of a child refused, nothing written.
#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <filesystem>

#include "classroom/class_table.h"
#include "classroom/history.h"
#include "common/problem_log.h"
#include "tests/server/server_process.h"

namespace slate::testing {
namespace {

// The local date and time HOURS from now, as the fields of a recording.
std::string ending_in(int hours) {
  std::time_t at = std::time(nullptr) + hours * 3600;
  std::tm local{};
  localtime_r(&at, &local);
  char text[64];
  std::strftime(text, sizeof text, R"(,"date":"%Y-%m-%d","time":"%H:%M:%S")", &local);
  return text;
}

// Members are built in the order they stand: the folders, then the server over them, then a client
// for its port. They go in reverse, so the server has stopped before its folder is deleted. Each
// test gets a new set and starts with an empty class folder.
class ServerRecordingApi : public ::testing::Test {
 protected:
  ClassSite site;
  ServerProcess server{site};
  httplib::Client c = server.client();
  // Opens the history in the class folder anew at each call, so a test sees what the server
  // process has written there, without asking the server for it.
  std::vector<classroom::HistoryRow> history() { return classroom::History(site.folder).rows(); }
};

TEST_F(ServerRecordingApi, ALessonIsRecordedInScoresDatAndTheHistory) {
  auto r = c.Post("/api/record",
                  recording_body("Room 5", "Anna", 2, 2, 10, 7, R"(,"date":"2026-03-04","time":"12:34:56","id":"a1")"),
                  "application/json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, R"({"recorded":true})") << "the answer holds no results";
  EXPECT_EQ(site.read("scores.DAT"),
            "Room 5         Anna   "
            "000000000000"
            "1007"
            "0000000000000000");
  auto rows = history();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].date + " " + rows[0].time + " " + rows[0].program + " " + std::to_string(rows[0].mode),
            "2026-03-04 12:34:56 longquo 4");

  // The same recording sent again (its answer was lost on the way) is taken once.
  r = c.Post("/api/record",
             recording_body("Room 5", "Anna", 2, 2, 10, 7, R"(,"date":"2026-03-04","time":"12:34:56","id":"a1")"),
             "application/json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(history().size(), 1u);

  // Without a date, the lesson ended now; an empty class is a class like any other.
  r = c.Post("/api/record", recording_body("", "Bo", 1, 1, 3, 0), "application/json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(site.read("scores.DAT").substr(54), std::string(15, ' ') +
                                                    "Bo     "
                                                    "0300" +
                                                    std::string(28, '0'));
  EXPECT_EQ(history().back().date.size(), 10u);
}

TEST_F(ServerRecordingApi, EveryCountATutorSendsAndAClockSomeHoursAheadAreTaken) {
  const std::vector<std::string> bodies = {
      recording_body("5B", "Ann", 1, 1, 20, 20), recording_body("5B", "Ann", 2, 2, 10, 0),
      recording_body("5B", "Ann", 3, 1, 1, 1), recording_body("5B", "Bo", 2, 1, 1, 0, ending_in(20)),
      recording_body("5B", "Cy", 2, 1, 3, 2, R"(,"date":"2019-09-02","time":"08:00:00")")};
  for (const std::string& body : bodies) {
    auto r = c.Post("/api/record", body, "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << body << ": " << r->body;
  }
  EXPECT_EQ(history().size(), bodies.size());
}

TEST_F(ServerRecordingApi, BlanksAtTheEndOfANameOrClassAreNotPartOfTheChild) {
  // The padded spelling goes first, so the second request has to find the record which that one
  // made.
  for (const auto& [label, name] : std::vector<std::pair<std::string, std::string>>{{"5B  ", "Ann  "}, {"5B", "Ann"}}) {
    auto r = c.Post("/api/record", recording_body(label, name, 2, 2, 4, 3), "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
  }
  // Had the blanks counted, there would be two records, 108 characters.
  EXPECT_EQ(site.read("scores.DAT").size(), 54u) << "one child";
  // The brackets make a blank left at the end visible in a failure message.
  for (const auto& row : history()) EXPECT_EQ("[" + row.label + "][" + row.name + "]", "[5B][Ann]");
}

TEST_F(ServerRecordingApi, BadBodiesAreRefusedAndNothingIsWritten) {
  int free_slot = 1;  // the first slot of scores.DAT that no tutor keeps (5 when all are kept)
  while (free_slot <= results_slot_count && !classroom::program_for_slot(free_slot).empty()) ++free_slot;
  const std::string ok = R"("label":"5B","name":"Ann","program_slot":2,"exercise_slot":2)";
  const std::vector<std::pair<std::string, std::string>> bodies = {
      {"empty", ""},
      {"not JSON", "label=5B&name=Ann"},
      {"cut short", "{" + ok},
      {"an array", "[" + ok + "]"},
      {"null", "null"},
      {"a field missing", "{" + ok + R"(,"problems":2})"},
      {"an unknown field", "{" + ok + R"(,"problems":2,"right":2,"score":9})"},
      {"a name too long for the record", recording_body("5B", "Annabell", 2, 2, 2, 2)},
      {"an empty name", recording_body("5B", "", 2, 2, 2, 2)},
      {"a blank name", recording_body("5B", "   ", 2, 2, 2, 2)},
      {"a class too long for the record", recording_body("Room 5 and Room 6", "Ann", 2, 2, 2, 2)},
      {"a letter the record's set lacks", recording_body("5B", "Micha\u0142", 2, 2, 2, 2)},
      {"a name too long for the record in letters", recording_body("5B", "Jo\u00e3ozinho", 2, 2, 2, 2)},
      {"a control character", recording_body("5B", "A\\u0007n", 2, 2, 2, 2)},
      {"program slot 0", recording_body("5B", "Ann", 0, 2, 2, 2)},
      {"a program slot kept by no program", recording_body("5B", "Ann", free_slot, 2, 2, 2)},
      {"program slot 5, past the record's four", recording_body("5B", "Ann", 5, 2, 2, 2)},
      {"exercise slot 3", recording_body("5B", "Ann", 2, 3, 2, 2)},
      {"100 problems, more than two digits", recording_body("5B", "Ann", 2, 2, 100, 2)},
      {"no problems: a test lesson ends after one at the least", recording_body("5B", "Ann", 2, 2, 0, 0)},
      {"11 problems of longquo, which asks for 10 at the most", recording_body("5B", "Ann", 2, 2, 11, 2)},
      {"11 problems of pointquo, which asks for 10 at the most", recording_body("5B", "Ann", 3, 2, 11, 2)},
      {"21 problems of groupquo, which asks for 20 at the most", recording_body("5B", "Ann", 1, 2, 21, 2)},
      {"the last day there is", recording_body("5B", "Ann", 2, 2, 2, 2, R"(,"date":"9999-12-31","time":"10:00:00")")},
      {"more than a day from now", recording_body("5B", "Ann", 2, 2, 2, 2, ending_in(25))},
      {"more right than problems", recording_body("5B", "Ann", 2, 2, 2, 3)},
      {"a negative count", recording_body("5B", "Ann", 2, 2, 2, -1)},
      {"a count as text", "{" + ok + R"(,"problems":"2","right":2})"},
      {"a count with a fraction", "{" + ok + R"(,"problems":2.5,"right":2})"},
      {"a name that is a number",
       R"({"label":"5B","name":7,"program_slot":2,"exercise_slot":2,"problems":2,"right":2})"},
      {"a day that does not exist",
       recording_body("5B", "Ann", 2, 2, 2, 2, R"(,"date":"2026-02-29","time":"10:00:00")")},
      {"an hour that does not exist",
       recording_body("5B", "Ann", 2, 2, 2, 2, R"(,"date":"2026-03-01","time":"24:00:00")")},
      {"a date without a time", recording_body("5B", "Ann", 2, 2, 2, 2, R"(,"date":"2026-03-01")")},
      {"an id of other characters", recording_body("5B", "Ann", 2, 2, 2, 2, R"(,"id":"a/b")")},
      {"oversized", recording_body("5B", "Ann", 2, 2, 2, 2, R"(,"id":")" + std::string(17000, 'x') + "\"")},
      {"far oversized", recording_body("5B", "Ann", 2, 2, 2, 2, R"(,"id":")" + std::string(200000, 'x') + "\"")},
  };
  for (const auto& [what, body] : bodies) {
    SCOPED_TRACE(what);
    auto r = c.Post("/api/record", body, "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
  }
  EXPECT_FALSE(std::filesystem::exists(site.folder + "/scores.DAT"));
  EXPECT_TRUE(history().empty());
}

// One problem of a recording's problem_details, with FIELDS in place of the ones it names.
std::string problem_detail(const std::string& fields = "") {
  std::string p = R"({"problem":"12.75/2.5","answers":["0","5.1"],"right":false,"first_wrong_step":"point",)"
                  R"("skip_count":true,"seconds":4.25)";
  return p + fields + "}";
}

TEST_F(ServerRecordingApi, ALessonsProblemsReachTheHistoryOnceWithIt) {
  const std::string body =
      recording_body("5B", "Ann", 3, 2, 2, 1,
                     R"(,"date":"2026-03-04","time":"12:34:56","id":"p1","problem_details":[)" + problem_detail() +
                         R"(,{"problem":"56/8","answers":[],"right":true,"first_wrong_step":"","skip_count":false,)"
                         R"("seconds":0}])");
  for (int sent = 0; sent < 2; ++sent) {  // the second time, as after a lost answer
    auto r = c.Post("/api/record", body, "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body;
  }
  std::vector<std::string> kept;
  for (const classroom::ProblemRow& p : classroom::History(site.folder).problems())
    kept.push_back(p.date + " " + p.time + " " + p.label + " " + p.name + " " + p.program + " " +
                   std::to_string(p.mode) + " " + p.problem + " [" + p.answers + "] " + (p.right ? "1" : "0") + " " +
                   p.first_wrong_step + " " + (p.skip_count ? "1" : "0") + " " + std::to_string(p.seconds));
  EXPECT_EQ(kept,
            (std::vector<std::string>{"2026-03-04 12:34:56 5B Ann pointquo 4 12.75/2.5 [0 5.1] 0 point 1 4.250000",
                                      "2026-03-04 12:34:56 5B Ann pointquo 4 56/8 [] 1  0 0.000000"}));
}

TEST_F(ServerRecordingApi, AMalformedProblemsListIsRefusedWithItsLesson) {
  auto with = [](const std::string& details, int problems = 2) {
    return recording_body("5B", "Ann", 2, 1, problems, 1, R"(,"problem_details":)" + details);
  };
  const std::string answers_too_many = "[" + std::string(R"("1",)") + [] {
    std::string more;
    for (std::size_t i = 0; i < ProblemLog::max_answers; ++i) more += std::string(i ? "," : "") + "\"2\"";
    return more;
  }() + "]";
  const std::vector<std::pair<std::string, std::string>> bodies = {
      {"not a list", with(problem_detail())},
      {"more problems than the lesson", with("[" + problem_detail() + "," + problem_detail() + "]", 1)},
      {"a problem not an object", with(R"(["525/7"])")},
      {"a field missing", with(R"([{"problem":"525/7","answers":[],"right":true,"skip_count":false,"seconds":1}])")},
      {"an unknown field", with("[" + problem_detail(R"(,"hint":"x")") + "]")},
      {"a problem with no divisor", with("[" + problem_detail().replace(12, 9, "1275") + "]")},
      {"a problem of letters", with(R"([{"problem":"=1+1/2","answers":[],"right":true,"first_wrong_step":"",)"
                                    R"("skip_count":false,"seconds":1}])")},
      {"a problem too long", with(R"([{"problem":"1234567890/7","answers":[],"right":true,"first_wrong_step":"",)"
                                  R"("skip_count":false,"seconds":1}])")},
      {"an answer of letters", with(R"([{"problem":"525/7","answers":["<b>"],"right":true,"first_wrong_step":"",)"
                                    R"("skip_count":false,"seconds":1}])")},
      {"an answer as a number", with(R"([{"problem":"525/7","answers":[75],"right":true,"first_wrong_step":"",)"
                                     R"("skip_count":false,"seconds":1}])")},
      {"more answers than a problem keeps",
       with(R"([{"problem":"525/7","answers":)" + answers_too_many +
            R"(,"right":true,"first_wrong_step":"","skip_count":false,"seconds":1}])")},
      {"a step no tutor names", with(R"([{"problem":"525/7","answers":[],"right":false,"first_wrong_step":"guess",)"
                                     R"("skip_count":false,"seconds":1}])")},
      {"right as a number", with(R"([{"problem":"525/7","answers":[],"right":1,"first_wrong_step":"",)"
                                 R"("skip_count":false,"seconds":1}])")},
      {"negative seconds", with(R"([{"problem":"525/7","answers":[],"right":true,"first_wrong_step":"",)"
                                R"("skip_count":false,"seconds":-1}])")},
      {"seconds past a day", with(R"([{"problem":"525/7","answers":[],"right":true,"first_wrong_step":"",)"
                                  R"("skip_count":false,"seconds":90000}])")},
  };
  for (const auto& [what, body] : bodies) {
    SCOPED_TRACE(what);
    auto r = c.Post("/api/record", body, "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400) << body;
  }
  EXPECT_FALSE(std::filesystem::exists(site.folder + "/scores.DAT"));
  EXPECT_TRUE(history().empty());
  EXPECT_TRUE(classroom::History(site.folder).problems().empty());
}

TEST_F(ServerRecordingApi, UnknownPathsAreNotFoundAndNoOtherPathGivesResults) {
  // Puts a child in the files first, so that the search for her name below has something to find
  // if a path gives results away.
  ASSERT_EQ(c.Post("/api/record", recording_body("5B", "Ann", 2, 2, 2, 2), "application/json")->status, 200);
  const std::vector<std::pair<std::string, std::string>> requests = {
      {"GET", "/api/record"},   {"GET", "/api"},        {"POST", "/api/records"}, {"POST", "/"},
      {"POST", "/index.html"},  {"GET", "/scores.DAT"}, {"GET", "/history.db"},   {"GET", "/results.csv"},
      {"GET", "/nothing/here"}, {"PUT", "/api/record"}, {"DELETE", "/scores.DAT"}};
  for (const auto& [method, path] : requests) {
    SCOPED_TRACE(method + " " + path);
    // The stated length of 0 tells the server that no body follows, and Connection: close makes it
    // end the connection, which is what raw_http reads up to.
    std::string answer =
        raw_http(server.port(), method + " " + path +
                                    " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    // rfind from position 0 asks whether the answer begins with the text. Either status will do:
    // the path is unknown, or known but not for this method.
    EXPECT_TRUE(answer.rfind("HTTP/1.1 404", 0) == 0 || answer.rfind("HTTP/1.1 405", 0) == 0) << answer.substr(0, 40);
    EXPECT_EQ(answer.find("Ann"), std::string::npos);
  }
}

// A lesson the page sends again, because its answer never came, counts once: across a
// restart of the server, and however often scores.DAT could not take it.
TEST(ServerRecordingResent, ALessonSentAgainAfterARestartIsKeptOnce) {
  ClassSite site;
  const std::string body = recording_body("Room 5", "Anna", 2, 2, 10, 7, R"(,"id":"lesson-1")");
  {
    ServerProcess server(site);
    ASSERT_EQ(server.client().Post("/api/record", body, "application/json")->status, 200);
    server.stop(SIGKILL);  // as if the answer was lost with it
  }
  ServerProcess again(site);
  auto r = again.client().Post("/api/record", body, "application/json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(classroom::History(site.folder).rows().size(), 1u);
}

TEST(ServerRecordingResent, WhileScoresDatCannotBeWrittenAResentLessonIsKeptOnceAndSavedWhenItCan) {
  ClassSite site;
  ServerProcess server(site);
  httplib::Client c = server.client();
  const std::string body = recording_body("Room 5", "Anna", 2, 2, 10, 7, R"(,"id":"lesson-1")");
  const std::string scores = site.folder + "/scores.DAT";
  std::filesystem::create_directory(scores);  // cannot be written as a file
  for (int retry = 0; retry < 3; ++retry) {
    auto r = c.Post("/api/record", body, "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 500) << "the page tries again later";
  }
  EXPECT_EQ(classroom::History(site.folder).rows().size(), 1u);

  std::filesystem::remove(scores);
  ASSERT_EQ(c.Post("/api/record", body, "application/json")->status, 200);
  EXPECT_EQ(site.read("scores.DAT"),
            "Room 5         Anna   "
            "000000000000"
            "1007"
            "0000000000000000");
  EXPECT_EQ(classroom::History(site.folder).rows().size(), 1u);

  // Saved once, it is never written again: a teacher who starts a new scores.DAT keeps it.
  std::filesystem::remove(scores);
  ASSERT_EQ(c.Post("/api/record", body, "application/json")->status, 200);
  EXPECT_FALSE(std::filesystem::exists(scores));
  EXPECT_EQ(classroom::History(site.folder).rows().size(), 1u);
}

}  // namespace
}  // namespace slate::testing
