/*
 * Loads a company's status, configuration, directory and customer records on construction, then
 * serves customers, journal chains and the posting date from memory. Positions go through the
 * directory to reach a customer record, and that customer's chain head leads into the journal. The
 * journal is read only when a chain is first asked for.
 */
#include "report_company.hpp"

#include "customer_finder.hpp"
#include "dates.hpp"
#include "files/company_files.hpp"
#include "help.hpp"
#include "reports.hpp"

namespace arbill::reports {

namespace {
constexpr std::string_view kNoCustomers = "No Customers in A/R Ledger";
}  // namespace

ReportCompany::ReportCompany(Program& program, std::string_view screen_title) : program_(program) {
  Session& session = program.session();
  Ui& ui = program.ui();
  draw_heading(program, screen_title, session.company_code());
  ui.wait_notice(ui.message_row());

  char drive = session.data_drive();
  std::string code = session.company_code();
  // The status comes first because its bounds are needed to load the directory, which in turn
  // gives the customer count.
  must(read_status(company_file_name(drive, code, CompanyFileKind::kStatus), status_));
  must(read_company_config(company_file_name(drive, code, CompanyFileKind::kConfiguration),
                           config_));
  must(load_session_directory(session, status_.bounds, directory_));
  if (customer_count() <= 0) {
    ui.message(kNoCustomers, advice::kAddCustomers);
    program.hand_off("QRN");
  }
  must(customers_.read_all(company_file_name(drive, code, CompanyFileKind::kCustomers),
                           customer_layout::kRecordLength));
}

const Customer& ReportCompany::customer_at(int position) {
  // The position is an index into the directory, not a record number; current_ is overwritten on
  // each call.
  must(read_customer(customers_, directory_.record(position), current_));
  return current_;
}

FieldHelp ReportCompany::customer_field() const {
  return customer_field_help(
      [this] {
        // Decodes into the finder's own Customer, so a reference from customer_at() stays intact.
        // The lambda holds this object's address and must not be run after it is gone.
        return found_customers(directory_, [this](int position, Customer& customer) {
          return read_customer(customers_, directory_.record(position), customer) == 0;
        });
      },
      std::string(field_rule::kCustomerNumber));
}

CustomerChain ReportCompany::chain_of(const Customer& customer, int limit,
                                      ZeroAmounts zero_amounts) {
  if (!journal_read_) {
    Session& session = program_.session();
    must(journal_.read_all(company_file_name(session.data_drive(), session.company_code(),
                                             CompanyFileKind::kJournal)));
    // Set only after the read, so later chains reuse the loaded journal.
    journal_read_ = true;
  }
  CustomerChain chain = read_customer_chain(
      journal_, customer.chain_head, status_.item_int(status_item::kLastJournalRecord), limit,
      zero_amounts, customer.counters[counter_slot::kChainEntries], entry_texts_);
  if (chain.over_limit) program_.ui().message(journal_limit_message(customer.number));
  return chain;
}

std::string ReportCompany::posting_date() const {
  // An empty date text becomes blanks, so callers never get an empty string.
  std::string date = date_text(status_.item(status_item::kLastPostingDate));
  return date.empty() ? std::string(8, ' ') : date;
}

}  // namespace arbill::reports
