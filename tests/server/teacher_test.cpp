// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's pages: shut while no passcode is set, refused without the session, a
// wrong passcode answered slowly (and no other request slowed by it), the session's
// cookie kept from scripts and other sites, the CSV files as the class table writes them.
#include <gtest/gtest.h>

#include <sodium.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <thread>

#include <nlohmann/json.hpp>

#include "classroom/class_table.h"
#include "classroom/history.h"
#include "classroom/passcode.h"
#include "tests/server/server_process.h"

namespace slate::testing {
namespace {

using Clock = std::chrono::steady_clock;

const std::vector<std::string> teacher_paths = {"/teacher/class.json",   "/teacher/results.csv", "/teacher/history.csv",
                                                "/teacher/problems.csv", "/teacher/teacher.js",  "/teacher/teacher.css",
                                                "/teacher/lesson.json",  "/teacher/other"};

// No passcode is set here. The tests that need one write it to the class folder while the server
// is already running, so the server has to notice it without a restart.
class ServerTeacher : public ::testing::Test {
 protected:
  ClassSite site;
  ServerProcess server{site};
  httplib::Client c = server.client();

  httplib::Result log_in(const std::string& passcode) {
    // The blanks of a passcode must be encoded to travel in a form body.
    return c.Post("/teacher/login", "passcode=" + httplib::detail::encode_query_param(passcode),
                  "application/x-www-form-urlencoded");
  }
  // The session's cookie from a right login.
  std::string session() {
    auto r = log_in("apple tree 7");
    // The ASSERT macros return without a value and cannot stand in a function that returns a
    // string; hence a check and then an early return.
    EXPECT_TRUE(r);
    if (!r) return "";
    EXPECT_EQ(r->status, 303);
    std::string cookie = r->get_header_value("Set-Cookie");
    // Keeps the name and token before the first semicolon. The attributes after it are for the
    // browser and are not sent back.
    return cookie.substr(0, cookie.find(';'));
  }
};

// A failed ASSERT leaves this function only; the calling test goes on.
void refused_without_session(httplib::Client& c, const httplib::Headers& headers) {
  auto page = c.Get("/teacher", headers);
  ASSERT_TRUE(page);
  // The client does not follow redirects unless told to, so the redirect itself is seen here.
  EXPECT_EQ(page->status, 303);
  EXPECT_EQ(page->get_header_value("Location"), "/teacher/login");
  for (const std::string& path : teacher_paths) {
    SCOPED_TRACE(path);
    auto r = c.Get(path.c_str(), headers);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 401);
    // Means something only in a test that has recorded Anna before.
    EXPECT_EQ(r->body.find("Anna"), std::string::npos);
  }
}

TEST_F(ServerTeacher, WithoutAPasscodeTheViewSaysHowToSetOneAndStaysShut) {
  auto page = c.Get("/teacher/login");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 403);
  EXPECT_NE(page->body.find("Set a passcode on the teacher's machine (<code>slate passcode</code>)."),
            std::string::npos)
      << page->body;
  EXPECT_EQ(page->body.find(site.root), std::string::npos) << "no folder of the server's: " << page->body;
  EXPECT_EQ(page->body.find("<form"), std::string::npos);
  auto r = log_in("");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 403);
  EXPECT_FALSE(r->has_header("Set-Cookie"));
  refused_without_session(c, {});
}

