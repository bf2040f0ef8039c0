/*
 * Builds a GaConfig from the lines of a text file: the reader fetches the lines and hands them to
 * the parser, which takes the name first and the numbers in order.
 */
#include "files/ga_config.hpp"

#include "config/company_config.hpp"
#include "config/config_text.hpp"
#include "dos_files.hpp"
#include "files/status_file.hpp"

namespace arbill {

int parse_ga_config(std::vector<std::string> lines, GaConfig& config) {
  ItemReader items(std::move(lines));
  GaConfig read;
  std::string line;
  if (!items.text(line)) return kInputPastEnd;
  read.name = line.substr(0, line.find(kCompanyLineSeparator));
  for (double& number : read.numbers)
    if (!items.number(number)) return kInputPastEnd;
  // Assigned last, so a failed parse leaves the caller's config as it was.
  config = std::move(read);
  return dos::kOk;
}

int read_ga_config(const std::string& dos_name, GaConfig& config) {
  std::vector<std::string> lines;
  if (int error = dos::read_lines(dos_name, lines)) return error;
  return parse_ga_config(std::move(lines), config);
}

}  // namespace arbill
