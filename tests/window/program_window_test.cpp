// SPDX-License-Identifier: GPL-3.0-or-later
// Whole programs in a real window on an X server of the test's own: keys typed into the
// window with xdotool, sound through SDL's disk driver into a file of raw samples, the
// window closed as a window manager closes it, the settings file in a folder of the test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/window/keypad.h"
#include "tests/window/xvfb_server.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the names of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace slate {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::on_path;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The colour numbers 1 of the palettes as the X server holds them (0x00RRGGBB).
constexpr unsigned long kClassic1 = 0x55ffff, kWarm1 = 0x55ff55, kContrast1 = 0x30a0ff;

class ProgramWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* bin = std::getenv("SLATE_BIN");
    if (!bin || !*bin) {
      skip_reason_ = "SLATE_BIN is not set (the build's bin folder); program window tests skipped";
      return;
    }
    if (!on_path("xdotool")) {
      skip_reason_ = "xdotool is not installed (apt-get install xdotool); program window tests skipped";
      return;
    }
    server_ = new testing::XvfbServer;
    if (!server_->start()) skip_reason_ = server_->why_not();
    bin_ = bin;
  }

  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    if (!server_ || server_->display().empty()) GTEST_SKIP() << skip_reason_;
    setenv("DISPLAY", server_->display().c_str(), 1);  // for xdotool
    folder_ = fs::temp_directory_path() / ("slate-program-window-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }

  void TearDown() override {
    for (pid_t p : running_) {
      kill(p, SIGKILL);
      waitpid(p, nullptr, 0);
    }
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  fs::path settings_file() const { return folder_ / "config" / "slate" / "settings"; }
  fs::path audio_file() const { return folder_ / "audio.raw"; }

  // Starts an executable of the suite in the test's folder, with its display, its
  // configuration folder and its sound file; `more_env` ("NAME=value") comes last and
  // wins over those.
  pid_t start(const std::string& program, std::vector<std::string> args, std::vector<std::string> more_env = {}) {
    std::vector<std::string> env;
    const auto replaced = [](const std::string& v) {
      for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=",
                               "SDL_DISKAUDIOFILE=", "XDG_CONFIG_HOME=", "HOME=", "SLATE_TIMING="}) {
        if (v.rfind(name, 0) == 0) return true;
      }
      return false;
    };
    for (char** e = environ; *e; ++e) {
      if (!replaced(*e)) env.emplace_back(*e);
    }
    env.push_back("DISPLAY=" + server_->display());
    env.push_back("SDL_AUDIODRIVER=disk");
    env.push_back("SDL_DISKAUDIOFILE=" + audio_file().string());
    env.push_back("XDG_CONFIG_HOME=" + (folder_ / "config").string());
    env.push_back("HOME=" + folder_.string());
    for (const std::string& e : more_env) {
      const std::string name = e.substr(0, e.find('=') + 1);
      std::erase_if(env, [&](const std::string& v) { return v.rfind(name, 0) == 0; });
      env.push_back(e);
    }
    args.insert(args.begin(), (fs::path(bin_) / program).string());
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
    posix_spawn_file_actions_addopen(&actions, 2, (folder_ / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
      ADD_FAILURE() << "cannot start " << argv[0];
      return 0;
    }
    running_.push_back(pid);
    return pid;
  }

  // The exit status, or -1 when the process had to be killed after the time given.
  int finish(pid_t pid, std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
      if (waitpid(pid, &status, WNOHANG) == pid) break;
      if (std::chrono::steady_clock::now() > end) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        status = -1;
        break;
      }
      std::this_thread::sleep_for(10ms);
    }
    std::erase(running_, pid);
    if (status == -1 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

  int run_headless(const std::string& program, std::vector<std::string> args) {
    args.insert(args.begin(), "--headless");
    return finish(start(program, std::move(args)));
  }

  // The X window whose title starts with the given text, once it is there; 0 if never.
  static Window window_titled(const std::string& title) {
    const std::string command = "timeout 20 xdotool search --sync --name '^" + title + "' 2>/dev/null";
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return 0;
    unsigned long id = 0;
    if (std::fscanf(p, "%lu", &id) != 1) id = 0;
    pclose(p);
    return id;
  }

  // Keys in xdotool's names, typed into the window with a pause between them.
  static bool type(Window w, const std::string& keys) {
    const std::string command =
        "timeout 20 xdotool windowfocus --sync " + std::to_string(w) + " key --delay 40 " + keys + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
  }

  // What a window manager does when the close button is pressed: WM_DELETE_WINDOW.
  void close_window(Window w) const {
    Display* d = XOpenDisplay(server_->display().c_str());
    ASSERT_TRUE(d);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XCloseDisplay(d);
  }

  struct Shown {
    int width = 0, height = 0;
    std::set<unsigned long> colours;
  };
  // The window's size and the colours on it, once it shows more than black.
  Shown shown(Window w) const {
    Display* d = XOpenDisplay(server_->display().c_str());
    Shown s;
    if (!d) return s;
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (s.colours.size() < 2 && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(50ms);
      XWindowAttributes a{};
      if (!XGetWindowAttributes(d, w, &a)) break;
      XImage* image = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
      if (!image) continue;
      s = {a.width, a.height, {}};
      for (int y = 0; y < a.height; y += 2)
        for (int x = 0; x < a.width; x += 2) s.colours.insert(XGetPixel(image, x, y) & 0xffffff);
      XDestroyImage(image);
    }
    XCloseDisplay(d);
    return s;
  }

  static inline testing::XvfbServer* server_ = nullptr;
  static inline std::string skip_reason_;
  static inline std::string bin_;
  fs::path folder_;
  std::vector<pid_t> running_;
};

