// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/window_device.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <deque>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "common/font.h"
#include "common/taps.h"
#include "common/text_grid.h"
#include "common/utf8.h"
#include "platform/window/keypad.h"
#include "platform/window/keys.h"
#include "platform/window/notice.h"
#include "platform/window/quiet_alsa.h"
#include "platform/window/screen.h"
#include "platform/window/settings.h"
#include "platform/window/sound_output.h"
#include "platform/window/voice.h"
#include "platform/window/window_icon.h"

namespace slate {
namespace {

using Steady = std::chrono::steady_clock;

// A changed frame is shown at most this often, about once a display refresh.
constexpr auto kFrameInterval = std::chrono::milliseconds(16);
// A pause sleeps in SDL's wait for events, which counts in whole milliseconds, until this
// long before its end, and the rest in one plain sleep: it ends on time, not a
// millisecond or two late.
constexpr auto kPauseEarly = std::chrono::milliseconds(3);
// A pause ends at the latest this long after its end on the monotonic clock, however the
// wall clock (which the program reads) moves meanwhile.
constexpr auto kPauseLatest = std::chrono::milliseconds(50);

constexpr int kSampleRate = 44100;
// About 23 ms: a beep follows its key within a display frame or two; the sound thread
// wakes 43 times a second while the device is open.
constexpr int kAudioBufferSamples = 1024;
// The sound device closes once the speaker has been quiet this long, and opens again for
// the next sound: tunes a moment apart share one device.
constexpr auto kSoundLinger = std::chrono::milliseconds(1000);
// The window opens at the largest whole multiple of 320 x 240 up to this (960 x 720) that
// fits the display's usable area (what its panels leave) with the window manager's frame.
constexpr int kLargestOpeningScale = 3;
// The room a title bar and borders take, until the window manager says (once the window
// shows): a little more than most take, so that the window seldom changes size on showing.
constexpr int kFrameGuessWidth = 16;
constexpr int kFrameGuessHeight = 48;

const char* const kNoDisplay = "no display found; run with --headless to use Slate without a window";
const char* const kSoundOff = " - sound off";
// The band of a notice under the picture: light text on a grey that no palette uses, so
// that it is never taken for the console's screen.
constexpr std::uint8_t kNoticeGround[3] = {0x40, 0x40, 0x48};
constexpr std::uint8_t kNoticeText[3] = {0xff, 0xff, 0xff};
// The key pad's keys: the notice's colours, a lighter edge round each key.
constexpr std::uint8_t kPadEdge[3] = {0x90, 0x90, 0x98};

// Set before main runs: the timing trace reports how long the start took from here.
const Steady::time_point process_started = Steady::now();

// SLATE_TIMING=FILE: the monotonic times (seconds) of the window's first picture, each
// frame drawn, and each key's arrival and hand-over to the program, one event a line.
// The benchmarks read it for start-up time and key-to-screen latency.
class TimingTrace {
 public:
  TimingTrace() {
    const char* path = std::getenv("SLATE_TIMING");
    if (path && *path) file_ = std::fopen(path, "w");
    if (file_) line("init", process_started);
  }
  ~TimingTrace() {
    if (file_) std::fclose(file_);
  }
  TimingTrace(const TimingTrace&) = delete;
  TimingTrace& operator=(const TimingTrace&) = delete;
  explicit operator bool() const { return file_ != nullptr; }

  void line(const char* what, Steady::time_point t, long long a = -1, Steady::time_point b = {}) {
    if (!file_) return;
    std::fprintf(file_, "%s %.6f", what, seconds(t));
    if (a >= 0) std::fprintf(file_, " %lld", a);
    if (b != Steady::time_point{}) std::fprintf(file_, " %.6f", seconds(b));
    std::fputc('\n', file_);
    std::fflush(file_);  // read while the program runs, and kept if it is killed
  }

