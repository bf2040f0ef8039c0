// The pieces of a plain-text accounting journal that `ledger` and `hledger`
// both read: dates, amounts, and names and texts cleaned of what either tool
// would take for part of the journal's own syntax.
//
// Cleaning is the same for every text the export writes:
// - a tab or any other control character becomes a blank, and a run of
//   blanks becomes one (two blanks end an account name);
// - ";" becomes "," (it starts a comment);
// - characters of the PC character set beyond ASCII are written as UTF-8.
// Account names also have ":" turned into "-" (it separates sub-accounts);
// a transaction code has "(" and ")" turned into "[" and "]" (they enclose
// it); a description does not start with "*", "!" (the cleared and pending
// marks) or "(" (a code), which are dropped from its start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace arbill::ledger_export {

// Text of the company's files (PC character set) cleaned for a comment or a
// tag value; leading and trailing blanks removed.
std::string clean_text(std::string_view text);
std::string clean_account_name(std::string_view text);
std::string clean_code(std::string_view text);
std::string clean_description(std::string_view text);

// The characters a cleaned text shows (a UTF-8 character counts once).
size_t shown_width(std::string_view utf8_text);

// The commodity of every amount: the system's money is dollars, as its
// entry screens show it. With it both tools show each amount with the two
// decimals it is written with (without one, ledger shows 55.00 as 55).
constexpr std::string_view kCommodity = "$";

// Whole cents as dollars with two decimals: -1234 -> "$-12.34", 5 -> "$0.05".
std::string amount_text(int64_t cents);

// A stored amount as whole cents, when it is one within the magnitude
// limit; nullopt for a fraction of a cent, a value beyond the limit, or
// one that is not a number.
std::optional<int64_t> whole_cents(double amount, double limit);

// "1986-01-05" for the stored date 860105, "2027-01-04" for 1270104 (its
// magnitude: the first entry of a batch is stored negated); nullopt when
// the number is not a calendar date.
std::optional<std::string> date_text(double number);

// The day before a date of the journal: "1986-01-01" -> "1985-12-31".
std::string day_before(const std::string& journal_date);

}  // namespace arbill::ledger_export
