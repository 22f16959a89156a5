// SPDX-License-Identifier: GPL-3.0-or-later
// The console's hot operations: a full screen of text, a large picture in both modes, a
// flood fill of the whole screen, a headless program start to its first key wait, a whole
// headless lesson, a printed worksheet rendered as PDF pages, and a result recorded behind
// a gigabyte of other records.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/launcher.h"
#include "app/registry.h"
#include "common/console.h"
#include "common/notation.h"
#include "common/results_file.h"
#include "menu/handover.h"
#include "platform/headless/headless_device.h"
#include "platform/printer/pdf_pages.h"

namespace {

using namespace slate;

void BM_FullScreenOfText(benchmark::State& state) {
  HeadlessDevice device(0, "01-01-2026");
  Console console(device);
  std::string line(40, 'W');
  for (auto _ : state) {
    for (int r = 1; r <= 25; ++r) {
      console.print_at(r, 1, line);
    }
    benchmark::DoNotOptimize(console.frame().pixels.data());
  }
}
BENCHMARK(BM_FullScreenOfText);

void BM_PutPicture(benchmark::State& state) {
  HeadlessDevice device(0, "01-01-2026");
  Console console(device);
  for (int i = 0; i < 40; ++i) console.draw_line(85 + i, 2, 310 - i, 47, i % 4);
  Picture pic;
  console.get_picture(85, 2, 310, 47, pic);  // 226 x 46, the size of the largest title
  PutMode mode = state.range(0) ? PutMode::xor_ : PutMode::replace;
  for (auto _ : state) {
    console.put_picture(20, 60, pic, mode);
    benchmark::DoNotOptimize(console.frame().pixels.data());
  }
}
BENCHMARK(BM_PutPicture)->Arg(0)->Arg(1);

void BM_FloodFillScreen(benchmark::State& state) {
  HeadlessDevice device(0, "01-01-2026");
  Console console(device);
  int colour = 1;
  for (auto _ : state) {
    console.paint_area(160, 100, colour, 3);
    colour = colour == 1 ? 2 : 1;
  }
}
BENCHMARK(BM_FloodFillScreen);

// A program from its start to the moment it first waits for a key.
void BM_HeadlessStartToFirstKeyWait(benchmark::State& state) {
  const char* program = state.range(0) == 0 ? "longquo" : "menu";
  for (auto _ : state) {
    HeadlessDevice device(36000, "12-20-2026");
    Console console(device);
    HandoverBlock block;
    fill_handover(block);
    block.student_name[1] = "Anna";
    auto p = find_program(suite_registry(), program)(console, block);
    try {
      p->run();
    } catch (const InputEnded&) {
    }
  }
}
BENCHMARK(BM_HeadlessStartToFirstKeyWait)->Arg(0)->Arg(1);

// Runs a program headless from its start with these keys (one character a key); the
// exit status, and the printer stream in *printed.
int run_headless(const std::string& program, const std::string& keys, std::string* printed = nullptr,
                 Notation notation = Notation::bracket) {
  HeadlessDevice device(36000, "12-20-2026");
  for (char k : keys) device.push_key(std::string(1, k));
  Console console(device);
  HandoverBlock block;
  fill_handover(block);
  block.student_name[1] = "Anna";
  block.notation = notation;
  const int status = run_suite(console, block, program, suite_registry());
  if (printed) *printed = device.printed();
  return status;
}

// A folder of its own for the files a run leaves (scores.DAT, the PDF), removed after.
struct ScratchFolder {
  ScratchFolder() : old(std::filesystem::current_path()) {
    path = std::filesystem::temp_directory_path() / ("slate-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    std::filesystem::current_path(path);
  }
  ~ScratchFolder() {
    std::filesystem::current_path(old);
    std::filesystem::remove_all(path);
  }
  std::filesystem::path old, path;
};

// A whole mode-4 lesson of longquo: 10 problems of 5-digit dividends and 3-digit divisors,
// each answered with zeros and the continue prompt's space, then "4" (stop) at the
// closing menu. The results file is read and written as in a real lesson.
void BM_LongquoMode4Lesson(benchmark::State& state) {
  ScratchFolder folder;
  std::string keys = " 41053";
  for (int i = 0; i < 10; ++i) keys += "00000 ";
  keys += "4";
  for (auto _ : state) {
    if (run_headless("longquo", keys) != 0) {
      state.SkipWithError("the lesson did not reach its end");
      break;
    }
  }
}
BENCHMARK(BM_LongquoMode4Lesson)->Unit(benchmark::kMillisecond);

// The same mode-4 lesson, and a demonstration of five such problems (every product,
// remainder and rule drawn), in the notation of the first argument (its place in
// notation_names) and the mode of the second.
void BM_LongquoLessonInNotation(benchmark::State& state) {
  ScratchFolder folder;
  const Notation notation = notation_names[static_cast<std::size_t>(state.range(0))].notation;
  std::string keys = state.range(1) == 4 ? " 41053" : " 1553";
  for (int i = 0; i < (state.range(1) == 4 ? 10 : 5); ++i) keys += state.range(1) == 4 ? "00000 " : " ";
  keys += "4";
  for (auto _ : state) {
    if (run_headless("longquo", keys, nullptr, notation) != 0) {
      state.SkipWithError("the lesson did not reach its end");
      break;
    }
  }
  state.SetLabel(notation_names[static_cast<std::size_t>(state.range(0))].name);
}
BENCHMARK(BM_LongquoLessonInNotation)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(notation_names.size()) - 1, 1), {1, 4}})
    ->Unit(benchmark::kMillisecond);