 private:
  static double seconds(Steady::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }
  std::FILE* file_ = nullptr;
};

// Draws UTF-8 `text` in the console's font from (x, y), a character a cell of 8 x 8 squares
// of `scale` pixels: the key pad's labels and the notices under the picture.
void draw_font_text(SDL_Surface* surface, std::string_view text, int x, int y, int scale, Uint32 ink) {
  for (std::size_t pos = 0; pos < text.size();) {
    const Glyph& g = glyph_for(next_code_point(text, pos));
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) {
        if (!(g[static_cast<std::size_t>(row)] & (0x80 >> col))) continue;
        SDL_Rect dot{x + col * scale, y + row * scale, scale, scale};
        SDL_FillRect(surface, &dot, ink);
      }
    x += 8 * scale;
  }
}

// The missing sound device is reported once a process, however many windows it opens,
// in one line: SDL's reason names the library's last failed step, not what to do.
std::atomic<bool> told_silent{false};

void say_silent(const char*) {
  if (!told_silent.exchange(true)) std::fputs("slate: no sound device: running silent\n", stderr);
}

std::atomic<bool> told_speechless{false};

void say_speechless(const char* why) {
  if (!told_speechless.exchange(true)) std::fprintf(stderr, "slate: no speech (%s): reading aloud is silent\n", why);
}

// SDL falls back on drivers that draw nowhere ("offscreen", "dummy") when no display
// answers; those count as a display only when asked for by name.
bool showing_driver(const char* driver) {
  if (!driver) return false;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && name == asked;
}

// Without any sign of a display, say so before SDL tries every driver in turn (some of
// which complain on standard error as they fail).
bool display_likely() {
#if defined(__linux__) || defined(__FreeBSD__)
  auto set = [](const char* name) {
    const char* v = SDL_getenv(name);
    return v && *v;
  };
  if (set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return true;
  SDL_RWops* card = SDL_RWFromFile("/dev/dri/card0", "rb");  // a console without X
  if (card) SDL_RWclose(card);
  return card != nullptr;
#else
  return true;
#endif
}

bool blank(const Frame& frame) {
  return std::all_of(frame.pixels.begin(), frame.pixels.end(), [](std::uint8_t p) { return (p & 3) == 0; });
}

std::tm local_now(std::chrono::system_clock::time_point now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  return local;
}

}  // namespace

struct WindowDevice::Impl {
  struct Key {
    std::string text;
    Steady::time_point arrived;
  };

  Palette palette{};
  std::string palette_name;
  bool video = false;
  bool audio_system = false;
  SDL_Window* window = nullptr;
  SDL_Surface* staging = nullptr;        // for window surfaces that are not 32 bits a pixel
  std::unique_ptr<SoundOutput> speaker;  // while the sound is on and the sound card answers
  std::unique_ptr<Voice> voice;          // from the first sentence, while the speaker lives

  std::deque<Key> keys;
  Frame frame;  // the last frame handed in
  bool have_frame = false;
  bool dirty = true;           // frame or window changed since the last draw
  bool clear_border = true;    // the window was resized or uncovered
  bool content_shown = false;  // a frame other than a blank one has been drawn
  bool closed = false;
  bool fullscreen = false;
  bool muted = false;
  bool audio_tried = false;            // the sound system was started, or failed to start
  int windowed_w = 0, windowed_h = 0;  // the size to return to from full screen
  Steady::time_point last_draw{};
  std::time_t clock_second = -1;   // the whole second of the last clock reading
  double clock_second_of_day = 0;  // and where it falls in the local day
  std::string title;
  std::string settings_path;
  std::string language;  // the settings' language and notation, kept whenever they are written
  std::string notation;
  bool speak = false;
  SDL_Rect usable{};            // the display's usable area when the window opened
  int opened_scale = 0;         // the scale it opened at, until the window manager's frame is known
  Picture go_on_picture;        // the continue prompt, which a tap on it answers with a space
  Rect shown_picture;           // where the console's screen was last drawn in the window
  bool keypad_forced = false;   // --keypad
  bool keypad_clicked = false;  // a click or touch came: the pad shows from then on
  bool pad_drawn = false;       // the pad is on the window, as shown_pad says
  PadLayout shown_pad;
  PadWords pad_words;  // the pad's labels and yes/no letters, in the language in use
  std::string notice;  // font codes shown under the picture until notice_until; "" none
  Steady::time_point notice_until{};
  TimingTrace timing;

