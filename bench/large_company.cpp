/*
 * Builds a complete synthetic company on disk for the benchmarks, and builds the same one each
 * time for a given shape. The installation is written and made current first, because the later
 * steps name their files by DOS drive and not by host path. Accounts, repetitive charges and
 * customers are then written in that order, each adding its keys to one shared directory list
 * whose positions the status bounds describe. The journal is appended in rounds that advance the
 * counters in the status, so the status file is saved last. One random generator runs through
 * customers and journal, so an extra draw anywhere shifts the amounts that follow it.
 */
#include "large_company.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "config/company_config.hpp"
#include "config/system_config.hpp"
#include "dos_files.hpp"
#include "files/customer_file.hpp"
#include "files/directory.hpp"
#include "files/gl_account_file.hpp"
#include "files/journal_file.hpp"
#include "files/preset_lists.hpp"
#include "files/repetitive_charge_file.hpp"
#include "installation.hpp"

namespace arbill::bench {

namespace fs = std::filesystem;

namespace {

// The file calls return 0 for success and a DOS error number otherwise; the first failure ends the
// build with an exception naming the step.
void check(int error, const std::string& what) {
  if (error != 0) throw std::runtime_error(what + ": DOS error " + std::to_string(error));
}

void write_text(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Accounts 1000, 1010, ... 1990: cash 1000, receivables 1100, finance
// charge income 1500, sales 1600 and up.
int account_number(int k) { return 1000 + 10 * k; }
// Wraps over forty accounts, 1600 to 1990: k = 45 gives index 65, account 1650.
int sales_account(int k) { return account_number(60 + k % 40); }
// Wraps over ten accounts, 1500 to 1590: code 7 gives 1570, code 20 gives 1500.
int charge_account(int code) { return account_number(50 + code % 10); }

// One customer of four: A, F, V, P in turn; every fourth one charged
// finance charges; every twentieth a repetitive-charge customer of the
// 20 charge codes.
char billing_of(int k) {
  // The P test has to come before the table: k = 3 and 23 are P, while k = 7 fails it and takes
  // the table's last A.
  static constexpr char kTypes[] = {'A', 'F', 'V', 'A'};
  if (k % 20 == 3) return 'P';
  return kTypes[k % 4];
}

void write_installation(const std::string& home) {
  write_text(home + "/arbill.conf",
             "program_drive = A\ndrive A = disks/a kind=1\ndrive C = disks/c kind=2\n");
  // The data drive's folder is made by hand, since the files put there later are opened by DOS
  // name and do not pass through write_text.
  fs::create_directories(home + "/disks/c");
  dos::use_installation(load_installation(home));
  SystemConfig config = default_system_config();
  config.numbers[system_number::kOutputDevice] = 4;  // the report file
  std::string text;
  for (const auto& line : system_config_lines(config)) text += line + "\r\n";
  // Written by host path, which also creates disks/a on the way.
  write_text(home + "/disks/a/02SYCNF.TXM", text);
}

void write_accounts(std::vector<DirectoryEntry>& entries) {
  GlAccountFile accounts;
  check(accounts.open(company_file(CompanyFileKind::kGlAccounts)), "accounts");
  for (int k = 0; k < kAccounts; ++k) {
    GlAccount account;
    account.number = account_number(k);
    account.name = "Account " + std::to_string(account.number);
    check(accounts.write(k + 1, account), "account");
    // Directory entries pair a key with its record number, and records count from 1: account 1010
    // (k = 1) is at record 2.
    entries.push_back({account.number, k + 1});
  }
  check(commit_files(accounts), "accounts");
}

// A charge's code is both its directory key and its record number. Code 3 is written to record 3
// with account 1530 and amount 2800.
void write_charges(std::vector<DirectoryEntry>& entries) {
  RepetitiveChargeFile charges;
  check(charges.open(company_file(CompanyFileKind::kRepetitiveCharges)), "charges");
  for (int code = 1; code <= kRepetitiveCharges; ++code) {
    RepetitiveCharge charge;
    charge.code = code;
    charge.account = charge_account(code);
    charge.amount = 2500.0 + 100 * code;
    charge.description = "Monthly service " + std::to_string(code);
    check(charges.write(code, charge), "charge");
    entries.push_back({code, code});
  }
  check(commit_files(charges), "charges");
}

void write_customers(const CompanyShape& shape, std::mt19937& random,
                     std::vector<DirectoryEntry>& entries) {
  CustomerFile customers;
  check(customers.open(company_file(CompanyFileKind::kCustomers)), "customers");
  std::uniform_int_distribution<int> cents(0, 60000);
  for (int k = 0; k < shape.customers; ++k) {
    Customer customer;
    customer.number = k + 1;
    customer.records.first.fill(' ');
    customer.records.second.fill(' ');
    customer.name = "Customer " + std::to_string(customer.number) + " Ltd";
    customer.address = {std::to_string(100 + k) + " Main Street", "Suite " + std::to_string(k % 50),
                        k % 3 == 0 ? "" : "Springfield IL 62701"};
    // Too large for a 32-bit int, but a double holds it exactly.
    customer.telephone = 15125550000.0 + k;
    // These are exactly the customers billing_of makes F, because a P customer has k % 4 == 3.
    customer.finance_charge = k % 4 == 1 ? "Y" : "N";
    customer.billing = std::string(1, billing_of(k));
    // The payment field has two meanings: for P a charge code from 1 to kRepetitiveCharges, for F
    // and V an amount (k = 9 gives 1200). For A it is left as constructed.
    if (customer.billing == "P")
      customer.payment = 1 + k % kRepetitiveCharges;
    else if (customer.billing != "A")
      customer.payment = 1000 + 100 * (k % 7);
    customer.category = std::string(1, static_cast<char>('A' + k % 5));
    // Dates are numbers in year, month, day order; this one lies before the first journal date,
    // 860101.
    customer.last_date = 851215;
    // What earlier periods left: aged balances and the unaged finance charges.
    if (!shape.open_item && k % 3 != 2) {
      // The number of draws depends on k: k = 0 draws three amounts, k = 1 two, k = 2 none.
      // Changing one of these conditions therefore alters the later customers and the journal too.
      customer.amounts[0] = cents(random);
      customer.amounts[1] = k % 2 ? cents(random) : 0;
      customer.amounts[2] = k % 5 == 0 ? cents(random) : 0;
      customer.amounts[3] = k % 11 == 0 ? cents(random) : 0;
      customer.amounts[9] = k % 7 == 0 ? 150 : 0;
    }
    // A customer takes two records, so customer 1 is at record 1, customer 2 at 3 and customer 3
    // at 5. The directory entry points to the first of the pair.
    check(customers.write(2 * k + 1, customer, true), "customer");
    entries.push_back({customer.number, 2 * k + 1});
  }
  check(commit_files(customers), "customers");
}

// Records of one round, at most: invoice 5, receipt 3, cash sale 3, the
// general-journal entry 16, a finance charge 4.
constexpr int kRoundRecords = 31;

// Appends one round of mixed entries. The shape must have at least one customer, as the count is a
// divisor here. A new kind of entry, or more lines in one, also needs a larger kRoundRecords, or
// write_journal can overrun its target.
void append_round(const CompanyShape& shape, std::mt19937& random, JournalFile& journal,
                  CompanyStatus& status, int round, int carried_rounds) {
  const int n = shape.customers;
  // Steps of 7 reach every customer once in n rounds as long as n is no multiple of 7. With 2000
  // customers, round 1 gives customer 8 and round 300 gives 101.
  int customer = 1 + (round * 7) % n;
  double date = 860101 + round % 28;
  bool first = round % 25 == 0;
  std::uniform_int_distribution<int> cents(100, 90000);
  std::string invoice_number = std::to_string(100000 + round);

  NewEntry invoice;
  invoice.type = entry_type::kInvoice;
  invoice.date = date;
  invoice.first_of_batch = first;
  invoice.customer = customer;
  invoice.invoice = invoice_number;
  // Credits to income are negative, and the receipt's debit to cash below is positive.
  invoice.lines = {{sales_account(round), -static_cast<double>(cents(random))},
                   {account_number(95), -1000}};
  invoice.description = "Order " + std::to_string(round);
  // Read before the append, which moves the counter on: this is where the invoice's header record
  // will land.
  int invoice_record = status.item_int(status_item::kLastJournalRecord) + 1;
  check(journal.append_entry(invoice, status), "invoice");
  // Open item: the first invoices are open items an end-of-period carried
  // from the three periods before, one to three periods old.
  if (shape.open_item && round < carried_rounds) {
    JournalRecord head;
    // Only the flag byte changes: the header is copied, marked 1, 2 or 3 by round, and written
    // back in place.
    std::copy_n(journal.record(invoice_record), head.size(), head.begin());
    head[journal_layout::header::kFlag] = static_cast<uint8_t>(1 + round % 3);
    check(journal.write_records(invoice_record, {head}), "carried invoice");
  }

  // A receipt pays an earlier invoice of its customer, never a carried one,
  // or (open item, one in five) is applied to no invoice.
  int paid_round = round / 2 >= carried_rounds ? round / 2 : round;
  NewEntry receipt;
  receipt.type = entry_type::kCashReceipt;
  receipt.date = date;
  receipt.first_of_batch = first;
  // The same formula as for the invoice, so the receipt goes to the customer whose invoice it
  // names. With 222 carried rounds, round 500 pays invoice 100250 of customer 1751, while round
  // 300 pays its own.
  receipt.customer = 1 + (paid_round * 7) % n;
  if (shape.open_item)
    receipt.invoice = round % 5 == 4 ? "ALL" : std::to_string(100000 + paid_round);
  // A fresh draw, not the invoice's amount, so receipts may pay less or more than the invoice.
  receipt.lines = {{kCash, static_cast<double>(cents(random))}};
  check(journal.append_entry(receipt, status), "receipt");

  NewEntry cash_sale;
  cash_sale.type = entry_type::kInvoice;
  cash_sale.date = date;
  cash_sale.customer = kCashSaleCustomer;
  // Numbered from 500000 to stay apart from the customer invoices, which start at 100000.
  cash_sale.invoice = std::to_string(500000 + round);
  cash_sale.lines = {{sales_account(round + 1), -2000}};
  check(journal.append_entry(cash_sale, status), "cash sale");

  // Three lines: a charge to a customer, a credit to another, the balance
  // on a sales account; a statement explanation and two journal lines.
  NewGeneralJournalEntry adjustment;
  adjustment.date = date;
  // Keeps the number within 1 to 99999; round 99999 starts again at 1.
  adjustment.entry_number = round % 99999 + 1;
  // With an even number of customers this is never the customer charged, as the two differ by 6 *
  // round + 5, an odd number.
  int credited = 1 + (round * 13 + 5) % n;
  std::string applied = shape.open_item ? invoice_number : "";
  // The lines must sum to zero: 300 - 125 - 175.
  adjustment.lines = {{kReceivables, 300, true, customer, applied},
                      {kReceivables, -125, true, credited, shape.open_item ? "ALL" : ""},
                      {sales_account(round + 2), -175, false, 0, ""}};
  adjustment.statement_explanation = "Adjustment";
  adjustment.explanation_lines = {"Price correction", "Round " + std::to_string(round)};
  check(journal.append_general_journal(adjustment, status), "journal entry");

  // Finance charges of the period before, as command 32 writes them.
  if (round % 4 == 0) {
    NewEntry charge;
    charge.type = entry_type::kFinanceCharge;
    charge.date = 860101;
    charge.customer = 1 + (round * 11 + 1) % n;
    charge.invoice = shape.open_item ? "FC" + std::to_string(round) : "";
    charge.lines = {{kFinanceChargeIncome, -static_cast<double>(50 + round % 300)}};
    check(journal.append_entry(charge, status), "finance charge");
  }
}

void write_journal(const CompanyShape& shape, std::mt19937& random, CompanyStatus& status) {
  JournalFile journal;
  check(journal.open(company_file(CompanyFileKind::kJournal)), "journal");
  int target = shape.journal_target();
  // A round takes about 27 records; the first fifth of them are carried.
  int carried_rounds = target / 27 / 5;
  // Stops as soon as a round of the largest size might not fit, so the journal ends at or a little
  // below the target. For a target of 30000, the last round starts at record 29969 or earlier, and
  // carried_rounds is 222.
  for (int round = 0; status.item_int(status_item::kLastJournalRecord) + kRoundRecords <= target;
       ++round)
    append_round(shape, random, journal, status, round, carried_rounds);
  check(commit_files(journal), "journal");
}

// The general-accounting company the transfer (51) writes into: the
// package's files beside the company's, "G-" for "A-", its account list
// holding every receivables account (keys twice the account number).
void write_general_accounting() {
  auto name = [](const char* extension) {
    return std::string(1, kDataDrive) + ":G-" + kCompanyCode + extension;
  };
  std::vector<std::string> config = {"Benchmark Supplies Ledger" + std::string(1, '\x14') +
                                     "LEDGER"};
  for (int n = 0; n < 19; ++n) config.push_back(n == 1 ? " 1" : " 0");
  check(dos::write_lines(name(".CNF"), config), "general accounting configuration");
  // Nine items, none of its journal in use; then the eight bounds: the
  // account list from position 1, the lists after it empty.
  std::vector<std::string> status = {" 9", " 860101", " 0", " 0", " 0",
                                     " 0", " 0",      " 0", " 0", " 0"};
  // Each list ends where the next begins, so equal neighbouring bounds mean an empty list.
  status.push_back(" 1");
  for (int k = 1; k < 8; ++k) status.push_back(" " + std::to_string(1 + kAccounts));
  check(dos::write_lines(name(".S"), status), "general accounting status");
  std::vector<uint8_t> image = {0xFD, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int k = 0; k < kAccounts; ++k) {
    // Key and record are 16-bit values, low byte first: account 1010 has key 2020 and record 2,
    // stored as E4 07 02 00.
    int key = 2 * account_number(k), record = k + 1;
    image.insert(image.end(),
                 {static_cast<uint8_t>(key & 0xFF), static_cast<uint8_t>(key >> 8),
                  static_cast<uint8_t>(record & 0xFF), static_cast<uint8_t>(record >> 8)});
  }
  check(dos::write_bytes(name(".X"), image), "general accounting directory");
  // Empty but present, because command 51's floor reads this file and writes it back.
  check(dos::write_bytes(name(".J"), {}), "general accounting journal");
}

void write_configuration(const CompanyShape& shape) {
  CompanyConfig config = new_company_config(no_password_marker());
  config.name = "Benchmark Supplies";
  // Must be made from the same kPassword that sign_in_keys types, or the scripted sign-in fails.
  config.password = scramble_password(kPassword);
  config.numbers[config_number::kLedgerMethod] = shape.open_item ? 1 : 0;
  config.numbers[config_number::kTransfer] = 1;
  config.numbers[config_number::kKeepIndex] = 0;
  // These three must be accounts that write_accounts creates, and the journal entries use the same
  // constants.
  config.numbers[config_number::kReceivables] = kReceivables;
  config.numbers[config_number::kCash] = kCash;
  config.numbers[config_number::kFinanceCharge] = kFinanceChargeIncome;
  config.numbers[config_number::kRate1] = 150;
  config.numbers[config_number::kRate2] = 100;
  config.numbers[config_number::kMinimumPayment] = 500;
  config.doubles[config_double::kMinimumFinanceCharge] = 50;
  config.doubles[config_double::kRateBreak] = 100000;
  check(write_company_config(company_file(CompanyFileKind::kConfiguration), config),
        "configuration");
}

}  // namespace

int CompanyShape::journal_target() const {
  if (journal_records > 0) return journal_records;
  // Fifteen records per customer: 250 customers give 3750. The long long constant keeps the
  // product from overflowing an int above 71582 customers.
  return static_cast<int>(30000LL * customers / 2000);
}

// Leaves out the seed and journal_records. The benchmarks use the label as folder name and cache
// key, so shapes differing only in those would share one company.
std::string CompanyShape::label() const {
  return std::string(open_item ? "oi-" : "bf-") + std::to_string(customers);
}

std::string company_file(CompanyFileKind kind) {
  return company_file_name(kDataDrive, kCompanyCode, kind);
}

void write_large_company(const std::string& home, const CompanyShape& shape) {
  write_installation(home);
  std::mt19937 random(shape.seed);
  // The zero entry fills position 0, so the first account sits at position 1, where the bounds
  // start.
  std::vector<DirectoryEntry> entries = {{0, 0}};
  write_accounts(entries);
  write_charges(entries);
  write_customers(shape, random, entries);

  CompanyStatus status = new_company_status();
  int accounts_end = 1 + kAccounts;
  int charges_end = accounts_end + kRepetitiveCharges;
  int customers_end = charges_end + shape.customers;
  // Start and end positions of the three lists, ends exclusive, in the order the entries were
  // added. With 100 accounts, 20 charges and 2000 customers they are 1, 101, 101, 121, 121, 2121,
  // 2121.
  status.bounds = {1,           accounts_end,  accounts_end, charges_end,
                   charges_end, customers_end, customers_end};
  check(save_directory_image(company_file(CompanyFileKind::kDirectoryImage),
                             Directory(entries, status.bounds)),
        "directory");
  write_journal(shape, random, status);
  check(dos::create(company_file(CompanyFileKind::kInvoiceIndex)), "index");
  check(write_preset_lists(company_file(CompanyFileKind::kPresetLists), new_company_preset_lists()),
        "presets");
  write_configuration(shape);
  write_general_accounting();
  // Saved after write_journal, whose appends update the last record number held here; an earlier
  // save would not count the entries.
  check(write_status(company_file(CompanyFileKind::kStatus), status), "status");
}

}  // namespace arbill::bench
