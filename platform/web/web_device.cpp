// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/web_device.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/palette.h"
#include "platform/web/web_keys.h"

// The page's side of the device (web/slate_page.js). Each call returns at once but the
// nap, during which the browser runs.
// clang-format off
EM_JS(void, slate_js_palette, (const unsigned char* rgb), {
  Module.slatePage.palette(HEAPU8.subarray(rgb, rgb + 12));
});
EM_JS(void, slate_js_draw, (const unsigned char* pixels, int count), {
  Module.slatePage.draw(HEAPU8.subarray(pixels, pixels + count));
});
EM_JS(void, slate_js_sound, (const double* notes, int count, int beep), {
  var list = [];
  for (var i = 0; i < count; ++i) {
    var at = (notes >> 3) + 3 * i;
    list.push({frequency: HEAPF64[at], length: HEAPF64[at + 1], sounding: HEAPF64[at + 2]});
  }
  Module.slatePage.sound(list, beep != 0);
});
EM_JS(void, slate_js_printed, (const char* bytes, int count), {
  Module.slatePage.printed(HEAPU8.slice(bytes, bytes + count));
});
EM_JS(double, slate_js_clock, (), {
  var d = new Date();
  return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000;
});
EM_JS(void, slate_js_today, (char* out, int size), {
  var d = new Date();
  var two = function(n) { return (n < 10 ? "0" : "") + n; };
  stringToUTF8(two(d.getMonth() + 1) + "-" + two(d.getDate()) + "-" + d.getFullYear(), out, size);
});
EM_JS(int, slate_js_keys_blocked, (), {
  return Module.slatePage.keysBlocked() ? 1 : 0;
});
EM_JS(void, slate_js_key_pressed, (), {
  Module.slatePage.keyPressed();
});
// Sleeps up to ms milliseconds (until a key when ms < 0) while the browser runs; a key
// queued meanwhile ends it.
EM_ASYNC_JS(void, slate_js_nap, (int ms), {
  await new Promise(function(wake) { Module.slatePage.nap(ms, wake); });
});
EM_JS(void, slate_js_wake, (), {
  Module.slatePage.wake();
});
// The page's speech decides whether a sentence sounds (it ignores them while switched off).
EM_JS(void, slate_js_say, (const char* text, int text_size, const char* language, int language_size), {
  window.slateSpeech && window.slateSpeech.say(UTF8ToString(text, text_size), UTF8ToString(language, language_size));
});
// clang-format on

namespace slate {
namespace {

// A changed frame is drawn at most this often, about once a display refresh.
constexpr double kFrameIntervalMs = 16;
// A pause ends at the latest this long after its end on the page's monotonic clock,
// however the wall clock (which the program reads) moves meanwhile.
constexpr double kPauseLatestMs = 50;
// However busy the program, the browser gets a turn at least this often, so the page
// keeps drawing and taking keys.
constexpr double kMaxBusyMs = 50;

EM_BOOL on_keydown(int, const EmscriptenKeyboardEvent* event, void* device) {
  EM_BOOL handled = EM_FALSE;  // unhandled: the browser keeps its shortcuts
  if (!slate_js_keys_blocked()) {
    BrowserKey press{event->key, event->ctrlKey != 0, event->altKey != 0, event->shiftKey != 0, event->metaKey != 0};
    std::string text = console_key_text(press, event->code);
    if (!text.empty()) {
      static_cast<WebDevice*>(device)->push_key(std::move(text));
      slate_js_wake();
      handled = EM_TRUE;  // no scrolling, no going back, no focus moves
    }
  }
  slate_js_key_pressed();  // after the key: the first one lets the page's sound start
  return handled;
}

}  // namespace

WebDevice::WebDevice() {
  last_yield_ms_ = emscripten_get_now();
  static_assert(sizeof(Palette) == 12, "four hues of three bytes each, r g b");
  slate_js_palette(reinterpret_cast<const unsigned char*>(classic_palette.data()));
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, 0, on_keydown);
}