TEST_F(ProgramWindowTest, TheTitleNamesTheProgramTheMenuStarted) {
  // The menu's window goes on showing each program it starts: its title says which.
  const pid_t menu = start("slate", {"--name", "Anna", "--label", "Room 5"});
  const Window w = window_titled("Slate - menu");
  ASSERT_NE(w, 0u) << read_file(folder_ / "stderr.txt");
  ASSERT_TRUE(type(w, "1"));
  EXPECT_EQ(window_titled("Slate - longquo"), w) << read_file(folder_ / "stderr.txt");
  close_window(w);
  EXPECT_EQ(finish(menu), 0) << read_file(folder_ / "stderr.txt");
}

TEST_F(ProgramWindowTest, ALetterWithAnAccentTypedInTheWindowIsTheNamesLetter) {
  // Typed as the keyboard's keys: the text input's characters reach the name in UTF-8, as
  // --keys gives them headless; a letter scores.DAT cannot keep (ł) beeps and is left out.
  const pid_t menu = start("slate", {"--text", "window.txt", "--trace", "window.trace"});
  const Window w = window_titled("Slate - menu");
  ASSERT_NE(w, 0u) << read_file(folder_ / "stderr.txt");
  ASSERT_TRUE(type(w, "shift+z o ediaeresis lstroke Return 5 ordfeminine Return Escape"));
  ASSERT_EQ(finish(menu), 0) << read_file(folder_ / "stderr.txt");
  const std::string text = read_file(folder_ / "window.txt");
  EXPECT_NE(text.find("Hello, Zoë!"), std::string::npos) << text;
  const std::string trace = read_file(folder_ / "window.trace");
  const std::size_t beep = trace.find("beep\n");
  EXPECT_NE(beep, std::string::npos) << trace;
  EXPECT_EQ(trace.find("beep\n", beep + 1), std::string::npos) << "one beep, for the ł: " << trace;
  ASSERT_EQ(run_headless("slate", {"--keys", "Zoë{ENTER}5ª{ENTER}{ESC}", "--text", "headless.txt"}), 0);
  EXPECT_EQ(text, read_file(folder_ / "headless.txt"));
}

