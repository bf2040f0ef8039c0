// Printing the schedules (command 73) to the report file: each schedule of a
// small company compared line for line with text worked out by hand, all of
// them at once with 73.99, an empty company, schedules queued together, a
// page break and a directory that names a record its file does not hold.
#include <gtest/gtest.h>

#include "company_fixture.hpp"
#include "edit_support.hpp"
#include "posting_company.hpp"
#include "sched_company.hpp"

namespace arbill::e2e {
namespace {

// Totals are signed sums with the minus after the figure: 1,234.56- and 50.00- give 1,284.56-. The
// lines below the double rule come from the account numbers of the configuration, looked up in the
// list for their names.
const std::vector<std::string> kGlAccounts = {
    "                             Acme Supplies",
    "                        General Ledger Accounts",
    "As of 01/31/86                                                  Page 1",
    "",
    "Acct                                               Current Period",
    "No.  Account Name                              Invoices      Receipts",
    "--------------------------------------------------------------------------",
    "1000 Cash in Bank                                   .00        125.00 ",
    "1100 Accounts Receivable                            .00           .00 ",
    "4000 Sales                                     1,234.56-          .00 ",
    "4100 Service Income                               50.00-          .00 ",
    "                                            ------------  ------------",
    "   4 Accounts                                  1,284.56-       125.00 ",
    "                                            ============  ============",
    "",
    "     Receivables Account     1100  Accounts Receivable",
    "     Cash Account            1000  Cash in Bank",
    "     Finance Charge Account  4500  *** Not in the List ***",
};

// A customer's block is the name line, then the address lines in use with the telephone beside the
// first, then a blank line. The balance column adds up as 151.50 + .00 + 25.00 - 3.00 + .00 =
// 173.50.
const std::vector<std::string> kCustomersByNumber = {
    "                             Acme Supplies",
    "                          Customers (Numeric)",
    "As of 01/31/86                                                  Page 1",
    "",
    "Cust                                Bill F.C.      Minimum",
    "No.  Name, Address and Telephone    Type      Cat  Payment        Balance",
    "--------------------------------------------------------------------------",
    " 101 Baker Hardware                  F    Y   RT     25.00         151.50 ",
    "     12 Main Street                  512/555-1234",
    "     Suite 4",
    "     Austin, TX 78701",
    "",
    " 102 apex Plumbing                   A    N                           .00 ",
    "     PO Box 9                        555-1234",
    "",
    " 103 Carter Building Supply          P    Y   RT Charge 10          25.00 ",
    "",
    " 104 Dawson Farms                    V    N   AG     10.00           3.00-",
    "     Route 2",
    "",
    " 105 Ellis Storage                   P    Y   AG Charge 30            .00 ",
    "                                     555-0000",
    "",
    "                                                              ------------",
    "   5 Customers                                                     173.50 ",
    "                                                              ============",
};

// The same blocks as in kCustomersByNumber, with 102 moved to the front. Sorting by character code
// would put apex, in small letters, after Ellis, so this order holds only if case is ignored.
const std::vector<std::string> kCustomersByName = {
    "                             Acme Supplies",
    "                         Customers (Alphabetic)",
    "As of 01/31/86                                                  Page 1",
    "",
    "Cust                                Bill F.C.      Minimum",
    "No.  Name, Address and Telephone    Type      Cat  Payment        Balance",
    "--------------------------------------------------------------------------",
    " 102 apex Plumbing                   A    N                           .00 ",
    "     PO Box 9                        555-1234",
    "",
    " 101 Baker Hardware                  F    Y   RT     25.00         151.50 ",
    "     12 Main Street                  512/555-1234",
    "     Suite 4",
    "     Austin, TX 78701",
    "",
    " 103 Carter Building Supply          P    Y   RT Charge 10          25.00 ",
    "",
    " 104 Dawson Farms                    V    N   AG     10.00           3.00-",
    "     Route 2",
    "",
    " 105 Ellis Storage                   P    Y   AG Charge 30            .00 ",
    "                                     555-0000",
    "",
    "                                                              ------------",
    "   5 Customers                                                     173.50 ",
    "                                                              ============",
};

// Customers without a category form the first group, ahead of AG and RT. Each group closes with
// its own count and total, and the group totals .00, 3.00- and 176.50 add up to the 173.50 at the
// end. A group of one reads Customer, not Customers.
const std::vector<std::string> kCustomersByCategory = {
    "                             Acme Supplies",
    "                        Customers (By Category)",
    "As of 01/31/86                                                  Page 1",
    "",
    "Cust                                Bill F.C.      Minimum",
    "No.  Name, Address and Telephone    Type      Cat  Payment        Balance",
    "--------------------------------------------------------------------------",
    "Category (none)",
    "",
    " 102 apex Plumbing                   A    N                           .00 ",
    "     PO Box 9                        555-1234",
    "",
    "                                                              ------------",
    "   1 Customer      Total Category (none)                              .00 ",
    "",
    "Category AG",
    "",
    " 104 Dawson Farms                    V    N   AG     10.00           3.00-",
    "     Route 2",
    "",
    " 105 Ellis Storage                   P    Y   AG Charge 30            .00 ",
    "                                     555-0000",
    "",
    "                                                              ------------",
    "   2 Customers     Total Category AG                                 3.00-",
    "",
    "Category RT",
    "",
    " 101 Baker Hardware                  F    Y   RT     25.00         151.50 ",
    "     12 Main Street                  512/555-1234",
    "     Suite 4",
    "     Austin, TX 78701",
    "",
    " 103 Carter Building Supply          P    Y   RT Charge 10          25.00 ",
    "",
    "                                                              ------------",
    "   2 Customers     Total Category RT                               176.50 ",
    "",
    "                                                              ------------",
    "   5 Customers                                                     173.50 ",
    "                                                              ============",
};

// Groups follow the letter of the billing type, so 102 of type A comes before 101 of type F. The
// group totals .00, 151.50, 25.00 and 3.00- again add up to 173.50.
const std::vector<std::string> kCustomersByBillingType = {
    "                             Acme Supplies",
    "                      Customers (By Account Type)",
    "As of 01/31/86                                                  Page 1",
    "",
    "Cust                                Bill F.C.      Minimum",
    "No.  Name, Address and Telephone    Type      Cat  Payment        Balance",
    "--------------------------------------------------------------------------",
    "Billing Type A",
    "",
    " 102 apex Plumbing                   A    N                           .00 ",
    "     PO Box 9                        555-1234",
    "",
    "                                                              ------------",
    "   1 Customer      Total Billing Type A                               .00 ",
    "",
    "Billing Type F",
    "",
    " 101 Baker Hardware                  F    Y   RT     25.00         151.50 ",
    "     12 Main Street                  512/555-1234",
    "     Suite 4",
    "     Austin, TX 78701",
    "",
    "                                                              ------------",
    "   1 Customer      Total Billing Type F                            151.50 ",
    "",
    "Billing Type P",
    "",
    " 103 Carter Building Supply          P    Y   RT Charge 10          25.00 ",
    "",
    " 105 Ellis Storage                   P    Y   AG Charge 30            .00 ",
    "                                     555-0000",
    "",
    "                                                              ------------",
    "   2 Customers     Total Billing Type P                             25.00 ",
    "",
    "Billing Type V",
    "",
    " 104 Dawson Farms                    V    N   AG     10.00           3.00-",
    "     Route 2",
    "",
    "                                                              ------------",
    "   1 Customer      Total Billing Type V                              3.00-",
    "",
    "                                                              ------------",
    "   5 Customers                                                     173.50 ",
    "                                                              ============",
};

// The last column counts the customers whose payment names the code: 103 names code 10 and nobody
// names 20. The total is amount times customers, 25.00 * 1 + 40.00 * 0 = 25.00, not the 65.00 the
// Amount column would add up to. Customer 105 names code 30 and is counted only in the last line.
const std::vector<std::string> kRepetitiveCharges = {
    "                             Acme Supplies",
    "                           Repetitive Charges",
    "As of 01/31/86                                                  Page 1",
    "",
    "Chg                        Acct                                 Customers",
    "Code Description            No. Account Name             Amount    Billed",
    "--------------------------------------------------------------------------",
    "  10 Monthly Service       4100 Service Income            25.00         1",
    "  20 Storage Rental        4200 *** Not in the List ***   40.00         0",
    "                                                    ------------   ------",
    "   2 Charges                    Billed Each Period        25.00         1",
    "                                                    ============   ======",
    "",
    "   1 Customer Billed a Charge Code Not in the List",
};

// Accounts with the totals a ledger posting leaves; the finance-charge
// account of the configuration is missing from the list. Customers of each
// billing type, one name in small letters, address lines missing here and
// there; charge 20 names an account that is not in the list, and customer
// 105 a charge code the list does not hold.
void add_books(SchedCompany& company) {
  company.config().name = "Acme Supplies";
  company.config().numbers[config_number::kReceivables] = 1100;
  company.config().numbers[config_number::kCash] = 1000;
  company.config().numbers[config_number::kFinanceCharge] = 4500;
  // Money is held in cents: 12500 prints as 125.00, and the -123456 of Sales as 1,234.56-.
  company.add_account(1000, "Cash in Bank").receipts_total = 12500;
  company.add_account(1100, "Accounts Receivable");
  company.add_account(4000, "Sales").invoice_total = -123456;
  company.add_account(4100, "Service Income").invoice_total = -5000;
  company.add_charge(10, "Monthly Service", 4100, 2500);
  company.add_charge(20, "Storage Rental", 4200, 4000);

  Customer& baker = company.add_customer(101, "Baker Hardware", "F");
  baker.address = {"12 Main Street", "Suite 4", "Austin, TX 78701"};
  // The leading 1 is not printed: this number comes out as 512/555-1234, and the 15551234 of
  // customer 102, which has no area code, as 555-1234.
  baker.telephone = 15125551234;
  baker.payment = 2500;
  baker.category = "RT";
  // These three slots make up the balance: 10000 + 5000 + 150 = 15150, printed as 151.50.
  baker.amounts[amount_slot::kAged0] = 10000;
  baker.amounts[amount_slot::kAged1] = 5000;
  baker.amounts[amount_slot::kUnaged] = 150;
  // Period figures and year-to-date figures are no part of the balance.
  baker.amounts[amount_slot::kPeriodCharges] = -999;
  baker.amounts[amount_slot::kChargesYtd] = 77700;

  // Payment and category stay unset, so both columns are blank on the page and the customer falls
  // into the group Category (none).
  Customer& apex = company.add_customer(102, "apex Plumbing", "A");
  apex.finance_charge = "N";
  apex.address = {"PO Box 9", "", ""};
  apex.telephone = 15551234;

  Customer& carter = company.add_customer(103, "Carter Building Supply", "P");
  // For this type P customer the payment is a charge code: 10 prints as Charge 10, not as .10, and
  // adds the customer to the count of charge 10 in kRepetitiveCharges. For Baker and Dawson, types
  // F and V, it is an amount in cents, so 2500 prints as 25.00.
  carter.payment = 10;
  carter.category = "RT";
  carter.amounts[amount_slot::kAged0] = 2500;

  Customer& dawson = company.add_customer(104, "Dawson Farms", "V");
  dawson.finance_charge = "N";
  // The empty first line is skipped, so Route 2 is printed directly under the name.
  dawson.address = {"", "Route 2", ""};
  dawson.payment = 1000;
  dawson.category = "AG";
  // A negative slot makes a credit balance, printed as 3.00-, and lowers the totals the customer
  // is part of.
  dawson.amounts[amount_slot::kAged3] = -300;

  Customer& ellis = company.add_customer(105, "Ellis Storage", "P");
  ellis.payment = 30;
  ellis.category = "AG";
  // Without an address the telephone gets a line of its own under the name; Carter, with neither,
  // has just the name line. No amount is set, so the balance is .00.
  ellis.telephone = 15550000;
}

// Counts the snaps whose handoff names the program. A program started again for each schedule
// would be counted more than once, which is how the tests tell one run from several.
int programs_started(const RunResult& run, const std::string& program) {
  int started = 0;
  for (const Snap& snap : run.snaps) started += snap.handoff() == program ? 1 : 0;
  return started;
}

// googletest builds a new fixture for each test, so each starts with its own installation object
// and empty lists. The steps have a fixed order: fill company, call write(), run the keys, and
// only then compare the report, which is read from disk at the time of the call.
class SchedPrint : public ::testing::Test {
 protected:
  SchedPrint() : company(installation) {}