// The printer stream of a quosheet worksheet: 21 problems of 5-digit dividends and 2-digit
// divisors, and the answer page.
const std::string& worksheet_stream() {
  static const std::string stream = [] {
    std::string printed;
    run_headless("quosheet", " 5219ny ", &printed);
    return printed;
  }();
  return stream;
}

// Rendering the worksheet to a PDF file. The first run of a process also loads the font;
// "first" measures that run alone.
void BM_WorksheetPdf(benchmark::State& state) {
  ScratchFolder folder;
  const std::string& stream = worksheet_stream();
  int answers = 0;
  for (std::size_t at = 0; (at = stream.find("remainder", at)) != std::string::npos; ++at) ++answers;
  if (answers != 21) {
    state.SkipWithError("quosheet printed no worksheet of 21 problems");
    return;
  }
  std::string error;
  for (auto _ : state) {
    if (!write_pdf(stream, "worksheet.pdf", &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  state.SetLabel(std::to_string(stream.size()) + " bytes, " + std::to_string(count_pages(stream)) + " pages");
}
BENCHMARK(BM_WorksheetPdf)->Name("BM_WorksheetPdf/first")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorksheetPdf)->Unit(benchmark::kMillisecond);

// A new child's result recorded behind 1 GiB of records that are nobody's (a sparse
// file), as a window would. Steady: with the file in the page cache. The counters: how
// often the look-up let the window handle its events and the longest it went without;
// the same for the first recording of a new file (the kernel fills the cache then).
void BM_RecordResultAfterAGigabyte(benchmark::State& state) {
  ScratchFolder folder;
  { std::ofstream create(results_file_name); }
  using Clock = std::chrono::steady_clock;
  long calls = 0;
  Clock::duration longest{};
  Clock::time_point last;
  auto keep_alive = [&] {
    const Clock::time_point now = Clock::now();
    longest = std::max(longest, now - last);
    last = now;
    ++calls;
  };
  auto record = [&] {
    std::filesystem::resize_file(results_file_name, std::uintmax_t{1} << 30);  // Anna is new again
    last = Clock::now();
    RecordOutcome out = record_result(results_file_name, "Room 5", "Anna", 2, 2, 10, 7, keep_alive);
    longest = std::max(longest, Clock::now() - last);
    if (!out.error.empty()) state.SkipWithError(out.error.c_str());
    return out.error.empty();
  };
  const Clock::time_point start = Clock::now();
  if (!record()) return;
  const double first_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  const double first_gap_ms = std::chrono::duration<double, std::milli>(longest).count();
  calls = 0;
  longest = {};
  for (auto _ : state)
    if (!record()) break;
  state.counters["keep_alive_calls"] =
      static_cast<double>(calls) / std::max<double>(1, static_cast<double>(state.iterations()));
  state.counters["longest_gap_ms"] = std::chrono::duration<double, std::milli>(longest).count();
  state.counters["first_ms"] = first_ms;
  state.counters["first_longest_gap_ms"] = first_gap_ms;
}
BENCHMARK(BM_RecordResultAfterAGigabyte)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
