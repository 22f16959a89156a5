// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/server_connections.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace slate::classroom {

namespace {

using Clock = std::chrono::steady_clock;

// A request head longer than this is handed to the library unfinished, to be refused.
constexpr std::size_t max_waiting_head_bytes = 16 * 1024;

const char too_many_answer[] =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 38\r\n"
    "Retry-After: 2\r\nConnection: close\r\n\r\nToo many connections from this device\n";

// How many connections each client address holds.
class Addresses {
 public:
  explicit Addresses(std::size_t per_address) : per_address_(per_address) {}
  // False when ADDRESS holds its share already; otherwise counts one more for it.
  bool take(const std::string& address) {
    std::lock_guard hold(mutex_);
    std::size_t& n = open_[address];
    if (n >= per_address_) return false;
    ++n;
    return true;
  }
  void give_back(const std::string& address) {
    std::lock_guard hold(mutex_);
    auto at = open_.find(address);
    if (at != open_.end() && --at->second == 0) open_.erase(at);
  }

 private:
  std::size_t per_address_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::size_t> open_;
};

void address_of(const sockaddr_storage& a, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = "";
  if (a.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(a);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (a.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(a);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

int ms_until(Clock::time_point t) {
  auto ms = std::chrono::ceil<std::chrono::milliseconds>(t - Clock::now()).count();
  return static_cast<int>(std::clamp<decltype(ms)>(ms, 0, 60 * 60 * 1000));
}

// Whether FD becomes ready for EVENTS before BY.
bool wait_for(int fd, short events, Clock::time_point by) {
  for (;;) {
    pollfd p{fd, events, 0};
    int n = ::poll(&p, 1, ms_until(by));
    if (n > 0) return true;
    if (n == 0 || errno != EINTR) return false;
  }
}

// Whether BYTES from FROM hold a whole request: its head, and its body when the head gives
// the body's length. A head that asks to be told to go on (Expect), a body in chunks, or
// a head too long are handed over as they are: the library answers those.
bool whole_request(const std::string& bytes, std::size_t from, std::size_t max_body) {
  std::size_t end = bytes.find("\r\n\r\n", from), gap = 4;
  if (std::size_t bare = bytes.find("\n\n", from); bare < end) end = bare, gap = 2;
  if (end == std::string::npos) return bytes.size() - from > max_waiting_head_bytes;
  std::string head = bytes.substr(from, end - from);
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  if (head.find("\nexpect:") != std::string::npos || head.find("\ntransfer-encoding:") != std::string::npos)
    return true;
  std::size_t at = head.find("\ncontent-length:");
  if (at == std::string::npos) return true;
  at = head.find_first_not_of(" \t", at + 16);
  std::size_t length = 0, digits = 0;
  for (; at < head.size() && head[at] >= '0' && head[at] <= '9' && digits < 12; ++at, ++digits)
    length = length * 10 + static_cast<std::size_t>(head[at] - '0');
  if (digits == 0 || length > max_body) return true;  // the library refuses it
  return bytes.size() - (end + gap) >= length;
}

}  // namespace

// One accepted connection: its socket, the bytes received and not yet read, its deadlines.
// Whoever holds it (the waiting room or a worker) is the only one to touch it; it closes
// its socket and gives its address's share back when it goes.
struct ServerConnection {
  ServerConnection(int fd, Addresses& addresses) : fd(fd), addresses(&addresses) {
    sockaddr_storage a{};
    socklen_t size = sizeof a;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0) address_of(a, peer_ip, peer_port);
    size = sizeof a;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0) address_of(a, local_ip, local_port);
  }
  ~ServerConnection() {
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    if (counted) addresses->give_back(peer_ip);
  }
  ServerConnection(const ServerConnection&) = delete;
  ServerConnection& operator=(const ServerConnection&) = delete;

  std::size_t unread() const { return bytes.size() - read_at; }
  bool has_whole_request(std::size_t max_body) const { return unread() > 0 && whole_request(bytes, read_at, max_body); }
  // The deadlines of the next request, counted from NOW.
  void expect_request(Clock::time_point now, std::chrono::milliseconds first_byte, std::chrono::milliseconds whole) {
    bytes.erase(0, read_at);
    read_at = 0;
    first_byte_by = now + first_byte;
    whole_by = now + whole;
  }
  // When the waiting room gives up on it.
  Clock::time_point due() const { return unread() == 0 ? std::min(first_byte_by, whole_by) : whole_by; }
  // Receives what has arrived, without waiting; false on an error or when the peer has
  // closed its side.
  bool receive() {
    char buffer[16 * 1024];
    for (;;) {
      ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n > 0) {
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (static_cast<std::size_t>(n) < sizeof buffer) return true;
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
      peer_closed = true;
      return false;
    }
  }

  int fd;
  Addresses* addresses;
  bool counted = false;
  std::string peer_ip, local_ip;
  int peer_port = 0, local_port = 0;
  std::string bytes;
  std::size_t read_at = 0;
  Clock::time_point first_byte_by, whole_by, waiting_due;
  std::size_t requests = 0;
  bool peer_closed = false;
};

namespace {

// The library's view of one request and its answer on a connection: reads come first from
// the bytes the waiting room received, and no read or write waits past its deadline.
class ConnectionStream : public httplib::Stream {
 public:
  ConnectionStream(ServerConnection& c, std::chrono::milliseconds answer) : c_(c), answer_(answer) {}

