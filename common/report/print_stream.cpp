/*
 * Defines the byte stream in which a report travels to a printer program, and lays its content out
 * in pages. A stream is a run of records, each a kind byte, a length and a body: first the job,
 * then characters, forms and labels in printing order. The writers and read_stream mirror each
 * other, so a change to an item name or its order must be made on both sides. read_stream refuses
 * a stream at its first problem; paginate then replays the pieces it returned and deals their
 * lines out to pages and labels.
 */
#include "report/print_stream.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

namespace arbill::print_stream {

namespace {

constexpr char kJobRecord = 'J';
constexpr char kCharactersRecord = 'C';
constexpr char kFormRecord = 'F';
constexpr char kLabelRecord = 'L';
constexpr size_t kRecordHead = 5;  // the kind byte and the length

constexpr char kFormFeed = 12;

// The ranges of what a stream may say.
constexpr int kLongestPage = 999;  // lines of a page or a form
constexpr int kWidestForm = 999;   // columns of a form
constexpr int kLargestCommand = 99;
constexpr int kLargestCustomer = 9999;
constexpr int kMostLabelColumns = 20;
constexpr int kMostLabelRows = 50;
constexpr double kLargestLabelMm = 1000;
constexpr double kLargestBalance = 100000000000.0;  // cents, as any amount

struct ArtName {
  Art kind;
  const char* name;
};
// Writing looks a kind up here and reading looks the name up, so a new Art needs a row: without
// one, form_record would write it as "box". The names are part of the stream, and a reader with
// other names refuses the form.
constexpr ArtName kArtNames[] = {
    {Art::kBox, "box"},
    {Art::kShadedBox, "shaded"},
    {Art::kRule, "rule"},
    {Art::kColumnRule, "column"},
    {Art::kCaption, "caption"},
    {Art::kRightCaption, "right_caption"},
    {Art::kLetterhead, "letterhead"},
    {Art::kLetterheadLine, "letterhead_line"},
    {Art::kPageCount, "page_count"},
    {Art::kWindow, "window"},
    {Art::kFoldMarks, "foldmarks"},
};

std::string record(char kind, std::string_view body) {
  std::string bytes(kRecordHead, '\0');
  bytes[0] = kind;
  uint32_t length = static_cast<uint32_t>(body.size());
  // The length goes out low byte first whatever the machine's own order: 300 becomes the bytes 44,
  // 1, 0, 0. read_stream puts them together the same way.
  for (int i = 0; i < 4; ++i) bytes[1 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  bytes.append(body);
  return bytes;
}

// A value stays on its line: control characters become blanks.
std::string one_line(std::string_view text) {
  std::string value(text);
  // A line feed left in a value would end its line early and turn the rest into an item of its
  // own. The unsigned cast keeps characters above 127, which are negative where char is signed,
  // from being blanked.
  for (char& c : value)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return value;
}

void put(std::string& body, std::string_view name, std::string_view value) {
  body.append(name);
  body += ' ';
  body += one_line(value);
  body += '\n';
}

void put(std::string& body, std::string_view name, long long value) {
  put(body, name, std::to_string(value));
}

std::string number_text(double value) {
  char text[64];
  // Seventeen significant digits are enough for strtod to give back exactly the same double.
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string_view paper_name(Paper paper) { return paper == Paper::kA4 ? "a4" : "letter"; }

// ---- reading the "name value" lines of a record ----

class Fields {
 public:
  explicit Fields(std::string& problem) : problem_(problem) {}

  bool failed() const { return !problem_.empty(); }
  // Keeps the first reason, as later ones may only follow from it. The number readers return their
  // low bound after a failure so that parsing can carry on; read_stream drops the whole result in
  // the end.
  void fail(const std::string& why) {
    if (problem_.empty()) problem_ = why;
  }

  bool whole(std::string_view text, long long low, long long high, long long& value) {
    // With 18 characters at most, magnitude stays below 10^18, so the loop cannot overflow a long
    // long. The sign counts as one of them.
    if (text.empty() || text.size() > 18) return false;
    bool negative = text[0] == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return false;
    long long magnitude = 0;
    for (char c : text) {
      if (c < '0' || c > '9') return false;
      magnitude = magnitude * 10 + (c - '0');
    }
    value = negative ? -magnitude : magnitude;
    return value >= low && value <= high;
  }

  int integer(std::string_view name, std::string_view text, int low, int high) {
    long long value = 0;
    if (!whole(text, low, high, value)) {
      fail(std::string(name) + " must be a whole number from " + std::to_string(low) + " to " +
           std::to_string(high));
      return low;
    }
    return static_cast<int>(value);
  }

  double real(std::string_view name, std::string_view text, double low, double high) {
    // strtod needs a terminated string, which a view into the record is not. Empty text becomes
    // NAN and fails the finite test, as "inf" does; end must stand at the terminator, so "1.5x"
    // fails too.
    std::string copy(text);
    char* end = nullptr;
    double value = copy.empty() ? NAN : std::strtod(copy.c_str(), &end);
    if (!std::isfinite(value) || (end && *end != '\0') || value < low || value > high) {
      fail(std::string(name) + " is out of its range");
      return low;
    }
    return value;
  }

  bool flag(std::string_view name, std::string_view text) { return integer(name, text, 0, 1) == 1; }

 private:
  std::string& problem_;
};

// Splits "name value" lines; a line without a blank is a name alone.
std::vector<std::pair<std::string_view, std::string_view>> lines_of(std::string_view body) {
  // The pairs are views into body, not copies, so they may be used only while the bytes of the
  // record last.
  std::vector<std::pair<std::string_view, std::string_view>> lines;
  while (!body.empty()) {
    size_t end = body.find('\n');
    std::string_view line = body.substr(0, end);
    body.remove_prefix(end == std::string_view::npos ? body.size() : end + 1);
    if (line.empty()) continue;
    // Only the first blank splits, so a value may hold blanks itself. An empty value written by
    // put leaves "date ", which gives the name "date" and an empty value.
    size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
      lines.emplace_back(line, std::string_view());
    else
      lines.emplace_back(line.substr(0, blank), line.substr(blank + 1));
  }
  return lines;
}

// Names that become part of a file name: letters, digits, "-" and "_".
bool file_name_part(std::string_view text) {
  // Neither "/" nor "." passes, so the text can add no folder step or extension to the name it
  // becomes part of; empty text fails as well.
  if (text.empty() || text.size() > 64) return false;
  for (char c : text)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
          c == '_'))
      return false;
  return true;
}

bool iso_date(std::string_view text) {
  // Checks the shape alone, ten characters with "-" at index 4 and 7, not whether the calendar has
  // such a day.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

Job read_job(std::string_view body, Fields& fields) {
  Job job;
  // Items may come in any order, and of a repeated one the last counts. An absent item leaves the
  // Job's own default, while an unknown name fails the stream.
  for (auto [name, value] : lines_of(body)) {
    if (name == "folder")
      job.folder = value;
    else if (name == "company")
      job.company = value;
    else if (name == "command")
      job.command = fields.integer(name, value, 0, kLargestCommand);
    else if (name == "date")
      job.date = value;
    else if (name == "paper") {
      if (value == "a4")
        job.paper = Paper::kA4;
      else if (value == "letter")
        job.paper = Paper::kLetter;
      else
        fields.fail("the paper is letter or a4");
    } else if (name == "label_columns")
      job.labels.columns = fields.integer(name, value, 1, kMostLabelColumns);
    else if (name == "label_rows")
      job.labels.rows = fields.integer(name, value, 1, kMostLabelRows);
    else if (name == "label_width")
      job.labels.width_mm = fields.real(name, value, 1, kLargestLabelMm);
    else if (name == "label_height")
      job.labels.height_mm = fields.real(name, value, 1, kLargestLabelMm);
    else if (name == "lines_per_page")
      job.lines_per_page = fields.integer(name, value, 1, kLongestPage);
    else if (name == "line_end")
      job.line_end_option = fields.integer(name, value, 0, 2);
    else
      fields.fail("the job has no item " + std::string(name));
  }
  // Tested after the loop, so the rule holds for a job without the line as well. The empty test
  // must come first, as it guards the look at the first character.
  if (job.folder.empty() || job.folder[0] != '/') fields.fail("the job's folder is not absolute");
  if (!file_name_part(job.company)) fields.fail("the company code cannot name a file");
  if (!job.date.empty() && !iso_date(job.date)) fields.fail("the job's date is not a date");
  return job;
}

ArtPiece read_art(std::string_view value, Fields& fields) {
  ArtPiece piece;
  std::vector<std::string_view> words;
  for (int i = 0; i < 5; ++i) {
    size_t blank = value.find(' ');
    words.push_back(value.substr(0, blank));
    value = blank == std::string_view::npos ? std::string_view() : value.substr(blank + 1);
  }
  bool known = false;
  for (const ArtName& art : kArtNames)
    if (words[0] == art.name) {
      piece.kind = art.kind;
      known = true;
    }
  if (!known) fields.fail("no art is called " + std::string(words[0]));
  piece.line = fields.integer("an art's line", words[1], 1, kLongestPage);
  piece.column = fields.integer("an art's column", words[2], 1, kWidestForm);
  piece.to_line = fields.integer("an art's last line", words[3], 1, kLongestPage);
  piece.to_column = fields.integer("an art's last column", words[4], 1, kWidestForm);
  piece.text = value;
  return piece;
}

Form read_form(std::string_view body, Fields& fields) {
  Form form;
  for (auto [name, value] : lines_of(body)) {
    if (name == "lines")
      form.lines = fields.integer(name, value, 1, kLongestPage);
    else if (name == "art")
      form.art.push_back(read_art(value, fields));
    else if (name == "continues")
      form.continues_document = fields.flag(name, value);
    else if (name == "document") {
      // Opens the document that the items below fill in, so this line must come before them; they
      // fail while there is none. A second one starts over with an empty document.
      form.document.emplace();
      form.document->name = value;
      if (!file_name_part(value)) fields.fail("a document's name cannot name a file");
    } else if (!form.document)
      fields.fail("the form item " + std::string(name) + " has no document");
    else if (name == "document_date") {
      form.document->date = value;
      if (!value.empty() && !iso_date(value)) fields.fail("a document's date is not a date");
    } else if (name == "index") {
      form.document->index = value;
      // Unlike a document's date, the index may not be empty: a form written with a document but
      // no index name is refused here.
      if (!file_name_part(value)) fields.fail("an index's name cannot name a file");
    } else if (name == "customer")
      form.document->customer = fields.integer(name, value, 0, kLargestCustomer);
    else if (name == "customer_name")
      form.document->customer_name = value;
    else if (name == "balance")
      form.document->balance = fields.real(name, value, -kLargestBalance, kLargestBalance);
    else if (name == "past_due")
      form.document->past_due = fields.flag(name, value);
    else
      fields.fail("the form has no item " + std::string(name));
  }
  return form;
}

}  // namespace

std::string_view line_end_characters(int option) {
  // Option 0 takes the default, a lone carriage return. read_job lets only 0 to 2 through.
  switch (option) {
    case 1:
      return "\r\n";
    case 2:
      return "\n\r";
    default:
      return "\r";
  }
}

// ---- writing ----

std::string job_record(const Job& job) {
  // The names must be those read_job knows, since it fails on any other; numbers outside its
  // ranges are written here without complaint and refused on reading.
  std::string body;
  put(body, "folder", job.folder);
  put(body, "company", job.company);
  put(body, "command", job.command);
  put(body, "date", job.date);
  put(body, "paper", paper_name(job.paper));
  put(body, "label_columns", job.labels.columns);
  put(body, "label_rows", job.labels.rows);
  put(body, "label_width", number_text(job.labels.width_mm));
  put(body, "label_height", number_text(job.labels.height_mm));
  put(body, "lines_per_page", job.lines_per_page);
  put(body, "line_end", job.line_end_option);
  return record(kJobRecord, body);
}

std::string characters_record(std::string_view characters) {
  return record(kCharactersRecord, characters);
}

std::string form_record(const Form& form) {
  std::string body;
  put(body, "lines", form.lines);
  for (const ArtPiece& piece : form.art) {
    const char* name = "box";
    for (const ArtName& art : kArtNames)
      if (art.kind == piece.kind) name = art.name;
    // The text comes last because it may hold blanks; the four numbers keep the order in which
    // read_art takes them.
    put(body, "art",
        std::string(name) + " " + std::to_string(piece.line) + " " + std::to_string(piece.column) +
            " " + std::to_string(piece.to_line) + " " + std::to_string(piece.to_column) + " " +
            piece.text);
  }
  if (form.continues_document) put(body, "continues", 1);
  // The document's name is written first, as read_form refuses the other document items until it
  // has seen it.
  if (const auto& document = form.document) {
    put(body, "document", document->name);
    put(body, "document_date", document->date);
    put(body, "index", document->index);
    put(body, "customer", document->customer);
    put(body, "customer_name", document->customer_name);
    put(body, "balance", number_text(document->balance));
    put(body, "past_due", document->past_due ? 1 : 0);
  }
  return record(kFormRecord, body);
}

std::string label_record() { return record(kLabelRecord, ""); }

// ---- reading ----

std::optional<Stream> read_stream(std::string_view bytes, std::string& problem) {
  // Fields takes any text in problem for a failure, so a reason left from an earlier call would
  // stop the loop before its first record.
  problem.clear();
  if (bytes.size() > kLargestStream) {
    problem = "the report is larger than a printer takes";
    return std::nullopt;
  }
  Fields fields(problem);
  Stream stream;
  bool job_read = false;
  while (!bytes.empty() && !fields.failed()) {
    if (bytes.size() < kRecordHead) {
      fields.fail("a record is cut short");
      break;
    }
    char kind = bytes[0];
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
      length |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[1 + i])) << (8 * i);
    // The head was found complete above, so the subtraction cannot wrap below zero. Comparing with
    // what is left, instead of adding to length, keeps a huge length from overflowing.
    if (length > kLargestRecord || length > bytes.size() - kRecordHead) {
      fields.fail("a record is cut short or too long");
      break;
    }
    std::string_view body = bytes.substr(kRecordHead, length);
    bytes.remove_prefix(kRecordHead + length);
    if (!job_read) {
      if (kind != kJobRecord) {
        fields.fail("the stream does not start with its job");
        break;
      }
      stream.job = read_job(body, fields);
      job_read = true;
      continue;
    }
    Piece piece;
    switch (kind) {
      case kCharactersRecord:
        piece.characters = body;
        break;
      case kFormRecord:
        piece.kind = Piece::Kind::kForm;
        piece.form = read_form(body, fields);
        break;
      case kLabelRecord:
        piece.kind = Piece::Kind::kLabel;
        break;
      default:
        // A second job record ends here too, as the switch has no case for it. The continue
        // returns to the loop test, which sees the failure and stops.
        fields.fail("a record of an unknown kind");
        continue;
    }
    stream.pieces.push_back(std::move(piece));
  }
  // Catches an empty stream; when the loop has already failed, fail keeps that earlier reason.
  if (!job_read) fields.fail("the stream has no job");
  if (fields.failed()) return std::nullopt;
  return stream;
}

