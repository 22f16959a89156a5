// SPDX-License-Identifier: GPL-3.0-or-later
// Every shipped language walked through every program beside English, frame by frame: each
// frame the program shows (those shown only for a pause too) is compared with the same frame
// in English. No row left in English, no letter the font cannot draw, no text over a picture
// or a picture over text, and no word running past the last column onto the next row.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <regex>
#include <set>

#include "app/registry.h"
#include "app/suite.h"
#include "common/key_notation.h"
#include "common/language.h"
#include "common/notation.h"
#include "common/text_grid.h"
#include "tests/support/session.h"

namespace slate {
namespace {

using testing::DeskBase;
using testing::Session;

// One frame as the tests compare it: its text, and each cell's pixels as one number.
struct Shown {
  std::vector<std::string> text;
  std::array<std::uint64_t, 25 * 40> cells;
};

std::array<std::uint64_t, 25 * 40> cell_pixels(const Frame& frame) {
  std::array<std::uint64_t, 25 * 40> out{};
  for (int y = 0; y < Frame::height; ++y)
    for (int c = 0; c < 40; ++c) {
      std::uint64_t eight;  // the cell's 8 pixels on this pixel row
      std::memcpy(&eight, &frame.pixels[static_cast<std::size_t>(y * Frame::width + c * 8)], sizeof eight);
      std::uint64_t& h = out[static_cast<std::size_t>(y / 8 * 40 + c)];
      h = (h ^ eight) * 0x100000001B3ull;
    }
  return out;
}

// The headless device keeping every distinct frame it is shown, in order. A frame is shown at
// each clock reading and key poll; it is read only when it changed.
class FrameKeeper : public HeadlessDevice {
 public:
  using HeadlessDevice::HeadlessDevice;
  void present(const Frame& frame) override {
    HeadlessDevice::present(frame);
    if (frame.serial == serial_) return;
    serial_ = frame.serial;
    std::vector<std::string> text = decode_text(frame);
    if (frames.empty() || frames.back().text != text) frames.push_back({std::move(text), cell_pixels(frame)});
  }
  std::vector<Shown> frames;

