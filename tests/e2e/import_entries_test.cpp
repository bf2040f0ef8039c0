// arbill import --invoices / --receipts end to end: the batches a file
// brings in are those the same entries make when they are typed at the
// invoice register and the cash receipts journal (the same journal, index
// and status, and after the journals are printed and the ledger is posted
// the same report and the same posted books), every bad row is named with
// its reason while nothing is written, and a row like an entry already in
// the books is refused unless it is meant.
#include <gtest/gtest.h>

#include <map>

#include "codec.hpp"
#include "company_fixture.hpp"
#include "edit_support.hpp"
#include "entry_company.hpp"
#include "lock_support.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

using Files = std::map<std::string, std::string>;

// Only the runs from the menu sign in with this date, given for both date arguments; the import is
// passed no such date. The typed January entries are therefore made under it, while the imported
// rows stand on the dates in their file.
constexpr const char* kAsOf = "01/31/27";

// An open-item company that keeps the invoice index and numbers its
// invoices: account 4000 is the preset line of every invoice, 1000 that of
// every receipt; the next invoice number is 42; the finance charge F/C501
// is in the index.
EntryCompany numbered_company() {
  EntryCompany company;
  company.invoice_presets = {4000};
  company.receipt_presets = {1000};
  // The numbers the tests expect follow from this 41: the first invoice without a number of its
  // own becomes 42, and the duplicate and reference tests name 42 for that reason.
  company.last_invoice_number = 41;
  company.index = {{"F/C501", 501}};
  return company;
}

// A company on drive C of its own installation, its reports going to the
// report file.
class Books {
 public:
  // The installation must exist before the body runs, since both writers put their files into it.
  // It cannot be copied, so neither can a Books, and two Books never share a home: what is typed
  // in one leaves the other untouched.
  explicit Books(const EntryCompany& company) : installation_(menu_conf()), company_(company) {
    write_system_config(installation_, 4);
    write_entry_company(installation_, 'C', company_);
  }

  const TestInstallation& installation() const { return installation_; }
  std::string drive() const { return installation_.drive_dir('C'); }

  // arbill import with the files (written into the home first) and options.
  ToolResult import(const std::vector<std::pair<std::string, std::string>>& files,
                    const std::vector<std::string>& options = {}) const {
    // The file name comes from the option without its dashes, so "--receipts" is written to
    // receipts.csv in the home; tests that expect messages rebuild that same path. A later import
    // with the same option overwrites the file, and a call that named an option twice would leave
    // only the last text.
    std::vector<std::string> args = {"import", "--drive-dir", drive(), "--code", company_.code};
    for (const auto& [option, text] : files) {
      std::string name = option.substr(2) + ".csv";
      installation_.write_text(name, text);
      args.push_back(option);
      args.push_back(installation_.path(name));
    }
    // The options go after the files, as separate arguments: a value such as the profile's path is
    // an element of its own.
    args.insert(args.end(), options.begin(), options.end());
    return run_tool(installation_, args);
  }

  // A run from the menu: sign-in, then the keys.
  RunResult run(const std::string& keys) const {
    return installation_.run(sign_in_keys(company_.code, company_.password, kAsOf, kAsOf) + keys);
  }
  // The journals printed and the ledger posted.
  RunResult print_and_post() const {
    // One list serves both calls, because the commands queued have to be the ones that are then
    // run and answered for. The posting comes last, after both journals are printed.
    std::vector<std::string> commands = {"21", "22", "31"};
    return run(queue_keys(commands) + run_and_answer_caution(commands));
  }

  // A snapshot by value, file name to bytes. Tests take one before a call and compare it
  // afterwards to show that nothing was written.
  Files files() const { return company_files(installation_, company_.code); }
  std::string file(const std::string& extension) const {
    return installation_.read_text("disks/c/A-" + company_.code + extension);
  }

 private:
  TestInstallation installation_;
  EntryCompany company_;
};

// Keys of a command of the entry program, from the menu and back to it.
std::string entry_command(const std::string& command, const std::string& keys) {
  // The closing keys are added here, so the keys passed in must end with the last entry completed.
  // Two of these strings can then be joined, as the first test does with commands 11 and 12 in one
  // run.
  return queue_keys({command, "1"}) + keys + "{F3}Y{ENTER}{F1}";
}

// The loop finds files that are missing or differ, and the size check at the end finds extra ones,
// which the loop would not see. The names hold the company code, so both sides must use the same
// code. A missing file ends only this helper, not the test that called it.
void expect_same_files(const Files& typed, const Files& imported) {
  for (const auto& [name, bytes] : typed) {
    auto found = imported.find(name);
    ASSERT_NE(found, imported.end()) << name;
    // Compared inside EXPECT_TRUE so that a failure prints the file's name and not two whole
    // binary files.
    EXPECT_TRUE(found->second == bytes) << name << " differs";
  }
  EXPECT_EQ(typed.size(), imported.size());
}

