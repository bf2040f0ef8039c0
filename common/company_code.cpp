/*
 * Tests the shape of a company code before anything else, length first so that an empty code is
 * refused unindexed; the placeholder is itself well formed, so the stricter rule excludes it by
 * name.
 */
#include "company_code.hpp"

namespace arbill {

namespace {

constexpr size_t kCodeLength = 6;

bool is_letter(char c) { return c >= 'A' && c <= 'Z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool company_code_well_formed(std::string_view code) {
  if (code.size() != kCodeLength || !is_letter(code[0])) return false;
  for (char c : code)
    if (!is_letter(c) && !is_digit(c) && c != '-') return false;
  return true;
}

bool company_code_follows_rule(std::string_view code) {
  return company_code_well_formed(code) && code != kCompanyCodePlaceholder;
}

}  // namespace arbill
