/*
 * Form checks on typed sign-in values, built on the shared code and date helpers.
 */
#include "sign_in_checks.hpp"

#include "company_code.hpp"
#include "dates.hpp"

namespace arbill::menu {

bool company_code_valid(std::string_view code, bool kept_default) {
  // Typed in by hand, the placeholder goes on to the ordinary check.
  if (kept_default && code == kCompanyCodePlaceholder) return false;
  return company_code_well_formed(code);
}

std::optional<std::string> normalised_date(std::string_view typed) {
  std::optional<Date> date = parse_date(typed);
  if (!date) return std::nullopt;
  return date_text(*date);
}

}  // namespace arbill::menu
