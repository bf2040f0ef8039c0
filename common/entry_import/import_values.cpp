/*
 * Reads amounts and dates by checking digits and separators one by one, so that a text of the
 * wrong form gives nullopt instead of a guess. amount_cents takes off a sign, cuts at the decimal
 * separator, has units_digits check the thousands and adds up whole cents, made a double only at
 * the end. date_parts splits the text with parts_of and tries the year-first form, then slashes,
 * then points.
 */
#include "entry_import/import_values.hpp"

#include <array>
#include <cstdint>

namespace arbill::entry_import {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!is_digit(c)) return false;
  return true;
}

// More digits than this make an amount beyond every limit of the books.
constexpr size_t kMostDigits = 15;
// One more than the largest number of 15 digits and well below 2^53, so a double still holds it
// exactly.
constexpr int64_t kBeyondTheBooks = 1000000000000000;  // cents

int64_t digits_value(std::string_view digits) {
  if (digits.size() > kMostDigits) return kBeyondTheBooks;
  int64_t value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// The units of an amount, their thousands grouped in threes by the group
// separator or not at all; nullopt when they are not so.
std::optional<std::string> units_digits(std::string_view units, char group) {
  // Empty units pass, since ".50" has none; amount_cents refuses the text when the decimals are
  // empty as well.
  if (units.find(group) == std::string_view::npos) {
    if (!units.empty() && !all_digits(units)) return std::nullopt;
    return std::string(units);
  }
  std::string digits;
  size_t start = 0;
  bool first = true;
  for (;;) {
    size_t end = units.find(group, start);
    std::string_view part = units.substr(start, end == std::string_view::npos ? end : end - start);
    // With the comma as group separator "1,234,567" gives "1234567", while "1234,567" fails on its
    // first part and "12,34" on its second.
    bool size_ok = first ? part.size() >= 1 && part.size() <= 3 : part.size() == 3;
    if (!size_ok || !all_digits(part)) return std::nullopt;
    digits += part;
    first = false;
    if (end == std::string_view::npos) return digits;
    start = end + 1;
  }
}

// The parts of a date between its separators; more than three make no date.
struct DateParts {
  std::array<std::string_view, 3> part;
  size_t count = 0;
};

DateParts parts_of(std::string_view text, char separator) {
  DateParts parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    // A fourth part gives back a count of 0, so "1/2/3/4" fails the test for three parts in
    // date_parts.
    if (parts.count == parts.part.size()) return {};
    parts.part[parts.count++] =
        text.substr(start, end == std::string_view::npos ? end : end - start);
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

int number_of(std::string_view digits) { return static_cast<int>(digits_value(digits)); }

bool is_day_or_month(std::string_view part) {
  return (part.size() == 1 || part.size() == 2) && all_digits(part);
}

bool is_year(std::string_view part) {
  return (part.size() == 2 || part.size() == 4) && all_digits(part);
}

// A year as written: all four digits, or two read in the window.
int year_of(std::string_view part) {
  int year = number_of(part);
  return part.size() == 2 ? windowed_year(year) : year;
}

}  // namespace

std::optional<double> amount_cents(std::string_view text, const AmountStyle& style) {
  bool negative = false;
  // Only one sign is taken off: in "-5-" the second minus stays in the text and fails the digit
  // check.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  } else if (!text.empty() && text.back() == '-') {
    negative = true;
    text.remove_suffix(1);
  }
  char decimal = style.decimal_comma ? ',' : '.';
  char group = style.decimal_comma ? '.' : ',';
  size_t point = text.find(decimal);
  std::string_view decimals;
  bool has_point = point != std::string_view::npos;
  if (has_point) {
    decimals = text.substr(point + 1);
    text = text.substr(0, point);
    // This also stops amounts of the other style: with a decimal point, "1.234,56" leaves the
    // decimals "234,56", which are too long.
    if (decimals.size() > 2 || (!decimals.empty() && !all_digits(decimals))) return std::nullopt;
  }
  std::optional<std::string> units = units_digits(text, group);
  if (!units || (units->empty() && decimals.empty())) return std::nullopt;
  int64_t cents = 0;
  // The cents setting matters only without a decimal separator: under it "12500" and "125.00" both
  // give 12500.
  if (!has_point && style.cents) {
    cents = digits_value(*units);
  } else {
    std::string hundredths(decimals);
    // Zeros are added on the right, so "12.5" has the hundredths "50" and gives 1250 cents, and
    // "12." gives 1200.
    hundredths.resize(2, '0');
    int64_t whole = digits_value(*units);
    // From 10^13 units up the cents would reach the cap anyway, so the multiplication is left out.
    cents = whole >= kBeyondTheBooks / 100 ? kBeyondTheBooks : whole * 100 + number_of(hundredths);
  }
  if (cents == 0) return 0.0;
  return static_cast<double>(negative ? -cents : cents);
}

std::string amount_example(const AmountStyle& style) {
  return style.decimal_comma ? "1234,56" : "1234.56";
}

std::optional<Date> date_parts(std::string_view text, bool day_first, std::string& problem) {
  DateParts iso_parts = parts_of(text, '-');
  const auto& iso = iso_parts.part;
  // Four digits in front settle the order, so day_first plays no part in this form.
  if (iso_parts.count == 3 && iso[0].size() == 4 && all_digits(iso[0]) && is_day_or_month(iso[1]) &&
      is_day_or_month(iso[2]))
    return Date{number_of(iso[0]), number_of(iso[1]), number_of(iso[2])};
  for (char separator : {'/', '.'}) {
    DateParts found = parts_of(text, separator);
    const auto& parts = found.part;
    if (found.count != 3 || !is_day_or_month(parts[0]) || !is_day_or_month(parts[1]) ||
        !is_year(parts[2]))
      continue;
    if (separator == '.' && !day_first) {
      problem = "a date with points is read day first: give --day-first";
      return std::nullopt;
    }
    // With day_first, "15/01/27" gives first 15 and second 1: year 2027, month 1, day 15. Month
    // first, "01/15/27" gives the same date.
    int first = number_of(parts[0]), second = number_of(parts[1]);
    return day_first ? Date{year_of(parts[2]), second, first}
                     : Date{year_of(parts[2]), first, second};
  }
  problem = day_first ? "not a date such as 2027-01-15, 15.01.2027, 15/01/2027 or 15/01/27"
                      : "not a date such as 2027-01-15, 01/15/2027 or 01/15/27";
  return std::nullopt;
}

}  // namespace arbill::entry_import
