// The company the schedule scenarios print: the files of a new company,
// then G/L accounts, repetitive charges and customers written with the
// common layer's writers as they are given (period totals, balances and
// codes the edit screens would refuse included), in list order.
#pragma once

#include <string>
#include <vector>

#include "config/company_config.hpp"
#include "files/customer_file.hpp"
#include "files/gl_account_file.hpp"
#include "files/repetitive_charge_file.hpp"
#include "harness.hpp"

namespace arbill::e2e {

class SchedCompany {
 public:
  explicit SchedCompany(const TestInstallation& installation) : installation_(installation) {}

  CompanyConfig& config() { return config_; }
  GlAccount& add_account(int number, const std::string& name);
  RepetitiveCharge& add_charge(int code, const std::string& description, int account,
                               double amount);
  Customer& add_customer(int number, const std::string& name, const std::string& billing);

  // Every file of a company on drive C, without a password; the report file
  // destination in the system configuration.
  void write();

 private:
  const TestInstallation& installation_;
  CompanyConfig config_;
  std::vector<GlAccount> accounts_;
  std::vector<RepetitiveCharge> charges_;
  std::vector<Customer> customers_;
};

// Keys from the menu's first screen: sign in, queue the commands, run the
// queue and confirm the print caution.
std::string sched_keys(const std::vector<std::string>& commands);

}  // namespace arbill::e2e
