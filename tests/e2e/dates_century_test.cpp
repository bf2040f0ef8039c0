// Books kept over the turn of the century and in 2027, through the real
// programs from create company on: dates typed with two-digit years on
// both sides of 2000, stored as the files hold them, and every report,
// finance charge, ageing and close taking them in calendar order. The
// figures are worked out by hand below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "edit_support.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

constexpr int kReportFile = 4;
const std::string kReport = "disks/c/A-ACME01.RPT";

std::string sign_in(const std::string& as_of) { return sign_in_keys(kEditCode, "", as_of, as_of); }

// Keys that close the period of the sign-in: 41 confirmed, the data drive
// as the processing drive; the queue runner has nothing to caution about
// when finance charges are posted or not configured, and in a month other
// than the fiscal year's last nothing is asked.
std::string close_keys(const std::string& as_of) {
  return sign_in(as_of) + queue_keys({"41"}) + run_and_answer_caution({"41"}) + "C{ENTER}";
}

// The report file of one run; the next run starts a new one.
std::vector<std::string> take_report(const TestInstallation& installation) {
  std::vector<std::string> lines = report_lines(installation.read_text(kReport));
  std::filesystem::remove(installation.path(kReport));
  return lines;
}

// The report holds the lines one after another.
void expect_block(const std::vector<std::string>& report, const std::vector<std::string>& block) {
  bool found =
      std::search(report.begin(), report.end(), block.begin(), block.end()) != report.end();
  std::string text;
  for (const std::string& line : report) text += line + "\n";
  EXPECT_TRUE(found) << "no lines\n" << block.front() << "\n...\nin\n" << text;
}

// The type, date and flag of each journal entry as the dump lists them:
// "type 2, date 991215 (12/15/99), flag 1".
std::vector<std::string> entry_dates(const TestInstallation& installation) {
  std::vector<std::string> entries;
  for (const std::string& line :
       lines_with(dump_section(company_dump(installation), "A-ACME01.J"), "] header type ")) {
    size_t type = line.find("type "), link = line.find(", customer link");
    size_t flag = line.find(", flag "), after_flag = line.find(',', flag + 1);
    entries.push_back(line.substr(type, link - type) + line.substr(flag, after_flag - flag));
  }
  return entries;
}

// The status file's dates: items 1 (set at each close), 2 (the last
// receipts), 7 (the last posting) and 8 (the period's start).
std::vector<std::string> status_dates_of(const TestInstallation& installation) {
  std::vector<std::string> status = dump_section(company_dump(installation), "A-ACME01.S");
  std::vector<std::string> dates;
  for (const char* item : {"  item 1:", "  item 2:", "  item 7:", "  item 8:"})
    for (const std::string& line : lines_with(status, item)) dates.push_back(line);
  return dates;
}
std::vector<std::string> status_dates(const std::string& period, const std::string& receipts) {
  return {"  item 1: " + period, "  item 2: " + receipts, "  item 7: " + period,
          "  item 8: " + period};
}

// A company of open items over the turn of the century: accounts 1000
// Cash, 1100 Accounts Receivable, 4000 Sales, 4500 Finance Charges; a
// finance charge of 1.50 % a period on what is a period old or older; the
// ageing interval of 30 days; the fiscal year ending in December.
// Customers 101 Baker Hardware and 102 Carter Supply.
std::string century_company_keys() {
  std::string keys = "71{ENTER}acme01{ENTER}Y{ENTER}" + sign_in("12/31/99") + "72{ENTER}1{ENTER}";
  keys += "2{ENTER}" + add_account_keys(1000, "Cash") +
          add_account_keys(1100, "Accounts Receivable") + add_account_keys(4000, "Sales") +
          add_account_keys(4500, "Finance Charges") + "{F1}";
  keys +=
      "1{ENTER}Millennium Supply{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}"
      "O{ENTER}N{ENTER}N{ENTER}1100{ENTER}1000{ENTER}4500{ENTER}1.5{ENTER}"
      "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}";
  TypedCustomer customer;
  customer.billing = "A";
  keys += "4{ENTER}";
  for (auto [number, name] : {std::pair{101, "Baker Hardware"}, {102, "Carter Supply"}}) {
    customer.number = number;
    customer.name = name;
    keys += add_customer_keys(customer);
  }
  return keys + "{F1}{F1}";
}

