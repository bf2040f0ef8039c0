/*
 * Turns stored text, amounts and dates into the forms a plain-text journal takes. The cleaners
 * share one pass over the bytes and differ in the characters they swap; the one for descriptions
 * also trims its start afterwards. Amounts are checked once as doubles and then handled as integer
 * cents, so formatting them needs no rounding. Nothing is kept between calls.
 */
#include "ledger_export/ledger_text.hpp"

#include <cmath>
#include <cstdio>

#include "cp437.hpp"
#include "dates.hpp"

namespace arbill::ledger_export {

namespace {

// What one character of the company's text becomes; "" keeps it as it is.
std::string replaced(unsigned char c, std::string_view also_from, std::string_view also_to) {
  if (c < 0x20 || c == 0x7F) return " ";
  if (c == ';') return ",";
  size_t at = also_from.find(static_cast<char>(c));
  // The two strings pair up by position, so also_to must be as long as also_from: with "()" and
  // "[]", ")" is found at 1 and becomes "]".
  if (at != std::string_view::npos) return std::string(1, also_to[at]);
  if (c >= 0x80) return cp437_to_utf8(c);
  return std::string(1, static_cast<char>(c));
}

// The text with every character replaced, blank runs made one blank, and
// the blanks at both ends removed.
std::string cleaned(std::string_view text, std::string_view also_from = "",
                    std::string_view also_to = "") {
  std::string out;
  bool blank = false;
  for (unsigned char c : text) {
    std::string piece = replaced(c, also_from, also_to);
    if (piece == " ") {
      // A blank is only remembered here and written before the next piece, so blanks at either end
      // never reach the result.
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += piece;
  }
  return out;
}

}  // namespace

std::string clean_text(std::string_view text) { return cleaned(text); }

std::string clean_account_name(std::string_view text) { return cleaned(text, ":", "-"); }

std::string clean_code(std::string_view text) { return cleaned(text, "()", "[]"); }

std::string clean_description(std::string_view text) {
  std::string out = cleaned(text);
  // The blank in the set lets mixed marks go together: "* (A) Sale" becomes "A) Sale".
  size_t start = out.find_first_not_of("*!( ");
  return start == std::string::npos ? "" : out.substr(start);
}

size_t shown_width(std::string_view utf8_text) {
  size_t width = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted.
  for (unsigned char c : utf8_text)
    if ((c & 0xC0) != 0x80) ++width;
  return width;
}

std::string amount_text(int64_t cents) {
  // Negating as unsigned keeps the lowest int64_t from overflowing.
  uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  char text[32];
  std::snprintf(text, sizeof text, "%s%llu.%02llu", cents < 0 ? "-" : "",
                static_cast<unsigned long long>(magnitude / 100),
                static_cast<unsigned long long>(magnitude % 100));
  return std::string(kCommodity) + text;
}

std::optional<int64_t> whole_cents(double amount, double limit) {
  // NaN compares false with the limit, hence the separate test; the limit itself must fit int64_t
  // for the cast below.
  if (!std::isfinite(amount) || std::fabs(amount) > limit || amount != std::floor(amount))
    return std::nullopt;
  return static_cast<int64_t>(amount);
}

std::optional<std::string> date_text(double number) {
  std::optional<Date> date = stored_date(std::fabs(number));
  if (!date) return std::nullopt;
  return iso_date_text(*date);
}

std::string day_before(const std::string& date) {
  int year = std::stoi(date.substr(0, 4));
  int month = std::stoi(date.substr(5, 2));
  int day = std::stoi(date.substr(8, 2)) - 1;
  if (day < 1) {
    if (--month < 1) {
      month = 12;
      --year;
    }
    // Month and year must be settled first: "1986-03-01" gives day 0, month 2, then day 28.
    day = days_in_month(month, year);
  }
  return iso_date_text(Date{year, month, day});
}

}  // namespace arbill::ledger_export
