// Command 14, Enter Repetitive Charges: once a period, every customer of
// billing type "P" is billed the repetitive charge its record names, one
// invoice each, and the charges are listed with their total.
//
// The invoices are made in memory first; a run whose invoices would not
// fit the journal is refused before anything is printed or written. An
// operator's END or FLUSH while the list prints ends the command with
// nothing written. A customer whose charge code names no repetitive charge
// is listed as such and billed nothing.
#include <cstdint>

#include "dates.hpp"
#include "files/company_files.hpp"
#include "files/customer_file.hpp"
#include "files/invoice_index.hpp"
#include "files/repetitive_charge_file.hpp"
#include "help.hpp"
#include "journal_listing.hpp"
#include "key_index.hpp"
#include "outcome.hpp"
#include "posting.hpp"
#include "report/amount_format.hpp"
#include "report/report_output.hpp"

namespace arbill::posting {

namespace {

constexpr std::string_view kTitle = "A/R Repetitive Charges";
const std::vector<std::string> kColumnHeadings = {
    "          Customer                Invoice   Account",
    "  Date    No. Name                 Number    Number             Amount",
};
constexpr std::string_view kReferencePrefix = "R/C";

// The line of a charge.
constexpr int kCustomerEnd = 13;
constexpr int kNameColumn = 15;
constexpr int kReferenceColumn = 36;
constexpr int kAccountColumn = 45;
constexpr int kAmountEnd = 71;
// The totals.
constexpr int kTotalsLines = 4;
constexpr int kTotalsColumn = 6;
constexpr int kRuleEnd = 70;
constexpr std::string_view kRule = "----------";
constexpr std::string_view kDoubleRule = "==========";

// A customer of billing type "P" and what it is billed.
struct Billing {
  int customer = 0;
  std::string name;
  int charge_code = 0;
  bool charge_found = false;
  RepetitiveCharge charge;
};

struct ChargeFiles {
  CustomerFile customers;
  RepetitiveChargeFile charges;
  JournalFile journal;
  InvoiceIndex index;

  void open(const Session& session, bool keep_index) {
    char drive = session.data_drive();
    std::string code = session.company_code();
    must(customers.open_existing(company_file_name(drive, code, CompanyFileKind::kCustomers)));
    must(
        charges.open_existing(company_file_name(drive, code, CompanyFileKind::kRepetitiveCharges)));
    must(journal.open_existing(company_file_name(drive, code, CompanyFileKind::kJournal)));
    if (keep_index)
      must(index.open(company_file_name(drive, code, CompanyFileKind::kInvoiceIndex)));
  }
  // The new invoices and their index records.
  void stage(CompanyWrite& write) const {
    journal.stage(write);
    if (index.is_open()) index.stage(write);
  }
};

// The charge list's position of a code; 0 for none. A code beyond what a
// list key can hold names no charge.
int charge_position(const KeyIndex& charges, int code) {
  if (code < INT16_MIN || code > INT16_MAX) return 0;
  return charges.position(code);
}

std::vector<Billing> customers_billed(const Company& company, const ChargeFiles& files) {
  const Directory& directory = company.directory;
  KeyIndex charges(directory, directory_list::kRepetitiveCharges);
  std::vector<Billing> billed;
  int end = directory.list_end(directory_list::kCustomers);
  for (int p = directory.list_begin(directory_list::kCustomers); p < end; ++p) {
    Customer customer;
    must(files.customers.read_at(directory, p, customer));
    if (customer.billing_letter() != billing_type::kRepetitiveCharge) continue;
    Billing billing;
    billing.customer = customer.number;
    billing.name = customer.name;
    billing.charge_code = customer.charge_code();
    if (int position = charge_position(charges, billing.charge_code)) {
      must(files.charges.read_at(directory, position, billing.charge));
      billing.charge_found = true;
    }
    billed.push_back(std::move(billing));
  }
  return billed;
}

std::string charge_reference(int customer) {
  return std::string(kReferencePrefix) + std::to_string(customer);
}

// The invoice of a charge: credited to the charge's account, with the sign
// of an invoice line; the first of the run starts a batch.
NewEntry charge_invoice(const Billing& billing, int date, bool first_of_batch) {
  NewEntry entry;
  entry.type = entry_type::kInvoice;
  entry.date = date;
  entry.first_of_batch = first_of_batch;
  entry.customer = billing.customer;
  entry.invoice = charge_reference(billing.customer);
  entry.lines = {{billing.charge.account, -billing.charge.amount}};
  entry.description = billing.charge.description;
  return entry;
}

std::vector<NewEntry> charge_invoices(const std::vector<Billing>& billed, int date) {
  std::vector<NewEntry> entries;
  for (const Billing& billing : billed)
    if (billing.charge_found) entries.push_back(charge_invoice(billing, date, entries.empty()));
  return entries;
}

class ChargeList {
 public:
  ChargeList(ReportOutput& report, std::string date) : report_(report), date_(std::move(date)) {}

