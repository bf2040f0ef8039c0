// Dividing customers (command 75) end to end: a posted company on drive C
// is divided onto the diskette in drive D, and the new disk's files are
// compared byte for byte with files built by the common writers from
// values worked out by hand; the refusals show their messages; the source
// company's files are never changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

#include "codec.hpp"
#include "company_fixture.hpp"
#include "config/company_config.hpp"
#include "config/system_config.hpp"
#include "entry_company.hpp"
#include "files/directory.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

namespace line_link = journal_layout::line_link;

// Programs on A, the company on the fixed disk C, a diskette drive D to
// divide onto.
std::string divide_conf(const std::string& drive_d = "drive D = disks/d kind=1",
                        const std::string& more = "") {
  return menu_conf(drive_d + "\n" + more);
}

std::vector<uint8_t> crlf_bytes(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return std::vector<uint8_t>(text.begin(), text.end());
}

// The views the fixture writes, so that a scenario can build the files it
// expects from the same values.
GlAccount account_view(int number, const std::string& name, int word = 0) {
  GlAccount account;
  account.number = number;
  account.name = name;
  account.account_word = word;
  return account;
}

RepetitiveCharge charge_view(int code, int account, double amount, const std::string& text,
                             int last_word) {
  RepetitiveCharge charge;
  charge.code = code;
  charge.account = account;
  charge.amount = amount;
  charge.description = text;
  charge.last_word = last_word;
  return charge;
}

Customer customer_view(int number, const std::string& name, const std::string& billing,
                       double payment) {
  Customer customer;
  customer.number = number;
  customer.name = name;
  customer.billing = billing;
  customer.payment = payment;
  customer.records.first.fill(' ');
  customer.records.second.fill(' ');
  return customer;
}

// A customer as the ledger posting left it: its chain and period figures.
Customer posted(Customer customer, int head, int tail, double credits, double charges,
                int entries) {
  customer.chain_head = head;
  customer.chain_tail = tail;
  customer.amounts[amount_slot::kPeriodCredits] = credits;
  customer.amounts[amount_slot::kPeriodCharges] = charges;
  customer.counters[counter_slot::kChainEntries] = entries;
  return customer;
}

// A general-journal line; a customer other than 0 gives it a customer record.
NewJournalLine line(int account, double amount, int customer = 0, const std::string& invoice = "") {
  return {account, amount, customer != 0, customer, invoice};
}

NewGeneralJournalEntry journal_entry(double date, double number,
                                     const std::vector<NewJournalLine>& lines,
                                     const std::string& statement = "",
                                     const std::vector<std::string>& explanation = {}) {
  NewGeneralJournalEntry entry;
  entry.date = date;
  entry.entry_number = number;
  entry.lines = lines;
  entry.statement_explanation = statement;
  entry.explanation_lines = explanation;
  return entry;
}

// The company of these scenarios. Directory positions and records:
//   accounts   1 1000 Cash in Bank, 2 1100 Accounts Receivable (word 7),
//              3 4000 Sales, 4 4100 Service Income: records 1-4
//   charges    5 code 10 (4100, 25.00, last word 3), 6 code 20 (4000,
//              100.00): records 1, 2
//   customers  7 101 Baker Hardware (A), 8 102 Carter Supply (P, charge
//              20), 9 103 Dawson Farms (P, 20), 10 104 Ellis Garage (P,
//              10), 11 105 Fisher Oil (F, 25.00): records 1, 3, 5, 7, 9
// The journal, with the record each entry starts at:
//    1  invoice 1001, batch start 01/05/86, customer 101: 4000 50.00,
//       "Spring order"
//    6  cash sale 1002: 4000 12.00
//    9  void invoice 1003
//   11  invoice 1004, batch start 01/10/86, customer 102: 4000 30.00, "Tools"
//   15  receipt, batch start 01/15/86, customer 103, invoice 1004: 1000 40.00
//   18  journal entry 1, 01/20/86: 1100 debit 7.00 customer 102 invoice
//       1004, 4100 credit 7.00; "Adjustment", explanation "Price correction"
//   29  journal entry 2, 01/25/86: 1100 credit 3.00 customer 101, 1100
//       debit 2.00 customer 103 invoice 1004, 4000 debit 1.00
//   40  journal entry 3, 01/26/86: 1000 debit 5.00, 4000 credit 5.00;
//       explanation "Bank fee"
//   47  journal entry 4, 01/27/86: 1100 debit 4.00 customer 101 invoice
//       1001, 4000 credit 4.00; "Late"
//   55  invoice 0999 of 12/20/85 carried from the last period (flag 1),
//       customer 105: 4000 8.00
//   58  finance charge F/C102, batch start 01/31/86, customer 102: 4100 1.50
// Item 11 is 60. The index holds 0999 (carried: item 14 is 1), 1001, 1002,
// 1003 and 1004. The ledger is posted: chain links are set, the ledger
// state is 2 and the period totals are there.
struct DivideCompany {
  explicit DivideCompany(const TestInstallation& installation) : company(installation) {
    std::filesystem::create_directories(installation.drive_dir('D'));
    write_system_config(installation, 0);
    company.config().numbers[config_number::kKeepIndex] = 1;
    company.presets().lists[0] = {4000, 4100, -1};
    company.presets().lists[1] = {1000, -1};
  }

