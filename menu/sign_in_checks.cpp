/*
 * Checks the company code and the date typed at sign-in. Both functions turn down an untouched
 * placeholder before looking at the form. The date is put into shape first, then tested.
 */
#include "sign_in_checks.hpp"

#include "company_code.hpp"
#include "dates.hpp"

namespace arbill::menu {

namespace {

constexpr std::string_view kDatePlaceholder = "MM/DD/YY";
constexpr int kCenturyBase = 1900;
constexpr int kFirstYear = 80;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 when either character is not a digit. The caller makes sure that at + 1 is inside the
// text.
int two_digit_number(std::string_view text, size_t at) {
  if (!is_digit(text[at]) || !is_digit(text[at + 1])) return -1;
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

}  // namespace

bool company_code_valid(std::string_view code, bool kept_default) {
  if (kept_default && code == kCompanyCodePlaceholder) return false;
  return company_code_well_formed(code);
}

std::optional<std::string> normalised_date(std::string_view typed) {
  if (typed == kDatePlaceholder) return std::nullopt;
  std::string text = date_in_shape(typed);
  if (text.size() != 8 || text[2] != '/' || text[5] != '/') return std::nullopt;
  int month = two_digit_number(text, 0), day = two_digit_number(text, 3),
      year = two_digit_number(text, 6);
  // The year test also catches the -1 of a bad year: 79 is refused, 80 becomes 1980.
  if (month < 0 || day < 0 || year < kFirstYear) return std::nullopt;
  if (!is_calendar_date(kCenturyBase + year, month, day)) return std::nullopt;
  return text;
}

}  // namespace arbill::menu
