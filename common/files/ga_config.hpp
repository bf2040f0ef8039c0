// The general-accounting company's configuration "G-<code>.CNF": a text
// file of CR LF lines. Line 1 is the company name (its password follows a
// character 20); then the numbers 0..18, one a line; then as many text
// lines as number 10 says. The transfer reads the name and the numbers.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace arbill {

namespace ga_config_number {
constexpr int kConfigured = 1;  // 0 until the company has been configured
constexpr int kTextLines = 10;  // the text lines after the numbers
constexpr int kCount = 19;
}  // namespace ga_config_number

struct GaConfig {
  std::string name;
  std::array<double, ga_config_number::kCount> numbers{};
  bool configured() const { return numbers[ga_config_number::kConfigured] != 0; }
};

// From the lines of the file; 0, or the input-past-end error when the file
// ends before its numbers do.
int parse_ga_config(std::vector<std::string> lines, GaConfig& config);
// A DOS error number or 0.
int read_ga_config(const std::string& dos_name, GaConfig& config);

}  // namespace arbill
