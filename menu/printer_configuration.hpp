// The rule of the printer configuration's control characters field.
#pragma once

#include <string_view>
#include <vector>

namespace arbill::menu {

// "NONE" (any case) clears the codes; otherwise decimal codes separated by
// commas, of which the first five count. False, with codes unchanged, for a
// code above 255 or a part that is no code.
bool parse_control_characters(std::string_view typed, std::vector<int>& codes);

}  // namespace arbill::menu
