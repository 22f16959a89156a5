// SPDX-License-Identifier: GPL-3.0-or-later
// The console in a web page: the frame on a canvas, keys from the page's keyboard events,
// a square-wave speaker on Web Audio, printed pages in the page's print view. The page's
// own script (web/slate_page.js) does the drawing, the sound and the pages; this side
// keeps the keys and the frame, and decides when to hand the browser a turn.
//
// A program says when it waits: wait_key sleeps until a key comes (drawing a changed
// frame when it is due), pause_until until the pause's end; the program's stack is put
// aside while the browser runs, so a waiting program costs the tab next to no processor
// time. A program busy for long gives the browser a turn now and then from its polls and
// clock readings, so the page stays alive.
#pragma once
#include <deque>
#include <string>
#include <string_view>

#include "common/device.h"

namespace slate {

class WebDevice : public Device {
 public:
  // Starts listening to the page's keyboard.
  WebDevice();
  ~WebDevice() override;
  WebDevice(const WebDevice&) = delete;
  WebDevice& operator=(const WebDevice&) = delete;

  double clock() override;
  double clock_stamp() override;
  std::string poll_key() override;
  // Sleeps until a key comes, drawing a changed frame when it is due.
  void wait_key() override;
  void present(const Frame& frame) override;
  void sound(const Sound& sound) override;
  // Collects a print run; it goes to the page's print view when the program next waits
  // for a key, as one worksheet.
  void printer(std::string_view bytes) override;
  std::string today() override;
  // Sleeps until the clock reads clock_seconds, drawing a changed frame when it is due.
  void pause_until(double clock_seconds) override;
  // Draws the frame at once; it stays on the canvas after the programs have stopped.
  void hold(const Frame& frame) override;
  // Nothing: the page's files are in memory, so a look-up ends long before the browser
  // misses a turn, and the next poll or pause gives it one.
  void keep_alive() override {}
  // Hands the sentence to the page's speech (window.slateSpeech), which speaks it only
  // while the page's speech is switched on.
  void say(std::string_view text, std::string_view language) override;

  // A key text from the keyboard (or a test), behind those already waiting.
  void push_key(std::string key);
  // A key text from the page's key pad or a tap on the screen: queued as a keyboard's
  // key is, and a program sleeping for a key wakes.
  void type_key(std::string key);
  // The frame last handed in.
  const Frame& shown() const { return frame_; }
  // Sends a finished print run to the page.
  void finish_print_run();

 private:
  void take(const Frame& frame);
  void draw();
  bool draw_due() const;
  // Sleeps up to max_ms (until a key when negative), less when a changed frame is due
  // sooner, then draws it if due.
  void nap(int max_ms);
  void yield_if_overdue();

  std::deque<std::string> keys_;
  Frame frame_;
  bool have_frame_ = false;
  bool dirty_ = false;
  double last_draw_ms_ = -1e9;
  double last_yield_ms_ = 0;
  std::string print_run_;
};

}  // namespace slate
