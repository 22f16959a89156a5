// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/console.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "common/font.h"
#include "common/language.h"
#include "common/printer_codes.h"
#include "common/tune.h"
#include "common/utf8.h"

namespace slate {

namespace {
constexpr int W = Frame::width;
constexpr int H = Frame::height;

// The eight pixels each row byte of a glyph stands for: colour 3 for a set bit (bit 7
// leftmost), 0 for the others, so that a glyph's row is one copy.
constexpr auto row_pixels = [] {
  std::array<std::array<std::uint8_t, 8>, 256> table{};
  for (int bits = 0; bits < 256; ++bits)
    for (int x = 0; x < 8; ++x)
      table[static_cast<std::size_t>(bits)][static_cast<std::size_t>(x)] = (bits & (0x80 >> x)) ? 3 : 0;
  return table;
}();

void order(int& a, int& b) {
  if (a > b) std::swap(a, b);
}
}  // namespace

Console::Console(Device& device) : device_(device) {}

// ---------------------------------------------------------------- text

void Console::set_cursor(int row, int column) {
  row_ = std::clamp(row, 1, 25);
  column_ = std::clamp(column, 1, 40);
}

void Console::draw_char(int row, int column, char32_t c) {
  if (row < 1 || row > 25 || column < 1 || column > 40) return;
  const Glyph& g = glyph_for(c);
  int x0 = (column - 1) * 8, y0 = (row - 1) * 8;
  for (int y = 0; y < 8; ++y)
    std::memcpy(&frame_.pixels[static_cast<std::size_t>((y0 + y) * W + x0)], row_pixels[g[y]].data(), 8);
  touch();
}

void Console::print_text(const std::string& text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    const char32_t c = byte < 0x80 ? (++pos, byte) : next_code_point(text, pos);  // ASCII needs no decoding
    if (c == 7) {
      beep();
      continue;
    }
    if (column_ > 40) {  // the line is full: go on at the start of the next
      column_ = 1;
      ++row_;
    }
    draw_char(row_, column_, c);  // rows below 25 are dropped
    ++column_;
  }
}

void Console::print_line(const std::string& text) {
  print_text(text);
  // Row 26 is the resting place below the screen; the screen does not scroll, so later text is
  // dropped until the cursor is set or the screen cleared.
  row_ = std::min(row_ + 1, 26);
  column_ = 1;
}

void Console::print_at(int row, int column, const std::string& text) {
  set_cursor(row, column);
  print_text(text);
}

void Console::print_line_at(int row, int column, const std::string& text) {
  set_cursor(row, column);
  print_line(text);
}

// number_text() puts a space or a minus in front and this adds one behind, so 5 prints as " 5 ".
void Console::print_number(double value) { print_text(number_text(value) + " "); }

void Console::clear_screen() {
  frame_.pixels.fill(0);
  touch();
  row_ = 1;
  column_ = 1;
}

// ---------------------------------------------------------------- graphics

void Console::put_pixel(int x, int y, int colour) {
  // Points off the screen are ignored, which lets the line, box and circle code pass coordinates
  // without clipping them.
  if (x < 0 || y < 0 || x >= W || y >= H) return;
  frame_.pixels[static_cast<std::size_t>(y * W + x)] = static_cast<std::uint8_t>(colour & 3);
}

int Console::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= W || y >= H) return 0;
  return frame_.at(x, y);
}