WebDevice::~WebDevice() { emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, 0, nullptr); }

void WebDevice::push_key(std::string key) { keys_.push_back(std::move(key)); }

void WebDevice::type_key(std::string key) {
  push_key(std::move(key));
  slate_js_wake();
}

bool WebDevice::draw_due() const { return emscripten_get_now() - last_draw_ms_ >= kFrameIntervalMs; }

void WebDevice::draw() {
  slate_js_draw(frame_.pixels.data(), static_cast<int>(frame_.pixels.size()));
  last_draw_ms_ = emscripten_get_now();
  dirty_ = false;
}

void WebDevice::take(const Frame& frame) {
  if (have_frame_ && frame.serial == frame_.serial) return;
  frame_.pixels = frame.pixels;
  frame_.serial = frame.serial;
  have_frame_ = true;
  dirty_ = true;
}

void WebDevice::nap(int max_ms) {
  int wait = max_ms;
  if (dirty_) {
    const double due = std::max(0.0, std::ceil(last_draw_ms_ + kFrameIntervalMs - emscripten_get_now()));
    wait = static_cast<int>(max_ms < 0 ? due : std::min(due, static_cast<double>(max_ms)));
  }
  slate_js_nap(wait);
  last_yield_ms_ = emscripten_get_now();
  if (dirty_ && draw_due()) draw();
}

void WebDevice::yield_if_overdue() {
  if (emscripten_get_now() - last_yield_ms_ < kMaxBusyMs) return;
  if (dirty_) draw();
  emscripten_sleep(0);
  last_yield_ms_ = emscripten_get_now();
}

void WebDevice::present(const Frame& frame) {
  take(frame);
  if (dirty_ && draw_due()) draw();
}

std::string WebDevice::poll_key() {
  finish_print_run();
  yield_if_overdue();
  if (keys_.empty()) return "";
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void WebDevice::wait_key() {
  while (keys_.empty()) nap(-1);
}

double WebDevice::clock() {
  yield_if_overdue();
  return slate_js_clock();
}

double WebDevice::clock_stamp() { return slate_js_clock(); }

void WebDevice::pause_until(double clock_seconds) {
  // How long the pause has still to go on the program's clock (it wraps at midnight).
  auto left_ms = [&] {
    const double left = (clock_seconds - slate_js_clock()) * 1000;
    return left < -43200e3 ? left + 86400e3 : left;
  };
  double left = left_ms();
  if (!(left > 0) || left > 86400e3) return;
  // The browser's turns until the clock reads the pause's end (shorter ones while a
  // changed frame waits, and a key typed meanwhile wakes it early), so that the
  // program's next reading finds the pause over.
  const double latest = emscripten_get_now() + left + kPauseLatestMs;
  while (left > 0 && emscripten_get_now() < latest) {
    nap(static_cast<int>(std::ceil(left)));
    left = left_ms();
  }
}

void WebDevice::sound(const Sound& sound) {
  std::vector<double> notes;
  notes.reserve(sound.notes.size() * 3);
  for (const Note& n : sound.notes) {
    notes.push_back(n.frequency_hz);
    notes.push_back(n.length_ms);
    notes.push_back(n.sounding_ms);
  }
  slate_js_sound(notes.data(), static_cast<int>(sound.notes.size()), sound.beep ? 1 : 0);
}

void WebDevice::printer(std::string_view bytes) { print_run_.append(bytes); }

void WebDevice::finish_print_run() {
  if (print_run_.empty()) return;
  slate_js_printed(print_run_.data(), static_cast<int>(print_run_.size()));
  print_run_.clear();
}

std::string WebDevice::today() {
  char text[16] = {};
  slate_js_today(text, sizeof text);
  return text;
}

void WebDevice::say(std::string_view text, std::string_view language) {
  slate_js_say(text.data(), static_cast<int>(text.size()), language.data(), static_cast<int>(language.size()));
}

void WebDevice::hold(const Frame& frame) {
  take(frame);
  draw();
  finish_print_run();
}

}  // namespace slate
