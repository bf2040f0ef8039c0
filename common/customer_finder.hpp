// The list the find key opens in a customer-number field: every customer
// with its number, name and balance, narrowed as the operator types (a
// customer stays while its name holds what is typed, capitals or not, or
// its number begins with it). Up, Down, PgUp, PgDn, Home and End move the
// mark, Backspace takes back a character, Enter puts the number of the
// customer marked into the field, F1 or Esc leaves it as it was.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui.hpp"

namespace arbill {

class Directory;
struct Customer;

struct FoundCustomer {
  int number = 0;
  std::string name;
  double balance = 0;  // cents: the aged intervals and the unaged balance
};

// The customers of the directory's customer list in its order; read gives
// the customer at a directory position, false when it cannot be read (it is
// then left out).
std::vector<FoundCustomer> found_customers(const Directory& directory,
                                           const std::function<bool(int, Customer&)>& read);

// The indexes of the customers that stay for the text typed.
std::vector<size_t> matching_customers(const std::vector<FoundCustomer>& customers,
                                       std::string_view typed);

// The list over the screen; the number chosen, or nothing when left.
std::optional<std::string> choose_customer(Ui& ui, const std::vector<FoundCustomer>& customers);

// What the help and the find key know of a customer-number field: its rule
// and the list, made when the find key is first pressed.
FieldHelp customer_field_help(std::function<std::vector<FoundCustomer>()> customers,
                              std::string rule);

}  // namespace arbill
