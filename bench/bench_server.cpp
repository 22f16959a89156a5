// SPDX-License-Identifier: GPL-3.0-or-later
// Devices of a class for bench/measure.py, on a class server already running on
// 127.0.0.1:PORT; each device is a thread with a connection and an address of its own, and
// all of them start at the same moment. Prints JSON on standard output.
//   bench_server record PORT DEVICES LESSONS [SPREAD_MS]
//       LESSONS rounds: in each, every device asks for the work set its child (as a page
//       does after the name and class) and records one test lesson of 10 problems with each
//       problem's detail, naming the work it was given, all at the same moment, or each at
//       a random moment within SPREAD_MS: {"round_trip_ms": [...], "assignment_ms": [...]}
//       (the recordings', the questions')
//   bench_server page PORT DEVICES PATH...     each device loads the page's files, in
//                                              order, as a browser would: {"seconds": [...]}
//   bench_server school PORT DEVICES AT_ONCE SPREAD_MS
//       a school on one server: DEVICES devices, each with a new connection, record one
//       test lesson each, in waves of AT_ONCE at the same moment, the waves spread evenly
//       over SPREAD_MS: {"round_trip_ms": [...]}, each from the connection to the answer
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <httplib.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <latch>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Device D of a class or a school: a connection of its own, from an address of its own
// (127.1.X.Y), as the devices of a school network each have one.
httplib::Client device(int port, int d) {
  httplib::Client c("127.0.0.1", port);
  c.set_connection_timeout(10);
  c.set_read_timeout(30);
  c.set_decompress(false);  // the bytes as they travel; a browser unpacks them itself
  const std::uint32_t address =
      (127u << 24) | (1u << 16) | static_cast<std::uint32_t>(d / 250 << 8) | static_cast<std::uint32_t>(d % 250 + 1);
  c.set_socket_options([address](socket_t sock) {
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(address);
    ::bind(sock, reinterpret_cast<sockaddr*>(&from), sizeof from);
  });
  return c;
}

// A lesson's problems as a page sends them with it: RIGHT of the 10 right, the others
// wrong at a step (step by step) or with a wrong answer, each problem of the tutor's kind.
std::string problem_details(int program_slot, int exercise_slot, int right) {
  static const char* const problems[] = {"56/8", "5254/71", "12.75/2.5"};
  static const char* const answers[] = {R"(["7"])", R"(["0","7","2","4","4"])", R"(["05.1"])"};
  static const char* const steps[] = {"quotient", "product", "subtraction"};
  std::string out = "[";
  for (int p = 0; p < 10; ++p) {
    const bool ok = p < right;
    const std::string step = ok || exercise_slot == 2 || program_slot == 1 ? "" : steps[p % 3];
    out += std::string(p ? "," : "") + R"({"problem":")" + problems[program_slot - 1] + R"(","answers":)" +
           answers[program_slot - 1] + R"(,"right":)" + (ok ? "true" : "false") + R"(,"first_wrong_step":")" + step +
           R"(","skip_count":)" + (p == 3 ? "true" : "false") + R"(,"seconds":)" + std::to_string(4 + p) + ".25}";
  }
  return out + "]";
}

// A lesson of DEVICE's child; ASSIGNMENT_ID > 0 names the work it was started for.
std::string lesson_body(int device, int lesson, int assignment_id = 0) {
  const int program_slot = 1 + lesson % 3, exercise_slot = 1 + lesson % 2, right = lesson % 11;
  return "{\"label\":\"Bench\",\"name\":\"D" + std::to_string(device) +
         "\",\"program_slot\":" + std::to_string(program_slot) + ",\"exercise_slot\":" + std::to_string(exercise_slot) +
         ",\"problems\":10,\"right\":" + std::to_string(right) +
         ",\"problem_details\":" + problem_details(program_slot, exercise_slot, right) +
         (assignment_id > 0 ? ",\"assignment_id\":" + std::to_string(assignment_id) : "") + "}";
}

// The number of the work in an answer of GET /api/assignment; 0 for none.
int given_id(const std::string& answer) {
  const std::size_t at = answer.find("\"id\":");
  return at == std::string::npos ? 0 : std::atoi(answer.c_str() + at + 5);
}

