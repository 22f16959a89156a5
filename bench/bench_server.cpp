// Devices of a class for bench/measure.py, on a class server already running on
// 127.0.0.1:PORT; each device is a thread with a connection of its own, and all of them
// start at the same moment. Prints JSON on standard output.
//   bench_server record PORT DEVICES LESSONS [SPREAD_MS]
//       LESSONS rounds: in each, every device records one test lesson, all at the same
//       moment, or each at a random moment within SPREAD_MS: {"round_trip_ms": [...]}
//   bench_server page PORT DEVICES PATH...     each device loads the page's files, in
//                                              order, as a browser would: {"seconds": [...]}
#include <httplib.h>

#include <atomic>
#include <barrier>
#include <chrono>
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

httplib::Client device(int port) {
  httplib::Client c("127.0.0.1", port);
  c.set_connection_timeout(10);
  c.set_read_timeout(30);
  c.set_decompress(false);  // the bytes as they travel; a browser unpacks them itself
  return c;
}

void print(const char* name, const std::vector<double>& values, int failed, long bytes) {
  std::printf("{\"%s\": [", name);
  for (std::size_t i = 0; i < values.size(); ++i) std::printf("%s%.6f", i ? ", " : "", values[i]);
  std::printf("], \"failed\": %d, \"bytes\": %ld}\n", failed, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: bench_server record PORT DEVICES LESSONS [SPREAD_MS] | page PORT DEVICES PATH...\n");
    return 2;
  }
  std::string mode = argv[1];
  int port = std::atoi(argv[2]), devices = std::atoi(argv[3]);
  std::vector<double> figures;
  std::mutex lock;
  std::atomic<int> failed{0};
  std::atomic<long> bytes{0};
  std::latch ready(devices);
  std::barrier round(devices);
  int spread_ms = mode == "record" && argc > 5 ? std::atoi(argv[5]) : 0;
  std::vector<std::thread> threads;
  for (int d = 0; d < devices; ++d)
    threads.emplace_back([&, d] {
      httplib::Client c = device(port);
      std::vector<double> mine;
      ready.arrive_and_wait();
      if (mode == "record") {
        std::mt19937 rng(static_cast<unsigned>(d));
        for (int l = 0, lessons = std::atoi(argv[4]); l < lessons; ++l) {
          round.arrive_and_wait();
          if (spread_ms > 0)
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::uniform_int_distribution<int>(0, spread_ms - 1)(rng)));
          std::string body = "{\"label\":\"Bench\",\"name\":\"D" + std::to_string(d) +
                             "\",\"program_slot\":" + std::to_string(1 + l % 3) +
                             ",\"exercise_slot\":" + std::to_string(1 + l % 2) +
                             ",\"problems\":10,\"right\":" + std::to_string(l % 11) + "}";
          auto t = Clock::now();
          auto r = c.Post("/api/record", body, "application/json");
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
    });
  for (auto& t : threads) t.join();
  print(mode == "record" ? "round_trip_ms" : "seconds", figures, failed, bytes);
  return failed ? 1 : 0;
}