  // Writes the company; the journal and the status then take what a
  // ledger posting leaves.
  void write() {
    if (written) return;
    written = true;
    company.add_account(1000, "Cash in Bank");
    GlAccount& ar = company.add_account(1100, "Accounts Receivable", 7);
    ar.first_line = 18;
    ar.last_line = 47;
    GlAccount& sales = company.add_account(4000, "Sales");
    sales.first_line = 39;
    sales.last_line = 52;
    sales.invoice_total = -9200;
    GlAccount& service = company.add_account(4100, "Service Income");
    service.invoice_total = -150;
    company.add_charge(10, 4100, 2500, "Monthly service").last_word = 3;
    company.add_charge(20, 4000, 10000, "Equipment rental");
    for (const Customer& customer : customers) company.add_customer(customer.number, "") = customer;

    company.add_invoice(860105, true, 101, "1001", {{4000, 5000}}, "Spring order");
    company.add_invoice(860105, false, kCashSaleCustomer, "1002", {{4000, 1200}});
    company.add_invoice(860105, false, kVoidInvoiceCustomer, "1003", {});
    company.add_invoice(860110, true, 102, "1004", {{4000, 3000}}, "Tools");
    company.add_receipt(860115, true, 103, "1004", {{1000, 4000}});
    company.add_general_journal(journal_entry(860120, 1,
                                              {line(1100, 700, 102, "1004"), line(4100, -700)},
                                              "Adjustment", {"Price correction"}));
    company.add_general_journal(journal_entry(
        860125, 2, {line(1100, -300, 101), line(1100, 200, 103, "1004"), line(4000, 100)}));
    company.add_general_journal(
        journal_entry(860126, 3, {line(1000, 500), line(4000, -500)}, "", {"Bank fee"}));
    company.add_general_journal(
        journal_entry(860127, 4, {line(1100, 400, 101, "1001"), line(4000, -400)}, "Late"));
    company.add_carried_entry(carried_invoice());
    NewEntry finance_charge;
    finance_charge.type = entry_type::kFinanceCharge;
    finance_charge.date = 860131;
    finance_charge.first_of_batch = true;
    finance_charge.customer = 102;
    finance_charge.invoice = "F/C102";
    finance_charge.lines = {{4100, -150}};
    company.add_entry(finance_charge);

    company.add_index_record("0999", 105);
    for (auto [invoice, customer] : std::vector<std::pair<std::string, int>>{
             {"1001", 101}, {"1002", 0}, {"1003", -1}, {"1004", 102}})
      company.add_index_record(invoice, customer);
    company.status().set_item(status_item::kIndexRecordsCarried, 1);
    company.write();
    post();
  }

  // The links a posting sets (a few of them: the copy clears them all),
  // and the posted status.
  void post() {
    std::string journal_file = company.host_file(CompanyFileKind::kJournal);
    std::vector<uint8_t> journal = company.installation().read_bytes(journal_file);
    auto put_word = [&](int record, int offset, int value) {
      put_int16(journal.data() + (record - 1) * 10 + offset, value);
    };
    put_word(11, journal_layout::header::kCustomerLink, 18);
    put_word(18 + 1, line_link::kCustomerLink, 58);
    put_word(18 + 1, line_link::kAccountLink, 29);
    put_word(29 + 5, line_link::kCustomerLink, 0);
    put_word(29 + 5, line_link::kAccountLink, 47);
    put_word(55, journal_layout::header::kCustomerLink, 7);
    company.installation().write_bytes(journal_file, journal);

    CompanyStatus status = company.read_status_file();
    status.set_item(status_item::kJournalState, journal_state);
    status.set_item(status_item::kTransferFlag, 1);
    status.set_item(status_item::kPostingFlags, 3);
    status.set_item(status_item::kLastPostingDate, 860131);
    status.totals = {8000, -4000, 1200, 150, -150};
    ASSERT_EQ(write_status(company.file(CompanyFileKind::kStatus), status), 0);
  }

  static JournalEntry carried_invoice() {
    JournalEntry carried;
    carried.type = entry_type::kInvoice;
    carried.date = 851220;
    carried.flag = 1;
    carried.customer = 105;
    carried.invoice = "0999";
    carried.distributions = {{4000, -800}};
    return carried;
  }

  PostingCompany company;
  int journal_state = journal_state::kPosted;  // what post() leaves in item 13
  bool written = false;
  std::vector<Customer> customers = {
      posted(customer_view(101, "Baker Hardware", "A", 0), 1, 47, 300, -5400, 4),
      posted(customer_view(102, "Carter Supply", "P", 20), 11, 58, 0, -3850, 3),
      posted(customer_view(103, "Dawson Farms", "P", 20), 15, 29, 4000, -200, 2),
      customer_view(104, "Ellis Garage", "P", 10),
      posted(customer_view(105, "Fisher Oil", "F", 2500), 55, 55, 0, -800, 1),
  };
};

// Every file of a drive's directory, by name.
std::map<std::string, std::vector<uint8_t>> drive_files(const TestInstallation& installation,
                                                        char drive) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& entry : std::filesystem::directory_iterator(installation.drive_dir(drive)))
    if (entry.is_regular_file())
      files[entry.path().filename().string()] = installation.read_bytes(
          std::filesystem::relative(entry.path(), installation.home()).string());
  return files;
}

// A journal entry of type 2-4 as the file layouts store it.
JournalEntry stored_entry(int type, double date, bool first_of_batch, int customer,
                          const std::string& invoice, const std::vector<Distribution>& lines,
                          const std::string& description = "") {
  JournalEntry entry;
  entry.type = type;
  entry.date = date;
  entry.first_of_batch = first_of_batch;
  entry.customer = customer;
  entry.invoice = invoice;
  entry.distributions = lines;
  entry.description = description;
  return entry;
}

void add_records(std::vector<JournalRecord>& journal, const std::vector<JournalRecord>& records) {
  journal.insert(journal.end(), records.begin(), records.end());
}

