// The customer of an entry: a customer number of the customer list, or one
// of the words the journal knows ("CASH", "VOID"), or "DELETE" to take an
// entry under review out of the batch. The checks of a customer number and
// the way a customer is shown serve the general journal's lines too.
#include "customer_field.hpp"

#include "batch_entry.hpp"
#include "customer_finder.hpp"
#include "entry_rules/entry_rules.hpp"
#include "help.hpp"
#include "messages.hpp"

namespace arbill::entry {

namespace {

constexpr std::string_view kDelete = "DELETE";

}  // namespace

std::string_view check_entry_customer(const Company& company, int number) {
  return check_entry_customer(company.directory, company.customers, number);
}

std::string customer_shown(const Company& company, int number) {
  std::string name;
  int position = company.directory.find_customer(number);
  Customer customer;
  if (position != 0 && company.customers.read_at(company.directory, position, customer) == 0)
    name = customer.name;
  return std::to_string(number) + "-" + name;
}

FieldHelp customer_help(const Company& company, std::string rule) {
  return customer_field_help(
      [&company] {
        return found_customers(company.directory, [&company](int position, Customer& customer) {
          return company.customers.read_at(company.directory, position, customer) == 0;
        });
      },
      std::move(rule));
}

std::string_view BatchEntry::customer_check(int number) {
  return check_entry_customer(company_, number);
}

void BatchEntry::show_customer() {
  if (!work_.has_customer) {
    draw_customer(ui_, "");
    return;
  }
  if (work_.customer == kCashSaleCustomer) {
    draw_customer(ui_, "CASH");
    return;
  }
  if (work_.customer == kVoidInvoiceCustomer) {
    draw_customer(ui_, "VOID");
    return;
  }
  draw_customer(ui_, customer_shown(company_, work_.customer));
}

void BatchEntry::take_customer(int customer, bool always_reset) {
  bool changed = !work_.has_customer || work_.customer != customer;
  bool fresh = is_existing() ? changed : (changed || always_reset);
  work_.has_customer = true;
  work_.customer = customer;
  if (!fresh) return;
  // A different customer starts the lines afresh; its old amounts leave the
  // batch total with them.
  work_.description = default_description(journal_.kind(), customer);
  reset_lines();
  draw_description(ui_, work_.description);
  draw_lines();
  draw_bottom(false, -1);
  show_batch_total();
}

Step BatchEntry::customer_field() {
  use_key_set(ui_, entry_keys());
  std::string shown;
  if (work_.has_customer) {
    if (work_.customer == kCashSaleCustomer)
      shown = "CASH";
    else if (work_.customer == kVoidInvoiceCustomer)
      shown = "VOID";
    else
      shown = std::to_string(work_.customer);
  }
  draw_customer(ui_, "");
  std::string rule = std::string(field_rule::kCustomerNumber) + " ";
  if (!journal_.customer_words().empty()) rule += std::string(journal_.customer_words()) + " ";
  ui_.describe_next_field(customer_help(
      company_, rule + std::string(kDelete) + " takes an entry under review out of the batch."));
  FieldResult result = ui_.field_default_at(screen::kCustomerRow, screen::kValueColumn,
                                            field::kText, screen::kCustomerWidth, shown);
  if (result.exit == exit_code::kBack) {
    show_customer();
    return step_before_customer();
  }
  if (is_function_exit(result.exit)) {
    show_customer();
    return function_key(result.exit, Step::kCustomer);
  }
  std::string text = field_text(result.text);
  auto refuse = [&](std::string_view problem) {
    ui_.message(problem);
    show_customer();
    return Step::kCustomer;
  };
  if (text == kDelete) {
    if (!is_existing()) return refuse(message::kInvalidCustomer);
    return delete_entry();
  }
  int customer = 0;
  if (!journal_.customer_word(text, customer)) {
    customer = customer_number_of(text);
    if (customer == 0) return refuse(message::kInvalidCustomer);
    if (std::string_view problem = customer_check(customer); !problem.empty())
      return refuse(problem);
  }
  if (!is_existing() && batch_.full()) return refuse(message::kBatchSpaceExhausted);

  if (customer == kVoidInvoiceCustomer) {
    // A void invoice keeps only its number: no description, no lines.
    work_.has_customer = true;
    work_.customer = kVoidInvoiceCustomer;
    work_.description.clear();
    work_.lines = {};
    show_customer();
    draw_description(ui_, "");
    draw_lines();
    show_batch_total();
    return Step::kVoidOk;
  }
  take_customer(customer, false);
  show_customer();
  return lines_from_start();
}

}  // namespace arbill::entry
