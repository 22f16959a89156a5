// SPDX-License-Identifier: GPL-3.0-or-later
// The window device on a real X server: Xvfb, started here on a free display number.
// Sound goes to SDL's disk driver, a file of raw samples the test reads back.
#include "platform/window/window_device.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "common/key_texts.h"
#include "common/language.h"
#include "generated/suite_programs.h"
#include "platform/window/notice.h"
#include "platform/window/window_icon.h"
#include "tests/support/probe.h"
#include "tests/support/session.h"
#include "tests/window/xvfb_server.h"

namespace slate {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::on_path;

const auto ext = extended_key;

constexpr int kRate = 44100;

// The samples SDL's disk driver has written so far.
std::vector<std::int16_t> samples(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::int16_t> w;
  std::int16_t v;
  while (in.read(reinterpret_cast<char*>(&v), sizeof v)) w.push_back(v);
  return w;
}

// The stretches [start, end) of samples at least `loud`, gaps shorter than a millisecond
// bridged (a square wave crosses zero in one sample).
std::vector<std::pair<std::size_t, std::size_t>> tones(const std::vector<std::int16_t>& w, int loud = 1000) {
  std::vector<std::pair<std::size_t, std::size_t>> found;
  for (std::size_t i = 0; i < w.size(); ++i) {
    if (std::abs(w[i]) < loud) continue;
    if (!found.empty() && i - found.back().second < kRate / 1000)
      found.back().second = i + 1;
    else
      found.push_back({i, i + 1});
  }
  return found;
}

// The pitch of samples [from, to) from their zero crossings.
double hz(const std::vector<std::int16_t>& w, std::size_t from, std::size_t to) {
  int changes = 0;
  for (std::size_t i = from + 1; i < to; ++i) changes += (w[i] > 0) != (w[i - 1] > 0);
  return changes / 2.0 / (double(to - from) / kRate);
}

class WindowDeviceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new testing::XvfbServer;
    if (!server_->start()) skip_reason_ = server_->why_not();
    display_ = server_->display();
  }

  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    if (display_.empty()) GTEST_SKIP() << skip_reason_;
    setenv("DISPLAY", display_.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    audio_file_ =
        fs::temp_directory_path() / ("slate-window-test-" + std::to_string(getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw");
    setenv("SDL_DISKAUDIOFILE", audio_file_.c_str(), 1);
    title_ = "Slate window test " + std::to_string(getpid());
  }

  void TearDown() override {
    if (!audio_file_.empty()) fs::remove(audio_file_);
  }

  WindowOptions options(bool mute = true) const {
    WindowOptions o;
    o.title = title_;
    o.mute = mute;
    return o;
  }

  // Polls for a while, reading the clock between the polls: the device handles its
  // events and draws due frames meanwhile.
  static std::vector<std::string> poll_for(WindowDevice& d, std::chrono::milliseconds how_long,
                                           std::size_t enough = 1000) {
    std::vector<std::string> keys;
    const auto end = Clock::now() + how_long;
    while (Clock::now() < end && keys.size() < enough) {
      d.clock();
      std::string k = d.poll_key();
      if (!k.empty()) keys.push_back(k);
    }
    return keys;
  }

  // A typed character, as the keyboard sends it to the window (from any thread).
  static void push_text(Uint32 window_id, const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = window_id;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    SDL_PushEvent(&e);
  }

  // The device's window (its title starts with title_; a muted one says so after it)
  // and the colour its surface holds at (x, y), read back through SDL in this process.
  SDL_Window* window() const {
    for (Uint32 id = 1; id < 1000; ++id) {
      SDL_Window* w = SDL_GetWindowFromID(id);
      if (w && std::string(SDL_GetWindowTitle(w)).rfind(title_, 0) == 0) return w;
    }
    return nullptr;
  }
  static Uint32 pixel(SDL_Window* w, int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(w);
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  }
  static Uint32 rgb(SDL_Window* w, Uint8 r, Uint8 g, Uint8 b) {
    return SDL_MapRGB(SDL_GetWindowSurface(w)->format, r, g, b);
  }

  static inline std::string display_;
  static inline std::string skip_reason_;
  static inline testing::XvfbServer* server_ = nullptr;
  fs::path audio_file_;
  std::string title_;
};

TEST_F(WindowDeviceTest, ShowsTheFrameScaledAndSkipsFramesAlreadyShown) {
  WindowDevice d(options());
  SDL_Window* w = window();
  ASSERT_TRUE(w);
  ASSERT_EQ(SDL_GetWindowSurface(w)->format->BytesPerPixel, 4);
  const Uint32 black = rgb(w, 0, 0, 0), cyan = rgb(w, 0x55, 0xff, 0xff), magenta = rgb(w, 0xff, 0x55, 0xff),
               white = rgb(w, 0xff, 0xff, 0xff);

  Frame f;
  f.pixels[0] = 1;                // top left
  f.pixels[199 * 320 + 319] = 3;  // bottom right
  f.serial = 1;
  d.present(f);  // just after the window's first blank picture: waits for its frame
  poll_for(d, 60ms);
  EXPECT_EQ(pixel(w, 1, 1), cyan);
  EXPECT_EQ(pixel(w, 958, 718), white);
  EXPECT_EQ(pixel(w, 480, 360), black);

  f.pixels[0] = 2;  // changed, but with the serial already shown: not drawn again
  d.present(f);
  poll_for(d, 60ms);
  EXPECT_EQ(pixel(w, 1, 1), cyan);
  f.serial = 2;
  d.present(f);
  poll_for(d, 60ms);
  EXPECT_EQ(pixel(w, 1, 1), magenta);

  // A wide window: the picture keeps its shape, centred between black bars.
  SDL_SetWindowSize(w, 1200, 600);
  poll_for(d, 200ms);
  ASSERT_EQ(SDL_GetWindowSurface(w)->w, 1200);
  EXPECT_EQ(pixel(w, 199, 1), black);
  EXPECT_EQ(pixel(w, 201, 1), magenta);
  EXPECT_EQ(pixel(w, 998, 598), white);
  EXPECT_EQ(pixel(w, 1001, 598), black);
}

TEST_F(WindowDeviceTest, TypedKeysArriveInOrderAndFullScreenKeysDoNot) {
  if (!on_path("xdotool")) GTEST_SKIP() << "xdotool is not installed; key test skipped";
  WindowDevice d(options());
  Frame f;
  d.present(f);
  poll_for(d, 100ms);
  // Typed all at once, before the program polls: they wait, none lost.
  const std::string command = "timeout 20 xdotool search --sync --name '^" + title_ +
                              "' windowfocus --sync key --delay 15 a shift+b Return F11 F1 Up "
                              "BackSpace F11 space KP_Enter Escape >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const auto keys = poll_for(d, 5s, 9);
  const std::vector<std::string> expected = {"a", "B", "\r", ext(59), ext(72), "\b", " ", "\r", "\x1b"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(poll_for(d, 100ms), std::vector<std::string>{}) << "nothing twice";
}

TEST_F(WindowDeviceTest, ClicksOnTheScreenTypeWhatTheScreenOffers) {
  if (!on_path("xdotool")) GTEST_SKIP() << "xdotool is not installed; click test skipped";
  testing::Session menu("");
  menu.run("menu");
  testing::ProbeDesk prompt(longquo_flavour);
  prompt.device.end_when_empty = true;
  EXPECT_THROW(prompt.program.continue_prompt(), InputEnded);

  WindowOptions o = options();
  o.go_on_picture = menu.block.prompt_picture;
  WindowDevice d(o);
  Frame f = menu.console.frame();
  f.serial = 1;
  d.present(f);
  poll_for(d, 100ms);
  SDL_Window* w = window();
  ASSERT_TRUE(w);
  // Wide: the picture is 800 x 600 at x 200, each console pixel 2.5 x 3 window pixels.
  SDL_SetWindowSize(w, 1200, 600);
  poll_for(d, 200ms);
  ASSERT_EQ(SDL_GetWindowSurface(w)->w, 1200);
  auto click = [&](int console_x, int console_y) {
    return "mousemove --window %1 " + std::to_string(200 + console_x * 5 / 2) + " " + std::to_string(console_y * 3) +
           " click 1 ";
  };
  // "3." of the menu's row 15, the border left of it, "ESC. Leave Slate" on row 22.
  const std::string command = "timeout 20 xdotool search --sync --name '^" + title_ + "' " + click(40, 14 * 8 + 4) +
                              "mousemove --window %1 100 348 click 1 " + click(200, 21 * 8 + 4) + ">/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(poll_for(d, 3s, 2), (std::vector<std::string>{"3", "\x1b"}));

  Frame p = prompt.console.frame();
  p.serial = 2;
  d.present(p);
  poll_for(d, 100ms);
  const int x = longquo_flavour.prompt.x + 100, y = longquo_flavour.prompt.y + 10;
  ASSERT_EQ(std::system(("timeout 20 xdotool search --sync --name '^" + title_ + "' " + click(x, y) + click(x, y - 40) +
                         ">/dev/null 2>&1")
                            .c_str()),
            0);
  EXPECT_EQ(poll_for(d, 2s, 2), std::vector<std::string>{" "}) << "the prompt goes on; above it is nothing";

  // After a change of language the prompt is drawn in the new one, and a click on it goes on.
  set_language(*find_language("es"));
  testing::ProbeDesk spanish(longquo_flavour);
  set_language(*find_language("en"));
  ASSERT_NE(spanish.block.prompt_picture, prompt.block.prompt_picture);
  spanish.device.end_when_empty = true;
  EXPECT_THROW(spanish.program.continue_prompt(), InputEnded);
  Frame s = spanish.console.frame();
  s.serial = 3;
  d.set_go_on_picture(spanish.block.prompt_picture);
  d.present(s);
  poll_for(d, 100ms);
  ASSERT_EQ(
      std::system(
          ("timeout 20 xdotool search --sync --name '^" + title_ + "' " + click(x, y) + ">/dev/null 2>&1").c_str()),
      0);
  EXPECT_EQ(poll_for(d, 2s, 1), std::vector<std::string>{" "}) << "the Spanish prompt goes on";
}

TEST_F(WindowDeviceTest, TunePlaysAtItsPitchInTheBackground) {
  {
    WindowDevice d(options(false));
    const auto before = Clock::now();
    Sound s;
    s.text = "test";
    s.notes = {{440, 300, 300}, {660, 200, 200}};
    d.sound(s);
    EXPECT_LT(Clock::now() - before, 250ms) << "sound returns at once, long before the tune ends";
    poll_for(d, 800ms);
  }  // closing the device closes the sound file
  const auto w = samples(audio_file_);
  ASSERT_GT(w.size(), 44100u / 2) << "the disk driver wrote too little";
  const auto heard = tones(w);
  ASSERT_EQ(heard.size(), 1u) << "one tone: the second note follows the first without a gap";
  const auto [start, end] = heard[0];
  EXPECT_NEAR(double(end - start) / kRate, 0.5, 0.003);
  EXPECT_NEAR(hz(w, start + kRate / 100, start + kRate * 29 / 100), 440, 2);
  EXPECT_NEAR(hz(w, start + kRate * 31 / 100, start + kRate * 49 / 100), 660, 3);
}

TEST_F(WindowDeviceTest, ATuneAfterALongSilenceSoundsWholeAndOnTime) {
  WindowDevice d(options(false));
  Frame f;
  d.present(f);
  Sound beep;
  beep.beep = true;
  d.sound(beep);
  // The beep, then a second of quiet: the sound device closes, and the disk driver's
  // file stops growing (an open device writes 44100 samples a second, sounding or not).
  poll_for(d, 1600ms);
  const auto quiet = fs::file_size(audio_file_);
  poll_for(d, 300ms);
  ASSERT_EQ(fs::file_size(audio_file_), quiet) << "the sound device stays open in silence";

  // The next tune opens it again (the disk driver starts its file afresh): the first note
  // is in the file at once, from its first samples, and every note is whole.
  Sound tune;
  tune.notes = {{440, 200, 175}, {0, 100, 0}, {660, 200, 175}};
  const auto asked = Clock::now();
  d.sound(tune);
  auto heard_at = asked;
  while (Clock::now() - asked < 1s && tones(samples(audio_file_)).empty()) {
    std::this_thread::sleep_for(1ms);
    heard_at = Clock::now();
  }
  EXPECT_LT(heard_at - asked, 100ms) << "the tune starts promptly, not once the device has settled";
  poll_for(d, 700ms);
  const auto w = samples(audio_file_);
  const auto heard = tones(w);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_LT(heard[0].first, std::size_t(kRate / 200)) << "the file starts with the tune, not with silence";
  EXPECT_NEAR(double(heard[0].second - heard[0].first) / kRate, 0.175, 0.002);
  EXPECT_NEAR(double(heard[1].first - heard[0].first) / kRate, 0.300, 0.002);
  EXPECT_NEAR(double(heard[1].second - heard[1].first) / kRate, 0.175, 0.002);
  EXPECT_NEAR(hz(w, heard[0].first, heard[0].second), 440, 3);
  EXPECT_NEAR(hz(w, heard[1].first, heard[1].second), 660, 4);
}

TEST_F(WindowDeviceTest, ClosingTheWindowEndsTheRun) {
  WindowDevice d(options());
  Frame f;
  d.present(f);
  SDL_Window* w = window();
  ASSERT_TRUE(w);
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = SDL_GetWindowID(w);
  SDL_PushEvent(&close);
  EXPECT_THROW(d.poll_key(), DeviceClosed);
  EXPECT_THROW(d.clock(), DeviceClosed);
  f.serial = 5;
  EXPECT_THROW(d.present(f), DeviceClosed);
  d.hold(f);  // already closed: returns at once
}

TEST_F(WindowDeviceTest, KeepingAliveDrawsADueFrameAndNoticesAClose) {
  // What a program busy with a long look-up calls now and then.
  WindowDevice d(options());
  SDL_Window* w = window();
  ASSERT_TRUE(w);
  Frame f;
  f.pixels[0] = 3;
  f.serial = 1;
  d.present(f);  // just after the window's first blank picture: waits for its frame
  std::this_thread::sleep_for(50ms);
  d.keep_alive();
  EXPECT_EQ(pixel(w, 1, 1), rgb(w, 0xff, 0xff, 0xff));
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = SDL_GetWindowID(w);
  SDL_PushEvent(&close);
  EXPECT_NO_THROW(d.keep_alive()) << "the work under way is not cut short";
  EXPECT_THROW(d.poll_key(), DeviceClosed);
}

TEST_F(WindowDeviceTest, HoldShowsTheFrameUntilTheWindowCloses) {
  WindowDevice d(options());
  Frame f;
  f.pixels[0] = 3;
  f.serial = 1;
  std::thread closer([] {
    std::this_thread::sleep_for(300ms);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  const auto before = Clock::now();
  d.hold(f);
  const auto held = Clock::now() - before;
  closer.join();
  EXPECT_GE(held, 250ms);
  EXPECT_LT(held, 3s);
  SDL_Window* w = window();
  ASSERT_TRUE(w);
  EXPECT_EQ(pixel(w, 1, 1), rgb(w, 0xff, 0xff, 0xff));
}

TEST_F(WindowDeviceTest, AKeyWaitSleepsUntilAKeyComesAndShowsADueFrame) {
  WindowDevice d(options());
  SDL_Window* w = window();
  ASSERT_TRUE(w);
  Frame f;
  d.present(f);
  poll_for(d, 50ms);  // the window settles
  // A poll never sleeps: with no key it comes back at once, again and again.
  int polls = 0;
  for (const auto start = Clock::now(); Clock::now() - start < 100ms; ++polls) EXPECT_EQ(d.poll_key(), "");
  EXPECT_GE(polls, 20);

  // The key wait of a program, as the console's routines make it. The changed frame waits
  // for its display frame, the wait draws it, and it wakes once more: for the key.
  f.pixels[0] = 3;
  f.serial = 1;
  std::thread typist([id = SDL_GetWindowID(w)] {
    std::this_thread::sleep_for(300ms);
    push_text(id, "a");
    std::this_thread::sleep_for(300ms);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  const auto start = Clock::now();
  std::string key;
  int waits = 0;
  try {
    for (;;) {
      d.present(f);
      key = d.poll_key();
      if (!key.empty()) break;
      d.wait_key();
      ++waits;
      EXPECT_EQ(pixel(w, 1, 1), rgb(w, 0xff, 0xff, 0xff));
    }
  } catch (const DeviceClosed&) {
    ADD_FAILURE() << "the key did not end the wait";
  }
  EXPECT_EQ(key, "a");
  EXPECT_EQ(waits, 1);
  EXPECT_GE(Clock::now() - start, 250ms);
  // Closing the window ends the next wait.
  EXPECT_THROW(d.wait_key(), DeviceClosed);
  EXPECT_GE(Clock::now() - start, 550ms);
  EXPECT_LT(Clock::now() - start, 3s);
  typist.join();
}

TEST_F(WindowDeviceTest, APauseSleepsUntilTheClockReadsItsEnd) {
  WindowDevice d(options());
  SDL_Window* w = window();
  ASSERT_TRUE(w);
  Frame f;
  d.present(f);
  poll_for(d, 50ms);
  // A key typed during the pause waits for the program, and a frame changed just before
  // it is shown during it.
  f.pixels[0] = 3;
  f.serial = 1;
  d.present(f);
  std::thread typist([id = SDL_GetWindowID(w)] {
    std::this_thread::sleep_for(100ms);
    push_text(id, "7");
  });
  const double from = d.clock();
  const auto start = Clock::now();
  d.pause_until(from + 0.3);
  const auto paused = Clock::now() - start;
  const double to = d.clock();
  typist.join();
  if (to > from) {  // else midnight passed in between
    EXPECT_GE(to, from + 0.3) << "the program's next reading finds the pause over";
  }
  EXPECT_GE(paused, 290ms);
  EXPECT_LT(paused, 1s);
  EXPECT_EQ(pixel(w, 1, 1), rgb(w, 0xff, 0xff, 0xff));
  EXPECT_EQ(d.poll_key(), "7");

  // A pause whose end has passed returns at once; closing the window ends a long one.
  const auto passed = Clock::now();
  d.pause_until(d.clock() - 1);
  EXPECT_LT(Clock::now() - passed, 100ms);
  std::thread closer([] {
    std::this_thread::sleep_for(100ms);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  const auto closing = Clock::now();
  EXPECT_THROW(d.pause_until(d.clock() + 30), DeviceClosed);
  EXPECT_LT(Clock::now() - closing, 5s);
  closer.join();
}

TEST_F(WindowDeviceTest, ClockDatePrinterAndTitle) {
  WindowDevice d(options());
  const double a = d.clock();
  std::this_thread::sleep_for(200ms);
  const double b = d.clock();
  EXPECT_GE(a, 0);
  EXPECT_LT(b, 86400);
  if (b > a) {                      // else midnight passed in between
    EXPECT_NEAR(b - a, 0.2, 0.15);  // the clock follows the wall clock, in seconds
  }
  EXPECT_TRUE(std::regex_match(d.today(), std::regex(R"((0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01])-\d{4})"))) << d.today();

  d.set_title("Slate - quosheet - printed slate-print-1.pdf");
  title_ = "Slate - quosheet - printed slate-print-1.pdf";
  ASSERT_TRUE(window());
  EXPECT_STREQ(SDL_GetWindowTitle(window()), "Slate - quosheet - printed slate-print-1.pdf - sound off");
}

TEST_F(WindowDeviceTest, ANoticeShowsUnderTheWholePictureUntilItsTimeIsUp) {
  WindowDevice d(options());
  SDL_Window* w = window();
  ASSERT_TRUE(w);
  const Uint32 black = rgb(w, 0, 0, 0), cyan = rgb(w, 0x55, 0xff, 0xff), white = rgb(w, 0xff, 0xff, 0xff),
               ground = rgb(w, 0x40, 0x40, 0x48);
  Frame f;
  f.pixels[0] = 1;
  f.pixels[199 * 320 + 319] = 3;
  f.serial = 1;
  d.present(f);
  poll_for(d, 60ms);
  const std::string text = "Saved: slate-print-20270101-170018.pdf in /home/anna/Slate";
  d.show_notice(text, 0.4);
  poll_for(d, 60ms);
  const NoticeLayout l = notice_layout(960, 720, notice_codes(text));
  ASSERT_LT(l.picture.h, 720);
  // The console's whole screen, smaller; the band holds nothing but its ground and text.
  EXPECT_EQ(pixel(w, l.picture.x + 1, l.picture.y + 1), cyan);
  EXPECT_EQ(pixel(w, l.picture.x + l.picture.w - 2, l.picture.y + l.picture.h - 2), white);
  EXPECT_EQ(pixel(w, l.picture.x + l.picture.w / 2, l.picture.y + l.picture.h / 2), black);
  int grounds = 0, inked = 0, other = 0;
  for (int y = l.band.y; y < l.band.y + l.band.h; ++y)
    for (int x = 0; x < 960; ++x) {
      const Uint32 p = pixel(w, x, y);
      (p == ground ? grounds : p == white ? inked : other)++;
    }
  EXPECT_EQ(other, 0);
  EXPECT_GT(inked, int(text.size()) * 4 * l.scale * l.scale) << "a few font pixels a character";
  EXPECT_GT(grounds, inked);

  // A program that only waits for a key is woken when the notice's time is up: the
  // picture has the whole window again while the program still waits.
  Uint32 top_left = 0, bottom_right = 0;
  std::thread closer([&] {
    std::this_thread::sleep_for(800ms);
    top_left = pixel(w, 1, 1);  // the device sleeps meanwhile
    bottom_right = pixel(w, 958, 718);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  try {
    for (;;) d.poll_key();
  } catch (const DeviceClosed&) {
  }
  closer.join();
  EXPECT_EQ(top_left, cyan);
  EXPECT_EQ(bottom_right, white);
}

TEST_F(WindowDeviceTest, TheWindowCarriesTheSuitesIconForTheWindowManager) {
  if (!on_path("xprop")) GTEST_SKIP() << "xprop is not installed (apt-get install x11-utils); icon test skipped";
  WindowDevice d(options());
  // _NET_WM_ICON as 32-bit numbers: width, height, then the pixels as 0xAARRGGBB.
  const std::string command = "timeout 10 xprop -name '" + title_ + " - sound off' -f _NET_WM_ICON 32c _NET_WM_ICON";
  std::FILE* p = popen(command.c_str(), "r");
  ASSERT_TRUE(p);
  std::string text;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, p)) text.append(buffer, n);
  pclose(p);
  const std::size_t equals = text.find('=');
  ASSERT_NE(equals, std::string::npos) << text;
  std::vector<std::uint32_t> words;
  std::istringstream numbers(text.substr(equals + 1));
  for (std::string word; std::getline(numbers, word, ',');)
    words.push_back(static_cast<std::uint32_t>(std::stoul(word)));
  ASSERT_GE(words.size(), 2u) << text;
  EXPECT_EQ(words[0], 64u);
  EXPECT_EQ(words[1], 64u);
  EXPECT_TRUE(std::equal(words.begin() + 2, words.end(), window_icon_argb, window_icon_argb + 64 * 64) &&
              words.size() == 2 + 64 * 64)
      << "the icon is not the emblem";
}

TEST_F(WindowDeviceTest, OnASmallLaptopTheWindowFitsWhatThePanelsLeave) {
  if (!on_path("xprop")) GTEST_SKIP() << "xprop is not installed (apt-get install x11-utils); size test skipped";
  testing::XvfbServer laptop("1366x768x24");
  ASSERT_TRUE(laptop.start()) << laptop.why_not();
  setenv("DISPLAY", laptop.display().c_str(), 1);
  struct Case {
    const char* work_area;  // _NET_WORKAREA as a window manager with panels sets it; "" none
    int w, h;
  };
  // Room for a title bar is left inside the work area; without one (no window manager
  // here) the display's whole height counts. The first case comes first: nothing to unset.
  for (const Case& c : {Case{"", 960, 720}, Case{"0, 27, 1366, 741", 640, 480}}) {
    SCOPED_TRACE(c.work_area);
    if (*c.work_area) {
      const std::string set = "xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA '" + std::string(c.work_area) + "'";
      ASSERT_EQ(std::system(set.c_str()), 0);
    }
    WindowDevice d(options());
    SDL_Window* w = window();
    ASSERT_TRUE(w);
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(w, &x, &y);
    SDL_GetWindowSize(w, &width, &height);
    EXPECT_EQ(width, c.w);
    EXPECT_EQ(height, c.h);
    EXPECT_GE(y, *c.work_area ? 27 : 0);
    EXPECT_LE(y + height, *c.work_area ? 27 + 741 : 768) << "the bottom falls off the screen";
  }
}

TEST(WindowDeviceNoDisplay, ConstructingTellsToRunHeadless) {
  if (::access("/dev/dri/card0", F_OK) == 0) GTEST_SKIP() << "a console display may be usable here";
  const std::string kMessage = "no display found; run with --headless to use Slate without a window";
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  for (const char* display : {"", ":4999"}) {  // no display named; one that does not answer
    if (*display)
      setenv("DISPLAY", display, 1);
    else
      unsetenv("DISPLAY");
    try {
      WindowDevice d(WindowOptions{});
      ADD_FAILURE() << "opened a window on '" << display << "'";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), kMessage) << "DISPLAY='" << display << "'";
    }
  }
}

TEST(WindowDeviceNoDisplay, UnknownPaletteIsRefusedBeforeAnyWindow) {
  WindowOptions o;
  o.palette = "sepia";
  EXPECT_THROW(WindowDevice{o}, std::invalid_argument);
  EXPECT_EQ(WindowDevice::palettes(), (std::vector<std::string>{"classic", "warm", "contrast"}));
}

}  // namespace
}  // namespace slate
