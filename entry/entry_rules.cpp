// The forms of numbers typed into the text fields of batch entry.
#include "entry_rules.hpp"

#include "codec.hpp"

namespace arbill::entry {

bool is_plain_whole_number(std::string_view text, size_t max_digits) {
  if (text.empty() || text[0] == '0') return false;
  if (max_digits != 0 && text.size() > max_digits) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string field_text(std::string_view typed) {
  std::string text = to_upper(typed);
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  // Trailing blanks are what the stored text is padded with anyway.
  return rtrim(text.substr(start));
}

}  // namespace arbill::entry
