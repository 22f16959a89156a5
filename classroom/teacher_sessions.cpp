// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/teacher_sessions.h"

#include <sodium.h>

#include <stdexcept>
#include <thread>

namespace slate::classroom {

namespace {
std::string hex(const unsigned char* bytes, std::size_t n) {
  // One byte more than the digits, for the NUL that sodium_bin2hex writes; pop_back() takes it off
  // again.
  std::string out(2 * n + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), bytes, n);
  out.pop_back();
  return out;
}
}  // namespace

TeacherSessions::TeacherSessions(std::chrono::seconds lifetime, std::size_t max_sessions)
    : lifetime_(lifetime), max_sessions_(max_sessions) {
  if (sodium_init() < 0) throw std::runtime_error("cannot start libsodium");
}

std::string TeacherSessions::key_of(std::string_view token) const {
  unsigned char hash[32];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
  return hex(hash, sizeof hash);
}

std::string TeacherSessions::open() {
  unsigned char random[32];
  randombytes_buf(random, sizeof random);
  std::string token = hex(random, sizeof random);
  std::lock_guard lock(mutex_);
  auto now = Clock::now();
  std::erase_if(opened_, [&](const auto& s) { return now - s.second.at >= lifetime_; });
  while (!opened_.empty() && opened_.size() >= max_sessions_) {
    auto oldest = opened_.begin();
    for (auto it = opened_.begin(); it != opened_.end(); ++it)
      if (it->second.at < oldest->second.at) oldest = it;
    opened_.erase(oldest);
  }
  unsigned char page[32];
  randombytes_buf(page, sizeof page);
  opened_[key_of(token)] = {now, hex(page, sizeof page)};
  return token;
}

bool TeacherSessions::valid(std::string_view token) {
  if (token.size() != 64) return false;
  std::lock_guard lock(mutex_);
  auto it = opened_.find(key_of(token));
  if (it == opened_.end()) return false;
  if (Clock::now() - it->second.at >= lifetime_) {
    opened_.erase(it);
    return false;
  }
  return true;
}

std::string TeacherSessions::page_token(std::string_view token) {
  if (!valid(token)) return "";
  std::lock_guard lock(mutex_);
  auto it = opened_.find(key_of(token));
  return it == opened_.end() ? "" : it->second.page_token;
}

bool TeacherSessions::valid_change(std::string_view token, std::string_view page_token) {
  std::string expected = this->page_token(token);
  return !expected.empty() && page_token.size() == expected.size() &&
         sodium_memcmp(expected.data(), page_token.data(), expected.size()) == 0;
}

void TeacherSessions::close(std::string_view token) {
  std::lock_guard lock(mutex_);
  opened_.erase(key_of(token));
}

std::string session_cookie(const std::string& token) {
  std::string cookie = std::string(session_cookie_name) + "=" + token + "; Path=/teacher; HttpOnly; SameSite=Strict";
  return token.empty() ? cookie + "; Max-Age=0" : cookie;
}

std::string cookie_value(std::string_view header, std::string_view name) {
  while (!header.empty()) {
    std::size_t end = header.find(';');
    std::string_view pair = header.substr(0, end);
    header = end == std::string_view::npos ? std::string_view() : header.substr(end + 1);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    // Splits at the first '=', so a value may hold more of them: "a=b=c" gives "b=c" for "a".
    std::size_t eq = pair.find('=');
    if (eq != std::string_view::npos && pair.substr(0, eq) == name) return std::string(pair.substr(eq + 1));
  }
  return "";
}

LoginGate::LoginGate(std::chrono::milliseconds wrong_delay, int max_waiting_per_client, int max_waiting)
    : wrong_delay_(wrong_delay), max_waiting_per_client_(max_waiting_per_client), max_waiting_(max_waiting) {}

void LoginGate::pass_turn() {
  running_ = false;
  auto next = clients_.end();
  auto before = [](const Client& a, const Client& b) {
    return a.last_turn != b.last_turn ? a.last_turn < b.last_turn
                                      : a.waiting.front().arrived < b.waiting.front().arrived;
  };
  for (auto it = clients_.begin(); it != clients_.end(); ++it)
    if (!it->second.waiting.empty() && (next == clients_.end() || before(it->second, next->second))) next = it;
  if (next == clients_.end()) return;
  *next->second.waiting.front().turn = true;
  next->second.waiting.pop_front();
  --waiting_;
  running_ = true;
  running_client_ = next->first;
  next->second.last_turn = ++turns_;
  turn_.notify_all();
}

LoginGate::Outcome LoginGate::attempt(const std::string& client, const std::function<bool()>& check) {
  {
    std::unique_lock lock(mutex_);
    if (!running_) {
      running_ = true;
      running_client_ = client;
      clients_[client].last_turn = ++turns_;
    } else {
      Client& mine = clients_[client];
      if (static_cast<int>(mine.waiting.size()) >= max_waiting_per_client_ || waiting_ >= max_waiting_) {
        if (mine.waiting.empty() && client != running_client_) clients_.erase(client);
        return Outcome::busy;
      }
      bool my_turn = false;
      mine.waiting.push_back({&my_turn, ++arrivals_});
      ++waiting_;
      turn_.wait(lock, [&] { return my_turn; });
    }
  }
  bool right = false;
  try {
    right = check();
  } catch (...) {
    right = false;
  }
  if (!right) std::this_thread::sleep_for(wrong_delay_);
  {
    std::lock_guard lock(mutex_);
    // A client is remembered while it waits or runs; its last turn counts only then.
    if (auto it = clients_.find(client); it != clients_.end() && it->second.waiting.empty()) clients_.erase(it);
    running_client_.clear();
    pass_turn();
  }
  return right ? Outcome::right : Outcome::wrong;
}

}  // namespace slate::classroom
