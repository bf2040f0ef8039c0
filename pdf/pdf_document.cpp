#include "pdf_document.hpp"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

#include "cp437.hpp"

namespace arbill::pdf {

namespace {

using print_stream::Art;
using print_stream::ArtPiece;
using print_stream::Label;
using print_stream::Page;

constexpr double kPointsPerMm = 72.0 / 25.4;
// Half an inch of paper is left around the lines: what a printer cannot
// reach, and room for the form's rules.
constexpr double kMargin = 36;
// Six lines to the inch, as a printer's lines and a form's stock are laid.
constexpr double kLinePitch = 12;
// The font's size is at most this part of the line pitch, so that lines
// do not touch.
constexpr double kPitchPerSize = 1.15;
// The baseline of a line lies this far down its band.
constexpr double kBaseline = 0.78;
constexpr int kReportColumns = 80;
// A label's lines are laid this far in from its edges.
constexpr double kLabelPaddingMm = 2.5;
constexpr int kLabelColumns = 30;

// The art.
constexpr double kRuleWidth = 0.6;
constexpr double kRuleGrey = 0.45;
constexpr double kShadeGrey = 0.92;
constexpr double kCaptionSize = 0.55;     // of the pitch
constexpr double kLetterheadSize = 1.45;  // of the pitch
constexpr double kLetterheadLineSize = 0.8;
constexpr double kWindowCornerMm = 4;
constexpr double kFoldMarkMm = 6;

// ---- fonts ----

cairo_font_face_t* matched_face(const char* name, bool bold, bool monospaced,
                                std::string& problem) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
  if (!pattern) return nullptr;
  if (bold) FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) {
    problem = std::string("fontconfig finds no font for ") + name;
    return nullptr;
  }
  int spacing = 0;
  if (monospaced &&
      (FcPatternGetInteger(match, FC_SPACING, 0, &spacing) != FcResultMatch || spacing < FC_MONO)) {
    FcPatternDestroy(match);
    problem = "no monospaced font is installed (the package fonts-dejavu-core has one)";
    return nullptr;
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    problem = std::string("cairo cannot use the font for ") + name;
    return nullptr;
  }
  return face;
}

// Metrics as the PDF has them, not rounded to a screen's pixels: columns
// stay where they are along a whole line.
void unhinted(cairo_t* cr) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// ---- where lines and columns lie ----

// A page's grid of character cells: columns across from left, lines down
// from top, each line's band pitch points high.
struct Grid {
  double left;
  double top;
  double advance;
  double pitch;
  double font_size;

  double x(int column) const { return left + (column - 1) * advance; }  // its left edge
  double y(int line) const { return top + (line - 1) * pitch; }         // its top
  double baseline(int line) const { return y(line) + kBaseline * pitch; }
};

// The grid of a page of lines_on_page lines and columns characters inside
// a box of the paper.
Grid grid_for(double left, double top, double width, double height, int lines_on_page, int columns,
              double mono_advance) {
  Grid grid{};
  grid.left = left;
  grid.top = top;
  grid.pitch = std::min(kLinePitch, height / std::max(1, lines_on_page));
  grid.font_size = std::min(width / columns / mono_advance, grid.pitch / kPitchPerSize);
  grid.advance = grid.font_size * mono_advance;
  return grid;
}

// ---- drawing ----

class Painter {
 public:
  Painter(cairo_t* cr, const Fonts& fonts, const Grid& grid)
      : cr_(cr), fonts_(fonts), grid_(grid) {}