  ~Impl() {
    voice.reset();
    speaker.reset();
    if (audio_system) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (staging) SDL_FreeSurface(staging);
    if (window) SDL_DestroyWindow(window);
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void open(const WindowOptions& options) {
    auto colours = palette_named(options.palette);
    if (!colours) throw std::invalid_argument("unknown palette: " + options.palette);
    palette = *colours;
    palette_name = options.palette;
    settings_path = options.settings_path;
    language = options.language;
    notation = options.notation;
    speak = options.speak;
    title = options.title;
    muted = options.mute;
    go_on_picture = options.go_on_picture;
    keypad_forced = options.keypad;

    // The window surface is filled by the processor and handed to the display as it is:
    // no OpenGL, which without a GPU would load a whole software rasteriser.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetMainReady();
    if (!display_likely() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(kNoDisplay);
    video = true;
    if (!showing_driver(SDL_GetCurrentVideoDriver())) throw std::runtime_error(kNoDisplay);

    // Where a window manager reports its work area (_NET_WORKAREA on X), SDL gives that;
    // else the whole display.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
      usable = {0, 0, INT_MAX, INT_MAX};
    opened_scale = opening_scale(usable.w, usable.h, kFrameGuessWidth, kFrameGuessHeight, kLargestOpeningScale);
    fullscreen = options.fullscreen;
    windowed_w = kOpeningWidth * opened_scale;
    windowed_h = kOpeningHeight * opened_scale;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window = SDL_CreateWindow(shown_title().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowed_w,
                              windowed_h, flags);
    if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window, Frame::width, Frame::height * 6 / 5);
    set_icon();
    if (fullscreen) SDL_ShowCursor(SDL_DISABLE);
    // The first touch of a new window surface costs milliseconds (its memory is mapped
    // page by page): paid before the window shows, not between its showing and the
    // program's first picture.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, palette[0].r, palette[0].g, palette[0].b));
    SDL_ShowWindow(window);
    fit_frame();
    SDL_StartTextInput();
    draw();  // black from the start, not whatever the display had there
    timing.line("window", last_draw);
    last_draw = {};  // the program's first frame follows at once, not a display frame later
    // The sound starts once that frame is on the screen (or at the first sound), so the
    // window shows the program's picture sooner.
  }

  // The suite's emblem for the window manager (_NET_WM_ICON on X), which shows it in the
  // task bar and the window switcher even where no desktop entry names Slate's icon.
  void set_icon() {
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(window_icon_argb), window_icon_size,
                                           window_icon_size, 32, window_icon_size * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }

  // The window manager's frame is known a moment after the window shows (SDL reads it as
  // the window manager sets it, seen with the window's first events): where the guess was
  // too small, the window takes the next scale that fits, once. Without a window manager
  // there is no frame and nothing to do.
  void fit_frame() {
    if (opened_scale == 0 || fullscreen) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return;
    if (top + left + bottom + right == 0) return;
    const int scale = std::exchange(opened_scale, 0);
    const int fits = opening_scale(usable.w, usable.h, left + right, top + bottom, scale);
    if (fits == scale) return;
    windowed_w = kOpeningWidth * fits;
    windowed_h = kOpeningHeight * fits;
    SDL_SetWindowSize(window, windowed_w, windowed_h);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }

  // Starts the sound system; the sound device itself opens for the first sound.
  void ensure_audio() {
    if (muted || speaker || audio_tried) return;
    audio_tried = true;
    quiet_alsa_errors();
    if (!audio_system && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      say_silent(SDL_GetError());
      return;
    }
    audio_system = true;
    speaker = std::make_unique<SoundOutput>(kSampleRate, kAudioBufferSamples, kSoundLinger, say_silent);
    if (timing) speaker->on_voice_start = [this](Steady::time_point t) { timing.line("speech", t); };
    timing.line("audio", Steady::now());
  }

  std::string shown_title() const { return muted ? title + kSoundOff : title; }

  void check_open() const {
    if (closed) throw DeviceClosed{};
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        closed = true;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            closed = true;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            dirty = clear_border = true;
            break;
          default:
            break;
        }
        fit_frame();
        break;
      case SDL_KEYDOWN:
        if (is_fullscreen_toggle(e)) toggle_fullscreen();
        if (is_mute_toggle(e)) toggle_mute();
        [[fallthrough]];
      case SDL_TEXTINPUT:
        for (auto& k : key_texts(e)) keys.push_back({std::move(k), Steady::now()});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_FINGERDOWN:
        handle_pointer(e);
        break;
      default:
        break;
    }
  }