// Typed, then imported: after the entries, and after printing and posting.
void expect_typed_and_imported_alike(const Books& typed, const Books& imported,
                                     const std::string& keys,
                                     const std::vector<std::pair<std::string, std::string>>& files,
                                     const std::string& imported_line,
                                     const std::vector<std::string>& options = {}) {
  RunResult entered = typed.run(keys);
  ASSERT_EQ(entered.status, 3) << all_snaps(entered);
  // An entry the screens refused would leave a message here. Without this check the import could
  // be measured against a typed batch that is not the one intended.
  EXPECT_EQ(messages_of(entered), std::vector<std::string>{}) << all_snaps(entered);
  ToolResult result = imported.import(files, options);
  ASSERT_EQ(result.status, 0) << result.errors;
  // Even a successful import may write progress to standard error for a long file; for these short
  // ones it has to stay empty.
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(result.out, imported_line);
  // Compared before anything is printed or posted, so a difference in the entries themselves shows
  // here and is not mixed with what posting does to the books.
  expect_same_files(typed.files(), imported.files());

  // Both companies go through the same commands. Pointers are used because a Books cannot be
  // copied into the list.
  for (const Books* books : {&typed, &imported}) {
    RunResult posted = books->print_and_post();
    ASSERT_EQ(posted.status, 3) << all_snaps(posted);
    EXPECT_EQ(messages_of(posted), std::vector<std::string>{}) << all_snaps(posted);
  }
  // Two reports that both lacked a journal would still compare equal, so the titles are looked for
  // as well. Both journals are printed in either scenario, so both titles are expected even when
  // only invoices were entered.
  EXPECT_NE(imported.file(".RPT").find("Invoice Register"), std::string::npos);
  EXPECT_NE(imported.file(".RPT").find("Cash Receipts Journal"), std::string::npos);
  expect_same_files(typed.files(), imported.files());
}

// ---- imported as typed ----

TEST(ImportEntries, NumberedInvoicesAndTheirReceiptsAreTheBatchesTypedAtTheScreens) {
  Books typed(numbered_company()), imported(numbered_company());
  // Amounts are typed in cents without a point: 12500 here is the 125.00 of the file, and 500- is
  // its -5.00. {BS} clears a value the screen offers before another is typed, and a bare {ENTER}
  // accepts it.
  std::string invoices =
      // 42: the preset line and one more, the description changed
      "1{ENTER}15{ENTER}27{ENTER}501{ENTER}{BS}Spring order{ENTER}12500{ENTER}"
      "4100{ENTER}1000{ENTER}{ENTER}Y{ENTER}"
      // 43: a cash sale on the same day, its amount on the preset line
      "{ENTER}CASH{ENTER}1250{ENTER}{ENTER}Y{ENTER}"
      // 44: void
      "16{ENTER}VOID{ENTER}Y{ENTER}"
      // 500 typed over the number offered: the preset line left at 0, two more
      "{BS}{BS}500{ENTER}{ENTER}502{ENTER}{BS}Repair{ENTER}{ENTER}4100{ENTER}4000{ENTER}"
      "1000{ENTER}200{ENTER}{ENTER}Y{ENTER}"
      // 501, the number after 500: a credit
      "{ENTER}502{ENTER}500-{ENTER}{ENTER}Y{ENTER}";
  // The receipts are typed after the invoices, since two of them pay invoices 42 and 500 that
  // exist only once the invoice batch has been entered.
  std::string receipts =
      // for invoice 42, whose customer the index gives
      "42{ENTER}1{ENTER}20{ENTER}27{ENTER}5000{ENTER}{ENTER}Y{ENTER}"
      "ALL{ENTER}21{ENTER}502{ENTER}3000{ENTER}{ENTER}Y{ENTER}"
      "F/C501{ENTER}22{ENTER}150{ENTER}{ENTER}Y{ENTER}"
      "500{ENTER}{ENTER}{BS}Thanks{ENTER}4000{ENTER}{ENTER}Y{ENTER}";
  // Six rows make five invoices: the row with only the number 500 carries on the invoice above it
  // with another line, while rows without a number start a new one. An amount with no account goes
  // to the preset line, as the 12.50 does to 4000. Invoice 500 names only 4100 and 1000, yet must
  // come out like the typed one whose preset line was left at zero. Three ways of writing the date
  // are mixed on purpose.
  std::string invoice_file =
      "date,invoice,customer,description,account,amount,account,amount\n"
      "2027-01-15,,501,Spring order,4000,125.00,4100,10.00\n"
      "2027-01-15,,CASH,Cash Sale,,12.50,,\n"
      "01/16/2027,,VOID,,,,,\n"
      "01/16/27,500,502,Repair,4100,40.00,,\n"
      ",500,,,1000,2.00,,\n"
      "2027-01-16,,502,Charge,,-5.00,,\n";
  // This file ends its lines with CR LF, and its columns stand in another order than those of the
  // invoices. The rows for 42 and f/c501 leave the customer out, so the invoice index must supply
  // 501, and the lower-case reference has to match F/C501.
  std::string receipt_file =
      "date,customer,reference,description,amount\r\n"
      "01/20/2027,,42,Payment,50.00\r\n"
      "01/21/2027,502,ALL,Payment,30.00\r\n"
      "01/22/2027,,f/c501,Payment,1.50\r\n"
      "01/22/2027,502,500,Thanks,40.00\r\n";
  expect_typed_and_imported_alike(
      typed, imported, entry_command("11", invoices) + entry_command("12", receipts),
      {{"--invoices", invoice_file}, {"--receipts", receipt_file}},
      "imported 5 invoices in 1 batch and 4 receipts in 1 batch into ACME01\n");
  // What both hold: the invoices numbered on from 41 and from 500, and posted.
  EXPECT_EQ(company_file(imported.installation(), 'C', numbered_company(), ".CI"),
            bytes_of({index_record("F/C501", 501), index_record("42", 501), index_record("43", 0),
                      index_record("44", -1), index_record("500", 502), index_record("501", 502)}));
  // Dates are kept as (year - 1900) * 10000 + month * 100 + day, so the last receipt, of
  // 01/22/2027, gives 127 * 10000 + 122 = 1270122. The entry count of 9 is the 5 invoices and the
  // 4 receipts.
  CompanyStatus status = company_status(imported.installation(), 'C', numbered_company());
  EXPECT_EQ(status.item(status_item::kLastInvoiceNumber), 501);
  EXPECT_EQ(status.item(status_item::kLastReceiptsDate), 1270122);
  EXPECT_EQ(status.item(status_item::kEntryCount), 9);
  EXPECT_EQ(status.item(status_item::kJournalState), journal_state::kPosted);
}

