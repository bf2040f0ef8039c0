#include "amount_format.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace arbill {

namespace {

constexpr const char* kTooLarge = "**** ";

std::string right_aligned(const std::string& text) {
  if (static_cast<int>(text.size()) >= kAmountWidth) return text.substr(text.size() - kAmountWidth);
  return std::string(kAmountWidth - text.size(), ' ') + text;
}

}  // namespace

// Built from the right in one buffer: the sign place, the cents, the
// point, then the whole part with a comma before every three digits, then
// blanks; the string is made once, of its fifteen characters. An amount
// below a unit shows no leading zero (".05"). Only the largest amount has
// twelve digits, more than the comma groups hold in fifteen places: it is
// shown without commas rather than losing its leading digit.
std::string format_amount(double cents) {
  if (!(std::fabs(cents) <= kLargestAmount)) return right_aligned(kTooLarge);
  double rounded = std::floor(cents + 0.5);
  int64_t whole = static_cast<int64_t>(rounded);
  uint64_t magnitude = static_cast<uint64_t>(whole < 0 ? -whole : whole);
  bool commas = magnitude < 100000000000ULL;
  // Fifteen places hold the longest amount ("999,999,999.99-" or
  // "1000000000.00-"); the room before them is never reached.
  char shown[kAmountWidth + 8];
  int at = sizeof shown;
  shown[--at] = whole < 0 ? '-' : ' ';
  shown[--at] = static_cast<char>('0' + magnitude % 10);
  magnitude /= 10;
  shown[--at] = static_cast<char>('0' + magnitude % 10);
  magnitude /= 10;
  shown[--at] = '.';
  for (int in_group = 0; magnitude > 0; ++in_group) {
    if (in_group == 3) {
      if (commas) shown[--at] = ',';
      in_group = 0;
    }
    shown[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  int first = static_cast<int>(sizeof shown) - kAmountWidth;
  for (int k = first; k < at; ++k) shown[k] = ' ';
  int begin = std::min(first, at);
  return std::string(shown + begin, sizeof shown - static_cast<size_t>(begin));
}

}  // namespace arbill