  static ReportHeading heading() {
    ReportHeading heading;
    heading.title = std::string(kTitle);
    heading.column_headings = kColumnHeadings;
    return heading;
  }

  void print_billing(const Billing& billing) {
    report_.need_room(1);
    report_.place(1, date_);
    report_.right_align(kCustomerEnd, signed_number_text(billing.customer));
    report_.place(kNameColumn, billing.name);
    if (billing.charge_found) {
      report_.place(kReferenceColumn, " " + charge_reference(billing.customer));
      report_.place(kAccountColumn, signed_number_text(billing.charge.account));
      report_.right_align(kAmountEnd, format_amount(billing.charge.amount));
      total_ += billing.charge.amount;
    } else {
      report_.place(kReferenceColumn, " *** Charge Code" + signed_number_text(billing.charge_code) +
                                          " Not Found ***");
    }
    report_.put_line();
  }

  void print_totals() {
    report_.need_room(kTotalsLines);
    report_.right_align(kRuleEnd, kRule);
    report_.put_line();
    report_.place(kTotalsColumn, "Totals");
    report_.right_align(kAmountEnd, format_amount(total_));
    report_.put_line();
    report_.right_align(kRuleEnd, kDoubleRule);
    report_.put_line();
  }

 private:
  ReportOutput& report_;
  std::string date_;
  double total_ = 0;
};

// The invoices go into the copies of the journal and the index, and the
// period is marked.
void append_invoices(ChargeFiles& files, const std::vector<NewEntry>& entries,
                     CompanyStatus& status) {
  for (const NewEntry& entry : entries) {
    must(files.journal.append_entry(entry, status));
    if (files.index.is_open()) must(files.index.append(entry.invoice, entry.customer, status));
  }
  status.set_item(status_item::kPostingFlags,
                  status.item(status_item::kPostingFlags) + posting_flag::kRepetitiveCharges);
}

}  // namespace

void enter_repetitive_charges(Program& program, Company& company) {
  // A company without customers was turned away before this command began.
  const Directory& directory = company.directory;
  if (directory.list_size(directory_list::kRepetitiveCharges) <= 0) program.hand_off("QRN");
  CompanyStatus& status = company.status;
  if (posted_this_period(status, posting_flag::kRepetitiveCharges))
    end_with_message(program, message::kRepetitiveChargesPosted, advice::kOncePerPeriod);

  Session& session = program.session();
  std::optional<int> date = as_of_date(session);
  if (!date) terminal_error(error_code::kInternal);
  ChargeFiles files;
  files.open(session, indexes_charges(company.config));
  std::vector<Billing> billed = customers_billed(company, files);
  std::vector<NewEntry> entries = charge_invoices(billed, *date);
  if (!fits_journal(status, entries)) end_with_message(program, message::kJournalFull);

  ReportOutput report(session, program.ui(), company.config.name);
  report.set_heading(ChargeList::heading());
  report.open();
  ChargeList list(report, date_text(*date));
  try {
    for (const Billing& billing : billed) list.print_billing(billing);
  } catch (const ReportStopped&) {
    report.end_report();
    program.hand_off("QRN");
  }

  // The invoices, their index records and the status go to the disk in one
  // company write; on a full disk none of them does.
  append_invoices(files, entries, status);
  CompanyWrite write;
  files.stage(write);
  if (commit_with_status(program, write, status)) {
    record_outcome("Enter Repetitive Charges: " +
                   counted(static_cast<long>(entries.size()), "invoice", "invoices") + " entered");
    // The charges are entered by now; an operator's END only shortens the list.
    try {
      list.print_totals();
    } catch (const ReportStopped&) {
    }
  }
  report.end_report();
  program.hand_off("QRN");
}

}  // namespace arbill::posting