// The entries of the company's journal, with their links cleared, as they
// lie once copied: general-journal entries are written at their new start.
std::vector<JournalRecord> invoice_1001() {
  return encode_entry(stored_entry(entry_type::kInvoice, 860105, true, 101, "1001", {{4000, -5000}},
                                   "Spring order"));
}
std::vector<JournalRecord> cash_sale_1002() {
  return encode_entry(
      stored_entry(entry_type::kInvoice, 860105, false, 0, "1002", {{4000, -1200}}));
}
std::vector<JournalRecord> void_1003() {
  return encode_entry(stored_entry(entry_type::kInvoice, 860105, false, -1, "1003", {}));
}
std::vector<JournalRecord> invoice_1004() {
  return encode_entry(
      stored_entry(entry_type::kInvoice, 860110, true, 102, "1004", {{4000, -3000}}, "Tools"));
}
std::vector<JournalRecord> receipt_103() {
  return encode_entry(
      stored_entry(entry_type::kCashReceipt, 860115, true, 103, "1004", {{1000, 4000}}));
}
std::vector<JournalRecord> adjustment(int start) {
  return encode_general_journal(
      journal_entry(860120, 1, {line(1100, 700, 102, "1004"), line(4100, -700)}, "Adjustment",
                    {"Price correction"}),
      start);
}
// Journal entry 2 with the customer records of the customers it keeps.
std::vector<JournalRecord> transfer(int start, bool keeps_101, bool keeps_103) {
  return encode_general_journal(
      journal_entry(
          860125, 2,
          {line(1100, -300, keeps_101 ? 101 : 0),
           line(1100, 200, keeps_103 ? 103 : 0, keeps_103 ? "1004" : ""), line(4000, 100)}),
      start);
}
std::vector<JournalRecord> bank_fee(int start) {
  return encode_general_journal(
      journal_entry(860126, 3, {line(1000, 500), line(4000, -500)}, "", {"Bank fee"}), start);
}
std::vector<JournalRecord> late_charge(int start) {
  return encode_general_journal(
      journal_entry(860127, 4, {line(1100, 400, 101, "1001"), line(4000, -400)}, "Late"), start);
}
std::vector<JournalRecord> carried_0999() { return encode_entry(DivideCompany::carried_invoice()); }
std::vector<JournalRecord> finance_charge_102() {
  return encode_entry(
      stored_entry(entry_type::kFinanceCharge, 860131, true, 102, "F/C102", {{4100, -150}}));
}

// What a division is worked out to leave on the new disk.
struct DivideCase {
  const char* name = "";
  std::string keys;            // from the selection to the OK
  std::vector<int> customers;  // copied, in list order
  std::vector<JournalRecord> journal;
  std::vector<Record10> index;
  int uses_of_10 = 0, uses_of_20 = 0;
  // Status items 9 to 15.
  std::array<double, 7> journal_items{};
};

void PrintTo(const DivideCase& division, std::ostream* out) { *out << division.name; }

std::vector<DivideCase> divide_cases() {
  std::vector<DivideCase> cases;
  {
    // 102-103 and 105: the cash sale stays, the void invoice goes; journal
    // entry 2 keeps the customer record of 103 only, journal entry 3 (no
    // customer) goes, journal entry 4 (only 101) stays.
    DivideCase two_ranges;
    two_ranges.name = "TwoRangesVoidAndJournalEntries";
    two_ranges.keys =
        "102{ENTER}103{ENTER}105{ENTER}105{ENTER}{ENTER}Y{ENTER}N{ENTER}Y{ENTER}Y{ENTER}";
    two_ranges.customers = {102, 103, 105};
    auto& journal = two_ranges.journal;
    add_records(journal, void_1003());     //  1
    add_records(journal, invoice_1004());  //  3
    add_records(journal, receipt_103());   //  7
    add_records(journal, adjustment(10));  // 10
    add_records(journal, transfer(21, false, true));
    add_records(journal, bank_fee(31));          // 31
    add_records(journal, carried_0999());        // 38, flag 1
    add_records(journal, finance_charge_102());  // 41
    two_ranges.index = {index_record("0999", 105), index_record("1004", 102)};
    two_ranges.uses_of_20 = 2;
    // 8 entries, 7 of this period with 40 of the 43 records; 0999 carried.
    two_ranges.journal_items = {8, 7, 43, 40, 1, 1, 2};
    cases.push_back(two_ranges);
  }
  {
    // 101 alone with cash sales, without voids and entries without customers.
    DivideCase cash;
    cash.name = "OneCustomerWithCashSales";
    cash.keys = "101{ENTER}101{ENTER}{ENTER}N{ENTER}Y{ENTER}N{ENTER}Y{ENTER}";
    cash.customers = {101};
    add_records(cash.journal, invoice_1001());    //  1
    add_records(cash.journal, cash_sale_1002());  //  6
    add_records(cash.journal, transfer(9, true, false));
    add_records(cash.journal, late_charge(19));  // 19
    cash.index = {index_record("1001", 101)};
    cash.journal_items = {4, 4, 26, 26, 1, 0, 1};
    cases.push_back(cash);
  }
  {
    // 104 has no entries and nothing else is asked for: the new journal
    // is empty and its ledger stays posted; 104 bills charge 10.
    DivideCase nothing;
    nothing.name = "CustomerWithoutEntries";
    nothing.keys = "104{ENTER}104{ENTER}{ENTER}N{ENTER}N{ENTER}N{ENTER}Y{ENTER}";
    nothing.customers = {104};
    nothing.uses_of_10 = 1;
    nothing.journal_items = {0, 0, 0, 0, 2, 0, 0};
    cases.push_back(nothing);
  }
  {
    // Every customer, in two ranges typed out of order: the journal goes
    // whole, record for record, with its links cleared.
    DivideCase all;
    all.name = "EveryCustomerAndEveryEntry";
    all.keys = "103{ENTER}105{ENTER}101{ENTER}102{ENTER}{ENTER}Y{ENTER}Y{ENTER}Y{ENTER}Y{ENTER}";
    all.customers = {101, 102, 103, 104, 105};
    for (const auto& entry : {invoice_1001(), cash_sale_1002(), void_1003(), invoice_1004(),
                              receipt_103(), adjustment(18), transfer(29, true, true), bank_fee(40),
                              late_charge(47), carried_0999(), finance_charge_102()})
      add_records(all.journal, entry);
    // The index records of the cash sale and the void invoice name no
    // customer and stay.
    all.index = {index_record("0999", 105), index_record("1001", 101), index_record("1004", 102)};
    all.uses_of_10 = 1;
    all.uses_of_20 = 2;
    all.journal_items = {11, 10, 60, 57, 1, 1, 3};
    cases.push_back(all);
  }
  return cases;
}

