// SPDX-License-Identifier: GPL-3.0-or-later
// A page of another site, opened in a browser on the school network, can neither record a
// lesson nor log the teacher in or out: only the server's own pages can. What a browser
// sends for each is written out here as its headers.
#include <gtest/gtest.h>

#include <set>

#include "classroom/history.h"
#include "classroom/passcode.h"
#include "tests/server/server_process.h"

namespace slate::testing {
namespace {

class ServerForeignPages : public ::testing::Test {
 protected:
  ClassSite site;
  ServerProcess server{site};
  httplib::Client c = server.client();
  std::string own() const { return "http://127.0.0.1:" + std::to_string(server.port()); }
};

TEST_F(ServerForeignPages, OnlyTheServersOwnPagesRecordALesson) {
  struct Case {
    const char* name;  // the child, so what was kept shows what was taken
    std::string type;
    httplib::Headers headers;
    int status;
  };
  const std::vector<Case> cases = {
      // fetch(..., {mode: "no-cors"}) and <form enctype="text/plain"> from another site.
      {"Ann", "text/plain;charset=UTF-8", {{"Origin", "http://evil.example"}, {"Sec-Fetch-Site", "cross-site"}}, 403},
      {"Ben", "text/plain", {{"Origin", "http://evil.example"}}, 403},
      // The same types sent by no page at all are still no recording.
      {"Cy", "text/plain", {}, 415},
      {"Di", "application/x-www-form-urlencoded", {}, 415},
      {"Ed", "multipart/form-data; boundary=x", {}, 400},  // the library finds no parts in it
      {"Flo", "", {}, 415},
      // JSON from another site (it would have needed a preflight), from a page of no site,
      // from this host's other port, or said to be cross-site.
      {"Gus", "application/json", {{"Origin", "http://evil.example"}}, 403},
      {"Hal", "application/json", {{"Origin", "null"}}, 403},
      {"Ida", "application/json", {{"Origin", "http://127.0.0.1:1"}}, 403},
      {"Jo", "application/json", {{"Sec-Fetch-Site", "cross-site"}}, 403},
      // The server's own page, over http or a school's https in front of it; a script.
      {"Kim", "application/json", {{"Origin", own()}, {"Sec-Fetch-Site", "same-origin"}}, 200},
      {"Lu", "Application/JSON; charset=utf-8", {{"Origin", "HTTP://127.0.0.1:" + std::to_string(server.port())}}, 200},
      {"Max", "application/json", {{"Origin", "https://127.0.0.1:" + std::to_string(server.port())}}, 200},
      {"Ned", "application/json", {}, 200},
  };
  std::set<std::string> taken;
  for (const Case& c_ : cases) {
    SCOPED_TRACE(c_.name);
    auto r = c.Post("/api/record", c_.headers, recording_body("5B", c_.name, 2, 2, 4, 3), c_.type.c_str());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c_.status) << r->body;
    if (c_.status == 200) taken.insert(c_.name);
  }
  std::set<std::string> kept;
  for (const auto& row : classroom::History(site.folder).rows()) kept.insert(row.name);
  EXPECT_EQ(kept, taken);
  EXPECT_EQ(site.read("scores.DAT").size(), 54 * taken.size());

  // The preflight a page of another site would need for JSON is never allowed.
  auto preflight = c.Options("/api/record", {{"Origin", "http://evil.example"},
                                             {"Access-Control-Request-Method", "POST"},
                                             {"Access-Control-Request-Headers", "content-type"}});
  ASSERT_TRUE(preflight);
  EXPECT_FALSE(preflight->has_header("Access-Control-Allow-Origin"));
}

TEST_F(ServerForeignPages, OnlyTheServersOwnPagesLogTheTeacherInOrOut) {
  classroom::set_passcode(site.folder, "apple tree 7");
  const std::string form = "application/x-www-form-urlencoded";
  auto log_in = [&](const httplib::Headers& headers) {
    return c.Post("/teacher/login", headers, "passcode=apple+tree+7", form.c_str());
  };
  for (const httplib::Headers& foreign :
       {httplib::Headers{{"Origin", "http://evil.example"}}, httplib::Headers{{"Origin", "null"}},
        httplib::Headers{{"Sec-Fetch-Site", "cross-site"}}}) {
    auto r = log_in(foreign);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 403);
    EXPECT_FALSE(r->has_header("Set-Cookie"));
  }
  auto in = log_in({{"Origin", own()}, {"Sec-Fetch-Site", "same-origin"}});
  ASSERT_TRUE(in);
  ASSERT_EQ(in->status, 303);
  std::string cookie = in->get_header_value("Set-Cookie");
  cookie = cookie.substr(0, cookie.find(';'));

  auto out = c.Post("/teacher/logout", {{"Cookie", cookie}, {"Origin", "http://evil.example"}}, "", form.c_str());
  ASSERT_TRUE(out);
  EXPECT_EQ(out->status, 403);
  EXPECT_EQ(c.Get("/teacher/class.json", {{"Cookie", cookie}})->status, 200) << "still logged in";
  out = c.Post("/teacher/logout", {{"Cookie", cookie}, {"Origin", own()}}, "", form.c_str());
  ASSERT_TRUE(out);
  EXPECT_EQ(out->status, 303);
  EXPECT_EQ(c.Get("/teacher/class.json", {{"Cookie", cookie}})->status, 401);
}

}  // namespace
}  // namespace slate::testing
