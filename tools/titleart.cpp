// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time converter: a title or continue-prompt picture for one language, drawn from the
// translated words in the style of the English art, as text art for tools/artpack.
//   titleart title  OPTIONS    outlined or solid serif letters over the English underline,
//                              stretched to the new words
//   titleart prompt OPTIONS    small letters in the English frame; words in capitals are the
//                              names of keys and get key caps
// Options: --language CODE --po FILE --msgid TEXT (the English words, the catalog's key)
//   --context TEXT (the msgctxt of the catalog's entry, if it has one)
//   --template ART (the English picture) --out ART --fonts FILE[,FILE...] (tried in order,
//   the first at full size first) --cap PIXELS (the English capitals' height) --baseline ROW
//   --letters FIRST-LAST (rows the letters may use) --ranges FIRST-LAST... (the words the
//   program loads). Title: --style outlined|solid --underline FIRST-LAST (rows).
//   Prompt: --inside X0-X1 (columns inside the frame the text may use).
// Without a finished translation the English art is written unchanged. A translation whose
// picture does not fit (too wide even in the narrowest font at the smallest size, or with
// pixels outside the loaded words) is refused, naming the language and the text.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/art_reader.h"
#include "tools/po_reader.h"

namespace {

using slate::art_tools::Art;

struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Span {
  int first = 0, last = -1;
};

// "FIRST-LAST", both from 0.
Span parse_span(const std::string& text) {
  const std::size_t dash = text.find('-');
  if (dash == std::string::npos) throw std::runtime_error("expected FIRST-LAST, not " + text);
  return {std::stoi(text.substr(0, dash)), std::stoi(text.substr(dash + 1))};
}

std::vector<char32_t> decode_utf8(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80 ? 0 : c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0))
      throw Refused("the text is not UTF-8");
    char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3f);
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// Letters drawn as ink on a canvas: a row a string of 0/1, origin at the left of the pen's
// start and the baseline at row `baseline`.
struct Ink {
  int width = 0, height = 0, baseline = 0;
  std::vector<std::uint8_t> on;
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && on[static_cast<std::size_t>(y * width + x)] != 0;
  }
  int left() const, right() const, top() const, bottom() const;
};

int Ink::left() const {
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      if (at(x, y)) return x;
  return -1;
}
int Ink::right() const {
  for (int x = width - 1; x >= 0; --x)
    for (int y = 0; y < height; ++y)
      if (at(x, y)) return x;
  return -1;
}
int Ink::top() const {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (at(x, y)) return y;
  return -1;
}
int Ink::bottom() const {
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x)
      if (at(x, y)) return y;
  return -1;
}

class Font {
 public:
  Font(FT_Library lib, const std::string& path) : path_(path) {
    if (FT_New_Face(lib, path.c_str(), 0, &face_) != 0) throw Refused("cannot open the font " + path);
  }
  ~Font() { FT_Done_Face(face_); }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The pixel size at which a capital H is `cap` pixels high (as drawn, not as designed).
  int size_for_cap(int cap, bool crisp) {
    int best = cap;
    for (int px = cap; px < cap * 3; ++px) {
      set_size(px);
      const Ink h = draw(U"H", crisp);
      if (h.bottom() - h.top() + 1 > cap) break;
      best = px;
    }
    return best;
  }

