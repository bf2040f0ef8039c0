// A PDF document drawn with cairo: the report's pages as the printer would
// have put them out, each line in a monospaced font at its columns, so that
// a PDF reader (and pdftotext -layout) gives back the lines as printed. A
// form is drawn under its lines as its preprinted stock would have shown
// it; mailing labels are laid on sheets of labels. The drawing of a form is
// artwork only: its captions and letterhead are shapes, not text, so the
// text of every page is the report's lines and nothing else.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "report/print_stream.hpp"

namespace arbill::pdf {

// The faces everything is drawn in, found through fontconfig: a monospaced
// face for the report's lines, a plain and a bold one for the forms' art.
class Fonts {
 public:
  Fonts() = default;
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  // False, with the reason, when no monospaced face is installed.
  bool load(std::string& problem);

  cairo_font_face_t* mono() const { return mono_; }
  cairo_font_face_t* sans() const { return sans_; }
  cairo_font_face_t* bold() const { return bold_; }
  // The advance of a character of the monospaced face at a size of 1.
  double mono_advance() const { return mono_advance_; }

 private:
  cairo_font_face_t* mono_ = nullptr;
  cairo_font_face_t* sans_ = nullptr;
  cairo_font_face_t* bold_ = nullptr;
  double mono_advance_ = 0.6;
};

// Where a page stands in its document: page number of pages.
struct PageCount {
  int number = 0;
  int of = 0;  // 0: the page is no document's
};

// Once every face and document is gone: cairo's and fontconfig's caches
// are let go, so that a leak checker sees what is left of the program's own.
void release_font_caches();

class PdfDocument {
 public:
  // columns: how many characters a line of the report must fit across the
  // paper; title: the document's title in its properties.
  PdfDocument(const print_stream::Job& job, const Fonts& fonts, int columns,
              const std::string& title);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // A page of plain paper or of a form.
  void add_page(const print_stream::Page& page, PageCount count = {});
  // A sheet of labels, as many as it holds from first on.
  void add_label_sheet(const std::vector<print_stream::Label>& labels, size_t first);

  int pages() const { return pages_; }
  // The PDF's bytes; false, with the reason, when cairo could not make it.
  bool finish(std::string& bytes, std::string& problem);

 private:
  const print_stream::Job& job_;
  const Fonts& fonts_;
  int columns_;
  double width_;  // of the paper, in points
  double height_;
  std::string bytes_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int pages_ = 0;
};

// How many characters the widest line of the pages or labels holds, and
// never fewer than a report's 80.
int columns_to_fit(const print_stream::PrintedPages& printed);

}  // namespace arbill::pdf
