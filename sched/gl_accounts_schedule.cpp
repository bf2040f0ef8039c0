// The schedule of G/L accounts: each account of the list in list order with
// the invoice and receipt distributions the last ledger posting left in it,
// their totals, and the accounts the company configuration names, so that a
// control account missing from the list shows.
#include "schedules.hpp"

namespace arbill::sched {

namespace {

namespace column {
constexpr int kNumber = 1;
constexpr int kName = 6;
constexpr int kInvoicesEnd = 56;
constexpr int kReceiptsEnd = 70;
constexpr int kCountEnd = 4;
constexpr int kNoun = 6;
constexpr int kConfiguredNumber = 30;
constexpr int kConfiguredName = 36;
}  // namespace column

const std::vector<std::string> kColumnHeadings = {
    "Acct                                               Current Period",
    "No.  Account Name                              Invoices      Receipts",
};

constexpr int kRoomForTotals = 3;
constexpr int kRoomForConfiguredAccounts = 4;

void print_account(ReportOutput& report, const GlAccount& account) {
  report.need_room(1);
  report.place(column::kNumber, std::to_string(account.number));
  report.place(column::kName, account.name);
  report.right_align(column::kInvoicesEnd, amount_text(account.invoice_total));
  report.right_align(column::kReceiptsEnd, amount_text(account.receipts_total));
  report.put_line();
}

void print_rules(ReportOutput& report, std::string_view rule) {
  report.right_align(column::kInvoicesEnd, rule);
  report.right_align(column::kReceiptsEnd, rule);
  report.put_line();
}

void print_totals(ReportOutput& report, const std::vector<GlAccount>& accounts) {
  double invoices = 0, receipts = 0;
  for (const auto& account : accounts) {
    invoices += account.invoice_total;
    receipts += account.receipts_total;
  }
  report.need_room(kRoomForTotals);
  print_rules(report, kTotalRule);
  report.right_align(column::kCountEnd, std::to_string(accounts.size()));
  report.place(column::kNoun, counted(accounts.size(), "Account", "Accounts"));
  report.right_align(column::kInvoicesEnd, amount_text(invoices));
  report.right_align(column::kReceiptsEnd, amount_text(receipts));
  report.put_line();
  print_rules(report, kDoubleRule);
}

// A configured account that is not in the list would take postings no
// account record keeps.
void print_configured_account(ReportOutput& report, const std::vector<GlAccount>& accounts,
                              std::string_view label, int number) {
  report.place(column::kNoun, label);
  if (number == 0) {
    report.place(column::kConfiguredNumber, "None");
  } else {
    report.place(column::kConfiguredNumber, std::to_string(number));
    std::string name = "*** Not in the List ***";
    for (const auto& account : accounts)
      if (account.number == number) {
        name = account.name;
        break;
      }
    report.place(column::kConfiguredName, name);
  }
  report.put_line();
}

}  // namespace

void print_gl_accounts(ReportOutput& report, const ScheduleBooks& books, std::string_view title) {
  begin_schedule(report, title, kColumnHeadings);
  for (const auto& account : books.accounts) print_account(report, account);
  print_totals(report, books.accounts);
  report.need_room(kRoomForConfiguredAccounts);
  report.put_blank_line();
  print_configured_account(report, books.accounts, "Receivables Account",
                           books.receivables_account);
  print_configured_account(report, books.accounts, "Cash Account", books.cash_account);
  print_configured_account(report, books.accounts, "Finance Charge Account",
                           books.finance_charge_account);
}

}  // namespace arbill::sched
