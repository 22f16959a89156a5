// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer/pdf_pages.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <set>
#include <string_view>
#include <system_error>

#include "common/printer_codes.h"
#include "common/utf8.h"

namespace slate {
namespace {

constexpr unsigned char kWide = printer_wide;
constexpr unsigned char kFormFeed = printer_form_feed;
constexpr double kPointsPerInch = 72;
// Continuous paper for 80 columns: 8 inches of print and a quarter inch either side.
constexpr double kContinuousPaperWidth = 8.5 * kPointsPerInch;
// Letters take this share of a line's height; the rest is the gap between lines that a
// 9-pin head leaves.
constexpr double kLetterHeightOfLine = 0.9;
const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const char* const kFontFamily = "DejaVu Sans Mono";
const char* const kTitle = "Slate worksheet";

}  // namespace

PrinterLayout printable_layout(PaperSize paper) {
  PrinterLayout layout;
  layout.fit_margin_inches = 0.25;
  layout.paper = paper;
  return layout;
}

namespace {

PrinterLayout checked(const PrinterLayout& in) {
  PrinterLayout out;
  if (in.columns > 0) out.columns = in.columns;
  if (in.lines_per_page > 0) out.lines_per_page = in.lines_per_page;
  if (std::isfinite(in.chars_per_inch) && in.chars_per_inch > 0) out.chars_per_inch = in.chars_per_inch;
  if (std::isfinite(in.lines_per_inch) && in.lines_per_inch > 0) out.lines_per_inch = in.lines_per_inch;
  if (std::isfinite(in.fit_margin_inches) && in.fit_margin_inches > 0 && in.fit_margin_inches < 2)
    out.fit_margin_inches = in.fit_margin_inches;
  if (in.paper == PaperSize::a4) out.paper = PaperSize::a4;
  return out;
}

// The print head walking down the paper.
class Paper {
 public:
  explicit Paper(const PrinterLayout& layout) : layout_(layout) {}

  void feed(std::string_view stream) {
    for (std::size_t i = 0; i < stream.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(stream[i]);
      if (c == '\r' || c == '\n') {
        if (c == '\r' && i + 1 < stream.size() && stream[i + 1] == '\n') ++i;
        if (after_form_feed_) {
          after_form_feed_ = false;  // the line end that belongs to the form feed
        } else {
          wide_ = false;
          line_feed();
        }
        continue;
      }
      after_form_feed_ = false;
      if (c == kFormFeed) {
        form_feed();
        after_form_feed_ = true;
      } else if (c == kWide) {
        wide_ = true;
      } else if (c >= 128) {
        // A letter of another language, in UTF-8, as the console writes it: one column.
        std::size_t end = i;
        const bool letter = next_code_point(stream, end) != invalid_code;
        put(letter ? stream.substr(i, end - i) : std::string_view("?"));
        i = end - 1;
      } else if (c >= 32) {
        put(c == 127 ? std::string_view("?") : stream.substr(i, 1));
      }
    }
  }

  std::vector<PrintedPage> finish() && {
    if (used_ || pages_.empty()) pages_.push_back(std::move(page_));
    return std::move(pages_);
  }

 private:
  void line_feed() {
    used_ = true;
    column_ = 0;
    if (++row_ >= layout_.lines_per_page) next_page();
  }

  void form_feed() {
    wide_ = false;
    column_ = 0;
    if (used_) next_page();
  }

  void next_page() {
    pages_.push_back(std::move(page_));
    page_ = PrintedPage{};
    row_ = 0;
    used_ = false;
  }

  // One column's character: a byte of ASCII or one UTF-8 sequence.
  void put(std::string_view c) {
    const int width = wide_ ? 2 : 1;
    if (column_ > 0 && column_ + width > layout_.columns) line_feed();
    used_ = true;
    if (page_.lines.empty() || page_.lines.back().row != row_) page_.lines.push_back({row_, {}});
    auto& runs = page_.lines.back().runs;
    const bool joins = !runs.empty() && runs.back().wide == wide_ &&
                       runs.back().column + text_cells(runs.back().text) * width == column_;
    if (!joins) runs.push_back({column_, wide_, {}});
    runs.back().text += c;
    column_ += width;
  }

