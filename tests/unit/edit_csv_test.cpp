// The CSV files of the import and export: the text codec, amounts, the
// checks of every row, and an import that writes all of its items or none.
#include <gtest/gtest.h>

#include "edit_test_company.hpp"
#include "files/csv_accounts.hpp"

namespace arbill {
namespace {

using testing::TestCompany;

// Leaves out the line numbers, so that rows can be compared by their fields alone.
std::vector<std::vector<std::string>> fields_of(const std::vector<CsvRow>& rows) {
  std::vector<std::vector<std::string>> fields;
  for (const auto& row : rows) fields.push_back(row.fields);
  return fields;
}

TEST(EditCsv, ParsesQuotesSeparatorsAndLineEnds) {
  struct {
    const char* text;
    std::vector<std::vector<std::string>> fields;
    std::vector<int> lines;
  } cases[] = {
      {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"\"Smith, Jones\",\"say \"\"hi\"\"\"\n", {{"Smith, Jones", "say \"hi\""}}, {1}},
      {"a,,\n", {{"a", "", ""}}, {1}},
      {"a\n\n  \nb\n", {{"a"}, {"b"}}, {1, 4}},  // lines with nothing are skipped
      {"\"two\nlines\",x\ny,z\n", {{"two\nlines", "x"}, {"y", "z"}}, {1, 3}},
      {",\n", {{"", ""}}, {1}},  // a lone comma is a row of two empty fields
  };
  for (const auto& c : cases) {
    std::vector<CsvRow> rows;
    int bad_line = 0;
    ASSERT_TRUE(parse_csv(c.text, rows, bad_line)) << c.text;
    EXPECT_EQ(fields_of(rows), c.fields) << c.text;
    std::vector<int> lines;
    for (const auto& row : rows) lines.push_back(row.line);
    EXPECT_EQ(lines, c.lines) << c.text;
  }
  std::vector<CsvRow> rows;
  int bad_line = 0;
  EXPECT_FALSE(parse_csv("a,b\nc,\"open\nd\n", rows, bad_line));
  EXPECT_EQ(bad_line, 2);
}

TEST(EditCsv, WritesQuotesOnlyWhereNeeded) {
  EXPECT_EQ(csv_line({"12", "Smith Hardware", ""}), "12,Smith Hardware,\r\n");
  // A comma, a quote or a leading blank each bring quotes around the field, and a quote inside is
  // doubled. An empty field needs none, as the line above shows.
  EXPECT_EQ(csv_line({"Smith, Jones", "say \"hi\"", " lead"}),
            "\"Smith, Jones\",\"say \"\"hi\"\"\",\" lead\"\r\n");
  // Written and parsed again, these must come back unchanged, blanks at the edge included.
  std::vector<std::string> awkward = {"a,b", "\"", "", "x y", "trail "};
  std::vector<CsvRow> rows;
  int bad_line = 0;
  ASSERT_TRUE(parse_csv(csv_line(awkward), rows, bad_line));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].fields, awkward);
}

TEST(EditCsv, Amounts) {
  struct {
    const char* text;
    bool ok;
    // Amounts are whole cents held in a double. A third decimal, a thousands comma, a currency
    // sign or a bare point at the end is refused rather than rounded or skipped.
    double cents;
  } cases[] = {
      {"12", true, 1200},       {"12.5", true, 1250},  {"12.50", true, 1250},
      {"-0.05", true, -5},      {".50", true, 50},     {"0", true, 0},
      {"-0", true, 0},          {"1000000000.00", true, 100000000000.0},
      {"12.505", false, 0},     {"1,234.00", false, 0}, {"12.", false, 0},
      {"", false, 0},           {"-", false, 0},        {"$5", false, 0},
      {"5-", false, 0},
  };
  for (const auto& c : cases) {
    double cents = 0;
    EXPECT_EQ(csv_cents(c.text, cents), c.ok) << c.text;
    // The value is compared only after a success; what is left in it after a refusal is not laid
    // down here.
    if (c.ok) {
      EXPECT_EQ(cents, c.cents) << c.text;
    }
  }
  EXPECT_EQ(csv_amount(0), "0.00");
  EXPECT_EQ(csv_amount(-5), "-0.05");
  EXPECT_EQ(csv_amount(123456), "1234.56");
  EXPECT_EQ(csv_amount(100000000000.0), "1000000000.00");
}

