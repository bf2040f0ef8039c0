// A whole company for the posting scenarios, written with the common
// layer's own writers: configuration, status, directory image, customers,
// G/L accounts, an empty repetitive charge file and invoice index, preset
// lists, and a journal made entry by entry as data entry appends it. After
// a run the same readers give back what the program left.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "config/company_config.hpp"
#include "files/company_files.hpp"
#include "files/customer_file.hpp"
#include "files/gl_account_file.hpp"
#include "files/journal_file.hpp"
#include "files/preset_lists.hpp"
#include "files/repetitive_charge_file.hpp"
#include "files/status_file.hpp"
#include "harness.hpp"

namespace arbill::e2e {

// The installation of the posting scenarios: programs on A (always in), the
// company on the fixed disk C.
std::string posting_conf();

// 02SYCNF.TXM on the program drive with the given output device; the queue
// runner copies it into the session at first start (4: the report file).
void write_system_config(const TestInstallation& installation, int output_device);

class PostingCompany {
 public:
  explicit PostingCompany(const TestInstallation& installation, std::string code = "ACME01");

  const std::string& code() const { return code_; }
  const TestInstallation& installation() const { return installation_; }
  CompanyConfig& config() { return config_; }
  // The status the journal's appends start from (items, period totals).
  CompanyStatus& status() { return status_; }

  // Directory lists in the order added. The returned views may be changed
  // before write().
  GlAccount& add_account(int number, const std::string& name, int account_word = 0);
  RepetitiveCharge& add_charge(int code, int account, double amount,
                               const std::string& description);
  // The customer's records start blank; the returned view may be changed
  // before write() (its records bytes too).
  Customer& add_customer(int number, const std::string& name);
  // A customer added before, to change before write().
  Customer& customer(int number);

  // Journal entries, appended in the order added. Invoice lines are given
  // as entered (5000 for a 50.00 charge) and stored negated, as the
  // invoice register stores them.
  void add_invoice(double date, bool first_of_batch, int customer, const std::string& invoice,
                   const std::vector<Distribution>& entered_lines,
                   const std::string& description = "");
  void add_receipt(double date, bool first_of_batch, int customer, const std::string& invoice,
                   const std::vector<Distribution>& lines, const std::string& description = "");
  // An entry with its amounts as stored (a finance charge: negative).
  void add_entry(const NewEntry& entry);
  // An entry written as end-of-period carries it: its flag set, links 0.
  void add_carried_entry(const JournalEntry& entry);
  void add_general_journal(const NewGeneralJournalEntry& entry);
  // Invoice index records in order; status item 15 counts them.
  void add_index_record(const std::string& invoice, int customer);
  // The preset account lists (a new company's unless changed).
  PresetLists& presets() { return presets_; }

  // Writes every file of the company on drive C; the status last, with the
  // journal items the appends set.
  void write();

  // After a run.
  std::string file(CompanyFileKind kind) const;       // the DOS name
  std::string host_file(CompanyFileKind kind) const;  // relative to the home
  std::vector<uint8_t> bytes(CompanyFileKind kind) const;
  CompanyStatus read_status_file() const;
  JournalFile read_journal() const;
  Customer read_customer(int number) const;
  GlAccount read_account(int number) const;
  // Record bytes of the customer pair as they lie in the file.
  CustomerRecords read_customer_records(int number) const;

 private:
  using JournalItemToWrite = std::variant<NewEntry, JournalEntry, NewGeneralJournalEntry>;
  int customer_record(int number) const;
  int account_record(int number) const;