  std::vector<std::string> report() const {
    return report_lines(installation.read_text("disks/c/A-ACME01.RPT"));
  }
  void expect_report(const std::vector<std::string>& expected, const std::string& what) const {
    expect_report_lines(report(), expected, what);
  }
  // The company's files but the report file, with their bytes.
  std::map<std::string, std::string> books_files() const {
    std::map<std::string, std::string> files = company_files(installation);
    // Printing adds to the report file, so it would always count as a change. Erasing a name that
    // is not in the map does nothing, which lets this be called before there is a report.
    files.erase("A-ACME01.RPT");
    return files;
  }

  // Declared before company, which keeps a reference to it, so it is built first and destroyed
  // last.
  TestInstallation installation{menu_conf()};
  SchedCompany company;
};

// One parameter of SchedEachSchedule. The page pointer refers to one of the tables above, which
// live as long as the test program, so nothing is copied or freed.
struct ScheduleCase {
  const char* command;
  const std::vector<std::string>* page;
  // The spaces at both ends are part of the text handed to centred().
  const char* screen_title;
};

// WithParamInterface adds GetParam() without bringing in a second Test base, so the parameterized
// tests share the SchedPrint fixture that the TEST_F tests use directly.
class SchedEachSchedule : public SchedPrint, public ::testing::WithParamInterface<ScheduleCase> {};

// Each schedule alone: its page, and its title on the screen while it
// printed.
TEST_P(SchedEachSchedule, PrintsItsPage) {
  const ScheduleCase& c = GetParam();
  add_books(company);
  company.write();
  // The second argument is true in the runs whose handoffs are looked at afterwards.
  RunResult run = installation.run(sched_keys({c.command}), true);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  expect_report(report_page(*c.page), c.command);
  // The snap taken at the handoff to the queue runner still shows the screen the schedule left
  // behind.
  const Snap* done = handoff_snap(run, "02QRN", 1);
  // ASSERT rather than EXPECT, since the next lines go through the pointer.
  ASSERT_NE(done, nullptr) << all_snaps(run);
  EXPECT_EQ(done->row(1), centred(c.screen_title));
  EXPECT_EQ(done->row(2), centred("Company Code: (C) ACME01"));
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, SchedEachSchedule,
    ::testing::Values(
        ScheduleCase{"73.1", &kGlAccounts, " A/R - Print General Ledger Accounts "},
        ScheduleCase{"73.2", &kCustomersByNumber, " A/R - Print Customers (Numeric) "},
        ScheduleCase{"73.3", &kCustomersByName, " A/R - Print Customers (Alphabetic) "},
        ScheduleCase{"73.4", &kCustomersByCategory, " A/R - Print Customers (By Category) "},
        ScheduleCase{"73.5", &kCustomersByBillingType, " A/R - Print Customers (By Account Type) "},
        ScheduleCase{"73.6", &kRepetitiveCharges, " A/R - Print Repetitive Charges "}),
    [](const ::testing::TestParamInfo<ScheduleCase>& info) {
      // googletest allows only letters, digits and underscores in a parameter's name, so the dot
      // has to go: 73.4 becomes Command73_4.
      std::string name = info.param.command;
      return "Command73_" + name.substr(name.find('.') + 1);
    });

// 73.99 prints the six schedules in order, each from page 1, in one run of
// the program, and changes no company file.
TEST_F(SchedPrint, AllSchedulesInOneRunChangeNoCompanyFile) {
  add_books(company);
  company.write();
  // Taken after write() and before the run, so any difference comes from the run. The map holds
  // names and bytes, so a file added or removed shows up as well as a changed one.
  std::map<std::string, std::string> before = books_files();
  RunResult run = installation.run(sched_keys({"73.99"}), true);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  // The tables must stand in the order of the commands 73.1 to 73.6, which is the order 73.99
  // prints in.
  expect_report(report_pages({kGlAccounts, kCustomersByNumber, kCustomersByName,
                              kCustomersByCategory, kCustomersByBillingType, kRepetitiveCharges}),
                "73.99");
  EXPECT_EQ(programs_started(run, "02SCHED"), 1) << all_snaps(run);
  EXPECT_EQ(books_files(), before);
  EXPECT_NE(handoff_snap(run, "02MNU", 1), nullptr) << "the queue ran to its end";
}

// Schedules queued one after another print in one run, in queue order,
// after what the report file held already.
TEST_F(SchedPrint, SchedulesQueuedTogetherPrintInOneRun) {
  add_books(company);
  company.write();
  // Text put in the file before the run shows whether printing appends or starts the file over.
  installation.write_text("disks/c/A-ACME01.RPT", "earlier report\r\n");
  // 73.6 is queued first so that queue order differs from the order of the command numbers.
  RunResult run = installation.run(sched_keys({"73.6", "73.1"}), true);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  std::vector<std::string> expected = {"earlier report"};
  // The first new page begins on the line right after the old text, with no blank lines between
  // them to fill up a page.
  for (const auto& line : report_pages({kRepetitiveCharges, kGlAccounts})) expected.push_back(line);
  expect_report(expected, "73.6 and 73.1");
  EXPECT_EQ(programs_started(run, "02SCHED"), 1) << all_snaps(run);
  const Snap* done = handoff_snap(run, "02QRN", 1);
  ASSERT_NE(done, nullptr) << all_snaps(run);
  // The title belongs to the last schedule printed, 73.1, although 73.6 started the run.
  EXPECT_EQ(done->row(1), centred(" A/R - Print General Ledger Accounts "));
  EXPECT_NE(handoff_snap(run, "02MNU", 1), nullptr) << "the queue ran to its end";
}

// None stands for an account number that is not set; kGlAccounts shows the other case, a number
// that is set but missing from the list. These lines differ from the full page, so this page is
// spelled out rather than cut from it.
const std::vector<std::string> kEmptyGlAccounts = {
    "                             Acme Supplies",
    "                        General Ledger Accounts",
    "As of 01/31/86                                                  Page 1",
    "",
    "Acct                                               Current Period",
    "No.  Account Name                              Invoices      Receipts",
    "--------------------------------------------------------------------------",
    "                                            ------------  ------------",
    "   0 Accounts                                       .00           .00 ",
    "                                            ============  ============",
    "",
    "     Receivables Account     None",
    "     Cash Account            None",
    "     Finance Charge Account  None",
};
// Shared by the four customer schedules. The two grouped ones print no group heading or group
// total when there are no customers.
const std::vector<std::string> kEmptyCustomerTotals = {
    "                                                              ------------",
    "   0 Customers                                                        .00 ",
    "                                                              ============",
};
// The line about charge codes not in the list is left out when no customer has such a code.
const std::vector<std::string> kEmptyChargeTotals = {
    "                                                    ------------   ------",
    "   0 Charges                    Billed Each Period          .00         0",
    "                                                    ============   ======",
};

// A company without accounts, charges or customers, and no accounts in its
// configuration: every schedule still prints its heading and zero totals.
TEST_F(SchedPrint, EmptyCompanyPrintsHeadingsAndZeroTotals) {
  company.config().name = "Acme Supplies";
  // With the lists empty, all seven directory bounds are 1 and the directory holds just its filler
  // entry.
  company.write();
  RunResult run = installation.run(sched_keys({"73.99"}));
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  auto empty = [](const std::vector<std::string>& full, const std::vector<std::string>& totals) {
    // The first seven lines do not depend on the customers or charges: company, title, date with
    // page number, a blank, two lines of column headings and the rule. If a schedule's heading
    // gets longer or shorter, this 7 has to follow.
    std::vector<std::string> page(full.begin(), full.begin() + 7);  // heading and rule
    page.insert(page.end(), totals.begin(), totals.end());
    return page;
  };
  expect_report(report_pages({kEmptyGlAccounts, empty(kCustomersByNumber, kEmptyCustomerTotals),
                              empty(kCustomersByName, kEmptyCustomerTotals),
                              empty(kCustomersByCategory, kEmptyCustomerTotals),
                              empty(kCustomersByBillingType, kEmptyCustomerTotals),
                              empty(kRepetitiveCharges, kEmptyChargeTotals)}),
                "empty company");
}

// A customer's block of lines is never split over two pages: with ten
// blocks of five lines on the first page, the eleventh starts the second
// page under the heading and its column headings.
TEST_F(SchedPrint, CustomerBlockThatDoesNotFitStartsANewPage) {
  company.config().name = "Acme Supplies";
  for (int number = 201; number <= 211; ++number) {
    Customer& customer = company.add_customer(number, "Customer " + std::to_string(number), "A");
    // With all three address lines in use, a block is the name line, three address lines and the
    // closing blank.
    customer.address = {"Line one", "Line two", "Line three"};
  }
  company.write();
  RunResult run = installation.run(sched_keys({"73.2"}));
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  std::vector<std::string> printed = report();
  // Both pages are filled to the full length, the last one included. ASSERT, because the lines
  // below index into printed and slice it.
  ASSERT_EQ(printed.size(), 2u * kReportPageLength);
  // Seven heading lines, then blocks on lines 8-57.
  EXPECT_EQ(printed[52],
            " 210 Customer 210                    A    Y                           .00 ");
  EXPECT_EQ(printed[55], "     Line three");
  for (int line = 56; line < kReportPageLength; ++line)
    EXPECT_EQ(printed[line], "") << "line " << line + 1;
  // Seven heading lines, five for customer 211 and three for the totals make 15.
  const std::vector<std::string> second(printed.begin() + kReportPageLength,
                                        printed.begin() + kReportPageLength + 15);
  // The heading is that of page 1 but for the page number. The totals cover both pages, so the
  // count is 11 although this page shows one customer.
  const std::vector<std::string> expected = {
      kCustomersByNumber[0],
      kCustomersByNumber[1],
      "As of 01/31/86                                                  Page 2",
      "",
      kCustomersByNumber[4],
      kCustomersByNumber[5],
      kCustomersByNumber[6],
      " 211 Customer 211                    A    Y                           .00 ",
      "     Line one",
      "     Line two",
      "     Line three",
      "",
      "                                                              ------------",
      "  11 Customers                                                        .00 ",
      "                                                              ============",
  };
  EXPECT_EQ(second, expected);
}

// A directory entry naming a record beyond the customer file is a damaged
// company: the terminal-error report, nothing printed, the queue runner next.
TEST_F(SchedPrint, DirectoryNamingARecordBeyondItsFileIsATerminalError) {
  add_books(company);
  company.write();
  // The directory is changed after write(), so it is the only damaged file and the customer file
  // still holds all five customers.
  std::vector<uint8_t> image = installation.read_bytes("disks/c/A-ACME01.X");
  // The last entry is customer 105's: its record word becomes 99.
  image[image.size() - 2] = 99;
  installation.write_bytes("disks/c/A-ACME01.X", image);
  // The extra keys are for the error screen: one records it, the other leaves it so that the queue
  // runner can follow.
  RunResult run = installation.run(sched_keys({"73.2"}) + "{SNAP}{ENTER}", true);
  // The status is the same as after a good run, so the error has to be looked for on the screen.
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  const Snap* report_screen = nullptr;
  // rfind from position 0 matches only at the start of the row. If several snaps show the message,
  // the last one is kept.
  for (const Snap& snap : run.snaps)
    if (snap.row(19).rfind("Terminal error", 0) == 0) report_screen = &snap;
  ASSERT_NE(report_screen, nullptr) << all_snaps(run);
  EXPECT_EQ(report_screen->row(19).rfind("Terminal error 57 at line ", 0), 0u);
  // The ending compared is 15 characters long. The error number and the program number are
  // checked, but the line number between them is not, so the test does not depend on where in the
  // program the error is raised.
  EXPECT_EQ(report_screen->row(19).substr(report_screen->row(19).size() - 15), " of program 273");
  // Customers 101 to 104 are intact, yet not even a heading may be printed, so the bad record has
  // to be noticed before the report file is created.
  EXPECT_FALSE(installation.exists("disks/c/A-ACME01.RPT"));
  EXPECT_NE(handoff_snap(run, "02QRN", 1), nullptr) << all_snaps(run);
}

}  // namespace
}  // namespace arbill::e2e