  // A click of the left button, or a finger put down, at a place of the window: where it
  // falls on the console's screen, the keys the screen means there (common/taps.h). SDL
  // also sends a touch as a mouse click; only the finger counts, so a tap types once.
  void handle_pointer(const SDL_Event& e) {
    int x = 0, y = 0;
    if (e.type == SDL_MOUSEBUTTONDOWN) {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      x = e.button.x;
      y = e.button.y;
    } else {
      int w = 0, h = 0;
      SDL_GetWindowSize(window, &w, &h);
      x = static_cast<int>(e.tfinger.x * static_cast<float>(w));
      y = static_cast<int>(e.tfinger.y * static_cast<float>(h));
    }
    if (pad_drawn) {
      if (std::string k = pad_key_at(shown_pad, x, y); !k.empty()) {
        keys.push_back({std::move(k), Steady::now()});
        return;
      }
    }
    for (auto& k : keys_for_window_point(x, y)) keys.push_back({std::move(k), Steady::now()});
    if (!keypad_clicked) {
      keypad_clicked = true;
      dirty = clear_border = true;  // the pad comes, beside a smaller picture if it must
    }
  }

  // Whether the pad shows in a window of w x h: asked for, or a click came, or the window
  // has room for it beside the picture.
  bool pad_wanted(int w, int h) const { return keypad_forced || keypad_clicked || pad_fits_beside(w, h); }

  // The pad's keys, each a box with an edge and its label centred.
  void draw_pad(SDL_Surface* surface, const PadLayout& l) {
    const Uint32 ground = SDL_MapRGB(surface->format, kNoticeGround[0], kNoticeGround[1], kNoticeGround[2]);
    const Uint32 edge = SDL_MapRGB(surface->format, kPadEdge[0], kPadEdge[1], kPadEdge[2]);
    const Uint32 ink = SDL_MapRGB(surface->format, kNoticeText[0], kNoticeText[1], kNoticeText[2]);
    for (const PadKey& k : l.keys) {
      SDL_Rect outer{k.box.x, k.box.y, k.box.w, k.box.h};
      SDL_FillRect(surface, &outer, edge);
      SDL_Rect inner{k.box.x + 1, k.box.y + 1, std::max(0, k.box.w - 2), std::max(0, k.box.h - 2)};
      SDL_FillRect(surface, &inner, ground);
      int s = l.label_scale;
      const int cells = text_cells(k.label);
      while (s > 1 && cells * 8 * s > k.box.w - 4) --s;
      const int x = k.box.x + (k.box.w - cells * 8 * s) / 2;
      const int y = k.box.y + (k.box.h - 8 * s) / 2;
      draw_font_text(surface, k.label, x, y, s, ink);
    }
  }

  // The keys a tap at window point (x, y) types: through the letterbox's scale to the
  // console's pixels.
  std::vector<std::string> keys_for_window_point(int x, int y) const {
    const Rect& r = shown_picture;
    if (!have_frame || r.w <= 0 || r.h <= 0 || x < r.x || y < r.y || x >= r.x + r.w || y >= r.y + r.h) return {};
    return keys_for_tap(frame, (x - r.x) * Frame::width / r.w, (y - r.y) * Frame::height / r.h, go_on_picture);
  }

  void toggle_fullscreen() {
    fullscreen = !fullscreen;
    if (fullscreen) SDL_GetWindowSize(window, &windowed_w, &windowed_h);
    SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Without a window manager nothing gives the window its old size back.
    if (!fullscreen && windowed_w > 0) SDL_SetWindowSize(window, windowed_w, windowed_h);
    SDL_ShowCursor(fullscreen ? SDL_DISABLE : SDL_ENABLE);
    dirty = clear_border = true;
    remember();
  }