// These are compared with the first row of a file as a whole, so the order of the columns counts
// as much as their names.
const std::string kAccountsHeader = "number,name\r\n";
const std::string kChargesHeader = "code,description,account,amount\r\n";
const std::string kCustomersHeader =
    "number,name,address1,address2,address3,telephone,finance_charge,billing_type,"
    "minimum_payment,charge_code,category,aged_0,aged_1,aged_2,aged_3,unaged,"
    "finance_charges_ytd,charges_ytd,high_balance,billed_ytd,billed_life,past_due_ytd,"
    "past_due_life,last_transaction\r\n";

// A customer row with the given billing columns and balances left empty.
std::string customer_row(const std::string& number, const std::string& billing,
                         const std::string& minimum, const std::string& code) {
  // The two empty cells after -20.00 are aged_2 and aged_3, which are read as zero. The date is
  // the last cell, and DatesOfBothCenturiesWithFourOrTwoDigitYears relies on its text to swap in
  // other dates.
  return number + ",Customer " + number + ",1 Elm St,,Austin TX,512/555-1234,Y," + billing + "," +
         minimum + "," + code + ",RT,100.00,-20.00,,,5.00,1.25,300.00,450.00,3,14,1,2,01/15/86\r\n";
}

// A set of files without any fault, from which other tests alter one at a time. The files depend
// on each other: customer 20 needs charge 7, and that needs account 4000, both found in later
// files. The lower-case v and the blanks around Cash are accepted and tidied.
struct GoodFiles {
  std::vector<ImportFile> files = {
      // Customers first: the order of the files does not matter.
      {CsvList::kCustomers, "CU.CSV",
       kCustomersHeader + customer_row("12", "F", "50.00", "") + customer_row("20", "P", "", "7") +
           customer_row("30", "A", "", "") + customer_row("40", "v", "25", "")},
      {CsvList::kRepetitiveCharges, "RC.CSV", kChargesHeader + "7,Monthly Service,4000,25.00\r\n"},
      {CsvList::kGlAccounts, "GL.CSV",
       kAccountsHeader + "1100,Accounts Receivable\r\n4000,Sales\r\n\"1000\",\" Cash \"\r\n"},
  };
};

