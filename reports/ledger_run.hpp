// What the A/R ledger (command 35) and the aged receivables (36) share:
// the start of every report (report_company.hpp), the customer loop with
// the balance computation, and the summary page with the ageing
// distribution.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "balances/ageing_summary.hpp"
#include "balances/customer_balance.hpp"
#include "program.hpp"
#include "report/report_output.hpp"
#include "report_company.hpp"

namespace arbill::reports {

namespace ledger_text {
constexpr std::string_view kTransactionLimit =
    "*** Transaction Limit Exceeded For This Customer ***";
constexpr int kTransactionLimitEnd = 60;  // the column it ends at
constexpr int kPageEnd = 73;              // "Page n" ends here, and the rule is as long
}  // namespace ledger_text

class LedgerRun {
 public:
  // The start: the screen heading with the title, the wait notice, the
  // status file, the configuration and the directory of the session. A
  // company without customers gets the message and hands back.
  LedgerRun(Program& program, std::string_view screen_title);
  ~LedgerRun();
  LedgerRun(const LedgerRun&) = delete;
  LedgerRun& operator=(const LedgerRun&) = delete;

  const CompanyConfig& config() const { return company_.config(); }
  // The aged receivables print no entry's texts.
  void without_entry_texts() { company_.without_entry_texts(); }
  const std::array<std::string, kAgeingIntervals>& labels() const { return labels_; }

  // The whole report: opened with the command's page heading (the date is
  // the last posting date), and its first heading printed; every customer
  // of the list in order, the operator's keys polled first, its chain read
  // (the limit message shown when the chain is too long), its balance
  // worked out and given to print, which prints it and says whether it is
  // in the report (and so in the totals); the summary page; the end of the
  // report. Then the queue runner takes over. The
  // operator's END or FLUSH ends the report where it stands.
  using CustomerPrint = std::function<bool(ReportOutput&, const Customer&, const CustomerBalance&)>;
  [[noreturn]] void print(std::string title, std::vector<std::string> column_headings,
                          const BalanceOptions& options, const CustomerPrint& print_customer);

 private:
  void open_report(std::string title, std::vector<std::string> column_headings);
  void print_customers(const BalanceOptions& options, const CustomerPrint& print_customer);
  // The counts and totals, the ageing distribution and the numbers of
  // customers and entries.
  void print_summary();
  void summary_line(int count, std::string_view description, double amount);

  Program& program_;
  ReportCompany company_;
  std::array<std::string, kAgeingIntervals> labels_;
  std::unique_ptr<ReportOutput> report_;
  LedgerTotals totals_;
};

// The ledger and the aged receivables print a customer that is over the
// journal limit with this line after it.
void print_transaction_limit_line(ReportOutput& report);

}  // namespace arbill::reports
