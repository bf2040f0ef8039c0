// The schedule of repetitive charges: each charge of the list in list order
// with the G/L account it is credited to, its amount and the customers of
// billing type P it is billed to, and what billing them all once comes to.
// Customers of type P whose charge code is not in the list are counted
// apart: the repetitive charges would bill them nothing.
#include <unordered_map>

#include "schedules.hpp"

namespace arbill::sched {

namespace {

namespace column {
constexpr int kCodeEnd = 4;
constexpr int kDescription = 6;
constexpr int kAccountEnd = 31;
constexpr int kAccountName = 33;
constexpr int kAmountEnd = 64;
constexpr int kCustomersEnd = 73;
}  // namespace column

constexpr size_t kAccountNameWidth = 20;
constexpr std::string_view kCustomersRule = "------";
constexpr std::string_view kCustomersDoubleRule = "======";
constexpr int kRoomForTotals = 3;
constexpr int kRoomForUnknownCodes = 2;

const std::vector<std::string> kColumnHeadings = {
    "Chg                        Acct                                 Customers",
    "Code Description            No. Account Name             Amount    Billed",
};

// Customers of billing type P by the charge code their record names.
std::unordered_map<int, int> customers_by_charge(const std::vector<Customer>& customers) {
  std::unordered_map<int, int> count;
  for (const auto& customer : customers)
    if (customer.billing_letter() == billing_type::kRepetitiveCharge)
      ++count[key_of(customer.payment)];
  return count;
}

// Account names by number; the first account of a number is the one the
// directory finds.
std::unordered_map<int, std::string> account_names(const std::vector<GlAccount>& accounts) {
  std::unordered_map<int, std::string> names;
  for (const auto& account : accounts) names.emplace(account.number, account.name);
  return names;
}

void print_rules(ReportOutput& report, std::string_view amount_rule,
                 std::string_view customers_rule) {
  report.right_align(column::kAmountEnd, amount_rule);
  report.right_align(column::kCustomersEnd, customers_rule);
  report.put_line();
}

}  // namespace

void print_repetitive_charges(ReportOutput& report, const ScheduleBooks& books,
                              std::string_view title) {
  begin_schedule(report, title, kColumnHeadings);
  std::unordered_map<int, int> billed = customers_by_charge(books.customers);
  std::unordered_map<int, std::string> names = account_names(books.accounts);
  double billed_each_period = 0;
  int customers_billed = 0;
  for (const auto& charge : books.charges) {
    auto found = billed.find(charge.code);
    int customers = found == billed.end() ? 0 : found->second;
    // A charge code twice in the list: the first is the one that bills.
    if (found != billed.end()) billed.erase(found);
    billed_each_period += charge.amount * customers;
    customers_billed += customers;

    report.need_room(1);
    report.right_align(column::kCodeEnd, std::to_string(charge.code));
    report.place(column::kDescription, charge.description);
    report.right_align(column::kAccountEnd, std::to_string(charge.account));
    auto name = names.find(charge.account);
    report.place(column::kAccountName, name == names.end()
                                           ? std::string("*** Not in the List ***")
                                           : name->second.substr(0, kAccountNameWidth));
    report.right_align(column::kAmountEnd, amount_text(charge.amount));
    report.right_align(column::kCustomersEnd, std::to_string(customers));
    report.put_line();
  }

  report.need_room(kRoomForTotals);
  print_rules(report, kTotalRule, kCustomersRule);
  report.right_align(column::kCodeEnd, std::to_string(books.charges.size()));
  report.place(column::kDescription, counted(books.charges.size(), "Charge", "Charges"));
  report.place(column::kAccountName, "Billed Each Period");
  report.right_align(column::kAmountEnd, amount_text(billed_each_period));
  report.right_align(column::kCustomersEnd, std::to_string(customers_billed));
  report.put_line();
  print_rules(report, kDoubleRule, kCustomersDoubleRule);

  // What is left of the count are the codes no charge of the list has.
  size_t unknown = 0;
  for (const auto& [code, customers] : billed) unknown += customers;
  if (unknown == 0) return;
  report.need_room(kRoomForUnknownCodes);
  report.put_blank_line();
  report.right_align(column::kCodeEnd, std::to_string(unknown));
  report.place(column::kDescription, std::string(counted(unknown, "Customer", "Customers")) +
                                         " Billed a Charge Code Not in the List");
  report.put_line();
}

}  // namespace arbill::sched