// The teacher's language: the one chosen on the page (its cookie), else the first of the
// browser's the suite speaks, by weight; a region the suite does not ship falls back to its
// language. The login page, the page's texts and the class's tutors and modes follow it.
TEST_F(ServerTeacher, ThePagesSpeakTheLanguageChosenOnThemElseTheBrowsers) {
  classroom::set_passcode(site.folder, "apple tree 7");
  ASSERT_EQ(c.Post("/api/record", recording_body("Room 5", "Anna", 2, 2, 10, 7), "application/json")->status, 200);
  struct Case {
    const char *cookie, *accept_language, *lang, *label;
  };
  for (const Case& t : std::vector<Case>{
           {"", "", "en", "The teacher's passcode"},
           {"", "de-AT,de;q=0.9,en;q=0.5", "de", "Kennwort der Lehrkraft"},
           {"", "en;q=0.5, pt-br", "pt-BR", "Senha do professor"},
           {"", "pt-PT,en;q=0.8", "pt", "Palavra-passe do professor"},
           {"", "zh-CN,xx;q=0.9,*;q=0.8,fr;q=0.3", "fr", "Code de l'enseignant"},
           {"slate-teacher-language=it", "de", "it", "Codice dell'insegnante"},
           {"slate-teacher-language=xx", "ru-RU", "ru", "Пароль учителя"},
       }) {
    SCOPED_TRACE(std::string(t.cookie) + " | " + t.accept_language);
    auto page = c.Get("/teacher/login", {{"Cookie", t.cookie}, {"Accept-Language", t.accept_language}});
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find(std::string("<html lang=\"") + t.lang + "\">"), std::string::npos) << page->body;
    EXPECT_NE(page->body.find(std::string(">") + t.label + "</label>"), std::string::npos) << page->body;
  }
  auto wrong =
      c.Post("/teacher/login", {{"Accept-Language", "de"}}, "passcode=pear", "application/x-www-form-urlencoded");
  ASSERT_TRUE(wrong);
  EXPECT_NE(wrong->body.find("Dieses Kennwort ist nicht richtig."), std::string::npos) << wrong->body;

  const std::string cookie = session() + "; slate-teacher-language=de";
  const httplib::Headers german = {{"Cookie", cookie}, {"Accept-Language", "fr"}};
  auto texts = c.Get("/teacher/texts.json", german);
  ASSERT_TRUE(texts);
  ASSERT_EQ(texts->status, 200);
  nlohmann::json j = nlohmann::json::parse(texts->body);
  EXPECT_EQ(j["language"], "de");
  EXPECT_EQ(j["texts"]["Work set"], "Aufgegebene Arbeit");
  EXPECT_EQ(j["texts"]["{count} children shown."], "{count} Kinder angezeigt.");
  EXPECT_FALSE(j["texts"].contains("No results yet.")) << "only the pages' own texts, not those of slate results";
  EXPECT_EQ(j["languages"].front(), (nlohmann::json{{"code", "en"}, {"name", "English"}}));
  EXPECT_NE(
      std::find(j["languages"].begin(), j["languages"].end(), nlohmann::json{{"code", "ru"}, {"name", "Русский"}}),
      j["languages"].end());
  auto english = nlohmann::json::parse(c.Get("/teacher/texts.json", {{"Cookie", cookie}})->body);
  EXPECT_EQ(english["language"], "de") << "the choice kept in the cookie, without the browser's";

  auto json = c.Get("/teacher/class.json", german);
  ASSERT_TRUE(json);
  nlohmann::json data = nlohmann::json::parse(json->body);
  std::vector<std::string> heads;
  for (const auto& col : data["columns"])
    if (col["program"] == "longquo")
      heads.push_back(col["title"].get<std::string>() + " / " + col["mode_name"].get<std::string>());
  EXPECT_EQ(heads, (std::vector<std::string>{"Schriftliche Division / Schritt für Schritt",
                                             "Schriftliche Division / Nur Ergebnisse"}));
  auto longquo = std::find_if(data["tutors"].begin(), data["tutors"].end(),
                              [](const auto& t) { return t["program"] == "longquo"; });
  ASSERT_NE(longquo, data["tutors"].end());
  EXPECT_EQ((*longquo)["title"], "Schriftliche Division");
}

TEST_F(ServerTeacher, EveryTeacherPathIsRefusedWithoutTheSession) {
  classroom::set_passcode(site.folder, "apple tree 7");
  ASSERT_EQ(c.Post("/api/record", recording_body("Room 5", "Anna", 2, 2, 10, 7), "application/json")->status, 200);
  refused_without_session(c, {});
  // This token has the length of a real one but was never given out; the next cookie has none at
  // all.
  refused_without_session(c, {{"Cookie", "slate_teacher=" + std::string(64, 'a')}});
  refused_without_session(c, {{"Cookie", "slate_teacher="}});
  // A session closed by logging out is no session.
  std::string cookie = session();
  // Shows that the cookie opens the class before the logout, so the refusal afterwards is due to
  // the logout alone.
  ASSERT_EQ(c.Get("/teacher/class.json", {{"Cookie", cookie}})->status, 200);
  ASSERT_EQ(c.Post("/teacher/logout", {{"Cookie", cookie}}, "", "application/x-www-form-urlencoded")->status, 303);
  refused_without_session(c, {{"Cookie", cookie}});
}