  void set_size(int px) { FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(px)); }

  // The text at the current size; `crisp` uses the hinted one-bit rendering small letters
  // need, otherwise the grey rendering thresholded at half.
  Ink draw(const std::u32string& text, bool crisp, int letter_gap = 0) {
    const int ascent = static_cast<int>(face_->size->metrics.ascender >> 6) + 2;
    const int descent = static_cast<int>(-face_->size->metrics.descender >> 6) + 2;
    Ink ink;
    ink.baseline = ascent;
    ink.height = ascent + descent;
    struct Placed {
      int x, y, w, h, pitch;
      std::vector<std::uint8_t> bits;
      bool mono;
    };
    std::vector<Placed> placed;
    int pen = 2;
    FT_UInt previous = 0;
    for (char32_t c : text) {
      const FT_UInt index = FT_Get_Char_Index(face_, c);
      if (index == 0 && c != U' ') throw Refused("the font " + path_ + " has no letter U+" + hex(c));
      if (previous != 0 && FT_HAS_KERNING(face_)) {
        FT_Vector k;
        FT_Get_Kerning(face_, previous, index, FT_KERNING_DEFAULT, &k);
        pen += static_cast<int>(k.x >> 6);
      }
      const FT_Int32 flags = crisp ? (FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) : (FT_LOAD_RENDER | FT_LOAD_NO_HINTING);
      if (FT_Load_Glyph(face_, index, flags) != 0) throw Refused("cannot draw U+" + hex(c));
      const FT_GlyphSlot g = face_->glyph;
      Placed p{pen + g->bitmap_left,
               ascent - g->bitmap_top,
               static_cast<int>(g->bitmap.width),
               static_cast<int>(g->bitmap.rows),
               g->bitmap.pitch,
               {},
               g->bitmap.pixel_mode == FT_PIXEL_MODE_MONO};
      p.bits.assign(g->bitmap.buffer, g->bitmap.buffer + static_cast<std::size_t>(std::abs(p.pitch)) * g->bitmap.rows);
      placed.push_back(std::move(p));
      pen += static_cast<int>((g->advance.x + 32) >> 6) + letter_gap;
      previous = index;
    }
    ink.width = pen + 4;
    for (const Placed& p : placed) ink.width = std::max(ink.width, p.x + p.w + 2);
    ink.on.assign(static_cast<std::size_t>(ink.width * ink.height), 0);
    for (const Placed& p : placed)
      for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
          const std::uint8_t* row = p.bits.data() + static_cast<std::ptrdiff_t>(y) * std::abs(p.pitch);
          const bool set = p.mono ? (row[x / 8] & (0x80 >> (x % 8))) != 0 : row[x] >= 128;
          const int cx = p.x + x, cy = p.y + y;
          if (set && cx >= 0 && cy >= 0 && cx < ink.width && cy < ink.height)
            ink.on[static_cast<std::size_t>(cy * ink.width + cx)] = 1;
        }
    return ink;
  }

  // The advance of one blank at the current size.
  int space_width() {
    FT_Load_Char(face_, U' ', FT_LOAD_DEFAULT);
    return static_cast<int>((face_->glyph->advance.x + 32) >> 6);
  }

 private:
  static std::string hex(char32_t c) {
    std::ostringstream s;
    s << std::hex << std::uppercase << static_cast<unsigned>(c);
    return s.str();
  }
  std::string path_;
  FT_Face face_ = nullptr;
};

struct Options {
  std::string mode, language, po, context, msgid, template_path, out, style = "outlined";
  std::vector<std::string> fonts, ranges;
  int cap = 0, baseline = 0;
  Span letters, underline, inside;
};

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot read");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_art(const Art& art, const std::string& path, const std::string& what) {
  std::ofstream out(path);
  if (!out) throw std::runtime_error(path + ": cannot write");
  out << "# Generated by tools/titleart: " << what << ". Do not edit: edit the catalog.\n";
  out << "size " << art.width << " " << art.height << "\n";
  for (const std::string& r : art.rows) out << r << "\n";
}

char& pixel(Art& art, int x, int y) { return art.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; }

// The first and last column with a pixel in rows [first, last] of the art, or {-1, -1}.
std::pair<int, int> columns_used(const Art& art, Span rows) {
  int lo = -1, hi = -1;
  for (int y = rows.first; y <= rows.last; ++y)
    for (int x = 0; x < art.width; ++x)
      if (pixel(const_cast<Art&>(art), x, y) != '.') {
        if (lo < 0 || x < lo) lo = x;
        hi = std::max(hi, x);
      }
  return {lo, hi};
}

// The letters at the first font and size that fit: every font at the English size first,
// then smaller, down to two thirds of it (below that the fill no longer reads).
struct Fitted {
  Ink ink;
  int cap = 0;
};

