// Command 32, Post Finance Charges. A period is charged once: the posting
// flag refuses a second run, and a ledger with entries not yet posted is
// refused too, since the charges are worked from the posted chains.
//
// The charges of every customer are worked out first, in memory; a run
// whose entries would not fit the journal is refused before anything is
// printed or written. The report follows; an operator's END or FLUSH while
// the customers print ends the command with nothing written. Then the
// entries, their index records and the posting flag go into the copies of
// the files, the summary page prints, and the ledger is posted again so
// that the new entries join their chains: all of it reaches the disk in
// one company write, or none of it.
#include "finance_charges.hpp"

#include "files/company_files.hpp"
#include "files/invoice_index.hpp"
#include "help.hpp"
#include "ledger_posting.hpp"
#include "outcome.hpp"
#include "posting.hpp"

namespace arbill::posting {

namespace {

struct ChargedCustomer {
  int number = 0;
  std::string name;
  CustomerFinanceCharge charge;
};

// Every customer of the list in order; the chain is read only where the
// open items count.
std::vector<ChargedCustomer> work_out_charges(Program& program, const Company& company,
                                              const LedgerFiles& files,
                                              const FinanceChargeTerms& terms) {
  const Directory& directory = company.directory;
  int last_record = company.status.item_int(status_item::kLastJournalRecord);
  std::vector<ChargedCustomer> charged;
  int end = directory.list_end(directory_list::kCustomers);
  for (int p = directory.list_begin(directory_list::kCustomers); p < end; ++p) {
    Customer customer;
    must(files.customers.read_at(directory, p, customer));
    if (never_charged(customer)) continue;
    CustomerChain chain;
    if (terms.method == LedgerMethod::kOpenItem) {
      chain = read_customer_chain(files.journal, customer.chain_head, last_record);
      if (chain.over_limit) program.ui().message(journal_limit_message(customer.number));
    }
    if (std::optional<CustomerFinanceCharge> charge =
            charge_customer(customer, std::move(chain), terms))
      charged.push_back({customer.number, customer.name, *charge});
  }
  return charged;
}

// The first entry of the run starts a batch.
std::vector<NewEntry> finance_charge_entries(const std::vector<ChargedCustomer>& charged, int date,
                                             const FinanceChargeTerms& terms) {
  std::vector<NewEntry> entries;
  entries.reserve(charged.size());
  for (const ChargedCustomer& customer : charged)
    entries.push_back(finance_charge_entry(customer.number, customer.charge.charge, date,
                                           entries.empty(), terms));
  return entries;
}

// Prints the customers charged; false when the operator ended the report.
bool print_customers(FinanceChargeReport& pages, const std::vector<ChargedCustomer>& charged) {
  try {
    for (const ChargedCustomer& customer : charged)
      pages.print_customer(customer.number, customer.name, customer.charge);
  } catch (const ReportStopped&) {
    return false;
  }
  return true;
}

// The charges are posted by now; an operator's END only shortens the page.
void print_summary(FinanceChargeReport& pages) {
  try {
    pages.print_summary();
  } catch (const ReportStopped&) {
  }
}

// The entries and, for an open-item company that keeps it, their invoice
// index records go into the copies of the files; then the period's finance
// charges are marked posted as of the charge date.
void append_charges(LedgerFiles& files, InvoiceIndex* index, const std::vector<NewEntry>& entries,
                    int date, CompanyStatus& status) {
  for (const NewEntry& entry : entries) {
    must(files.journal.append_entry(entry, status));
    if (index) must(index->append(entry.invoice, entry.customer, status));
  }
  status.set_item(status_item::kLastPostingDate, date);
  status.set_item(status_item::kPostingFlags,
                  status.item(status_item::kPostingFlags) + posting_flag::kFinanceCharges);
}

// After the report the screen shows the command's frame again, with the
// ledger posting's status line under it.
void redraw_frame(Program& program) {
  Ui& ui = program.ui();
  ui.clear_screen();
  draw_heading(program, command_title(command::kFinanceCharges));
  ui.wait_notice(ui.message_row());
}

void open_index(const Session& session, InvoiceIndex& index) {
  must(index.open(company_file_name(session.data_drive(), session.company_code(),
                                    CompanyFileKind::kInvoiceIndex)));
}

}  // namespace

void post_finance_charges(Program& program, Company& company) {
  CompanyStatus& status = company.status;
  if (posted_this_period(status, posting_flag::kFinanceCharges))
    end_with_message(program, message::kFinanceChargesPosted, advice::kOncePerPeriod);
  if (status.item_int(status_item::kJournalState) != journal_state::kPosted)
    end_with_message(program, message::kLedgerNotPosted, advice::kPostLedgerFirst);

  Session& session = program.session();
  std::optional<int> date = as_of_date(session);
  if (!date) terminal_error(error_code::kInternal);
  FinanceChargeTerms terms = finance_charge_terms(company.config);
  LedgerFiles files;
  files.open(session);
  std::vector<ChargedCustomer> charged;
  if (terms.charges_anyone()) charged = work_out_charges(program, company, files, terms);
  std::vector<NewEntry> entries = finance_charge_entries(charged, *date, terms);
  if (!fits_journal(status, entries)) end_with_message(program, message::kJournalFull);

  ReportOutput report(session, program.ui(), company.config.name);
  report.set_heading(FinanceChargeReport::heading());
  report.open();
  FinanceChargeReport pages(report);
  if (!print_customers(pages, charged)) {
    report.end_report();
    program.hand_off("QRN");
  }

  // Without an account or rates nobody is charged, and the period is not
  // marked: finance charges may still be set up and run.
  InvoiceIndex index;
  if (terms.keep_index && !entries.empty()) open_index(session, index);
  if (terms.charges_anyone())
    append_charges(files, index.is_open() ? &index : nullptr, entries, *date, status);
  print_summary(pages);
  report.end_report();
  if (!terms.charges_anyone()) {
    record_outcome("Post Finance Charges: no account or rates, nobody charged");
    program.hand_off("QRN");
  }

  // The entries, their index records, the flag and the posting that links
  // them into the ledger go to the disk in one company write.
  CompanyWrite write;
  if (!entries.empty()) {
    redraw_frame(program);
    post_ledger_files(program, files, company.directory, status);
    files.stage(write);
    if (index.is_open()) index.stage(write);
  }
  if (commit_with_status(program, write, status))
    record_outcome("Post Finance Charges: " +
                   counted(static_cast<long>(entries.size()), "charge", "charges") + " posted");
  else
    record_outcome("Post Finance Charges: nothing posted, the data disk is full");
  program.hand_off("QRN");
}

}  // namespace arbill::posting
