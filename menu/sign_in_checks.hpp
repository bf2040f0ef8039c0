// The form checks of the sign-in values.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace arbill::menu {

// A company code after conversion to capitals: six characters, a letter
// first, then letters, digits or "-". The placeholder "XXXXXX" is refused
// when it was only kept as the default.
bool company_code_valid(std::string_view code, bool kept_default);

// A typed date made into "MM/DD/YY" ("-" as separator, one-digit parts,
// six digits without separators), or nullopt when it is no real date of
// 1980-2079 (the year read in the window of parse_date). The computer's
// clock is not involved.
std::optional<std::string> normalised_date(std::string_view typed);

}  // namespace arbill::menu