// December 1999, as of 12/31/99: invoice 1 of 12/01/99 to Baker 400.00,
// invoice 2 of 12/15/99 to Carter 200.00 and invoice 3 of 12/15/99 to Baker
// 100.00 (the later invoices ask the day alone); on 12/20/99 Baker pays
// 150.00 of invoice 1. Posted and aged: everything is of this period.
// Closed: the fiscal year ends with December, and the open items, Baker's
// 250.00 and 100.00 and Carter's 200.00, go into the new period one older.
std::string december_keys() {
  return "11{ENTER}1{ENTER}"
         "12{ENTER}1{ENTER}99{ENTER}101{ENTER}4000{ENTER}400.{ENTER}{ENTER}Y{ENTER}"
         "15{ENTER}102{ENTER}4000{ENTER}200.{ENTER}{ENTER}Y{ENTER}"
         "15{ENTER}101{ENTER}4000{ENTER}100.{ENTER}{ENTER}Y{ENTER}"
         "{F3}Y{ENTER}{F1}"
         "12{ENTER}1{ENTER}"
         "1{ENTER}12{ENTER}20{ENTER}99{ENTER}101{ENTER}1000{ENTER}150.{ENTER}{ENTER}Y{ENTER}"
         "{F3}Y{ENTER}{F1}" +
         queue_keys({"21", "31", "36", "41"}) + run_and_answer_caution({"21"}) +
         // finance charges not posted: GO; the processing drive; the year end
         "GO{ENTER}C{ENTER}{SNAP}Y{ENTER}";
}

// January 2000, as of 01/31/00: invoice 4 of 01/10/00 to Carter 50.00; on
// 01/25/00 Baker pays the 250.00 left of invoice 1. The finance charges
// fall on what is a period old: Baker's invoice 3, 100.00 × 1.5 % = 1.50,
// and Carter's invoice 2, 200.00 × 1.5 % = 3.00. The invoices of 12/15/99,
// 47 days old on 01/31/00, are aged in 31-60. The statements are due on
// 02/15/00 and list December's entries before January's.
std::string january_keys() {
  return sign_in("01/31/00") +
         "11{ENTER}1{ENTER}"
         "1{ENTER}10{ENTER}00{ENTER}102{ENTER}4000{ENTER}50.{ENTER}{ENTER}Y{ENTER}"
         "{F3}Y{ENTER}{F1}"
         "12{ENTER}1{ENTER}"
         "1{ENTER}1{ENTER}25{ENTER}00{ENTER}101{ENTER}1000{ENTER}250.{ENTER}{ENTER}Y{ENTER}"
         "{F3}Y{ENTER}{F1}" +
         queue_keys({"31", "32", "36", "38.1"}) + run_and_answer_caution({"32"}) +
         // the forms, no alignment, no statements of nothing owed, no
         // messages, the due date, OK
         "{ENTER}N{ENTER}N{ENTER}{ENTER}{ENTER}02/15/00{ENTER}{ENTER}{ENTER}";
}

// February 2000, as of the leap day 02/29/00: invoice 5 of 02/29/00 to
// Baker 80.00. The invoices of 12/15/99, 76 days old, are in 61-90,
// Carter's invoice of 01/10/00 in 31-60; finance charges count as of this
// period. Closed at 02/29/00.
std::string february_keys() {
  return sign_in("02/29/00") +
         "11{ENTER}1{ENTER}"
         "2{ENTER}29{ENTER}00{ENTER}101{ENTER}4000{ENTER}80.{ENTER}{ENTER}Y{ENTER}"
         "{F3}Y{ENTER}{F1}" +
         queue_keys({"31", "36", "41"}) + run_and_answer_caution({"36"}) + "GO{ENTER}C{ENTER}";
}

const std::string kAgedColumns =
    "Acct                    0-30       31-60      61-90     Over 90    Ending";