void Console::draw_line(int x1, int y1, int x2, int y2, int colour) {
  // Bresenham's line with dy kept negative, so one error term serves every direction. From (0,0)
  // to (2,1), err starts at 1 and the pixels are (0,0), (1,1) and (2,1); both ends are drawn.
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  // Walk only as far as the screen needs: lines are short, but a caller may pass anything.
  for (int steps = 0; steps <= 2 * (W + H) + dx - dy; ++steps) {
    put_pixel(x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    // Both tests use this value from before the step; reading err again after the first change
    // would bend the line.
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
  touch();
}

void Console::draw_box(int x1, int y1, int x2, int y2, int colour) {
  order(x1, x2);
  order(y1, y2);
  // Only the loop range is clipped, not the corners: an edge that lies off the screen stays
  // invisible instead of being drawn along the border.
  for (int x = std::max(x1, 0); x <= std::min(x2, W - 1); ++x) {
    put_pixel(x, y1, colour);
    put_pixel(x, y2, colour);
  }
  for (int y = std::max(y1, 0); y <= std::min(y2, H - 1); ++y) {
    put_pixel(x1, y, colour);
    put_pixel(x2, y, colour);
  }
  touch();
}

void Console::fill_box(int x1, int y1, int x2, int y2, int colour) {
  order(x1, x2);
  order(y1, y2);
  // Clipping comes after ordering; a box wholly off the screen ends with its first bound above its
  // last, so the loops draw nothing.
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, W - 1);
  y2 = std::min(y2, H - 1);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      frame_.pixels[static_cast<std::size_t>(y * W + x)] = static_cast<std::uint8_t>(colour & 3);
  touch();
}

void Console::paint_area(int x, int y, int fill, int border) {
  fill &= 3;
  border &= 3;
  if (x < 0 || y < 0 || x >= W || y >= H || frame_.at(x, y) == border) return;
  // Scan-line flood over every pixel that is not the border colour; a visited map lets
  // the fill colour differ from the border without looping.
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(W * H), 0);
  std::vector<std::pair<int, int>> stack{{x, y}};
  auto open = [&](int px, int py) {
    std::size_t i = static_cast<std::size_t>(py * W + px);
    return !seen[i] && frame_.pixels[i] != border;
  };
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    // Another run may have filled this pixel since it was pushed, so it is tested again.
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    while (right < W - 1 && open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      std::size_t i = static_cast<std::size_t>(sy * W + px);
      seen[i] = 1;
      frame_.pixels[i] = static_cast<std::uint8_t>(fill);
    }
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= H) continue;
      // Pushes one seed for each open stretch in the neighbouring row, not one for each pixel:
      // open, open, border, open gives seeds at the first and the fourth.
      bool in_run = false;
      for (int px = left; px <= right; ++px) {
        bool o = open(px, ny);
        if (o && !in_run) stack.emplace_back(px, ny);
        in_run = o;
      }
    }
  }
  touch();
}

void Console::draw_circle(int x, int y, double radius, int colour) {
  // Written as a negated test so that NaN is refused along with negative radii.
  if (!(radius >= 0) || radius > 1000) return;
  // Sixteen steps for each pixel of radius put the points about 0.4 pixel apart (2 * pi / 16), so
  // the outline has no gaps. The minimum of 16 covers tiny radii; radius 0 sets a single pixel.
  int steps = std::max(16, static_cast<int>(radius * 16));
  for (int k = 0; k < steps; ++k) {
    double a = 2 * M_PI * k / steps;
    put_pixel(x + static_cast<int>(std::lround(radius * std::cos(a))),
              y + static_cast<int>(std::lround(radius * std::sin(a))), colour);
  }
  touch();
}

void Console::get_picture(int x1, int y1, int x2, int y2, Picture& pic) {
  order(x1, x2);
  order(y1, y2);
  // The cap keeps the width in bits (at most 16000) within the 16-bit header word.
  int w = std::min(x2 - x1 + 1, 8000), h = std::min(y2 - y1 + 1, 8000);
  // Two bits for each pixel, each row padded to a whole byte: 5 pixels need 10 bits, so 2 bytes.
  // With 3 rows that is 6 bytes, or 3 words after the 2 header words.
  int row_bytes = (w * 2 + 7) / 8;
  std::size_t words = 2 + (static_cast<std::size_t>(row_bytes) * h + 1) / 2;
  // The array only grows; words beyond the picture in a larger array keep their old content.
  if (pic.size() < words) pic.resize(words, 0);
  pic[0] = static_cast<std::uint16_t>(w * 2);
  pic[1] = static_cast<std::uint16_t>(h);
  // Cleared first because the pixels are OR-ed in below.
  std::fill(pic.begin() + 2, pic.begin() + static_cast<long>(words), 0);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      int v = pixel(x1 + px, y1 + py);
      std::size_t byte = static_cast<std::size_t>(py) * row_bytes + px / 4;
      // The leftmost pixel takes the top bits of its byte, and odd bytes are the high half of a
      // word. With 2 bytes a row, px 4 of row 1 is in byte 3, so it goes into pic[3] shifted by
      // 14.
      int shift = 6 - 2 * (px % 4) + ((byte % 2) ? 8 : 0);
      pic[2 + byte / 2] = static_cast<std::uint16_t>(pic[2 + byte / 2] | (v << shift));
    }
}

