// The teacher's sessions on the class server, and the gate every passcode try goes
// through: one try at a time, a wrong one held back a while before the next.
#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace slate::classroom {

constexpr const char* session_cookie_name = "slate_teacher";

class TeacherSessions {
 public:
  explicit TeacherSessions(std::chrono::seconds lifetime = std::chrono::hours(12), std::size_t max_sessions = 32);
  // Opens a session; its token is 32 random bytes (libsodium) as hex. The oldest session
  // is closed when max_sessions are open.
  std::string open();
  // True when TOKEN names a session opened within its lifetime.
  bool valid(std::string_view token);
  void close(std::string_view token);

 private:
  using Clock = std::chrono::steady_clock;
  std::string key_of(std::string_view token) const;  // only a hash of a token is kept
  std::chrono::seconds lifetime_;
  std::size_t max_sessions_;
  std::mutex mutex_;
  std::map<std::string, Clock::time_point> opened_;
};

// The Set-Cookie value that carries TOKEN to the teacher's pages only, out of reach of
// scripts and of other sites' requests; an empty TOKEN clears the cookie.
std::string session_cookie(const std::string& token);
// The value of cookie NAME in a Cookie header, "" when it has none.
std::string cookie_value(std::string_view header, std::string_view name);

class LoginGate {
 public:
  enum class Outcome { right, wrong, busy };
  LoginGate(std::chrono::milliseconds wrong_delay, int max_waiting);
  // Runs CHECK once no other try runs; after a false answer the gate stays shut for the
  // wrong delay (this try's answer comes after it too). Busy, at once, when max_waiting
  // tries wait already, so tries never tie up the server's threads.
  Outcome attempt(const std::function<bool()>& check);

 private:
  std::chrono::milliseconds wrong_delay_;
  int max_waiting_;
  std::mutex mutex_;
  std::condition_variable free_;
  bool running_ = false;
  int waiting_ = 0;
};

}  // namespace slate::classroom
