// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher's window run: every device call the console makes reaches the window,
// but for the keys of --keys and the printer's bytes, which the run keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/window_run.h"
#include "common/flavour.h"
#include "generated/suite_programs.h"
#include "menu/handover.h"
#include "platform/headless/headless_device.h"
#include "tests/support/probe.h"
#include "tests/support/session.h"

namespace slate {
namespace {

using testing::TempFolder;

// The window the run wraps: a headless device that counts each call it is given.
struct CountingWindow : HeadlessDevice {
  CountingWindow() : HeadlessDevice(36000, "12-20-2026") {}
  std::map<std::string, int> calls;
  double clock() override { return ++calls["clock"], HeadlessDevice::clock(); }
  std::string poll_key() override { return ++calls["poll_key"], HeadlessDevice::poll_key(); }
  void wait_key() override { ++calls["wait_key"]; }
  void present(const Frame& f) override { ++calls["present"], HeadlessDevice::present(f); }
  void sound(const Sound& s) override { ++calls["sound"], HeadlessDevice::sound(s); }
  void printer(std::string_view b) override { ++calls["printer"], HeadlessDevice::printer(b); }
  std::string today() override { return ++calls["today"], HeadlessDevice::today(); }
  void hold(const Frame&) override { ++calls["hold"]; }
  void pause_until(double clock_seconds) override {
    ++calls["pause_until"];
    paused_until = clock_seconds;
  }
  void keep_alive() override { ++calls["keep_alive"]; }
  double paused_until = 0;
};

struct AppWindowRun : ::testing::Test {
  AppWindowRun() {
    auto counted = std::make_unique<CountingWindow>();
    counted->end_when_empty = false;
    window = counted.get();
    run = std::make_unique<WindowRun>(std::move(counted), options, "Slate - probe");
  }
  Options options;
  CountingWindow* window = nullptr;
  std::unique_ptr<WindowRun> run;
};

TEST_F(AppWindowRun, PassesEveryCallButThePrinterOnToTheWindow) {
  options.printer_path = "printed.bin";  // kept for --printer, never sent to the window
  const Frame frame{};
  Device& device = *run;
  device.clock();
  EXPECT_EQ(device.poll_key(), "");
  device.wait_key();
  device.present(frame);
  device.sound(Sound{});
  device.printer("abc");
  EXPECT_EQ(device.today(), "12-20-2026");
  device.hold(frame);
  device.pause_until(36002.5);
  device.keep_alive();
  EXPECT_EQ(window->calls, (std::map<std::string, int>{{"clock", 1},
                                                       {"poll_key", 1},
                                                       {"wait_key", 1},
                                                       {"present", 1},
                                                       {"sound", 1},
                                                       {"today", 1},
                                                       {"hold", 1},
                                                       {"pause_until", 1},
                                                       {"keep_alive", 1}}));
  EXPECT_EQ(window->paused_until, 36002.5);
  EXPECT_EQ(run->printed(), "abc");
}

TEST_F(AppWindowRun, KeysOfTheCommandLineComeBeforeTheWindowsOwn) {
  std::string error;
  ASSERT_TRUE(options.keys.append("7{ENTER}", true, &error)) << error;
  window->push_key("x");
  run->wait_key();  // a key of the command line waits already
  EXPECT_EQ(run->poll_key(), "7");
  EXPECT_EQ(run->poll_key(), "\r");
  EXPECT_EQ(window->calls["wait_key"], 0);
  run->wait_key();
  EXPECT_EQ(run->poll_key(), "x");
  EXPECT_EQ(window->calls["poll_key"], 1);
  EXPECT_EQ(window->calls["wait_key"], 1);
}

TEST_F(AppWindowRun, ALongLookUpInTheResultsFileKeepsTheWindowAlive) {
  TempFolder dir;
  // 8 MiB of nobody's records (a sparse file reads as zero bytes): the look-up for Anna
  // reads it all before her record is made.
  dir.write("scores.DAT", "");
  std::filesystem::resize_file("scores.DAT", 8 * 1048576 / 54 * 54);
  Console console(*run);
  HandoverBlock block;
  fill_handover(block);
  block.student_name[1] = "Anna";
  block.student_label[1] = "Room 5";
  testing::Probe program(console, block, longquo_flavour);
  program.record_results(2, 2, 9, 9);
  EXPECT_GE(window->calls["keep_alive"], 7) << "about once a MiB read";
}

}  // namespace
}  // namespace slate
