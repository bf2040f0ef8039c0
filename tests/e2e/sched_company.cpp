/*
 * Collects accounts, repetitive charges and customers in memory and then writes them out in one
 * call as the files a program run reads. The add calls only append to lists, so they and any
 * change to the configuration have to come before write(). Record numbers are worked out twice
 * from list positions, once for the data files and once for the directory, and both places must
 * use the same formula. A DOS error becomes an exception, so a half-written company stops the
 * test.
 */
#include "sched_company.hpp"

#include <stdexcept>

#include "company_fixture.hpp"
#include "dos_files.hpp"
#include "edit_support.hpp"
#include "files/company_files.hpp"
#include "files/directory.hpp"
#include "files/status_file.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {

namespace {

constexpr char kDrive = 'C';
constexpr int kReportFile = 4;

void check(int error, const std::string& what) {
  if (error != 0) throw std::runtime_error(what + ": DOS error " + std::to_string(error));
}

std::string file(CompanyFileKind kind) { return company_file_name(kDrive, kEditCode, kind); }

// Writes each item at its record, k-th of its list at first + span * k.
template <typename File, typename Item>
void write_items(CompanyFileKind kind, const std::vector<Item>& items, int span) {
  // An empty list still leaves a created and committed file with no items in it, as the empty
  // company needs.
  File data;
  check(dos::create(file(kind)), "create");
  check(data.open(file(kind)), "open");
  for (size_t k = 0; k < items.size(); ++k)
    check(data.write(1 + span * static_cast<int>(k), items[k]), "write");
  check(commit_files(data), "write");
}

}  // namespace

// The reference points into accounts_, and the next add_account may move the vector's storage, so
// finish with it before adding another. The other two add methods work the same way.
GlAccount& SchedCompany::add_account(int number, const std::string& name) {
  GlAccount account;
  account.number = number;
  account.name = name;
  accounts_.push_back(account);
  return accounts_.back();
}

RepetitiveCharge& SchedCompany::add_charge(int code, const std::string& description, int account,
                                           double amount) {
  RepetitiveCharge charge;
  charge.code = code;
  charge.description = description;
  charge.account = account;
  charge.amount = amount;
  charges_.push_back(charge);
  return charges_.back();
}

Customer& SchedCompany::add_customer(int number, const std::string& name,
                                     const std::string& billing) {
  Customer customer;
  customer.number = number;
  customer.name = name;
  customer.billing = billing;
  customer.finance_charge = "Y";
  customer.records.first.fill(' ');
  customer.records.second.fill(' ');
  customers_.push_back(customer);
  return customers_.back();
}

void SchedCompany::write() {
  write_system_config(installation_, kReportFile);
  make_company(installation_);
  CompanyConfig config = config_;
  config.password = no_password_marker();
  check(write_company_config(file(CompanyFileKind::kConfiguration), config), "configuration");

  write_items<GlAccountFile>(CompanyFileKind::kGlAccounts, accounts_, 1);
  write_items<RepetitiveChargeFile>(CompanyFileKind::kRepetitiveCharges, charges_, 1);
  CustomerFile customers;
  // Opened without dos::create, unlike the two lists above, so make_company has to run first and
  // leave this file.
  check(customers.open(file(CompanyFileKind::kCustomers)), "customers");
  // Each customer takes two records: the first three start at 1, 3 and 5.
  for (size_t k = 0; k < customers_.size(); ++k)
    check(customers.write(1 + 2 * static_cast<int>(k), customers_[k], true), "customer");
  check(commit_files(customers), "customers");

  // Entry 0 is a filler, so the lists begin at index 1. Nothing is sorted here: the order of the
  // add calls is the order in the directory.
  std::vector<DirectoryEntry> entries = {{0, 0}};
  for (size_t k = 0; k < accounts_.size(); ++k)
    entries.push_back({accounts_[k].number, 1 + static_cast<int>(k)});
  for (size_t k = 0; k < charges_.size(); ++k)
    entries.push_back({charges_[k].code, 1 + static_cast<int>(k)});
  for (size_t k = 0; k < customers_.size(); ++k)
    entries.push_back({customers_[k].number, 1 + 2 * static_cast<int>(k)});
  // Each end is one past its list. With 4 accounts, 2 charges and 5 customers the ends are 5, 7
  // and 12, and bounds is 1, 5, 5, 7, 7, 12, 12.
  int accounts_end = 1 + static_cast<int>(accounts_.size());
  int charges_end = accounts_end + static_cast<int>(charges_.size());
  int customers_end = charges_end + static_cast<int>(customers_.size());
  DirectoryBounds bounds = {1,           accounts_end,  accounts_end, charges_end,
                            charges_end, customers_end, customers_end};
  check(save_directory_image(file(CompanyFileKind::kDirectoryImage), Directory(entries, bounds)),
        "directory");
  CompanyStatus status = new_company_status();
  status.bounds = bounds;
  check(write_status(file(CompanyFileKind::kStatus), status), "status");
}

std::string sched_keys(const std::vector<std::string>& commands) {
  return sign_in_keys(kEditCode, "") + queue_keys(commands) + run_and_answer_caution(commands);
}

}  // namespace arbill::e2e
