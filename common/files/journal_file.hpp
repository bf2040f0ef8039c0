// The journal file ".J": 10-byte records holding the entries of the three
// journals one after another, and, once posted, the customer and account
// chains that run through them. Entries of types 2-4 (invoice, cash receipt,
// finance charge) are a header, a reference record, distribution records and
// description records; a general-journal entry is one line group per line
// followed by the entry's statement- and journal-explanation records.
//
// The file is kept in memory while it is open (posting walks it end to end);
// appends and chain links change the copy, and the command's company write
// takes the changes to the disk.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "files/cached_records.hpp"
#include "files/status_file.hpp"

namespace arbill {

namespace journal_layout {
constexpr int kRecordLength = 10;
constexpr int kTextPiece = 10;  // characters of text per text record
constexpr int kInvoiceWidth = 8;
constexpr int kLastAddressable = 32767;  // links and text-record numbers are int16
// Entry header record (types 2-4).
namespace header {
constexpr int kType = 0;           // byte
constexpr int kDate = 1;           // mbf4 date, negated on the first entry of a batch
constexpr int kCustomerLink = 5;   // int16
constexpr int kFlag = 7;           // byte: the entry's age in periods
constexpr int kDistributions = 8;  // byte
constexpr int kDescriptions = 9;   // byte
}  // namespace header
// Reference record (types 2-4).
namespace reference {
constexpr int kCustomer = 0;  // int16: 0 cash sale, -1 void invoice
constexpr int kInvoice = 2;   // text 8
}  // namespace reference
// Distribution record (types 2-4).
namespace distribution {
constexpr int kAccount = 0;  // int16
constexpr int kAmount = 2;   // mbf8 cents
}  // namespace distribution
// Line header record (type 1).
namespace line_header {
constexpr int kType = 0;         // byte 1
constexpr int kDate = 1;         // mbf4 date (dates.hpp)
constexpr int kEntryNumber = 5;  // mbf4
constexpr int kLinesToEnd = 9;   // byte: lines from this one to the end of the entry
}  // namespace line_header
// Line link record (type 1).
namespace line_link {
constexpr int kCustomerLink = 0;   // int16
constexpr int kAccountLink = 2;    // int16
constexpr int kStatementText = 4;  // int16: first statement-explanation record, 0 none
constexpr int kJournalText = 6;    // int16: first journal-explanation record, 0 none
constexpr int kTextRecords = 8;    // byte: statement plus journal explanation records
constexpr int kCustomerFlag = 9;   // byte: 1 when a customer record follows
}  // namespace line_link
// Customer record of a line (type 1, when flagged).
namespace line_customer {
constexpr int kCustomer = 0;  // int16
constexpr int kInvoice = 2;   // text 8
}  // namespace line_customer
// Account record of a line (type 1).
namespace line_account {
constexpr int kAccount = 0;  // int16
constexpr int kAmount = 2;   // mbf8 cents, debits positive
}  // namespace line_account
}  // namespace journal_layout

namespace entry_type {
constexpr int kGeneralJournal = 1;
constexpr int kInvoice = 2;
constexpr int kCashReceipt = 3;
constexpr int kFinanceCharge = 4;
}  // namespace entry_type

// Customer numbers of an invoice that name no customer.
constexpr int kCashSaleCustomer = 0;
constexpr int kVoidInvoiceCustomer = -1;

// The separator that ends every line of a journal explanation, and the
// longest joined explanation.
constexpr char kExplanationSeparator = 20;
constexpr int kLongestExplanation = 253;

// The two-letter folio of kind 1..11: the four entry types, then the summary
// lines of the A/R general ledger. "" outside 1..11.
std::string folio(int kind);

using JournalRecord = std::array<uint8_t, journal_layout::kRecordLength>;

struct Distribution {
  int account = 0;
  double amount = 0;  // cents, as stored
};

// An entry of type 2, 3 or 4.
struct JournalEntry {
  int record = 0;  // its header record (set by the reader)
  int type = entry_type::kInvoice;
  double date = 0;              // as stored (dates.hpp), positive
  bool first_of_batch = false;  // the date is stored negated
  int customer_link = 0;
  int flag = 0;  // age in periods
  int customer = 0;
  std::string invoice;  // trailing blanks removed
  std::vector<Distribution> distributions;
  std::string description;      // trailing blanks removed
  int description_records = 0;  // as the header says (set by the reader)

