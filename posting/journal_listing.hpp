// What the three journal listings share: the report they print on, the
// journal, customer and G/L account files they read, the names of the
// customers and accounts they show (each read once), and the amounts by
// G/L account that the summary page lists.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/customer_file.hpp"
#include "files/gl_account_file.hpp"
#include "files/journal_file.hpp"
#include "key_index.hpp"
#include "posting.hpp"
#include "report/report_output.hpp"

namespace arbill::posting {

// The company files the listings read.
struct ListingFiles {
  JournalFile journal;
  CustomerFile customers;
  GlAccountFile accounts;

  void open(const Session& session);
  void close();
};

class JournalListing {
 public:
  JournalListing(ReportOutput& report, const ListingFiles& files, const Company& company,
                 int command);

  ReportOutput& report() { return report_; }
  const JournalFile& journal() const { return files_.journal; }
  const Company& company() const { return company_; }
  int command() const { return command_; }
  // Status item 11: the listing ends after this record.
  int last_record() const { return last_record_; }
  // Each item of the journal from the first record to the last one, with
  // the operator's keys polled before each.
  void for_each_item(const std::function<void(const JournalItem&)>& visit);

  // Names by number; empty for a number the directory does not hold.
  const std::string& customer_name(int number);
  const std::string& account_name(int number);

  // A printed amount of a G/L account, for the summary.
  void add_to_account(int account, double amount);
  int line_count() const { return line_count_; }
  double account_total(int position) const {
    return account_totals_[static_cast<size_t>(position)];
  }
  int account_lines(int position) const { return account_lines_[static_cast<size_t>(position)]; }

 private:
  ReportOutput& report_;
  const ListingFiles& files_;
  const Company& company_;
  int command_;
  int last_record_;
  KeyIndex customer_index_;
  KeyIndex account_index_;
  std::vector<std::optional<std::string>> customer_names_;  // by directory position
  std::vector<std::optional<std::string>> account_names_;
  std::vector<double> account_totals_;
  std::vector<int> account_lines_;
  int line_count_ = 0;
};

// A number as the listings print it in an account column: a positive
// number keeps the blank of its sign place (" 4000"), a negative one its
// minus.
std::string signed_number_text(long number);

// One journal each, from the first journal record; the summary page ends
// every listing that printed amounts.
void print_invoice_register(JournalListing& listing);
void print_cash_receipts_journal(JournalListing& listing);
void print_general_journal(JournalListing& listing);
// finance_charges: the finance-charge total of the invoice register, 0 for
// the other journals.
void print_summary(JournalListing& listing, double finance_charges);

// The invoice register and the cash receipts journal print one form.
struct RegisterForm {
  std::string_view title;
  int entry_type;        // the entries listed besides finance charges
  bool finance_charges;  // finance-charge entries are listed as invoices
  bool sign_reversed;    // invoices are stored negated: printed positive
  bool cash_sales;       // "Cash" for customer 0, and the cash invoices total
};
void print_register_form(JournalListing& listing, const RegisterForm& form);

// The column headings of the journal form.
extern const std::vector<std::string> kRegisterColumnHeadings;
extern const std::vector<std::string> kGeneralJournalColumnHeadings;

// The page heading of a journal listing: "Page" ends at column 74, and a
// rule of 74 hyphens.
ReportHeading journal_heading(std::string_view title, const std::vector<std::string>& columns);

}  // namespace arbill::posting