  // Sound off closes the sound device at once, dropping what still sounds; sound on
  // lets the next tune open it again.
  void toggle_mute() {
    muted = !muted;
    voice.reset();
    speaker.reset();
    audio_tried = false;
    if (!muted) ensure_audio();
    SDL_SetWindowTitle(window, shown_title().c_str());
    remember();
  }

  void remember() const {
    if (!settings_path.empty())
      save_settings(settings_path, {fullscreen, palette_name, muted, language, notation, speak});
  }

  // Before the program's first picture, the window's events wait (SDL answers the first
  // ones, focus, pointer and keyboard state, with a dozen round trips to the display):
  // the picture goes first. A program waiting for a key handles them at once.
  void pump_once_shown() {
    if (content_shown) pump();
  }

  // One round trip to the display for new events, then everything SDL holds.
  void pump() {
    SDL_PumpEvents();
    drain();
  }

  void drain() {
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(e);
  }

  // Sleeps until an event comes, a waiting frame is due, or the deadline has passed (with
  // none, until an event or a due frame), then handles the events and draws what is due.
  void wait_events(std::optional<Steady::time_point> deadline) {
    if (!notice.empty()) deadline = std::min(deadline.value_or(Steady::time_point::max()), notice_until);
    if (dirty) deadline = std::min(deadline.value_or(Steady::time_point::max()), last_draw + kFrameInterval);
    int wait = -1;  // SDL: no time limit
    if (deadline) {
      const auto ms = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Steady::now()).count();
      wait = static_cast<int>(std::clamp<long long>(ms, 0, INT_MAX));
    }
    SDL_Event e;
    if (wait == 0) {
      pump();
    } else if (SDL_WaitEventTimeout(&e, wait)) {  // pumps the display's events itself
      handle(e);
      drain();
    }
    flush();
  }

  // Seconds since local midnight on the wall clock, as the program reads it. The time
  // zone is looked up once a second, not at every reading.
  double read_clock() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t second = std::chrono::system_clock::to_time_t(now);
    if (second != clock_second) {
      const std::tm local = local_now(now);
      clock_second = second;
      clock_second_of_day = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    }
    const double fraction = std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(second)).count();
    return clock_second_of_day + fraction;
  }

  Steady::duration until_due() const { return last_draw + kFrameInterval - Steady::now(); }

  // Draws a waiting change once its display frame has come.
  void flush() {
    expire_notice();
    if (dirty && until_due() <= Steady::duration::zero()) draw();
  }

  // A notice whose time is up goes, and the picture takes the whole window again.
  void expire_notice() {
    if (notice.empty() || Steady::now() < notice_until) return;
    notice.clear();
    dirty = clear_border = true;
  }

  // How long an event wait may last before a notice has to go (SDL: -1 no limit).
  int notice_wait_ms() const {
    if (notice.empty()) return -1;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(notice_until - Steady::now()).count();
    return static_cast<int>(std::clamp<long long>(ms, 0, INT_MAX));
  }

  // The band and its lines, centred, each font pixel a square of the layout's scale.
  void draw_notice(SDL_Surface* surface, const NoticeLayout& l) {
    const SDL_Rect band{l.band.x, l.band.y, l.band.w, l.band.h};
    SDL_FillRect(surface, &band, SDL_MapRGB(surface->format, kNoticeGround[0], kNoticeGround[1], kNoticeGround[2]));
    const Uint32 ink = SDL_MapRGB(surface->format, kNoticeText[0], kNoticeText[1], kNoticeText[2]);
    const int s = l.scale, glyph = 8 * s;
    int y = l.band.y + l.line_gap;
    for (const std::string& line : l.lines) {
      const int x = l.band.x + (l.band.w - text_cells(line) * glyph) / 2;
      draw_font_text(surface, line, x, y, s, ink);
      y += glyph + l.line_gap;
    }
  }

  // Where the pad goes, and the picture beside it, while no notice shows; a change of its
  // letters redraws the whole window.
  void place_pad(int w, int h, NoticeLayout& layout) {
    const bool was_drawn = pad_drawn, had_letters = shown_pad.keys.size() > 17;
    pad_drawn = notice.empty() && pad_wanted(w, h);
    if (!pad_drawn) {
      if (was_drawn) clear_border = true;
      return;
    }
    const bool letters = asks_for_letters(decode_text(frame));
    shown_pad = pad_layout(w, h, letters, pad_words);
    layout.picture = shown_pad.picture;
    if (!was_drawn || letters != had_letters) clear_border = true;
  }

  void draw() {
    // A blank frame over a window that has shown nothing else changes nothing on the
    // screen: the program's first picture is then drawn the moment it comes.
    if (!content_shown && have_frame && !clear_border && blank(frame)) {
      dirty = false;
      return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    last_draw = Steady::now();
    dirty = false;
    if (!surface) return;  // minimised; an expose event brings it back
    NoticeLayout layout;
    if (notice.empty()) {
      layout.picture = letterbox(surface->w, surface->h);
    } else {
      layout = notice_layout(surface->w, surface->h, notice);
    }
    place_pad(surface->w, surface->h, layout);
    const Rect r = layout.picture;
    shown_picture = r;
    std::array<std::uint32_t, 4> colours;
    for (int i = 0; i < 4; ++i) colours[i] = SDL_MapRGB(surface->format, palette[i].r, palette[i].g, palette[i].b);
    const bool whole = clear_border;
    if (whole) SDL_FillRect(surface, nullptr, colours[0]);
    if (whole && !notice.empty()) draw_notice(surface, layout);
    if (whole && pad_drawn) draw_pad(surface, shown_pad);
    clear_border = false;

    SDL_Rect target{r.x, r.y, r.w, r.h};
    if (surface->format->BytesPerPixel == 4) {
      if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
      scale_frame(frame, colours, static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, r);
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    } else {
      if (staging && (staging->w != r.w || staging->h != r.h)) {
        SDL_FreeSurface(staging);
        staging = nullptr;
      }
      if (!staging) staging = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (!staging) return;
      for (int i = 0; i < 4; ++i) colours[i] = SDL_MapRGB(staging->format, palette[i].r, palette[i].g, palette[i].b);
      scale_frame(frame, colours, static_cast<std::uint32_t*>(staging->pixels), staging->pitch / 4, {0, 0, r.w, r.h});
      SDL_BlitSurface(staging, nullptr, surface, &target);
    }
    if (whole) {
      SDL_UpdateWindowSurface(window);
    } else {
      SDL_UpdateWindowSurfaceRects(window, &target, 1);
    }
    if (!have_frame) return;
    content_shown = content_shown || !blank(frame);
    if (!content_shown) last_draw = {};  // still nothing but black: the first picture waits for no frame
    timing.line("draw", Steady::now(), static_cast<long long>(frame.serial));  // on the display now
    ensure_audio();
  }

  void take(const Frame& f) {
    if (have_frame && f.serial == frame.serial) return;
    frame.pixels = f.pixels;
    frame.serial = f.serial;
    have_frame = true;
    dirty = true;
  }
};