TEST_F(ProgramWindowTest, KeysTypedInTheWindowShowWhatTheyShowHeadless) {
  // The menu's name and class entry. F12 (sound) and F11 (full screen) belong to the
  // window: the program never sees them, and the next run starts the way they left it.
  const pid_t menu = start("slate", {"--text", "window.txt", "--screen", "window.png"});
  const Window w = window_titled("Slate - menu");
  ASSERT_NE(w, 0u) << read_file(folder_ / "stderr.txt");
  ASSERT_TRUE(type(w, "shift+a n n a Return F12 3 shift+b F11 Escape"));
  ASSERT_EQ(finish(menu), 0) << read_file(folder_ / "stderr.txt");

  ASSERT_EQ(
      run_headless("slate", {"--keys", "Anna{ENTER}3B{ESC}", "--text", "headless.txt", "--screen", "headless.png"}), 0);
  const std::string text = read_file(folder_ / "window.txt");
  EXPECT_NE(text.find("What is your name?  Anna"), std::string::npos) << text;
  EXPECT_NE(text.find("What is your class? 3B"), std::string::npos) << text;
  EXPECT_EQ(text, read_file(folder_ / "headless.txt"));
  const std::string png = read_file(folder_ / "window.png");
  EXPECT_FALSE(png.empty());
  EXPECT_TRUE(png == read_file(folder_ / "headless.png")) << "the screenshots differ";

  const std::string settings = read_file(settings_file());
  EXPECT_NE(settings.find("fullscreen=1\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("mute=1\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("palette=classic\n"), std::string::npos) << settings;
}

TEST_F(ProgramWindowTest, ATestLessonClickedOnTheKeyPadIsRecordedAsFromKeys) {
  // Mode 4, two problems of four digits by two, each answered 9999: the first digit of the
  // quotient is 0 whatever the problem, so both are wrong, as the same keys headless are.
  const pid_t lesson = start("longquo", {"--keypad", "--name", "Ann", "--label", "5B", "--text", "window.txt"});
  const Window w = window_titled("Slate - longquo");
  ASSERT_NE(w, 0u) << read_file(folder_ / "stderr.txt");
  const Shown s = shown(w);
  ASSERT_GT(s.width, 0);
  const PadLayout pad = pad_layout(s.width, s.height, false);
  auto click = [&](const std::string& key, double then_seconds = 0.15) {
    for (const PadKey& k : pad.keys)
      if (k.key == key)
        return "mousemove --window " + std::to_string(w) + " " + std::to_string(k.box.x + k.box.w / 2) + " " +
               std::to_string(k.box.y + k.box.h / 2) + " click 1 sleep " + std::to_string(then_seconds) + " ";
    ADD_FAILURE() << "no pad key " << key;
    return std::string();
  };
  std::string clicks;
  for (const char* k : {"4", "2", "\r", "4", "2"}) clicks += click(k);
  for (int problem = 0; problem < 2; ++problem) {
    for (int digit = 0; digit < 4; ++digit) clicks += click("9");
    clicks += "sleep 1 " + click(" ", 1);
  }
  clicks += click("4");  // "4. Stop"
  ASSERT_EQ(std::system(("timeout 60 xdotool " + clicks + ">/dev/null 2>&1").c_str()), 0);
  ASSERT_EQ(finish(lesson), 0) << read_file(folder_ / "stderr.txt");
  const std::string clicked = read_file(folder_ / "scores.DAT");
  EXPECT_EQ(clicked.substr(0, 22), "5B             Ann    ");
  fs::remove(folder_ / "scores.DAT");
  ASSERT_EQ(run_headless("longquo", {"--name", "Ann", "--label", "5B", "--keys", "42{ENTER}429999 9999 4", "--text",
                                     "headless.txt"}),
            0);
  EXPECT_EQ(clicked, read_file(folder_ / "scores.DAT"));
  EXPECT_EQ(read_file(folder_ / "window.txt"), read_file(folder_ / "headless.txt"));
}

TEST_F(ProgramWindowTest, RefusedKeyBeepsAt800HzAndClosingTheWindowEndsTheRun) {
  const pid_t menu = start("slate", {"--text", "window.txt"});
  const Window w = window_titled("Slate - menu");
  ASSERT_NE(w, 0u) << read_file(folder_ / "stderr.txt");
  ASSERT_TRUE(type(w, "1"));           // not a letter: the name entry beeps
  std::this_thread::sleep_for(700ms);  // the sound file fills as fast as it would play
  close_window(w);
  ASSERT_EQ(finish(menu, 5s), 0) << read_file(folder_ / "stderr.txt");
  EXPECT_NE(read_file(folder_ / "window.txt").find("What is your name?"), std::string::npos)
      << "the run's outputs are written when the window closes";

  std::ifstream in(audio_file(), std::ios::binary);
  std::vector<std::int16_t> s;
  std::int16_t v;
  while (in.read(reinterpret_cast<char*>(&v), sizeof v)) s.push_back(v);
  std::size_t first = 0, last = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (std::abs(s[i]) >= 1000) {
      if (!first) first = i;
      last = i;
    }
  }
  ASSERT_GT(last, first) << "no sound in " << s.size() << " samples";
  EXPECT_NEAR((last - first) / 44100.0, 0.250, 0.003);
  int changes = 0;
  for (std::size_t i = first + 1; i <= last; ++i) changes += (s[i] > 0) != (s[i - 1] > 0);
  EXPECT_NEAR(changes / 2.0 / ((last - first) / 44100.0), 800, 8);
}

