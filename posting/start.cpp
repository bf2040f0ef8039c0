// The start shared by the posting program's commands: the screen heading of
// the current command, the status file, the company configuration and the
// directory the queue runner left in the session block; a company without
// customers has nothing to post or print.
#include "dates.hpp"
#include "dos_files.hpp"
#include "files/company_files.hpp"
#include "help.hpp"
#include "posting.hpp"

namespace arbill::posting {

namespace {

using CommandBody = void (*)(Program&, Company&);

// One row ties a command number to its title and body. The body gets only the program and the
// company, so print_journals, which serves three rows, is not told by its arguments which one was
// chosen.
struct CommandEntry {
  int command;
  const char* title;  // the screen title on row 1
  bool needs_customers;
  CommandBody run;
};

constexpr CommandEntry kCommands[] = {
    {command::kRepetitiveCharges, "A/R - Enter Repetitive Charges", true, enter_repetitive_charges},
    {command::kPrintInvoiceRegister, " A/R -- Print Invoice Register ", true, print_journals},
    {command::kPrintCashReceiptsJournal, " A/R -- Print Cash Receipts Journal ", true,
     print_journals},
    {command::kPrintGeneralJournal, " A/R -- Print General Journal ", true, print_journals},
    {command::kPostLedger, "A/R - Post A/R Ledger", true, post_ledger},
    {command::kFinanceCharges, "A/R - Post Finance Charges", true, post_finance_charges},
    {command::kGeneralLedger, "A/R - Post A/R General Ledger", true, print_general_ledger},
    // The transfer makes its own checks, the customers among them.
    {command::kTransfer, "A/R - Transfer Accounts To G/A", false, transfer_to_ga},
};

// The result points into the constant table, so it stays valid for the whole run; a number without
// a row gives null, which both callers test.
const CommandEntry* find_command(int number) {
  for (const auto& entry : kCommands)
    if (entry.command == number) return &entry;
  return nullptr;
}

void load_company(Program& program, Company& company) {
  Session& session = program.session();
  char drive = session.data_drive();
  std::string code = session.company_code();
  must(read_status(company_file_name(drive, code, CompanyFileKind::kStatus), company.status));
  must(read_company_config(company_file_name(drive, code, CompanyFileKind::kConfiguration),
                           company.config));
  // The directory is loaded with the bounds held in the status file, so the status must be read
  // before it.
  must(load_session_directory(session, company.status.bounds, company.directory));
}

}  // namespace

// Empty when the eight characters give no date. Callers differ then: posting leaves the last
// posting date alone, repetitive charges stop with a terminal error, and the transfer uses 0.
std::optional<int> as_of_date(const Session& session) {
  return date_number(session.ses_text(layout::ses::kAsOfDate, 8));
}

void end_with_message(Program& program, std::string_view text, std::string_view advice) {
  program.ui().message(text, advice);
  program.hand_off("QRN");
}

bool indexes_charges(const CompanyConfig& config) {
  return config.numbers[config_number::kLedgerMethod] == 1 &&
         config.numbers[config_number::kKeepIndex] == 1;
}

// The sum is kept in an int, so it can pass the 16-bit limit and still compare correctly. With
// 32760 records in use, entries of 7 records in all end at 32767 and fit; 8 would end at 32768 and
// are refused.
bool fits_journal(const CompanyStatus& status, const std::vector<NewEntry>& entries) {
  int last = status.item_int(status_item::kLastJournalRecord);
  for (const NewEntry& entry : entries) last += entry.record_count();
  return last <= journal_layout::kLastAddressable;
}

void draw_heading(Program& program, std::string_view title) {
  draw_command_heading(program, title);
}

// The status lines are made here, so a caller must set its status items before the call. With
// nothing else staged, as when a ledger without entries is posted, the write carries the status
// file alone.
bool commit_with_status(Program& program, CompanyWrite& write, const CompanyStatus& status) {
  Session& session = program.session();
  write.replace_lines(
      company_file_name(session.data_drive(), session.company_code(), CompanyFileKind::kStatus),
      status_lines(status));
  int error = write.commit();
  if (error == dos::kDiskFull) {
    program.ui().message(message::kDiskFull);
    return false;
  }
  must(error);
  return true;
}

// The caller is not told of a full disk, so this suits a command with no other change to save.
void save_status(Program& program, const CompanyStatus& status) {
  Session& session = program.session();
  int error = write_status(
      company_file_name(session.data_drive(), session.company_code(), CompanyFileKind::kStatus),
      status);
  if (error == dos::kDiskFull) {
    program.ui().message(message::kDiskFull);
    return;
  }
  must(error);
}

void run_current_command(Program& program) {
  const CommandEntry* entry = find_command(program.session().current_command().command);
  // A command that is not this program's goes back to the queue runner.
  if (!entry) program.hand_off("QRN");
  draw_heading(program, entry->title);
  Ui& ui = program.ui();
  ui.wait_notice(ui.message_row());

  Company company;
  load_company(program, company);
  // The transfer's row skips this test because it checks its own configuration before the
  // customers.
  if (entry->needs_customers && company.directory.list_size(directory_list::kCustomers) <= 0)
    end_with_message(program, message::kNoCustomers, advice::kAddCustomers);
  entry->run(program, company);
  // Reached by the commands that return, such as the transfer; the others hand off themselves.
  program.hand_off("QRN");
}

std::string_view command_title(int number) {
  const CommandEntry* entry = find_command(number);
  return entry ? std::string_view(entry->title) : std::string_view();
}

}  // namespace arbill::posting
