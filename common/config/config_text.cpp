#include "config_text.hpp"

#include <cmath>
#include <cstdio>

#include "ui.hpp"

namespace arbill {

std::string number_item(double value) {
  char text[64];
  if (value == std::floor(value) && std::fabs(value) < 1e15)
    std::snprintf(text, sizeof text, "%.0f", value);
  else
    std::snprintf(text, sizeof text, "%.15g", value);
  std::string result = text;
  if (result == "-0") result = "0";
  return value >= 0 || result == "0" ? " " + result : result;
}

double item_number(std::string_view text) { return numeric_value(text); }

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