  bool is_readable() const override { return c_.unread() > 0 || wait_for(c_.fd, POLLIN, c_.whole_by); }
  bool is_writable() const override { return wait_for(c_.fd, POLLOUT, write_by()); }

  ssize_t read(char* ptr, size_t size) override {
    if (c_.unread() == 0) {
      if (c_.peer_closed) return 0;
      while (c_.unread() == 0) {
        if (!wait_for(c_.fd, POLLIN, c_.whole_by)) return -1;  // the request's time is up
        if (!c_.receive() && c_.unread() == 0) return c_.peer_closed ? 0 : -1;
      }
    }
    std::size_t n = std::min(size, c_.unread());
    c_.bytes.copy(ptr, n, c_.read_at);
    c_.read_at += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    std::size_t sent = 0;
    while (sent < size) {
      ssize_t n = ::send(c_.fd, ptr + sent, size - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
      if (n > 0) {
        sent += static_cast<std::size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        if (!wait_for(c_.fd, POLLOUT, write_by())) return -1;  // the answer's time is up
      } else {
        return -1;
      }
    }
    return static_cast<ssize_t>(size);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = c_.peer_ip;
    port = c_.peer_port;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = c_.local_ip;
    port = c_.local_port;
  }
  socket_t socket() const override { return c_.fd; }

 private:
  // The answer's deadline starts with its first write.
  Clock::time_point write_by() const {
    if (!writing_) writing_ = Clock::now() + answer_;
    return *writing_;
  }

  ServerConnection& c_;
  std::chrono::milliseconds answer_;
  mutable std::optional<Clock::time_point> writing_;
};

// Threads that answer whole requests: at least MIN, more while connections wait, up to MAX;
// a thread idle for a while beyond the minimum ends.
class Workers {
 public:
  using Job = std::function<void(std::unique_ptr<ServerConnection>)>;
  Workers(const ConnectionLimits& limits, Job job) : limits_(limits), job_(std::move(job)) {
    for (alive_ = 0; alive_ < limits_.min_threads;) {
      ++alive_;
      spawn();
    }
  }
  ~Workers() { stop(); }

  // Hands CONNECTION to a thread; with none idle, starts one if it may.
  void add(std::unique_ptr<ServerConnection> connection) {
    bool more = false;
    {
      std::lock_guard hold(mutex_);
      if (stopping_) return;  // closed as it goes
      queue_.push_back(std::move(connection));
      if (queue_.size() > alive_ - busy_ && alive_ < limits_.max_threads) {
        ++alive_;
        more = true;
      }
    }
    wake_.notify_one();
    if (more) spawn();
  }

  // Finishes the requests being answered, closes those waiting, and ends every thread.
  void stop() {
    std::map<std::thread::id, std::thread> threads;
    {
      std::lock_guard hold(mutex_);
      stopping_ = true;
      queue_.clear();
      threads.swap(threads_);
    }
    wake_.notify_all();
    for (auto& [id, t] : threads) t.join();
  }