  bool is_void() const { return type == entry_type::kInvoice && customer == kVoidInvoiceCustomer; }
  // The sum of the distribution amounts.
  double amount() const;
  // Records the entry occupies: header, reference, distributions, descriptions.
  int record_count() const;
};

// One line group of a general-journal entry.
struct JournalLine {
  int record = 0;  // its line header record
  double date = 0;
  double entry_number = 0;
  int lines_to_end = 0;
  int customer_link = 0;
  int account_link = 0;
  int statement_record = 0;    // first statement-explanation record, 0 none
  int explanation_record = 0;  // first journal-explanation record, 0 none
  int text_records = 0;
  bool has_customer = false;
  int customer = 0;
  std::string invoice;  // trailing blanks removed
  int account = 0;
  double amount = 0;  // debits positive

  bool is_last_line() const { return lines_to_end <= 1; }
  // Line header, link record, customer record when flagged, account record.
  int group_records() const { return has_customer ? 4 : 3; }
  // What a sequential walk steps over: the group and, after the entry's last
  // line, the entry's text records.
  int span() const { return group_records() + (is_last_line() ? text_records : 0); }
  int statement_records() const;  // of the entry's text records
  int explanation_records() const;
};

// The texts of a general-journal entry, read through a line's link record.
struct JournalTexts {
  std::string statement;                       // trailing blanks removed
  std::vector<std::string> explanation_lines;  // without their separators
};

// Whatever starts at a record: an entry of type 2-4 or a line group.
struct JournalItem {
  int record = 0;
  int type = 0;
  JournalEntry entry;  // types 2-4
  JournalLine line;    // type 1
  int span = 0;        // records to the next item of a sequential walk
};

// An entry to append to the journal. Amounts are written as given: the
// invoice register passes its line amounts with the sign inverted (a line
// entered as 5000 is passed as -5000), the cash receipts journal as entered.
// Lines whose amount is 0 are left out; a void invoice (type 2, customer -1)
// is written as its header and reference record only.
struct NewEntry {
  int type = entry_type::kInvoice;
  double date = 0;  // as stored (dates.hpp), positive
  bool first_of_batch = false;
  int customer = 0;
  std::string invoice;
  std::vector<Distribution> lines;
  std::string description;

  // The records it takes once appended.
  int record_count() const;
};

struct NewJournalLine {
  int account = 0;
  double amount = 0;  // debits positive
  bool has_customer = false;
  int customer = 0;
  std::string invoice;
};

struct NewGeneralJournalEntry {
  double date = 0;  // as stored (dates.hpp)
  double entry_number = 0;
  std::vector<NewJournalLine> lines;
  std::string statement_explanation;
  std::vector<std::string> explanation_lines;  // each is followed by the separator
};

// A text cut into 10-character records: none for an empty text, otherwise
// length / 10 + 1 records (a text of exactly 10 characters takes two, the
// second all blanks).
std::vector<std::string> text_pieces(const std::string& text);
int text_record_count(const std::string& text);
// The explanation lines joined with their separators, at most 253 characters.
std::string joined_explanation(const std::vector<std::string>& lines);
std::vector<std::string> explanation_lines_of(const std::string& joined);

// The records of an entry, ready to write (links, flag and counts as given).
std::vector<JournalRecord> encode_entry(const JournalEntry& entry);
// An open item carried into the next period: an entry of type 2-4 with one
// distribution of account 0, a positive date, its new age in the entry flag
// and at most two description records (a description of 1 to 10
// characters takes one, a longer one two; past 20 characters it is cut).
struct CarriedEntry {
  int type = entry_type::kInvoice;
  double date = 0;  // as stored (dates.hpp); written as its magnitude
  int customer_link = 0;
  int age = 1;
  int customer = 0;
  std::string reference;
  double amount = 0;  // as stored: an open charge negative
  std::string description;
};
constexpr int kCarriedDescriptionRecords = 2;
std::vector<JournalRecord> encode_carried_entry(const CarriedEntry& entry);
// Records a carried entry with that description takes: 3 to 5.
int carried_entry_records(const std::string& description);
// The records of a general-journal entry whose first record will be start.
std::vector<JournalRecord> encode_general_journal(const NewGeneralJournalEntry& entry, int start);

class JournalFile {
 public:
  // Read everything up to the end of the file.
  static constexpr int kWholeFile = INT_MAX;