TEST_F(ProgramWindowTest, ReadingAloudSpeaksIntoTheSoundOutputAndIsRemembered) {
  const pid_t menu = start("slate", {"--speak"});
  const Window w = window_titled("Slate - menu");
  ASSERT_NE(w, 0u) << read_file(folder_ / "stderr.txt");
  // "What is your name?" is said. No key: a tone after the device has closed again would
  // start the disk driver's file afresh.
  std::this_thread::sleep_for(1500ms);
  close_window(w);
  ASSERT_EQ(finish(menu, 5s), 0) << read_file(folder_ / "stderr.txt");
  EXPECT_EQ(read_file(folder_ / "stderr.txt").find("no speech"), std::string::npos)
      << read_file(folder_ / "stderr.txt");
  EXPECT_NE(read_file(settings_file()).find("speak=1"), std::string::npos) << read_file(settings_file());

  std::ifstream in(audio_file(), std::ios::binary);
  std::set<std::int16_t> loud;
  std::int16_t v;
  std::size_t samples = 0;
  while (in.read(reinterpret_cast<char*>(&v), sizeof v)) {
    ++samples;
    if (std::abs(v) >= 500) loud.insert(v);
  }
  // The speaker's square wave, with its ramps, takes a few hundred values at most; a voice
  // takes thousands.
  EXPECT_GT(loud.size(), 2000u) << "no voice in " << samples << " samples";
}

TEST_F(ProgramWindowTest, WithoutTheSpeechModuleTheTerminalGetsOneLineAndTheRunGoesOn) {
  // The suite without its speech module (as without espeak-ng): the executable and the
  // window module alone, in a folder of the test.
  const fs::path bin = folder_ / "bin";
  fs::create_directories(bin);
  for (const char* file : {"slate", "slate-window.so"}) fs::copy_file(fs::path(bin_) / file, bin / file);
  const std::string saved = bin_;
  bin_ = bin.string();
  const pid_t menu = start("slate", {"--speak", "--name", "Anna", "--label", "Room"});
  bin_ = saved;
  const Window w = window_titled("Slate - menu");
  ASSERT_NE(w, 0u) << read_file(folder_ / "stderr.txt");
  ASSERT_TRUE(type(w, "6"));  // someone else: the name is asked, another sentence
  std::this_thread::sleep_for(500ms);
  close_window(w);
  ASSERT_EQ(finish(menu, 5s), 0) << read_file(folder_ / "stderr.txt");
  const std::string said = read_file(folder_ / "stderr.txt");
  std::string ours;
  std::istringstream lines(said);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("slate: ", 0) == 0) ours += line + "\n";
  EXPECT_TRUE(
      std::regex_match(ours, std::regex("slate: no speech \\(.*slate-speech.so.*\\): reading aloud is silent\n")))
      << said;
}

TEST_F(ProgramWindowTest, WithoutASoundDeviceTheTerminalGetsOneLineOfOurs) {
  // ALSA with a configuration that names no device, whatever this machine has: its
  // library writes its own errors for each step of the failed search unless kept quiet.
  write_file(folder_ / "asound.conf", "");
  const pid_t menu =
      start("slate", {}, {"SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=" + (folder_ / "asound.conf").string()});
  const Window w = window_titled("Slate - menu");
  ASSERT_NE(w, 0u) << read_file(folder_ / "stderr.txt");
  ASSERT_TRUE(type(w, "1 2"));  // refused at the name entry: two beeps with nothing to sound them
  std::this_thread::sleep_for(300ms);
  close_window(w);
  ASSERT_EQ(finish(menu, 5s), 0) << read_file(folder_ / "stderr.txt");
  EXPECT_EQ(read_file(folder_ / "stderr.txt"), "slate: no sound device: running silent\n");
}

