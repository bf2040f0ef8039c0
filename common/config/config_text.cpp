/*
 * Converts numbers to and from the text items of the configuration files and hands out a file's
 * lines in order. ItemReader's number and decimal both go through text, so each call uses up one
 * line, even when that line holds no number.
 */
#include "config_text.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "ui.hpp"

namespace arbill {

std::string number_item(double value) {
  // Always a plain decimal, never an exponent, so that the readers, which
  // take nothing else, read back whatever was written.
  char text[400];
  if (value == std::floor(value)) {
    std::snprintf(text, sizeof text, "%.0f", value);
  } else {
    std::snprintf(text, sizeof text, "%.15f", value);
    char* end = text + std::strlen(text);
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;  // a fraction below the fifteenth place
    *end = '\0';
  }
  std::string result = text;
  // Minus zero and a negative fraction too small for fifteen places, such as -1e-16, both arrive
  // here as "-0" and are written as " 0".
  if (result == "-0") result = "0";
  return value >= 0 || result == "0" ? " " + result : result;
}

double item_number(std::string_view text) { return numeric_value(text); }

bool decimal_item(std::string_view text, double& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  size_t digits = 0;
  bool point = false;
  for (; i < text.size() && text[i] != ' '; ++i) {
    if (text[i] >= '0' && text[i] <= '9')
      ++digits;
    else if (text[i] == '.' && !point)
      point = true;
    else
      return false;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  // After the digits only blanks may follow: " -12.5 " passes, while "1 2" stops at the 2 and is
  // refused, as is a lone sign or point.
  if (digits == 0 || i != text.size()) return false;
  value = numeric_value(text);
  return true;
}

ItemReader::Read ItemReader::decimal(double& out) {
  std::string item;
  if (!text(item)) return Read::kEnd;
  return decimal_item(item, out) ? Read::kNumber : Read::kNotANumber;
}

bool ItemReader::text(std::string& out) {
  if (at_end()) return false;
  out = lines_[next_++];
  return true;
}

bool ItemReader::number(double& out) {
  std::string item;
  if (!text(item)) return false;
  out = item_number(item);
  return true;
}

}  // namespace arbill
