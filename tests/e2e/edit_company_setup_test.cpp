// A company from create company (71) through edit accounts (72) to the
// invoice entry screen: what the operator types on each screen of 72 is
// what the files hold afterwards.
#include <gtest/gtest.h>

#include "edit_support.hpp"
#include "reports_company_support.hpp"

namespace arbill::e2e {
namespace {

// Each customer has a different billing letter (F, P, A, V), and the payment field after it
// depends on that letter: 5000 for F is stored as a minimum payment, 7 for P as the charge code
// added on the charges screen. Blank entries and empty lists are expected back as zeros or empty
// text. The tests quote these values literally, so a change here must be repeated in them.
const std::vector<TypedCustomer> kCustomers = {
    {12, "Smith Hardware", "1 Elm St", "Suite 5", "Austin TX 78701", "512/555-1234", "Y", "F",
     "5000", "RT", {"10000", "2000", "", "", "500"}, {"125", "30000", "45000", "3", "14", "1", "2"},
     "01/15/86"},
    {20, "Jones Dental", "9 Oak Ave", "", "", "555-9876", "N", "P", "7", "MD", {}, {}, ""},
    {30, "Cash Only Co", "", "", "", "", "Y", "A", "", "", {}, {}, ""},
    // A date typed as sign-in takes it, its zeros left out, its year of
    // the window.
    {40, "Valley Farms", "Route 2", "", "", "", "Y", "V", "2500", "AG", {"-1500"}, {}, "1/2/27"},
};

// Builds the whole keystroke script for one session of 72. Every {SNAP} adds a screen that the
// tests pick by index, so inserting or moving one shifts the indices after it.
std::string setup_keys() {
  std::string keys = "{SNAP}";
  // Accounts come first because later screens refer to them by number and show their names. 1100
  // is typed before 1000, so entry order and key order differ: the page lists 1000 first, while
  // the ledger file keeps 1100 as record 1.
  keys += "2{ENTER}" + add_account_keys(1100, "Accounts Receivable") +
          add_account_keys(1000, "Cash") + add_account_keys(4000, "Sales") +
          add_account_keys(4100, "Finance Charges") + "{SNAP}{F1}";
  // The charge posts to account 4000, entered just before, and must itself exist before customer
  // 20 names it as charge 7. Its amount 2500 is whole cents, shown as 25.00.
  keys += "3{ENTER}" + add_charge_keys(7, "Monthly Service", 4000, "2500") + "{SNAP}{F1}";
  // The configuration: amounts typed with a point are units and cents,
  // without one whole cents; rates without a point are whole percent.
  keys += "1{ENTER}Acme Supplies{ENTER}secret{ENTER}Acme Supplies Inc.{ENTER}12 Main Street{ENTER}"
          "Austin TX 78701{ENTER}{ENTER}Y{ENTER}"
          "B{ENTER}N{ENTER}Y{ENTER}1100{ENTER}1000{ENTER}4100{ENTER}1.5{ENTER}500.00{ENTER}"
          "1{ENTER}1000{ENTER}5{ENTER}45{ENTER}6{ENTER}N{ENTER}{SNAP}{ENTER}";
  keys += "4{ENTER}";
  for (const auto& customer : kCustomers) keys += add_customer_keys(customer);
  keys += "{SNAP}{F1}";
  // An empty ENTER closes each preset list after its single account, first the invoice list, then
  // the receipt list. The snap comes before the last ENTER, while both lists are still on the
  // screen.
  keys += "5{ENTER}4000{ENTER}{ENTER}1000{ENTER}{ENTER}{SNAP}{ENTER}";
  return keys + "{SNAP}{F1}";
}

// Googletest builds a new fixture for each test, so every test repeats both sessions on its own
// installation: one creates the company, the next fills it in. The tests then compare the snaps of
// the second session and the dump of the files it left.
class EditCompanySetup : public ::testing::Test {
 protected:
  void SetUp() override {
    RunResult created =
        installation.run(sign_in_to('C', kEditCode) + "71{ENTER}acme01{ENTER}Y{ENTER}");
    ASSERT_EQ(created.status, 3) << all_snaps(created);
    // This copy has to be taken before the second session runs; later it would already hold the
    // edits, and the check that the journal and invoice index are unchanged would prove nothing.
    after_create = company_files(installation);
    ASSERT_EQ(after_create.size(), 9u);
    setup = installation.run(edit_accounts_keys() + setup_keys());
    ASSERT_EQ(setup.status, 3) << all_snaps(setup);
    // The tests index snaps 0 to 6 without checking, so a short run must stop here. A fatal
    // failure in SetUp keeps the test body from running.
    ASSERT_GE(setup.snaps.size(), 8u) << all_snaps(setup);
    dump = company_dump(installation);
  }
  TestInstallation installation{menu_conf()};
  std::map<std::string, std::string> after_create;
  RunResult setup;
  std::string dump;
};

// An account name too long for the rest of its row on the ledger page is
// shown whole below the lines, beside the confirmation row; the others,
// which fit, only after their numbers.
TEST_F(EditCompanySetup, TheLedgerPageShowsALongAccountNameWhole) {
  const Snap& ledger = setup.snaps[3];
  // From column 57 an 80-column row has 23 columns left. "1100 Accounts Receivable" needs 24, so
  // it is repeated here in full; "4100 Finance Charges" needs 20 and is not, which leaves row 22
  // empty.
  EXPECT_EQ(ledger.row(20), "    1100 Accounts Receivable") << ledger.text();
  EXPECT_EQ(ledger.row(22), "");
  EXPECT_EQ(ledger.at(10, 57, 9), "1000 Cash");
}

TEST_F(EditCompanySetup, TheScreensShowTheHeadingKeysAndWhatWasEntered) {
  // Snaps follow the script: 0 the menu, 1 accounts, 2 charges, 3 the ledger page, 4 customers, 5
  // presets, 6 the screen after the presets.
  const Snap& menu = setup.snaps[0];
  // The title centred, the command label " 3.72 " ending two columns before the edge.
  EXPECT_EQ(menu.at(0, 0, 72), centred("arbill Small Business Accounting") + std::string(16, ' '))
      << menu.text();
  EXPECT_EQ(menu.at(0, 72, 8), " 3.72   ");
  EXPECT_EQ(menu.row(1), centred("A/R - Edit Accounts"));
  EXPECT_EQ(menu.row(2), centred("Company Code: (C) ACME01"));
  EXPECT_EQ(menu.row(4), centred(" Edit Accounts Menu "));
  EXPECT_EQ(menu.at(24, 23, 7), "F1: END");
  EXPECT_EQ(menu.at(24, 46, 9), "F2: FLUSH");
  // This looks at the whole setup session, not only the menu: no entry on any screen may have
  // raised a message.
  EXPECT_EQ(messages_of(setup), std::vector<std::string>{}) << all_snaps(setup);

  const Snap& accounts = setup.snaps[1];
  EXPECT_EQ(accounts.row(4), centred(" G/L Accounts "));
  EXPECT_EQ(accounts.at(7, 6, 18), "1000    Cash      ");
  EXPECT_EQ(accounts.at(8, 6, 27), "1100    Accounts Receivable");
  EXPECT_EQ(accounts.at(10, 6, 23), "4100    Finance Charges");
  EXPECT_EQ(accounts.at(19, 6, 16), "Showing 1-4 of 4");

  const Snap& charges = setup.snaps[2];
  EXPECT_EQ(charges.at(7, 6, 49), "   7  Monthly Service       4000           25.00 ")
      << charges.text();

  const Snap& ledger = setup.snaps[3];
  EXPECT_EQ(ledger.row(4), centred(" Company Configuration - Ledger (2 of 2) ")) << ledger.text();
  EXPECT_EQ(ledger.at(9, 57, 23), "1100 Accounts Receivabl") << "the name cut at the edge";
  // The typed 1.5 shows as 1.50 and 500.00 stays as it is. Without a point, the amount 1000 is
  // cents and shows as 10.00, while the rates 1 and 5 show as 1.00 and 5.00.
  EXPECT_EQ(ledger.at(12, 57, 4), "1.50");
  EXPECT_EQ(ledger.at(13, 57, 6), "500.00");
  EXPECT_EQ(ledger.at(15, 57, 5), "10.00");
  EXPECT_EQ(ledger.at(14, 57, 4), "1.00");
  EXPECT_EQ(ledger.at(16, 57, 4), "5.00");
  EXPECT_EQ(ledger.at(21, 10, 11), "OK? (Y/N) Y");

  const Snap& customers = setup.snaps[4];
  // The amount matches the sum of the customer's first group of figures: 10000 + 2000 + 500 =
  // 12500 cents, or 125.00. A negative total carries its sign behind, so -1500 appears as 15.00-
  // below.
  EXPECT_EQ(customers.at(7, 6, 59),
            "  12    Smith Hardware                  F           125.00 ")
      << customers.text();
  EXPECT_EQ(customers.at(10, 6, 59),
            "  40    Valley Farms                    V            15.00-");

  const Snap& presets = setup.snaps[5];
  EXPECT_EQ(presets.at(7, 4, 18), " 1. 4000 Sales    ") << presets.text();
  EXPECT_EQ(presets.at(7, 42, 13), " 1. 1000 Cash");
  EXPECT_EQ(presets.at(8, 4, 8), " 2.     ");
  EXPECT_EQ(setup.snaps[6].at(16, 10, 21), "G/L Accounts: 4   Cha") << setup.snaps[6].text();
}

TEST_F(EditCompanySetup, TheFilesHoldWhatWasTypedWithContiguousListsAndTheirBounds) {
  std::vector<std::string> configuration = dump_section(dump, "A-ACME01.CNF");
  // Rates are held in hundredths of a percent (1.5 as 150) and amounts in cents (500.00 as 50000).
  // The password is not held as typed, and the 60 and 90 after 45 are not keyed by the script.
  EXPECT_EQ(configuration,
            (std::vector<std::string>{
                "A-ACME01.CNF  company configuration", "  name \"Acme Supplies\"",
                "  password \"RC@N@N\"", "  text \"        \"", "  line 1 \"Acme Supplies Inc.\"",
                "  line 2 \"12 Main Street\"", "  line 3 \"Austin TX 78701\"", "  line 4 \"\"",
                "  number 0: 1", "  number 1: 0", "  number 2: 0", "  number 3: 1", "  number 4: 1",
                "  number 5: 1100", "  number 6: 1000", "  number 7: 4100", "  number 8: 150",
                "  number 9: 100", "  number 10: 500", "  number 11: 45", "  number 12: 60",
                "  number 13: 90", "  number 14: 6", "  number 15: 0", "  number 16: 0",
                "  number 17: 0", "  number 18: 0", "  double 0: 0", "  double 1: 1000",
                "  double 2: 50000"}))
      << dump;

  // Four accounts, one charge and four customers, each list in key order.
  EXPECT_EQ(lines_with(dump_section(dump, "A-ACME01.S"), "bounds"),
            std::vector<std::string>{"  bounds 1 5 5 6 6 10 10"});
  // Positions run on from list to list: four accounts take 1-4, the charge 5, the customers 6-9.
  // The bounds above say the same as pairs of start and one past the end: 1 5, 5 6, 6 10.
  std::vector<std::string> image = dump_section(dump, "A-ACME01.X");
  EXPECT_EQ(lines_with(image, "  list "),
            (std::vector<std::string>{
                "  list 0 G/L accounts: positions 1-4, keys 1000 1100 4000 4100",
                "  list 1 repetitive charges: positions 5-5, keys 7",
                "  list 2 customers: positions 6-9, keys 12 20 30 40"}))
      << dump;
  EXPECT_EQ(lines_with(image, "header"),
            std::vector<std::string>{"  header FD 05 06 00 00, length 40"});

  std::vector<std::string> customers = dump_section(dump, "A-ACME01.CL");
  // Four customers at two records each make the 8. The telephone number is a 1 followed by the
  // typed digits, and the date is year, month, day in one number. The second group of typed
  // figures splits: 125, 30000 and 45000 go among the amounts, 3 14 1 2 into the counters.
  std::vector<std::string> expected = {
      "A-ACME01.CL  customer file, 8 records",
      "  customer 12 at position 6, records 1-2",
      "    number 12, chain head 0, chain tail 0",
      "    name \"Smith Hardware\"",
      "    address 1 \"1 Elm St\"",
      "    address 2 \"Suite 5\"",
      "    address 3 \"Austin TX 78701\"",
      "    telephone 15125551234 \"512/555-1234\"",
      "    finance charge \"Y\", billing type \"F\", payment field 5000",
      "    minimum payment 5000, charge code 0",
      "    category \"RT\", last transaction 860115 (01/15/86)",
      "    amounts 10000 2000 0 0 125 30000 45000 0 0 500",
      "    counters 3 14 1 2 0",
      "  customer 20 at position 7, records 3-4",
      "    number 20, chain head 0, chain tail 0",
      "    name \"Jones Dental\"",
      "    address 1 \"9 Oak Ave\"",
      "    address 2 \"\"",
      "    address 3 \"\"",
      "    telephone 15559876 \"555-9876\"",
      "    finance charge \"N\", billing type \"P\", payment field 7",
      "    minimum payment 0, charge code 7",
      "    category \"MD\", last transaction 0",
      "    amounts 0 0 0 0 0 0 0 0 0 0",
      "    counters 0 0 0 0 0",
  };
  // The range below is cut to the expected length, so a shorter dump would make its end iterator
  // run past the vector.
  ASSERT_GE(customers.size(), expected.size()) << dump;
  EXPECT_EQ(std::vector<std::string>(customers.begin(), customers.begin() + expected.size()),
            expected);
  EXPECT_EQ(lines_with(customers, "billing type"),
            (std::vector<std::string>{
                "    finance charge \"Y\", billing type \"F\", payment field 5000",
                "    finance charge \"N\", billing type \"P\", payment field 7",
                "    finance charge \"Y\", billing type \"A\", payment field 0",
                "    finance charge \"Y\", billing type \"V\", payment field 2500"}));
  // Years count from 1900: 1/2/27 falls in 2027, so 127 is followed by 01 and 02, where 01/15/86
  // gave 860115.
  EXPECT_EQ(lines_with(customers, "last transaction 1270102"),
            std::vector<std::string>{"    category \"AG\", last transaction 1270102 (01/02/27)"});
  EXPECT_EQ(lines_with(customers, "amounts -1500"),
            std::vector<std::string>{"    amounts -1500 0 0 0 0 0 0 0 0 0"});

  // Records stay in the order typed, while the position gives the place in key order: 1100 is
  // record 1 but position 2.
  EXPECT_EQ(
      lines_with(dump_section(dump, "A-ACME01.L"), "): account "),
      (std::vector<std::string>{"  record 1 (position 2): account 1100 \"Accounts Receivable\"",
                                "  record 2 (position 1): account 1000 \"Cash\"",
                                "  record 3 (position 3): account 4000 \"Sales\"",
                                "  record 4 (position 4): account 4100 \"Finance Charges\""}));
  EXPECT_EQ(dump_section(dump, "A-ACME01.RL"),
            (std::vector<std::string>{"A-ACME01.RL  repetitive charge file, 1 record",
                                      "  record 1 (position 5): charge 7 \"Monthly Service\"",
                                      "    account 4000, amount 2500, last word 0"}));
  // A -1 follows the last account of each list, and the slots after it are zero.
  EXPECT_EQ(dump_section(dump, "A-ACME01.P"),
            (std::vector<std::string>{"A-ACME01.P  preset account lists",
                                      "  list 1 invoices: 4000 -1 0 0 0 0 0 0 0 0 0 0 0 0",
                                      "    preset accounts: 4000",
                                      "  list 2 receipts: 1000 -1 0 0 0 0 0 0 0 0 0 0 0 0",
                                      "    preset accounts: 1000"}));

  // The journal and the invoice index are as create company left them.
  std::map<std::string, std::string> now = company_files(installation);
  EXPECT_EQ(now.at("A-ACME01.J"), after_create.at("A-ACME01.J"));
  EXPECT_EQ(now.at("A-ACME01.CI"), after_create.at("A-ACME01.CI"));
}

TEST_F(EditCompanySetup, TheCompanyThenSignsInWithItsPasswordAndReachesInvoiceEntry) {
  // One session signs in twice. The wrong password brings the message that the first snap catches;
  // ENTER follows it, then the right password and the 1 that leads on to invoice entry.
  RunResult run = installation.run(sign_in_keys(kEditCode, "WRONG") + "11{ENTER}1{ENTER}{SNAP}" +
                                       "{ENTER}" + sign_in_keys(kEditCode, "secret") +
                                       "1{ENTER}{SNAP}",
                                   true);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  // Exactly one message is expected, so the second sign-in must raise none.
  EXPECT_EQ(messages_of(run), std::vector<std::string>{"Invalid Password"}) << all_snaps(run);
  ASSERT_NE(handoff_snap(run, "02ENTRY"), nullptr) << "the configuration check passed";
  const Snap& entry = run.last();
  EXPECT_NE(entry.row(0).find("A/R - Invoice Register: (C) ACME01"), std::string::npos)
      << entry.text();
  EXPECT_EQ(entry.at(2, 10, 12), "Invoice No: ");
}

}  // namespace
}  // namespace arbill::e2e