void Console::put_picture(int x, int y, const Picture& pic, PutMode mode) {
  int w = picture_width(pic), h = picture_height(pic);
  for (int py = 0; py < h; ++py) {
    int sy = y + py;
    if (sy < 0 || sy >= H) continue;
    for (int px = 0; px < w; ++px) {
      int sx = x + px;
      if (sx < 0 || sx >= W) continue;
      int v = picture_pixel(pic, px, py);
      std::uint8_t& p = frame_.pixels[static_cast<std::size_t>(sy * W + sx)];
      // Without replace the pixels are XOR-ed, so putting the same picture at the same place twice
      // restores what was there.
      p = static_cast<std::uint8_t>(mode == PutMode::replace ? v : (p ^ v));
    }
  }
  touch();
}

// ---------------------------------------------------------------- sound and keys

void Console::play_tune(const std::string& text) {
  event(EventKind::tune, text);
  device_.sound(parse_tune(text));
}

void Console::beep() {
  event(EventKind::beep);
  device_.sound(beep_sound());
}

std::string Console::poll_key() {
  device_.present(frame_);
  speak_pending();
  std::string key = device_.poll_key();
  // A key cuts the sentence short: the child has answered, or wants to go on.
  if (!key.empty() && sentence_said_) {
    sentence_said_ = false;
    device_.say("", current_language());
  }
  return key;
}

void Console::set_speaking(bool on) {
  if (on == speaking_) return;
  speaking_ = on;
  if (!on) pending_.clear();
  if (!on && sentence_said_) {
    sentence_said_ = false;
    device_.say("", current_language());
  }
  if (on_speaking_changed) on_speaking_changed(on);
}

void Console::say(const std::string& sentence) {
  if (!speaking_ || sentence.empty()) return;
  // Sentences said one after the other are heard as one: each keeps its full stop, so the
  // voice pauses between them ("172 divided by 2. You may press C ...").
  if (!pending_.empty()) {
    if (pending_.find_last_of(".!?") != pending_.size() - 1) pending_ += '.';
    pending_ += ' ';
  }
  pending_ += sentence;
}

void Console::speak_pending() {
  if (pending_.empty()) return;
  sentence_said_ = true;
  device_.say(pending_, current_language());
  pending_.clear();
}

void Console::wait_key() {
  device_.present(frame_);
  speak_pending();
  device_.wait_key();
}

// ---------------------------------------------------------------- printer

void Console::send_printer(const std::string& bytes) {
  // The printer prints UTF-8 as the screen shows it: a character (or a byte of none) a
  // column, so that tabs line up after translated words with accents.
  for (std::size_t pos = 0; pos < bytes.size();) {
    const char32_t c = next_code_point(bytes, pos);
    if (c == '\n')
      printer_column_ = 0;
    else if (c == printer_form_feed) {
      ++printed_pages_;
      event(EventKind::print_page, std::to_string(printed_pages_));
    } else if (c >= 32)
      ++printer_column_;
  }
  device_.printer(bytes);
}

void Console::printer_text(const std::string& text) { send_printer(text); }

void Console::printer_line(const std::string& text) { send_printer(text + "\r\n"); }

void Console::printer_tab(int column) {
  column = std::clamp(column, 1, 255);
  if (printer_column_ >= column) send_printer("\r\n");  // passed: end the line first
  // column counts from 1 and printer_column_ from 0. After 5 characters, a tab to 10 sends 10 - 1
  // - 5 = 4 spaces; a tab to 5 is already passed, so it starts a new line and sends 4.
  printer_spaces(column - 1 - printer_column_);
}

void Console::printer_spaces(int count) {
  if (count > 0) send_printer(std::string(static_cast<std::size_t>(std::min(count, 255)), ' '));
}

// ---------------------------------------------------------------- clock, random

std::string Console::current_date() { return device_.today(); }

double Console::seconds_since_midnight() {
  device_.present(frame_);
  return device_.clock();
}

void Console::pause_until(double clock_seconds) {
  device_.present(frame_);
  speak_pending();
  device_.pause_until(clock_seconds);
}

void Console::seed_random(double seed) {
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof seed);
  // Takes the bit pattern of the seed, not its whole part, so 1.25 and 1.5 start different
  // sequences.
  std::memcpy(&bits, &seed, sizeof bits);
  random_state_ = bits ^ 0x9E3779B97F4A7C15ull;
}

