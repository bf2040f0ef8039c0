// The operator's END and FLUSH while finance charges or repetitive charges
// list their customers: the list ends with the termination footer and
// nothing of the command is written, so the command may run again.
#include <gtest/gtest.h>

#include <cstdio>

#include "files/repetitive_charge_file.hpp"
#include "posting/posting.hpp"
#include "posting_test_support.hpp"

namespace arbill::posting {
namespace {

using testing::company_file;
using testing::must_be_ok;
using testing::PostingSession;
using testing::TempDrives;

constexpr const char* kTerminated = " ** TERMINATED BY OPERATOR **";

// A posted balance-forward company with finance charges at 1.50 % and a
// repetitive charge; three customers of billing type "P" on that charge,
// each 100.00 overdue. Account 4500 at position 1, charge 1 at 2,
// customers 101-103 at 3-5.
class PostingChargesKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    DirectoryBounds bounds = {1, 2, 2, 3, 3, 6, 6};
    Directory directory({{0, 0}, {4500, 1}, {1, 1}, {101, 1}, {102, 3}, {103, 5}}, bounds);
    CompanyStatus status = new_company_status();
    status.bounds = bounds;
    status.set_item(status_item::kJournalState, journal_state::kPosted);
    must_be_ok(write_status(company_file(CompanyFileKind::kStatus), status), "status");
    CompanyConfig config = new_company_config("KEMPLO");
    config.name = "Acme Supplies";
    config.numbers[config_number::kFinanceCharge] = 4500;
    config.numbers[config_number::kRate1] = 150;
    must_be_ok(write_company_config(company_file(CompanyFileKind::kConfiguration), config),
               "configuration");

    GlAccountFile accounts;
    must_be_ok(accounts.open(company_file(CompanyFileKind::kGlAccounts)), "accounts");
    GlAccount account;
    account.number = 4500;
    must_be_ok(accounts.write(1, account), "account");
    must_be_ok(commit_files(accounts), "accounts");
    RepetitiveChargeFile charges;
    must_be_ok(charges.open(company_file(CompanyFileKind::kRepetitiveCharges)), "charges");
    RepetitiveCharge charge;
    charge.code = 1;
    charge.account = 4500;
    charge.amount = 1000;
    must_be_ok(charges.write(1, charge), "charge");
    must_be_ok(commit_files(charges), "charges");
    CustomerFile customers;
    must_be_ok(customers.open(company_file(CompanyFileKind::kCustomers)), "customers");
    for (int k = 0; k < 3; ++k) {
      Customer customer;
      customer.number = 101 + k;
      customer.name = "Customer " + std::to_string(k);
      customer.billing = "P";
      customer.payment = 1;
      customer.amounts[amount_slot::kAged1] = 10000;
      must_be_ok(customers.write(2 * k + 1, customer), "customer");
    }
    must_be_ok(commit_files(customers), "customers");
    must_be_ok(dos::create(company_file(CompanyFileKind::kJournal)), "journal");
    posting.load_directory(directory);
  }

  // F1 or F2 at a poll of the report layer after the heading's seven lines
  // and the first customer's.
  void press_during_the_list(int polls, int function_key) {
    for (int i = 0; i < polls; ++i) posting.console.poll_keys.push_back('x');
    posting.console.poll_keys.push_back(0);
    posting.console.poll_keys.push_back(58 + function_key);
  }

  std::vector<std::string> report() const {
    std::string all = drives.read('C', "A-ACME01.RPT");
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at; (at = all.find("\r\n", start)) != std::string::npos; start = at + 2)
      lines.push_back(all.substr(start, at - start));
    return lines;
  }

  std::string company_files() const {
    std::string bytes;
    for (const char* name : {"A-ACME01.S", "A-ACME01.J", "A-ACME01.CL", "A-ACME01.L"})
      bytes += drives.read('C', name) + "|";
    return bytes;
  }

  TempDrives drives;
  PostingSession posting;
};

TEST_F(PostingChargesKeys, EndOrFlushWhileTheCustomersPrintWritesNothing) {
  struct Case {
    const char* name;
    int command;
    int polls;  // before the key: the heading, then some of the customers' lines
    int function_key;
  };
  for (const Case& c : {Case{"finance charges, END", command::kFinanceCharges, 9, 1},
                        Case{"finance charges, FLUSH", command::kFinanceCharges, 11, 2},
                        Case{"repetitive charges, END", command::kRepetitiveCharges, 8, 1},
                        Case{"repetitive charges, FLUSH", command::kRepetitiveCharges, 9, 2}}) {
    SCOPED_TRACE(c.name);
    std::remove(drives.path('C', "A-ACME01.RPT").c_str());
    std::string before = company_files();
    posting.set_queue(c.command, {command::kPostLedger});
    press_during_the_list(c.polls, c.function_key);
    EXPECT_EQ(posting.run(run_current_command), "QRN");

    EXPECT_EQ(company_files(), before);
    std::vector<std::string> lines = report();
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines[62], std::string(41, ' ') + kTerminated);
    Session session = posting.session();
    EXPECT_EQ(session.queue_entry(0).command, c.function_key == 2 ? 0 : command::kPostLedger);
  }
}

}  // namespace
}  // namespace arbill::posting