// Here the invoice names are typed text and no account is preset, so the rows name the account of
// their lines. It also covers rows joined into one invoice by the name alone.
TEST(ImportEntries, FreeTextInvoicesOfSeveralRowsAreTheBatchTypedAtTheScreen) {
  EntryCompany company;
  company.numbering = 2;
  Books typed(company), imported(company);
  // The names are typed in capitals while the file also writes them in lower case; the two results
  // are the same only if the import turns a-100, cash and void into capitals.
  std::string invoices =
      "A-100{ENTER}1{ENTER}15{ENTER}27{ENTER}501{ENTER}4000{ENTER}10000{ENTER}"
      "4100{ENTER}750{ENTER}{ENTER}Y{ENTER}"
      "B7{ENTER}{ENTER}CASH{ENTER}4000{ENTER}999{ENTER}{ENTER}Y{ENTER}"
      "V1{ENTER}16{ENTER}VOID{ENTER}Y{ENTER}";
  // Rows one and two are one invoice although the name differs in case and the second leaves the
  // customer out, so four rows give three invoices. Semicolons separate the fields, which leaves
  // the comma free for decimals: 7,50 is the 750 typed above. The points in the dates need
  // --day-first.
  std::string invoice_file =
      "Date;Invoice;Customer;Account;Amount\n"
      "15.01.2027;a-100;501;4000;100,00\n"
      "15.01.2027;A-100;;4100;7,50\n"
      "15.01.2027;B7;cash;4000;9,99\n"
      "16.01.2027;V1;void;;\n";
  expect_typed_and_imported_alike(
      typed, imported, entry_command("11", invoices), {{"--invoices", invoice_file}},
      "imported 3 invoices in 1 batch into ACME01\n", {"--day-first", "--decimal-comma"});
  // The second value of an index record is the customer, 0 for a cash sale and -1 for a void
  // invoice.
  EXPECT_EQ(company_file(imported.installation(), 'C', company, ".CI"),
            bytes_of({index_record("A-100", 501), index_record("B7", 0), index_record("V1", -1)}));
}

// ---- what is refused ----

