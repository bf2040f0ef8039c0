// The company code: six characters naming a company's files on its data
// drive ("A-" or "G-" + code + extension), so nothing but letters, digits
// and "-" may be in it.
#pragma once

#include <string_view>

namespace arbill {

// The placeholder the sign-in shows before a company is chosen.
constexpr std::string_view kCompanyCodePlaceholder = "XXXXXX";

// Six characters, the first a letter A-Z, each a letter A-Z, a digit or "-".
bool company_code_well_formed(std::string_view code);

// A code a company can be given or named by: well formed and never the
// placeholder.
bool company_code_follows_rule(std::string_view code);

}  // namespace arbill
