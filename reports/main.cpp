// 02REPTS: the reports and company maintenance program. It runs the current
// command of the session and hands back to the queue runner.
#include "command_numbers.hpp"
#include "reports.hpp"

namespace arbill::reports {

namespace {

using CommandBody = void (*)(Program&);

struct CommandEntry {
  int command;
  CommandBody run;
};

// The commands this program carries out.
constexpr CommandEntry kCommands[] = {
    {command::kCreateCompany, create_company},
    {command::kChangeCompanyCode, change_company_code},
    {command::kPrintLedger, print_ar_ledger},
    {command::kAgedReceivables, print_aged_receivables},
    {command::kMailingLabels, print_mailing_labels},
    {command::kAccountAnalysis, print_account_analysis},
    {command::kStatements, print_statements},
};

void run_current_command(Program& program) {
  int command = program.session().current_command().command;
  for (const auto& entry : kCommands)
    if (entry.command == command) entry.run(program);
  // A command that is not ours, or one that ended without handing off.
  program.hand_off("QRN");
}

}  // namespace

}  // namespace arbill::reports

int main() {
  return arbill::run_program(arbill::program_number::kReports, "REPTS",
                             arbill::reports::run_current_command);
}