WindowDevice::WindowDevice(const WindowOptions& options) : impl_(std::make_unique<Impl>()) { impl_->open(options); }

WindowDevice::~WindowDevice() = default;

double WindowDevice::clock() {
  Impl& d = *impl_;
  d.check_open();
  d.pump_once_shown();
  d.flush();
  d.check_open();
  return d.read_clock();
}

double WindowDevice::clock_stamp() { return impl_->read_clock(); }

std::string WindowDevice::poll_key() {
  Impl& d = *impl_;
  d.check_open();
  if (d.keys.empty()) d.pump();  // a key already taken from the display goes at once
  d.flush();
  d.check_open();
  if (d.keys.empty()) return "";
  Impl::Key key = std::move(d.keys.front());
  d.keys.pop_front();
  d.timing.line("key", key.arrived, static_cast<unsigned char>(key.text.back()), Steady::now());
  return std::move(key.text);
}

void WindowDevice::wait_key() {
  Impl& d = *impl_;
  d.check_open();
  while (d.keys.empty()) {
    d.wait_events(std::nullopt);
    d.check_open();
  }
}

void WindowDevice::pause_until(double clock_seconds) {
  Impl& d = *impl_;
  d.check_open();
  // How long the pause has still to go on the program's clock (it wraps at midnight).
  auto left_seconds = [&] {
    const double left = clock_seconds - d.read_clock();
    return left < -43200 ? left + 86400 : left;
  };
  double left = left_seconds();
  if (!(left > 0) || left > 86400) return;
  using Seconds = std::chrono::duration<double>;
  const auto latest = Steady::now() + std::chrono::duration_cast<Steady::duration>(Seconds(left)) + kPauseLatest;
  // Sleeps until the clock reads the pause's end, waking only for the window's events and
  // a due frame, so that the program's next reading finds the pause over.
  while (left > 0 && Steady::now() < latest) {
    const auto end = Steady::now() + std::chrono::duration_cast<Steady::duration>(Seconds(left));
    if (end - Steady::now() > kPauseEarly) {
      d.wait_events(end - kPauseEarly);
    } else {
      std::this_thread::sleep_until(end);
    }
    d.check_open();
    left = left_seconds();
  }
}