  int open(const std::string& dos_name);  // creates the file when absent
  int open_existing(const std::string& dos_name);
  // The whole file read once, no file kept open: for the commands that only
  // read it.
  int read_all(const std::string& dos_name) {
    return records_.read_all(dos_name, journal_layout::kRecordLength);
  }
  void load(std::vector<uint8_t> bytes) {
    records_.load(std::move(bytes), journal_layout::kRecordLength);
  }
  int close() { return records_.close(); }
  bool is_open() const { return records_.is_open(); }
  const std::string& name() const { return records_.name(); }
  bool changed() const { return records_.changed(); }
  void stage(CompanyWrite& write) const { records_.stage(write); }
  void committed() { records_.committed(); }

  int records() const { return records_.records(); }
  const uint8_t* record(int number) const { return records_.record(number); }
  // Byte 0 of record n; 0 when the file does not hold it.
  int type_at(int number) const;

  // Decoders. Every record read must lie within 1 .. last_record and within
  // the file, and the item must be of the kind asked for; otherwise the
  // result is error_code::kDamagedFile (callers pass it to must() when a
  // damaged journal must end the command).
  // A text is read, or only checked to be there: an entry's description
  // (read_entry) and a line's statement explanation (read_texts), for the
  // readers that print neither.
  enum class TextReading { kRead, kChecked };
  int read_entry(int record, JournalEntry& entry, int last_record = kWholeFile,
                 TextReading description = TextReading::kRead) const;
  int read_line(int record, JournalLine& line, int last_record = kWholeFile) const;
  // The journal explanation's lines are read, or only checked to be there
  // (the chain walks, whose readers print the statement explanation alone).
  int read_texts(const JournalLine& line, JournalTexts& texts, int last_record = kWholeFile,
                 TextReading explanation_lines = TextReading::kRead,
                 TextReading statement_text = TextReading::kRead) const;
  int read_item(int record, JournalItem& item, int last_record = kWholeFile,
                TextReading description = TextReading::kRead) const;

  // Chain links rewritten in place; the other bytes of the record stay.
  // The customer chain link of the entry or line group starting at record:
  // header bytes 5-6 for types 2-4, link record bytes 0-1 for a line.
  int set_customer_link(int record, int link);
  // The account chain link of the line group starting at line_record.
  int set_account_link(int line_record, int link);
  // Both links of a line group, in one write of its link record.
  int set_line_links(int line_record, int customer_link, int account_link);

  // Writes records at start, start + 1, ...; stops at the first DOS error.
  int write_records(int start, const std::vector<JournalRecord>& records);

  // Does the file hold every record the status counts in use (item 11)? A
  // journal cut short is damage (error_code::kDamagedFile): entries after
  // item 11 would stand behind records of zeros.
  int check_records_in_use(const CompanyStatus& status) const;

  // Appending at item 11 + 1. The status items (9 and 10 + 1, 11 the last
  // record, 12 + the records written, 13 = 1, and item 3 = the entry number
  // for the general journal) change only once the whole entry is in; an
  // entry that would reach past record 32767, which no link can name, is
  // refused as a full disk (61) and changes nothing, and so is an entry
  // after a journal shorter than item 11, as damage (57).
  int append_entry(const NewEntry& entry, CompanyStatus& status);
  int append_general_journal(const NewGeneralJournalEntry& entry, CompanyStatus& status);

 private:
  int append_records(const std::vector<JournalRecord>& records, CompanyStatus& status);

  CachedRecords records_;
};

}  // namespace arbill
