// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's sessions on the class server, and the gate every passcode try goes
// through: one try at a time, a wrong one held back a while before the next.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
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
  // The page's token of the session TOKEN names (64 hex digits, random, one a session),
  // which every change the teacher's page posts carries; "" when TOKEN names none.
  std::string page_token(std::string_view token);
  // True when TOKEN names a valid session whose page token is PAGE_TOKEN (compared in
  // constant time).
  bool valid_change(std::string_view token, std::string_view page_token);

 private:
  using Clock = std::chrono::steady_clock;
  std::string key_of(std::string_view token) const;  // only a hash of a token is kept
  std::chrono::seconds lifetime_;
  std::size_t max_sessions_;
  std::mutex mutex_;
  struct Opened {
    Clock::time_point at;
    std::string page_token;
  };
  std::map<std::string, Opened> opened_;
};

// The Set-Cookie value that carries TOKEN to the teacher's pages only, out of reach of
// scripts and of other sites' requests; an empty TOKEN clears the cookie.
std::string session_cookie(const std::string& token);
// The value of cookie NAME in a Cookie header, "" when it has none.
std::string cookie_value(std::string_view header, std::string_view name);

// One passcode try at a time, taken in turn from each client address that waits, so that
// one device's flood of tries never keeps another device's try from its turn.
class LoginGate {
 public:
  enum class Outcome { right, wrong, busy };
  LoginGate(std::chrono::milliseconds wrong_delay, int max_waiting_per_client, int max_waiting);
  // Runs CHECK for a try from CLIENT (its address) once no other try runs and its turn has
  // come: the next turn goes to the waiting client whose last turn is the oldest (of two
  // that had none, the one whose try came first), each client's tries in order. After a
  // false answer the gate stays shut for the wrong delay (this try's answer comes after it
  // too). Busy, at once, when CLIENT has max_waiting_per_client tries waiting already, or
  // max_waiting tries wait in all, so tries never tie up the server's threads.
  Outcome attempt(const std::string& client, const std::function<bool()>& check);

 private:
  struct Waiting {
    bool* turn;             // set when its turn has come
    std::uint64_t arrived;  // the order tries came in
  };
  struct Client {
    std::deque<Waiting> waiting;  // oldest first
    std::uint64_t last_turn = 0;  // 0: none while it has waited or run
  };
  void pass_turn();  // to the next waiting try, or opens the gate; with mutex_ held

  std::chrono::milliseconds wrong_delay_;
  int max_waiting_per_client_, max_waiting_;
  std::mutex mutex_;
  std::condition_variable turn_;
  bool running_ = false;
  int waiting_ = 0;
  std::uint64_t turns_ = 0, arrivals_ = 0;
  std::string running_client_;
  std::map<std::string, Client> clients_;  // those that wait, and the one whose try runs
};

}  // namespace slate::classroom