TEST(EditImport, AGoodImportAddsEveryItemInKeyOrder) {
  TestCompany company;
  CompanyBooks books;
  company.open(books);
  ImportPlan plan;
  // Planning only checks and collects; the books change in apply_import, and the files of the
  // company are brought up to date by save.
  std::vector<ImportProblem> problems = plan_import(books, GoodFiles().files, plan);
  ASSERT_TRUE(problems.empty()) << problems.front().text();
  // Four customers, one charge and three accounts.
  ASSERT_EQ(plan.items(), 8);
  ASSERT_EQ(apply_import(books, plan), Refusal::kNone);
  ASSERT_EQ(books.save(), 0);

  CompanyBooks again;
  company.open(again);
  const Directory& directory = again.directory();
  EXPECT_EQ(directory.bounds(), (DirectoryBounds{1, 4, 4, 5, 5, 9, 9}));
  // Account 1000 is the last row of its file yet gets position 1 by its key, and its name has lost
  // the blanks, although they stood inside quotes.
  EXPECT_EQ(again.account_at(1).name, "Cash");
  EXPECT_EQ(again.account_at(1).number, 1000);
  EXPECT_EQ(again.charge_at(4).amount, 2500);
  Customer twelve = again.customer_at(directory.find_customer(12));
  EXPECT_EQ(twelve.billing, "F");
  EXPECT_EQ(twelve.minimum_payment(), 5000);
  EXPECT_EQ(twelve.telephone, 15125551234.0);
  // Slots 0-3 the intervals, 4-6 the year-to-date figures, 9 the unaged balance.
  EXPECT_EQ(twelve.amounts, (std::array<double, 10>{10000, -2000, 0, 0, 125, 30000, 45000, 0, 0,
                                                    500}));
  EXPECT_EQ(twelve.counters, (std::array<int, 5>{3, 14, 1, 2, 0}));
  EXPECT_EQ(twelve.last_date, 860115);
  EXPECT_EQ(twelve.address[2], "Austin TX");
  EXPECT_EQ(again.customer_at(directory.find_customer(20)).charge_code(), 7);
  EXPECT_EQ(again.customer_at(directory.find_customer(40)).billing, "V");
  // For V, as for F, the payment is an amount in cents, so the cell 25 is stored as 2500.
  EXPECT_EQ(again.customer_at(directory.find_customer(40)).payment, 2500);

  // What is exported reads back as the same items.
  std::string exported = export_csv(again, CsvList::kCustomers);
  EXPECT_EQ(exported.substr(0, kCustomersHeader.size()), kCustomersHeader);
  // The export is not a copy of the input: empty balances come out as 0.00 and the year has four
  // digits. The charge code stays empty for type F, just as the minimum payment does for the P
  // customer below.
  EXPECT_NE(exported.find("12,Customer 12,1 Elm St,,Austin TX,512/555-1234,Y,F,50.00,,RT,100.00,"
                          "-20.00,0.00,0.00,5.00,1.25,300.00,450.00,3,14,1,2,01/15/1986\r\n"),
            std::string::npos)
      << exported;
  EXPECT_NE(exported.find("\r\n20,Customer 20,1 Elm St,,Austin TX,512/555-1234,Y,P,,7,RT,"),
            std::string::npos);
  EXPECT_EQ(export_csv(again, CsvList::kGlAccounts),
            kAccountsHeader + "1000,Cash\r\n1100,Accounts Receivable\r\n4000,Sales\r\n");
  EXPECT_EQ(export_csv(again, CsvList::kRepetitiveCharges),
            kChargesHeader + "7,Monthly Service,4000,25.00\r\n");
}

// The last transaction date is read with four digits of the year or two in
// the window, and written with four.
TEST(EditImport, DatesOfBothCenturiesWithFourOrTwoDigitYears) {
  // A date is stored as the years since 1900, then two digits each for month and day: 01/04/2027
  // gives 127, 01 and 04, or 1270104. Two-digit years fall within 1980 to 2079, so 27 is 2027 and
  // 99 is 1999.
  struct Case {
    const char* cell;
    double stored;
    const char* exported;
  } cases[] = {
      {"01/04/2027", 1270104, "01/04/2027"}, {"1/4/27", 1270104, "01/04/2027"},
      {"12/31/99", 991231, "12/31/1999"},    {"02/29/2000", 1000229, "02/29/2000"},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    std::string row = customer_row("12", "A", "", "");
    // Searched from the end, because the date is the last cell of the row; 8 is the length of the
    // text it replaces.
    row.replace(row.rfind("01/15/86"), 8, c.cell);
    TestCompany company;
    CompanyBooks books;
    company.open(books);
    ImportPlan plan;
    std::vector<ImportProblem> problems =
        plan_import(books, {{CsvList::kCustomers, "CU.CSV", kCustomersHeader + row}}, plan);
    ASSERT_TRUE(problems.empty()) << problems.front().text();
    ASSERT_EQ(apply_import(books, plan), Refusal::kNone);
    Customer twelve = books.customer_at(books.directory().find_customer(12));
    EXPECT_EQ(twelve.last_date, c.stored);
    std::string exported = export_csv(books, CsvList::kCustomers);
    // The four counters in front and the line end behind pin the text to the last column, so an
    // empty date is checked as well.
    EXPECT_NE(exported.find(",3,14,1,2," + std::string(c.exported) + "\r\n"), std::string::npos)
        << exported;
  }
}

