// SPDX-License-Identifier: GPL-3.0-or-later
// The server's connections on a small server of their own, with short deadlines: each
// address's share of connections, the deadlines that close idle and trickling ones, the
// requests that follow one another on one connection, and the threads that answer them.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "classroom/server_connections.h"

namespace slate::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

classroom::ConnectionLimits short_limits() {
  classroom::ConnectionLimits l;
  l.first_byte = milliseconds(300);
  l.whole_request = milliseconds(1000);
  l.keep_alive = milliseconds(300);
  l.answer = milliseconds(1000);
  l.per_address = 3;
  l.min_threads = 2;
  l.max_threads = 64;
  l.thread_idle = milliseconds(200);
  return l;
}

// A server on 127.0.0.1 answering GET /hi with "hello", POST /echo with its body, and
// whatever MORE adds.
struct SmallServer {
  explicit SmallServer(const std::function<void(httplib::Server&)>& more = nullptr) : http(short_limits()) {
    if (more) more(http);
    http.Get("/hi", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    http.Post("/echo",
              [](const httplib::Request& req, httplib::Response& res) { res.set_content(req.body, "text/plain"); });
    port = http.bind_to_any_port("127.0.0.1");
    listening = std::thread([this] { http.listen_after_bind(); });
  }
  ~SmallServer() {
    http.stop();
    listening.join();
  }
  classroom::GuardedServer http;
  int port = 0;
  std::thread listening;
};

// A raw connection to 127.0.0.1:PORT from FROM.
class Connection {
 public:
  Connection(int port, const char* from) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in local{}, to{};
    local.sin_family = to.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0)
      ADD_FAILURE() << "cannot connect from " << from;
  }
  ~Connection() { ::close(fd_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool send(const std::string& bytes) {
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // What arrives within WAIT, until the server closes the connection, or until what
  // arrived holds UNTIL.
  std::string receive(milliseconds wait, const std::string& until = "") {
    std::string got;
    for (auto by = Clock::now() + wait; !closed_ && (until.empty() || got.find(until) == std::string::npos);) {
      pollfd p{fd_, POLLIN, 0};
      auto left = std::chrono::duration_cast<milliseconds>(by - Clock::now()).count();
      if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) != 1) break;
      char buffer[4096];
      ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) {
        closed_ = true;
        break;
      }
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }
  // Reads until the server closes the connection (at most WAIT); how long that took.
  milliseconds time_to_close(milliseconds wait) {
    auto start = Clock::now();
    receive(wait);
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
  }
  bool closed() const { return closed_; }

 private:
  int fd_;
  bool closed_ = false;
};

const std::string get_hi = "GET /hi HTTP/1.1\r\nHost: x\r\n\r\n";
std::string post_echo(const std::string& body) {
  return "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ServerConnections, OneAddressHoldsOnlyItsShareWhileAnotherIsServed) {
  SmallServer server;
  std::vector<std::unique_ptr<Connection>> idle;
  for (int i = 0; i < 3; ++i) idle.push_back(std::make_unique<Connection>(server.port, "127.0.0.3"));
  // The next from the same address is refused at once; another address is answered.
  Connection excess(server.port, "127.0.0.3");
  std::string refused = excess.receive(milliseconds(500));
  EXPECT_EQ(refused.rfind("HTTP/1.1 503", 0), 0u) << refused;
  EXPECT_TRUE(excess.closed());
  Connection other(server.port, "127.0.0.4");
  ASSERT_TRUE(other.send(get_hi));
  EXPECT_NE(other.receive(milliseconds(500), "hello").find("\r\n\r\nhello"), std::string::npos);

  // Closed at their deadline, the idle ones give their share back.
  for (auto& c : idle) c->time_to_close(milliseconds(2000));
  for (int i = 0; i < 3; ++i) {
    Connection again(server.port, "127.0.0.3");
    ASSERT_TRUE(again.send(get_hi));
    EXPECT_NE(again.receive(milliseconds(500), "hello").find("\r\n\r\nhello"), std::string::npos) << "try " << i;
  }
}

