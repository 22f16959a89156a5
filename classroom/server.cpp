// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/server.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "classroom/assignments.h"
#include "classroom/class_list.h"
#include "classroom/class_table.h"
#include "classroom/history.h"
#include "classroom/now_playing.h"
#include "classroom/passcode.h"
#include "classroom/recording.h"
#include "classroom/request_checks.h"
#include "classroom/server_connections.h"
#include "classroom/server_recorder.h"
#include "classroom/server_recording.h"
#include "classroom/static_files.h"
#include "classroom/teacher_files.h"
#include "classroom/teacher_json.h"
#include "classroom/teacher_pages.h"
#include "classroom/teacher_sessions.h"
#include "common/handover.h"
#include "common/results_file.h"
#include "common/utf8.h"

#ifndef SLATE_SOURCE_SITE
#define SLATE_SOURCE_SITE ""
#endif
#ifndef SLATE_INSTALLED_SITE
#define SLATE_INSTALLED_SITE "../../share/slate/web"
#endif

namespace slate::classroom {

namespace {

namespace fs = std::filesystem;
using httplib::Request;
using httplib::Response;

// The marker that tells the page it came from the class server and records through it.
constexpr const char* class_server_marker = "<meta name=\"slate-class-server\" content=\"1\">";
constexpr std::size_t max_body_bytes = 64 * 1024;
// The header in which the teacher's page sends its session's page token with each change.
constexpr const char* page_token_header = "X-Slate-Token";

// The policy of the child's page (INDEX, its index.html): its own scripts and the suite
// compiled to WebAssembly, no script inline, only its own inline styles, nothing from
// elsewhere.
std::string site_content_policy(std::string_view index) {
  return "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' " + style_hashes(index) +
         "; img-src 'self' data: blob:; object-src 'none'; base-uri 'none'; form-action 'self'";
}

// The class's defaults for the page (slate serve --language, --notation), as meta elements
// web/slate_page.js reads; each value is a code or name the command has checked.
std::string class_defaults(const ServeOptions& options) {
  std::string out;
  if (!options.language.empty()) out += "\n<meta name=\"slate-language\" content=\"" + options.language + "\">";
  if (!options.notation.empty()) out += "\n<meta name=\"slate-notation\" content=\"" + options.notation + "\">";
  return out;
}

bool accepts_gzip(const Request& req) {
  const std::string& accept = req.get_header_value("Accept-Encoding");
  for (std::size_t at = accept.find("gzip"); at != std::string::npos; at = accept.find("gzip", at + 4)) {
    std::size_t end = accept.find(',', at);
    std::string token = accept.substr(at, end == std::string::npos ? std::string::npos : end - at);
    std::string compact;
    for (char c : token)
      if (c != ' ') compact += c;
    if (compact != "gzip;q=0" && compact != "gzip;q=0.0" && compact != "gzip;q=0.00" && compact != "gzip;q=0.000")
      return true;
  }
  return false;
}

// Where the page fetches the read-aloud's voice files from.
const std::string voice_prefix = "/speech/";

// Sends FILE (kept alive by KEEP while the library writes it out) or 304 when the
// browser holds it already. A file of the page takes one range of its bytes (416 for one
// it cannot hold); a generated one (RANGES false) is always sent whole.
void send_file(const StaticFile& file, const Request& req, Response& res, const char* cache_control, bool ranges = true,
               std::shared_ptr<const void> keep = nullptr) {
  if (!ranges) ignore_range(req);
  res.set_header("Cache-Control", cache_control);
  res.set_header("ETag", file.etag);
  res.set_header("Vary", "Accept-Encoding");
  if (req.get_header_value("If-None-Match").find(file.etag) != std::string::npos) {
    res.status = 304;
    return;
  }
  bool packed = !file.gzipped.empty() && accepts_gzip(req);
  const std::string& body = packed ? file.gzipped : file.bytes;
  if (answer_range(req, body.size()) == RangeAnswer::unsatisfiable) {
    res.status = 416;
    res.set_header("Content-Range", "bytes */" + std::to_string(body.size()));
    return;
  }
  if (packed) res.set_header("Content-Encoding", "gzip");
  // A provider of known length: the library sends the bytes as they are, compressing
  // nothing again.
  res.set_content_provider(body.size(), file.content_type,
                           [&body, keep](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                             if (offset > body.size() || length > body.size() - offset)
                               return false;  // never the memory beyond
                             sink.write(body.data() + offset, length);
                             return true;
                           });
}

// An answer the server writes for REQ: sent whole, whatever Range asks.
void send_text(const Request& req, Response& res, int status, const std::string& text,
               const char* type = "text/plain; charset=utf-8") {
  ignore_range(req);
  res.status = status;
  res.set_content(text, type);
}

// The value of one field of a form body (application/x-www-form-urlencoded).
std::string form_field(const std::string& body, const std::string& name) {
  std::size_t at = 0;
  while (at <= body.size()) {
    std::size_t end = body.find('&', at);
    if (end == std::string::npos) end = body.size();
    std::string pair = body.substr(at, end - at);
    std::size_t eq = pair.find('=');
    std::string key = httplib::detail::decode_url(pair.substr(0, eq), true);
    if (key == name) return eq == std::string::npos ? "" : httplib::detail::decode_url(pair.substr(eq + 1), true);
    at = end + 1;
  }
  return "";
}

bool valid_port_text(const std::string& text, int& port) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  port = std::stoi(text);
  return port <= 65535;
}

// The addresses a child can type to reach a server bound to BIND.
std::vector<std::string> addresses_to_type(const std::string& bind) {
  if (bind != "0.0.0.0") return {bind};
  std::vector<std::string> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) == 0) {
    for (ifaddrs* a = list; a; a = a->ifa_next) {
      if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || !(a->ifa_flags & IFF_UP) ||
          (a->ifa_flags & IFF_LOOPBACK))
        continue;
      char text[INET_ADDRSTRLEN];
      if (inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, text, sizeof text)) {
        if (std::find(out.begin(), out.end(), text) == out.end()) out.push_back(text);
      }
    }
    freeifaddrs(list);
  }
  out.push_back("127.0.0.1");
  return out;
}

