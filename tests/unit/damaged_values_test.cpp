// Numbers of a company file that are not what their place holds: each reader
// refuses them with the damaged-file error instead of passing them on, and
// the values in memory never turn into undefined conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "codec.hpp"
#include "config/company_config.hpp"
#include "config/system_config.hpp"
#include "files/customer_file.hpp"
#include "files/gl_account_file.hpp"
#include "files/journal_file.hpp"
#include "files/preset_lists.hpp"
#include "files/repetitive_charge_file.hpp"
#include "files/status_file.hpp"
#include "program.hpp"
#include "temp_drives.hpp"

namespace arbill {
namespace {

using testing::TempDrives;
// The one refusal expected throughout. Opening a file is asserted separately with 0, so a case
// cannot pass because its file was missing.
constexpr int kDamaged = error_code::kDamagedFile;

// The lines of a new company's status file with one line replaced: line 0
// is N, lines 1-15 the items, 16-22 the bounds, 23-27 the totals.
std::string status_with(int line, const std::string& text) {
  // Starting from the lines of a valid new company means that a refusal can come only from the
  // line replaced.
  std::vector<std::string> lines = status_lines(new_company_status());
  lines[static_cast<size_t>(line)] = text;
  return dos::crlf_text(lines);
}

constexpr int kItemLine = 0;  // item n is line n
// Seven bounds start here, one on each line; the last of them, at kBoundLine + 6, is the number of
// positions in use, which the other bounds may not exceed.
constexpr int kBoundLine = 16;
// Totals are whole cents and may be negative. A double holds each whole number exactly only up to
// 2^53, 9007199254740992, so a total of 90071992547409930 is refused.
constexpr int kTotalLine = 23;

// Limits are tested from both sides where it matters: journal record 32767 is taken and 32768
// refused, state 2 is taken and 3 refused. The accepted cases guard against a reader that has
// become too strict, which would lock users out of good files.
TEST(DamagedValues, StatusNumbersOutsideTheirPlace) {
  struct Case {
    const char* what;
    int line;
    // The line as it stands in the file. Numbers that are not negative carry a leading blank in
    // the sign's place, so the cases differ from a good line in value and not in form.
    const char* text;
    int expected;
  } cases[] = {
      {"last journal record not a number", kItemLine + 11, "nan", kDamaged},
      {"last journal record infinite", kItemLine + 11, "inf", kDamaged},
      {"last journal record with a fraction", kItemLine + 11, " 3.5", kDamaged},
      {"last journal record in exponent form", kItemLine + 11, " 1e9", kDamaged},
      {"last journal record beyond a record number", kItemLine + 11, " 32768", kDamaged},
      {"last journal record beyond an int", kItemLine + 11, " 2147483648", kDamaged},
      {"last journal record negative", kItemLine + 11, "-1", kDamaged},
      {"last journal record, the largest", kItemLine + 11, " 32767", dos::kOk},
      {"journal state beyond posted", kItemLine + 13, " 3", kDamaged},
      {"journal state posted", kItemLine + 13, " 2", dos::kOk},
      {"posting flags beyond both", kItemLine + 6, " 4", kDamaged},
      {"transfer flag 2", kItemLine + 4, " 2", kDamaged},
      {"a date beyond 2079", kItemLine + 7, " 1800101", kDamaged},
      {"a date of 2027", kItemLine + 7, " 1270104", dos::kOk},
      {"a date of no calendar", kItemLine + 7, " 1000230", kDamaged},
      {"a negative date", kItemLine + 1, "-860101", kDamaged},
      {"a date with a fraction", kItemLine + 8, " 860101.5", kDamaged},
      {"entry count of 1e9", kItemLine + 9, " 1000000000", kDamaged},
      {"last invoice number of a float's range", kItemLine + 5, " 16777216", dos::kOk},
      {"a count of items with a fraction", 0, " 14.5", kDamaged},
      {"a count of items not a number", 0, "fifteen", kDamaged},
      {"a bound of position 0", kBoundLine, " 0", kDamaged},
      {"a bound beyond the positions in use", kBoundLine + 1, " 2", kDamaged},
      {"positions in use beyond 16 bits", kBoundLine + 6, " 32768", kDamaged},
      {"a bound with a fraction", kBoundLine + 6, " 1.5", kDamaged},
      {"a total with a fraction of a cent", kTotalLine, " 0.5", kDamaged},
      {"a total beyond exact whole numbers", kTotalLine + 2, " 90071992547409930", kDamaged},
      {"a negative total", kTotalLine + 1, "-12345", dos::kOk},
  };
  TempDrives drives;
  for (const auto& c : cases) {
    // The same file is written over for each case, and a fresh status is read from it, so no value
    // of an earlier case can stay behind.
    drives.write('C', "A-ACME01.S", status_with(c.line, c.text));
    CompanyStatus status;
    EXPECT_EQ(read_status("C:A-ACME01.S", status), c.expected) << c.what;
  }
  // Bounds that go down again are no lists.
  std::vector<std::string> lines = status_lines(new_company_status());
  // The bounds become 3, 3, 2, 3, 3, 3, 3. Each is within the 3 positions in use, so a check of
  // the single values would pass them; only comparing neighbours finds the step down from 3 to 2.
  for (int j = 0; j < 7; ++j) lines[static_cast<size_t>(kBoundLine + j)] = " 3";
  lines[kBoundLine + 2] = " 2";
  drives.write('C', "A-ACME01.S", dos::crlf_text(lines));
  CompanyStatus status;
  EXPECT_EQ(read_status("C:A-ACME01.S", status), kDamaged);
}

// Items are doubles in memory and can be set without passing the file reader, so item_int has to
// guard the conversion itself: in C++ turning a NaN or a double beyond int's range into an int is
// undefined.
TEST(DamagedValues, AnItemSetInMemoryNeverConvertsOutsideAnInt) {
  CompanyStatus status = new_company_status();
  // 2147483648 is one more than the largest 32-bit int. 1e9 would fit an int but is still beyond
  // the range that item_int may return.
  const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(), -1e300, 2147483648.0, 1e9};
  for (double value : values) {
    // Item numbers count from 1 and the array from 0, hence the - 1.
    status.items[status_item::kLastJournalRecord - 1] = value;
    int read = status.item_int(status_item::kLastJournalRecord);
    // 16777216 is 2^24, up to which a single-precision real holds each whole number exactly. The
    // test fixes only this bound, not which value an outsized item gives.
    EXPECT_LE(std::abs(static_cast<double>(read)), 16777216.0) << value;
  }
  // NaN is the case with a fixed answer, 0. It is checked on its own because the loop above would
  // also accept any other small number.
  status.items[status_item::kLastJournalRecord - 1] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(status.item_int(status_item::kLastJournalRecord), 0);
}

// A customer pair whose bytes are set by the case, read from the file.
TEST(DamagedValues, CustomerRecordsOutsideTheirEncoding) {
  struct Case {
    const char* what;
    // Changes one fresh pair of records in place before it is written. The lambdas capture
    // nothing, which is what lets them convert to a plain function pointer.
    void (*damage)(CustomerRecords&);
    int expected;
  } cases[] = {
      {"all zeros", [](CustomerRecords&) {}, dos::kOk},
      {"a negative chain head",
       [](CustomerRecords& r) {
         put_int16(r.first.data() + customer_layout::first::kChainHead, -3);
       },
       kDamaged},
      {"a negative chain tail",
       [](CustomerRecords& r) {
         put_int16(r.first.data() + customer_layout::first::kChainTail, -1);
       },
       kDamaged},
      {"an amount digit of 32767",
       [](CustomerRecords& r) {
         // An amount is stored as 16-bit words, and the offset of 2 hits the second one; the
         // payment case below uses 4 for the third. Either end of the int16 range is refused as a
         // digit.
         put_int16(r.second.data() + customer_layout::second::kAmounts + 2, 32767);
       },
       kDamaged},
      {"a payment digit of -32768",
       [](CustomerRecords& r) {
         put_int16(r.second.data() + customer_layout::second::kPayment + 4, -32768);
       },
       kDamaged},
      {"a date with a fraction",
       [](CustomerRecords& r) {
         put_mbf4(r.second.data() + customer_layout::second::kLastDate, 860101.5);
       },
       kDamaged},
      // The first entry of a batch carries its date negated, and a close
      // that takes the date from it stores it so.
      {"a negative date",
       [](CustomerRecords& r) {
         put_mbf4(r.second.data() + customer_layout::second::kLastDate, -860101);
       },
       dos::kOk},
      {"a negative date with a fraction",
       [](CustomerRecords& r) {
         put_mbf4(r.second.data() + customer_layout::second::kLastDate, -860101.5);
       },
       kDamaged},
      {"a date no calendar has",
       [](CustomerRecords& r) {
         put_mbf4(r.second.data() + customer_layout::second::kLastDate, 1270229);
       },
       kDamaged},
      {"a date of 2027",
       [](CustomerRecords& r) {
         put_mbf4(r.second.data() + customer_layout::second::kLastDate, 1270104);
       },
       dos::kOk},
      // A counter is an int16, whatever its sign.
      {"a negative counter",
       [](CustomerRecords& r) {
         put_int16(r.second.data() + customer_layout::second::kCounters, -1);
       },
       dos::kOk},
      {"a chain entry count of -32768",
       [](CustomerRecords& r) {
         put_int16(r.second.data() + customer_layout::second::kCounters + 8, -32768);
       },
       dos::kOk},
      {"a charge code beyond 16 bits",
       [](CustomerRecords& r) {
         // The billing type decides how the payment field is read. With P it is a charge code and
         // must fit 16 bits; with F the very same bytes are a minimum payment and are accepted. A
         // check of the field must therefore look at the type first.
         r.second[customer_layout::second::kBillingType] = 'P';
         put_amount6(r.second.data() + customer_layout::second::kPayment, 2197820000000.0);
       },
       kDamaged},
      {"a minimum payment of that size",
       [](CustomerRecords& r) {
         r.second[customer_layout::second::kBillingType] = 'F';
         put_amount6(r.second.data() + customer_layout::second::kPayment, 2197820000000.0);
       },
       dos::kOk},
      {"a negative balance",
       [](CustomerRecords& r) {
         put_amount6(r.second.data() + customer_layout::second::kAmounts, -123456789);
       },
       dos::kOk},
  };
  TempDrives drives;
  for (const auto& c : cases) {
    CustomerRecords records;
    c.damage(records);
    // The file holds the first record of the pair directly followed by the second, so the order of
    // these two steps matters. Together they are customer 1, the one read below.
    std::string bytes(reinterpret_cast<const char*>(records.first.data()), records.first.size());
    bytes.append(reinterpret_cast<const char*>(records.second.data()), records.second.size());
    drives.write('C', "A-ACME01.CL", bytes);
    CustomerFile file;
    // Opening succeeds even for the damaged pairs; the values are judged when the customer is
    // read.
    ASSERT_EQ(file.open("C:A-ACME01.CL"), 0);
    Customer customer;
    EXPECT_EQ(file.read(1, customer), c.expected) << c.what;
  }
  // A customer in memory whose payment field is beyond a charge code names none.
  Customer customer;
  // Set directly, the payment has not been through the reader's check, so charge_code must itself
  // refuse a value too large to convert, and gives 0.
  customer.billing = "P";
  customer.payment = 2197820000000.0;
  EXPECT_EQ(customer.charge_code(), 0);
}

// An invoice of one line at records 1-3, and a general journal entry of two
// lines at records 4-9, each damaged by the case.
TEST(DamagedValues, JournalEntriesOutsideTheirLayout) {
  struct Case {
    const char* what;
    // Counted from 1, in records of 10 bytes; the offset is counted from 0 within that record.
    int record;
    int offset;
    // As int16 values FE FF is -2 and 00 80 is -32768. The MBF real 00 00 60 82 has the exponent 2
    // (0x82 less 0x80) and, with its implied top bit, the fraction 0.875, which makes 0.875 * 4 =
    // 3.5.
    std::vector<uint8_t> bytes;  // little-endian bytes put there
    bool line;                   // the general journal line is read
  } cases[] = {
      {"an entry flag of 4", 1, journal_layout::header::kFlag, {4}, false},
      {"a negative customer link", 1, journal_layout::header::kCustomerLink, {0xFE, 0xFF}, false},
      {"a customer link past the journal",
       1,
       journal_layout::header::kCustomerLink,
       {40, 0},
       false},
      {"no lines to the end", 4, journal_layout::line_header::kLinesToEnd, {0}, true},
      {"a negative account link", 5, journal_layout::line_link::kAccountLink, {0x00, 0x80}, true},
      {"a statement text past the journal",
       5,
       journal_layout::line_link::kStatementText,
       {99, 0},
       true},
      {"an entry number with a fraction",
       4,
       journal_layout::line_header::kEntryNumber,
       {0x00, 0x00, 0x60, 0x82},
       true},  // 3.5 in MBF
  };
  // Each case builds its journal anew on empty drives, so the entries land on the same records and
  // one case's damage never reaches the next.
  for (const auto& c : cases) {
    TempDrives drives;
    JournalFile journal;
    ASSERT_EQ(journal.open("C:A-ACME01.J"), 0);
    CompanyStatus status = new_company_status();
    NewEntry invoice{entry_type::kInvoice, 860115, true, 12, "1", {{4000, -500}}, ""};
    // The invoice has to go in first: it takes records 1-3, and the general journal entry then
    // starts at record 4, which the cases and read_line count on. Each append also moves the last
    // journal record on in status.
    ASSERT_EQ(journal.append_entry(invoice, status), 0);
    NewGeneralJournalEntry entry;
    entry.date = 860131;
    entry.entry_number = 3;
    entry.lines = {{1100, 500, false, 0, ""}, {4000, -500, false, 0, ""}};
    ASSERT_EQ(journal.append_general_journal(entry, status), 0);
    int last = status.item_int(status_item::kLastJournalRecord);
    // A copy of all records in use, 10 bytes each: with last at 9 it is 90 bytes.
    std::vector<uint8_t> bytes(journal.record(1), journal.record(1) + 10 * last);
    // Record 5 with offset 0, for example, starts at byte (5 - 1) * 10 = 40.
    for (size_t i = 0; i < c.bytes.size(); ++i)
      bytes[static_cast<size_t>((c.record - 1) * 10 + c.offset) + i] = c.bytes[i];
    journal.load(bytes);
    if (c.line) {
      JournalLine line;
      // Passing last lets the reader refuse links beyond it, such as 99 in a journal of 9 records.
      // Damage in record 5 is found although the read starts at 4, since the line's link record is
      // read along with its header.
      EXPECT_EQ(journal.read_line(4, line, last), kDamaged) << c.what;
    } else {
      JournalEntry read;
      EXPECT_EQ(journal.read_entry(1, read, last), kDamaged) << c.what;
    }
  }
  // Amounts and dates decoded from the reals: a fraction of a cent, a date
  // with a fraction.
  for (double amount : {12.5, -0.25}) {
    TempDrives drives;
    JournalFile journal;
    ASSERT_EQ(journal.open("C:A-ACME01.J"), 0);
    CompanyStatus status = new_company_status();
    // Appending takes the fraction without complaint, so the refusal is the reader's. Both amounts
    // are exact in binary and reach the file unrounded.
    NewEntry receipt{entry_type::kCashReceipt, 860115, true, 12, "", {{1000, amount}}, ""};
    ASSERT_EQ(journal.append_entry(receipt, status), 0);
    JournalEntry read;
    EXPECT_EQ(journal.read_entry(1, read), kDamaged) << amount;
  }
  // A date is one of 1900-2079 the calendar has; negated, it starts a batch.
  struct DateCase {
    // Years since 1900, then month and day: 1270104 is January 4, 2027. 860230 is a February 30,
    // 1000229 the leap day of 2000, and 1800101 the day after the last date allowed.
    double date;
    int expected;
  } dates[] = {{860230, kDamaged},
               {1000229, dos::kOk},
               {1270104, dos::kOk},
               {1791231, dos::kOk},
               {1800101, kDamaged}};
  for (const DateCase& c : dates) {
    TempDrives drives;
    JournalFile journal;
    ASSERT_EQ(journal.open("C:A-ACME01.J"), 0);
    CompanyStatus status = new_company_status();
    NewEntry invoice{entry_type::kInvoice, c.date, true, 12, "1", {{4000, -500}}, ""};
    ASSERT_EQ(journal.append_entry(invoice, status), 0);
    JournalEntry read;
    EXPECT_EQ(journal.read_entry(1, read), c.expected) << c.date;
    if (c.expected == dos::kOk) {
      EXPECT_EQ(read.date, c.date) << "read back as its magnitude";
      // The minus sign in the file comes back as this flag, never as part of the date.
      EXPECT_TRUE(read.first_of_batch) << c.date;
    }
  }
}

TEST(DamagedValues, AccountAndChargeRecordsOutsideTheirRange) {
  TempDrives drives;
  GlAccountRecord account{};
  put_int16(account.data() + gl_account_layout::kNumber, 4000);
  put_int16(account.data() + gl_account_layout::kFirstLine, -7);
  drives.write('C', "A-ACME01.L", std::string(account.begin(), account.end()));
  GlAccountFile accounts;
  ASSERT_EQ(accounts.open("C:A-ACME01.L"), 0);
  GlAccount read;
  EXPECT_EQ(accounts.read(1, read), kDamaged);

  // The first line is set back to a good value, so that the fraction of a cent is the only thing
  // left to refuse.
  put_int16(account.data() + gl_account_layout::kFirstLine, 0);
  put_mbf8(account.data() + gl_account_layout::kInvoiceTotal, 100.5);
  drives.write('C', "A-ACME02.L", std::string(account.begin(), account.end()));
  GlAccountFile fraction;
  ASSERT_EQ(fraction.open("C:A-ACME02.L"), 0);
  EXPECT_EQ(fraction.read(1, read), kDamaged);

  // The first amount is refused for its sign, the second for its fraction of a cent.
  for (double amount : {-2500.0, 25.5}) {
    RepetitiveChargeRecord charge{};
    put_int16(charge.data() + repetitive_charge_layout::kCode, 7);
    put_mbf8(charge.data() + repetitive_charge_layout::kAmount, amount);
    drives.write('C', "A-ACME01.RL", std::string(charge.begin(), charge.end()));
    RepetitiveChargeFile charges;
    ASSERT_EQ(charges.open("C:A-ACME01.RL"), 0);
    RepetitiveCharge read_charge;
    EXPECT_EQ(charges.read(1, read_charge), kDamaged) << amount;
  }
}

TEST(DamagedValues, PresetListsAndConfigurations) {
  TempDrives drives;
  std::vector<std::string> presets = preset_lines(new_company_preset_lists());
  for (const char* bad : {"nan", " 10000", "-2", " 4000.5"}) {
    std::vector<std::string> lines = presets;
    lines[1] = bad;
    drives.write('C', "A-ACME01.P", dos::crlf_text(lines));
    PresetLists read;
    EXPECT_EQ(read_preset_lists("C:A-ACME01.P", read), kDamaged) << bad;
  }

  std::vector<std::string> config = company_config_lines(new_company_config("KEMPLO"));
  constexpr int kFirstNumber = 5;  // after the company line and four texts
  constexpr int kConfigNumbers = 19;  // the doubles follow N(0) .. N(18)
  struct Case {
    // The place among the numbers, counted from 0. The doubles come straight after the 19 of N, so
    // their cases add kConfigNumbers to their own index.
    int number;
    const char* text;
    int expected;
  } numbers[] = {
      {config_number::kLedgerMethod, " 2", kDamaged},
      {config_number::kInvoiceNumbering, " 3", kDamaged},
      {config_number::kReceivables, " 10000", kDamaged},
      {config_number::kAgeingInterval, "-30", kDamaged},
      {config_number::kAgeingInterval, " 30.5", kDamaged},
      {config_number::kRate1, " 1.5", dos::kOk},
      {config_number::kFiscalYearEnd, " 6", dos::kOk},
      // Only plain decimals, as the status file takes them: once "nan",
      // "inf" and a word read as 0, and an exponent as the digits before it.
      {config_number::kAgeingInterval, "nan", kDamaged},
      {config_number::kTransfer, "inf", kDamaged},
      {config_number::kRate1, "abc", kDamaged},
      {config_number::kFiscalYearEnd, " 1e309", kDamaged},
      {config_number::kReceivables, "", kDamaged},
      {kConfigNumbers + config_double::kMinimumFinanceCharge, "NaN", kDamaged},
      {kConfigNumbers + config_double::kRateBreak, " 2.5e3", kDamaged},
      {kConfigNumbers + config_double::kRateBreak, " 2500", dos::kOk},
  };
  for (const auto& c : numbers) {
    std::vector<std::string> lines = config;
    lines[static_cast<size_t>(kFirstNumber + c.number)] = c.text;
    drives.write('C', "A-ACME01.CNF", dos::crlf_text(lines));
    CompanyConfig read;
    EXPECT_EQ(read_company_config("C:A-ACME01.CNF", read), c.expected) << c.number << " " << c.text;
  }

  std::vector<std::string> system = system_config_lines(default_system_config());
  constexpr int kCountLine = 5;  // after five texts
  // The first is beyond an int, the second fits one but is too many, the third is negative. A
  // count has to be refused before it is used to read the lines after it.
  for (const char* count : {" 2147483648", " 500", "-1"}) {
    std::vector<std::string> lines = system;
    lines[kCountLine] = count;
    drives.write('A', "02SYCNF.TXM", dos::crlf_text(lines));
    SystemConfig read;
    EXPECT_EQ(read_system_config("A:", read), kDamaged) << count;
  }
  std::vector<std::string> lines = system;
  // 99999999999 is beyond a 32-bit int, here in the last line of the file.
  lines.back() = " 99999999999";
  drives.write('A', "02SYCNF.TXM", dos::crlf_text(lines));
  SystemConfig read;
  EXPECT_EQ(read_system_config("A:", read), kDamaged);
  lines = system;
  lines[0] = " 99999999999";
  drives.write('A', "02SYCNF.TXM", dos::crlf_text(lines));
  int diskette = 0;
  EXPECT_EQ(read_installed_diskette("A:", diskette), kDamaged);
}

}  // namespace
}  // namespace arbill
