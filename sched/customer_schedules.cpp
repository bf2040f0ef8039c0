// The customer schedules: every customer of the list with its name, address
// lines, telephone, billing type, finance-charge flag, category, the payment
// field as the record holds it (the minimum payment, or for billing type P
// the repetitive charge billed) and its balance, the aged intervals plus the
// unaged balance. The four schedules differ only in their order: by number,
// by name, and grouped by category or by billing type with a subtotal for
// each group.
#include <algorithm>
#include <cctype>

#include "schedules.hpp"

namespace arbill::sched {

namespace {

namespace column {
constexpr int kNumberEnd = 4;
constexpr int kName = 6;  // the address lines and the words of the totals too
constexpr int kBillingType = 38;
constexpr int kTelephone = 38;
constexpr int kFinanceCharge = 43;
constexpr int kCategory = 47;
constexpr int kPaymentEnd = 59;
constexpr int kChargeCodeEnd = 58;
constexpr int kBalanceEnd = 74;
constexpr int kGroupTotal = 20;
}  // namespace column

const std::vector<std::string> kColumnHeadings = {
    "Cust                                Bill F.C.      Minimum",
    "No.  Name, Address and Telephone    Type      Cat  Payment        Balance",
};

using CustomerOrder = std::vector<const Customer*>;

// The lines of a customer's block: the name line, then the address lines
// that are not empty; the telephone stands on the second line.
int block_lines(const Customer& customer) {
  int lines = 1;
  for (const auto& line : customer.address) lines += line.empty() ? 0 : 1;
  if (lines == 1 && customer.telephone != 0) lines = 2;
  return lines;
}

void place_payment(ReportOutput& report, const Customer& customer) {
  char type = customer.billing_letter();
  if (type == billing_type::kNoPayment) return;
  if (type == billing_type::kRepetitiveCharge) {
    report.right_align(column::kChargeCodeEnd,
                       "Charge " + std::to_string(key_of(customer.payment)));
    return;
  }
  report.right_align(column::kPaymentEnd, amount_text(customer.minimum_payment()));
}

// The block and the blank line after it are kept on one page.
void print_customer(ReportOutput& report, const Customer& customer) {
  report.need_room(block_lines(customer) + 1);
  report.right_align(column::kNumberEnd, std::to_string(customer.number));
  report.place(column::kName, customer.name);
  report.place(column::kBillingType, customer.billing);
  report.place(column::kFinanceCharge, customer.finance_charge);
  report.place(column::kCategory, customer.category);
  place_payment(report, customer);
  report.right_align(column::kBalanceEnd, amount_text(customer.balance()));
  report.put_line();
  std::string telephone = customer.telephone_text();
  bool telephone_placed = telephone.empty();
  for (const auto& line : customer.address) {
    if (line.empty()) continue;
    report.place(column::kName, line);
    if (!telephone_placed) report.place(column::kTelephone, telephone);
    telephone_placed = true;
    report.put_line();
  }
  if (!telephone_placed) {
    report.place(column::kTelephone, telephone);
    report.put_line();
  }
  report.put_blank_line();
}

double balance_of(const CustomerOrder& customers) {
  double total = 0;
  for (const Customer* customer : customers) total += customer->balance();
  return total;
}

void print_total_line(ReportOutput& report, size_t count, std::string_view words, double balance) {
  report.right_align(column::kNumberEnd, std::to_string(count));
  report.place(column::kName, counted(count, "Customer", "Customers"));
  if (!words.empty()) report.place(column::kGroupTotal, words);
  report.right_align(column::kBalanceEnd, amount_text(balance));
  report.put_line();
}

void print_totals(ReportOutput& report, const CustomerOrder& customers) {
  report.need_room(3);
  report.right_align(column::kBalanceEnd, kTotalRule);
  report.put_line();
  print_total_line(report, customers.size(), "", balance_of(customers));
  report.right_align(column::kBalanceEnd, kDoubleRule);
  report.put_line();
}

CustomerOrder in_list_order(const ScheduleBooks& books) {
  CustomerOrder order;
  order.reserve(books.customers.size());
  for (const auto& customer : books.customers) order.push_back(&customer);
  return order;
}

// Ties keep the list order, so that equal keys print as the list holds them.
template <typename Less>
CustomerOrder sorted(const ScheduleBooks& books, Less less) {
  CustomerOrder order = in_list_order(books);
  std::stable_sort(order.begin(), order.end(),
                   [&less](const Customer* a, const Customer* b) { return less(*a, *b); });
  return order;
}

bool by_number(const Customer& a, const Customer& b) { return a.number < b.number; }

std::string capitals(const std::string& text) {
  std::string upper = text;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

void print_list(ReportOutput& report, std::string_view title, const CustomerOrder& order) {
  begin_schedule(report, title, kColumnHeadings);
  for (const Customer* customer : order) print_customer(report, *customer);
  print_totals(report, order);
}

// A group of customers sharing a category or a billing type, with the words
// its heading and subtotal show.
struct Group {
  std::string label;
  CustomerOrder customers;
};

// Customers sorted by the group key, then by number; one group per key.
std::vector<Group> groups_by(const ScheduleBooks& books, const std::string& (*key)(const Customer&),
                             const std::string& name) {
  CustomerOrder order = sorted(books, [key](const Customer& a, const Customer& b) {
    if (key(a) != key(b)) return key(a) < key(b);
    return a.number < b.number;
  });
  std::vector<Group> groups;
  for (const Customer* customer : order) {
    if (groups.empty() || key(*groups.back().customers.front()) != key(*customer)) {
      const std::string& value = key(*customer);
      groups.push_back({name + " " + (value.empty() ? "(none)" : value), {}});
    }
    groups.back().customers.push_back(customer);
  }
  return groups;
}

void print_group(ReportOutput& report, const Group& group) {
  // The group's heading stays with its first customer.
  report.need_room(2 + block_lines(*group.customers.front()) + 1);
  report.put_line(group.label);
  report.put_blank_line();
  for (const Customer* customer : group.customers) print_customer(report, *customer);
  report.need_room(3);
  report.right_align(column::kBalanceEnd, kTotalRule);
  report.put_line();
  print_total_line(report, group.customers.size(), "Total " + group.label,
                   balance_of(group.customers));
  report.put_blank_line();
}

void print_groups(ReportOutput& report, const ScheduleBooks& books, std::string_view title,
                  const std::vector<Group>& groups) {
  begin_schedule(report, title, kColumnHeadings);
  for (const auto& group : groups) print_group(report, group);
  print_totals(report, in_list_order(books));
}

const std::string& category_of(const Customer& customer) { return customer.category; }
const std::string& billing_of(const Customer& customer) { return customer.billing; }

}  // namespace

void print_customers_by_number(ReportOutput& report, const ScheduleBooks& books,
                               std::string_view title) {
  print_list(report, title, sorted(books, by_number));
}

// Names compare without regard to capitals; equal names go by number. Each
// name is put in capitals once, not at every comparison.
void print_customers_by_name(ReportOutput& report, const ScheduleBooks& books,
                             std::string_view title) {
  std::vector<std::pair<std::string, const Customer*>> keyed;
  keyed.reserve(books.customers.size());
  for (const auto& customer : books.customers)
    keyed.emplace_back(capitals(customer.name), &customer);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.second->number < b.second->number;
  });
  CustomerOrder order;
  order.reserve(keyed.size());
  for (const auto& [name, customer] : keyed) order.push_back(customer);
  print_list(report, title, order);
}

void print_customers_by_category(ReportOutput& report, const ScheduleBooks& books,
                                 std::string_view title) {
  print_groups(report, books, title, groups_by(books, category_of, "Category"));
}

void print_customers_by_billing_type(ReportOutput& report, const ScheduleBooks& books,
                                     std::string_view title) {
  print_groups(report, books, title, groups_by(books, billing_of, "Billing Type"));
}

}  // namespace arbill::sched