double Console::random_fraction() {
  // splitmix64: small, fast and the same on every platform, so a seeded run repeats.
  std::uint64_t z = (random_state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53: the result can
  // be 0 but never reaches 1.
  return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

// ---------------------------------------------------------------- data lists

void Console::load_data(const DataList* list) {
  // Only the pointer is kept, so the list must outlive its use here. With null, reads yield 0 and
  // restore_data() does nothing.
  data_ = list;
  data_next_ = 0;
}

DataItem Console::read_data() {
  // Reading past the end is a fault of the program's own data; it yields 0.
  if (!data_ || data_next_ >= data_->items.size()) return 0.0;
  return data_->items[data_next_++];
}

double Console::read_number() {
  DataItem item = read_data();
  // A text item read as a number gives 0 but is used up all the same.
  if (auto* d = std::get_if<double>(&item)) return *d;
  return 0;
}

std::string Console::read_string() {
  DataItem item = read_data();
  if (auto* s = std::get_if<std::string>(&item)) return *s;
  // A number read as text comes in the form of number_text(), with its leading space: 5 gives "
  // 5".
  return number_text(std::get<double>(item));
}

void Console::restore_data(const std::string& list) {
  if (!data_) return;
  auto it = data_->labels.find(list);
  // An unknown label goes back to the start of the data.
  data_next_ = it == data_->labels.end() ? 0 : it->second;
}

// ---------------------------------------------------------------- record files

void Console::open_record_file(int number, const std::string& name, int record_length) {
  auto file = std::make_unique<RecordFile>(name, record_length);
  // The file is stored even when opening failed, and it replaces an earlier one with the same
  // number. Only the first error is kept, so a later failure cannot hide its cause.
  if (!file->ok() && file_error_.empty()) file_error_ = file->error();
  files_[number] = std::move(file);
}

std::string Console::read_record(int number, int record) {
  auto it = files_.find(number);
  return it == files_.end() ? std::string() : it->second->read(record);
}

void Console::write_record(int number, int record, const std::string& bytes) {
  auto it = files_.find(number);
  if (it == files_.end()) return;
  if (!it->second->write(record, bytes) && file_error_.empty()) file_error_ = it->second->error();
}

long Console::file_length(int number) {
  auto it = files_.find(number);
  return it == files_.end() ? 0 : it->second->length();
}

bool Console::at_end_of_file(int number) {
  auto it = files_.find(number);
  // A number that is not open counts as at its end, so a loop that reads until the end stops.
  return it == files_.end() || it->second->at_end();
}

void Console::close_file(int number) {
  auto it = files_.find(number);
  if (it == files_.end()) return;
  it->second->close();
  // Looked at after close() and before the erase, so an error that shows only on closing is still
  // caught.
  if (file_error_.empty() && !it->second->error().empty()) file_error_ = it->second->error();
  files_.erase(it);
}

std::string Console::take_file_error() {
  std::string e;
  // The swap also empties file_error_, so the next failure can be recorded.
  e.swap(file_error_);
  return e;
}

// ---------------------------------------------------------------- program control

void Console::start_program(const std::string& name) { throw StartProgram{name}; }
void Console::end_program() { throw EndProgram{}; }
void Console::halt_program() { throw HaltProgram{}; }

// ---------------------------------------------------------------- numbers as text

namespace {
// Whole numbers the programs can show: anything wider than a screen line is clamped first,
// so rounding never overflows.
long long whole(double value) {
  // NaN and infinities become 0, since clamp would let NaN through to llround. Halves round away
  // from zero: 2.5 gives 3 and -2.5 gives -3.
  if (!std::isfinite(value)) return 0;
  return std::llround(std::clamp(value, -1e15, 1e15));
}
}  // namespace

std::string number_text(double value) {
  long long v = whole(value);
  // The sign is taken after rounding, so -0.4 shows as " 0" and not "-0".
  return (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -v : v);
}

std::string format_using(const std::string& format, double value) {
  long long v = whole(value);
  // The format counts only by its length and by whether it holds a comma, wherever that comma
  // stands.
  bool comma = format.find(',') != std::string::npos;
  std::string digits = std::to_string(v < 0 ? -v : v);
  if (comma)
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
  if (v < 0) digits = "-" + digits;
  std::size_t width = format.size();
  // Too wide for the format: "##,###" is 6 wide, so 1234 gives " 1,234", but 1234567 gives
  // "%1,234,567", longer than the format and with no digit lost.
  if (digits.size() > width) return "%" + digits;
  return std::string(width - digits.size(), ' ') + digits;
}

}  // namespace slate
