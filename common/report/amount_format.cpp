#include "amount_format.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace arbill {

namespace {

constexpr const char* kTooLarge = "**** ";

std::string right_aligned(const std::string& text) {
  if (static_cast<int>(text.size()) >= kAmountWidth) return text.substr(text.size() - kAmountWidth);
  return std::string(kAmountWidth - text.size(), ' ') + text;
}

}  // namespace

// Built from the right in one buffer of blanks: the sign place, the cents,
// the point, then the whole part three digits at a time with a comma before
// each group; the string is made once, of its fifteen characters. An amount
// below a unit shows no leading zero (".05"). Only the largest amount has
// twelve digits, more than the comma groups hold in fifteen places: it is
// shown without commas rather than losing its leading digit.
std::string format_amount(double cents) {
  if (!(std::fabs(cents) <= kLargestAmount)) return right_aligned(kTooLarge);
  double rounded = std::floor(cents + 0.5);
  int64_t whole = static_cast<int64_t>(rounded);
  uint64_t magnitude = static_cast<uint64_t>(whole < 0 ? -whole : whole);
  // Fifteen places hold the longest amount ("999,999,999.99-" or
  // "1000000000.00-"): the buffer is exactly the column.
  char shown[kAmountWidth];
  std::memset(shown, ' ', sizeof shown);
  char* at = shown + sizeof shown;
  *--at = whole < 0 ? '-' : ' ';
  unsigned hundredths = static_cast<unsigned>(magnitude % 100);
  *--at = static_cast<char>('0' + hundredths % 10);
  *--at = static_cast<char>('0' + hundredths / 10);
  *--at = '.';
  uint64_t units = magnitude / 100;
  if (magnitude >= 100000000000ULL) {
    for (; units > 0; units /= 10) *--at = static_cast<char>('0' + units % 10);
  } else {
    for (; units >= 1000; units /= 1000) {
      unsigned group = static_cast<unsigned>(units % 1000);
      *--at = static_cast<char>('0' + group % 10);
      *--at = static_cast<char>('0' + group / 10 % 10);
      *--at = static_cast<char>('0' + group / 100);
      *--at = ',';
    }
    for (; units > 0; units /= 10) *--at = static_cast<char>('0' + units % 10);
  }
  return std::string(shown, sizeof shown);
}

}  // namespace arbill