TEST_F(ProgramWindowTest, RememberedSettingsAreDefaultsThatTheCommandLineOverrides) {
  // Without a window manager full screen changes nothing to be seen; the device's own
  // state shows in the file it rewrites when F12 switches the sound off.
  struct Case {
    const char* what;
    const char* file;  // the settings file before the run; nullptr: none
    std::vector<std::string> args;
    unsigned long colour1;  // colour number 1 on the screen
    const char* at_start;   // what the file holds once the window is open
    const char* after_f12;  // and after F12
  };
  const Case cases[] = {
      {"remembered palette and full screen",
       "palette=warm\nfullscreen=yes\n",
       {},
       kWarm1,
       "palette=warm\nfullscreen=yes\n",
       "fullscreen=1\npalette=warm\nmute=1\n"},
      {"a palette given is used and remembered",
       "palette=warm\n",
       {"--palette", "contrast"},
       kContrast1,
       "fullscreen=0\npalette=contrast\nmute=0\n",
       "fullscreen=0\npalette=contrast\nmute=1\n"},
      {"remembered mute: F12 switches the sound back on",
       "mute=1\n",
       {},
       kClassic1,
       "mute=1\n",
       "fullscreen=0\npalette=classic\nmute=0\n"},
      {"unknown palette: the whole file is ignored",
       "fullscreen=1\npalette=sepia\n",
       {},
       kClassic1,
       "fullscreen=1\npalette=sepia\n",
       "fullscreen=0\npalette=classic\nmute=1\n"},
      {"not key=value lines: ignored",
       "fullscreen=1\n\x01\x02garbage\n",
       {},
       kClassic1,
       "fullscreen=1\n\x01\x02garbage\n",
       "fullscreen=0\npalette=classic\nmute=1\n"},
      {"a notation given is used and remembered",
       nullptr,
       {"--notation", "colon"},
       kClassic1,
       "fullscreen=0\npalette=classic\nmute=0\nnotation=colon\n",
       "fullscreen=0\npalette=classic\nmute=1\nnotation=colon\n"},
      {"a remembered notation is kept when the sound changes",
       "notation=staart\n",
       {},
       kClassic1,
       "notation=staart\n",
       "fullscreen=0\npalette=classic\nmute=1\nnotation=staart\n"},
      {"no file, none written until something changes",
       nullptr,
       {},
       kClassic1,
       nullptr,
       "fullscreen=0\npalette=classic\nmute=1\n"},
  };
  // The file as the window writes it: its comment line, then the settings.
  const auto settings = [&] {
    std::string text = read_file(settings_file());
    if (text.rfind("#", 0) == 0) text.erase(0, text.find('\n') + 1);
    return text;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder_ / "config");
    if (c.file) write_file(settings_file(), c.file);
    const pid_t menu = start("slate", c.args);
    const Window w = window_titled("Slate - menu");
    ASSERT_NE(w, 0u) << read_file(folder_ / "stderr.txt");
    const Shown s = shown(w);
    EXPECT_TRUE(s.colours.count(c.colour1)) << std::hex << "no " << c.colour1;
    for (unsigned long other : {kClassic1, kWarm1, kContrast1}) {
      if (other != c.colour1) {
        EXPECT_FALSE(s.colours.count(other)) << std::hex << other;
      }
    }
    if (c.at_start) {
      EXPECT_EQ(settings(), c.at_start);
    } else {
      EXPECT_FALSE(fs::exists(settings_file()));
    }
    ASSERT_TRUE(type(w, "F12"));
    std::this_thread::sleep_for(200ms);
    close_window(w);
    EXPECT_EQ(finish(menu, 5s), 0);
    EXPECT_EQ(settings(), c.after_f12);
  }
}

