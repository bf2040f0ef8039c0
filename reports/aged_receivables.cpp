// Command 36, Print Aged Accounts Receivable: every customer's ending
// balance over the four ageing intervals, two lines a customer, then the
// summary page of the A/R ledger. The ledger is read, never written.
#include "ledger_run.hpp"
#include "report/amount_format.hpp"
#include "reports.hpp"

namespace arbill::reports {

namespace {

constexpr std::string_view kScreenTitle = " A/R - Print Aged Accounts Receivable ";
constexpr std::string_view kTitle = "Aged Accounts Receivable";
constexpr std::string_view kDaysLine =
    "No.  Customer Name      Days       Days       Days      Days       Balance";

constexpr int kNameColumn = 6;
// Intervals 1 and 3 on the first line, interval 0, 2 and the ending balance
// on the second.
constexpr int kIntervalEnd[kAgeingIntervals] = {30, 41, 52, 63};
constexpr int kEndingEnd = 74;

std::vector<std::string> column_headings(const std::array<std::string, kAgeingIntervals>& labels) {
  return {"Acct                  " + labels[0] + "    " + labels[1] + "   " + labels[2] + "  " +
              labels[3] + "    Ending",
          std::string(kDaysLine)};
}

// An interval that is 0 is left blank.
void interval(ReportOutput& report, const CustomerBalance& balance, int k) {
  if (balance.intervals[k] != 0)
    report.right_align(kIntervalEnd[k], format_amount(balance.intervals[k]));
}

void print_customer(ReportOutput& report, const Customer& customer,
                    const CustomerBalance& balance) {
  report.need_room(0);
  report.place(1, std::to_string(customer.number));
  report.place(kNameColumn, customer.name);
  interval(report, balance, 1);
  interval(report, balance, 3);
  report.put_line();
  interval(report, balance, 0);
  interval(report, balance, 2);
  report.right_align(kEndingEnd, format_amount(balance.ending));
  report.put_line();
  if (balance.over_limit) print_transaction_limit_line(report);
}

}  // namespace

// No customer is passed over: one with nothing owing shows its ending
// balance of 0.
void print_aged_receivables(Program& program) {
  LedgerRun run(program, kScreenTitle);
  run.without_entry_texts();
  run.print(std::string(kTitle), column_headings(run.labels()), balance_options(run.config()),
            [](ReportOutput& report, const Customer& customer, const CustomerBalance& balance) {
              print_customer(report, customer, balance);
              return true;
            });
}

}  // namespace arbill::reports