TEST(ImportEntries, EveryBadRowIsNamedWithItsReasonAndNothingIsImported) {
  EntryCompany company = numbered_company();
  // Customer 503 is in the list only to be refused: the 600 given here is what makes a new entry
  // for it one too many.
  company.customers.push_back({503, "Busy Account", 600});
  // One invoice of customer 501, one cash sale and one void, so that receipts naming them get
  // three different answers: only 1001 belongs to a customer who can pay it.
  company.index.insert(company.index.end(), {{"1001", 501}, {"1002", 0}, {"1003", -1}});
  Books books(company);
  Files before = books.files();
  struct Case {
    std::string row;
    std::string problem;  // "" for a good row
  };
  // Near misses stand side by side because their reasons differ. February 30 is never a day of
  // that month, so the day is wrong; February 29 is one in leap years only, so for 2027 the date
  // is wrong. A zero on a named account is an invalid amount, whereas a zero that would go to the
  // preset line leaves the invoice with all amounts zero.
  const Case invoices[] = {
      {"2027-01-15,,501,,,10.00", ""},
      {"2027-13-15,,501,,,10.00", "field date: Invalid Month (2027-13-15)"},
      {"02/30/2027,,501,,,10.00", "field date: Invalid Day (02/30/2027)"},
      {"02/29/27,,501,,,10.00", "field date: Invalid Date (02/29/27)"},
      {"01/15/2080,,501,,,10.00", "field date: Invalid Year (01/15/2080)"},
      {"15.01.2027,,501,,,10.00",
       "field date: Invalid Date (a date with points is read day first: give --day-first)"},
      {"Jan 15,,501,,,10.00",
       "field date: Invalid Date (not a date such as 2027-01-15, 01/15/2027 or 01/15/27)"},
      {"2027-01-15,0123,501,,,10.00", "field invoice: Invalid Invoice Number (0123)"},
      {"2027-01-15,123456,501,,,10.00", "field invoice: Invalid Invoice Number (123456)"},
      {"2027-01-15,1001,501,,,10.00", "field invoice: Invoice Already Exists (1001)"},
      {"2027-01-15,,999,,,10.00",
       "field customer: Invalid Customer Number (999 is not in the customer list)"},
      {"2027-01-15,,,,,10.00", "field customer: Invalid Customer Number (no customer)"},
      {"2027-01-15,,503,,,10.00", "field customer: Too Many Transactions for Customer (503)"},
      {"2027-01-15,,501,,9999,10.00",
       "field account: Invalid Account Number (9999 is not in the G/L account list)"},
      {"2027-01-15,,501,,4100,0", "field amount: Invalid Amount (0)"},
      {"2027-01-15,,501,,,0", "field amount: All Amounts Zero"},
      {"2027-01-15,,501,,,1000000000.01", "field amount: Invalid Amount (1000000000.01)"},
      {"2027-01-15,,501,,,12.345", "field amount: Invalid Amount (not an amount such as 1234.56)"},
      {"2027-01-15,,501,A description too long,,10.00",
       "field description: longer than 16 characters"},
      {"2027-01-15,,VOID,,,10.00", "field amount: a void invoice has no lines"},
  };
  // References are looked up in the index and also among the invoices of the same run: 42 is the
  // first row of the invoice table, good even though the run as a whole is refused. In the last
  // row 5.00 uses up the only preset line, 1000, and nothing is left for 6.00. The good rows
  // differ in amount or reference so that none is taken for a duplicate.
  const Case receipts[] = {
      {"2027-01-20,,42,,,10.00,,", ""},  // the first invoice of the file above pays
      {"2027-01-20,,9999,,,10.00,,", "field reference: Invoice Does Not Exist (9999)"},
      {"2027-01-20,,1002,,,10.00,,", "field reference: Cash Invoice (1002)"},
      {"2027-01-20,,1003,,,10.00,,", "field reference: Void Invoice (1003)"},
      {"2027-01-20,,F/C07,,,10.00,,", "field reference: Invalid Invoice Number (F/C07)"},
      {"2027-01-20,,,,,10.00,,", "field reference: Invalid Invoice Number"},
      {"2027-01-20,502,1001,,,10.00,,",
       "field customer: invoice 1001 is customer 501's, not 502's"},
      {"2027-01-20,CASH,ALL,,,10.00,,", "field customer: Invalid Customer Number (CASH)"},
      {"2027-01-20,501,ALL,,4000,5.00,,", ""},
      {"2027-01-20,501,ALL,,,,,", "field amount: All Amounts Zero"},
      {"2027-01-20,501,ALL,,,6.00,,", ""},
      {"2027-01-20,501,ALL,,,5.00,,6.00",
       "field account: Invalid Account Number (no account, and no preset line is left)"},
  };
  std::string invoice_file = "date,invoice,customer,description,account,amount\n";
  // Two pairs of account and amount make eight columns, so a row in the receipts table needs seven
  // commas even where the second pair is empty; otherwise it would be refused for its field count
  // instead of the reason listed.
  std::string receipt_file = "date,customer,reference,description,account,amount,account,amount\n";
  std::string expected;
  int line = 1;
  for (const Case& c : invoices) {
    invoice_file += c.row + "\n";
    ++line;
    if (!c.problem.empty())
      expected += books.installation().path("invoices.csv") + " line " + std::to_string(line) +
                  ", " + c.problem + "\n";
  }
  // Line numbers start again for the second file, while the expected text runs on: the problems of
  // the invoices come first, then those of the receipts.
  line = 1;
  for (const Case& c : receipts) {
    receipt_file += c.row + "\n";
    ++line;
    if (!c.problem.empty())
      expected += books.installation().path("receipts.csv") + " line " + std::to_string(line) +
                  ", " + c.problem + "\n";
  }
  ToolResult result = books.import({{"--invoices", invoice_file}, {"--receipts", receipt_file}});
  EXPECT_EQ(result.status, 3);
  // The whole text is compared, so a complaint about a good row, a second complaint about a bad
  // one or a changed order also fails the test.
  EXPECT_EQ(result.errors, expected + "arbill import: nothing imported\n");
  EXPECT_EQ(result.out, "");
  expect_same_files(before, books.files());
}

// These problems are met before a row can be judged as an entry: in the header, in the number of
// fields, in the quoting or in the characters. The first one ends the import, so each case expects
// a single message.
TEST(ImportEntries, FilesThatCannotBeReadAsEntriesAreNamedAndNothingIsImported) {
  EntryCompany balance_forward;
  balance_forward.ledger_method = 0;
  balance_forward.receipt_presets = {1000};
  Books books(balance_forward);
  Files before = books.files();
  struct Case {
    std::string option, text;
    std::vector<std::string> options;
    std::string problem;
  };
  // Several cases have a header and no rows, which shows that the columns are checked before the
  // file is found empty. In the strings with \x escapes the next character must not be a hex
  // digit, or C++ takes it into the escape: the space before the 5 in "\xAC 5" ends it. The byte
  // 80 is the control character U+0080 in Latin-1, while E2 82 AC is the euro sign in UTF-8.
  const Case cases[] = {
      {"--receipts",
       "date,customer,amount,memo\n2027-01-20,501,5.00,x\n",
       {},
       "line 1: \"memo\" is no column of a receipts file (its columns are date, customer, "
       "reference, description, account, amount); map the file's own names with --columns"},
      {"--invoices",
       "date,customer,customer,amount\n",
       {},
       "line 1: the column customer is named twice"},
      {"--invoices",
       "date,customer,account,account,amount\n",
       {},
       "line 1: the file has more account columns than amount columns"},
      {"--receipts", "date,customer\n", {}, "line 1: the file has no amount column"},
      {"--invoices", "date,amount\n", {}, "line 1: the file has no customer column"},
      {"--receipts",
       "Valuta,Kunde,Betrag\n",
       {"--columns", "date=Valuta,amount=Soll"},
       "line 1: the header row has no column \"Soll\""},
      {"--receipts",
       "date,customer,amount\n2027-01-20,501\n",
       {},
       "line 2: 2 fields where 3 are expected"},
      {"--receipts",
       "date,customer,amount\n\"2027-01-20,501,5.00\n",
       {},
       "line 2: a quoted field is never closed"},
      {"--receipts",
       "date,customer,reference,amount\n2027-01-20,501,1001,5.00\n",
       {},
       "line 2, field reference: the company's ledger is balance forward: its receipts name "
       "no invoice"},
      {"--receipts",
       "date,customer,description,amount\n2027-01-20,501,Caf\xE9,5.00\n",
       {},
       "line 2, field description: is not UTF-8 text: name the file's encoding with "
       "--encoding latin-1 or --encoding cp1252"},
      {"--receipts",
       "date,customer,description,amount\n2027-01-20,501,\x80 5,5.00\n",
       {"--encoding", "latin-1"},
       "line 2, field description: holds the control character U+0080"},
      {"--receipts",
       "date,customer,description,amount\n2027-01-20,501,\xE2\x82\xAC 5,5.00\n",
       {},
       "line 2, field description: holds \xE2\x82\xAC (U+20AC), which the PC character set "
       "of the company files does not have"},
  };
  for (const Case& c : cases) {
    // One company serves all the cases, which works only as long as none of them imports anything;
    // the comparison after the loop covers them together.
    ToolResult result = books.import({{c.option, c.text}}, c.options);
    EXPECT_EQ(result.status, 3) << c.problem;
    EXPECT_EQ(result.errors, books.installation().path(c.option.substr(2) + ".csv") + " " +
                                 c.problem + "\narbill import: nothing imported\n");
  }
  expect_same_files(before, books.files());
}