 private:
  // Starts a thread counted in alive_ already. Started without the lock: the threads at
  // work go on taking connections meanwhile.
  void spawn() {
    std::thread t;
    try {
      t = std::thread([this] { run(); });
    } catch (const std::system_error&) {
      // No more threads just now: the requests wait for those there are.
      std::lock_guard hold(mutex_);
      if (--alive_ == 0) throw;
      return;
    }
    std::vector<std::thread> ended;
    {
      std::lock_guard hold(mutex_);
      for (auto id = ended_.begin(); id != ended_.end();) {
        auto at = threads_.find(*id);
        if (at == threads_.end()) {
          ++id;
          continue;
        }
        ended.push_back(std::move(at->second));
        threads_.erase(at);
        id = ended_.erase(id);
      }
      if (!stopping_) threads_.emplace(t.get_id(), std::move(t));
    }
    for (auto& e : ended) e.join();  // each has left its loop and only returns
    if (t.joinable()) t.join();      // started as the workers stopped: it ends at once
  }

  void run() {
    std::unique_lock hold(mutex_);
    for (;;) {
      if (!queue_.empty()) {
        auto connection = std::move(queue_.front());
        queue_.pop_front();
        ++busy_;
        hold.unlock();
        job_(std::move(connection));
        hold.lock();
        --busy_;
        continue;
      }
      if (stopping_) return;
      bool woken = wake_.wait_for(hold, limits_.thread_idle, [&] { return stopping_ || !queue_.empty(); });
      if (!woken && alive_ > limits_.min_threads) {
        --alive_;
        ended_.push_back(std::this_thread::get_id());
        return;
      }
    }
  }

  const ConnectionLimits& limits_;
  Job job_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::unique_ptr<ServerConnection>> queue_;
  std::map<std::thread::id, std::thread> threads_;
  std::vector<std::thread::id> ended_;  // threads that have left their loop, to be joined
  std::size_t alive_ = 0, busy_ = 0;
  bool stopping_ = false;
};

// The connections waiting for a request to arrive whole, in one event loop: each goes to
// the workers once it has, and is closed when its deadline passes first.
class WaitingRoom {
 public:
  WaitingRoom(const ConnectionLimits& limits, Workers& workers)
      : limits_(limits),
        workers_(workers),
        epoll_(::epoll_create1(EPOLL_CLOEXEC)),
        wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (epoll_ < 0 || wake_ < 0) throw std::runtime_error("the server cannot wait for connections");
    epoll_event e{};
    e.events = EPOLLIN;
    e.data.fd = wake_;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &e);
    thread_ = std::thread([this] { run(); });
  }
  ~WaitingRoom() {
    stop();
    ::close(epoll_);
    ::close(wake_);
  }

  // Takes CONNECTION in (from any thread) until its next request has arrived whole.
  void add(std::unique_ptr<ServerConnection> connection) {
    {
      std::lock_guard hold(mutex_);
      if (stopping_) return;  // closed as it goes
      arriving_.push_back(std::move(connection));
    }
    wake();
  }

  // Closes every connection waiting and ends the loop.
  void stop() {
    {
      std::lock_guard hold(mutex_);
      if (stopping_) return;
      stopping_ = true;
      arriving_.clear();
    }
    wake();
    thread_.join();
  }

 private:
  void wake() {
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_, &one, sizeof one);
  }

