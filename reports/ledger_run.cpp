/*
 * Runs a whole ledger report for commands that supply only headings, balance options and a
 * function printing one customer. The constructor prepares the interval labels, so a caller can
 * build its column headings from them before it calls print(). From there the customer list is
 * walked once, each balance being computed, printed and added to the totals, and the summary page
 * is made from those totals, so it has to come last. Control then goes to the queue runner.
 */
#include "ledger_run.hpp"

#include "report/amount_format.hpp"
#include "reports.hpp"

namespace arbill::reports {

namespace {

// The summary page.
constexpr std::string_view kSummaryTitle = "S u m m a r y";
constexpr std::string_view kSummaryColumns = "       Count      Description           Amount";
// The column where the word Count ends in the heading above, so the numbers line up under it.
constexpr int kCountEnd = 12;
constexpr int kDescriptionColumn = 16;
constexpr int kAmountEnd = 47;
constexpr int kIntervalColumn = 15;
constexpr int kPercentageEnd = 56;
// The totals' texts begin with a blank, so their words start in column 16, level with the
// descriptions.
constexpr int kTotalsColumn = 15;
constexpr std::string_view kDaysOld = " Days Old";

}  // namespace

LedgerRun::LedgerRun(Program& program, std::string_view screen_title)
    : program_(program), company_(program, screen_title) {
  labels_ = interval_labels(ageing_interval_days(config()), IntervalLabelForm::kLedger);
}

LedgerRun::~LedgerRun() = default;

// The report object exists only once open_report() has run, so the steps inside the try depend on
// it. A stop skips the remaining customers and the summary, yet the report is still ended and the
// hand-off made.
void LedgerRun::print(std::string title, std::vector<std::string> column_headings,
                      const BalanceOptions& options, const CustomerPrint& print_customer) {
  open_report(std::move(title), std::move(column_headings));
  try {
    report_->start_page();
    print_customers(options, print_customer);
    print_summary();
  } catch (const ReportStopped&) {
    // The operator ended the report; it still gets its end.
  }
  report_->end_report();
  program_.hand_off("QRN");
}

void LedgerRun::open_report(std::string title, std::vector<std::string> column_headings) {
  report_ = std::make_unique<ReportOutput>(program_.session(), program_.ui(), config().name);
  ReportHeading heading;
  heading.title = std::move(title);
  heading.date = company_.posting_date();
  heading.page_end_column = ledger_text::kPageEnd;
  heading.rule_width = ledger_text::kPageEnd;
  heading.column_headings = std::move(column_headings);
  report_->set_heading(std::move(heading));
  report_->open();
}

void LedgerRun::print_customers(const BalanceOptions& options,
                                const CustomerPrint& print_customer) {
  for (int p = company_.customers_begin(); p < company_.customers_end(); ++p) {
    report_->poll();
    const Customer& customer = company_.customer_at(p);
    CustomerBalance balance = compute_balance(customer, company_.chain_of(customer), options);
    // The callback decides whether a customer counts: the A/R ledger returns false for one with
    // nothing brought forward and no entries, which then adds nothing to the totals.
    if (print_customer(*report_, customer, balance)) totals_.add(balance);
  }
}

void LedgerRun::summary_line(int count, std::string_view description, double amount) {
  report_->right_align(kCountEnd, std::to_string(count));
  report_->place(kDescriptionColumn, description);
  report_->right_align(kAmountEnd, format_amount(amount));
  report_->put_line();
}

void LedgerRun::print_summary() {
  ReportOutput& report = *report_;
  // Switched off before the page starts, because the customer columns do not describe the summary.
  report.heading().show_column_headings = false;
  report.start_page();
  report.centre(kSummaryTitle);
  report.put_line();
  report.put_blank_line();
  report.put_blank_line();
  report.put_line(kSummaryColumns);
  report.put_blank_line();
  summary_line(totals_.brought_forward_count, "Balance Forward", totals_.brought_forward);
  summary_line(totals_.charge_count, "  +  Charges", totals_.charges);
  summary_line(totals_.payment_count, "  -  Payments", totals_.payments);
  summary_line(totals_.open_balances, "Ending Balance", totals_.ending());

  std::array<int, kAgeingIntervals> tenths = ageing_percentages(totals_.intervals);
  report.put_blank_line();
  report.put_blank_line();
  for (int k = 0; k < kAgeingIntervals; ++k) {
    report.place(kIntervalColumn, labels_[k] + std::string(kDaysOld));
    report.right_align(kAmountEnd, format_amount(totals_.intervals[k]));
    // A share of 0 or less leaves the percentage blank, while the interval's amount is printed
    // even when it is 0.
    if (tenths[k] > 0) report.right_align(kPercentageEnd, percentage_text(tenths[k]));
    report.put_line();
  }

  report.put_blank_line();
  report.put_blank_line();
  // Taken from the company, not from the totals, so customers the callback passed over are
  // included.
  report.right_align(kCountEnd, std::to_string(company_.customer_count()));
  report.place(kTotalsColumn, " Total Customers ");
  report.put_line();
  report.right_align(kCountEnd, std::to_string(totals_.entries));
  report.place(kTotalsColumn, " Total Transactions");
  report.put_line();
}

// Fills a line of its own, so the caller must have put out the customer's last line first.
void print_transaction_limit_line(ReportOutput& report) {
  report.right_align(ledger_text::kTransactionLimitEnd, ledger_text::kTransactionLimit);
  report.put_line();
}

}  // namespace arbill::reports