Fitted fit_letters(FT_Library lib, const Options& o, const std::u32string& text, int room, bool crisp, int letter_gap) {
  const int smallest = (o.cap * 2 + 2) / 3;
  int narrowest = 0, lowest = 0;  // the narrowest drawing, and the fewest rows one that fits the width needs
  for (int cap = o.cap; cap >= smallest; --cap)
    for (const std::string& path : o.fonts) {
      Font font(lib, path);
      font.set_size(font.size_for_cap(cap, crisp));
      Ink ink = font.draw(text, crisp, letter_gap);
      const int width = ink.right() - ink.left() + 1;
      const int below = ink.bottom() - ink.baseline;
      const int above = ink.baseline - ink.top();
      // The baseline may rise to make room for letters that hang below it.
      const int baseline = std::min(o.baseline, o.letters.last - below);
      if (width <= room && baseline - above >= o.letters.first) return {std::move(ink), cap};
      if (narrowest == 0 || width < narrowest) narrowest = width;
      if (width <= room && (lowest == 0 || above + below + 1 < lowest)) lowest = above + below + 1;
    }
  if (lowest > 0)
    throw Refused("needs " + std::to_string(lowest) + " rows for its letters with their accents and descenders " +
                  "even at the smallest size; rows " + std::to_string(o.letters.first) + "-" +
                  std::to_string(o.letters.last) + " hold them");
  throw Refused("is " + std::to_string(narrowest) + " pixels wide even at the smallest size, with room for " +
                std::to_string(room));
}

// Copies ink onto the art with its baseline on `baseline` and its leftmost pixel at `left`.
template <class Paint>
void place(const Ink& ink, int left, int baseline, Art& art, Paint paint) {
  for (int y = 0; y < ink.height; ++y)
    for (int x = 0; x < ink.width; ++x)
      if (ink.at(x, y)) {
        const int ax = x - ink.left() + left, ay = y - ink.baseline + baseline;
        if (ax < 0 || ay < 0 || ax >= art.width || ay >= art.height)
          throw Refused("does not fit the picture's " + std::to_string(art.width) + " x " + std::to_string(art.height) +
                        " pixels");
        paint(ax, ay, x, y);
      }
}

Art title(FT_Library lib, const Options& o, const Art& english, const std::u32string& text) {
  const auto [e_left, e_right] = columns_used(english, o.letters);
  const int margin = std::min(e_left, english.width - 1 - e_right);
  Fitted f = fit_letters(lib, o, text, english.width - 2 * margin, false, 0);
  const Ink& ink = f.ink;
  const int width = ink.right() - ink.left() + 1;
  const int baseline = std::min(o.baseline, o.letters.last - (ink.bottom() - ink.baseline));
  // Centred where the English words are.
  int left = (e_left + e_right + 1) / 2 - width / 2;
  left = std::clamp(left, margin, english.width - margin - width);
  Art art = english;
  for (int y = o.letters.first; y <= o.letters.last; ++y) art.rows[static_cast<std::size_t>(y)].assign(art.width, '.');
  place(ink, left, baseline, art, [&](int ax, int ay, int x, int y) {
    if (o.style == "solid") {
      pixel(art, ax, ay) = '1';
      return;
    }
    const bool edge = !ink.at(x - 1, y) || !ink.at(x + 1, y) || !ink.at(x, y - 1) || !ink.at(x, y + 1);
    pixel(art, ax, ay) = edge ? '3' : ((ax + ay) % 2 == 0 ? '1' : '.');
  });
  // The underline keeps its rows and its middle, and grows or shrinks at both ends with the
  // words, repeating its own pattern (8 pixels a period) where it grows.
  if (o.underline.last >= o.underline.first) {
    const int d_left = left - e_left, d_right = left + width - 1 - e_right;
    constexpr int period = 8;
    for (int y = o.underline.first; y <= o.underline.last; ++y) {
      const std::string& from = english.rows[static_cast<std::size_t>(y)];
      std::string& to = art.rows[static_cast<std::size_t>(y)];
      const std::size_t a = from.find_first_not_of('.'), b = from.find_last_not_of('.');
      to.assign(art.width, '.');
      if (a == std::string::npos) continue;
      const int first = static_cast<int>(a), last = static_cast<int>(b);
      // Only an end that reaches out to the words' end moves with them (not a decimal
      // point in the middle).
      constexpr int reach = 12;
      const int lo = first <= e_left + reach ? first + d_left : first;
      const int hi = last >= e_right - reach ? last + d_right : last;
      for (int x = std::max(0, lo); x <= std::min(art.width - 1, hi); ++x) {
        int sx = x;
        while (sx < first) sx += period;
        while (sx > last) sx -= period;
        to[static_cast<std::size_t>(x)] = from[static_cast<std::size_t>(std::clamp(sx, first, last))];
      }
    }
  }
  return art;
}