  PrinterLayout layout_;
  std::vector<PrintedPage> pages_;
  PrintedPage page_;
  int row_ = 0, column_ = 0;
  bool wide_ = false;
  bool used_ = false;  // something printed or fed on the current page
  bool after_form_feed_ = false;
};

// --- Files.

std::string errno_text(int err) { return std::generic_category().message(err); }

std::string folder_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Temporary files are named .NAME.slate-PID-N.tmp after the process writing them, so
// that one a killed run left behind can be told from one being written now.
constexpr std::string_view kTempMark = ".slate-";
constexpr std::string_view kTempEnd = ".tmp";

// The writer's process id in a temporary file's name; 0 when it is not one of ours.
pid_t temporary_owner(std::string_view name) {
  if (name.empty() || name[0] != '.' || !name.ends_with(kTempEnd)) return 0;
  name.remove_suffix(kTempEnd.size());
  const std::size_t mark = name.rfind(kTempMark);
  if (mark == std::string_view::npos || mark == 0) return 0;
  const char* const end = name.data() + name.size();
  const char* at = name.data() + mark + kTempMark.size();
  pid_t pid = 0;
  unsigned number = 0;
  auto read = std::from_chars(at, end, pid);
  if (read.ec != std::errc{} || pid <= 0 || read.ptr == end || *read.ptr != '-') return 0;
  read = std::from_chars(read.ptr + 1, end, number);
  return read.ec == std::errc{} && read.ptr == end ? pid : 0;
}

// Removes the temporary files in `folder` whose writer is gone (killed before it could
// rename or remove its file). A file whose process still runs, or may (another user's),
// is left alone.
void remove_abandoned_temporaries(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    const pid_t owner = temporary_owner(entry->d_name);
    if (owner == 0 || owner == getpid()) continue;
    if (kill(owner, 0) == 0 || errno != ESRCH) continue;
    struct stat st;
    if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      unlinkat(dirfd(dir), entry->d_name, 0);
  }
  closedir(dir);
}

// A new file beside `path`, hidden, named so that no two writers share one.
FILE* create_temporary(const std::string& path, std::string* temp_path, int* err) {
  static std::atomic<unsigned> counter{0};
  const std::string stem =
      folder_of(path) + "/." + name_of(path) + std::string(kTempMark) + std::to_string(getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temp_path = stem + std::to_string(counter++) + std::string(kTempEnd);
    const int fd = open(temp_path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      if (FILE* file = fdopen(fd, "wb")) return file;
      *err = errno;
      close(fd);
      unlink(temp_path->c_str());
      return nullptr;
    }
    if (errno != EEXIST) break;
  }
  *err = errno;
  return nullptr;
}

struct Output {
  FILE* file;
  int err = 0;
};

cairo_status_t write_to_file(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<Output*>(closure);
  if (std::fwrite(data, 1, length, out->file) != length) {
    out->err = errno ? errno : EIO;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

// Returned for a name that holds something other than a regular file.
constexpr int kNotRegular = -1;

// A file may be replaced by a rename only where the name is new or holds a regular file:
// a rename over a device node or a symbolic link would put the PDF in its place.
int replaceable(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  return S_ISREG(st.st_mode) ? 0 : kNotRegular;
}

// Moves the finished file to its name. Without `replace` an existing file is kept and
// EEXIST returned; file systems without an exclusive rename or hard links get a check
// followed by a rename.
int move_into_place(const std::string& temp, const std::string& path, bool replace) {
  if (replace) {
    if (const int err = replaceable(path)) return err;
    return std::rename(temp.c_str(), path.c_str()) == 0 ? 0 : errno;
  }
  if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno == EEXIST) return EEXIST;
  if (link(temp.c_str(), path.c_str()) == 0) {
    unlink(temp.c_str());
    return 0;
  }
  if (errno == EEXIST) return EEXIST;
  struct stat st;
  if (lstat(path.c_str(), &st) == 0) return EEXIST;
  return std::rename(temp.c_str(), path.c_str()) == 0 ? 0 : errno;
}

void sync_folder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // best effort: the rename is already visible to readers
  close(fd);
}

// --- Drawing.

// The face is read from its file, so the pages always come out in the same letters
// whatever the font lookup would pick; without the file the lookup by family name is
// used. Made once and kept for the life of the process.
cairo_font_face_t* monospace_face() {
  static cairo_font_face_t* face = nullptr;
  static std::once_flag once;
  std::call_once(once, [] {
    static FT_Library library = nullptr;
    FT_Face ft_face = nullptr;
    if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, kFontFile, 0, &ft_face) == 0) {
      face = cairo_ft_font_face_create_for_ft_face(ft_face, 0);
      static cairo_user_data_key_t key;
      if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS ||
          cairo_font_face_set_user_data(face, &key, ft_face, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); }) !=
              CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        FT_Done_Face(ft_face);
        face = nullptr;
      }
    }
    if (!face) face = cairo_toy_font_face_create(kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  });
  return face;
}

class PageDrawer {
 public:
  PageDrawer(cairo_t* cr, const PrinterLayout& layout) : cr_(cr) {
    cell_width_ = kPointsPerInch / layout.chars_per_inch;
    line_height_ = kPointsPerInch / layout.lines_per_inch;
    left_ = (page_width(layout) - cell_width_ * layout.columns) / 2;

    cairo_set_font_face(cr_, monospace_face());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);