// What keeps the entry screens from being reached keeps the import out;
// a file of no rows imports nothing and says so.
TEST(ImportEntries, ACompanyTheEntryScreensRefuseAndAFileOfNoRows) {
  // A file that is good in itself, so the refusal can only come from the company. The messages
  // accordingly name no file and no line.
  std::string receipts = "date,customer,amount\n2027-01-20,501,5.00\n";
  EntryCompany unconfigured;
  unconfigured.receivables = 0;
  EntryCompany no_customers;
  no_customers.customers = {};
  struct Case {
    EntryCompany company;
    std::string problem;
  } cases[] = {
      {unconfigured,
       "the configuration of company ACME01 has never been specified (it names no receivables "
       "control account): set it in Edit Accounts (72) first"},
      {no_customers, "No Customers in A/R Ledger"},
  };
  for (const Case& c : cases) {
    // The case decides what the company looks like, so each needs an installation of its own.
    Books books(c.company);
    Files before = books.files();
    ToolResult result = books.import({{"--receipts", receipts}});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.errors, c.problem + "\narbill import: nothing imported\n");
    expect_same_files(before, books.files());
  }
  Books books(numbered_company());
  Files before = books.files();
  // The blank line after the header is skipped and not refused as a row with too few fields.
  // Having nothing to import is no failure: the status is 0 and the sentence goes to standard
  // output.
  ToolResult empty = books.import({{"--receipts", "date,customer,amount\r\n\r\n"}});
  EXPECT_EQ(empty.status, 0) << empty.errors;
  EXPECT_EQ(empty.out, "the files hold no entries; nothing imported\n");
  expect_same_files(before, books.files());
}

// A receipt is compared with the journal as well as with the file it stands in, so importing the
// same file twice by mistake is caught, and so is a row repeated within one file.
TEST(ImportEntries, ARowLikeAnEntryOfTheJournalOrAnEarlierRowIsADuplicateUnlessMeant) {
  Books books(numbered_company());
  // The two rows differ only in their date, which is enough for them not to count as duplicates of
  // each other.
  std::string receipts =
      "date,customer,reference,amount\n"
      "2027-01-20,502,ALL,30.00\n"
      "2027-01-21,502,ALL,30.00\n";
  ToolResult first = books.import({{"--receipts", receipts}});
  ASSERT_EQ(first.status, 0) << first.errors;
  EXPECT_EQ(first.out, "imported 2 receipts in 1 batch into ACME01\n");
  // The same file again, with a row that repeats another row of its own.
  std::string invoices =
      "date,customer,amount\n"
      "2027-01-15,501,125.00\n"
      "2027-01-15,501,125.00\n";
  // Taken after the first import, which did write; only the refused run that follows has to leave
  // the files as they are.
  Files before = books.files();
  // The added row of 01/22/27 resembles nothing earlier and must not be named. The receipts are
  // given first on the command line, yet the invoices are reported first: the order of the
  // messages does not follow the order of the options.
  ToolResult again = books.import(
      {{"--receipts", receipts + "2027-01-22,502,ALL,30.00\n"}, {"--invoices", invoices}});
  EXPECT_EQ(again.status, 3);
  std::string receipts_csv = books.installation().path("receipts.csv");
  std::string invoices_csv = books.installation().path("invoices.csv");
  // A receipt of one line takes four journal records, so the first import's entries start at
  // records 1 and 5, the places the messages give.
  EXPECT_EQ(again.errors,
            // numbered by the import, an invoice looks like one of any number
            invoices_csv +
                " line 3: looks like the invoice 42 of 01/15/27, customer 501, "
                "125.00, on line 2 of " +
                invoices_csv + ": give --allow-duplicates if it is meant\n" + receipts_csv +
                " line 2: looks like the receipt ALL of 01/20/27, customer 502, "
                "30.00, in the journal at record 1: give --allow-duplicates if it "
                "is meant\n" +
                receipts_csv +
                " line 3: looks like the receipt ALL of 01/21/27, customer 502, "
                "30.00, in the journal at record 5: give --allow-duplicates if it "
                "is meant\n"
                "arbill import: nothing imported\n");
  expect_same_files(before, books.files());

  // The same two invoice rows that were refused above now pass, and both become invoices.
  ToolResult meant = books.import({{"--invoices", invoices}}, {"--allow-duplicates"});
  EXPECT_EQ(meant.status, 0) << meant.errors;
  EXPECT_EQ(meant.out, "imported 2 invoices in 1 batch into ACME01\n");
}

