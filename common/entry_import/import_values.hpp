// Amounts and dates as other systems and banks write them, read into what
// the journal holds: whole cents and the date module's dates. Amounts are
// read digit by digit into whole numbers, never through binary floating
// point.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dates.hpp"

namespace arbill::entry_import {

// How the file writes its amounts.
struct AmountStyle {
  // "1.234,56": a comma before the cents and points between the thousands;
  // otherwise "1,234.56".
  bool decimal_comma = false;
  // An amount without a decimal separator is in cents ("12500" is 125.00),
  // as the entry screens take it; otherwise in units ("125" is 125.00).
  bool cents = false;
};

// The cents of an amount: digits with at most two after the decimal
// separator, the thousands grouped by the other separator in threes, a
// sign before ("-", "+") or a minus after. nullopt when the text is no
// amount of that style. An amount with more digits than any the books take
// comes back beyond their limit, for the entry's own check to refuse.
std::optional<double> amount_cents(std::string_view text, const AmountStyle& style);
// What such an amount looks like: "1234.56" or "1234,56".
std::string amount_example(const AmountStyle& style);

// A date: "2027-01-15"; "01/15/2027" or "01/15/27", month first; with
// day_first "15/01/2027" and "15.01.2027" (a date with points is read day
// first only). A two-digit year is read in the window (80-99 the 1900s,
// 00-79 the 2000s). The date's parts as written, whether or not they make a
// date of the books (entry::check_date says); nullopt when the text has
// none of these forms, with the reason.
std::optional<Date> date_parts(std::string_view text, bool day_first, std::string& problem);

}  // namespace arbill::entry_import