  // A line of the report at its line, each character in its column.
  void text_line(int line, std::string_view cp437_text) {
    if (cp437_text.find_first_not_of(' ') == std::string_view::npos) return;
    std::string text = cp437_text_to_utf8(cp437_text);
    cairo_set_font_face(cr_, fonts_.mono());
    cairo_set_font_size(cr_, grid_.font_size);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr_);
    cairo_glyph_t* glyphs = nullptr;
    int glyph_count = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int cluster_count = 0;
    cairo_text_cluster_flags_t flags{};
    double x = grid_.x(1), y = grid_.baseline(line);
    if (cairo_scaled_font_text_to_glyphs(font, x, y, text.data(), static_cast<int>(text.size()),
                                         &glyphs, &glyph_count, &clusters, &cluster_count,
                                         &flags) != CAIRO_STATUS_SUCCESS)
      return;
    // One glyph a character: each is put in its own column.
    if (static_cast<size_t>(glyph_count) == cp437_text.size())
      for (int i = 0; i < glyph_count; ++i) glyphs[i].x = x + i * grid_.advance;
    cairo_show_text_glyphs(cr_, text.data(), static_cast<int>(text.size()), glyphs, glyph_count,
                           clusters, cluster_count, flags);
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
  }

  void art(const ArtPiece& piece, double paper_height, bool a4, PageCount count) {
    cairo_set_line_width(cr_, kRuleWidth);
    cairo_set_source_rgb(cr_, kRuleGrey, kRuleGrey, kRuleGrey);
    double pad_x = grid_.advance / 2, pad_y = grid_.pitch * 0.05;
    double x1 = grid_.x(piece.column) - pad_x, x2 = grid_.x(piece.to_column + 1) + pad_x;
    double y1 = grid_.y(piece.line) - pad_y, y2 = grid_.y(piece.to_line + 1) + pad_y;
    switch (piece.kind) {
      case Art::kShadedBox:
        cairo_rectangle(cr_, x1, y1, x2 - x1, y2 - y1);
        cairo_set_source_rgb(cr_, kShadeGrey, kShadeGrey, kShadeGrey);
        cairo_fill(cr_);
        cairo_set_source_rgb(cr_, kRuleGrey, kRuleGrey, kRuleGrey);
        [[fallthrough]];
      case Art::kBox:
        cairo_rectangle(cr_, x1, y1, x2 - x1, y2 - y1);
        cairo_stroke(cr_);
        break;
      case Art::kRule:
        cairo_move_to(cr_, x1, grid_.y(piece.line));
        cairo_line_to(cr_, x2, grid_.y(piece.line));
        cairo_stroke(cr_);
        break;
      case Art::kColumnRule:
        cairo_move_to(cr_, grid_.x(piece.column) - pad_x, y1);
        cairo_line_to(cr_, grid_.x(piece.column) - pad_x, y2);
        cairo_stroke(cr_);
        break;
      case Art::kCaption:
      case Art::kRightCaption:
        caption(piece);
        break;
      case Art::kLetterhead:
      case Art::kLetterheadLine:
        letterhead(piece);
        break;
      case Art::kPageCount:
        if (count.of > 1) page_count(piece, count);
        break;
      case Art::kWindow:
        window(x1 - pad_x, y1 - pad_x, x2 + pad_x, y2 + pad_x);
        break;
      case Art::kFoldMarks:
        fold_marks(paper_height, a4);
        break;
    }
  }

 private:
  // Text of the art is a shape: the page's text stays the report's.
  void shape_text(cairo_font_face_t* face, double size, double x, double y,
                  const std::string& text) {
    cairo_set_font_face(cr_, face);
    cairo_set_font_size(cr_, size);
    cairo_move_to(cr_, x, y);
    cairo_text_path(cr_, text.c_str());
    cairo_fill(cr_);
  }

  double text_width(cairo_font_face_t* face, double size, const std::string& text) {
    cairo_set_font_face(cr_, face);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr_, text.c_str(), &extents);
    return extents.x_advance;
  }

  // Small print just above its line.
  void caption(const ArtPiece& piece) {
    std::string text = cp437_text_to_utf8(piece.text);
    double size = grid_.pitch * kCaptionSize;
    double y = grid_.y(piece.line) - grid_.pitch * 0.2;
    double x = piece.kind == Art::kCaption
                   ? grid_.x(piece.column)
                   : grid_.x(piece.to_column + 1) - text_width(fonts_.sans(), size, text);
    shape_text(fonts_.sans(), size, x, y, text);
  }

  void letterhead(const ArtPiece& piece) {
    std::string text = cp437_text_to_utf8(piece.text);
    bool name = piece.kind == Art::kLetterhead;
    cairo_font_face_t* face = name ? fonts_.bold() : fonts_.sans();
    double size = grid_.pitch * (name ? kLetterheadSize : kLetterheadLineSize);
    double middle = (grid_.x(piece.column) + grid_.x(piece.to_column + 1)) / 2;
    double x = middle - text_width(face, size, text) / 2;
    cairo_set_source_rgb(cr_, 0, 0, 0);
    shape_text(face, size, x, grid_.baseline(piece.line), text);
  }

  // In the font and size of the lines, so that it reads on from the page
  // number they print.
  void page_count(const ArtPiece& piece, PageCount count) {
    std::string number = std::to_string(count.number);
    std::string text = "of " + std::to_string(count.of);
    int column = piece.column + static_cast<int>(number.size()) + 1;
    if (!piece.text.empty()) {
      text = piece.text + " " + number + " " + text;
      column = piece.column;
    }
    cairo_set_source_rgb(cr_, 0, 0, 0);
    shape_text(fonts_.mono(), grid_.font_size, grid_.x(column), grid_.baseline(piece.line), text);
  }

  // The corners of the envelope's window, where the address must stand.
  void window(double x1, double y1, double x2, double y2) {
    double corner = kWindowCornerMm * kPointsPerMm;
    double xs[] = {x1, x2}, ys[] = {y1, y2};
    for (double x : xs)
      for (double y : ys) {
        double dx = x == x1 ? corner : -corner, dy = y == y1 ? corner : -corner;
        cairo_move_to(cr_, x + dx, y);
        cairo_line_to(cr_, x, y);
        cairo_line_to(cr_, x, y + dy);
      }
    cairo_stroke(cr_);
  }

  // Where the sheet is folded in three for the envelope: a third and two
  // thirds down a letter sheet, at 105 and 210 mm on A4 (DIN 5008).
  void fold_marks(double paper_height, bool a4) {
    double marks[2] = {paper_height / 3, paper_height * 2 / 3};
    if (a4) {
      marks[0] = 105 * kPointsPerMm;
      marks[1] = 210 * kPointsPerMm;
    }
    double length = kFoldMarkMm * kPointsPerMm;
    for (double y : marks) {
      cairo_move_to(cr_, length / 2, y);
      cairo_line_to(cr_, length * 1.5, y);
    }
    cairo_stroke(cr_);
  }

  cairo_t* cr_;
  const Fonts& fonts_;
  const Grid& grid_;
};

}  // namespace