// The library listens with a backlog of 5 connections: a class opening its pages at once
// would overflow it, and each connection dropped waits a second or more to be tried again.
// Listening again on the same socket makes the backlog deeper.
void deepen_backlog(int port) {
  for (int fd = 0; fd < 1024; ++fd) {
    int listening = 0;
    socklen_t size = sizeof listening;
    if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening) continue;
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 && address.sin_family == AF_INET &&
        ntohs(address.sin_port) == port)
      ::listen(fd, SOMAXCONN);
  }
}

// Every child scores.DAT or the history knows, by class and name.
std::vector<Child> known_children(const std::vector<ClassRow>& rows, const std::vector<HistoryRow>& history) {
  std::set<std::pair<std::string, std::string>> seen;
  for (const ClassRow& r : rows) seen.insert({r.label, r.name});
  for (const HistoryRow& h : history) seen.insert({h.label, h.name});
  std::vector<Child> out;
  for (const auto& [label, name] : seen) out.push_back({label, name});
  return out;
}

// Everything the running server shares between its request threads.
class ClassServer {
 public:
  ClassServer(const ServeOptions& options, StaticFiles site, StaticFiles teacher)
      : options_(options),
        site_(std::move(site)),
        teacher_(std::move(teacher)),
        site_policy_(site_content_policy(site_.find("/") ? site_.find("/")->bytes : "")) {}

  void install(httplib::Server& http) {
    // Every request that changes something: only from the server's own pages.
    auto own_pages_only = [this](void (ClassServer::*handler)(const Request&, Response&)) {
      return [this, handler](const Request& req, Response& res) {
        if (std::string why = foreign_origin(req); !why.empty())
          return send_text(req, res, 403, "Refused: " + why + "\n");
        (this->*handler)(req, res);
      };
    };
    http.Post("/api/record", own_pages_only(&ClassServer::take_recording));
    http.Post("/api/playing", own_pages_only(&ClassServer::take_playing));
    http.Post("/teacher/login", own_pages_only(&ClassServer::log_in));
    http.Post("/teacher/logout", own_pages_only(&ClassServer::log_out));
    http.Post("/teacher/assignment", own_pages_only(&ClassServer::set_assignment));
    http.Post("/teacher/assignment/remove", own_pages_only(&ClassServer::remove_assignment));
    http.Post("/teacher/list/(load|rename|merge|remove|archive|undo)", own_pages_only(&ClassServer::change_class_list));
    http.Get("/api/assignment", [this](const Request& req, Response& res) { send_assignment(req, res); });
    http.Get("/teacher/login", [this](const Request& req, Response& res) { show_login(req, res, 200, ""); });
    http.Get("/teacher(/.*)?", [this](const Request& req, Response& res) { teacher_get(req, res); });
    http.Get(".*", [this](const Request& req, Response& res) {
      res.set_header("Content-Security-Policy", site_policy_);
      const StaticFile* file = site_.find(req.path);
      if (!file && req.path.starts_with(voice_prefix)) return send_voice_file(req, res);
      if (!file) return send_text(req, res, 404, "Not found\n");
      send_file(*file, req, res, "no-cache");
    });
  }

