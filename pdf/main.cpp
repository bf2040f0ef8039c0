// arbill-pdf, the PDF printer: reads from standard input what a report sent
// to the printer (the report layer's print stream), and once it has all of
// it makes in the printer's folder the report's PDF, named for the company,
// the command and the date ("ACME01-36-2027-01-31.pdf"); beside it one PDF
// for each document among the forms (a customer's statement,
// "ACME01-statement-0501-2027-01-31.pdf") and the index of those documents
// as CSV, for a mail merge. No file that is there is written over: a name
// taken gives way to the next one free ("...-2.pdf").
//
// Exit status: 0 done (a report that printed nothing makes no file); 1 the
// input is not a print stream; 2 no font to draw with; 3 a file could not
// be made. What went wrong is said on standard error.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "cp437.hpp"
#include "files/csv_accounts.hpp"
#include "pdf_document.hpp"
#include "report/print_files.hpp"
#include "report/print_stream.hpp"

namespace arbill::pdf {

namespace {

constexpr int kDone = 0;
constexpr int kNotAStream = 1;
constexpr int kNoFont = 2;
constexpr int kNotMade = 3;

constexpr const char* kPdf = ".pdf";
constexpr const char* kCsv = ".csv";

// The index of the documents: a row for each, the file it is in.
const std::vector<std::string> kIndexColumns = {"Customer", "Name", "File", "Balance", "Past Due"};

int failed(int status, const std::string& why) {
  std::fprintf(stderr, "arbill-pdf: %s\n", why.c_str());
  return status;
}

// The pages of one document: the form that starts it and the forms that
// continue it.
struct DocumentPages {
  const print_stream::Document* document;
  std::vector<const print_stream::Page*> pages;
  std::string file;  // the name it was made under
};

std::vector<DocumentPages> documents_of(const print_stream::PrintedPages& printed) {
  std::vector<DocumentPages> documents;
  bool open = false;
  for (const print_stream::Page& page : printed.pages) {
    if (page.form && page.form->document) {
      documents.push_back({&*page.form->document, {&page}, ""});
      open = true;
    } else if (open && page.form && page.form->continues_document) {
      documents.back().pages.push_back(&page);
    } else {
      open = false;
    }
  }
  return documents;
}

class Printer {
 public:
  Printer(const print_stream::Job& job, const Fonts& fonts, int columns)
      : job_(job), fonts_(fonts), columns_(columns) {}

  // Draws the pages, each counted within its document, and makes the
  // file; false with the reason.
  bool make(const std::string& stem, const std::vector<const print_stream::Page*>& pages,
            const std::vector<print_stream::Label>& labels,
            const std::map<const print_stream::Page*, PageCount>& counts, std::string& made,
            std::string& problem) {
    PdfDocument document(job_, fonts_, columns_, stem);
    for (const print_stream::Page* page : pages) {
      auto count = counts.find(page);
      document.add_page(*page, count == counts.end() ? PageCount{} : count->second);
    }
    size_t per_sheet = static_cast<size_t>(job_.labels.columns * job_.labels.rows);
    for (size_t first = 0; first < labels.size(); first += per_sheet)
      document.add_label_sheet(labels, first);
    std::string bytes;
    return document.finish(bytes, problem) &&
           print_files::make_new_file(job_.folder, stem, kPdf, bytes, made, problem);
  }

 private:
  const print_stream::Job& job_;
  const Fonts& fonts_;
  int columns_;
};

// One index for each name the documents give, its rows in their order.
bool make_indexes(const print_stream::Job& job, const std::vector<DocumentPages>& documents,
                  std::string& problem) {
  std::vector<std::string> order;
  std::map<std::string, std::string> texts;
  std::map<std::string, std::string> dates;
  for (const DocumentPages& pages : documents) {
    const print_stream::Document& document = *pages.document;
    if (document.index.empty()) continue;
    if (!texts.count(document.index)) {
      order.push_back(document.index);
      texts[document.index] = csv_line(kIndexColumns);
      dates[document.index] = document.date;
    }
    texts[document.index] +=
        csv_line({std::to_string(document.customer), cp437_text_to_utf8(document.customer_name),
                  pages.file, csv_amount(document.balance), document.past_due ? "Y" : "N"});
  }
  for (const std::string& index : order) {
    std::string made;
    if (!print_files::make_new_file(job.folder,
                                    print_files::file_stem(job.company, index, dates[index]), kCsv,
                                    texts[index], made, problem))
      return false;
  }
  return true;
}

int print(const print_stream::Stream& stream) {
  const print_stream::Job& job = stream.job;
  print_stream::PrintedPages printed = print_stream::paginate(stream);
  if (printed.pages.empty() && printed.labels.empty()) return kDone;
  Fonts fonts;
  std::string problem;
  if (!fonts.load(problem)) return failed(kNoFont, problem);
  Printer printer(job, fonts, columns_to_fit(printed));

  std::vector<DocumentPages> documents = documents_of(printed);
  std::map<const print_stream::Page*, PageCount> counts;
  for (const DocumentPages& document : documents)
    for (size_t n = 0; n < document.pages.size(); ++n)
      counts[document.pages[n]] = {static_cast<int>(n) + 1,
                                   static_cast<int>(document.pages.size())};

  std::vector<const print_stream::Page*> all;
  for (const print_stream::Page& page : printed.pages) all.push_back(&page);
  std::string made;
  if (!printer.make(print_files::file_stem(job.company, std::to_string(job.command), job.date), all,
                    printed.labels, counts, made, problem))
    return failed(kNotMade, problem);
  for (DocumentPages& document : documents) {
    std::string stem =
        print_files::file_stem(job.company, document.document->name, document.document->date);
    if (!printer.make(stem, document.pages, {}, counts, document.file, problem))
      return failed(kNotMade, problem);
  }
  if (!make_indexes(job, documents, problem)) return failed(kNotMade, problem);
  return kDone;
}

}  // namespace

}  // namespace arbill::pdf

int main() {
  using namespace arbill;
  std::string bytes;
  if (!print_files::read_standard_input(print_stream::kLargestStream, bytes))
    return pdf::failed(pdf::kNotAStream, "the report cannot be read, or is far too large");
  std::string problem;
  std::optional<print_stream::Stream> stream = print_stream::read_stream(bytes, problem);
  if (!stream) return pdf::failed(pdf::kNotAStream, problem);
  int status = pdf::print(*stream);
  pdf::release_font_caches();
  return status;
}