// ---- pages ----

namespace {

// Replays the pieces like a printer: characters gather in line_, finished lines go to the open
// page or the open label, and finished pages go to printed_. While in_label_ is set,
// printed_.labels has at least one entry, which end_line relies on. The calls must follow the
// order of the stream, with finish once at the end.
class Paginator {
 public:
  explicit Paginator(const Job& job)
      : lines_per_page_(job.lines_per_page),
        line_end_(line_end_characters(job.line_end_option)) {}

  void characters(std::string_view piece) {
    // A line end may be cut between two pieces: what could be its start
    // waits for the next piece.
    std::string text = carried_ + std::string(piece);
    carried_.clear();
    size_t i = 0;
    for (; i < text.size(); ++i) {
      char c = text[i];
      if (text.compare(i, line_end_.size(), line_end_) == 0) {
        end_line();
        i += line_end_.size() - 1;
      } else if (line_end_.size() > 1 && text.size() - i < line_end_.size() &&
                 line_end_.compare(0, text.size() - i, text, i) == 0) {
        // With "\r\n", the pieces "AB\r" and "\nCD" meet here: the "\r" waits, the next text
        // becomes "\r\nCD", and "AB" ends as one line. Without the wait both halves would be
        // dropped as control characters and give "ABCD".
        carried_ = text.substr(i);
        break;
      } else if (c == kFormFeed) {
        end_page();
      } else if (static_cast<unsigned char>(c) >= 32 && c != 127) {
        // Control characters that are neither a line end nor a form feed print nothing; those
        // above 127 are kept.
        line_ += c;
      }
    }
  }