class EntryDivide : public ::testing::Test {
 protected:
  // Signs in, runs 75 with the keys and checks that the source company is
  // left as it was.
  RunResult divide(const std::string& keys) {
    fixture.write();
    before = drive_files(installation, 'C');
    RunResult run = installation.run(run_queue_keys({"75"}) + keys, true);
    EXPECT_EQ(drive_files(installation, 'C'), before) << "the source company is only read";
    return run;
  }
  std::vector<uint8_t> target(const std::string& extension) const {
    return installation.read_bytes("disks/d/A-ACME01" + extension);
  }
  const Customer& customer(int number) const {
    for (const Customer& customer : fixture.customers)
      if (customer.number == number) return customer;
    throw std::runtime_error("no customer " + std::to_string(number));
  }

  // The files of the new disk for the copied customers.
  void expect_new_disk(const DivideCase& expected) {
    std::vector<GlAccount> accounts = {
        account_view(1000, "Cash in Bank"), account_view(1100, "Accounts Receivable", 7),
        account_view(4000, "Sales"), account_view(4100, "Service Income")};
    std::vector<uint8_t> account_bytes;
    for (const GlAccount& account : accounts) {
      GlAccountRecord record = encode_gl_account(account);
      account_bytes.insert(account_bytes.end(), record.begin(), record.end());
    }
    EXPECT_EQ(target(".L"), account_bytes) << "chain links and period totals cleared";

    std::vector<uint8_t> charge_bytes;
    for (const RepetitiveCharge& charge :
         {charge_view(10, 4100, 2500, "Monthly service", expected.uses_of_10),
          charge_view(20, 4000, 10000, "Equipment rental", expected.uses_of_20)}) {
      RepetitiveChargeRecord record = encode_repetitive_charge(charge);
      charge_bytes.insert(charge_bytes.end(), record.begin(), record.end());
    }
    EXPECT_EQ(target(".RL"), charge_bytes) << "the last word counts the customers billed";

    std::vector<uint8_t> customer_bytes;
    std::vector<std::pair<int, int>> directory = {{0, 0},    {1000, 1}, {1100, 2}, {4000, 3},
                                                  {4100, 4}, {10, 1},   {20, 2}};
    for (int number : expected.customers) {
      Customer copied = customer(number);
      copied.chain_head = copied.chain_tail = 0;
      CustomerRecords records = encode_customer(copied);
      customer_bytes.insert(customer_bytes.end(), records.first.begin(), records.first.end());
      customer_bytes.insert(customer_bytes.end(), records.second.begin(), records.second.end());
      directory.emplace_back(number, static_cast<int>(customer_bytes.size() / 108) - 1);
    }
    EXPECT_EQ(target(".CL"), customer_bytes);
    EXPECT_EQ(target(".X"), directory_image(directory));

    EXPECT_EQ(target(".J"), bytes_of(expected.journal));
    EXPECT_EQ(target(".CI"), bytes_of(expected.index));

    CompanyStatus status = new_company_status();
    status.set_item(status_item::kLastJournalEntryNumber, 4);
    status.set_item(status_item::kTransferFlag, 1);
    status.set_item(status_item::kPostingFlags, 3);
    status.set_item(status_item::kLastPostingDate, 860131);
    for (int item = status_item::kEntryCount; item <= status_item::kIndexRecords; ++item)
      status.set_item(item, expected.journal_items[static_cast<size_t>(item - 9)]);
    int customers_end = 7 + static_cast<int>(expected.customers.size());
    status.bounds = {1, 5, 5, 7, 7, customers_end, customers_end};
    EXPECT_EQ(target(".S"), crlf_bytes(status_lines(status))) << "no period totals";

    EXPECT_EQ(target(".CNF"), crlf_bytes(company_config_lines(fixture.company.config())));
    EXPECT_EQ(target(".P"), crlf_bytes(preset_lines(fixture.company.presets())));
    std::set<std::string> names;
    for (const auto& [name, bytes] : drive_files(installation, 'D')) names.insert(name);
    EXPECT_EQ(names, (std::set<std::string>{"A-ACME01.CI", "A-ACME01.CL", "A-ACME01.CNF",
                                            "A-ACME01.J", "A-ACME01.L", "A-ACME01.P", "A-ACME01.RL",
                                            "A-ACME01.S", "A-ACME01.X"}));
  }

  TestInstallation installation{divide_conf()};
  DivideCompany fixture{installation};
  std::map<std::string, std::vector<uint8_t>> before;
};

