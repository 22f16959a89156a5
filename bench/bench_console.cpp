// The console's hot operations: a full screen of text, a large picture in both modes, a
// flood fill of the whole screen, and a headless program start to its first key wait.
#include <benchmark/benchmark.h>

#include "app/registry.h"
#include "common/console.h"
#include "platform/headless/headless_device.h"

namespace {

using namespace slate;

void BM_FullScreenOfText(benchmark::State& state) {
  HeadlessDevice device(0, "01-01-2026");
  Console console(device);
  std::string line(40, 'W');
  for (auto _ : state) {
    for (int r = 1; r <= 25; ++r) {
      console.set_cursor(r, 1);
      console.print_text(line);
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

}  // namespace

BENCHMARK_MAIN();