 private:
  // The read-aloud's voice files (megabytes, fetched only by a page whose speech is on) are
  // read from the site's folder when asked for, not held in memory with the page: one
  // name of plain characters in that folder, nothing else.
  void send_voice_file(const Request& req, Response& res) {
    const std::string name = req.path.substr(voice_prefix.size());
    const bool plain = !name.empty() && name.size() <= 64 && name.front() != '.' &&
                       name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-") ==
                           std::string::npos;
    const std::filesystem::path path = options_.site / "speech" / name;
    std::error_code ec;
    if (!plain || std::filesystem::is_symlink(path, ec) || !std::filesystem::is_regular_file(path, ec))
      return send_text(req, res, 404, "Not found\n");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) return send_text(req, res, 404, "Not found\n");
    // Compressed quickly: each asking device gets it once and keeps it (the browser's cache).
    auto file = std::make_shared<const StaticFile>(make_static_file(name, bytes.str(), 1));
    send_file(*file, req, res, "no-cache", true, file);
  }

  void take_recording(const Request& req, Response& res) {
    // Any other type would let a page of another site send a recording without asking.
    if (!json_content(req)) return send_text(req, res, 415, "a recording is sent as application/json\n");
    std::string error;
    SentRecording r;
    if (!parse_recording(req.body, recording_clock(std::time(nullptr)), r, &error))
      return send_text(req, res, 400, error + "\n");
    RecordingOutcome outcome = recorder_.record(std::move(r));
    if (!outcome.results_error.empty()) {
      std::cerr << "slate: results not saved: " << outcome.results_error << "\n";
      return send_text(req, res, 500, "results not saved\n");
    }
    if (!outcome.history_error.empty() && !history_error_said_.exchange(true))
      std::cerr << "slate: history not kept: " << outcome.history_error << "\n";
    send_text(req, res, 200, "{\"recorded\":true}", "application/json");
  }

  // True when REQ may change what the teacher keeps: JSON, from the teacher's session, with
  // the page token only the teacher's page of that session was given (so another page's
  // form or script of the same server cannot post it); else answered with the refusal.
  bool teacher_change(const Request& req, Response& res) {
    res.set_header("Cache-Control", "no-store");
    if (!json_content(req)) {
      send_text(req, res, 415, "a change is sent as application/json\n");
      return false;
    }
    const std::string session = cookie_value(req.get_header_value("Cookie"), session_cookie_name);
    if (!sessions_.valid(session)) {
      send_text(req, res, 401, "The teacher's passcode is needed: open /teacher/login\n");
      return false;
    }
    if (!sessions_.valid_change(session, req.get_header_value(page_token_header))) {
      send_text(req, res, 403, "Refused: the change did not come from the teacher's page\n");
      return false;
    }
    return true;
  }

  void set_assignment(const Request& req, Response& res) {
    if (!teacher_change(req, res)) return;
    RecordingClock now = recording_clock(std::time(nullptr));
    Assignment a;
    a.date = now.date;
    a.time = now.time;
    std::string error;
    if (!parse_assignment(req.body, a, &error)) return send_text(req, res, 400, error + "\n");
    recorder_.read([&] { a.id = History(options_.folder).set_assignment(a); });
    send_text(req, res, 200, assignment_json(a), "application/json");
  }

  void remove_assignment(const Request& req, Response& res) {
    if (!teacher_change(req, res)) return;
    int id = parse_assignment_id(req.body);
    if (id == 0) return send_text(req, res, 400, "the body is not {\"id\": N}\n");
    bool removed = false;
    recorder_.read([&] { removed = History(options_.folder).remove_assignment(id); });
    if (!removed) return send_text(req, res, 404, "no such assignment\n");
    send_text(req, res, 200, "{\"removed\":true}", "application/json");
  }

  // A change of the class list or of its children, from the teacher's page: JSON of
  // {"csv"} (load), {"label", "name", "new_name"} (rename), {"label", "name", "into"}
  // (merge), {"label", "name"} (remove), {"label"} (archive) or {} (undo).
  void change_class_list(const Request& req, Response& res) {
    if (!teacher_change(req, res)) return;
    const std::string what = req.matches[1];
    nlohmann::json j = nlohmann::json::parse(req.body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return send_text(req, res, 400, "the body is not a JSON object\n");
    auto text = [&](const char* key) {
      auto it = j.find(key);
      return it != j.end() && it->is_string() ? trim_trailing_blanks(it->get<std::string>()) : std::string();
    };
    const std::string today = recording_clock(std::time(nullptr)).date;
    std::string error;
    std::vector<Child> list;
    if (what == "load" && !parse_class_list(text("csv"), list, &error)) return send_text(req, res, 400, error + "\n");
    recorder_.read([&] {
      try {
        History kept(options_.folder);
        if (what == "load")
          error = kept.load_class_list(list, today);
        else if (what == "rename")
          error = kept.rename_child(text("label"), text("name"), text("new_name"), today);
        else if (what == "merge")
          error = kept.merge_children(text("label"), text("name"), text("into"), today);
        else if (what == "remove")
          error = kept.remove_child(text("label"), text("name"), today);
        else if (what == "archive")
          error = kept.archive_class(text("label"), archive_folder(options_.folder / "archive", text("label"), today),
                                     today);
        else
          error = kept.undo(today);
      } catch (const std::exception& e) {
        error = e.what();
      }
    });
    if (!error.empty()) return send_text(req, res, 409, error + "\n");
    send_text(req, res, 200, "{\"changed\":true}", "application/json");
  }

  // The work set for the child of ?class=&name=, for its device: no session, as the
  // recording needs none; it tells only what the teacher set for the name typed.
  void send_assignment(const Request& req, Response& res) {
    res.set_header("Cache-Control", "no-store");
    std::string label = trim_trailing_blanks(req.get_param_value("class"));
    std::string name = trim_trailing_blanks(req.get_param_value("name"));
    if (name.empty() || static_cast<std::size_t>(text_cells(name)) > max_name_length ||
        static_cast<std::size_t>(text_cells(label)) > max_label_length)
      return send_text(req, res, 400, "class and name are those a results record keeps\n");
    // Only the history is read, as it is (WAL: beside the recordings being written under
    // the folder's lock, not after them), through one connection kept open: a class asks
    // this before every lesson, and a history opened afresh by forty devices at once makes
    // them queue to rebuild its index. With no history yet, nothing has been set.
    std::optional<Assignment> a;
    try {
      std::lock_guard hold(assignment_reader_mutex_);
      std::error_code ec;
      if (!assignment_reader_ && std::filesystem::exists(options_.folder / "history.db", ec))
        assignment_reader_ = std::make_unique<History>(options_.folder, History::ReadOnly{});
      if (assignment_reader_) a = assignment_reader_->assignment_for(label, name);
    } catch (const std::exception& e) {
      std::lock_guard hold(assignment_reader_mutex_);
      assignment_reader_.reset();  // opened again for the next question
      return send_text(req, res, 503, std::string("the history cannot be read: ") + e.what() + "\n");
    }
    send_text(req, res, 200, assignment_answer(a), "application/json");
  }

  // A page says its child started or left a tutor: checked as a recording is.
  void take_playing(const Request& req, Response& res) {
    if (!json_content(req)) return send_text(req, res, 415, "it is sent as application/json\n");
    Playing p;
    bool playing = false;
    std::string error;
    if (!parse_playing(req.body, p, playing, &error)) return send_text(req, res, 400, error + "\n");
    if (playing)
      now_playing_.start(p);
    else
      now_playing_.stop(p);
    send_text(req, res, 200, "{\"taken\":true}", "application/json");
  }

  bool has_session(const Request& req) {
    return sessions_.valid(cookie_value(req.get_header_value("Cookie"), session_cookie_name));
  }

  // The language the teacher chose on the page, else the browser's.
  static const Catalog& language_of(const Request& req) {
    return teacher_language(cookie_value(req.get_header_value("Cookie"), teacher_language_cookie),
                            req.get_header_value("Accept-Language"));
  }

  // MESSAGE is English, translated here into the teacher's language.
  void show_login(const Request& req, Response& res, int status, const char* message) {
    const Catalog& language = language_of(req);
    res.set_header("Cache-Control", "no-store");
    res.set_header("Content-Security-Policy", teacher_content_policy());
    res.set_header("Vary", "Accept-Language, Cookie");
    if (!passcode_is_set(options_.folder))
      return send_text(req, res, 403, no_passcode_page(language), "text/html; charset=utf-8");
    send_text(req, res, status, login_page(*message ? trc_in(language, "teacher page", message) : "", language),
              "text/html; charset=utf-8");
  }

  void log_in(const Request& req, Response& res) {
    if (!passcode_is_set(options_.folder)) return show_login(req, res, 403, "");
    std::string passcode = form_field(req.body, "passcode");
    auto outcome = login_gate_.attempt(req.remote_addr, [&] { return check_passcode(options_.folder, passcode); });
    if (outcome == LoginGate::Outcome::busy)
      // TRANSLATORS: on the teacher's login page, when many devices try passcodes at once.
      return show_login(req, res, 429,
                        marked("teacher page", "Too many tries at once. Wait a moment, then try again."));
    if (outcome == LoginGate::Outcome::wrong)
      // TRANSLATORS: on the teacher's login page, after a wrong passcode.
      return show_login(req, res, 401, marked("teacher page", "That passcode is not right."));
    res.set_header("Set-Cookie", session_cookie(sessions_.open()));
    res.set_header("Cache-Control", "no-store");
    res.set_redirect("/teacher", 303);
  }

  void log_out(const Request& req, Response& res) {
    sessions_.close(cookie_value(req.get_header_value("Cookie"), session_cookie_name));
    res.set_header("Set-Cookie", session_cookie(""));
    res.set_redirect("/teacher/login", 303);
  }

  void teacher_get(const Request& req, Response& res) {
    res.set_header("Cache-Control", "no-store");
    res.set_header("X-Frame-Options", "DENY");
    res.set_header("Content-Security-Policy", teacher_content_policy());
    if (!has_session(req)) {
      if (req.path == "/teacher" || req.path == "/teacher/") return res.set_redirect("/teacher/login", 303);
      return send_text(req, res, 401, "The teacher's passcode is needed: open /teacher/login\n");
    }
    if (req.path == "/teacher/") return res.set_redirect("/teacher", 303);
    if (req.path == "/teacher/class.json") return send_class(req, res);
    if (req.path == "/teacher/lesson.json") return send_lesson(req, res);
    if (req.path == "/teacher/texts.json") {
      res.set_header("Vary", "Accept-Language, Cookie");
      return send_text(req, res, 200, teacher_texts_json(language_of(req)), "application/json");
    }
    if (req.path == "/teacher/problems.csv") {
      std::string csv;
      recorder_.read([&] { csv = problems_csv(History(options_.folder).problems()); });
      res.set_header("Content-Disposition", "attachment; filename=\"problems.csv\"");
      return send_text(req, res, 200, csv, "text/csv; charset=utf-8");
    }
    if (req.path == "/teacher/results.csv" || req.path == "/teacher/history.csv") {
      std::string csv;
      recorder_.read([&] {
        csv = req.path == "/teacher/results.csv" ? results_csv(class_table(options_.folder))
                                                 : history_csv(History(options_.folder).rows());
      });
      res.set_header("Content-Disposition", req.path == "/teacher/results.csv"
                                                ? "attachment; filename=\"results.csv\""
                                                : "attachment; filename=\"history.csv\"");
      return send_text(req, res, 200, csv, "text/csv; charset=utf-8");
    }
    const StaticFile* file = teacher_.find(req.path == "/teacher" ? "/teacher.html" : req.path.substr(8));
    if (!file) return send_text(req, res, 404, "Not found\n");
    send_file(*file, req, res, "no-store");
  }

  // The problems of the lesson the query names: ?date=&time=&label=&name=&program=&mode=.
  void send_lesson(const Request& req, Response& res) {
    HistoryRow lesson{req.get_param_value("date"),    req.get_param_value("time"),
                      req.get_param_value("label"),   req.get_param_value("name"),
                      req.get_param_value("program"), std::atoi(req.get_param_value("mode").c_str())};
    std::vector<ProblemRow> problems;
    try {
      History kept(options_.folder);  // WAL: it reads beside the recordings, never waiting for them
      problems = kept.lesson_problems(lesson);
    } catch (const std::exception& e) {
      return send_text(req, res, 500, std::string("The history cannot be read: ") + e.what() + "\n");
    }
    send_text(req, res, 200, lesson_problems_json(problems), "application/json");
  }

  void send_class(const Request& req, Response& res) {
    std::vector<ClassRow> rows;
    std::vector<HistoryRow> history;
    std::string history_error;
    TeacherView view;
    view.page_token = sessions_.page_token(cookie_value(req.get_header_value("Cookie"), session_cookie_name));
    std::vector<Assignment> assignments;
    std::vector<std::pair<int, HistoryRow>> done;
    recorder_.read([&] {
      rows = class_table(options_.folder);
      try {
        History kept(options_.folder);
        history = kept.rows();
        assignments = kept.assignments();
        done = kept.assignment_lessons();
        view.class_list = kept.class_list();
        view.missed_by_divisor = kept.missed_by_divisor(missed_kinds_shown, missed_examples_shown);
        view.missed_by_step = kept.missed_by_step(missed_kinds_shown, missed_examples_shown);
        if (auto step = kept.undo_step(recording_clock(std::time(nullptr)).date)) view.undo = step->what;
      } catch (const std::exception& e) {
        history_error = e.what();
      }
    });
    std::vector<Child> children = known_children(rows, history);
    for (const Child& c : view.class_list)
      if (std::find(children.begin(), children.end(), c) == children.end()) children.push_back(c);
    view.assignments = assignment_progress(assignments, done, children);
    view.help = needs_help(history, assignments);
    view.playing = now_playing_.now();
    view.language = &language_of(req);
    // Polled every few seconds: quick compression; unchanged, it is a 304.
    auto file = std::make_shared<const StaticFile>(
        make_static_file("class.json", class_json(rows, history, history_error, view), 1));
    send_file(*file, req, res, "no-store", false, file);
  }

  ServeOptions options_;
  StaticFiles site_, teacher_;
  std::string site_policy_;
  ServerRecorder recorder_{options_.folder};
  std::atomic<bool> history_error_said_{false};
  TeacherSessions sessions_;
  NowPlaying now_playing_;
  // The history as GET /api/assignment reads it, opened at the first question it can answer.
  std::mutex assignment_reader_mutex_;
  std::unique_ptr<History> assignment_reader_;
  // Each device that tries has its own few places in the queue, and its turn.
  LoginGate login_gate_{std::chrono::seconds(1), 4, 16};
};