TEST(ImportEntries, ALongFileIsCheckedWithItsProgressAndMadeIntoBatchesOf41) {
  EntryCompany company;
  company.ledger_method = 0;  // balance forward: receipts name no invoice
  company.receipt_presets = {1000};
  Books books(company);
  std::string receipts = "date,customer,amount\n";
  // 60 full batches of 41 hold 2460 receipts and the remaining 40 make batch 61. The count also
  // passes 1000 twice, so the progress is reported at 1000, at 2000 and at the end.
  constexpr int kRows = 2500;
  // The days run from 10 to 29 and so need no leading zero. The amount grows by one with each row,
  // which keeps any two rows from looking like duplicates.
  for (int row = 0; row < kRows; ++row)
    receipts += "2027-01-" + std::to_string(10 + row % 20) + "," + (row % 2 ? "501" : "502") + "," +
                std::to_string(row + 1) + ".00\n";
  Files before = books.files();
  ToolResult dry = books.import({{"--receipts", receipts}}, {"--dry-run"});
  ASSERT_EQ(dry.status, 0) << dry.errors;
  std::string csv = books.installation().path("receipts.csv");
  EXPECT_EQ(dry.errors, "arbill import: " + csv + ": 1000 of 2500 rows checked\n" +
                            "arbill import: " + csv + ": 2000 of 2500 rows checked\n" +
                            "arbill import: " + csv + ": 2500 of 2500 rows checked\n");
  EXPECT_EQ(dry.out.substr(0, dry.out.find('\n')),
            "cash receipts batch 1: 41 receipts, " + csv +
                " lines 2-42, 01/10/27 to 01/29/27, total 861.00");
  // Receipts 2461 to 2500 are left for the last batch, and with the header they stand one line
  // further down, on 2462 to 2501.
  EXPECT_NE(dry.out.find("cash receipts batch 61: 40 receipts, " + csv + " lines 2462-2501"),
            std::string::npos)
      << dry.out;
  EXPECT_NE(dry.out.find("\nwould import 2500 receipts in 61 batches into ACME01; nothing "
                         "imported (--dry-run)\n"),
            std::string::npos)
      << dry.out;
  expect_same_files(before, books.files());

  // The same file again without --dry-run: had the dry run left entries behind, these rows would
  // now be refused as duplicates.
  ToolResult result = books.import({{"--receipts", receipts}});
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.out, "imported 2500 receipts in 61 batches into ACME01\n");
  CompanyStatus status = company_status(books.installation(), 'C', company);
  EXPECT_EQ(status.item(status_item::kEntryCount), kRows);
  // A receipt here is a header, a reference, one distribution and a text, so 2500 of them fill
  // 10000 records.
  EXPECT_EQ(status.item(status_item::kLastJournalRecord), 4 * kRows);
  EXPECT_EQ(status.item(status_item::kLastReceiptsDate), 1270129);
  // The first entry of each batch carries its date negated.
  std::vector<uint8_t> journal = company_file(books.installation(), 'C', company, ".J");
  int batch_starts = 0;
  for (int entry = 0; entry < kRows; ++entry) {
    // Since the entries all have four records, the header of entry n, counted from 0, is record 1
    // + 4n. An entry of another length would put the later reads on the wrong records.
    std::vector<uint8_t> header = journal_records(journal, 1 + 4 * entry, 1);
    if (header[3] & 0x80) ++batch_starts;  // the sign bit of the mbf4 date
  }
  EXPECT_EQ(batch_starts, 61);
}

TEST(ImportEntries, AFullJournalAndACompanyInUseImportNothing) {
  EntryCompany company = numbered_company();
  company.earlier_void_invoices = 16381;  // 32762 records: room for one receipt of four
  Books books(company);
  std::string receipts =
      "date,customer,reference,amount\n"
      "2027-01-20,502,ALL,30.00\n"
      "2027-01-21,502,ALL,30.00\n"
      "2027-01-22,502,ALL,30.00\n";
  Files before = books.files();
  ToolResult full = books.import({{"--receipts", receipts}});
  EXPECT_EQ(full.status, 3);
  EXPECT_EQ(full.errors, books.installation().path("receipts.csv") +
                             " line 3: Journal File Full (the journal has room for 1 more "
                             "record; the entries from this row on do not fit)\n"
                             "arbill import: nothing imported\n");
  expect_same_files(before, books.files());

  Books held(numbered_company());
  // The object holds the company for as long as it lives, so it has to be a named variable that
  // outlasts the import; a temporary would let go before the import starts.
  CompanyHeldElsewhere session(held.drive(), "ACME01");
  Files held_before = held.files();
  ToolResult in_use = held.import({{"--receipts", receipts}});
  // A company in use has a status of its own, 4, apart from the 3 for refused content and the 1
  // for a command line that is refused.
  EXPECT_EQ(in_use.status, 4);
  EXPECT_EQ(in_use.errors,
            "arbill import: company ACME01 is in use (a session or a tool holds it); nothing "
            "imported\n");
  expect_same_files(held_before, held.files());
}

