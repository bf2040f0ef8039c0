// The six schedules of command 73 by option, and what one command prints:
// option 99 prints them all, one after another, each a report of its own.
#include "schedules.hpp"

namespace arbill::sched {

namespace {

constexpr Schedule kSchedules[] = {
    {option::kGlAccounts, "General Ledger Accounts", " A/R - Print General Ledger Accounts ",
     print_gl_accounts},
    {option::kCustomersByNumber, "Customers (Numeric)", " A/R - Print Customers (Numeric) ",
     print_customers_by_number},
    {option::kCustomersByName, "Customers (Alphabetic)", " A/R - Print Customers (Alphabetic) ",
     print_customers_by_name},
    {option::kCustomersByCategory, "Customers (By Category)",
     " A/R - Print Customers (By Category) ", print_customers_by_category},
    {option::kCustomersByBillingType, "Customers (By Account Type)",
     " A/R - Print Customers (By Account Type) ", print_customers_by_billing_type},
    {option::kRepetitiveCharges, "Repetitive Charges", " A/R - Print Repetitive Charges ",
     print_repetitive_charges},
};

}  // namespace

const Schedule* find_schedule(int number) {
  for (const auto& schedule : kSchedules)
    if (schedule.option == number) return &schedule;
  return nullptr;
}

std::vector<const Schedule*> schedules_of(int number) {
  std::vector<const Schedule*> schedules;
  if (number == option::kAll) {
    for (const auto& schedule : kSchedules) schedules.push_back(&schedule);
  } else if (const Schedule* schedule = find_schedule(number)) {
    schedules.push_back(schedule);
  }
  return schedules;
}

bool print_command(ReportOutput& report, const ScheduleBooks& books, int number,
                   const std::function<void(const Schedule&)>& starting) {
  bool first = true;
  for (const Schedule* schedule : schedules_of(number)) {
    if (!first) report.restart();
    first = false;
    if (starting) starting(*schedule);
    bool ended = false;
    try {
      schedule->print(report, books, schedule->title);
    } catch (const ReportStopped&) {
      // The operator ended the schedule; the report still gets its end.
      ended = true;
    }
    report.end_report();
    if (ended) return false;
  }
  return true;
}

}  // namespace arbill::sched