// One bad row among good ones: the problem names the file, the line and the
// field, and the plan is empty.
TEST(EditImport, EachBadRowIsNamedAndNothingIsPlanned) {
  struct Case {
    CsvList list;
    std::string row;  // replaces the good file's rows after its header
    int line;
    std::string field;
    std::string problem;
  } cases[] = {
      // The charge's account 4000 stays on line 2 of the G/L accounts.
      {CsvList::kGlAccounts, "4000,Sales\r\n0,Zero\r\n", 3, "number",
       "not a number from 1 to 9999"},
      {CsvList::kGlAccounts, "4000,Sales\r\n12a,Odd\r\n", 3, "number",
       "not a number from 1 to 9999"},
      {CsvList::kGlAccounts, "4000,Sales\r\n1100,A name much longer than the file holds\r\n", 3,
       "name", "longer than 27 characters"},
      {CsvList::kGlAccounts, "4000,Sales\r\n1100,\r\n", 3, "name", "is empty"},
      {CsvList::kGlAccounts, "1100,Receivables\r\n4000,Sales\r\n1100,Again\r\n", 4, "number",
       "1100 is also on line 2"},
      {CsvList::kGlAccounts, "4000,Sales\r\n1100,Receivables,extra\r\n", 3, "",
       "3 fields where 2 are expected"},
      {CsvList::kRepetitiveCharges, "7,Service,4100,25.00\r\n", 2, "account",
       "4100 is not a G/L account"},
      {CsvList::kRepetitiveCharges, "7,Service,4000,0\r\n", 2, "amount", "must be more than 0.00"},
      {CsvList::kRepetitiveCharges, "7,Service,4000,25.001\r\n", 2, "amount",
       "not an amount such as 1234.56"},
      {CsvList::kCustomers, customer_row("12", "X", "", ""), 2, "billing_type",
       "must be A, F, P or V"},
      {CsvList::kCustomers, customer_row("20", "P", "", "8"), 2, "charge_code",
       "8 is not a repetitive charge"},
      {CsvList::kCustomers, customer_row("20", "P", "", ""), 2, "charge_code", "is empty"},
      {CsvList::kCustomers, customer_row("30", "A", "5.00", ""), 2, "minimum_payment",
       "must be empty for billing type A"},
      {CsvList::kCustomers, customer_row("12", "F", "-5.00", ""), 2, "minimum_payment",
       "must not be negative"},
      {CsvList::kCustomers, customer_row("12", "F", "", "7"), 2, "charge_code",
       "must be empty unless the billing type is P"},
      {CsvList::kCustomers, "12,Smith,,,,555-12,Y,A,,,,,,,,,,,,,,,,\r\n", 2, "telephone",
       "not a telephone number of at most 12 characters such as 555-1234 or 512/555-1234"},
      // Longer than the customer screen's telephone field takes.
      {CsvList::kCustomers, "12,Smith,,,,(217) 555-0199,Y,A,,,,,,,,,,,,,,,,\r\n", 2, "telephone",
       "not a telephone number of at most 12 characters such as 555-1234 or 512/555-1234"},
      {CsvList::kCustomers, "12,Smith,,,,,maybe,A,,,,,,,,,,,,,,,,\r\n", 2, "finance_charge",
       "must be Y or N"},
      {CsvList::kCustomers, "12,Smith,,,,,Y,A,,,,,,,,,,,,40000,,,,\r\n", 2, "billed_ytd",
       "not a whole number from 0 to 32767"},
      {CsvList::kCustomers, "12,Smith,,,,,Y,A,,,,,,,,,,,,,,,,02/30/86\r\n", 2, "last_transaction",
       "not a date MM/DD/YYYY of 1980-2079"},
      {CsvList::kCustomers, "12,Smith,,,,,Y,A,,,,,,,,,,,,,,,,12/31/1979\r\n", 2,
       "last_transaction", "not a date MM/DD/YYYY of 1980-2079"},
      {CsvList::kCustomers, "12,Smith,,,,,Y,A,,,ABC,,,,,,,,,,,,,\r\n", 2, "category",
       "longer than 2 characters"},
      {CsvList::kCustomers, "12,Smith,,,,,Y,A,,,,1000000000.01,,,,,,,,,,,,\r\n", 2, "aged_0",
       "larger than 1000000000.00"},
  };
  for (const auto& c : cases) {
    TestCompany company;
    CompanyBooks books;
    company.open(books);
    // Built anew for every case, since the loop overwrites the text of one of its files.
    GoodFiles good;
    for (auto& file : good.files)
      if (file.list == c.list) {
        std::vector<CsvRow> rows;
        int bad_line = 0;
        ASSERT_TRUE(parse_csv(file.text, rows, bad_line));
        // Keeps the file's own header and puts the case's rows behind it.
        file.text = csv_line(rows.front().fields) + c.row;
      }
    ImportPlan plan;
    std::vector<ImportProblem> problems = plan_import(books, good.files, plan);
    // Exactly one problem, even when other rows lean on the bad one: with charge 7 refused for its
    // account 4100, customer 20, who is billed by it, is not reported too. A second problem is
    // printed to help find the cause.
    ASSERT_EQ(problems.size(), 1u) << c.row << (problems.size() > 1 ? problems[1].text() : "");
    // Indexed by the value of CsvList, so the names have to stay in the order accounts, charges,
    // customers.
    const char* names[] = {"GL.CSV", "RC.CSV", "CU.CSV"};
    EXPECT_EQ(problems[0].file, names[static_cast<int>(c.list)]) << c.row;
    EXPECT_EQ(problems[0].line, c.line) << c.row;
    EXPECT_EQ(problems[0].field, c.field) << c.row;
    EXPECT_EQ(problems[0].problem, c.problem) << c.row;
    // The other two files are good, but nothing of theirs is planned either.
    EXPECT_EQ(plan.items(), 0) << c.row;
  }
}

