// Commands 21, 22 and 23: the invoice register, the cash receipts journal
// and the general journal, listed from the journal file. Printing changes
// no file. Journals queued one after another are printed in one run of the
// program, as the queue runner would have started them.
#include "files/company_files.hpp"
#include "journal_listing.hpp"

namespace arbill::posting {

namespace {

constexpr int kScreenTitleRow = 1;

bool is_journal_listing(int command_number) {
  return command_number == command::kPrintInvoiceRegister ||
         command_number == command::kPrintCashReceiptsJournal ||
         command_number == command::kPrintGeneralJournal;
}

void print_journal(JournalListing& listing) {
  switch (listing.command()) {
    case command::kPrintInvoiceRegister:
      print_invoice_register(listing);
      break;
    case command::kPrintCashReceiptsJournal:
      print_cash_receipts_journal(listing);
      break;
    default:
      print_general_journal(listing);
      break;
  }
}

// The next queue entry becomes the current command, as the queue runner
// would make it.
void take_next_journal_from_queue(Program& program) {
  Session& session = program.session();
  session.advance_queue();
  Ui& ui = program.ui();
  ui.locate_clear_line(kScreenTitleRow, 0);
  ui.centre_at(kScreenTitleRow, command_title(session.current_command().command), Colour::kHeading);
  ui.colour(Colour::kNormal);
}

}  // namespace

const std::vector<std::string> kRegisterColumnHeadings = {
    "           Customer                  Invoice Acct",
    "  Date     No. Name                   Number  No.         Detail   Net Amt",
};
const std::vector<std::string> kGeneralJournalColumnHeadings = {
    "  Date    JE#             Description                  Debit     Credit",
};

ReportHeading journal_heading(std::string_view title, const std::vector<std::string>& columns) {
  ReportHeading heading;
  heading.title = std::string(title);
  heading.page_end_column = 74;
  heading.rule_width = 74;
  heading.column_headings = columns;
  return heading;
}

std::string signed_number_text(long number) {
  return (number >= 0 ? " " : "") + std::to_string(number);
}

// ---- the files and the names ----

namespace {

// The name of the customer or account at a directory position (0: none),
// read from its file the first time it is asked for.
template <typename Item, typename File>
const std::string& name_at(std::vector<std::optional<std::string>>& names, const File& file,
                           const Directory& directory, int position) {
  static const std::string kNone;
  if (position == 0) return kNone;
  auto& name = names[static_cast<size_t>(position)];
  if (!name) {
    Item item;
    must(file.read_at(directory, position, item));
    name = item.name;
  }
  return *name;
}

}  // namespace

void ListingFiles::open(const Session& session) {
  char drive = session.data_drive();
  std::string code = session.company_code();
  must(journal.open_existing(company_file_name(drive, code, CompanyFileKind::kJournal)));
  must(customers.open_existing(company_file_name(drive, code, CompanyFileKind::kCustomers)));
  must(accounts.open_existing(company_file_name(drive, code, CompanyFileKind::kGlAccounts)));
}

void ListingFiles::close() {
  must(journal.close());
  must(customers.close());
  must(accounts.close());
}

JournalListing::JournalListing(ReportOutput& report, const ListingFiles& files,
                               const Company& company, int command)
    : report_(report),
      files_(files),
      company_(company),
      command_(command),
      last_record_(company.status.item_int(status_item::kLastJournalRecord)),
      customer_index_(company.directory, directory_list::kCustomers),
      account_index_(company.directory, directory_list::kGlAccounts) {
  size_t positions = static_cast<size_t>(company.directory.positions());
  customer_names_.resize(positions);
  account_names_.resize(positions);
  account_totals_.assign(positions, 0);
  account_lines_.assign(positions, 0);
}

void JournalListing::for_each_item(const std::function<void(const JournalItem&)>& visit) {
  for (int record = 1; record <= last_record_;) {
    report_.poll();
    JournalItem item;
    must(files_.journal.read_item(record, item, last_record_));
    record += item.span;
    visit(item);
  }
}

const std::string& JournalListing::customer_name(int number) {
  return name_at<Customer>(customer_names_, files_.customers, company_.directory,
                           customer_index_.position(number));
}

const std::string& JournalListing::account_name(int number) {
  return name_at<GlAccount>(account_names_, files_.accounts, company_.directory,
                            account_index_.position(number));
}

// An account the directory does not hold has no line on the summary.
void JournalListing::add_to_account(int account, double amount) {
  int position = account_index_.position(account);
  if (position == 0) return;
  account_totals_[static_cast<size_t>(position)] += amount;
  ++account_lines_[static_cast<size_t>(position)];
  ++line_count_;
}

// ---- the command ----

void print_journals(Program& program, Company& company) {
  Session& session = program.session();
  ListingFiles files;
  files.open(session);
  ReportOutput report(session, program.ui(), company.config.name);
  report.open();
  for (;;) {
    JournalListing listing(report, files, company, session.current_command().command);
    try {
      print_journal(listing);
    } catch (const ReportStopped&) {
      // The operator ended this journal; the report still gets its end.
    }
    report.end_report();
    if (!is_journal_listing(session.queue_entry(0).command)) break;
    take_next_journal_from_queue(program);
    report.restart();
  }
  files.close();
  program.hand_off("QRN");
}

}  // namespace arbill::posting