 private:
  std::uint64_t serial_ = ~std::uint64_t{0};
};

// Keys that take each program through its screens, from the start to where they run out.
struct Walk {
  const char *program, *keys;
};
const Walk walks[] = {
    {"menu", "Ana{ENTER}5{ENTER}"},
    {"menu", "6Zo{ENTER}5B{ENTER}///////{ESC}"},  // someone else, every way of writing divisions
    {"longquo", "13{ENTER}31    "},
    {"longquo", "1131 1"},  // the closing menu's choices
    {"longquo", "1131 2"},
    {"longquo", "1131 3"},
    {"longquo", "1131 4"},
    {"longquo", "22{ENTER}31C 9 0 8 7 1 6 {ESC} 2"},  // the skip count, wrong digits with help
    {"longquo", "32{ENTER}31C 9 0 8 15 6 9 9  {ESC} 4"},
    {"longquo", "42{ENTER}3199{ENTER} 86{ENTER} {ESC} 4"},  // a wrong answer, then a right one
    {"longquo", "42{ENTER}31999{ESC} 4"},                   // one problem only
    {"longquo", "22{ENTER}31 0 1 2 3 4 5 {ESC}"},           // a digit too small: "more than 10 x"
    {"longquo", "32{ENTER}310 1 2 3 {ESC}"},
    {"longquo", "23{ENTER}425 5 5 5 "},
    {"longquo", "32{ENTER}3199999999{ESC}  "},
    {"longquo", "42{ENTER}311234{ENTER} {ESC}"},
    {"pointquo", " 1231    "},
    {"pointquo", " 20542 "},
    {"pointquo", " 3231999999 "},
    {"pointquo", " 42315{ENTER}  {ESC}"},
    {"pointquo", " 22{ENTER}31C 9 0 8 7 1 6 {ESC} 2"},
    {"pointquo", " 32{ENTER}31C 9 0 8 15 6 9 9  {ESC} 4"},
    {"pointquo", " 42{ENTER}3186{ENTER} 99{ENTER} 1{ENTER} {ESC} 4"},
    {"pointquo", " 42{ENTER}31086 .069 {ESC} 4"},  // the point forgotten, then misplaced
    {"groupquo", "13    "},
    {"groupquo", "23 5 "},
    {"groupquo", "33 9 9 9 "},
    {"groupquo", "43 1 2 3 {ESC}"},
    {"groupquo", "13      4"},
    {"groupquo", "23{ENTER}C 9 1 5 2 3 4 {ESC} 2"},
    {"groupquo", "33{ENTER}C 9 1 2 3 4 5 6 7  {ESC} 3"},
    {"groupquo", "43{ENTER}9 8 7 1 2 3 4 5 6  {ESC} 4"},
    {"quosheet", " 4212y"},
    {"quosheet", " 3112yy  "},
    {"quosheet", " 9631{ENTER}4{ENTER}12n{ESC}"},  // refused answers, the other answer
    {"quosheet", " 52312ny n"},
    {"tablesheet", " 1 "},
    {"tablesheet", " 2 "},
    {"tablesheet", " 3"},
    {"tablesheet", " 91 5 2  3"},
};

// The frames of one walk in the language CODE, divisions written in NOTATION.
std::vector<Shown> frames_of(const std::string& code, const Walk& walk, Notation notation) {
  set_language(*find_language(code));
  DeskBase<FrameKeeper> desk;
  desk.block.notation = notation;
  desk.keys(walk.keys);
  run_suite(desk.console, desk.block, walk.program, suite_registry());
  return std::move(desk.device.frames);
}

// Words a screen shows the same in every language: the suite's name, the child's, keys.
const std::set<std::string> same_everywhere{"Anna", "Ana", "Room", "ESC", "Enter", "SLATE"};

std::vector<std::string> words_of(std::string_view text) {
  static const std::regex word("[A-Za-z]{3,}");
  std::vector<std::string> out;
  const std::string s(text);
  for (auto it = std::sregex_iterator(s.begin(), s.end(), word); it != std::sregex_iterator(); ++it)
    out.push_back(it->str());
  return out;
}

// The words of three letters or more of ROW that a translation would have changed: not
// those every language shows, nor those the language's own catalog uses ("divisor").
std::vector<std::string> english_words(const std::string& row, const std::set<std::string>& own) {
  std::vector<std::string> out;
  for (const std::string& w : words_of(row))
    if (!same_everywhere.count(w) && !own.count(w)) out.push_back(w);
  return out;
}

// A decoded row cut into its 40 cells, each a character's UTF-8.
std::vector<std::string> cells_of(const std::string& row) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < row.size();) {
    std::size_t n = 1;
    while (i + n < row.size() && (static_cast<unsigned char>(row[i + n]) & 0xC0) == 0x80) ++n;
    out.push_back(row.substr(i, n));
    i += n;
  }
  out.resize(40, " ");
  return out;
}

bool is_letter_cell(const std::string& cell) {
  if (cell.size() > 1) return true;  // every character past ASCII the texts use is a letter
  return std::isalnum(static_cast<unsigned char>(cell[0])) != 0;
}

// A cell that is no glyph of the font is a picture's; one that is a glyph, a text's.
bool is_picture(const std::string& cell) { return cell == "~"; }
bool is_text(const std::string& cell) { return cell != "~" && cell != " "; }