// ---- Fonts ----

Fonts::~Fonts() {
  for (cairo_font_face_t* face : {mono_, sans_, bold_})
    if (face) cairo_font_face_destroy(face);
}

bool Fonts::load(std::string& problem) {
  if (!FcInit()) {
    problem = "fontconfig cannot be started";
    return false;
  }
  mono_ = matched_face("monospace", false, true, problem);
  if (mono_) sans_ = matched_face("sans-serif", false, false, problem);
  if (sans_) bold_ = matched_face("sans-serif", true, false, problem);
  if (!bold_) return false;
  // The advance of a character, from the face itself.
  cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* cr = cairo_create(surface);
  unhinted(cr);
  cairo_set_font_face(cr, mono_);
  cairo_set_font_size(cr, 100);
  cairo_text_extents_t extents{};
  cairo_text_extents(cr, "M", &extents);
  if (extents.x_advance > 0) mono_advance_ = extents.x_advance / 100;
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return true;
}

void release_font_caches() {
  cairo_debug_reset_static_data();
  FcFini();
}

// ---- PdfDocument ----

PdfDocument::PdfDocument(const print_stream::Job& job, const Fonts& fonts, int columns,
                         const std::string& title)
    : job_(job), fonts_(fonts), columns_(columns) {
  print_stream::PaperSize paper = print_stream::paper_size(job.paper);
  width_ = paper.width_mm * kPointsPerMm;
  height_ = paper.height_mm * kPointsPerMm;
  surface_ = cairo_pdf_surface_create_for_stream(append_bytes, &bytes_, width_, height_);
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "arbill");
  cr_ = cairo_create(surface_);
  unhinted(cr_);
}

