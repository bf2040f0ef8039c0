// The pieces of a CSV file that every file written for the host shares: a
// row of fields, and an amount as units and cents. Apart from the lists'
// files, so that a program writing CSV of its own (the PDF printer's
// index) takes them without the company files.
#include <cmath>
#include <cstdio>

#include "files/csv_accounts.hpp"

namespace arbill {

std::string csv_line(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    const std::string& field = fields[i];
    bool quote = field.find_first_of(",\"\r\n") != std::string::npos ||
                 (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (i > 0) line.push_back(kCsvComma);
    if (!quote) {
      line += field;
      continue;
    }
    line.push_back(kCsvQuote);
    for (char c : field) {
      if (c == kCsvQuote) line.push_back(kCsvQuote);
      line.push_back(c);
    }
    line.push_back(kCsvQuote);
  }
  return line + "\r\n";
}

std::string csv_amount(double cents) {
  double whole = std::nearbyint(cents);
  double magnitude = std::fabs(whole);
  char text[40];
  std::snprintf(text, sizeof text, "%s%.0f.%02d", whole < 0 ? "-" : "", std::floor(magnitude / 100),
                static_cast<int>(std::fmod(magnitude, 100)));
  return text;
}

}  // namespace arbill
