// The teacher's pages: shut while no passcode is set, refused without the session, a
// wrong passcode answered slowly (and no other request slowed by it), the session's
// cookie kept from scripts and other sites, the CSV files as the class table writes them.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "classroom/class_table.h"
#include "classroom/history.h"
#include "classroom/passcode.h"
#include "tests/server/server_process.h"

namespace slate::testing {
namespace {

using Clock = std::chrono::steady_clock;

const std::vector<std::string> teacher_paths = {"/teacher/class.json", "/teacher/results.csv", "/teacher/history.csv",
                                                "/teacher/teacher.js", "/teacher/teacher.css", "/teacher/other"};

class ServerTeacher : public ::testing::Test {
 protected:
  ClassSite site;
  ServerProcess server{site};
  httplib::Client c = server.client();

  httplib::Result log_in(const std::string& passcode) {
    return c.Post("/teacher/login", "passcode=" + httplib::detail::encode_query_param(passcode),
                  "application/x-www-form-urlencoded");
  }
  // The session's cookie from a right login.
  std::string session() {
    auto r = log_in("apple tree 7");
    EXPECT_TRUE(r);
    if (!r) return "";
    EXPECT_EQ(r->status, 303);
    std::string cookie = r->get_header_value("Set-Cookie");
    return cookie.substr(0, cookie.find(';'));
  }
};

void refused_without_session(httplib::Client& c, const httplib::Headers& headers) {
  auto page = c.Get("/teacher", headers);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 303);
  EXPECT_EQ(page->get_header_value("Location"), "/teacher/login");
  for (const std::string& path : teacher_paths) {
    SCOPED_TRACE(path);
    auto r = c.Get(path.c_str(), headers);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 401);
    EXPECT_EQ(r->body.find("Anna"), std::string::npos);
  }
}

TEST_F(ServerTeacher, WithoutAPasscodeTheViewSaysHowToSetOneAndStaysShut) {
  auto page = c.Get("/teacher/login");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 403);
  EXPECT_NE(page->body.find("slate passcode --folder " + site.folder), std::string::npos) << page->body;
  EXPECT_EQ(page->body.find("<form"), std::string::npos);
  auto r = log_in("");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 403);
  EXPECT_FALSE(r->has_header("Set-Cookie"));
  refused_without_session(c, {});
}

TEST_F(ServerTeacher, EveryTeacherPathIsRefusedWithoutTheSession) {
  classroom::set_passcode(site.folder, "apple tree 7");
  ASSERT_EQ(c.Post("/api/record", recording_body("Room 5", "Anna", 2, 2, 10, 7), "application/json")->status, 200);
  refused_without_session(c, {});
  refused_without_session(c, {{"Cookie", "slate_teacher=" + std::string(64, 'a')}});
  refused_without_session(c, {{"Cookie", "slate_teacher="}});
  // A session closed by logging out is no session.
  std::string cookie = session();
  ASSERT_EQ(c.Get("/teacher/class.json", {{"Cookie", cookie}})->status, 200);
  ASSERT_EQ(c.Post("/teacher/logout", {{"Cookie", cookie}}, "", "application/x-www-form-urlencoded")->status, 303);
  refused_without_session(c, {{"Cookie", cookie}});
}

TEST_F(ServerTeacher, AWrongPasscodeIsAnsweredSlowlyWithoutSlowingTheChildren) {
  classroom::set_passcode(site.folder, "apple tree 7");
  auto started = Clock::now();
  auto wrong = std::async(std::launch::async, [&] {
    auto own = server.client();
    return own.Post("/teacher/login", "passcode=apple+tree+8", "application/x-www-form-urlencoded");
  });
  // A child's recording meanwhile is answered at once.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  auto recorded_at = Clock::now();
  ASSERT_EQ(c.Post("/api/record", recording_body("Room 5", "Anna", 2, 2, 10, 7), "application/json")->status, 200);
  EXPECT_LT(Clock::now() - recorded_at, std::chrono::milliseconds(500));
  auto r = wrong.get();
  ASSERT_TRUE(r);
  EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(900));
  EXPECT_EQ(r->status, 401);
  EXPECT_NE(r->body.find("That passcode is not right."), std::string::npos);
  EXPECT_FALSE(r->has_header("Set-Cookie"));

  // Many tries at once: one at a time, the rest told to wait, so none holds up the server.
  std::vector<std::future<int>> tries;
  for (int i = 0; i < 12; ++i)
    tries.push_back(std::async(std::launch::async, [&] {
      auto own = server.client();
      auto t = own.Post("/teacher/login", "passcode=guess", "application/x-www-form-urlencoded");
      return t ? t->status : -1;
    }));
  int wrong_tries = 0, busy = 0;
  for (auto& t : tries) {
    int status = t.get();
    wrong_tries += status == 401;
    busy += status == 429;
  }
  EXPECT_EQ(wrong_tries + busy, 12);
  EXPECT_GE(busy, 6);
}