  const TestInstallation& installation_;
  std::string code_;
  CompanyConfig config_;
  CompanyStatus status_;
  std::vector<GlAccount> accounts_;
  std::vector<RepetitiveCharge> charges_;
  std::vector<std::pair<std::string, int>> index_;
  PresetLists presets_ = new_company_preset_lists();
  std::vector<Customer> customers_;
  std::vector<JournalItemToWrite> journal_;
};

// The January journal most scenarios post and print. Accounts 1000 Cash in
// Bank, 1100 Accounts Receivable (account word 7), 4000 Sales, 4100 Service
// Income, 4500 Finance Charge Income (the finance-charge account);
// customers 101 Baker Hardware, 102 Carter Building Supply Company, 103
// Dawson Farms (no entries). The entries, with the record each starts at:
//   1  invoice 1001, batch start 01/05/86, customer 101: 4000 50.00,
//      4100 25.00, "Spring order"
//   7  cash sale 1002: 4000 12.00
//  10  void invoice 1003
//  12  invoice 1004, batch start 01/10/86, customer 102: 4000 30.00, "Tools"
//  16  receipt, batch start 01/15/86, customer 101, invoice 1001: 1000 40.00
//  19  journal entry 1, 01/20/86: 1100 debit 7.00 customer 102 invoice 1004,
//      4100 credit 7.00; "Adjustment", explanation "Price correction"
//  30  journal entry 2, 01/25/86: 1100 credit 3.00 customer 101, 1100 debit
//      2.00 customer 101 invoice 1001, 4000 debit 1.00
//  41  invoice 0999 of 12/20/85 carried from the last period (flag 1),
//      customer 102: 4000 8.00
//  44  finance charge F/C101, batch start 01/31/86, customer 101: 4500 1.50
// Item 11 is 46 and item 9 is 9.
void add_january_journal(PostingCompany& company);
// The entries of the January journal alone, for a company with accounts
// and customers of those numbers of its own.
void add_january_entries(PostingCompany& company);

// A customer with a balance brought forward: its billing type and payment,
// intervals 0-3 and the unaged balance (slot 9), in cents.
struct BroughtForward {
  int number;
  const char* name;
  const char* billing;
  double payment;
  std::array<double, 4> intervals;
  double unaged;
};
Customer& add_brought_forward(PostingCompany& company, const BroughtForward& brought);

// A balance-forward company (minimum payment 5 %, finance charges to 4500)
// with balances brought forward and a January journal. Accounts 1000 Cash
// in Bank, 1100 Accounts Receivable, 4000 Sales, 4100 Service Income (no
// activity), 4500 Finance Charge Income. Customers, intervals 0-3 and the
// unaged balance (slot 9) in cents:
//   201 Baker Hardware (A): 10000, 5000, 2000, 1000; unaged 500
//   202 Carter Supply (F, payment 2500): 6000, 3000, 1000, 500
//   203 Dawson Farms (A): 1200 in interval 0, no entries
//   204 Ellis Garage (A): nothing, no entries
//   205 Fisher Oil (V, payment 2000): 100000 in interval 0
// The entries, with the record each starts at:
//   1  invoice 2001, batch start 01/12/86, customer 201: 4000 30.00, "Nails"
//   5  receipt, batch start 01/08/86, customer 201, invoice 1990: 1000 40.00
//   8  receipt 01/20/86, customer 202: 1000 20.00
//  11  journal entry 1, 01/25/86: 1100 credit 10.00 customer 205, 4000
//      debit 10.00; statement explanation "Allowance"
//  19  finance charge F/C205, batch start 01/31/86, customer 205: 4500 1.50,
//      "Finance Charge"
// Item 11 is 23.
void add_balance_forward_journal(PostingCompany& company);

// A company with balances brought forward and the January journal, which
// holds every kind of entry: invoices, a cash sale, a void invoice, a
// receipt, journal entries with lines for customers, an invoice carried
// from the last period, a finance charge. Accounts 1000 Cash in Bank, 1100
// Accounts Receivable, 4000, 4100, 4500 Finance Charge Income (the finance-
// charge account) and 4900 Freight (no activity); customers, intervals 0-3
// and the unaged balance in cents:
//   101 Baker Hardware: 10000, 5000, 2000, 1000; unaged 500
//   102 Carter Supply: 6000, 3000, 0, 0
//   103 Dawson Farms: 1200 in interval 0, no entries
//   104 Ellis Garage: nothing, no entries
// The names of 4000, 4100, 102 and 103 hold two blanks, ";", ":" and a
// tab, which the ledger tools would misread.
void add_books_of_every_kind(PostingCompany& company, bool open_item);

// Keys from the menu's first screen: sign in to the company, queue the
// commands and run the queue, answering the print caution with ENTER.
std::string run_queue_keys(const std::vector<std::string>& commands,
                           const std::string& code = "ACME01");

// Keys from the command prompt that run the queued commands: item 1, then,
// when they hold a printing command, the answer to the print caution (ENTER
// goes on, appending to a report file; "GO{ENTER}" erases a report file
// there already; "{F1}" goes back to the menu).
std::string run_and_answer_caution(const std::vector<std::string>& commands,
                                   const std::string& answer = "{ENTER}");
// Whether the commands ("21", "37.1", "73.99") hold one the print caution is
// shown for.
bool holds_printing_command(const std::vector<std::string>& commands);

// The text of the report file as lines (CR LF ends), and a page of the
// journal form: the lines, then blank lines up to the page length of 66.
std::vector<std::string> report_lines(const std::string& text);
std::vector<std::string> report_page(std::vector<std::string> lines);
constexpr int kReportPageLength = 66;
// Pages one after another, each padded to the page length.
std::vector<std::string> report_pages(std::initializer_list<std::vector<std::string>> pages);
// Compares the printed lines with the expected ones line by line, a line
// missing on either side shown as "(no line)".
void expect_report_lines(const std::vector<std::string>& printed,
                         const std::vector<std::string>& expected, const std::string& what = "");
// The company's report file compared with the expected lines, line by line.
void expect_report(const PostingCompany& company, const std::vector<std::string>& expected);

// The company's invoice index file holds these records, (invoice number,
// customer) from record 1, and no more.
struct IndexRecord {
  std::string invoice;
  int customer;
};
void expect_index(const PostingCompany& company, const std::vector<IndexRecord>& expected);

// The bytes of the company's data files: all but the lock and the report
// file. A report leaves every one of them as it was.
std::vector<std::vector<uint8_t>> data_file_bytes(const PostingCompany& company);
void expect_data_files_unchanged(const PostingCompany& company,
                                 const std::vector<std::vector<uint8_t>>& before);

// The company written and its ledger posted by command 31 in a first run
// (then the keys after the posting); the commands run in a second (the
// print caution answered), then the keys after the queue. The second run
// must leave every data file of the company as it was.
RunResult post_then_run(PostingCompany& company, const std::vector<std::string>& commands,
                        const std::string& after_queue = "", const std::string& after_posting = "");

}  // namespace arbill::e2e
