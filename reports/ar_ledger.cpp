// Command 35, Print A/R Ledger: every customer with a balance or entries,
// its balance brought forward, its posted entries by date and its ending
// balance, then the summary page. The ledger is read, never written.
#include <cmath>

#include "dates.hpp"
#include "ledger_run.hpp"
#include "report/amount_format.hpp"
#include "reports.hpp"

namespace arbill::reports {

namespace {

constexpr std::string_view kScreenTitle = " A/R - Print A/R Ledger ";
constexpr std::string_view kTitle = "Accounts Receivable Ledger";

// The balance-forward headings; the open-item method blanks the columns of
// "Balance" and "Forward" (columns 37-43).
constexpr std::string_view kColumns1 =
    "Customer                            Balance        Current         Ending";
constexpr std::string_view kColumns2 =
    "No.  Name    Ref Folio Date  Descr. Forward         Period         Balance";
constexpr size_t kForwardColumn = 36;  // from 0
constexpr size_t kForwardWidth = 7;

// Columns of the customer and entry lines.
constexpr int kNameColumn = 6;
constexpr int kForwardEnd = 44;
constexpr int kReferenceEnd = 16;
constexpr int kFolioColumn = 18;
constexpr int kDateColumn = 21;
constexpr int kDescriptionColumn = 30;
constexpr int kPeriodEnd = 58;
constexpr int kEndingEnd = 74;
// An entry line wants room for itself and the two lines that may follow.
constexpr int kEntryRoom = 3;

std::vector<std::string> column_headings(LedgerMethod method) {
  std::vector<std::string> lines = {std::string(kColumns1), std::string(kColumns2)};
  if (method == LedgerMethod::kOpenItem)
    for (auto& line : lines) line.replace(kForwardColumn, kForwardWidth, kForwardWidth, ' ');
  return lines;
}

// A journal line shows its entry number (with the blank of its sign),
// after the invoice it applies to in parentheses.
std::string reference_text(const ChainEntry& entry) {
  if (entry.type != entry_type::kGeneralJournal) return entry.reference;
  std::string number = " " + std::to_string(std::lround(entry.entry_number));
  return entry.reference.empty() ? number : "(" + entry.reference + ")" + number;
}

// The customer line; the balance forward shows under the balance-forward
// method only. Left open for the ending balance when there are no entries.
void customer_line(ReportOutput& report, const Customer& customer, const CustomerBalance& balance,
                   bool forward) {
  report.need_room(0);
  report.place(1, std::to_string(customer.number));
  report.place(kNameColumn, customer.name);
  if (forward) report.right_align(kForwardEnd, " " + format_amount(balance.beginning));
  if (balance.items.empty()) {
    if (forward) report.right_align(kEndingEnd, " " + format_amount(balance.beginning));
    return;
  }
  report.put_line();
}

// Every entry line but the last is printed; the last waits for the ending
// balance.
void entry_lines(ReportOutput& report, const CustomerBalance& balance) {
  for (size_t i = 0; i < balance.items.size(); ++i) {
    const BalanceItem& item = balance.items[i];
    report.need_room(kEntryRoom);
    report.right_align(kReferenceEnd, reference_text(item.entry));
    report.place(kFolioColumn, item.entry.folio());
    report.place(kDateColumn, date_text(item.entry.date));
    report.place(kDescriptionColumn, item.entry.description_shown());
    report.right_align(kPeriodEnd, format_amount(item.amount));
    if (i + 1 < balance.items.size()) report.put_line();
  }
}

void print_customer(ReportOutput& report, const Customer& customer, const CustomerBalance& balance,
                    bool forward) {
  customer_line(report, customer, balance, forward);
  entry_lines(report, balance);
  report.right_align(kEndingEnd, format_amount(balance.ending));
  report.put_line();
  if (balance.over_limit) print_transaction_limit_line(report);
}

}  // namespace

void print_ar_ledger(Program& program) {
  LedgerRun run(program, kScreenTitle);
  BalanceOptions options = balance_options(run.config());
  options.sort_by_date = true;
  bool forward = options.method == LedgerMethod::kBalanceForward;
  run.print(
      std::string(kTitle), column_headings(options.method), options,
      [forward](ReportOutput& report, const Customer& customer, const CustomerBalance& balance) {
        // Nothing brought forward and nothing posted: not in the ledger.
        if (balance.beginning == 0 && customer.chain_head == 0) return false;
        print_customer(report, customer, balance, forward);
        return true;
      });
}

}  // namespace arbill::reports
