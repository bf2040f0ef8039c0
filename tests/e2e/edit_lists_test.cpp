// Changing and deleting items on the list screens: a change rewrites the
// item in place, a deletion closes the gap in its list and the later lists
// move down, and a customer with entries keeps its opening balance.
#include <gtest/gtest.h>

#include "edit_support.hpp"

namespace arbill::e2e {
namespace {

void arrange(const TestInstallation& installation) {
  make_company(installation, [](CompanyBooks& books) {
    for (auto [number, name] : {std::pair{1000, "Cash"}, {1100, "Receivables"}, {4000, "Sales"}}) {
      GlAccount account;
      account.number = number;
      account.name = name;
      books.add_account(account);
    }
    RepetitiveCharge service;
    service.code = 7;
    service.account = 4000;
    service.amount = 2500;
    service.description = "Monthly Service";
    books.add_charge(service);
    for (int number : {12, 20, 30}) {
      Customer customer;
      customer.number = number;
      customer.name = "Customer " + std::to_string(number);
      customer.finance_charge = "Y";
      customer.billing = "F";
      customer.payment = 5000;
      if (number == 20) {
        customer.amounts[amount_slot::kAged0] = 7500;
        customer.last_date = 770101;  // before the years a date is typed in
      }
      books.add_customer(customer);
    }
  });
  // Customer 20 has a receipt waiting to be posted, on account 1100.
  NewEntry receipt;
  receipt.type = entry_type::kCashReceipt;
  receipt.date = 860120;
  receipt.first_of_batch = true;
  receipt.customer = 20;
  receipt.lines = {{1100, 1500}};
  append_journal_entry(installation, receipt);
}

TEST(EditLists, ChangesRewriteInPlaceAndDeletionsCloseTheGap) {
  TestInstallation installation(menu_conf());
  arrange(installation);
  std::string journal_before = company_files(installation).at("A-ACME01.J");
  std::string keys = edit_accounts_keys();
  // The account's name, then account 1000 deleted (nothing names it).
  keys += "2{ENTER}1100{ENTER}{ENTER}Accounts Receivable{ENTER}{ENTER}";
  keys += "4000{ENTER}{ENTER}{ENTER}{ENTER}1000{ENTER}D{ENTER}Y{ENTER}{SNAP}{F1}";
  // Customer 12 becomes a type P customer of charge 7: the minimum payment
  // gives way to the charge code. Its name is kept with Enter.
  keys +=
      "4{ENTER}12{ENTER}C{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}P{ENTER}{SNAP}7{ENTER}"
      "{F1}";
  keys += "12{ENTER}C{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}P{ENTER}7{ENTER}";
  for (int field = 0; field < 1 + 5 + 7 + 1; ++field) keys += "{ENTER}";  // category .. date
  keys += "{ENTER}";  // OK
  // Customer 20 has an entry: its balances are shown, not asked; the first
  // figure asked after the category is F.C. YTD. Enter on its last
  // transaction date keeps 01/01/77, which typed would be 2077.
  keys += "20{ENTER}C{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{SNAP}"
          "125{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}";
  // Customer 30 deleted; then the list.
  keys += "30{ENTER}D{ENTER}Y{ENTER}{SNAP}{F1}{F1}";
  RunResult run = installation.run(keys);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(messages_of(run), std::vector<std::string>{}) << all_snaps(run);
  ASSERT_GE(run.snaps.size(), 4u);
  EXPECT_EQ(run.snaps[0].at(7, 6, 31), "1100    Accounts Receivable    ") << run.snaps[0].text();
  EXPECT_EQ(run.snaps[0].at(8, 6, 13), "4000    Sales");
  EXPECT_EQ(run.snaps[0].at(9, 6, 10), "          ");
  EXPECT_EQ(run.snaps[1].at(12, 2, 21), "Charge Code :        ") << run.snaps[1].text();
  EXPECT_EQ(run.snaps[2].at(14, 2, 21), "Balance (has entries)") << run.snaps[2].text();
  EXPECT_EQ(run.snaps[2].at(15, 16, 5), "75.00");
  EXPECT_EQ(run.snaps[3].at(8, 6, 14), "  20    Custom") << run.snaps[3].text();
  EXPECT_EQ(run.snaps[3].at(9, 6, 4), "    ");

  std::string dump = company_dump(installation);
  EXPECT_EQ(lines_with(dump_section(dump, "A-ACME01.X"), "  list "),
            (std::vector<std::string>{"  list 0 G/L accounts: positions 1-2, keys 1100 4000",
                                      "  list 1 repetitive charges: positions 3-3, keys 7",
                                      "  list 2 customers: positions 4-5, keys 12 20"}))
      << dump;
  EXPECT_EQ(lines_with(dump_section(dump, "A-ACME01.S"), "bounds"),
            std::vector<std::string>{"  bounds 1 3 3 4 4 6 6"});
  std::vector<std::string> customers = dump_section(dump, "A-ACME01.CL");
  EXPECT_EQ(lines_with(customers, "billing type"),
            (std::vector<std::string>{
                "    finance charge \"Y\", billing type \"P\", payment field 7",
                "    finance charge \"Y\", billing type \"F\", payment field 5000"}));
  EXPECT_EQ(lines_with(customers, "amounts"),
            (std::vector<std::string>{"    amounts 0 0 0 0 0 0 0 0 0 0",
                                      "    amounts 7500 0 0 0 125 0 0 0 0 0"}));
  EXPECT_EQ(lines_with(customers, "last transaction 770101"),
            std::vector<std::string>{"    category \"\", last transaction 770101 (01/01/77)"});
  EXPECT_EQ(
      lines_with(dump_section(dump, "A-ACME01.L"), "): account 1100"),
      std::vector<std::string>{"  record 2 (position 1): account 1100 \"Accounts Receivable\""});
  EXPECT_EQ(company_files(installation).at("A-ACME01.J"), journal_before);
}

}  // namespace
}  // namespace arbill::e2e