class EntryDivideCases : public EntryDivide, public ::testing::WithParamInterface<DivideCase> {};

TEST_P(EntryDivideCases, CopiesCustomersAndTheirData) {
  RunResult run = divide("D{ENTER}GO{ENTER}" + GetParam().keys + "GO{ENTER}{SNAP}{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  const Snap* ended = nullptr;
  for (const Snap& snap : run.snaps)
    if (snap.row(6).find("The Divide  Customers  command has ended.") != std::string::npos)
      ended = &snap;
  ASSERT_NE(ended, nullptr) << all_snaps(run);
  EXPECT_EQ(ended->row(7), std::string(19, ' ') + std::to_string(GetParam().customers.size()) +
                               " Customer accounts are on the Disk");
  expect_new_disk(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Divide, EntryDivideCases, ::testing::ValuesIn(divide_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The snap whose row shows the text at the column; nullptr when none does.
const Snap* snap_showing(const RunResult& run, int row, int column, const std::string& text,
                         int occurrence = 0) {
  for (const Snap& snap : run.snaps)
    if (snap.at(row, column, text.size()) == text && occurrence-- == 0) return &snap;
  return nullptr;
}

// Keys from the target drive through the selection of 101 to 105, every
// question answered yes.
constexpr const char* kEveryoneKeys =
    "D{ENTER}GO{ENTER}101{ENTER}105{ENTER}{ENTER}Y{ENTER}Y{ENTER}Y{ENTER}Y{ENTER}";

TEST_F(EntryDivide, EachScreenShowsItsTextsAndFields) {
  RunResult run = divide(
      "{SNAP}D{ENTER}GO{SNAP}{ENTER}{SNAP}0102{ENTER}{SNAP}103{ENTER}{ENTER}{SNAP}"
      "Y{ENTER}Y{ENTER}N{ENTER}{SNAP}Y{ENTER}GO{SNAP}{ENTER}{SNAP}{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  const Snap* drive = handoff_snap(run, "02ENTRY");
  ASSERT_NE(drive, nullptr);
  std::vector<const Snap*> snaps;
  for (size_t k = 0; k < run.snaps.size(); ++k)
    if (&run.snaps[k] == drive) {
      for (size_t j = k + 1; j < run.snaps.size() && snaps.size() < 9; ++j)
        snaps.push_back(&run.snaps[j]);
    }
  ASSERT_EQ(snaps.size(), 9u) << all_snaps(run);

  const Snap& question = *snaps[0];
  EXPECT_EQ(question.row(0), placed({{24, "arbill Small Business Accounting"}, {72, " 3.75 "}}))
      << question.text();
  EXPECT_EQ(question.row(1), centred(" A/R - Divide Customers "));
  EXPECT_EQ(question.row(2), centred("Company Code: (C) ACME01"));
  EXPECT_EQ(question.row(10), placed({{15, "To which drive would you like to copy customers?"}}));
  EXPECT_EQ(question.row(24), "") << "no key labels";

  const Snap& introduction = *snaps[1];
  std::vector<std::string> introduction_lines = {"This  command will copy all data",
                                                 "for selected  customers to a new",
                                                 "data disk.",
                                                 "Up to  10  sets of customers may",
                                                 "be copied from the data disk",
                                                 "in drive C.",
                                                 "To begin selection,",
                                                 "enter GO.",
                                                 "           Otherwise,",
                                                 "press F1"};
  for (size_t k = 0; k < introduction_lines.size(); ++k)
    EXPECT_EQ(introduction.row(6 + static_cast<int>(k)), placed({{25, introduction_lines[k]}}))
        << introduction.text();
  EXPECT_EQ(introduction.row(16), "");
  EXPECT_EQ(introduction.row(18), placed({{37, "GO"}})) << "six rows above the message row";

  const Snap& selection = *snaps[2];
  EXPECT_EQ(selection.row(5), placed({{28, "Select Customers:"}})) << selection.text();
  EXPECT_EQ(selection.row(6), placed({{28, " Start  Thru    End"}}));
  EXPECT_EQ(selection.row(7), placed({{28, "Cust.No.      Cust.No."}}));
  EXPECT_EQ(selection.row(8), placed({{28, "  ----          ----"}}));
  EXPECT_EQ(snaps[3]->row(10), placed({{30, "102"}})) << "typed as 0102";
  EXPECT_EQ(snaps[4]->row(10), placed({{30, "102"}, {44, "103"}})) << snaps[4]->text();
  EXPECT_EQ(snaps[4]->row(11), placed({{28, "Copy general journal entries? (Y/N)"}}));

  const Snap& questions = *snaps[5];
  EXPECT_EQ(questions.row(11), placed({{28, "Copy general journal entries? (Y/N) Y"}}))
      << questions.text();
  EXPECT_EQ(questions.row(12), placed({{28, "Copy cash invoices? (Y/N) Y"}}));
  EXPECT_EQ(questions.row(13), placed({{28, "Copy void invoices? (Y/N) N"}}));
  EXPECT_EQ(questions.row(14), placed({{28, "OK? (Y/N)"}}));

  const Snap& preparation = *snaps[6];
  std::vector<std::string> preparation_lines = {"To copy selected customers,",
                                                "insert a recently formatted",
                                                "disk in drive D.",
                                                "When  disk is inserted,",
                                                "enter 'GO'.",
                                                "       Otherwise,",
                                                "press F1"};
  for (size_t k = 0; k < preparation_lines.size(); ++k)
    EXPECT_EQ(preparation.row(6 + static_cast<int>(k)), placed({{27, preparation_lines[k]}}))
        << preparation.text();
  EXPECT_EQ(preparation.row(15), placed({{37, "GO"}}));

  const Snap& ended = *snaps[7];
  std::vector<std::string> end_lines = {"The Divide  Customers  command has ended.",
                                        "2 Customer accounts are on the Disk",
                                        "in drive D.",
                                        "Note  that  accounts  on  this Disk",
                                        "have not been posted.",
                                        "press ENTER to continue"};
  for (size_t k = 0; k < end_lines.size(); ++k)
    EXPECT_EQ(ended.row(6 + static_cast<int>(k)), placed({{19, end_lines[k]}})) << ended.text();
  EXPECT_EQ(snaps[8]->handoff(), "02QRN") << "Enter ends the command";
}

// The selection and the questions: wrong numbers and ranges are refused
// where they are typed, back-space leads back field by field.
TEST_F(EntryDivide, SelectionRefusesWrongNumbersAndRangesAndGoesBack) {
  std::vector<EntryStep> steps = {
      {"D{ENTER}GO{ENTER}{ENTER}", ""},  // no range yet: the selection starts again
      {"0{ENTER}", "Invalid Customer Number"},
      {"999{ENTER}", "Invalid Customer Number"},
      {"103{ENTER}", ""},
      {"102{ENTER}", "Invalid Range"},  // 102 stands before 103 in the list
      {"{ENTER}", ""},                  // an empty end is asked again
      {"105{ENTER}{ENTER}", ""},        // the questions follow the one range
      {"{BS}", ""},                     // back to the range
      {"101{ENTER}101{ENTER}{ENTER}", ""},
      {"Y{ENTER}N{ENTER}{BS}", ""},      // back to the cash question
      {"Y{ENTER}N{ENTER}N{ENTER}", ""},  // OK "N": the void question again
      {"Y{ENTER}Y{ENTER}", ""},
      {"{F1}", ""},
  };
  RunResult run = divide(step_keys(steps));
  size_t first = 0;
  while (first < run.snaps.size() && run.snaps[first].handoff() != "02ENTRY") ++first;
  std::vector<const Snap*> after = check_steps(run, steps, first + 1);
  ASSERT_EQ(after.size(), steps.size());
  ASSERT_NE(after.back(), nullptr) << all_snaps(run);
  EXPECT_EQ(after[0]->row(10), "") << after[0]->text();
  EXPECT_EQ(after[3]->row(10), placed({{30, "103"}}));
  EXPECT_EQ(after[4]->row(10), placed({{30, "103"}, {44, "102"}}));
  EXPECT_EQ(after[6]->row(11), placed({{28, "Copy general journal entries? (Y/N)"}}))
      << after[6]->text();
  EXPECT_EQ(after[7]->row(11), "") << "the questions go with the range asked again";
  EXPECT_EQ(after[8]->row(10), placed({{30, "101"}, {44, "101"}})) << after[8]->text();
  EXPECT_EQ(after[9]->row(12), placed({{28, "Copy cash invoices? (Y/N) N"}})) << after[9]->text();
  EXPECT_EQ(after[9]->row(13), "") << "the question left behind is cleared";
  EXPECT_EQ(after[10]->row(13), placed({{28, "Copy void invoices? (Y/N) N"}})) << after[10]->text();
  EXPECT_EQ(after[10]->row(14), "");
  EXPECT_EQ(after[11]->row(6), placed({{27, "To copy selected customers,"}})) << after[11]->text();
  EXPECT_EQ(after[12]->handoff(), "02QRN") << "END at the preparation ends the command";
  EXPECT_TRUE(drive_files(installation, 'D').empty());
}

TEST_F(EntryDivide, TenRangesLeadStraightToTheQuestions) {
  std::string ranges;
  for (int k = 0; k < 10; ++k) ranges += "101{ENTER}102{ENTER}";
  RunResult run = divide("D{ENTER}GO{ENTER}" + ranges + "{SNAP}");
  ASSERT_FALSE(run.snaps.empty());
  const Snap& snap = run.snaps.back();
  EXPECT_EQ(snap.row(19), placed({{30, "101"}, {44, "102"}})) << snap.text();
  EXPECT_EQ(snap.row(20), placed({{28, "Copy general journal entries? (Y/N)"}}));
}

TEST_F(EntryDivide, TargetDriveMustBeAnotherDriveOfTheSystem) {
  std::vector<EntryStep> steps = {
      {"Q{ENTER}", "Drive Q Not in System"},
      {"1{ENTER}", "Drive 1 Not in System"},
      {"c{ENTER}", "Must Copy to Different Drive"},
      {"d{ENTER}", ""},
      {"go{ENTER}", ""},  // only GO begins the selection
      {"GO{ENTER}", ""},
      {"{BS}", ""},  // back-space in the selection: the drive again
      {"{BS}", ""},  // and at the drive the command ends
  };
  RunResult run = divide(step_keys(steps));
  size_t first = 0;
  while (first < run.snaps.size() && run.snaps[first].handoff() != "02ENTRY") ++first;
  std::vector<const Snap*> after = check_steps(run, steps, first + 1);
  ASSERT_NE(after.back(), nullptr) << all_snaps(run);
  EXPECT_EQ(after[3]->row(6), placed({{25, "This  command will copy all data"}}))
      << after[3]->text();
  EXPECT_EQ(after[4]->row(6), placed({{25, "This  command will copy all data"}}));
  EXPECT_EQ(after[5]->row(5), placed({{28, "Select Customers:"}}));
  EXPECT_EQ(after[6]->row(10), placed({{15, "To which drive would you like to copy customers?"}}))
      << after[6]->text();
  EXPECT_EQ(after[7]->handoff(), "02QRN");
  EXPECT_TRUE(drive_files(installation, 'D').empty());
}

// Refused at once: the command hands back without asking anything.
struct StartRefusal {
  const char* name;
  int journal_state;
  bool customers;
  std::string message;
};

class EntryDivideStart : public EntryDivide, public ::testing::WithParamInterface<StartRefusal> {};

TEST_P(EntryDivideStart, RefusesBeforeAnyQuestion) {
  fixture.journal_state = GetParam().journal_state;
  if (!GetParam().customers) fixture.customers.clear();
  RunResult run = divide("{SNAP}{ENTER}");
  const Snap* shown = nullptr;
  for (const Snap& snap : run.snaps)
    if (message_of(snap) == "Error: " + GetParam().message) shown = &snap;
  ASSERT_NE(shown, nullptr) << all_snaps(run);
  EXPECT_EQ(shown->row(10), "") << "no drive question";
  EXPECT_NE(handoff_snap(run, "02QRN", 1), nullptr) << all_snaps(run);
  EXPECT_TRUE(drive_files(installation, 'D').empty());
}

INSTANTIATE_TEST_SUITE_P(
    Divide, EntryDivideStart,
    ::testing::Values(StartRefusal{"EntriesSincePosting", journal_state::kEntriesAppended, true,
                                   "A/R Ledger Not Posted"},
                      StartRefusal{"NeverPosted", 0, true, "A/R Ledger Not Posted"},
                      StartRefusal{"NoCustomers", journal_state::kPosted, false,
                                   "No Customers in A/R Ledger"}),
    [](const auto& info) { return std::string(info.param.name); });

// The new disk is checked when GO is typed at its preparation; a refusal
// shows the preparation again and the disk keeps what it held.
struct TargetRefusal {
  const char* name;
  std::string drive_d;  // the drive line of D
  std::vector<std::string> files_there;
  std::string message;
};

class EntryDivideTarget : public EntryDivide, public ::testing::WithParamInterface<TargetRefusal> {
 protected:
  EntryDivideTarget() {
    installation.write_text("arbill.conf", divide_conf(GetParam().drive_d));
    for (const std::string& name : GetParam().files_there)
      installation.write_text("disks/d/" + name, "held before");
  }
};

TEST_P(EntryDivideTarget, RefusesTheDiskAndLeavesItAsItWas) {
  std::map<std::string, std::vector<uint8_t>> held = drive_files(installation, 'D');
  RunResult run = divide(std::string(kEveryoneKeys) + "GO{ENTER}{SNAP}{ENTER}{SNAP}{F1}");
  const Snap* refused = nullptr;
  for (const Snap& snap : run.snaps)
    if (message_of(snap) == "Error: " + GetParam().message) refused = &snap;
  ASSERT_NE(refused, nullptr) << all_snaps(run);
  const Snap* again = refused + 1;
  ASSERT_LT(again, run.snaps.data() + run.snaps.size());
  EXPECT_EQ(again->row(6), placed({{27, "To copy selected customers,"}})) << again->text();
  EXPECT_EQ(again->row(24), "");
  EXPECT_NE(handoff_snap(run, "02QRN", 1), nullptr) << "END after the refusal";
  EXPECT_EQ(drive_files(installation, 'D'), held);
}

INSTANTIATE_TEST_SUITE_P(
    Divide, EntryDivideTarget,
    ::testing::Values(
        TargetRefusal{"CompanyConfigurationThere",
                      "drive D = disks/d kind=1",
                      {"A-ACME01.CNF"},
                      "Company ACME01 Already Exists on Drive D"},
        // Any file of the code is a company that would be written over.
        TargetRefusal{"CompanyJournalThere",
                      "drive D = disks/d kind=1",
                      {"A-ACME01.J"},
                      "Company ACME01 Already Exists on Drive D"},
        TargetRefusal{"CompanyOnAFixedDisk",
                      "drive D = disks/d kind=2",
                      {"A-ACME01.S"},
                      "Company ACME01 Already Exists on Drive D"},
        TargetRefusal{
            "WriteProtected", "drive D = disks/d kind=1 readonly", {}, "Disk Write Protected"},
        TargetRefusal{
            "NoRoomForAFile", "drive D = disks/d kind=1 capacity=1", {}, "Disk Capacity Exceeded"},
        // The scratch file fits; the company does not, and nothing of it stays.
        TargetRefusal{"FullDuringTheCopy",
                      "drive D = disks/d kind=1 capacity=4096",
                      {"OTHER.DAT"},
                      "Disk Capacity Exceeded"},
        TargetRefusal{
            "NotReady", "drive D = disks/d kind=1 notready", {}, "Error Condition in DriveD"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another company's files, and a file named as the disk test's scratch
// file, stay as they are.
TEST_F(EntryDivide, ADiskOfAnotherCompanyTakesTheDividedOne) {
  installation.write_text("disks/d/A-OTHER1.CNF", "another company");
  installation.write_text("disks/d/XYZ", "someone's notes");
  RunResult run = divide(std::string(kEveryoneKeys) + "GO{ENTER}{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(installation.read_text("disks/d/A-OTHER1.CNF"), "another company");
  EXPECT_EQ(installation.read_text("disks/d/XYZ"), "someone's notes");
  EXPECT_EQ(target(".CL").size(), 10u * 108);
}

// The disk's printer configuration goes along: its first line and the 15
// numbers after it. One the new disk holds already stays.
TEST_F(EntryDivide, PrinterConfigurationOfTheDataDiskGoesAlong) {
  std::string printer = "Epson FX-80\r\n";
  for (int k = 1; k <= 17; ++k) printer += std::to_string(k) + "\r\n";
  installation.write_text("disks/c/C99CPCNF.TXM", printer);
  RunResult run = divide(std::string(kEveryoneKeys) + "GO{ENTER}{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  std::string copied = "Epson FX-80\r\n";
  for (int k = 1; k <= 15; ++k) copied += std::to_string(k) + "\r\n";
  EXPECT_EQ(installation.read_text("disks/d/C99CPCNF.TXM"), copied);
}

TEST_F(EntryDivide, PrinterConfigurationOfTheNewDiskStays) {
  installation.write_text("disks/c/C99CPCNF.TXM", "Epson FX-80\r\n1\r\n");
  installation.write_text("disks/d/C99CPCNF.TXM", "Okidata\r\n2\r\n");
  RunResult run = divide(std::string(kEveryoneKeys) + "GO{ENTER}{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(installation.read_text("disks/d/C99CPCNF.TXM"), "Okidata\r\n2\r\n");
  EXPECT_EQ(target(".CL").size(), 10u * 108);
}

// Divided onto the program drive's diskette: the end screen asks for the
// program disk back.
TEST_F(EntryDivide, OntoTheProgramDriveTheEndScreenAsksForTheProgramDisk) {
  RunResult run = divide(
      "A{ENTER}GO{ENTER}101{ENTER}101{ENTER}{ENTER}N{ENTER}N{ENTER}N{ENTER}Y{ENTER}"
      "GO{ENTER}{SNAP}{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  const Snap* ended = snap_showing(run, 6, 19, "The Divide  Customers  command has ended.");
  ASSERT_NE(ended, nullptr) << all_snaps(run);
  EXPECT_EQ(ended->row(8), placed({{19, "in drive A."}}));
  EXPECT_EQ(ended->row(11), placed({{19, "Remove the disk from drive A."}})) << ended->text();
  EXPECT_EQ(ended->row(12), placed({{19, "Insert a program disk in drive A and"}}));
  EXPECT_EQ(ended->row(13), placed({{19, "press ENTER to continue"}}));
  EXPECT_TRUE(installation.exists("disks/a/A-ACME01.CNF"));
}

// With programs on diskettes that may have to be exchanged, the screens
// say where the program disk goes, and the GO fields stand lower.
TEST_F(EntryDivide, WithProgramDiskettesTheScreensNameTheProgramDisk) {
  installation.write_text("arbill.conf",
                          divide_conf("drive D = disks/d kind=1", "program_media = 1\n"));
  fixture.write();
  // The maintenance diskette is in the program drive: no change is asked for.
  SystemConfig config = default_system_config();
  config.diskette = "3";
  std::string text;
  for (const auto& line : system_config_lines(config)) text += line + "\r\n";
  installation.write_text("disks/a/02SYCNF.TXM", text);
  RunResult run = divide(
      "D{ENTER}GO{SNAP}{ENTER}101{ENTER}101{ENTER}{ENTER}N{ENTER}N{ENTER}N{ENTER}Y{ENTER}"
      "GO{SNAP}{ENTER}{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  const Snap* introduction = snap_showing(run, 6, 25, "This  command will copy all data");
  ASSERT_NE(introduction, nullptr) << all_snaps(run);
  EXPECT_EQ(introduction->row(15), placed({{25, "insure  that  a program disk"}}))
      << introduction->text();
  EXPECT_EQ(introduction->row(16), placed({{25, "is in drive A and"}}));
  EXPECT_EQ(introduction->row(17), placed({{25, "press F1"}}));
  EXPECT_EQ(introduction->row(20), placed({{37, "GO"}}));

  const Snap* preparation = snap_showing(run, 6, 27, "To copy selected customers,");
  ASSERT_NE(preparation, nullptr) << all_snaps(run);
  std::vector<std::string> lines = {"To copy selected customers,",
                                    "Remove the program disk",
                                    "from drive D, and  insert a",
                                    "recently formatted disk",
                                    "in drive D.",
                                    "When  disk is inserted,",
                                    "enter 'GO'.",
                                    "       Otherwise,",
                                    "insure   that   a   program",
                                    "disk  is  inserted  in",
                                    "drive D and",
                                    "press F1"};
  for (size_t k = 0; k < lines.size(); ++k)
    EXPECT_EQ(preparation->row(6 + static_cast<int>(k)), placed({{27, lines[k]}}))
        << preparation->text();
  EXPECT_EQ(preparation->row(20), placed({{37, "GO"}}));
  EXPECT_EQ(target(".CL").size(), 2u * 108);
}

// A source whose journal claims more records than it holds stops the copy
// through the terminal-error path; the new disk gets nothing.
TEST_F(EntryDivide, DamagedJournalEndsTheCommandWithATerminalError) {
  fixture.write();
  CompanyStatus status = fixture.company.read_status_file();
  status.set_item(status_item::kLastJournalRecord, 61);
  ASSERT_EQ(write_status(fixture.company.file(CompanyFileKind::kStatus), status), 0);
  RunResult run = divide(std::string(kEveryoneKeys) + "GO{ENTER}{SNAP}{ENTER}");
  const Snap* reported = nullptr;
  for (const Snap& snap : run.snaps)
    if (snap.row(19).rfind("Terminal error 57 at line ", 0) == 0) reported = &snap;
  ASSERT_NE(reported, nullptr) << all_snaps(run);
  EXPECT_NE(reported->row(19).find(" of program 211"), std::string::npos) << reported->text();
  EXPECT_TRUE(drive_files(installation, 'D').empty());
}

}  // namespace
}  // namespace arbill::e2e