void print_values(const char* name, const std::vector<double>& values) {
  std::printf("\"%s\": [", name);
  for (std::size_t i = 0; i < values.size(); ++i) std::printf("%s%.6f", i ? ", " : "", values[i]);
  std::printf("], ");
}

void print(const char* name, const std::vector<double>& values, int failed, long bytes,
           const std::vector<double>* asked = nullptr) {
  std::printf("{");
  print_values(name, values);
  if (asked) print_values("assignment_ms", *asked);
  std::printf("\"failed\": %d, \"bytes\": %ld}\n", failed, bytes);
}

int school(int port, int devices, int at_once, int spread_ms) {
  const int waves = (devices + at_once - 1) / at_once;
  std::vector<double> figures(static_cast<std::size_t>(devices));
  std::atomic<int> failed{0};
  std::barrier wave(at_once);
  const auto start = Clock::now() + std::chrono::milliseconds(200);  // every thread started by then
  std::vector<std::thread> threads;
  for (int t = 0; t < at_once; ++t)
    threads.emplace_back([&, t] {
      for (int w = 0; w < waves; ++w) {
        wave.arrive_and_wait();  // a wave late behind the one before starts when that one ends
        std::this_thread::sleep_until(start + std::chrono::milliseconds(spread_ms * w / waves));
        if (int d = w * at_once + t; d < devices) {
          auto t0 = Clock::now();
          httplib::Client c = device(port, d);
          auto r = c.Post("/api/record", lesson_body(d, 0), "application/json");
          figures[static_cast<std::size_t>(d)] = ms_since(t0);
          if (!r || r->status != 200) ++failed;
        }
      }
    });
  for (auto& t : threads) t.join();
  print("round_trip_ms", figures, failed, 0);
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr,
                 "usage: bench_server record PORT DEVICES LESSONS [SPREAD_MS] | page PORT DEVICES PATH... | "
                 "school PORT DEVICES AT_ONCE SPREAD_MS\n");
    return 2;
  }
  std::string mode = argv[1];
  int port = std::atoi(argv[2]), devices = std::atoi(argv[3]);
  if (mode == "school") return school(port, devices, std::atoi(argv[4]), argc > 5 ? std::atoi(argv[5]) : 1000);
  std::vector<double> figures, asked;
  std::mutex lock;
  std::atomic<int> failed{0};
  std::atomic<long> bytes{0};
  std::latch ready(devices);
  std::barrier round(devices);
  int spread_ms = mode == "record" && argc > 5 ? std::atoi(argv[5]) : 0;
  std::vector<std::thread> threads;
  for (int d = 0; d < devices; ++d)
    threads.emplace_back([&, d] {
      httplib::Client c = device(port, d);
      std::vector<double> mine, mine_asked;
      const std::string question = "/api/assignment?class=Bench&name=D" + std::to_string(d);
      ready.arrive_and_wait();
      if (mode == "record") {
        std::mt19937 rng(static_cast<unsigned>(d));
        for (int l = 0, lessons = std::atoi(argv[4]); l < lessons; ++l) {
          round.arrive_and_wait();
          if (spread_ms > 0)
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::uniform_int_distribution<int>(0, spread_ms - 1)(rng)));
          auto t = Clock::now();
          auto given = c.Get(question.c_str());
          mine_asked.push_back(ms_since(t));
          if (!given || given->status != 200) ++failed;
          t = Clock::now();
          auto r = c.Post("/api/record", lesson_body(d, l, given ? given_id(given->body) : 0), "application/json");
          mine.push_back(ms_since(t));
          if (!r || r->status != 200) ++failed;
        }
      } else {
        auto t = Clock::now();
        for (int i = 4; i < argc; ++i) {
          auto r = c.Get(argv[i], {{"Accept-Encoding", "gzip, deflate, br"}});
          if (!r || r->status != 200)
            ++failed;
          else
            bytes += static_cast<long>(r->body.size());
        }
        mine.push_back(ms_since(t) / 1000);
      }
      std::lock_guard hold(lock);
      figures.insert(figures.end(), mine.begin(), mine.end());
      asked.insert(asked.end(), mine_asked.begin(), mine_asked.end());
    });
  for (auto& t : threads) t.join();
  if (mode == "record")
    print("round_trip_ms", figures, failed, bytes, &asked);
  else
    print("seconds", figures, failed, bytes);
  return failed ? 1 : 0;
}