// The settings' notation is the one the tutor writes; without one, the settings' language
// chooses it, read before the notation is.
TEST_F(ProgramWindowTest, ARememberedNotationOrLanguageIsHowTheTutorWrites) {
  struct Case {
    const char* settings;
    const char* problem_row;  // row 13 of the screen, as a pattern
  };
  const Case cases[] = {
      {"notation=staart\n", R"(\d \) \d.* \()"},
      {"language=es\n", R"(^ *\d[\d ]* ~ \d)"},  // stacked: the divisor right of the bar
      {"language=es\nnotation=bracket\n", R"(\d ~\d)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    write_file(settings_file(), c.settings);
    const pid_t tutor = start("longquo", {"--keys", "11{ENTER}42", "--text", "window.txt"});
    const Window w = window_titled("Slate - longquo");
    ASSERT_NE(w, 0u) << read_file(folder_ / "stderr.txt");
    std::this_thread::sleep_for(500ms);
    close_window(w);
    ASSERT_EQ(finish(tutor), 0) << read_file(folder_ / "stderr.txt");
    const std::string text = read_file(folder_ / "window.txt");
    std::istringstream lines(text);
    std::string row;
    for (int r = 1; r <= 13; ++r) std::getline(lines, row);
    EXPECT_TRUE(std::regex_search(row, std::regex(c.problem_row))) << text;
  }
}

// The menu's "/" and "+" are a teacher's choices: the window keeps both for the next start.
TEST_F(ProgramWindowTest, TheMenusNotationAndLanguageAreRemembered) {
  fs::remove_all(folder_ / "config");
  const pid_t menu = start("slate", {"--name", "Kim", "--label", "Room 2", "--keys", "/+"});
  const Window w = window_titled("Slate - menu");
  ASSERT_NE(w, 0u) << read_file(folder_ / "stderr.txt");
  std::this_thread::sleep_for(500ms);
  close_window(w);
  ASSERT_EQ(finish(menu), 0) << read_file(folder_ / "stderr.txt");
  const std::string settings = read_file(settings_file());
  EXPECT_NE(settings.find("notation=stacked\n"), std::string::npos) << settings;
  EXPECT_TRUE(std::regex_search(settings, std::regex("language=[a-z]"))) << settings;
}

TEST_F(ProgramWindowTest, WhereAWorksheetWentIsSaidUnderTheScreenWhichStaysAsHeadless) {
  // A worksheet printed, then the program waits at its next prompt: the window says where
  // the file went in a band of its own grey under the console's screen.
  constexpr unsigned long kBandGround = 0x404048;
  const std::vector<std::string> args = {"--keys", " 315ny ", "--screen", "window.png", "--text", "window.txt"};
  const pid_t sheet = start("quosheet", args);
  const Window w = window_titled("Slate - quosheet");
  ASSERT_NE(w, 0u) << read_file(folder_ / "stderr.txt");
  bool band = false;
  for (auto end = std::chrono::steady_clock::now() + 5s; !band && std::chrono::steady_clock::now() < end;)
    band = shown(w).colours.count(kBandGround) > 0;
  EXPECT_TRUE(band) << "no notice under the screen";
  close_window(w);
  ASSERT_EQ(finish(sheet), 0) << read_file(folder_ / "stderr.txt");
  const std::string said = read_file(folder_ / "stderr.txt");
  EXPECT_NE(said.find("slate: printed 2 pages to ./slate-print-"), std::string::npos) << said;

  ASSERT_EQ(run_headless("quosheet", {"--keys", " 315ny ", "--screen", "headless.png", "--text", "headless.txt"}), 10);
  EXPECT_EQ(read_file(folder_ / "window.txt"), read_file(folder_ / "headless.txt"));
  EXPECT_TRUE(read_file(folder_ / "window.png") == read_file(folder_ / "headless.png")) << "the screenshots differ";
}

TEST_F(ProgramWindowTest, EveryPrintRunOfSeveralWindowsPrintingIntoOneFolderIsKept) {
  // Each window prints two worksheets, a moment apart, and the windows print at the same
  // time into the same folder: runs within one second share a time stamp in their names.
  constexpr int kWindows = 4;
  std::vector<pid_t> windows;
  for (int i = 0; i < kWindows; ++i) windows.push_back(start("quosheet", {"--keys", " 315ny  315ny {ESC}{ESC}"}));
  for (pid_t w : windows) ASSERT_EQ(finish(w, 30s), 0) << read_file(folder_ / "stderr.txt");

  std::set<std::string> said, written;
  std::istringstream err(read_file(folder_ / "stderr.txt"));
  const std::string printed = "slate: printed 2 pages to ./";
  for (std::string line; std::getline(err, line);) {
    if (line.rfind(printed, 0) == 0) said.insert(line.substr(printed.size()));
  }
  for (const auto& entry : fs::directory_iterator(folder_)) {
    const std::string name = entry.path().filename().string();
    EXPECT_NE(name[0], '.') << "left behind: " << name;
    if (name.rfind("slate-print-", 0) != 0) continue;
    written.insert(name);
    const std::string pdf = read_file(entry.path());
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u) << name;
    EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos) << name << " is not whole";
  }
  EXPECT_EQ(written.size(), 2u * kWindows) << read_file(folder_ / "stderr.txt");
  EXPECT_EQ(said, written);
}

}  // namespace
}  // namespace slate