// ---- files as banks write them ----

TEST(ImportEntries, ABanksFileIsReadByItsOwnColumnsAndFormsAndTheProfileKeepsThem) {
  EntryCompany company = numbered_company();
  // The bank's first row pays invoice 1001, which the index must therefore know as one of customer
  // 501's.
  company.index.push_back({"1001", 501});
  Books books(company);
  // Semicolons, Windows-1252, day first, decimal commas and a column the
  // import has no use for.
  std::string bank =
      "Buchungstag;Kunde;Verwendungszweck;Betrag;Saldo\r\n"
      "20.01.2027;501;1001;1.234,50;9.999,00\r\n"
      "21.01.2027;502;ALL;-12,5;9.999,00\r\n";
  std::string profile = books.installation().path("bank.profile");
  // The mapping gives the import's own name first and the file's after the equals sign. Saldo is
  // not mapped and is therefore ignored. --dry-run keeps the company as it is, but the profile is
  // still written.
  std::vector<std::string> options = {"--columns",
                                      "date=Buchungstag,customer=Kunde,reference=Verwendungszweck,"
                                      "amount=Betrag",
                                      "--profile",
                                      profile,
                                      "--day-first",
                                      "--decimal-comma",
                                      "--encoding",
                                      "cp1252",
                                      "--dry-run"};
  ToolResult first = books.import({{"--receipts", bank}}, options);
  ASSERT_EQ(first.status, 0) << first.errors;
  std::string csv = books.installation().path("receipts.csv");
  // The point in 1.234,50 separates thousands and -12,5 is minus 12.50, so the total is 1234.50 -
  // 12.50 = 1222.00.
  EXPECT_EQ(first.out,
            "cash receipts batch 1: 2 receipts, " + csv +
                " lines 2-3, 01/20/27 to 01/21/27, total 1222.00\n"
                "would import 2 receipts in 1 batch into ACME01; nothing imported (--dry-run)\n"
                "the profile " +
                profile + " keeps these settings\n");
  // The settings of reading are kept, including cents, which was not asked for and is written as
  // no. That the run was a dry one is not kept, so using the profile later does import.
  EXPECT_EQ(books.installation().read_text("bank.profile"),
            "# How arbill import reads this bank's or system's files.\n"
            "columns = date=Buchungstag,customer=Kunde,reference=Verwendungszweck,amount=Betrag\n"
            "encoding = cp1252\n"
            "decimal_comma = yes\n"
            "day_first = yes\n"
            "cents = no\n");

  // Next month the profile alone; a description in the file's encoding.
  std::string next_month =
      "Buchungstag;Kunde;Verwendungszweck;Betrag;Saldo\r\n"
      "20.02.2027;502;ALL;7,00;0\r\n";
  // The columns on the command line take the place of the profile's and are named in the file's
  // own order, which makes the fifth, Saldo, the description. The date and the 7,00 can still only
  // be read with the profile's settings.
  ToolResult second = books.import(
      {{"--receipts", next_month}},
      {"--profile", profile, "--columns", "date,customer,reference,amount,description"});
  ASSERT_EQ(second.status, 0) << second.errors;
  EXPECT_EQ(second.out, "imported 1 receipt in 1 batch into ACME01\n");
  // The entry starts at record 1 because the earlier run was dry. Its date is negated as the first
  // of a batch, 7,00 is stored as 700 cents on the preset account 1000, and the text is the
  // balance column's 0.
  EXPECT_EQ(journal_records(company_file(books.installation(), 'C', company, ".J"), 1, 4),
            bytes_of({entry_header(3, -1270220, 1, 1), reference_record(502, "ALL"),
                      distribution_record(1000, 700), text_record("0")}))
      << "the balance column read as the description, the settings of the profile";

  // A name the file's encoding writes in another alphabet, in cents.
  std::string cents =
      "date;customer;reference;description;amount\n"
      "2027-02-21;501;ALL;Caf\xE9 \x80;2500\n";
  // No profile is given, so the settings start afresh. Read as Latin-1 the byte 80 is a control
  // character and is refused; read as cp1252 in the next call it is the euro sign, which is
  // refused for another reason.
  ToolResult third = books.import({{"--receipts", cents}}, {"--encoding", "latin-1", "--cents"});
  EXPECT_EQ(third.status, 3);
  ToolResult fourth = books.import({{"--receipts", cents}}, {"--encoding", "cp1252", "--cents"});
  EXPECT_EQ(fourth.status, 3) << "the euro sign has no place in the PC character set";
  std::string cafe =
      "date;customer;reference;description;amount\n"
      "2027-02-21;501;ALL;Caf\xE9;2500\n";
  ToolResult fifth = books.import({{"--receipts", cafe}}, {"--encoding", "latin-1", "--cents"});
  ASSERT_EQ(fifth.status, 0) << fifth.errors;
  // Records 5 to 8 follow the four of the earlier import, which also shows that the two refused
  // runs added nothing. With --cents the 2500 is taken as it stands, 25.00, and the date is
  // negated again because this import makes a batch of its own.
  EXPECT_EQ(journal_records(company_file(books.installation(), 'C', company, ".J"), 5, 4),
            bytes_of({entry_header(3, -1270221, 1, 1), reference_record(501, "ALL"),
                      distribution_record(1000, 2500), text_record("Caf\x82")}))
      << "é is 130 in the PC character set";
}

