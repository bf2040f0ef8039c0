#include "files/status_file.hpp"

#include <cmath>

#include "config/config_text.hpp"
#include "dos_files.hpp"
#include "program.hpp"

namespace arbill {

namespace {

constexpr double kNewCompanyDate = 770101;  // January 1, 1977
constexpr int kMostItems = 255;

double single_precision(double value) { return static_cast<double>(static_cast<float>(value)); }

int bound_value(double number) {
  double rounded = std::nearbyint(number);
  if (rounded > 32767) return 32767;
  if (rounded < -32768) return -32768;
  return static_cast<int>(rounded);
}

}  // namespace

double CompanyStatus::item(int number) const {
  if (number < 1 || number > count()) return 0;
  return items[static_cast<size_t>(number - 1)];
}

int CompanyStatus::item_int(int number) const {
  return static_cast<int>(std::nearbyint(item(number)));
}

void CompanyStatus::set_item(int number, double value) {
  if (number < 1) return;
  if (number > count()) items.resize(static_cast<size_t>(number), 0.0);
  items[static_cast<size_t>(number - 1)] = single_precision(value);
}

bool posted_this_period(const CompanyStatus& status, int flag) {
  int flags = status.item_int(status_item::kPostingFlags);
  return flags == flag || flags == posting_flag::kFinanceCharges + posting_flag::kRepetitiveCharges;
}

CompanyStatus new_company_status() {
  CompanyStatus status;
  status.items.assign(status_item::kNewCompanyCount, 0.0);
  for (int number : {status_item::kCreated, status_item::kLastReceiptsDate,
                     status_item::kLastPostingDate, status_item::kPeriodStart})
    status.set_item(number, kNewCompanyDate);
  status.bounds.fill(1);
  return status;
}

std::vector<std::string> status_lines(const CompanyStatus& status) {
  std::vector<std::string> lines;
  lines.push_back(number_item(status.count()));
  for (double value : status.items) lines.push_back(number_item(value));
  for (int bound : status.bounds) lines.push_back(number_item(bound));
  for (double total : status.totals) lines.push_back(number_item(total));
  return lines;
}

int read_status(const std::string& dos_name, CompanyStatus& status) {
  std::vector<std::string> lines;
  if (int error = dos::read_lines(dos_name, lines)) return error;
  ItemReader reader(std::move(lines));
  CompanyStatus read;
  double count = 0;
  if (!reader.number(count)) return kInputPastEnd;
  if (count < 0 || count > kMostItems || count != std::floor(count))
    return error_code::kDamagedFile;
  read.items.resize(static_cast<size_t>(count));
  for (double& value : read.items) {
    if (!reader.number(value)) return kInputPastEnd;
    value = single_precision(value);
  }
  for (int& bound : read.bounds) {
    double number = 0;
    if (!reader.number(number)) return kInputPastEnd;
    bound = bound_value(number);
  }
  for (double& total : read.totals)
    if (!reader.number(total)) return kInputPastEnd;
  status = std::move(read);
  return dos::kOk;
}

int write_status(const std::string& dos_name, const CompanyStatus& status) {
  return dos::write_lines(dos_name, status_lines(status));
}

}  // namespace arbill