PdfDocument::~PdfDocument() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

void PdfDocument::add_page(const Page& page, PageCount count) {
  int lines = page.form ? page.form->lines : job_.lines_per_page;
  Grid grid = grid_for(kMargin, kMargin, width_ - 2 * kMargin, height_ - 2 * kMargin, lines,
                       columns_, fonts_.mono_advance());
  Painter painter(cr_, fonts_, grid);
  if (page.form)
    for (const ArtPiece& piece : page.form->art)
      painter.art(piece, height_, job_.paper == print_stream::Paper::kA4, count);
  for (size_t i = 0; i < page.lines.size(); ++i)
    painter.text_line(static_cast<int>(i) + 1, page.lines[i]);
  cairo_show_page(cr_);
  ++pages_;
}

void PdfDocument::add_label_sheet(const std::vector<Label>& labels, size_t first) {
  const print_stream::LabelSheet& sheet = job_.labels;
  double label_width = sheet.width_mm * kPointsPerMm;
  double label_height = sheet.height_mm * kPointsPerMm;
  double gap = print_stream::label_gap_mm(sheet, job_.paper) * kPointsPerMm;
  double left = (width_ - (sheet.columns * label_width + (sheet.columns - 1) * gap)) / 2;
  double top = (height_ - sheet.rows * label_height) / 2;
  double padding = kLabelPaddingMm * kPointsPerMm;

  // Every label of the report is laid alike: lines as many as the longest
  // label holds (its trailing blank lines aside), as wide as the widest.
  size_t most_lines = 1, widest = kLabelColumns;
  for (const Label& label : labels) {
    size_t count = label.lines.size();
    while (count > 0 && label.lines[count - 1].find_first_not_of(' ') == std::string::npos) --count;
    most_lines = std::max(most_lines, count);
    for (const std::string& line : label.lines) widest = std::max(widest, line.size());
  }
  size_t per_sheet = static_cast<size_t>(sheet.columns * sheet.rows);
  for (size_t i = 0; i < per_sheet && first + i < labels.size(); ++i) {
    int row = static_cast<int>(i) / sheet.columns, column = static_cast<int>(i) % sheet.columns;
    double x = left + column * (label_width + gap) + padding;
    double inner_height = label_height - 2 * padding;
    Grid grid =
        grid_for(x, 0, label_width - 2 * padding, inner_height, static_cast<int>(most_lines),
                 static_cast<int>(widest), fonts_.mono_advance());
    // The lines in the middle of the label, top to bottom.
    grid.top = top + row * label_height + (label_height - most_lines * grid.pitch) / 2;
    Painter painter(cr_, fonts_, grid);
    const Label& label = labels[first + i];
    for (size_t n = 0; n < label.lines.size() && n < most_lines; ++n)
      painter.text_line(static_cast<int>(n) + 1, label.lines[n]);
  }
  cairo_show_page(cr_);
  ++pages_;
}

bool PdfDocument::finish(std::string& bytes, std::string& problem) {
  cairo_destroy(cr_);
  cr_ = nullptr;
  cairo_surface_finish(surface_);
  cairo_status_t status = cairo_surface_status(surface_);
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  if (status != CAIRO_STATUS_SUCCESS) {
    problem = std::string("cairo: ") + cairo_status_to_string(status);
    return false;
  }
  bytes = std::move(bytes_);
  return true;
}

int columns_to_fit(const print_stream::PrintedPages& printed) {
  size_t widest = kReportColumns;
  for (const Page& page : printed.pages)
    for (const std::string& line : page.lines) widest = std::max(widest, line.size());
  return static_cast<int>(widest);
}

}  // namespace arbill::pdf
