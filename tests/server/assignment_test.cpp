// SPDX-License-Identifier: GPL-3.0-or-later
// Assignments through the class server: set and withdrawn only from the teacher's page of
// a session (its page token, JSON, the server's own origin), given to each child's device
// that asks for its name and class, and shown to the teacher as done once a lesson did it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "classroom/passcode.h"
#include "tests/server/server_process.h"

namespace slate::testing {
namespace {

using nlohmann::json;

constexpr const char* long_division =
    R"({"label":"Room 5","program":"longquo","mode":4,"dividend_digits":4,"divisor_digits":2,"problems":6,)"
    R"("free_after":false})";

class ServerAssignment : public ::testing::Test {
 protected:
  void SetUp() override {
    classroom::set_passcode(site.folder, "apple tree 7");
    auto r = c.Post("/teacher/login", "passcode=apple+tree+7", "application/x-www-form-urlencoded");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 303);
    std::string set_cookie = r->get_header_value("Set-Cookie");
    cookie = set_cookie.substr(0, set_cookie.find(';'));
    token = json::parse(c.Get("/teacher/class.json", {{"Cookie", cookie}})->body)["token"].get<std::string>();
  }
  httplib::Result post(const std::string& path, const std::string& body, const httplib::Headers& headers,
                       const char* type = "application/json") {
    return c.Post(path, headers, body, type);
  }
  json assignment_of(const std::string& query) {
    auto r = c.Get(("/api/assignment?" + query).c_str());
    EXPECT_TRUE(r);
    if (!r) return nullptr;
    EXPECT_EQ(r->status, 200) << r->body;
    return json::parse(r->body, nullptr, false)["assignment"];
  }
  ClassSite site;
  ServerProcess server{site};
  httplib::Client c = server.client();
  std::string cookie, token;
};

TEST_F(ServerAssignment, AChangeComesOnlyFromTheTeachersPageOfASession) {
  EXPECT_EQ(token.size(), 64u);
  struct Try {
    const char* what;
    httplib::Headers headers;
    const char* type;
    int status;
  };
  const std::vector<Try> refused = {
      {"no session", {{"X-Slate-Token", token}}, "application/json", 401},
      {"no page token", {{"Cookie", cookie}}, "application/json", 403},
      {"another token", {{"Cookie", cookie}, {"X-Slate-Token", std::string(64, 'a')}}, "application/json", 403},
      {"a form", {{"Cookie", cookie}, {"X-Slate-Token", token}}, "text/plain", 415},
      {"another site",
       {{"Cookie", cookie}, {"X-Slate-Token", token}, {"Origin", "http://elsewhere.example"}},
       "application/json",
       403},
  };
  for (const Try& t : refused) {
    for (const char* path : {"/teacher/assignment", "/teacher/assignment/remove"}) {
      auto r = post(path, long_division, t.headers, t.type);
      ASSERT_TRUE(r);
      EXPECT_EQ(r->status, t.status) << t.what << " " << path << ": " << r->body;
    }
  }
  EXPECT_TRUE(assignment_of("class=Room%205&name=Anna").is_null());

  // Another login is another session with a token of its own: this one's is not its.
  auto other = c.Post("/teacher/login", "passcode=apple+tree+7", "application/x-www-form-urlencoded");
  std::string other_cookie = other->get_header_value("Set-Cookie");
  other_cookie = other_cookie.substr(0, other_cookie.find(';'));
  EXPECT_EQ(post("/teacher/assignment", long_division, {{"Cookie", other_cookie}, {"X-Slate-Token", token}})->status,
            403);

  auto bad = post("/teacher/assignment", R"({"label":"Room 5","program":"longquo","mode":4,"problems":6})",
                  {{"Cookie", cookie}, {"X-Slate-Token", token}});
  EXPECT_EQ(bad->status, 400);
  EXPECT_EQ(bad->body, "the dividend has 3 to 5 digits\n");
}

TEST_F(ServerAssignment, EachChildIsGivenItsWorkUntilALessonHasDoneIt) {
  const httplib::Headers teacher = {{"Cookie", cookie}, {"X-Slate-Token", token}};
  auto set = post("/teacher/assignment", long_division, teacher);
  ASSERT_TRUE(set);
  ASSERT_EQ(set->status, 200) << set->body;
  const int id = json::parse(set->body)["id"].get<int>();

  json given = assignment_of("class=Room%205&name=Anna");
  ASSERT_TRUE(given.is_object());
  EXPECT_EQ(given["id"], id);
  EXPECT_EQ(given["program"], "longquo");
  EXPECT_EQ(given["mode"], 4);
  EXPECT_EQ(given["dividend_digits"], 4);
  EXPECT_EQ(given["divisor_digits"], 2);
  EXPECT_EQ(given["problems"], 6);
  EXPECT_EQ(given["free_after"], false);
  EXPECT_TRUE(assignment_of("class=Room%206&name=Anna").is_null());
  EXPECT_EQ(c.Get("/api/assignment?class=Room%205&name=Annabell")->status, 400);

  // Bo has a record, so the teacher sees him as not started; Anna's lesson does it.
  ASSERT_EQ(c.Post("/api/record", recording_body("Room 5", "Bo", 2, 1, 6, 6), "application/json")->status, 200);
  ASSERT_EQ(c.Post("/api/record", recording_body("Room 5", "Anna", 2, 2, 6, 5), "application/json")->status, 200);
  EXPECT_TRUE(assignment_of("class=Room%205&name=Anna").is_null());
  EXPECT_EQ(assignment_of("class=Room%205&name=Bo")["id"], id);

  json view = json::parse(c.Get("/teacher/class.json", {{"Cookie", cookie}})->body);
  ASSERT_EQ(view["assignments"].size(), 1u);
  const json& a = view["assignments"][0];
  ASSERT_EQ(a["done"].size(), 1u);
  EXPECT_EQ(a["done"][0]["name"], "Anna");
  EXPECT_EQ(a["done"][0]["right"], 5);
  EXPECT_EQ(a["not_started"], json::parse(R"([{"label":"Room 5","name":"Bo"}])"));
  EXPECT_EQ(view["tutors"][0]["program"], "groupquo");
  EXPECT_EQ(view["tutors"][0]["sizes"], "divisors");

  auto removed = post("/teacher/assignment/remove", "{\"id\":" + std::to_string(id) + "}", teacher);
  EXPECT_EQ(removed->status, 200);
  EXPECT_TRUE(assignment_of("class=Room%205&name=Bo").is_null());
  EXPECT_EQ(post("/teacher/assignment/remove", "{\"id\":" + std::to_string(id) + "}", teacher)->status, 404);
}

TEST_F(ServerAssignment, ALessonThatNamesItsAssignmentIsDoneForThatOne) {
  const httplib::Headers teacher = {{"Cookie", cookie}, {"X-Slate-Token", token}};
  const int first = json::parse(post("/teacher/assignment", long_division, teacher)->body)["id"].get<int>();
  const int second = json::parse(post("/teacher/assignment", long_division, teacher)->body)["id"].get<int>();
  auto naming = [](std::string body, const std::string& id) {
    return body.insert(body.size() - 1, ",\"assignment_id\":" + id);
  };
  for (const char* id : {"0", "-1", "\"1\"", "2147483648"})
    EXPECT_EQ(
        c.Post("/api/record", naming(recording_body("Room 5", "Anna", 2, 2, 6, 5), id), "application/json")->status,
        400)
        << id;
  // Unnamed, the lesson would be marked for the latest; it names the first.
  ASSERT_EQ(c.Post("/api/record", naming(recording_body("Room 5", "Anna", 2, 2, 6, 5), std::to_string(first)),
                   "application/json")
                ->status,
            200);
  json view = json::parse(c.Get("/teacher/class.json", {{"Cookie", cookie}})->body);
  ASSERT_EQ(view["assignments"].size(), 2u);
  EXPECT_EQ(view["assignments"][0]["id"], first);
  EXPECT_EQ(view["assignments"][0]["done"].size(), 1u);
  EXPECT_EQ(view["assignments"][1]["done"].size(), 0u);
  EXPECT_EQ(assignment_of("class=Room%205&name=Anna")["id"], second);
}

TEST_F(ServerAssignment, TheClassSaysWhoNeedsHelp) {
  // Gus: two long division tests under half; Dan gave up a lesson of the work set him.
  ASSERT_EQ(post("/teacher/assignment",
                 R"({"label":"Room 6","name":"Dan","program":"groupquo","mode":4,)"
                 R"("divisors":[3,4],"problems":12})",
                 {{"Cookie", cookie}, {"X-Slate-Token", token}})
                ->status,
            200);
  for (const std::string& body :
       {recording_body("Room 6", "Gus", 2, 1, 10, 4), recording_body("Room 6", "Gus", 2, 2, 10, 3),
        recording_body("Room 6", "Dan", 1, 2, 5, 5), recording_body("Room 6", "Eve", 2, 2, 10, 4)})
    ASSERT_EQ(c.Post("/api/record", body, "application/json")->status, 200);
  json help = json::parse(c.Get("/teacher/class.json", {{"Cookie", cookie}})->body)["help"];
  ASSERT_EQ(help.size(), 2u) << help.dump();
  EXPECT_EQ(help[0]["name"], "Dan");
  EXPECT_EQ(help[0]["program"], "groupquo");
  EXPECT_EQ(help[0]["reason"], "gave_up");
  EXPECT_EQ(help[1]["name"], "Gus");
  EXPECT_EQ(help[1]["program"], "longquo");
  EXPECT_EQ(help[1]["reason"], "two_below_half");
}

TEST_F(ServerAssignment, TheClassListIsChangedAndUndoneFromTheTeachersPageOnly) {
  const httplib::Headers teacher = {{"Cookie", cookie}, {"X-Slate-Token", token}};
  for (const char* name : {"Anna", "Ana"})
    ASSERT_EQ(c.Post("/api/record", recording_body("Room 5", name, 2, 1, 10, 7), "application/json")->status, 200);
  const std::string before = site.read("scores.DAT");
  EXPECT_EQ(
      post("/teacher/list/merge", R"({"label":"Room 5","name":"Ana","into":"Anna"})", {{"Cookie", cookie}})->status,
      403);
  auto refused = post("/teacher/list/load", R"({"csv":"class,name\nRoom 5,Annabell\n"})", teacher);
  EXPECT_EQ(refused->status, 400);
  EXPECT_EQ(refused->body, "line 2: the name Annabell is longer than 7 characters\n");
  ASSERT_EQ(post("/teacher/list/load", R"({"csv":"class,name\nRoom 5,Anna\nRoom 5,Dee\n"})", teacher)->status, 200);
  ASSERT_EQ(post("/teacher/list/merge", R"({"label":"Room 5","name":"Ana","into":"Anna"})", teacher)->status, 200);
  EXPECT_EQ(site.read("scores.DAT").size(), 54u);
  json view = json::parse(c.Get("/teacher/class.json", {{"Cookie", cookie}})->body);
  EXPECT_EQ(view["undo"], "Room 5 / Ana merged into Anna");
  EXPECT_EQ(view["class_list"].size(), 2u);
  EXPECT_EQ(post("/teacher/list/rename", R"({"label":"Room 5","name":"Dee","new_name":"Anna"})", teacher)->status, 409);
  ASSERT_EQ(post("/teacher/list/undo", "{}", teacher)->status, 200);
  EXPECT_EQ(site.read("scores.DAT"), before);
}

TEST_F(ServerAssignment, TheClassTableShowsWhoIsInATutorNow) {
  auto playing = [&] { return json::parse(c.Get("/teacher/class.json", {{"Cookie", cookie}})->body)["playing"]; };
  const std::string anna = R"({"label":"Room 5","name":"Anna","program":"longquo","playing":true})";
  EXPECT_EQ(c.Post("/api/playing", anna, "text/plain")->status, 415);
  EXPECT_EQ(c.Post("/api/playing", {{"Origin", "http://elsewhere.example"}}, anna, "application/json")->status, 403);
  for (const char* bad : {R"({"label":"Room 5","name":"Annabell","program":"longquo","playing":true})",
                          R"({"label":"Room 5","name":"Anna","program":"quosheet","playing":true})",
                          R"({"label":"Room 5","name":"Anna","program":"longquo"})"})
    EXPECT_EQ(c.Post("/api/playing", bad, "application/json")->status, 400) << bad;
  EXPECT_TRUE(playing().empty());
  ASSERT_EQ(c.Post("/api/playing", anna, "application/json")->status, 200);
  EXPECT_EQ(playing(), json::parse(R"([{"label":"Room 5","name":"Anna","program":"longquo"}])"));
  // Leaving another tutor than the one she is in changes nothing; leaving hers ends it.
  ASSERT_EQ(c.Post("/api/playing", R"({"label":"Room 5","name":"Anna","program":"groupquo","playing":false})",
                   "application/json")
                ->status,
            200);
  EXPECT_EQ(playing().size(), 1u);
  ASSERT_EQ(c.Post("/api/playing", R"({"label":"Room 5","name":"Anna","program":"longquo","playing":false})",
                   "application/json")
                ->status,
            200);
  EXPECT_TRUE(playing().empty());
}

}  // namespace
}  // namespace slate::testing