TEST(Century, AnOpenItemCompanyFromDecember1999ToFebruary2000) {
  TestInstallation installation(menu_conf());
  write_system_config(installation, kReportFile);

  RunResult december = installation.run(century_company_keys() + december_keys());
  ASSERT_EQ(december.status, 3) << all_snaps(december);
  EXPECT_EQ(messages_of(december), std::vector<std::string>{}) << all_snaps(december);
  std::vector<const Snap*> year_end = snaps_taken(december);
  ASSERT_EQ(year_end.size(), 1u) << all_snaps(december);
  EXPECT_EQ(year_end[0]->row(8), std::string(26, ' ') + "You have selected this month");
  std::vector<std::string> report = take_report(installation);
  expect_block(report,
               {"As of 12/31/99                                                      Page 1"});
  expect_block(report,
               {"12/01/99  101 Baker Hardware               1 4000         400.00 ",
                "              (Charge)                                             400.00 ",
                "12/15/99  102 Carter Supply                2 4000         200.00 ",
                "              (Charge)                                             200.00 ",
                "12/15/99  101 Baker Hardware               3 4000         100.00 "});
  expect_block(
      report,
      {kAgedColumns, "No.  Customer Name      Days       Days       Days      Days       Balance",
       std::string(73, '-'), "101  Baker Hardware",
       "                       350.00                                      350.00 ",
       "102  Carter Supply",
       "                       200.00                                      200.00 "});
  // The new period starts at 12/31/99 with the open items one period older.
  EXPECT_EQ(status_dates_of(installation), status_dates("991231", "991220"));
  EXPECT_EQ(entry_dates(installation),
            (std::vector<std::string>{"type 2, date 991201 (12/01/99), flag 1",
                                      "type 2, date 991215 (12/15/99), flag 1",
                                      "type 2, date 991215 (12/15/99), flag 1"}));

  RunResult january = installation.run(january_keys());
  ASSERT_EQ(january.status, 3) << all_snaps(january);
  EXPECT_EQ(messages_of(january), std::vector<std::string>{}) << all_snaps(january);
  report = take_report(installation);
  expect_block(report, {"101  Baker Hardware                 .00                1.50 ",
                        "                                           100.00               101.50 "});
  expect_block(report, {"102  Carter Supply                50.00                3.00 ",
                        "                                           200.00               253.00 "});
  expect_block(report, {"           Total Subject To Finance Charge:         300.00 ",
                        "           Total Finance Charges Posted:              4.50 "});
  expect_block(report, {"As of 01/31/00                                                     Page 1",
                        "", kAgedColumns});
  expect_block(report,
               {"101  Baker Hardware               100.00 ",
                "                         1.50                                      101.50 ",
                "102  Carter Supply                200.00 ",
                "                        53.00                                      253.00 "});
  expect_block(report, {"                0-30   Days Old          54.50     15.4%",
                        "               31-60   Days Old         300.00     84.6%"});
  // The statements: dated 01/31/00, due 02/15/00, entries in date order.
  expect_block(report,
               {"         Baker Hardware                                          101  01/31/00"});
  expect_block(report, {"                         Payment due by 02/15/00"});
  expect_block(report,
               {"12/01/99 1        Charge                     250.00                     250.00 ",
                "12/15/99 3        Charge                     100.00                     350.00 ",
                "01/25/00 1        Payment                                250.00         100.00 ",
                "01/31/00 F/C101   Finance Charge               1.50                     101.50 "});
  expect_block(report,
               {"12/15/99 2        Charge                     200.00                     200.00 ",
                "01/10/00 4        Charge                      50.00                     250.00 ",
                "01/31/00 F/C102   Finance Charge               3.00                     253.00 "});
  // The entries of January: the finance charges dated 01/31/00, the first
  // negated as a batch's start.
  EXPECT_EQ(entry_dates(installation),
            (std::vector<std::string>{"type 2, date 991201 (12/01/99), flag 1",
                                      "type 2, date 991215 (12/15/99), flag 1",
                                      "type 2, date 991215 (12/15/99), flag 1",
                                      "type 2, date 1000110 (01/10/00) first of batch, flag 0",
                                      "type 3, date 1000125 (01/25/00) first of batch, flag 0",
                                      "type 4, date 1000131 (01/31/00) first of batch, flag 0",
                                      "type 4, date 1000131 (01/31/00), flag 0"}));

  // The exports write the years with four digits.
  ToolResult exported =
      run_tool(installation, {"export", "--drive-dir", installation.drive_dir('C'), "--code",
                              kEditCode, "--ledger", installation.path("books.journal"),
                              "--customers", installation.path("customers.csv")});
  ASSERT_EQ(exported.status, 0) << exported.errors;
  std::string journal = installation.read_text("books.journal");
  for (const char* transaction :
       {"\n1999-12-01 (1) Charge\n", "\n1999-12-15 (2) Charge\n", "\n2000-01-10 (4) Charge\n",
        "\n2000-01-25 (1) Payment\n", "\n2000-01-31 (F/C102) Finance Charge\n",
        "; The ledger is posted, as of 2000-01-31\n"})
    EXPECT_NE(journal.find(transaction), std::string::npos) << transaction << "\n" << journal;
  // The customers as December's close left them: the year's charges and
  // billed periods cleared at the fiscal year-end, the last transactions
  // of December.
  std::string customers = installation.read_text("customers.csv");
  for (const char* line :
       {"\n101,Baker Hardware,,,,,Y,A,,,,350.00,0.00,0.00,0.00,0.00,0.00,0.00,350.00,0,1,0,0,"
        "12/20/1999\r\n",
        "\n102,Carter Supply,,,,,Y,A,,,,200.00,0.00,0.00,0.00,0.00,0.00,0.00,200.00,0,1,0,0,"
        "12/15/1999\r\n"})
    EXPECT_NE(customers.find(line), std::string::npos) << line << customers;

  RunResult january_close = installation.run(close_keys("01/31/00"));
  ASSERT_EQ(january_close.status, 3) << all_snaps(january_close);
  EXPECT_EQ(messages_of(january_close), std::vector<std::string>{}) << all_snaps(january_close);
  EXPECT_EQ(status_dates_of(installation), status_dates("1000131", "1000125"));

  RunResult february = installation.run(february_keys());
  ASSERT_EQ(february.status, 3) << all_snaps(february);
  EXPECT_EQ(messages_of(february), std::vector<std::string>{}) << all_snaps(february);
  report = take_report(installation);
  expect_block(report, {"As of 02/29/00                                                     Page 1",
                        "", kAgedColumns});
  expect_block(report,
               {"101  Baker Hardware",
                "                        81.50                100.00                181.50 ",
                "102  Carter Supply                 50.00 ",
                "                         3.00                200.00                253.00 "});
  expect_block(report, {"                0-30   Days Old          84.50     19.5%",
                        "               31-60   Days Old          50.00     11.5%",
                        "               61-90   Days Old         300.00     69.0%"});
  EXPECT_EQ(status_dates_of(installation), status_dates("1000229", "1000125"));
  // Carried into March, each a period older: Baker's invoice 3, finance
  // charge and invoice 5 of the leap day; Carter's invoices 2 and 4 and
  // finance charge.
  EXPECT_EQ(
      entry_dates(installation),
      (std::vector<std::string>{
          "type 2, date 991215 (12/15/99), flag 3", "type 4, date 1000131 (01/31/00), flag 2",
          "type 2, date 1000229 (02/29/00), flag 1", "type 2, date 991215 (12/15/99), flag 3",
          "type 2, date 1000110 (01/10/00), flag 2", "type 4, date 1000131 (01/31/00), flag 2"}));
}

