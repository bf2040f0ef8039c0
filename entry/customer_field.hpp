// A customer named on an entry, as every entry screen checks and shows it.
#pragma once

#include <string>
#include <string_view>

#include "company.hpp"
#include "ui.hpp"

namespace arbill::entry {

// The checks of the customer list: the message, or empty when entries may
// name the customer.
std::string_view check_entry_customer(const Company& company, int number);
// The customer as the entry screens show it: number, "-" and name (the
// name empty when the customer cannot be read).
std::string customer_shown(const Company& company, int number);
// What the help says of a customer field of the rule, and the company's
// customers for the find key.
FieldHelp customer_help(const Company& company, std::string rule);

}  // namespace arbill::entry