TEST_F(ServerTeacher, TheSessionOpensTheClassAndTheCsvFilesAreTheClassTables) {
  classroom::set_passcode(site.folder, "apple tree 7");
  for (auto& [label, name] :
       std::vector<std::pair<std::string, std::string>>{{"Room 5", "Anna"}, {"=cmd", "@Bo"}, {"5B", "<b>x"}})
    ASSERT_EQ(c.Post("/api/record", recording_body(label, name, 3, 1, 4, 3), "application/json")->status, 200);

  auto r = log_in("apple tree 7");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 303);
  EXPECT_EQ(r->get_header_value("Location"), "/teacher");
  std::string set_cookie = r->get_header_value("Set-Cookie");
  for (const char* part : {"; Path=/teacher", "; HttpOnly", "; SameSite=Strict"})
    EXPECT_NE(set_cookie.find(part), std::string::npos) << set_cookie;
  std::string cookie = set_cookie.substr(0, set_cookie.find(';'));
  EXPECT_EQ(cookie.size(), std::string("slate_teacher=").size() + 64);
  EXPECT_NE(session(), cookie) << "each login a new token";
  httplib::Headers with = {{"Cookie", cookie}};

  auto page = c.Get("/teacher", with);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("/teacher/teacher.js"), std::string::npos);
  EXPECT_EQ(page->get_header_value("Cache-Control"), "no-store");
  for (const char* file : {"/teacher/teacher.js", "/teacher/teacher.css"})
    EXPECT_EQ(c.Get(file, with)->status, 200) << file;

  auto json = c.Get("/teacher/class.json", with);
  ASSERT_TRUE(json);
  EXPECT_EQ(json->status, 200);
  EXPECT_NE(json->body.find(R"("name":"<b>x")"), std::string::npos) << json->body;
  // The page names its columns from what the server sends: the class table's own list.
  EXPECT_NE(json->body.find(R"("columns":[{"mode":3,"mode_name":"Do it yourself","program":"groupquo",)"
                            R"("slot":1,"title":"Division facts"},{"mode":4,"mode_name":"Speed Drill",)"),
            std::string::npos)
      << json->body;
  auto unchanged =
      c.Get("/teacher/class.json", {{"Cookie", cookie}, {"If-None-Match", json->get_header_value("ETag")}});
  ASSERT_TRUE(unchanged);
  EXPECT_EQ(unchanged->status, 304) << "polled with nothing new: no body";

  auto results = c.Get("/teacher/results.csv", with);
  ASSERT_TRUE(results);
  EXPECT_EQ(results->status, 200);
  EXPECT_EQ(results->get_header_value("Content-Type"), "text/csv; charset=utf-8");
  EXPECT_EQ(results->body, classroom::results_csv(classroom::class_table(site.folder)));
  EXPECT_NE(results->body.find("'=cmd"), std::string::npos) << "a formula kept as text: " << results->body;
  auto history = c.Get("/teacher/history.csv", with);
  ASSERT_TRUE(history);
  EXPECT_EQ(history->body, classroom::history_csv(classroom::History(site.folder).rows()));
  EXPECT_EQ(std::count(history->body.begin(), history->body.end(), '\n'), 4);
}

}  // namespace
}  // namespace slate::testing