// What a tool run by the shell printed; the run must succeed.
std::string tool_output(const TestInstallation& installation, const std::string& command) {
  std::string out = installation.path("tool.out");
  int status = std::system((command + " > '" + out + "' 2>&1").c_str());
  EXPECT_EQ(status, 0) << command << "\n" << installation.read_text("tool.out");
  return installation.read_text("tool.out");
}

// A company of 2027 (set_up_company_keys: balance forward, accounts 1000,
// 1100 and 4000, customer 12 Smith Hardware).
// January 2027, as of 01/31/27: invoice 1 of 01/15/27 to Smith, 125.00;
// Smith pays 25.00 on 01/25/27; 100.00 is owed, all of it current, and
// the statement is due 02/15/27. The close moves the 100.00 one interval
// older. February, as of 02/28/27: invoice 2 of 02/10/27, 40.00; aged,
// 40.00 is current and 100.00 in 31-60. The second close leaves 40.00 in
// 31-60 and 100.00 in 61-90, charges of the year 165.00, a high balance of
// 140.00, two periods billed and one past due.
TEST(Year2027, ACompanyFromSignInToASecondClose) {
  TestInstallation installation(menu_conf());
  write_system_config(installation, kReportFile);

  std::string january =
      "71{ENTER}acme01{ENTER}Y{ENTER}" + sign_in("01/31/27") + set_up_company_keys() +
      "11{ENTER}1{ENTER}1{ENTER}15{ENTER}27{ENTER}12{ENTER}4000{ENTER}125.00{ENTER}{ENTER}Y{ENTER}"
      "{F3}Y{ENTER}{F1}"
      "12{ENTER}1{ENTER}1{ENTER}25{ENTER}27{ENTER}12{ENTER}1000{ENTER}25.00{ENTER}{ENTER}Y{ENTER}"
      "{F3}Y{ENTER}{F1}" +
      queue_keys({"21", "22", "31", "36", "38.1"}) + run_and_answer_caution({"21"}) +
      "{ENTER}N{ENTER}N{ENTER}{ENTER}{ENTER}02/15/27{ENTER}{ENTER}{ENTER}";
  RunResult run = installation.run(january);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(messages_of(run), std::vector<std::string>{}) << all_snaps(run);
  std::vector<std::string> report = take_report(installation);
  expect_block(report,
               {"As of 01/31/27                                                      Page 1"});
  expect_block(report, {"01/15/27   12 Smith Hardware               1 4000         125.00 "});
  expect_block(report, {"01/25/27   12 Smith Hardware                 1000          25.00 "});
  expect_block(report,
               {"12   Smith Hardware",
                "                       100.00                                      100.00 "});
  expect_block(report,
               {"         Smith Hardware                                           12  01/31/27"});
  expect_block(report, {"                         Payment due by 02/15/27"});
  expect_block(report,
               {"01/15/27 1        Charge                     125.00                     125.00 ",
                "01/25/27          Payment                                 25.00         100.00 "});
  EXPECT_EQ(entry_dates(installation),
            (std::vector<std::string>{"type 2, date 1270115 (01/15/27) first of batch, flag 0",
                                      "type 3, date 1270125 (01/25/27) first of batch, flag 0"}));
  // The company's own dates are still those it was made with.
  EXPECT_EQ(status_dates_of(installation),
            (std::vector<std::string>{"  item 1: 770101", "  item 2: 1270125", "  item 7: 1270131",
                                      "  item 8: 770101"}));

  run = installation.run(close_keys("01/31/27"));
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(messages_of(run), std::vector<std::string>{}) << all_snaps(run);
  EXPECT_EQ(status_dates_of(installation), status_dates("1270131", "1270125"));
  std::vector<std::string> smith = dump_section(company_dump(installation), "A-ACME01.CL");
  EXPECT_EQ(lines_with(smith, "amounts"),
            std::vector<std::string>{"    amounts 0 10000 0 0 0 12500 10000 0 0 0"});

  run = installation.run(
      sign_in("02/28/27") +
      "11{ENTER}1{ENTER}2{ENTER}10{ENTER}27{ENTER}12{ENTER}4000{ENTER}40.00{ENTER}{ENTER}Y{ENTER}"
      "{F3}Y{ENTER}{F1}" +
      queue_keys({"31", "36"}) + run_and_answer_caution({"36"}));
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(messages_of(run), std::vector<std::string>{}) << all_snaps(run);
  report = take_report(installation);
  expect_block(report, {"As of 02/28/27                                                     Page 1",
                        "", kAgedColumns});
  expect_block(report,
               {"12   Smith Hardware               100.00 ",
                "                        40.00                                      140.00 "});

  // The ledger journal: the balance brought forward at the period's start,
  // the charge of February; both tools read the years so.
  std::string journal = installation.path("books.journal");
  ToolResult exported =
      run_tool(installation, {"export", "--drive-dir", installation.drive_dir('C'), "--code",
                              kEditCode, "--ledger", journal});
  ASSERT_EQ(exported.status, 0) << exported.errors;
  EXPECT_EQ(tool_output(installation, "ledger -f '" + journal +
                                          "' reg --date-format %Y-%m-%d --format "
                                          "'%(date) %(account) %(amount)\\n'"),
            "2027-01-31 1100 Accounts Receivable:12 Smith Hardware $100.00\n"
            "2027-01-31 Equity:Opening Balances $-100.00\n"
            "2027-02-10 1100 Accounts Receivable:12 Smith Hardware $40.00\n"
            "2027-02-10 4000 Sales $-40.00\n");
  EXPECT_EQ(tool_output(installation, "hledger -f '" + journal + "' reg -p 2027-02 -O csv"),
            "\"txnidx\",\"date\",\"code\",\"description\",\"account\",\"amount\",\"total\"\n"
            "\"2\",\"2027-02-10\",\"2\",\"Charge\",\"1100 Accounts Receivable:12 Smith "
            "Hardware\",\"$40.00\",\"$40.00\"\n"
            "\"2\",\"2027-02-10\",\"2\",\"Charge\",\"4000 Sales\",\"$-40.00\",\"0\"\n");

  run = installation.run(close_keys("02/28/27"));
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(status_dates_of(installation), status_dates("1270228", "1270125"));
  smith = dump_section(company_dump(installation), "A-ACME01.CL");
  EXPECT_EQ(lines_with(smith, "amounts"),
            std::vector<std::string>{"    amounts 0 4000 10000 0 0 16500 14000 0 0 0"});
  EXPECT_EQ(lines_with(smith, "counters"), std::vector<std::string>{"    counters 2 2 1 1 0"});
  EXPECT_EQ(lines_with(smith, "last transaction"),
            std::vector<std::string>{"    category \"\", last transaction 1270210 (02/10/27)"});
}

}  // namespace
}  // namespace arbill::e2e
