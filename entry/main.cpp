// 02ENTRY: the data-entry program. It shows its start screen, opens the
// company and carries out the current command.
#include "command_numbers.hpp"
#include "company.hpp"
#include "divide_customers.hpp"
#include "entry_screen.hpp"
#include "general_journal.hpp"
#include "journals.hpp"
#include "program.hpp"

namespace arbill::entry {

namespace {

// Picks the session's current command from a table and runs it on an opened company. run_program
// calls run_entry, which finds the table row, shows the start screen under its title, opens the
// company and hands both program and company to the row's function. A new command needs only its
// own row.
struct EntryCommand {
  int command;
  std::string_view title;
  void (*run)(Program&, Company&);
};

constexpr EntryCommand kCommands[] = {
    {command::kEnterInvoiceRegister, "A/R - Enter Invoice Register", run_invoice_register},
    {command::kEnterCashReceipts, "A/R - Enter Cash Receipts Journal", run_cash_receipts},
    {command::kEnterGeneralJournal, "A/R - Enter General Journal", run_general_journal},
    {command::kDivideCustomers, " A/R - Divide Customers ", run_divide_customers},
};

const EntryCommand* find_entry_command(int command) {
  // The pointer returned is into the constant table, so it stays valid; a number not listed gives
  // null.
  for (const EntryCommand& entry : kCommands)
    if (entry.command == command) return &entry;
  return nullptr;
}

void show_start_screen(Program& program, std::string_view title) {
  Ui& ui = program.ui();
  Session& session = program.session();
  ui.clear_screen();
  draw_title_row(ui, session, session.title());
  ui.centre_at(1, title, Colour::kHeading);
  ui.centre_at(2, company_line(session), Colour::kLabel);
  ui.wait_notice(ui.message_row());
}

void run_entry(Program& program) {
  program.ui().clear_key_map();
  const EntryCommand* command = find_entry_command(program.session().current_command().command);
  // Must end the program, as the next line reads through the pointer.
  if (!command) terminal_error(error_code::kInternal);
  show_start_screen(program, command->title);
  // Lives in this frame, so the command can use it by reference for its whole run.
  Company company;
  open_company(program.session(), company);
  command->run(program, company);
}

}  // namespace

}  // namespace arbill::entry

int main() {
  return arbill::run_program(arbill::program_number::kEntry, "ENTRY", arbill::entry::run_entry);
}