// What is wrong with frame F of the language beside English's frame F, a line a fault. The
// pictures are compared pixel for pixel with the frame before in both languages, as only
// those both drew alike are the same picture: a language draws its own titles and prompts.
std::vector<std::string> faults(const std::vector<Shown>& english, const std::vector<Shown>& translated, std::size_t f,
                                const std::set<std::string>& own) {
  std::vector<std::string> out;
  const Shown &en = english[f], &tr = translated[f];
  std::vector<std::vector<std::string>> en_cells, tr_cells, tr_before;
  for (const auto& r : en.text) en_cells.push_back(cells_of(r));
  for (const auto& r : tr.text) tr_cells.push_back(cells_of(r));
  if (f > 0)
    for (const auto& r : translated[f - 1].text) tr_before.push_back(cells_of(r));
  for (std::size_t r = 0; r < 25; ++r) {
    const std::string row = "row " + std::to_string(r + 1) + ": ";
    if (tr.text[r] == en.text[r] && !english_words(en.text[r], own).empty())
      out.push_back(row + "left in English: " + tr.text[r]);
    for (std::size_t c = 0; c < 40 && f > 0; ++c) {
      const std::size_t i = r * 40 + c;
      const std::string& before = tr_before[r][c];
      // A cell of a picture both languages showed alike, which English still shows and the
      // language covered with a letter: a text drawn over the picture.
      const bool same_picture = english[f - 1].cells[i] == translated[f - 1].cells[i] && is_picture(before);
      if (same_picture && en.cells[i] == english[f - 1].cells[i] && is_text(tr_cells[r][c]))
        out.push_back(row + "column " + std::to_string(c + 1) + ": a text over the picture: " + tr.text[r]);
    }
    // A word cut at the last column and going on at the first of the next row: a text printed
    // past its row, which the console carries on below.
    if (r + 1 < 25 && is_letter_cell(tr_cells[r][39]) && is_letter_cell(tr_cells[r + 1][0]) &&
        !(is_letter_cell(en_cells[r][39]) && is_letter_cell(en_cells[r + 1][0])))
      out.push_back(row + "runs past column 40: " + tr.text[r] + " / " + tr.text[r + 1]);
  }
  return out;
}

class CatalogsScreens : public ::testing::TestWithParam<std::string> {
 protected:
  void TearDown() override { set_language(*find_language("en")); }
};

// Every translation of the language, written on the console, reads back as written: no
// letter is one the font does not draw (a cell decoded as '~').
TEST_P(CatalogsScreens, EveryLetterOfTheCatalogIsDrawn) {
  set_language(*find_language("en"));
  for (const CatalogEntry& e : find_language(GetParam())->entries) {
    if (e.context == "picture") continue;  // drawn as pictures, with fonts of their own
    if (e.context == "spoken") continue;   // read aloud, never drawn
    // The teacher's page and slate results are read in a browser or on a terminal, in their fonts.
    if (e.context == "teacher page" || e.context == "class table" || e.context == "tutor") continue;
    for (std::string_view t : e.translations) {
      for (std::size_t start = 0; start <= t.size();) {
        const std::size_t end = std::min(t.find('\n', start), t.size());
        // At most the 40 cells of a row, cut between letters.
        std::size_t cut = start, cells = 0;
        while (cut < end && cells < 40) {
          ++cut;
          while (cut < end && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) ++cut;
          ++cells;
        }
        const std::string line(t.substr(start, cut - start));
        Session s;
        s.console.print_at(1, 1, line);
        EXPECT_EQ(s.row(1).rfind(line, 0), 0u) << GetParam() << ": \"" << line << "\" reads back as " << s.row(1);
        start = end + 1;
      }
    }
  }
}

TEST_P(CatalogsScreens, EveryFrameIsTranslated) {
  const std::string code = GetParam();
  const testing::TempFolder folder;  // the test lessons' results go there, not beside the tests
  std::set<std::string> own;
  for (const CatalogEntry& e : find_language(code)->entries)
    for (std::string_view t : e.translations)
      for (const std::string& w : words_of(t)) own.insert(w);
  std::size_t frames = 0;
  // Divisions as the language's schools write them, and in the bracket every language may choose.
  std::set<Notation> notations{default_notation(code), Notation::bracket};
  for (const Notation notation : notations)
    for (const Walk& w : walks) {
      const auto english = frames_of("en", w, notation), translated = frames_of(code, w, notation);
      const std::string walk = std::string(w.program) + " \"" + w.keys + "\" (" + notation_name(notation).name + ")";
      frames += english.size();
      for (std::size_t f = 0; f < english.size() && f < translated.size(); ++f)
        for (const std::string& fault : faults(english, translated, f, own))
          ADD_FAILURE() << walk << " frame " << f + 1 << ", " << fault;
      EXPECT_EQ(translated.size(), english.size()) << walk << ": the frames differ in number from English's";
    }
  EXPECT_GT(frames, 100u);
}

std::vector<std::string> translated_languages_codes() {
  std::vector<std::string> codes;
  for (const Catalog* c : languages())
    if (c->code != "en") codes.emplace_back(c->code);
  return codes;
}

INSTANTIATE_TEST_SUITE_P(Shipped, CatalogsScreens, ::testing::ValuesIn(translated_languages_codes()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace slate
