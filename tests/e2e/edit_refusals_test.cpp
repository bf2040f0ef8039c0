// What edit accounts refuses, each with its message, and that a run of
// refusals leaves every company file as it was.
#include <gtest/gtest.h>

#include "codec.hpp"
#include "edit_support.hpp"

namespace arbill::e2e {
namespace {

GlAccount account(int number, const std::string& name) {
  GlAccount a;
  a.number = number;
  a.name = name;
  return a;
}

Customer customer(int number, const std::string& billing, double payment, double balance) {
  Customer c;
  c.number = number;
  c.name = "Customer " + std::to_string(number);
  c.finance_charge = "Y";
  c.billing = billing;
  c.payment = payment;
  c.amounts[amount_slot::kAged0] = balance;
  return c;
}

// Accounts 1000, 1100 (the receivables account), 2000 and 4000; charge 7 on
// 4000; presets 4000 and 1000; customers 12 with a balance, 20 of type P,
// 30 named by an entry not yet posted, which also names account 2000.
void arrange_company(const TestInstallation& installation) {
  make_company(installation, [](CompanyBooks& books) {
    for (auto [number, name] : {std::pair{1000, "Cash"}, {1100, "Receivables"}, {2000, "Notes"},
                                {4000, "Sales"}})
      books.add_account(account(number, name));
    RepetitiveCharge service;
    service.code = 7;
    service.account = 4000;
    service.amount = 2500;
    service.description = "Monthly Service";
    books.add_charge(service);
    books.add_customer(customer(12, "F", 5000, 10000));
    books.add_customer(customer(20, "P", 7, 0));
    books.add_customer(customer(30, "A", 0, 0));
    books.config().numbers[config_number::kReceivables] = 1100;
    books.presets().lists[preset_list::kInvoices] = {4000, kPresetListEnd};
    books.presets().lists[preset_list::kReceipts] = {1000, kPresetListEnd};
  });
  NewEntry receipt;
  receipt.type = entry_type::kCashReceipt;
  receipt.date = 860120;
  receipt.first_of_batch = true;
  receipt.customer = 30;
  receipt.lines = {{2000, 1500}};
  append_journal_entry(installation, receipt);
}

// Each step: keys from the screen named, then the refusal's message (a snap
// shows it, Enter takes it away).
struct Step {
  std::string keys;
  std::string message;
};

std::string keys_of(const std::vector<Step>& steps) {
  std::string keys;
  for (const auto& step : steps) keys += step.keys + (step.message.empty() ? "" : "{SNAP}{ENTER}");
  return keys;
}

std::vector<std::string> messages_expected(const std::vector<Step>& steps) {
  std::vector<std::string> messages;
  for (const auto& step : steps)
    if (!step.message.empty()) messages.push_back(step.message);
  return messages;
}

const std::string kDelete = "{ENTER}D{ENTER}Y{ENTER}";

TEST(EditRefusals, EachRefusalHasItsMessageAndTheFilesStayAsTheyWere) {
  TestInstallation installation(menu_conf());
  arrange_company(installation);
  std::map<std::string, std::string> before = company_files(installation);
  std::vector<Step> steps = {
      {"9{ENTER}", "Invalid Selection"},
      // G/L accounts.
      {"2{ENTER}0{ENTER}", "Invalid Account Number"},
      {"1100" + kDelete, "Account In Use"},  // the receivables control account
      {"4000" + kDelete, "Account In Use"},  // the charge's account and an invoice preset
      {"1000" + kDelete, "Account In Use"},  // a receipts preset
      {"2000" + kDelete, "Account Has Entries"},
      {"5000{ENTER}{ENTER}", "Name Required"},
      {"{F1}{F1}", ""},
      // Repetitive charges.
      {"3{ENTER}7" + kDelete, "Charge In Use"},
      {"8{ENTER}Late Fee{ENTER}9999{ENTER}", "Invalid Account Number"},
      {"4000{ENTER}0{ENTER}", "Invalid Amount"},
      {"{F1}{F1}", ""},
      // Customers.
      {"4{ENTER}12" + kDelete, "Balance Not Zero"},
      {"30" + kDelete, "Customer Has Entries"},
      {"50{ENTER}New Co{ENTER}{ENTER}{ENTER}{ENTER}12345{ENTER}", "Invalid Telephone Number"},
      // The field takes 12 characters: "(217) 555-01" is what is left.
      {"(217) 555-0199{ENTER}", "Invalid Telephone Number"},
      {"{ENTER}Y{ENTER}X{ENTER}", "Invalid Billing Type"},
      {"P{ENTER}9{ENTER}", "Invalid Charge Code"},
      {"{F1}{F1}", ""},
      // The configuration: the first page kept, then the ledger page.
      {"1{ENTER}" + std::string("{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}") +
           "{ENTER}{ENTER}{ENTER}9999{ENTER}",
       "Invalid Account Number"},
      // A configured receivables account cannot be taken away again.
      {"0{ENTER}", "Invalid Account Number"},
      {"{ENTER}{ENTER}{ENTER}101{ENTER}", "Invalid Rate"},
      {"{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}0{ENTER}", "Invalid Interval"},
      {"{ENTER}13{ENTER}", "Invalid Month"},
      {"{F1}", ""},
      // Preset lists: the first invoice line shows 4000.
      {"5{ENTER}9999{ENTER}", "Invalid Account Number"},
      {"4000{ENTER}4000{ENTER}", "Account Already Listed"},
      {"{F1}", ""},
  };
  RunResult run = installation.run(edit_accounts_keys() + keys_of(steps) + "{SNAP}{F1}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(messages_of(run), messages_expected(steps)) << all_snaps(run);
  // Back at the edit menu at the end, then back to the menu with END.
  EXPECT_EQ(run.snaps[run.snaps.size() - 2].row(4), centred(" Edit Accounts Menu "))
      << all_snaps(run);
  EXPECT_EQ(run.last().at(21, 6, 20), "Command Queue: Empty") << run.last().text();
  EXPECT_EQ(company_files(installation), before);
}

TEST(EditRefusals, AFullDirectoryTakesNoMoreItems) {
  TestInstallation installation(menu_conf());
  // 4229 accounts and position 0 fill a directory of 4230 entries.
  make_company(installation, [](CompanyBooks& books) {
    for (int number = 1; number <= 4229; ++number) books.add_account(account(number, "Account"));
  });
  std::map<std::string, std::string> before = company_files(installation);
  // The new number is refused at once, before its screen is typed; an item
  // already listed still opens.
  RunResult run = installation.run(edit_accounts_keys() +
                                   "{SNAP}2{ENTER}5000{ENTER}{SNAP}{ENTER}{F1}4{ENTER}12{ENTER}"
                                   "{SNAP}{ENTER}{F1}2{ENTER}7{ENTER}{SNAP}{F1}{F1}{F1}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(messages_of(run), (std::vector<std::string>{"Directory Full", "Directory Full"}))
      << all_snaps(run);
  EXPECT_NE(run.snaps[0].row(16).find("Room for: 0"), std::string::npos) << run.snaps[0].text();
  for (int i : {1, 2}) EXPECT_EQ(run.snaps[i].text().find("New "), std::string::npos) << i;
  EXPECT_NE(run.snaps[3].text().find("Account Name"), std::string::npos) << run.snaps[3].text();
  EXPECT_EQ(company_files(installation), before);
}

TEST(EditRefusals, APasswordSignInWouldTakeForNoPasswordIsRefused) {
  TestInstallation installation(menu_conf());
  make_company(installation, [](CompanyBooks& books) {
    books.config().password = pad_right(scramble_password("SECRET"), 6);
  });
  // "lgptqu" scrambles into the marker that lets every password in; a single
  // blank is how the operator asks for no password.
  std::string enters;
  for (int field = 0; field < 5 + 14 + 1; ++field) enters += "{ENTER}";  // the rest and OK
  RunResult run = installation.run(edit_accounts_keys("secret") +
                                   "1{ENTER}{ENTER}lgptqu{ENTER}{SNAP}{ENTER} {ENTER}" + enters +
                                   "{F1}" + sign_in_keys(kEditCode, "ANYTHING") +
                                   "72{ENTER}1{ENTER}{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(messages_of(run), std::vector<std::string>{"Invalid Password"}) << all_snaps(run);
  EXPECT_EQ(dump_section(company_dump(installation), "A-ACME01.CNF").at(2),
            "  password \"KEMPLO\"");
  EXPECT_EQ(run.last().row(4), centred(" Edit Accounts Menu ")) << "any password signs in now";
}

}  // namespace
}  // namespace arbill::e2e
