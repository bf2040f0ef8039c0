// The print stream between the report layer and the PDF printer: what is
// written is read back, what is not a stream is refused with its reason,
// and the characters are cut into the pages the printer would have put out.
#include "report/print_stream.hpp"

#include <gtest/gtest.h>

namespace arbill::print_stream {
namespace {

// A job that the reader accepts in all its items. The refusal tests spoil one item of it at a
// time, and the page tests change just the line end and the page length.
Job a_job(int line_end_option = 1, int lines_per_page = 66) {
  Job job;
  job.folder = "/home/books/printer/pdf";
  job.company = "ACME01";
  job.command = 38;
  job.date = "1986-01-31";
  job.paper = Paper::kA4;
  job.labels = {2, 8, 99.1, 33.9};
  job.lines_per_page = lines_per_page;
  job.line_end_option = line_end_option;
  return job;
}

Form a_statement_form() {
  Form form;
  form.lines = 42;
  form.art = {{Art::kShadedBox, 36, 65, 36, 79, ""},
              {Art::kLetterhead, 1, 1, 1, 72, "Acme Supplies, Inc."},
              {Art::kRightCaption, 36, 1, 1, 79, "Balance Due"}};
  Document document;
  document.name = "statement-0501";
  document.date = "1986-01-31";
  document.index = "statements";
  document.customer = 501;
  document.customer_name = "Smith, Hardware";
  document.balance = -1234;
  document.past_due = true;
  form.document = document;
  return form;
}

// Reads a stream that must be good. A refusal is recorded as a failure with its reason, but the
// caller still gets an empty Stream and runs on, so callers check the number of pieces or use at()
// before they rely on one.
Stream read(const std::string& bytes) {
  std::string problem;
  std::optional<Stream> stream = read_stream(bytes, problem);
  EXPECT_TRUE(stream) << problem;
  return stream.value_or(Stream{});
}

TEST(PrintStream, GivesBackWhatWasWritten) {
  Form further;
  further.continues_document = true;
  // The job record goes first and does not count as a piece. The pieces are therefore numbered 0
  // for the characters, 1 and 2 for the two forms and 3 for the label.
  Stream stream = read(job_record(a_job()) + characters_record("AB\r\n") +
                       form_record(a_statement_form()) + form_record(further) + label_record());
  EXPECT_EQ(stream.job.folder, "/home/books/printer/pdf");
  EXPECT_EQ(stream.job.company, "ACME01");
  EXPECT_EQ(stream.job.command, 38);
  EXPECT_EQ(stream.job.date, "1986-01-31");
  EXPECT_EQ(stream.job.paper, Paper::kA4);
  EXPECT_EQ(stream.job.labels.columns, 2);
  EXPECT_EQ(stream.job.labels.rows, 8);
  EXPECT_DOUBLE_EQ(stream.job.labels.width_mm, 99.1);
  EXPECT_DOUBLE_EQ(stream.job.labels.height_mm, 33.9);
  ASSERT_EQ(stream.pieces.size(), 4u);
  EXPECT_EQ(stream.pieces[0].characters, "AB\r\n");
  const Form& form = stream.pieces[1].form;
  EXPECT_EQ(form.lines, 42);
  ASSERT_EQ(form.art.size(), 3u);
  EXPECT_EQ(form.art[0].kind, Art::kShadedBox);
  EXPECT_EQ(form.art[0].column, 65);
  EXPECT_EQ(form.art[1].text, "Acme Supplies, Inc.");
  EXPECT_EQ(form.art[2].to_column, 79);
  ASSERT_TRUE(form.document);
  EXPECT_EQ(form.document->name, "statement-0501");
  EXPECT_EQ(form.document->customer_name, "Smith, Hardware");
  EXPECT_EQ(form.document->balance, -1234);
  EXPECT_TRUE(form.document->past_due);
  EXPECT_FALSE(form.continues_document);
  // The second form has no document of its own. It only says that it carries on the document
  // before it, and both facts must survive the reading.
  EXPECT_TRUE(stream.pieces[2].form.continues_document);
  EXPECT_FALSE(stream.pieces[2].form.document);
  EXPECT_EQ(stream.pieces[3].kind, Piece::Kind::kLabel);
}

// A text that would end its line in the record keeps to its line.
TEST(PrintStream, AValueStaysOnItsLine) {
  Form form = a_statement_form();
  // Left as it is, the line break would put "index evil" on a line of its own, where it would read
  // as another item of the document. It comes back as a blank instead.
  form.document->customer_name = "Smith\nindex evil";
  Stream stream = read(job_record(a_job()) + form_record(form));
  EXPECT_EQ(stream.pieces.at(0).form.document->customer_name, "Smith index evil");
}

// One stream that must be refused. The bytes are a std::string because they may hold zero bytes,
// and problem is only a part of the expected reason, so the wording around it can change.
struct RefusedCase {
  const char* name;
  std::string bytes;
  const char* problem;
};

// GoogleTest finds this by its name and shows the case by name in its messages, in place of a dump
// of the struct.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class PrintStreamRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(PrintStreamRefused, SaysWhy) {
  std::string problem;
  EXPECT_FALSE(read_stream(GetParam().bytes, problem));
  EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
}

// Gives a good job record with one item's value changed. The item is found as the first "item " in
// the bytes and its value runs to the line break, so the item must be one that the record holds.
std::string job_with(const std::string& item, const std::string& value) {
  Job job = a_job();
  std::string bytes = job_record(job);
  size_t at = bytes.find(item + " ");
  size_t end = bytes.find('\n', at);
  bytes.replace(at, end - at, item + " " + value);
  // The record starts with one byte for its kind and four for its length, which does not count
  // those five. A changed value can change the length, and a stale one would spoil the record
  // before its value was looked at. The low byte goes first: a length of 300 is stored as 2C 01 00
  // 00.
  uint32_t length = static_cast<uint32_t>(bytes.size() - 5);
  for (int i = 0; i < 4; ++i) bytes[1 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  return bytes;
}

// Each case breaks one rule and leaves the rest good, so the reason found belongs to that rule.
// The handmade records pass a size of 5 to std::string, because a plain literal would stop at the
// first zero byte. In the one with the large length the four bytes stand for 7FFFFFFF. The names
// may hold only letters and digits, as GoogleTest makes the test names from them.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintStreamRefused,
    ::testing::Values(
        RefusedCase{"Empty", "", "no job"},
        RefusedCase{"CharactersFirst", characters_record("AB"), "does not start with its job"},
        RefusedCase{"CutShort", (job_record(a_job()) + characters_record("ABCDEF")).substr(0, 200),
                    "cut short"},
        RefusedCase{"LengthBeyondTheLimit",
                    job_record(a_job()) + std::string("C\xff\xff\xff\x7f", 5), "too long"},
        RefusedCase{"UnknownRecord", job_record(a_job()) + std::string("Z\0\0\0\0", 5),
                    "unknown kind"},
        RefusedCase{"RelativeFolder", job_with("folder", "printer/pdf"), "not absolute"},
        RefusedCase{"CompanyLeavingTheFolder", job_with("company", "../../etc"), "cannot name"},
        RefusedCase{"PageOfNoLines", job_with("lines_per_page", "0"), "lines_per_page"},
        RefusedCase{"LineEndUnknown", job_with("line_end", "3"), "line_end"},
        RefusedCase{"LabelsTooMany", job_with("label_columns", "21"), "label_columns"},
        RefusedCase{"LabelWidthNotANumber", job_with("label_width", "wide"), "label_width"},
        RefusedCase{"PaperUnknown", job_with("paper", "legal"), "letter or a4"},
        RefusedCase{"DateNoDate", job_with("date", "31/01/86"), "not a date"},
        RefusedCase{"DocumentLeavingTheFolder",
                    job_record(a_job()) +
                        [] {
                          Form form = a_statement_form();
                          // The writer passes this name on as it stands. It is the reader that has
                          // to refuse it.
                          form.document->name = "../statement";
                          return form_record(form);
                        }(),
                    "cannot name"},
        RefusedCase{"BalanceBeyondAnyAmount",
                    job_record(a_job()) +
                        [] {
                          Form form = a_statement_form();
                          form.document->balance = 2e11;
                          return form_record(form);
                        }(),
                    "balance"},
        RefusedCase{"ArtBeyondTheForm",
                    job_record(a_job()) +
                        [] {
                          Form form;
                          form.art = {{Art::kBox, 1, 1, 1000, 80, ""}};
                          return form_record(form);
                        }(),
                    "last line"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// ---- pages ----

std::vector<std::vector<std::string>> page_lines(const PrintedPages& printed) {
  std::vector<std::vector<std::string>> pages;
  for (const Page& page : printed.pages) pages.push_back(page.lines);
  return pages;
}

struct LineEndCase {
  const char* name;
  int option;
  std::string characters;
};

void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.name; }

class PrintStreamLineEnds : public ::testing::TestWithParam<LineEndCase> {};

// Each of the printer configuration's line ends; a blank line may carry
// the blank of the line advance option.
TEST_P(PrintStreamLineEnds, EndTheLines) {
  Stream stream =
      read(job_record(a_job(GetParam().option)) + characters_record(GetParam().characters));
  // All three spellings must give the same four lines. In the first, the second of the two CRs
  // ends an empty line, while the line with one blank keeps it. The line end after "Page 1" closes
  // that line and opens no fifth one.
  EXPECT_EQ(page_lines(paginate(stream)),
            (std::vector<std::vector<std::string>>{{"  Acme", "", " ", "Page 1"}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintStreamLineEnds,
                         ::testing::Values(LineEndCase{"CrOnly", 0, "  Acme\r\r \rPage 1\r"},
                                           LineEndCase{"CrLf", 1, "  Acme\r\n\r\n \r\nPage 1\r\n"},
                                           LineEndCase{"LfCr", 2, "  Acme\n\r\n\r \n\rPage 1\n\r"}),
                         [](const ::testing::TestParamInfo<LineEndCase>& info) {
                           return info.param.name;
                         });

TEST(PrintStreamPages, EndAtAFormFeedOrOnceFull) {
  // Pages of three lines: the first is full, the second ends at a form
  // feed, and a form feed at the top of a page ejects no empty one.
  std::string characters = "1\r\n2\r\n3\r\n\f4\r\n\f\f5\r\n";
  Stream stream = read(job_record(a_job(1, 3)) + characters_record(characters));
  EXPECT_EQ(page_lines(paginate(stream)),
            (std::vector<std::vector<std::string>>{{"1", "2", "3"}, {"4"}, {"5"}}));
}

// The characters are sent a line at a time but go down the pipe in pieces
// of their own size: a line end may be cut between two of them.
TEST(PrintStreamPages, ALineEndCutBetweenTwoPieces) {
  // Both line ends are cut, one in the middle of the text and one at its end. Taken piece by
  // piece, a CR and its LF would not be seen as one line end, so the state has to carry over from
  // piece to piece.
  Stream stream = read(job_record(a_job()) + characters_record("AB\r") +
                       characters_record("\nCD\r") + characters_record("\n"));
  EXPECT_EQ(page_lines(paginate(stream)), (std::vector<std::vector<std::string>>{{"AB", "CD"}}));
}

// The printer's control characters have no place on a page.
TEST(PrintStreamPages, ControlCharactersAreDropped) {
  // The literal is split after \x0e because the B that follows is also a hex digit and would be
  // read as part of the escape. Bytes from 80 hex up are letters of the printer's character set
  // and stay, while 07 and 7F go.
  Stream stream = read(job_record(a_job()) + characters_record("\x0e"
                                                               "Bold\x07\x7f\r\n\x82t\xe9\r\n"));
  EXPECT_EQ(page_lines(paginate(stream)),
            (std::vector<std::vector<std::string>>{{"Bold", "\x82t\xe9"}}));
}

// A form starts a page and is as long as it says; the lines before it end
// their page where they stand.
TEST(PrintStreamPages, AFormIsAPageOfItsOwnLength) {
  Form form;
  form.lines = 2;
  // The first form is filled exactly by "a" and "b". The second is full after "d", so "e" falls on
  // a page that belongs to no form, although no mark ended the form.
  Stream stream = read(job_record(a_job()) + characters_record("before\r\n") + form_record(form) +
                       characters_record("a\r\nb\r\n") + form_record(form) +
                       characters_record("c\r\nd\r\ne\r\n"));
  PrintedPages printed = paginate(stream);
  EXPECT_EQ(page_lines(printed),
            (std::vector<std::vector<std::string>>{{"before"}, {"a", "b"}, {"c", "d"}, {"e"}}));
  EXPECT_FALSE(printed.pages[0].form);
  EXPECT_TRUE(printed.pages[1].form);
  EXPECT_TRUE(printed.pages[2].form);
  EXPECT_FALSE(printed.pages[3].form) << "what runs past a form is on plain paper";
}

TEST(PrintStreamPages, EachLabelTakesTheLinesAfterIt) {
  Stream stream =
      read(job_record(a_job()) + label_record() + characters_record("   501\r\n   Smith\r\n\r\n") +
           label_record() + characters_record("   502\r\n"));
  PrintedPages printed = paginate(stream);
  // Lines after a label mark go to that label and never to a page, so a run of labels leaves the
  // page list empty. The blank line in the first label is kept as a line.
  EXPECT_TRUE(printed.pages.empty());
  ASSERT_EQ(printed.labels.size(), 2u);
  EXPECT_EQ(printed.labels[0].lines, (std::vector<std::string>{"   501", "   Smith", ""}));
  EXPECT_EQ(printed.labels[1].lines, (std::vector<std::string>{"   502"}));
}

TEST(PrintStreamPages, NothingPrintedIsNoPage) {
  EXPECT_TRUE(paginate(read(job_record(a_job()) + characters_record("\f\f"))).pages.empty());
}

}  // namespace
}  // namespace arbill::print_stream