TEST(EditImport, FileProblemsAndKeysTheCompanyHasAlready) {
  TestCompany company;
  CompanyBooks books;
  company.open(books);
  // Gives the company account 1100 beforehand through an import of its own, so that the same
  // number in GL.CSV clashes with the books and not with another row.
  ASSERT_EQ(apply_import(books, [&] {
              ImportPlan plan;
              plan_import(books,
                          {{CsvList::kGlAccounts, "OLD.CSV", kAccountsHeader + "1100,AR\r\n"}},
                          plan);
              return plan;
            }()),
            Refusal::kNone);
  std::vector<ImportFile> files = {
      {CsvList::kGlAccounts, "GL.CSV", kAccountsHeader + "1100,Receivables\r\n"},
      {CsvList::kRepetitiveCharges, "RC.CSV", "code,description,amount,account\r\n"},
      {CsvList::kCustomers, "CU.CSV", ""},
      {CsvList::kCustomers, "QUOTE.CSV", kCustomersHeader + "\"12,Smith\r\n"},
  };
  ImportPlan plan;
  // A file that cannot be used does not end the check: each of the four adds its own problem, in
  // the order the files were given.
  std::vector<ImportProblem> problems = plan_import(books, files, plan);
  std::vector<std::string> texts;
  for (const auto& problem : problems) texts.push_back(problem.text());
  // The text names only what is known: a line and a field for a bad cell, a line alone for a bad
  // header or an open quote, and neither for a file that is empty.
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "GL.CSV line 2, field number: 1100 is already in the G/L account list",
                       "RC.CSV line 1: the header row must be code,description,account,amount",
                       "CU.CSV: has no header row",
                       "QUOTE.CSV line 2: a quoted field is never closed",
                   }));
}

TEST(EditImport, MoreItemsThanTheDirectoryHoldsIsAProblem) {
  TestCompany company;
  CompanyBooks books;
  // Position 0 and room for two items, against the eight of the good files.
  company.open(books, 3);
  ImportPlan plan;
  std::vector<ImportProblem> problems = plan_import(books, GoodFiles().files, plan);
  ASSERT_EQ(problems.size(), 1u);
  // This problem belongs to the files together, so its text starts with no file name or line.
  EXPECT_EQ(problems[0].text(),
            "Directory Full: the files hold 8 new items, the directory has room for 2");
  EXPECT_EQ(plan.items(), 0);
}

}  // namespace
}  // namespace arbill
