// What a report sends to a printer that lays out its own pages, the PDF
// printer: a job record saying how the characters are paginated and where
// the files go, then the characters any printer gets (line ends, form feeds,
// the left margin's blanks), with a mark between them wherever a form or a
// label begins. The report layer writes the stream into a pipe; the PDF
// program reads it whole and cuts it into pages as the printer would have.
//
// A stream is records one after another: a kind byte, the length of the
// body as 4 bytes little-endian, then the body. The job record comes first.
// Forms and the job are written as "name value" lines; a value is text to
// the end of its line, and numbers are checked for their range when read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace arbill::print_stream {

// The largest record body and the largest whole stream a reader takes: a
// report of the largest company is a few megabytes.
constexpr uint32_t kLargestRecord = 16u << 20;
constexpr size_t kLargestStream = size_t{512} << 20;

enum class Paper { kLetter, kA4 };

struct PaperSize {
  double width_mm;
  double height_mm;
};
constexpr PaperSize paper_size(Paper paper) {
  return paper == Paper::kA4 ? PaperSize{210, 297} : PaperSize{215.9, 279.4};
}

// Mailing labels on a sheet: columns across, rows down, each label's size.
struct LabelSheet {
  int columns = 3;
  int rows = 10;
  double width_mm = 66.7;
  double height_mm = 25.4;
};
// The labels lie edge to edge down the sheet and an eighth of an inch apart
// across it where the paper leaves room for that (edge to edge where it
// leaves none), the whole of them in the middle of the paper.
constexpr double kLabelGapMm = 3.175;
constexpr double label_gap_mm(const LabelSheet& sheet, Paper paper) {
  double spare = paper_size(paper).width_mm - sheet.columns * sheet.width_mm;
  double even = spare / (sheet.columns + 1);
  return even < kLabelGapMm ? (even > 0 ? even : 0) : kLabelGapMm;
}
// Whether the labels fit on the paper.
constexpr bool labels_fit(const LabelSheet& sheet, Paper paper) {
  return sheet.columns * sheet.width_mm <= paper_size(paper).width_mm &&
         sheet.rows * sheet.height_mm <= paper_size(paper).height_mm;
}

// The characters that end a line for the printer configuration's carriage
// return / line feed option: 0 CR alone, 1 CR then LF, 2 LF then CR.
std::string_view line_end_characters(int option);

struct Job {
  std::string folder;   // where the files are made, absolute
  std::string company;  // the company code
  int command = 0;      // the command that printed
  std::string date;     // the as-of date as "2027-01-31"; empty when it is none
  Paper paper = Paper::kLetter;
  LabelSheet labels;
  int lines_per_page = 66;
  int line_end_option = 1;  // 0 CR, 1 CR LF, 2 LF CR
};

// What the preprinted stock of a form carried, in the form's own lines and
// columns (from 1), drawn under the text.
enum class Art {
  kBox,             // a frame around lines line..to_line, columns column..to_column
  kShadedBox,       // the same, filled lightly
  kRule,            // a line across the top of line `line`, columns column..to_column
  kColumnRule,      // a line down the left of column `column`, lines line..to_line
  kCaption,         // small print above line `line`, starting at column
  kRightCaption,    // the same, ending at to_column
  kLetterhead,      // the company's name centred over columns column..to_column on line `line`
  kLetterheadLine,  // a line of its address, the same way
  kPageCount,       // on a document of more than one page: "of 2" after the page number
                    // the line prints at column, or with a text the whole "Page 1 of 2" there
  kWindow,          // corner marks of an envelope window around lines and columns
  kFoldMarks,       // marks at the left edge where the sheet is folded in three
};

struct ArtPiece {
  Art kind = Art::kBox;
  int line = 1;
  int column = 1;
  int to_line = 1;
  int to_column = 1;
  std::string text;  // captions and letterheads
};

// A page of a form that also goes into a file of its own, with the pages
// after it that belong to the same document: a customer's statement.
struct Document {
  std::string name;   // the part of the file name after the company: "statement-0501"
  std::string date;   // "2027-01-31"
  std::string index;  // the index the document is listed in: "statements"
  int customer = 0;
  std::string customer_name;
  double balance = 0;  // cents
  bool past_due = false;
};

struct Form {
  int lines = 42;  // the length of the form
  std::vector<ArtPiece> art;
  // A form that starts a document; none for its continuation forms and
  // for forms that are no one's document (the alignment pattern).
  std::optional<Document> document;
  bool continues_document = false;  // a further form of the last document
};

// ---- writing ----

std::string job_record(const Job& job);
std::string characters_record(std::string_view characters);
std::string form_record(const Form& form);
std::string label_record();

// ---- reading ----

// A piece of the stream after the job: characters, or where a form or a
// label begins.
struct Piece {
  enum class Kind { kCharacters, kForm, kLabel } kind = Kind::kCharacters;
  std::string characters;
  Form form;
};

struct Stream {
  Job job;
  std::vector<Piece> pieces;
};

// The stream read whole; nullopt, with the reason, when it is not one (a
// record cut short, a number out of its range, no job first).
std::optional<Stream> read_stream(std::string_view bytes, std::string& problem);

// ---- pages ----

// A page as the printer would have put it out: its lines (the characters of
// each, line ends and form feeds taken out), and the form it is laid on.
struct Page {
  std::vector<std::string> lines;
  std::optional<Form> form;  // a page of plain paper when none
};

// A label and its lines.
struct Label {
  std::vector<std::string> lines;
};

struct PrintedPages {
  std::vector<Page> pages;    // text pages and forms, in order
  std::vector<Label> labels;  // the labels, when the report printed any
};

// Cuts the characters into pages: a page ends at a form feed, once it holds
// the lines of a page (the form's length on a form), and where a form
// begins. The lines after a label mark are that label's, up to the next
// mark. Control characters other than the line ends and the form feed are
// dropped. A page of no lines at all is none.
PrintedPages paginate(const Stream& stream);

}  // namespace arbill::print_stream