// The refusals come from the arguments and the files they name, not from any entry, and all of
// them end with status 1.
TEST(ImportEntries, TheCommandLinesTheImportRefuses) {
  Books books(numbered_company());
  std::string drive = books.drive();
  // A header without rows: if one of these command lines were accepted, the run would find no
  // entries and end with 0, so it could not pass for a refusal.
  books.installation().write_text("r.csv", "date,customer,amount\n");
  books.installation().write_text("bad.profile", "columns = date\nsmell = strong\n");
  std::string csv = books.installation().path("r.csv");
  std::string bad_profile = books.installation().path("bad.profile");
  std::string usage =
      "usage: arbill import --drive-dir DIR --code CODE [--accounts FILE] [--charges FILE] "
      "[--customers FILE] [--invoices FILE] [--receipts FILE] [--columns NAMES] [--profile "
      "FILE] [--encoding NAME] [--decimal-comma] [--day-first] [--cents] [--dry-run] "
      "[--allow-duplicates]\n";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string errors;
  } cases[] = {
      {{"--receipts", csv, "--accounts", csv}, 1, usage},
      {{"--receipts", csv, "--receipts", csv}, 1, usage},
      {{"--receipts", csv, "--invoices", csv, "--columns", "date,customer,amount"},
       1,
       "arbill import: --columns and --profile describe one file: import the invoices and the "
       "receipts in two runs\n"},
      {{"--receipts", csv, "--encoding", "ebcdic"},
       1,
       "arbill import: --encoding is utf-8, latin-1 or cp1252, not ebcdic\n"},
      {{"--receipts", csv, "--columns", "date,customer=Kunde"},
       1,
       "arbill import: --columns either names the columns in the file's order "
       "(date,customer,amount) or maps each to the file's own name (date=Value "
       "Date,amount=Credit), not both\n"},
      {{"--receipts", csv, "--profile", bad_profile},
       1,
       "arbill import: " + bad_profile + " line 2: unknown key \"smell\"; nothing imported\n"},
      {{"--receipts", csv, "--profile", drive + "/A-ACME01.LOK"},
       1,
       "arbill import: " + drive +
           "/A-ACME01.LOK is named as a company or program file; nothing imported\n"},
      {{"--receipts", books.installation().path("none.csv")},
       1,
       "arbill import: " + books.installation().path("none.csv") + " does not exist\n"},
  };
  for (const Case& c : cases) {
    // The tool is started directly here, since Books::import writes a file for the option it is
    // given and could not pass one twice with the same path or name a file that does not exist.
    std::vector<std::string> args = {"import", "--drive-dir", drive, "--code", "ACME01"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ToolResult result = run_tool(books.installation(), args);
    EXPECT_EQ(result.status, c.status) << c.errors;
    EXPECT_EQ(result.errors, c.errors);
  }
}

// Every tool that names a company checks its code before it reaches the
// company's files.
TEST(ImportEntries, ToolsRefuseACodeThatIsNoCompanyCode) {
  TestInstallation installation;
  make_company(installation);
  installation.write_text("gl.csv", "number,name\n");
  std::string drive = installation.drive_dir('C');
  std::string file = installation.path("gl.csv");
  // The code is left out of these lists and put in by the loop. The arguments are otherwise
  // complete, so the code is what the tools have to object to.
  const std::vector<std::vector<std::string>> tools = {
      {"import", "--drive-dir", drive, "--accounts", file},
      {"import", "--drive-dir", drive, "--receipts", file},
      {"export", "--drive-dir", drive, "--accounts", installation.path("out.csv")},
      {"dump", "--drive-dir", drive},
      {"backup", "--drive-dir", drive, "--to", installation.path("out.tar.gz")},
      {"audit", "--drive-dir", drive},
  };
  // Besides path characters and a blank, the list has codes that are too short, one character too
  // long or begin with a digit, and XXXXXX, which is refused although it is six letters.
  for (const char* code : {"../x", "AB", "ACME012", "1ACME0", "ACME/1", "XXXXXX", "ACME 1"}) {
    // Copied for each code, since the insertion below changes the list and the next code needs it
    // as it was.
    for (std::vector<std::string> args : tools) {
      args.insert(args.begin() + 1, {"--code", code});
      ToolResult result = run_tool(installation, args);
      EXPECT_EQ(result.status, 1) << args[0] << " " << code;
      // The message shows the code in capitals, so ../x is reported as ../X.
      EXPECT_EQ(result.errors,
                "arbill " + args[0] + ": " + to_upper(code) + " is no company code\n");
    }
  }
  // The export and the backup must refuse the code before they create their output, so neither
  // file may be there after all those runs.
  EXPECT_FALSE(installation.exists("out.csv"));
  EXPECT_FALSE(installation.exists("out.tar.gz"));
  // The general-accounting company of the audit is named by a code too.
  ToolResult audit = run_tool(
      installation, {"audit", "--code", "ACME01", "--drive-dir", drive, "--ga-code", "../G"});
  // The company code is a good one here, so the refusal can only concern the code given with
  // --ga-code.
  EXPECT_EQ(audit.status, 1);
  EXPECT_EQ(audit.errors, "arbill audit: ../G is no company code\n");
}

}  // namespace
}  // namespace arbill::e2e