bool is_key_name(const std::u32string& word) {
  int capitals = 0;
  for (char32_t c : word) {
    const bool upper = (c >= U'A' && c <= U'Z') || (c >= 0xc0 && c <= 0xde && c != 0xd7) ||
                       (c >= 0x100 && c < 0x180 && c % 2 == 0) || (c >= 0x400 && c <= 0x42f);
    const bool lower = (c >= U'a' && c <= U'z') || (c >= 0xdf && c <= 0xff) || (c >= 0x100 && c < 0x180 && c % 2) ||
                       (c >= 0x430 && c <= 0x45f);
    if (lower) return false;
    capitals += upper;
  }
  return capitals >= 2;
}

Art prompt(FT_Library lib, const Options& o, const Art& english, const std::u32string& text) {
  // The English key cap: its box is 3 pixels from the key's letters on the left, 4 on the
  // right, from row `letters.first` to two rows of shadow below its bottom.
  constexpr int cap_left = 4, cap_right = 5;
  const int room = o.inside.last - o.inside.first + 1;
  // Words split at blanks; a key name keeps its punctuation outside the cap.
  struct Piece {
    std::u32string text;
    bool key;
  };
  std::vector<Piece> pieces;
  std::u32string word;
  auto flush = [&] {
    if (word.empty()) return;
    std::size_t end = word.size();
    while (end > 0 &&
           (word[end - 1] == U',' || word[end - 1] == U'.' || word[end - 1] == U':' || word[end - 1] == U';'))
      --end;
    const std::u32string core = word.substr(0, end);
    if (is_key_name(core)) {
      pieces.push_back({core, true});
      if (end < word.size()) pieces.push_back({word.substr(end), false});
    } else {
      pieces.push_back({word, false});
    }
    word.clear();
  };
  for (char32_t c : text) {
    if (c == U' ') {
      flush();
      pieces.push_back({U" ", false});
    } else {
      word += c;
    }
  }
  flush();
  std::string tried;
  // The English prompt's airy spacing first (a blank pixel more between letters, two more
  // between words), then closer, then the condensed face.
  struct Spacing {
    int letters, words;
  };
  for (const std::string& path : o.fonts)
    for (const Spacing spacing : {Spacing{1, 2}, Spacing{0, 1}, Spacing{0, 0}}) {
      Font font(lib, path);
      font.set_size(font.size_for_cap(o.cap, true));
      const int space = std::max(3, font.space_width()) + spacing.words;
      struct Drawn {
        Ink ink;
        bool key, blank;
        int x = 0, width = 0;
      };
      std::vector<Drawn> drawn;
      int pen = 0;
      for (const Piece& p : pieces) {
        Drawn d{font.draw(p.text, true, spacing.letters), p.key, p.text == U" "};
        if (d.blank) {
          pen += space;
        } else {
          const int w = d.ink.right() - d.ink.left() + 1;
          // Punctuation right after a key cap still stands clear of it.
          if (!drawn.empty() && drawn.back().key && !p.key) pen += 2;
          d.x = pen + (p.key ? cap_left : 0);
          d.width = w;
          pen += w + (p.key ? cap_left + cap_right : 1);
        }
        drawn.push_back(std::move(d));
      }
      const int width = pen;
      if (width > room) {
        if (spacing.words == 0)
          tried += (tried.empty() ? "" : ", ") + std::to_string(width) + " in " + path.substr(path.rfind('/') + 1);
        continue;
      }
      Art art = english;
      for (int y = o.letters.first; y <= o.letters.last; ++y)
        for (int x = o.inside.first; x <= o.inside.last; ++x) pixel(art, x, y) = '.';
      const int left = o.inside.first + (room - width) / 2;
      for (const Drawn& d : drawn) {
        if (d.blank) continue;
        place(d.ink, left + d.x, o.baseline, art, [&](int ax, int ay, int, int) { pixel(art, ax, ay) = '3'; });
        if (!d.key) continue;
        const int bl = left + d.x - cap_left, br = left + d.x + d.width - 1 + cap_right;
        // An accent over a capital (ÉCHAP) raises the cap's top above it, by two rows at most
        // (above them is the frame).
        const int top =
            std::max(o.letters.first - 2, std::min(o.letters.first, o.baseline - (d.ink.baseline - d.ink.top()) - 2));
        const int bottom = o.letters.last - 2;
        for (int x = bl + 1; x < br; ++x) {
          pixel(art, x, top) = '1';
          pixel(art, x, bottom) = '1';
          pixel(art, x, bottom + 1) = '2';
          pixel(art, x, bottom + 2) = '2';
        }
        for (int y = top + 1; y <= bottom + 1; ++y) pixel(art, bl, y) = pixel(art, br, y) = '1';
        pixel(art, bl, bottom) = pixel(art, br, bottom) = '.';
      }
      return art;
    }
  throw Refused("is too wide for the prompt: " + tried + " pixels, with room for " + std::to_string(room));
}

