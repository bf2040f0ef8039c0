#include "amount_format.hpp"

#include <cmath>
#include <cstdint>

namespace arbill {

namespace {

constexpr const char* kTooLarge = "**** ";

std::string right_aligned(const std::string& text) {
  if (static_cast<int>(text.size()) >= kAmountWidth) return text.substr(text.size() - kAmountWidth);
  return std::string(kAmountWidth - text.size(), ' ') + text;
}

std::string padded_left(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Digits and sign place, padded to a whole number of three-character groups:
// commas between the groups of the whole part, the point before the last.
std::string grouped(const std::string& digits_and_sign, size_t groups) {
  std::string padded = padded_left(digits_and_sign, groups * 3);
  std::string result;
  for (size_t g = 0; g < groups; ++g) {
    if (g > 0) result += g == groups - 1 ? "." : ",";
    result += padded.substr(g * 3, 3);
  }
  return result;
}

}  // namespace

std::string format_amount(double cents) {
  if (!(std::fabs(cents) <= kLargestAmount)) return right_aligned(kTooLarge);
  double rounded = std::floor(cents + 0.5);
  int64_t whole = static_cast<int64_t>(rounded);
  std::string text = std::to_string(whole < 0 ? -whole : whole);
  text += whole < 0 ? "-" : " ";
  size_t length = text.size();
  std::string shown;
  if (length == 2) {
    shown = ".0" + text;
  } else if (length == 3) {
    shown = "." + text;
  } else if (length <= 6) {
    shown = grouped(text, 2);
  } else if (length <= 9) {
    shown = grouped(text, 3);
  } else if (length <= 12) {
    shown = grouped(text, 4);
  } else {
    // Only the largest amount itself reaches here: its whole part has ten
    // digits, which the comma groups cannot hold in fifteen places.
    shown = text.substr(0, length - 3) + "." + text.substr(length - 3);
  }
  return right_aligned(shown);
}

}  // namespace arbill
