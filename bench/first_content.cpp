// SPDX-License-Identifier: GPL-3.0-or-later
// Watches an X display from outside for the next top-level window whose title starts with
// a given text, and reads that window's pixels back until it shows something: the time a
// user waits from the window appearing to its first picture, as the display has it.
//
//   first_content TITLE SETTLE_MS
//
// Prints "ready" once it listens (start the program after that), then, on the monotonic
// clock (seconds):
//   map_at      when the window was mapped
//   content_at  when the server reported the drawing after which the window's pixels,
//               read back, were not all black
//   settled_at  the same for the last drawing that changed the pixels, up to SETTLE_MS
//               after the map
// and the number of read-backs. The window is read back whenever the server reports that
// something was drawn in it (the DAMAGE extension), and every 50 ms besides: a watcher
// that read it back all the time would keep the server from the program it watches. The
// display's root window should be black (Xvfb -br). Exit status 1 when no such window
// came within 20 s or it never showed anything.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <sys/ipc.h>
#include <sys/select.h>
#include <sys/shm.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + t.tv_nsec / 1e9;
}

bool x_failed = false;
int on_x_error(Display*, XErrorEvent*) {
  x_failed = true;  // the window went away or changed size: this read-back does not count
  return 0;
}

// Waits up to `seconds` for the display to have an event.
bool wait_event(Display* d, double seconds) {
  if (XPending(d)) return true;
  fd_set fds;
  FD_ZERO(&fds);
  FD_SET(ConnectionNumber(d), &fds);
  timeval tv{static_cast<time_t>(seconds), static_cast<suseconds_t>((seconds - static_cast<time_t>(seconds)) * 1e6)};
  select(ConnectionNumber(d) + 1, &fds, nullptr, nullptr, &tv);
  return XPending(d) > 0;
}

std::string title_of(Display* d, Window w) {
  char* name = nullptr;
  std::string out;
  if (XFetchName(d, w, &name) && name) out = name;
  if (name) XFree(name);
  return out;
}

// The window's pixels, through shared memory when the server offers it.
class Reader {
 public:
  Reader(Display* d, Window w) : d_(d), w_(w) {
    XWindowAttributes a{};
    XGetWindowAttributes(d, w, &a);
    width_ = a.width;
    height_ = a.height;
    if (XShmQueryExtension(d)) {
      image_ = XShmCreateImage(d, a.visual, a.depth, ZPixmap, nullptr, &shm_, width_, height_);
      if (image_) {
        shm_.shmid = shmget(IPC_PRIVATE, image_->bytes_per_line * image_->height, IPC_CREAT | 0600);
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        XShmAttach(d, &shm_);
        XSync(d, False);
        shmctl(shm_.shmid, IPC_RMID, nullptr);  // freed when both sides detach
        if (x_failed) {
          x_failed = false;
          XDestroyImage(image_);
          shmdt(shm_.shmaddr);
          image_ = nullptr;
        }
      }
    }
  }
  ~Reader() {
    if (image_) {
      XShmDetach(d_, &shm_);
      XDestroyImage(image_);
      shmdt(shm_.shmaddr);
    }
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // Reads the window; false when it could not be read. lit: some pixel is not black;
  // hash sums up the picture.
  bool read(bool& lit, std::uint64_t& hash) {
    XImage* image = image_;
    if (image_) {
      if (!XShmGetImage(d_, w_, image_, 0, 0, AllPlanes)) return false;
    } else {
      image = XGetImage(d_, w_, 0, 0, width_, height_, AllPlanes, ZPixmap);
      if (!image) return false;
    }
    XSync(d_, False);
    const bool ok = !x_failed;
    x_failed = false;
    std::uint32_t any = 0;
    hash = 1469598103934665603ull;
    for (int y = 0; ok && y < height_; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
      for (int x = 0; x < width_; ++x) {
        any |= row[x];
        hash = (hash ^ (row[x] & 0xffffff)) * 1099511628211ull;
      }
    }
    lit = (any & 0xffffff) != 0;
    if (image != image_) XDestroyImage(image);
    return ok;
  }

 private:
  Display* d_;
  Window w_;
  int width_ = 0, height_ = 0;
  XShmSegmentInfo shm_{};
  XImage* image_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: first_content TITLE SETTLE_MS\n");
    return 2;
  }
  const std::string title = argv[1];
  const double settle = std::atof(argv[2]) / 1000;
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "first_content: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(on_x_error);
  const Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);
  std::printf("ready\n");
  std::fflush(stdout);

  int damage_event = 0, damage_error = 0;
  if (!XDamageQueryExtension(d, &damage_event, &damage_error)) {
    std::fprintf(stderr, "first_content: the display has no DAMAGE extension\n");
    return 2;
  }
  Window w = 0;
  double mapped = 0;
  const double give_up = now() + 20;
  while (!w && now() < give_up) {
    if (!wait_event(d, 0.1)) continue;
    XEvent e;
    XNextEvent(d, &e);
    const double t = now();  // before asking for the title, which waits for the server
    if (e.type == MapNotify && e.xmap.event == root && title_of(d, e.xmap.window).rfind(title, 0) == 0) {
      mapped = t;
      w = e.xmap.window;
    }
  }
  if (!w) {
    std::fprintf(stderr, "first_content: no window titled %s\n", title.c_str());
    return 1;
  }

  double content = 0, settled = 0;
  std::uint64_t last_hash = 0;
  long reads = 0;
  const Damage damage = XDamageCreate(d, w, XDamageReportNonEmpty);
  XSync(d, False);
  {
    Reader reader(d, w);
    // A read-back at once (for what was drawn before the damage was watched), then one for
    // every report of drawing, or after 50 ms without one.
    double reported = now();
    for (;;) {
      XDamageSubtract(d, damage, None, None);  // the next drawing is reported again
      bool lit = false;
      std::uint64_t hash = 0;
      if (reader.read(lit, hash)) {
        ++reads;
        if (lit && !content) content = reported;
        if (hash != last_hash) settled = reported;
        last_hash = hash;
      }
      const double left = mapped + settle - now();
      if (left <= 0) break;
      bool drawn = false;
      for (double until = now() + std::min(left, 0.05); !drawn && wait_event(d, std::max(0.0, until - now()));) {
        XEvent e;
        XNextEvent(d, &e);
        drawn = e.type == damage_event + XDamageNotify;
      }
      reported = now();
      while (XPending(d)) {  // reports that came together count as one drawing
        XEvent e;
        XNextEvent(d, &e);
      }
    }
  }
  XDamageDestroy(d, damage);
  std::printf("map_at %.6f\ncontent_at %.6f\nsettled_at %.6f\nreads %ld\n", mapped, content, settled, reads);
  XCloseDisplay(d);
  return content ? 0 : 1;
}