    // Measure the face at a large size so that the cell width comes out exact, whatever
    // face the font lookup settles on.
    constexpr double kProbe = 1000;
    cairo_set_font_size(cr_, kProbe);
    cairo_text_extents_t m, cap, low;
    cairo_text_extents(cr_, "M", &m);
    cairo_text_extents(cr_, "H", &cap);
    cairo_text_extents(cr_, "g_", &low);
    const double advance = m.x_advance > 0 ? m.x_advance / kProbe : 0.6;
    const double cap_height = cap.height > 0 ? -cap.y_bearing / kProbe : 0.73;
    const double descent = low.height > 0 ? (low.y_bearing + low.height) / kProbe : 0.24;

    em_height_ = line_height_ * kLetterHeightOfLine / (cap_height + descent);
    em_width_ = cell_width_ / advance;
    // Letters sit in the middle of their line.
    baseline_ = (line_height_ + (cap_height - descent) * em_height_) / 2;
  }

  static double page_width(const PrinterLayout& layout) {
    return std::max(kContinuousPaperWidth,
                    layout.columns * kPointsPerInch / layout.chars_per_inch + kPointsPerInch / 2);
  }

  void draw(const PrintedPage& page) {
    cairo_set_source_rgb(cr_, 0, 0, 0);
    std::set<std::pair<int, int>> bars = bar_cells(page);
    for (const PrintedLine& line : page.lines) {
      for (const PrintedRun& run : line.runs) {
        PrintedRun shown = run;
        draw_rules(shown, line.row, bars);
        draw_run(shown, line_height_ * line.row + baseline_);
      }
    }
  }

 private:
  void draw_run(const PrintedRun& run, double y) {
    const int width = run.wide ? 2 : 1;
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, em_width_ * width, em_height_);
    cairo_set_font_matrix(cr_, &matrix);
    const double x = left_ + cell_width_ * run.column;

    cairo_glyph_t* glyphs = nullptr;
    int glyph_count = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int cluster_count = 0;
    cairo_text_cluster_flags_t flags{};
    const cairo_status_t status =
        cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr_), x, y, run.text.data(), int(run.text.size()),
                                         &glyphs, &glyph_count, &clusters, &cluster_count, &flags);
    if (status == CAIRO_STATUS_SUCCESS) {
      // Every character stands in its own cell, exactly on the column grid. The text goes
      // along with the glyphs so that the page can be searched and copied.
      for (int i = 0; i < glyph_count; ++i) glyphs[i].x = x + cell_width_ * width * i;
      std::vector<cairo_text_cluster_t> joined;
      if (run.wide && glyph_count == int(run.text.size())) joined = join_single_spaces(run.text);
      if (!joined.empty())
        cairo_show_text_glyphs(cr_, run.text.data(), int(run.text.size()), glyphs, glyph_count, joined.data(),
                               int(joined.size()), flags);
      else
        cairo_show_text_glyphs(cr_, run.text.data(), int(run.text.size()), glyphs, glyph_count, clusters, cluster_count,
                               flags);
    }
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
  }

  // The cells (row, column) of the page that hold a "|".
  static std::set<std::pair<int, int>> bar_cells(const PrintedPage& page) {
    std::set<std::pair<int, int>> bars;
    for (const PrintedLine& line : page.lines)
      for (const PrintedRun& run : line.runs)
        for (std::size_t i = 0; i < run.text.size(); ++i)
          if (run.text[i] == '|') bars.insert({line.row, run.column + int(i) * (run.wide ? 2 : 1)});
    return bars;
  }

  // A division's rules as lines, where the stream has its text form: a "|" is an upright
  // through the whole line, so that the uprights of lines one under the other join; "-"s
  // that start beside a "|" or just right of one on the line above are a rule along the
  // top of their line, from the middle of that "|", as under a divisor. The characters
  // drawn as rules become blanks in RUN.
  void draw_rules(PrintedRun& run, int row, const std::set<std::pair<int, int>>& bars) {
    const int width = run.wide ? 2 : 1;
    const double top = line_height_ * row, stroke = line_height_ / 12;
    auto middle = [&](int column) { return left_ + cell_width_ * (column + width / 2.0); };
    for (std::size_t i = 0; i < run.text.size(); ++i) {
      const int column = run.column + int(i) * width;
      if (run.text[i] == '|') {
        cairo_rectangle(cr_, middle(column) - stroke / 2, top, stroke, line_height_);
        cairo_fill(cr_);
        run.text[i] = ' ';
        continue;
      }
      if (run.text[i] != '-' || (i > 0 && run.text[i - 1] == '-')) continue;
      const int before = column - width;
      if (!bars.count({row, before}) && !bars.count({row - 1, before})) continue;
      std::size_t end = i;
      while (end < run.text.size() && run.text[end] == '-') run.text[end++] = ' ';
      const double right = left_ + cell_width_ * (run.column + int(end) * width);
      cairo_rectangle(cr_, middle(before) - stroke / 2, top, right - middle(before) + stroke / 2, stroke);
      cairo_fill(cr_);
    }
  }

  // Text readers split words at gaps measured against the letter height, so a wide
  // blank, as wide as a letter is tall, reads as a gap between columns and a wide title
  // falls apart into single words. A letter and the single blank after it are therefore
  // given as one piece of text, which readers take whole: wide words one blank apart
  // read as the phrase they are, while wider gaps still separate, as in narrow text.
  static std::vector<cairo_text_cluster_t> join_single_spaces(const std::string& text) {
    std::vector<cairo_text_cluster_t> clusters;
    const std::size_t n = text.size();
    bool any = false;
    for (std::size_t i = 0; i < n; ++i) {
      const bool joins = text[i] != ' ' && i + 2 < n && text[i + 1] == ' ' && text[i + 2] != ' ';
      if (joins) {
        clusters.push_back({2, 2});
        any = true;
        ++i;
      } else {
        clusters.push_back({1, 1});
      }
    }
    if (!any) clusters.clear();
    return clusters;
  }

  cairo_t* cr_;
  double cell_width_, line_height_, left_;
  double em_width_, em_height_, baseline_;
};