TEST_F(ServerTeacher, AWrongPasscodeIsAnsweredSlowlyWithoutSlowingTheChildren) {
  classroom::set_passcode(site.folder, "apple tree 7");
  auto started = Clock::now();
  // The wrong login waits in a thread of its own, with its own client, while the test's client
  // stays free for the recording.
  auto wrong = std::async(std::launch::async, [&] {
    auto own = server.client();
    return own.Post("/teacher/login", "passcode=apple+tree+8", "application/x-www-form-urlencoded");
  });
  // A child's recording meanwhile is answered at once.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // After the short sleep the wrong login should be with the server and still unanswered, so this
  // recording has to be taken beside it.
  auto recorded_at = Clock::now();
  ASSERT_EQ(c.Post("/api/record", recording_body("Room 5", "Anna", 2, 2, 10, 7), "application/json")->status, 200);
  EXPECT_LT(Clock::now() - recorded_at, std::chrono::milliseconds(500));
  auto r = wrong.get();
  ASSERT_TRUE(r);
  // get() has waited for the answer, so the time since the start includes the whole delay.
  EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(900));
  EXPECT_EQ(r->status, 401);
  EXPECT_NE(r->body.find("That passcode is not right."), std::string::npos);
  EXPECT_FALSE(r->has_header("Set-Cookie"));

  // Many tries at once: one at a time, the rest told to wait, so none holds up the server.
  std::vector<std::future<int>> tries;
  // Each try has its own client and so its own connection; through a shared one they could queue
  // in the client and never meet at the server.
  for (int i = 0; i < 12; ++i)
    tries.push_back(std::async(std::launch::async, [&] {
      auto own = server.client();
      auto t = own.Post("/teacher/login", "passcode=guess", "application/x-www-form-urlencoded");
      // No answer counts as -1, which is neither of the two statuses and so breaks the sum of 12
      // below.
      return t ? t->status : -1;
    }));
  int wrong_tries = 0, busy = 0;
  for (auto& t : tries) {
    int status = t.get();
    wrong_tries += status == 401;
    busy += status == 429;
  }
  EXPECT_EQ(wrong_tries + busy, 12);
  // How many tries overlap depends on when the threads start, so half is asked for and not the 11
  // that one at a time would suggest.
  EXPECT_GE(busy, 6);
}