  void form(const Form& form) {
    end_page();
    // Set only after end_page has stored the page before it and opened an empty one. From here the
    // form's own line count limits the page.
    page_.form = form;
    in_label_ = false;
  }

  void label() {
    end_page();
    in_label_ = true;
    // Each label record opens a new label, and lines go to it until the next label or form. Labels
    // have no line limit here.
    printed_.labels.emplace_back();
  }

  PrintedPages finish() {
    // Half a line end at the close of the stream is only a control character, so it is dropped.
    // Text without a line end still becomes a last line, and this must happen before the page is
    // closed.
    carried_.clear();
    if (!line_.empty()) end_line();
    end_page();
    // The move empties printed_, so the paginator is spent after this call.
    return std::move(printed_);
  }

 private:
  int page_length() const { return page_.form ? page_.form->lines : lines_per_page_; }

  void end_line() {
    if (in_label_) {
      printed_.labels.back().lines.push_back(std::move(line_));
    } else {
      page_.lines.push_back(std::move(line_));
      // The page closes with its last line, not with the first line of the next: at 3 lines a
      // page, 7 lines make pages of 3, 3 and 1.
      if (static_cast<int>(page_.lines.size()) >= page_length()) end_page();
    }
    // A moved-from string has no promised content, so it is emptied before the next line gathers
    // in it.
    line_.clear();
  }

  // A page ends; one that holds nothing is no page (a form feed at the
  // top of a page the count began ejects no empty sheet).
  void end_page() {
    // A form counts as content even without lines, so its page is kept when nothing is printed on
    // it.
    if (!page_.lines.empty() || page_.form) printed_.pages.push_back(std::move(page_));
    // The new page has no form, so text that runs over a form's page goes on to plain pages of
    // lines_per_page_ lines.
    page_ = Page{};
  }

  int lines_per_page_;
  std::string line_end_;
  std::string line_;
  Page page_;
  PrintedPages printed_;
  std::string carried_;
  bool in_label_ = false;
};

}  // namespace

PrintedPages paginate(const Stream& stream) {
  // One paginator takes all the pieces, so a line, a page or a label may run across several
  // character records.
  Paginator paginator(stream.job);
  for (const Piece& piece : stream.pieces) {
    switch (piece.kind) {
      case Piece::Kind::kCharacters:
        paginator.characters(piece.characters);
        break;
      case Piece::Kind::kForm:
        paginator.form(piece.form);
        break;
      case Piece::Kind::kLabel:
        paginator.label();
        break;
    }
  }
  return paginator.finish();
}

}  // namespace arbill::print_stream