TEST(ServerConnections, AConnectionIsClosedWhenItsRequestIsNotWholeInTime) {
  SmallServer server;
  struct Case {
    const char* what;
    std::vector<std::string> pieces;  // sent 150 ms apart, the last one again and again
    bool repeat_last;
    long min_ms, max_ms;  // when the server closes it
  } cases[] = {
      {"sends nothing", {}, false, 250, 800},
      {"a header line at a time, forever", {"GET /hi HTTP/1.1\r\n", "X-More: yes\r\n"}, true, 900, 1600},
      {"a head without its body",
       {"POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\n12345"},
       false,
       900,
       1600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Connection conn(server.port, "127.0.0.5");
    auto start = Clock::now();
    std::string got;
    for (std::size_t i = 0; !conn.closed() && Clock::now() - start < milliseconds(3000); ++i) {
      if (i < c.pieces.size())
        conn.send(c.pieces[i]);
      else if (c.repeat_last)
        conn.send(c.pieces.back());
      got += conn.receive(milliseconds(150));
    }
    auto closed_ms = std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
    EXPECT_TRUE(conn.closed());
    EXPECT_EQ(got, "") << "closed without an answer";
    EXPECT_GE(closed_ms, c.min_ms);
    EXPECT_LE(closed_ms, c.max_ms);
  }
}

TEST(ServerConnections, RequestsFollowingOneAnotherOnAConnectionAreAnsweredInOrder) {
  SmallServer server;
  Connection c(server.port, "127.0.0.6");
  // Two at once, then one in pieces (a body arriving after its head), then one after a pause
  // shorter than the keep-alive.
  ASSERT_TRUE(c.send(get_hi + post_echo("first body")));
  std::string got = c.receive(milliseconds(1000), "first body");
  EXPECT_EQ(count(got, "HTTP/1.1 200"), 2u) << got;
  EXPECT_LT(got.find("hello"), got.find("first body")) << got;
  std::string request = post_echo("second body");
  ASSERT_TRUE(c.send(request.substr(0, request.size() - 5)));
  EXPECT_EQ(c.receive(milliseconds(150)), "") << "answered before its body arrived";
  ASSERT_TRUE(c.send(request.substr(request.size() - 5)));
  EXPECT_NE(c.receive(milliseconds(500), "second body").find("second body"), std::string::npos);
  std::this_thread::sleep_for(milliseconds(150));
  ASSERT_TRUE(c.send(get_hi));
  EXPECT_NE(c.receive(milliseconds(500), "hello").find("hello"), std::string::npos);
  EXPECT_FALSE(c.closed());
  // Then, idle past the keep-alive, it is closed.
  EXPECT_LT(c.time_to_close(milliseconds(2000)), milliseconds(800));
  EXPECT_TRUE(c.closed());
}

int threads_of_this_process() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
  return -1;
}

TEST(ServerConnections, ThreadsAreAddedWhileRequestsWaitAndEndWhenIdle) {
  // Requests that are all inside their handler at the same moment: the recorder writes a
  // class's recordings in one batch only when every one of them has a thread.
  constexpr int at_once = 24;
  std::mutex m;
  std::condition_variable all_in;
  int inside = 0;
  SmallServer server([&](httplib::Server& http) {
    http.Get("/together", [&](const httplib::Request&, httplib::Response& res) {
      std::unique_lock hold(m);
      ++inside;
      all_in.notify_all();
      bool together = all_in.wait_for(hold, std::chrono::seconds(5), [&] { return inside >= at_once; });
      res.set_content(together ? "together" : "alone", "text/plain");
    });
  });
  {
    Connection first(server.port, "127.0.7.250");  // the server is listening, its threads started
    first.send(get_hi);
    first.receive(milliseconds(1000), "hello");
  }
  int before = threads_of_this_process();
  std::atomic<int> together{0};
  std::vector<std::thread> devices;
  for (int d = 0; d < at_once; ++d)
    devices.emplace_back([&, d] {
      std::string from = "127.0.7." + std::to_string(d + 1);
      Connection c(server.port, from.c_str());
      c.send("GET /together HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
      if (c.receive(milliseconds(8000), "together").find("together") != std::string::npos) ++together;
    });
  for (auto& d : devices) d.join();
  EXPECT_EQ(together, at_once);
  int after = threads_of_this_process();
  for (auto by = Clock::now() + std::chrono::seconds(3); after > before && Clock::now() < by;) {
    std::this_thread::sleep_for(milliseconds(50));
    after = threads_of_this_process();
  }
  EXPECT_LE(after, before) << "the threads added for the burst end once idle";
}

TEST(ServerConnections, StoppingFinishesTheAnswerUnderWayAndClosesTheWaiting) {
  auto server = std::make_unique<SmallServer>([](httplib::Server& http) {
    http.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(milliseconds(300));
      res.set_content("done", "text/plain");
    });
  });
  Connection idle(server->port, "127.0.0.8"), busy(server->port, "127.0.0.9");
  ASSERT_TRUE(busy.send("GET /slow HTTP/1.1\r\nHost: x\r\n\r\n"));
  std::this_thread::sleep_for(milliseconds(100));
  server.reset();  // stops it
  EXPECT_NE(busy.receive(milliseconds(1000)).find("done"), std::string::npos);
  EXPECT_LT(idle.time_to_close(milliseconds(1000)), milliseconds(200));
  EXPECT_TRUE(idle.closed());
}

}  // namespace
}  // namespace slate::testing