TEST_F(ServerTeacher, AFloodOfWrongTriesFromOneDeviceLeavesAnotherDeviceItsTurn) {
  classroom::set_passcode(site.folder, "apple tree 7");
  // 30 tries at a time from 127.0.0.1, each sent again as soon as it is answered.
  std::atomic<bool> flooding{true};
  std::vector<std::thread> flood;
  for (int i = 0; i < 30; ++i)
    flood.emplace_back([&] {
      httplib::Client own = server.client();
      while (flooding) {
        auto r = own.Post("/teacher/login", "passcode=guess", "application/x-www-form-urlencoded");
        if (r && r->status == 429) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::string right = "passcode=apple+tree+7";
  for (int i = 0; i < 2; ++i) {
    auto asked = Clock::now();
    std::string answer = raw_http(server.port(),
                                  "POST /teacher/login HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                                  "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                      std::to_string(right.size()) + "\r\n\r\n" + right,
                                  "127.0.0.2");
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 303") << answer.substr(0, answer.find("\r\n\r\n"));
    // Its turn comes after the one wrong try that runs, not after the flood's queue.
    EXPECT_LT(Clock::now() - asked, std::chrono::milliseconds(2500));
  }
  flooding = false;
  for (auto& t : flood) t.join();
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

  // What the server writes is sent whole, whatever part a Range asks for.
  const std::map<std::string, std::string> whole = {{"/teacher/results.csv", results->body},
                                                    {"/teacher/history.csv", history->body},
                                                    {"/teacher/class.json", json->body}};
  for (const auto& [path, body] : whole) {
    for (const char* range : {"bytes=0-10", "bytes=-0", "bytes=0-,0-"}) {
      SCOPED_TRACE(path + " " + range);
      auto part = c.Get(path.c_str(), {{"Cookie", cookie}, {"Range", range}});
      ASSERT_TRUE(part);
      EXPECT_EQ(part->status, 200);
      EXPECT_FALSE(part->has_header("Content-Range"));
      EXPECT_EQ(part->body, body);
    }
  }
}

TEST_F(ServerTeacher, APagesChildWithAccentsIsKeptInTheRecordsSetAndShownInUtf8) {
  classroom::set_passcode(site.folder, "apple tree 7");
  for (auto& [label, name] :
       std::vector<std::pair<std::string, std::string>>{{"5ª", "João"}, {"5ª", "=Zoë"}, {"Sala São João 1", "Joãozin"}})
    ASSERT_EQ(c.Post("/api/record", recording_body(label, name, 2, 2, 4, 3), "application/json")->status, 200) << name;
  // A letter scores.DAT's character set lacks is refused as any other name it cannot keep.
  auto refused = c.Post("/api/record", recording_body("5ª", "Michał", 2, 2, 4, 3), "application/json");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 400);
  EXPECT_EQ(refused->body, "the name takes up to 7 plain characters\n");

  const std::string scores = site.read("scores.DAT");
  ASSERT_EQ(scores.size(), 3u * 54);
  EXPECT_EQ(scores.substr(0, 22), "5\xaa             Jo\xe3o   ");
  EXPECT_EQ(scores.substr(54, 22), "5\xaa             =Zo\xeb   ");
  EXPECT_EQ(scores.substr(108, 22), "Sala S\xe3o Jo\xe3o 1Jo\xe3ozin");
  for (const classroom::HistoryRow& row : classroom::History(site.folder).rows())
    EXPECT_NE(std::string("João =Zoë Joãozin").find(row.name), std::string::npos) << row.name;

  httplib::Headers with = {{"Cookie", session()}};
  auto json = c.Get("/teacher/class.json", with);
  ASSERT_TRUE(json);
  EXPECT_NE(json->body.find(R"("label":"5ª","mode":4,"name":"João")"), std::string::npos) << json->body;
  auto results = c.Get("/teacher/results.csv", with);
  ASSERT_TRUE(results);
  EXPECT_NE(results->body.find("\n5ª,João,longquo,4,4,3,75\n"), std::string::npos) << results->body;
  EXPECT_NE(results->body.find("\n5ª,\"'=Zoë\",longquo,"), std::string::npos) << "still formula-safe";
  auto history = c.Get("/teacher/history.csv", with);
  ASSERT_TRUE(history);
  EXPECT_NE(history->body.find(",Sala São João 1,Joãozin,longquo,4,4,3"), std::string::npos) << history->body;
}

// A problem of a recording's problem_details.
std::string sent_problem(const std::string& problem, const std::string& answers, bool right, const std::string& step) {
  return R"({"problem":")" + problem + R"(","answers":[)" + answers + R"(],"right":)" + (right ? "true" : "false") +
         R"(,"first_wrong_step":")" + step + R"(","skip_count":false,"seconds":2.5})";
}

TEST_F(ServerTeacher, ALessonsProblemsAndTheKindsMostMissedAreTheTeachers) {
  classroom::set_passcode(site.folder, "apple tree 7");
  // Two step-by-step lessons of longquo (Anna's, then Bo's) and one of groupquo.
  const std::vector<std::string> lessons = {
      recording_body("5B", "Anna", 2, 1, 3, 1,
                     R"(,"date":"2026-03-04","time":"10:00:00","problem_details":[)" +
                         sent_problem("525/7", R"("0","8")", false, "product") + "," +
                         sent_problem("96/4", R"("2","1","4")", true, "") + "," +
                         sent_problem("434/7", R"("6")", false, "subtraction") + "]"),
      recording_body("5B", "=Bo", 2, 1, 1, 0,
                     R"(,"date":"2026-03-04","time":"10:05:00","problem_details":[)" +
                         sent_problem("147/7", R"("3")", false, "product") + "]"),
      recording_body("5B", "Anna", 1, 2, 1, 1,
                     R"(,"date":"2026-03-04","time":"10:10:00","problem_details":[)" +
                         sent_problem("56/8", R"("7")", true, "") + "]")};
  for (const std::string& body : lessons) ASSERT_EQ(c.Post("/api/record", body, "application/json")->status, 200);
  httplib::Headers with = {{"Cookie", session()}};

  auto lesson =
      c.Get("/teacher/lesson.json?date=2026-03-04&time=10:00:00&label=5B&name=Anna&program=longquo&mode=3", with);
  ASSERT_TRUE(lesson);
  EXPECT_EQ(lesson->status, 200);
  nlohmann::json problems = nlohmann::json::parse(lesson->body)["problems"];
  ASSERT_EQ(problems.size(), 3u) << lesson->body;
  EXPECT_EQ(problems[0], nlohmann::json::parse(R"({"label":"5B","name":"Anna","problem":"525/7","answers":["0","8"],)"
                                               R"("right":false,"first_wrong_step":"product","skip_count":false,)"
                                               R"("seconds":2.5})"));
  EXPECT_EQ(problems[2]["problem"], "434/7");
  // Another lesson's identity, or none, names no problem.
  auto other =
      c.Get("/teacher/lesson.json?date=2026-03-04&time=10:00:00&label=5B&name=Anna&program=longquo&mode=4", with);
  EXPECT_EQ(other->body, R"({"problems":[]})");
  EXPECT_EQ(c.Get("/teacher/lesson.json", with)->body, R"({"problems":[]})");

  // For the class: divisor 7 of longquo missed three times of three, latest first; then the
  // steps, the product most.
  nlohmann::json missed = nlohmann::json::parse(c.Get("/teacher/class.json", with)->body)["missed"];
  ASSERT_EQ(missed["by_divisor"].size(), 1u) << missed;
  EXPECT_EQ(missed["by_divisor"][0]["kind"], "7");
  EXPECT_EQ(missed["by_divisor"][0]["program"], "longquo");
  EXPECT_EQ(missed["by_divisor"][0]["missed"], 3);
  EXPECT_EQ(missed["by_divisor"][0]["problems"], 3);
  std::vector<std::string> examples;
  for (const auto& e : missed["by_divisor"][0]["examples"]) examples.push_back(e["problem"]);
  EXPECT_EQ(examples, (std::vector<std::string>{"147/7", "434/7", "525/7"}));
  ASSERT_EQ(missed["by_step"].size(), 2u) << missed;
  EXPECT_EQ(missed["by_step"][0]["kind"], "product");
  EXPECT_EQ(missed["by_step"][0]["missed"], 2);
  EXPECT_EQ(missed["by_step"][0]["problems"], 4);
  EXPECT_EQ(missed["by_step"][0]["examples"][0]["name"], "=Bo");
  EXPECT_EQ(missed["by_step"][1]["kind"], "subtraction");

  // The export fills from the lessons, a formula kept as text.
  auto csv = c.Get("/teacher/problems.csv", with);
  ASSERT_TRUE(csv);
  EXPECT_EQ(std::count(csv->body.begin(), csv->body.end(), '\n'), 6) << csv->body;
  EXPECT_NE(csv->body.find(R"(2026-03-04,10:05:00,5B,"'=Bo",longquo,3,147/7,3,0,product,0,2.5)"), std::string::npos)
      << csv->body;
}

TEST_F(ServerTeacher, EveryTeacherPageRunsOnlyTheServersScriptsAndStyles) {
  auto policy_of = [](const httplib::Result& r) { return r ? r->get_header_value("Content-Security-Policy") : ""; };
  const std::string shut = policy_of(c.Get("/teacher/login"));
  classroom::set_passcode(site.folder, "apple tree 7");
  auto login = c.Get("/teacher/login");
  ASSERT_TRUE(login);
  const std::string policy = policy_of(login);
  EXPECT_EQ(shut, policy);
  for (const char* part : {"default-src 'none'", "script-src 'self';", "frame-ancestors 'none'", "form-action 'self'"})
    EXPECT_NE(policy.find(part), std::string::npos) << policy;
  EXPECT_EQ(policy.find("unsafe"), std::string::npos) << policy;
  // The login page's own style, by its hash: a change to it the policy missed would leave
  // the page unstyled.
  const std::string& html = login->body;
  std::size_t from = html.find("<style>") + 7, to = html.find("</style>");
  ASSERT_LT(from, to);
  unsigned char hash[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(html.data() + from), to - from);
  char base64[sodium_base64_ENCODED_LEN(sizeof hash, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(base64, sizeof base64, hash, sizeof hash, sodium_base64_VARIANT_ORIGINAL);
  EXPECT_NE(policy.find(std::string("'sha256-") + base64 + "'"), std::string::npos) << policy;
  EXPECT_EQ(policy_of(c.Get("/teacher", {{"Cookie", session()}})), policy);
}

}  // namespace
}  // namespace slate::testing
