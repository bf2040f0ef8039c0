/*
 * Builds a plain-text listing of one company's files, for reading their contents record by record.
 * dump_company runs one section after another, and each appends its lines to the same Listing. The
 * status and directory sections also leave what they decoded in Company, where the later sections
 * look for bounds, counts and positions. When either is absent, those sections fall back on the
 * file's own order and length. A section that cannot read its file prints one line with the reason
 * and returns, so the rest of the listing still comes out.
 */
#include "files/company_dump.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "codec.hpp"
#include "config/company_config.hpp"
#include "dates.hpp"
#include "dos_files.hpp"
#include "files/company_files.hpp"
#include "files/customer_file.hpp"
#include "files/directory.hpp"
#include "files/gl_account_file.hpp"
#include "files/invoice_index.hpp"
#include "files/journal_file.hpp"
#include "files/preset_lists.hpp"
#include "files/repetitive_charge_file.hpp"
#include "files/status_file.hpp"

namespace arbill {

namespace {

// Indexed by list number in dump_directory, so the order must follow the directory_list values.
// Raising kCount without adding a title would leave a null pointer here, which cannot be appended
// to a string.
const char* const kListTitles[directory_list::kCount] = {"G/L accounts", "repetitive charges",
                                                         "customers"};

// Whole values print without a decimal point, others with nine significant digits: 1500 gives
// "1500", 1234567.891 gives "1234567.89".
std::string number(double value) {
  char text[64];
  // The 1e18 limit keeps the %.0f form well inside the 64-byte buffer; a double near 1e300 would
  // need some 300 digits. Larger values, infinities and NaN fail the test and take the %.9g form.
  if (value == std::floor(value) && std::fabs(value) < 1e18)
    std::snprintf(text, sizeof text, "%.0f", value);
  else
    std::snprintf(text, sizeof text, "%.9g", value);
  std::string result = text;
  // A negative zero passes the whole-number test and prints as "-0"; it is listed as a plain zero.
  return result == "-0" ? "0" : result;
}

// The stored number stays in front of its readable form, so the listing shows what the file holds
// whatever date_text makes of it. Zero gets no readable form.
std::string date(double yymmdd) {
  if (yymmdd == 0) return "0";
  return number(yymmdd) + " (" + date_text(yymmdd) + ")";
}

// A text in quotes; bytes outside printable ASCII as \xNN.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  // The bytes are taken as unsigned: a signed char above 127 would be sign-extended when passed to
  // %02X and print as eight digits instead of two.
  for (unsigned char c : text) {
    // The backslash is escaped as well as the quote, so a text that really contains the four
    // characters \x41 can be told from an escaped byte.
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 32 || c > 126) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// The separator goes before each pair but the first: the bytes 1 and 255 give "01 FF", and a count
// of 0 gives an empty string. A space, two digits and the terminator fill the four-byte buffer
// exactly.
std::string hex(const uint8_t* bytes, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    char pair[4];
    std::snprintf(pair, sizeof pair, i ? " %02X" : "%02X", bytes[i]);
    out += pair;
  }
  return out;
}

// Only a count of exactly 1 takes the singular, so 0 reads "0 records".
std::string plural(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Collects the listing in memory; nothing is output until dump_company returns the text. Each
// indent level is two spaces: 0 for a section's title, 1 for its items and 2 for an item's
// details.
class Listing {
 public:
  void line(int indent, const std::string& text) {
    out_.append(static_cast<size_t>(2 * indent), ' ');
    out_ += text;
    out_ += '\n';
  }
  void blank() { out_ += '\n'; }
  std::string text() const { return out_; }

 private:
  std::string out_;
};

// What the sections share: the names and what the status and directory say.
struct Company {
  char drive;
  std::string code;
  // Empty until dump_status has read the file, and still empty afterwards if that failed. Sections
  // must test it before using bounds or the counts of records in use.
  std::optional<CompanyStatus> status;
  // Set only when the image could be split into lists with the status file's bounds, so a section
  // that finds it set can rely on the list ranges.
  std::optional<Directory> directory;

  std::string file(CompanyFileKind kind) const { return company_file_name(drive, code, kind); }
  // Gives the file's base name, two spaces and the title from kCompanyFiles; a kind the table
  // lacks gives an empty string.
  std::string title(CompanyFileKind kind) const {
    for (const auto& entry : kCompanyFiles)
      if (entry.kind == kind) return dos::base_name(file(kind)) + "  " + entry.title;
    return "";
  }
};

// The code's number is kept for errors without a wording of their own, so that the line still
// identifies them.
std::string error_text(int error) {
  if (error == dos::kFileNotFound) return "not found";
  if (error == kInputPastEnd) return "ends early (error 62)";
  if (error == dos::kNotAPlainFile) return "not read: not a plain file (error 75)";
  return "cannot be read (error " + std::to_string(error) + ")";
}

// Reads a whole file for a section; prints why not when it cannot.
bool read_section_bytes(Listing& out, const Company& company, CompanyFileKind kind,
                        std::vector<uint8_t>& bytes) {
  int error = dos::read_bytes(company.file(kind), bytes);
  if (error) out.line(0, company.title(kind) + ": " + error_text(error));
  return error == 0;
}

void dump_configuration(Listing& out, const Company& company) {
  CompanyConfig config;
  int error = read_company_config(company.file(CompanyFileKind::kConfiguration), config);
  if (error) {
    out.line(0, company.title(CompanyFileKind::kConfiguration) + ": " + error_text(error));
    return;
  }
  out.line(0, company.title(CompanyFileKind::kConfiguration));
  out.line(1, "name " + quoted(config.name));
  out.line(1, "password " + quoted(config.password));
  out.line(1, "text " + quoted(config.extra));
  // These lines are counted from 1 in the listing, while the numbers and doubles below carry their
  // array index, counted from 0.
  for (size_t i = 0; i < config.texts.size(); ++i)
    out.line(1, "line " + std::to_string(i + 1) + " " + quoted(config.texts[i]));
  for (size_t i = 0; i < config.numbers.size(); ++i)
    out.line(1, "number " + std::to_string(i) + ": " + number(config.numbers[i]));
  for (size_t i = 0; i < config.doubles.size(); ++i)
    out.line(1, "double " + std::to_string(i) + ": " + number(config.doubles[i]));
}

// Takes Company by non-const reference because it stores the status for the sections that follow.
void dump_status(Listing& out, Company& company) {
  CompanyStatus status;
  int error = read_status(company.file(CompanyFileKind::kStatus), status);
  if (error) {
    out.line(0, company.title(CompanyFileKind::kStatus) + ": " + error_text(error));
    return;
  }
  out.line(0, company.title(CompanyFileKind::kStatus));
  out.line(1, "items " + std::to_string(status.count()));
  // Status items are numbered from 1, so the loop includes count() itself; the totals further down
  // are numbered from 0.
  for (int i = 1; i <= status.count(); ++i)
    out.line(1, "item " + std::to_string(i) + ": " + number(status.item(i)));
  std::string bounds = "bounds";
  for (int bound : status.bounds) bounds += " " + std::to_string(bound);
  out.line(1, bounds);
  for (int i = 0; i < kPeriodTotals; ++i)
    out.line(1, "total " + std::to_string(i) + ": " + number(status.totals[i]));
  company.status = status;
}

// Works in two stages. The raw entries are decoded straight from the bytes and printed even
// without a status file; then the image is loaded again with the status bounds, which say where
// each list begins and ends. Only the second stage gives the later sections a directory.
void dump_directory(Listing& out, Company& company) {
  std::vector<uint8_t> bytes;
  if (!read_section_bytes(out, company, CompanyFileKind::kDirectoryImage, bytes)) return;
  out.line(0, company.title(CompanyFileKind::kDirectoryImage) + ", " +
                  plural(static_cast<int>(bytes.size()), "byte", "bytes"));
  using namespace directory_image_layout;
  // The length word lies inside the header, so the size must be checked before get_word reads it.
  // The check also keeps bytes.size() - kTable below from wrapping round.
  if (bytes.size() < static_cast<size_t>(kTable)) {
    out.line(1, "damaged: shorter than its header");
    return;
  }
  int length = get_word(bytes.data() + kLength);
  out.line(1, "header " + hex(bytes.data(), kLength) + ", length " + std::to_string(length));
  // The length in the header may claim more than the file holds, so the smaller of the two counts,
  // and the division drops a partial entry. With a length of 100 but only 60 bytes after the
  // header, the entries in those 60 bytes are decoded.
  int stored =
      static_cast<int>(std::min<size_t>(static_cast<size_t>(length), bytes.size() - kTable)) /
      directory_layout::kEntrySize;
  std::vector<DirectoryEntry> entries = directory_entries(bytes.data() + kTable, stored);
  for (size_t p = 0; p < entries.size(); ++p)
    out.line(1, "position " + std::to_string(p) + ": key " + std::to_string(entries[p].key) +
                    " record " + std::to_string(entries[p].record));
  if (!company.status) {
    out.line(1, "lists: unknown without the status file");
    return;
  }
  Directory directory;
  int error = load_directory_image(company.file(CompanyFileKind::kDirectoryImage),
                                   company.status->bounds, directory);
  if (error) {
    out.line(1, "damaged: the image does not match bound 6 of the status file");
    return;
  }
  for (int list = 0; list < directory_list::kCount; ++list) {
    // The end is one past the last position. A list with begin 1 and end 4 prints "positions 1-3";
    // an empty one with begin and end 4 prints "positions 4-3 (empty)".
    int begin = directory.list_begin(list), end = directory.list_end(list);
    std::string keys;
    for (int p = begin; p < end; ++p) keys += " " + std::to_string(directory.key(p));
    out.line(1, std::string("list ") + std::to_string(list) + " " + kListTitles[list] +
                    ": positions " + std::to_string(begin) + "-" + std::to_string(end - 1) +
                    (end <= begin ? " (empty)" : ", keys" + keys));
  }
  // Stored last, after the returns for a short image, a missing status and a mismatch with the
  // bounds, so none of those cases reaches the later sections.
  company.directory = directory;
}

void dump_customer(Listing& out, const Customer& customer) {
  out.line(2, "number " + std::to_string(customer.number) + ", chain head " +
                  std::to_string(customer.chain_head) + ", chain tail " +
                  std::to_string(customer.chain_tail));
  out.line(2, "name " + quoted(customer.name));
  for (size_t i = 0; i < customer.address.size(); ++i)
    out.line(2, "address " + std::to_string(i + 1) + " " + quoted(customer.address[i]));
  // The stored number stands beside the text made from it, so the two can be compared.
  out.line(2, "telephone " + number(customer.telephone) + " " + quoted(customer.telephone_text()));
  out.line(2, "finance charge " + quoted(customer.finance_charge) + ", billing type " +
                  quoted(customer.billing) + ", payment field " + number(customer.payment));
  out.line(2, "minimum payment " + number(customer.minimum_payment()) + ", charge code " +
                  std::to_string(customer.charge_code()));
  out.line(2, "category " + quoted(customer.category) + ", last transaction " +
                  date(customer.last_date));
  std::string amounts = "amounts";
  for (double amount : customer.amounts) amounts += " " + number(amount);
  out.line(2, amounts);
  std::string counters = "counters";
  for (int counter : customer.counters) counters += " " + std::to_string(counter);
  out.line(2, counters);
}

// A customer takes two consecutive records. With a directory the customers come in the order of
// its customer list, and records that list does not name are not shown; without one the file is
// read straight through.
void dump_customers(Listing& out, const Company& company) {
  std::vector<uint8_t> bytes;
  if (!read_section_bytes(out, company, CompanyFileKind::kCustomers, bytes)) return;
  constexpr int kLength = customer_layout::kRecordLength;
  int records = static_cast<int>(bytes.size() / kLength);
  out.line(
      0, company.title(CompanyFileKind::kCustomers) + ", " + plural(records, "record", "records"));
  // Decodes the customer whose first record is given, or returns false when either half lies
  // outside the file. With 7 records, 6 is the last number accepted, because 7 would need record
  // 8.
  auto pair_at = [&](int record, Customer& customer) {
    if (record < 1 || record + 1 > records) return false;
    CustomerRecords pair;
    // Record n starts at (n - 1) * kLength, so the second half, record n + 1, starts at n *
    // kLength.
    std::copy_n(bytes.begin() + (record - 1) * kLength, kLength, pair.first.begin());
    std::copy_n(bytes.begin() + record * kLength, kLength, pair.second.begin());
    customer = decode_customer(pair);
    return true;
  };
  Customer customer;
  if (company.directory) {
    const Directory& directory = *company.directory;
    for (int p = directory.list_begin(directory_list::kCustomers);
         p < directory.list_end(directory_list::kCustomers); ++p) {
      int record = directory.record(p);
      std::string where = "customer " + std::to_string(directory.key(p)) + " at position " +
                          std::to_string(p) + ", records " + std::to_string(record) + "-" +
                          std::to_string(record + 1);
      // A directory entry that points outside the file is reported and passed over, so the
      // customers after it are still listed.
      if (!pair_at(record, customer)) {
        out.line(1, where + ": not in the file");
        continue;
      }
      out.line(1, where);
      dump_customer(out, customer);
    }
    return;
  }
  // Without a directory the file is read as pairs from record 1.
  for (int record = 1; pair_at(record, customer); record += 2) {
    // The step of two assumes pairs with no gaps: 1-2, 3-4 and so on. With 5 records the loop ends
    // after 3-4, since record 5 has no partner.
    out.line(1, "records " + std::to_string(record) + "-" + std::to_string(record + 1));
    dump_customer(out, customer);
  }
}

// The directory position whose entry in list k names record r, or 0.
int position_of_record(const Company& company, int list, int record) {
  if (!company.directory) return 0;
  const Directory& directory = *company.directory;
  for (int p = directory.list_begin(list); p < directory.list_end(list); ++p)
    if (directory.record(p) == record) return p;
  return 0;
}

// Gives for instance "record 5 (position 12)". The position is left out both when there is no
// directory and when the list does not name the record, since position_of_record returns 0 for
// either.
std::string record_heading(const Company& company, int list, int record) {
  std::string heading = "record " + std::to_string(record);
  if (int p = position_of_record(company, list, record))
    heading += " (position " + std::to_string(p) + ")";
  return heading;
}

// Goes by record number, not by directory position, so a record that the directory does not name
// is still listed, only without a position.
void dump_gl_accounts(Listing& out, const Company& company) {
  std::vector<uint8_t> bytes;
  if (!read_section_bytes(out, company, CompanyFileKind::kGlAccounts, bytes)) return;
  int records = static_cast<int>(bytes.size() / gl_account_layout::kRecordLength);
  out.line(
      0, company.title(CompanyFileKind::kGlAccounts) + ", " + plural(records, "record", "records"));
  for (int r = 1; r <= records; ++r) {
    GlAccountRecord record{};
    std::copy_n(bytes.begin() + (r - 1) * gl_account_layout::kRecordLength, record.size(),
                record.begin());
    GlAccount account = decode_gl_account(record);
    out.line(1, record_heading(company, directory_list::kGlAccounts, r) + ": account " +
                    std::to_string(account.number) + " " + quoted(account.name));
    out.line(2, "first line " + std::to_string(account.first_line) + ", last line " +
                    std::to_string(account.last_line) + ", invoice total " +
                    number(account.invoice_total) + ", receipts total " +
                    number(account.receipts_total) + ", account word " +
                    std::to_string(account.account_word));
  }
}

// Listed in file order like the G/L accounts, with positions taken from the repetitive charge
// list.
void dump_repetitive_charges(Listing& out, const Company& company) {
  std::vector<uint8_t> bytes;
  if (!read_section_bytes(out, company, CompanyFileKind::kRepetitiveCharges, bytes)) return;
  int records = static_cast<int>(bytes.size() / repetitive_charge_layout::kRecordLength);
  out.line(0, company.title(CompanyFileKind::kRepetitiveCharges) + ", " +
                  plural(records, "record", "records"));
  for (int r = 1; r <= records; ++r) {
    RepetitiveChargeRecord record{};
    std::copy_n(bytes.begin() + (r - 1) * repetitive_charge_layout::kRecordLength, record.size(),
                record.begin());
    RepetitiveCharge charge = decode_repetitive_charge(record);
    out.line(1, record_heading(company, directory_list::kRepetitiveCharges, r) + ": charge " +
                    std::to_string(charge.code) + " " + quoted(charge.description));
    out.line(2, "account " + std::to_string(charge.account) + ", amount " + number(charge.amount) +
                    ", last word " + std::to_string(charge.last_word));
  }
}

// Prints a journal item as a heading followed by a line for each of its records, the raw bytes in
// brackets before their meaning, so that the decoding can be checked against the file. It keeps
// references only: the Listing and the JournalFile must outlive it.
class JournalListing {
 public:
  JournalListing(Listing& out, const JournalFile& journal) : out_(out), journal_(journal) {}

  void record(int number, const std::string& text) {
    // record() gives a null pointer for a number the file does not hold whole; the line is then
    // printed with "[missing]" in place of the bytes.
    const uint8_t* bytes = journal_.record(number);
    std::string raw = bytes ? "[" + hex(bytes, journal_layout::kRecordLength) + "]" : "[missing]";
    out_.line(2, "record " + std::to_string(number) + " " + raw + " " + text);
  }

  // Decodes each piece by itself, without joining it to its neighbours. A missing record keeps its
  // label but gets no text.
  void text_records(int first, int count, const char* what) {
    for (int i = 0; i < count; ++i) {
      const uint8_t* bytes = journal_.record(first + i);
      record(first + i, std::string(what) + " " +
                            (bytes ? quoted(get_text_raw(bytes, journal_layout::kTextPiece)) : ""));
    }
  }

  // The records are named by counting on from the header: reference, distributions, then
  // description. An entry at record 10 with two distributions and one description record has its
  // header at 10, reference at 11, distributions at 12 and 13, and description at 14.
  void entry(const JournalEntry& entry) {
    out_.line(1, folio(entry.type) + " entry at record " + std::to_string(entry.record) +
                     ", amount " + number(entry.amount()));
    record(
        entry.record,
        "header type " + std::to_string(entry.type) + ", date " + date(entry.date) +
            (entry.first_of_batch ? " first of batch" : "") + ", customer link " +
            std::to_string(entry.customer_link) + ", flag " + std::to_string(entry.flag) + ", " +
            plural(static_cast<int>(entry.distributions.size()), "distribution", "distributions") +
            ", " + plural(entry.description_records, "description record", "description records"));
    record(entry.record + 1, "reference customer " + std::to_string(entry.customer) +
                                 (entry.customer == kCashSaleCustomer      ? " (cash sale)"
                                  : entry.customer == kVoidInvoiceCustomer ? " (void)"
                                                                           : "") +
                                 ", invoice " + quoted(entry.invoice));
    int next = entry.record + 2;
    for (const Distribution& line : entry.distributions)
      record(next++, "distribution account " + std::to_string(line.account) + ", amount " +
                         number(line.amount));
    text_records(next, entry.description_records, "description");
  }

  // A general-journal line has a header, a link record, a customer record if it names one, and its
  // account record. The last line of an entry is followed by the entry's texts.
  void line(const JournalLine& line) {
    out_.line(1, "GJ line at record " + std::to_string(line.record) + ", entry " +
                     number(line.entry_number) + ", amount " + number(line.amount));
    record(line.record, "line header date " + date(line.date) + ", entry number " +
                            number(line.entry_number) + ", lines to end " +
                            std::to_string(line.lines_to_end));
    record(line.record + 1, "link customer link " + std::to_string(line.customer_link) +
                                ", account link " + std::to_string(line.account_link) +
                                ", statement text " + std::to_string(line.statement_record) +
                                ", journal text " + std::to_string(line.explanation_record) +
                                ", text records " + std::to_string(line.text_records) +
                                ", customer flag " + (line.has_customer ? "1" : "0"));
    // The customer record is optional and moves all that follows it: for a line at record 20, the
    // account is at 22 without a customer and at 23 with one.
    int next = line.record + 2;
    if (line.has_customer)
      record(next++,
             "customer " + std::to_string(line.customer) + ", invoice " + quoted(line.invoice));
    record(next++, "account " + std::to_string(line.account) + ", amount " + number(line.amount));
    // Other lines end with their account record; counting on for texts here would label records of
    // the next line as text.
    if (!line.is_last_line()) return;
    // The statement explanation's records come first, so the journal explanation starts after
    // statement_records() of them.
    text_records(next, line.statement_records(), "statement explanation");
    text_records(next + line.statement_records(), line.explanation_records(),
                 "journal explanation");
    // The pieces were shown record by record above; this adds the texts as read_texts assembles
    // them. If it reports an error, the pieces are all that is shown.
    JournalTexts texts;
    if (journal_.read_texts(line, texts) == 0) {
      if (!texts.statement.empty())
        out_.line(2, "statement explanation " + quoted(texts.statement));
      for (const std::string& text : texts.explanation_lines)
        out_.line(2, "explanation line " + quoted(text));
    }
  }

  // Lists records without interpreting them. An empty range prints nothing, not even the heading,
  // so callers need not test for one.
  void raw(int from, int to, const char* why) {
    if (from > to) return;
    out_.line(1, std::string(why) + ": records " + std::to_string(from) + "-" + std::to_string(to));
    for (int r = from; r <= to; ++r) record(r, "");
  }

 private:
  Listing& out_;
  const JournalFile& journal_;
};

void dump_journal(Listing& out, const Company& company) {
  std::vector<uint8_t> bytes;
  if (!read_section_bytes(out, company, CompanyFileKind::kJournal, bytes)) return;
  // Must be taken before the bytes are moved into the journal below, which leaves this vector
  // without its contents.
  size_t partial = bytes.size() % journal_layout::kRecordLength;
  JournalFile journal;
  journal.load(std::move(bytes));
  int records = journal.records();
  // Without a status file, every record counts as in use, so the walk covers the whole journal and
  // none is listed as free.
  int in_use = company.status ? company.status->item_int(status_item::kLastJournalRecord) : records;
  out.line(0, company.title(CompanyFileKind::kJournal) + ", " +
                  plural(records, "record", "records") +
                  (company.status ? ", last record in use " + std::to_string(in_use) : ""));
  if (partial)
    out.line(1, "damaged: " + plural(static_cast<int>(partial), "byte", "bytes") +
                    " of a partial record at the end");
  JournalListing listing(out, journal);
  // The walk stops at whichever end comes first. With 120 records in use but 100 in the file, it
  // covers 1-100, and 101-120 are reported as missing after the loop.
  int last = std::min(in_use, records);
  int record = 1;
  while (record <= last) {
    JournalItem item;
    // Where an item starts is known only from the span of the one before, so an unreadable item
    // leaves no way to find the next. The rest of the used part is printed raw, and record moves
    // past it so the free range does not repeat it.
    if (journal.read_item(record, item, last) != 0) {
      listing.raw(record, last, "damaged: no readable entry");
      record = last + 1;
      break;
    }
    if (item.type == entry_type::kGeneralJournal)
      listing.line(item.line);
    else
      listing.entry(item.entry);
    // The span is the number of records the item takes. The loop depends on its being at least 1
    // to move forward.
    record += item.span;
  }
  if (in_use > records)
    out.line(1, "damaged: records " + std::to_string(records + 1) + "-" + std::to_string(in_use) +
                    " in use are not in the file");
  // With 80 of 100 records in use, 81-100 are free. Starting from the larger value keeps the range
  // from falling below record 1 if the status item is negative; when more are in use than exist,
  // the range is empty.
  listing.raw(std::max(record, in_use + 1), records, "free");
}

void dump_invoice_index(Listing& out, const Company& company) {
  std::vector<uint8_t> bytes;
  if (!read_section_bytes(out, company, CompanyFileKind::kInvoiceIndex, bytes)) return;
  InvoiceIndex index;
  index.load(std::move(bytes));
  int records = index.records();
  // Without a status file the limit is the record count, so no record is marked as free.
  int in_use = company.status ? company.status->item_int(status_item::kIndexRecords) : records;
  out.line(0, company.title(CompanyFileKind::kInvoiceIndex) + ", " +
                  plural(records, "record", "records") +
                  (company.status ? ", records in use " + std::to_string(in_use) : ""));
  // Runs to the end of the file, not to the count in use, so what is left in the free records can
  // be seen too.
  for (int r = 1; r <= records; ++r) {
    InvoiceIndexRecord entry;
    index.read(r, entry);
    out.line(1, "record " + std::to_string(r) + ": invoice " + quoted(entry.invoice) +
                    ", customer " + std::to_string(entry.customer) + (r > in_use ? " (free)" : ""));
  }
}

void dump_preset_lists(Listing& out, const Company& company) {
  PresetLists presets;
  int error = read_preset_lists(company.file(CompanyFileKind::kPresetLists), presets);
  if (error) {
    out.line(0, company.title(CompanyFileKind::kPresetLists) + ": " + error_text(error));
    return;
  }
  out.line(0, company.title(CompanyFileKind::kPresetLists));
  // In the order of the lists in PresetLists, which are indexed from 0 but printed as 1 and 2.
  const char* names[] = {"invoices", "receipts"};
  for (int list = 0; list < 2; ++list) {
    std::string numbers;
    for (int account : presets.lists[static_cast<size_t>(list)])
      numbers += " " + std::to_string(account);
    std::string accounts;
    // The first line shows the list's numbers as they are held, this one the accounts
    // preset_accounts() derives from them; it says "none" when there are none.
    for (int account : presets.preset_accounts(list)) accounts += " " + std::to_string(account);
    out.line(1,
             std::string("list ") + std::to_string(list + 1) + " " + names[list] + ":" + numbers);
    out.line(2, "preset accounts:" + (accounts.empty() ? std::string(" none") : accounts));
  }
}

// For files whose contents are not decoded: one line with the size in bytes, or with the reason
// the file could not be read.
void dump_present(Listing& out, const Company& company, CompanyFileKind kind) {
  std::vector<uint8_t> bytes;
  if (!read_section_bytes(out, company, kind, bytes)) return;
  out.line(0, company.title(kind) + ", " + plural(static_cast<int>(bytes.size()), "byte", "bytes"));
}

}  // namespace

// A place that is not empty replaces the drive in the first line only; the files are still found
// through drive and code. A text is returned even when no file can be read, since the failures are
// lines in it.
std::string dump_company(char drive, const std::string& code, const std::string& place) {
  Listing out;
  Company company{drive, code, std::nullopt, std::nullopt};
  out.line(0, "Company " + code + " " +
                  (place.empty() ? "on drive " + std::string(1, drive) : place));
  out.blank();
  dump_configuration(out, company);
  out.blank();
  // Has to come before dump_directory, which needs the bounds, and before the journal and invoice
  // index, which need the counts in use.
  dump_status(out, company);
  out.blank();
  // Has to come before the customers, accounts and charges, which look up positions in the
  // directory it stores.
  dump_directory(out, company);
  out.blank();
  dump_customers(out, company);
  out.blank();
  dump_gl_accounts(out, company);
  out.blank();
  dump_repetitive_charges(out, company);
  out.blank();
  dump_journal(out, company);
  out.blank();
  dump_invoice_index(out, company);
  out.blank();
  dump_preset_lists(out, company);
  out.blank();
  dump_present(out, company, CompanyFileKind::kLock);
  dump_present(out, company, CompanyFileKind::kReport);
  return out.text();
}

}  // namespace arbill
