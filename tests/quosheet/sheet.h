// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the worksheet printer's tests: a quosheet over a headless console, the
// problems and answers read back from a printer stream, and the stream a worksheet of
// given problems must produce, written out the plain way, line by line.
#pragma once
#include <string>
#include <vector>

#include "common/printer_codes.h"
#include "quosheet/quosheet.h"
#include "tests/support/desk.h"

namespace slate::testing {

const std::string E(1, printer_wide);
const std::string CRLF = "\r\n";

inline std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

using QuosheetDesk = Desk<Quosheet>;

struct Sum {
  int divisor, dividend;
};

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The whole number written at `at` (commas between its digits skipped); `at` moves past it.
inline int number_at(const std::string& text, std::size_t& at) {
  int n = 0;
  for (; at < text.size() && (is_digit(text[at]) || text[at] == ','); ++at)
    if (text[at] != ',') n = n * 10 + (text[at] - '0');
  return n;
}

// The problems on the worksheet page, in print order: the digits before each ")" and,
// after the code 14 and the blanks that follow it, the dividend.
inline std::vector<Sum> problems_in(const std::string& stream) {
  std::string page = stream.substr(0, stream.find('\x0c'));
  std::vector<Sum> found;
  for (std::size_t at = page.find(')'); at != std::string::npos; at = page.find(')', at + 1)) {
    std::size_t first = at;
    while (first > 0 && is_digit(page[first - 1])) --first;
    if (first == at || first == 0 || page[first - 1] != ' ') continue;  // the date's bracket
    std::size_t d = first;
    Sum sum{number_at(page, d), 0};
    std::size_t after = at + 1;
    while (after < page.size() && (page[after] == '\x0e' || page[after] == ' ')) ++after;
    sum.dividend = number_at(page, after);
    found.push_back(sum);
  }
  return found;
}

struct Answer {
  int number, quotient, remainder;
};

// "NN - QQQQ remainder R " on the answer page.
inline std::vector<Answer> answers_in(const std::string& stream) {
  std::string page = stream.substr(stream.find('\x0c'));
  std::vector<Answer> found;
  for (std::size_t at = page.find(" - "); at != std::string::npos; at = page.find(" - ", at + 1)) {
    std::size_t first = at;
    while (first > 0 && is_digit(page[first - 1])) --first;
    Answer a{number_at(page, first), 0, 0};
    std::size_t q = at + 3;
    while (q < page.size() && page[q] == ' ') ++q;
    a.quotient = number_at(page, q);
    if (page.compare(q, 11, " remainder ") != 0) continue;
    q += 11;
    a.remainder = number_at(page, q);
    found.push_back(a);
  }
  return found;
}

// A number right-aligned in `width` places with a comma before every third digit.
inline std::string with_commas(int n, int width) {
  std::string digits = std::to_string(n);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
  while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), ' ');
  return digits;
}

// A line printer as the worksheet expects it: columns count printable characters, and a
// tab to a passed column ends the line first.
struct Paper {
  std::string bytes;
  int column = 0;
  void send(const std::string& s) {
    bytes += s;
    for (char c : s) column += static_cast<unsigned char>(c) >= 32;
  }
  void line(const std::string& s = "") {
    send(s);
    bytes += CRLF;
    column = 0;
  }
  void tab(int c) {
    if (column >= c) line();
    send(blanks(c - 1 - column));
  }
};

// Both pages for these problems.
inline std::string expected_stream(int dividend_digits, int divisor_digits, const std::vector<Sum>& sums,
                                   const std::string& date = "12-20-2026") {
  Paper p;
  const int width = dividend_digits + 1;
  const int count = static_cast<int>(sums.size());
  p.line(E + "DIVISION WORKSHEET");
  p.line();
  p.line(E + "Name_______________    (" + date + ")");
  p.line();
  p.line();
  p.line();
  const std::string bar(static_cast<std::size_t>(dividend_digits + 2), '_');
  for (int first = 0; first < count; first += 3) {
    for (int s = 0; s < 3; ++s) {
      p.send(E);
      p.tab(7 + 13 * s);
      p.send(bar);
    }
    for (int s = 0; s < 3; ++s) {
      const Sum& q = sums[static_cast<std::size_t>(first + s)];
      p.send(E);
      p.tab((divisor_digits == 1 ? 8 : 7) + 13 * s);
      p.send(E + " " + std::to_string(q.divisor) + ")" + E + with_commas(q.dividend, width));
    }
    p.line();
    for (int i = 0; i < 4 * divisor_digits; ++i) p.line();
  }
  p.line("\x0c");
  p.line("DIVISION WORKSHEET");
  p.line("(" + date + ")");
  for (int i = 0; i < 5; ++i) p.line();
  p.line("ANSWERS:");
  p.line();
  for (int k = 0; k < count; ++k) {
    const Sum& q = sums[static_cast<std::size_t>(k)];
    std::string number = std::to_string(k + 1);
    if (number.size() < 2) number = " " + number;
    if (k % 2 == 1) p.tab(35);
    p.send(number + " - " + with_commas(q.dividend / q.divisor, width) + " remainder " +
           std::to_string(q.dividend % q.divisor) + " ");
    if (k % 2 == 1) p.line();
  }
  p.line("\x0c");
  return p.bytes;
}

}  // namespace slate::testing