// Blocks SIGINT and SIGTERM in this thread and every thread started after it; one thread
// waits for them and stops the server, however soon after the start they come.
class StopOnSignal {
 public:
  explicit StopOnSignal(httplib::Server& http) {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
    waiter_ = std::thread([this, &http] {
      int signal = 0;
      sigwait(&signals_, &signal);
      // A signal before the server listens would find nothing to stop: stop until it has.
      while (!finished_) {
        http.stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
  }
  // Called once the server has stopped listening.
  void finished() { finished_ = true; }
  ~StopOnSignal() {
    finished_ = true;
    pthread_kill(waiter_.native_handle(), SIGTERM);  // wakes the waiter if no signal came
    waiter_.join();
  }

 private:
  sigset_t signals_;
  std::atomic<bool> finished_{false};
  std::thread waiter_;
};

}  // namespace

fs::path find_site_folder() {
  std::vector<fs::path> places;
  if (const char* env = std::getenv("SLATE_WEB_DIR"); env && *env) places.emplace_back(env);
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) places.push_back((self.parent_path() / SLATE_INSTALLED_SITE).lexically_normal());
  if (*SLATE_SOURCE_SITE) places.emplace_back(SLATE_SOURCE_SITE);
  for (const fs::path& p : places)
    if (fs::is_regular_file(p / "index.html", ec)) return p;
  return {};
}

int serve(const ServeOptions& options) {
  StaticFiles site, teacher;
  try {
    for (auto& [name, bytes] : read_folder_files(options.site)) {
      if (name.starts_with("speech/")) continue;  // read when asked for: send_voice_file
      if (name == "index.html") {
        std::size_t head = bytes.find("<head>");
        if (head != std::string::npos)
          bytes.insert(head + 6, std::string("\n") + class_server_marker + class_defaults(options));
      }
      site.add("/" + name, std::move(bytes));
    }
    for (const TeacherFile& f : teacher_files())
      teacher.add(std::string("/") + f.name, std::string(reinterpret_cast<const char*>(f.bytes), f.size));
  } catch (const std::exception& e) {
    std::cerr << "slate: " << e.what() << "\n";
    return 1;
  }
  if (!site.find("/")) {
    std::cerr << "slate: no index.html in " << options.site << "\n";
    return 1;
  }

  // Each thread would keep a heap of its own: a class at once would leave the server
  // holding several times the memory it needs when idle.
  mallopt(M_ARENA_MAX, 2);
  // Connections waiting for their requests take a descriptor each, no thread: allow as many
  // as the system lets this process have.
  if (rlimit files{}; ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
  }
  ConnectionLimits limits;
  limits.max_body_bytes = max_body_bytes;
  GuardedServer http(limits);
  http.set_payload_max_length(max_body_bytes);
  // The address may be taken again at once after a restart, but never shared with a server
  // that still runs (the library's default would let two share the port).
  http.set_socket_options([](socket_t sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // same-origin: nothing is told to other sites, and a browser names the server's own page
  // as the Origin of its form posts (under no-referrer, Chromium sends "null" for them, and
  // the teacher's login would be refused as another site's).
  http.set_default_headers({{"X-Content-Type-Options", "nosniff"}, {"Referrer-Policy", "same-origin"}});
  http.set_error_handler([](const Request&, Response& res) {
    if (res.status == 413) res.status = 400;  // a body too large is a bad request like any other
    // A refused range stays without a body: the library would cut any body to that range.
    if (res.body.empty() && !res.content_provider_ && res.status != 416) {
      res.set_content(res.status == 404   ? "Not found\n"
                      : res.status == 400 ? "Bad request\n"
                                          : "Refused\n",
                      "text/plain; charset=utf-8");
    }
  });
  http.set_exception_handler([](const Request&, Response& res, std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      std::cerr << "slate: " << x.what() << "\n";
    } catch (...) {
    }
    res.status = 500;
    res.set_content("The server could not answer\n", "text/plain; charset=utf-8");
  });
  StopOnSignal stop(http);  // before any other thread starts
  ClassServer server(options, std::move(site), std::move(teacher));
  server.install(http);

  int port = options.port;
  if (port == 0)
    port = http.bind_to_any_port(options.bind);
  else if (!http.bind_to_port(options.bind, port))
    port = -1;
  if (port <= 0) {
    std::cerr << "slate: cannot listen on " << options.bind << " port " << options.port
              << " (in use, or not an address of this machine)\n";
    return 2;
  }
  deepen_backlog(port);
  for (const std::string& address : addresses_to_type(options.bind))
    std::cout << "Slate is at http://" << address << ":" << port << "/\n";
  std::cout << "The teacher's view is at /teacher of the same address. Ctrl+C stops the server." << std::endl;
  if (!passcode_is_set(options.folder))
    std::cerr << "slate: no teacher's passcode is set yet: set one with slate passcode --folder "
              << options.folder.string() << "\n";
  http.listen_after_bind();
  stop.finished();
  return 0;
}

std::string serve_usage() {
  return "usage: slate serve [--port N] [--bind ADDRESS] [--folder DIR]\n"
         "The class server: every device on the network opens Slate in a web browser, and the\n"
         "results of the whole class are kept in one folder, with the teacher's view at /teacher.\n"
         "  --port N          the port to listen on (default " +
         std::to_string(default_server_port) +
         "; 0 picks a free one)\n"
         "  --bind ADDRESS    the address to listen on (default 0.0.0.0, every interface;\n"
         "                    127.0.0.1 keeps the server to this machine)\n"
         "  --folder DIR      where the class's scores.DAT and history are kept (default the\n"
         "                    Slate folder of --home, ~/.local/share/slate)\n"
         "  --language CODE   the page's language for the class, where the browser has none\n"
         "                    chosen (slate --languages lists them; default the browser's)\n"
         "  --notation NAME   how the page writes a division for the class, where the browser has\n"
         "                    none chosen (slate --notations; default the language's)\n";
}

bool set_serve_address(const std::string& port, const std::string& bind, ServeOptions& options, std::string* error) {
  if (!port.empty() && !valid_port_text(port, options.port)) {
    *error = "--port takes a port number from 0 to 65535";
    return false;
  }
  if (!bind.empty()) {
    in_addr parsed{};
    if (inet_pton(AF_INET, bind.c_str(), &parsed) != 1) {
      *error = "--bind takes an IPv4 address such as 127.0.0.1";
      return false;
    }
    options.bind = bind;
  }
  return true;
}

}  // namespace slate::classroom