// Returns 0, or the errno of the first failure.
int render(const std::vector<PrintedPage>& pages, const PrinterLayout& layout, FILE* file) {
  Output out{file};
  const SheetPoints sheet = sheet_points(layout.paper);
  const double width = PageDrawer::page_width(layout);
  const double height = layout.lines_per_page * kPointsPerInch / layout.lines_per_inch;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(write_to_file, &out, sheet.width, sheet.height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, kTitle);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Slate");
  cairo_t* cr = cairo_create(surface);
  {
    PageDrawer drawer(cr, layout);
    const double margin = layout.fit_margin_inches * kPointsPerInch;
    const double scale = std::min({1.0, (sheet.width - 2 * margin) / width, (sheet.height - 2 * margin) / height});
    cairo_translate(cr, (sheet.width - width * scale) / 2, (sheet.height - height * scale) / 2);
    cairo_scale(cr, scale, scale);
    for (const PrintedPage& page : pages) {
      drawer.draw(page);
      cairo_show_page(cr);
    }
  }
  const cairo_status_t drawn = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t written = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (out.err) return out.err;
  if (drawn != CAIRO_STATUS_SUCCESS || written != CAIRO_STATUS_SUCCESS) return EIO;
  return 0;
}

bool write_file(std::string_view stream, const std::string& path, std::string* error, bool* exists,
                const PrinterLayout& in_layout, bool replace) {
  if (exists) *exists = false;
  auto fail = [&](const std::string& reason) {
    if (error) *error = "cannot write " + path + ": " + reason;
    return false;
  };
  if (name_of(path).empty()) return fail("not a file name");
  if (const int err = replace ? replaceable(path) : 0)
    return fail(err == kNotRegular ? "not a regular file" : errno_text(err));
  remove_abandoned_temporaries(folder_of(path));

  const PrinterLayout layout = checked(in_layout);
  const std::vector<PrintedPage> pages = lay_out_pages(stream, layout);

  std::string temp;
  int err = 0;
  FILE* file = create_temporary(path, &temp, &err);
  if (!file) return fail(errno_text(err));

  err = render(pages, layout, file);
  if (!err && std::fflush(file) != 0) err = errno;
  if (!err && fsync(fileno(file)) != 0) err = errno;
  if (std::fclose(file) != 0 && !err) err = errno;
  if (!err) err = move_into_place(temp, path, replace);
  if (err) {
    unlink(temp.c_str());
    if (err == EEXIST && !replace) {
      if (exists) *exists = true;
      return fail("the file already exists");
    }
    return fail(err == kNotRegular ? "not a regular file" : errno_text(err));
  }
  sync_folder(folder_of(path));
  return true;
}

}  // namespace

std::vector<PrintedPage> lay_out_pages(std::string_view stream, const PrinterLayout& layout) {
  Paper paper(checked(layout));
  paper.feed(stream);
  return std::move(paper).finish();
}

int count_pages(std::string_view stream, const PrinterLayout& layout) {
  return int(lay_out_pages(stream, layout).size());
}

bool write_pdf(std::string_view stream, const std::string& path, std::string* error, const PrinterLayout& layout) {
  return write_file(stream, path, error, nullptr, layout, true);
}

bool write_new_pdf(std::string_view stream, const std::string& path, std::string* error, bool* exists,
                   const PrinterLayout& layout) {
  return write_file(stream, path, error, exists, layout, false);
}

}  // namespace slate
