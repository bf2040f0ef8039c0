// The money column of every report: an amount of cents as a 15-character
// text with thousands commas, a point before the cents and a trailing sign
// place ("-" for a negative amount, else a blank).
#pragma once

#include <string>

namespace arbill {

constexpr int kAmountWidth = 15;
// The largest magnitude an amount column shows; beyond it "**** ".
constexpr double kLargestAmount = 100000000000.0;

// 0 -> "           .00 ", -5 -> "           .05-", 1234 -> "         12.34 ",
// 123456789 -> "  1,234,567.89 ". Exactly 100000000000 cents has twelve digits,
// one more than the comma groups hold; it is shown without commas
// (" 1000000000.00 ") rather than losing its leading digit.
std::string format_amount(double cents);

}  // namespace arbill