  void run() {
    std::vector<epoll_event> events(256);
    for (;;) {
      int timeout_ms = due_.empty() ? -1 : ms_until(due_.begin()->first);
      int n = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), timeout_ms);
      if (n < 0 && errno != EINTR) break;
      // Woken or not, the wake-ups so far are taken before the arrivals they announce.
      uint64_t wakes;
      [[maybe_unused]] ssize_t got = ::read(wake_, &wakes, sizeof wakes);
      std::vector<std::unique_ptr<ServerConnection>> arrived;
      {
        std::lock_guard hold(mutex_);
        if (stopping_) break;
        arrived.swap(arriving_);
      }
      for (auto& c : arrived) take(std::move(c));
      for (int i = 0; i < n; ++i) {
        int fd = events[static_cast<std::size_t>(i)].data.fd;
        auto at = waiting_.find(fd);
        if (at != waiting_.end()) received(at->second);
      }
      for (auto now = Clock::now(); !due_.empty() && due_.begin()->first <= now;)
        leave(due_.begin()->second);  // its time is up: closed
    }
    for (auto& [fd, c] : waiting_) ::epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
    waiting_.clear();
    due_.clear();
  }

  void take(std::unique_ptr<ServerConnection> c) {
    int fd = c->fd;
    epoll_event e{};
    e.events = EPOLLIN | EPOLLRDHUP;
    e.data.fd = fd;
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &e) != 0) return;  // closed
    c->waiting_due = c->due();
    due_.emplace(c->waiting_due, fd);
    waiting_.emplace(fd, std::move(c));
  }

  // Takes the connection of FD out of the room, to be closed or answered.
  std::unique_ptr<ServerConnection> leave(int fd) {
    auto at = waiting_.find(fd);
    std::unique_ptr<ServerConnection> c = std::move(at->second);
    waiting_.erase(at);
    due_.erase({c->waiting_due, fd});
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
    return c;
  }

  void received(std::unique_ptr<ServerConnection>& c) {
    bool open = c->receive();
    if (c->has_whole_request(limits_.max_body_bytes) || (c->peer_closed && c->unread() > 0)) {
      workers_.add(leave(c->fd));
    } else if (!open) {
      leave(c->fd);  // gone before a whole request: closed
    } else if (c->due() != c->waiting_due) {
      due_.erase({c->waiting_due, c->fd});
      c->waiting_due = c->due();
      due_.emplace(c->waiting_due, c->fd);
    }
  }

  const ConnectionLimits& limits_;
  Workers& workers_;
  int epoll_, wake_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<ServerConnection>> arriving_;
  bool stopping_ = false;
  std::unordered_map<int, std::unique_ptr<ServerConnection>> waiting_;  // by socket, in the loop's thread only
  std::set<std::pair<Clock::time_point, int>> due_;
  std::thread thread_;
};

}  // namespace

// What a listening server runs, in place of the library's thread pool: the library's
// listening loop hands each accepted socket to process_and_close_socket at once, on its
// own thread, through enqueue.
class GuardedServer::Running : public httplib::TaskQueue {
 public:
  explicit Running(GuardedServer& server)
      : server_(server),
        addresses(server.limits_.per_address),
        workers(server.limits_, [&server](std::unique_ptr<ServerConnection> c) { server.answer(std::move(c)); }),
        room(server.limits_, workers) {
    server_.running_ = this;
  }
  ~Running() override {
    shutdown();
    server_.running_ = nullptr;
  }
  void enqueue(std::function<void()> fn) override { fn(); }
  void shutdown() override {
    stopping = true;
    room.stop();
    workers.stop();
  }

  GuardedServer& server_;
  Addresses addresses;
  std::atomic<bool> stopping{false};
  Workers workers;
  WaitingRoom room;
};

GuardedServer::GuardedServer(ConnectionLimits limits) : limits_(limits) {
  new_task_queue = [this] { return new Running(*this); };
  // What the library's answers say of the keep-alive.
  set_keep_alive_timeout(
      std::max<time_t>(1, std::chrono::duration_cast<std::chrono::seconds>(limits_.keep_alive).count()));
  set_keep_alive_max_count(limits_.requests_per_connection);
}

GuardedServer::~GuardedServer() = default;

bool GuardedServer::process_and_close_socket(socket_t sock) {
  auto c = std::make_unique<ServerConnection>(sock, running_->addresses);
  if (!running_->addresses.take(c->peer_ip)) {
    // Refused at once, without reading what it sent: it holds no thread and no share.
    [[maybe_unused]] ssize_t n = ::send(sock, too_many_answer, sizeof too_many_answer - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    return false;
  }
  c->counted = true;
  int yes = 1;  // an answer's head and body go out as written, not held back for the head's ack
  ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  c->expect_request(Clock::now(), limits_.first_byte, limits_.whole_request);
  running_->room.add(std::move(c));
  return true;
}

void GuardedServer::answer(std::unique_ptr<ServerConnection> c) {
  for (;;) {
    bool last = ++c->requests >= limits_.requests_per_connection || running_->stopping;
    bool closed_by_peer = false;
    ConnectionStream stream(*c, limits_.answer);
    if (!process_request(stream, last, closed_by_peer, nullptr) || last || closed_by_peer || c->peer_closed) return;
    c->expect_request(Clock::now(), limits_.keep_alive, limits_.whole_request);
    if (!c->has_whole_request(limits_.max_body_bytes)) return running_->room.add(std::move(c));
    // The next request came with this one: answered by this thread at once.
  }
}

}  // namespace slate::classroom