Options parse(const std::vector<std::string>& a) {
  Options o;
  if (a.empty()) throw std::runtime_error("no mode");
  o.mode = a[0];
  for (std::size_t i = 1; i < a.size(); ++i) {
    const std::string& k = a[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= a.size()) throw std::runtime_error(k + " needs a value");
      return a[++i];
    };
    if (k == "--language")
      o.language = value();
    else if (k == "--po")
      o.po = value();
    else if (k == "--msgid")
      o.msgid = value();
    else if (k == "--context")
      o.context = value();
    else if (k == "--template")
      o.template_path = value();
    else if (k == "--out")
      o.out = value();
    else if (k == "--style")
      o.style = value();
    else if (k == "--cap")
      o.cap = std::stoi(value());
    else if (k == "--baseline")
      o.baseline = std::stoi(value());
    else if (k == "--letters")
      o.letters = parse_span(value());
    else if (k == "--underline")
      o.underline = parse_span(value());
    else if (k == "--inside")
      o.inside = parse_span(value());
    else if (k == "--fonts") {
      std::istringstream s(value());
      for (std::string f; std::getline(s, f, ',');) o.fonts.push_back(f);
    } else if (k == "--ranges") {
      while (i + 1 < a.size() && a[i + 1].rfind("--", 0) != 0) o.ranges.push_back(a[++i]);
    } else {
      throw std::runtime_error("unknown option " + k);
    }
  }
  if ((o.mode != "title" && o.mode != "prompt") || o.template_path.empty() || o.out.empty() || o.fonts.empty() ||
      o.cap < 1 || o.letters.last < o.letters.first || (o.mode == "prompt" && o.inside.last < o.inside.first))
    throw std::runtime_error("usage: titleart title|prompt --template ART --out ART --fonts F[,F] --cap N ...");
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  try {
    o = parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "titleart: " << e.what() << "\n";
    return 2;
  }
  std::string translation;
  try {
    const Art english = slate::art_tools::parse_art(read_file(o.template_path));
    if (!o.po.empty()) {
      const auto entries = slate::art_tools::read_po(read_file(o.po));
      const auto found = entries.find(o.context.empty() ? o.msgid : o.context + '\x04' + o.msgid);
      if (found != entries.end()) translation = found->second;
    }
    const std::string what = (o.language.empty() ? "" : o.language + ": ") + "\"" + o.msgid + "\"" +
                             (translation.empty() ? " untranslated" : " as \"" + translation + "\"");
    if (translation.empty() || translation == o.msgid) {
      write_art(english, o.out, what);
      return 0;
    }
    const std::vector<char32_t> cps = decode_utf8(translation);
    const std::u32string text(cps.begin(), cps.end());
    // FreeType is let go of on a refusal too, so the sanitizer build's leak check stays quiet.
    struct FreeType {
      FT_Library lib = nullptr;
      FreeType() {
        if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("cannot start FreeType");
      }
      ~FreeType() { FT_Done_FreeType(lib); }
    } freetype;
    const Art art = o.mode == "title" ? title(freetype.lib, o, english, text) : prompt(freetype.lib, o, english, text);
    std::vector<slate::art_tools::WordSpan> spans;
    for (const std::string& r : o.ranges) spans.push_back(slate::art_tools::parse_word_span(r));
    if (!spans.empty()) {
      const std::string outside = slate::art_tools::pixels_outside(art, spans);
      if (!outside.empty()) throw Refused("has pixels in " + outside + ", outside the words the program loads");
    }
    write_art(art, o.out, what);
    return 0;
  } catch (const Refused& e) {
    std::cerr << o.po << ": " << o.language << ": the picture of \"" << o.msgid << "\" translated as \"" << translation
              << "\" " << e.what() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "titleart: " << (o.po.empty() ? o.template_path : o.po) << ": " << e.what() << "\n";
  }
  std::remove(o.out.c_str());
  return 1;
}
