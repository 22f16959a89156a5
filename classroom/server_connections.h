// SPDX-License-Identifier: GPL-3.0-or-later
// The class server's connections. One device must not shut the class out by opening many
// connections, by leaving them idle, or by sending a request a byte at a time; so every
// connection waits in one event loop until its request has arrived whole, and only then
// takes a thread to be answered. Each connection has deadlines, and one address may hold
// only a few connections at once.
#pragma once
#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <memory>

namespace slate::classroom {

struct ConnectionLimits {
  std::chrono::milliseconds first_byte{2000};      // from accept to the first byte of a request
  std::chrono::milliseconds whole_request{10000};  // from accept to the last byte of a request
  std::chrono::milliseconds keep_alive{2000};      // from an answer to the next request's first byte
  std::chrono::milliseconds answer{30000};         // to send an answer, from its first byte
  std::size_t per_address = 32;                    // connections one address holds at once
  std::size_t requests_per_connection = 100;
  std::size_t max_body_bytes = 64 * 1024;  // a body longer than this is the library's to refuse
  // Threads answering requests: as many as a class needs always, more while requests wait
  // for one (a school's recordings of one moment are written in one batch only when each
  // has a thread), idle ones ending again.
  std::size_t min_threads = 48;
  std::size_t max_threads = 256;
  std::chrono::milliseconds thread_idle{5000};
};

struct ServerConnection;

// An httplib::Server whose connections are held to LIMITS. Handlers and the library's
// other settings are used as on the library's own server, except its timeouts and
// keep-alive settings, which LIMITS replaces.
class GuardedServer : public httplib::Server {
 public:
  explicit GuardedServer(ConnectionLimits limits = {});
  ~GuardedServer() override;

 private:
  class Running;
  // Called on the listening thread with each accepted socket: admits it or refuses it.
  bool process_and_close_socket(socket_t sock) override;
  // Answers the requests of CONNECTION that have arrived, on a worker thread.
  void answer(std::unique_ptr<ServerConnection> connection);

  ConnectionLimits limits_;
  Running* running_ = nullptr;  // while listening
};

}  // namespace slate::classroom