void WindowDevice::keep_alive() {
  Impl& d = *impl_;
  if (d.closed) return;
  d.pump();
  d.flush();
}

void WindowDevice::present(const Frame& frame) {
  Impl& d = *impl_;
  d.check_open();
  d.take(frame);
  if (d.dirty && d.until_due() <= Steady::duration::zero()) {
    d.draw();  // the picture first: a resize or a close seen now is handled from the next call
    d.pump_once_shown();
  }
}

void WindowDevice::sound(const Sound& sound) {
  Impl& d = *impl_;
  d.ensure_audio();
  if (d.speaker) d.speaker->play(sound);
}

void WindowDevice::say(std::string_view text, std::string_view language) {
  Impl& d = *impl_;
  if (text.empty()) {
    if (d.voice) d.voice->say(text, language);
    return;
  }
  d.ensure_audio();
  if (!d.speaker) return;  // muted, or no sound card: nothing to speak on
  if (!d.voice) d.voice = std::make_unique<Voice>(*d.speaker, say_speechless);
  d.voice->say(text, language);
}

void WindowDevice::printer(std::string_view) {}

std::string WindowDevice::today() {
  const std::tm local = local_now(std::chrono::system_clock::now());
  char text[40];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
  return text;
}

void WindowDevice::hold(const Frame& frame) {
  Impl& d = *impl_;
  if (d.closed) return;
  d.take(frame);
  d.draw();
  while (!d.closed) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, d.notice_wait_ms())) {
      d.handle(e);
      d.drain();
    } else if (d.notice.empty()) {
      SDL_Delay(10);
    }
    d.keys.clear();  // nothing reads keys any more
    d.expire_notice();
    if (d.dirty) d.draw();
  }
}

void WindowDevice::show_notice(const std::string& text, double seconds) {
  Impl& d = *impl_;
  d.notice = notice_codes(text);
  d.notice_until = Steady::now() + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(seconds));
  d.dirty = d.clear_border = true;  // drawn with the next due frame
}

const std::string& WindowDevice::remembered_language() const { return impl_->language; }

void WindowDevice::remember_language(const std::string& code) {
  impl_->language = code;
  impl_->remember();
}

bool WindowDevice::remembered_speaking() const { return impl_->speak; }

void WindowDevice::remember_speaking(bool on) {
  impl_->speak = on;
  impl_->remember();
}

void WindowDevice::set_title(const std::string& title) {
  impl_->title = title;
  SDL_SetWindowTitle(impl_->window, impl_->shown_title().c_str());
}

void WindowDevice::set_go_on_picture(const Picture& picture) { impl_->go_on_picture = picture; }

void WindowDevice::set_pad_words(const PadWords& words) {
  impl_->pad_words = words;
  impl_->dirty = impl_->clear_border = true;  // a pad on show is drawn again with them
}

const std::string& WindowDevice::notation() const { return impl_->notation; }

void WindowDevice::remember_notation(const std::string& name) {
  impl_->notation = name;
  impl_->remember();
}

std::vector<std::string> WindowDevice::palettes() { return palette_names(); }

}  // namespace slate
