/*
 * Builds a company in memory, writes it out as the data files the program works on, and checks
 * what the program made of them. A scenario fills a PostingCompany through its add functions or
 * the ready-made books below, calls write(), runs the installation with a string of keys, and then
 * reads files back or compares report lines. Record numbers follow from the order in which
 * accounts, charges and customers were added. The read functions look at the disk, while the lists
 * in memory stay as the scenario left them.
 */
#include "posting_company.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "company_fixture.hpp"
#include "config/system_config.hpp"
#include "dos_files.hpp"
#include "files/directory.hpp"
#include "files/invoice_index.hpp"
#include "files/preset_lists.hpp"
#include "installation.hpp"

namespace arbill::e2e {

namespace {

// Used twice and must agree: the constructor stores it scrambled in the configuration, and
// run_queue_keys types it as it stands at sign-in.
constexpr const char* kPassword = "SECRET";

// Throws, so a failed setup step ends the scenario at once. Unlike a fatal gtest assertion, it can
// also be used in constructors and in functions that return a value.
void check(int error, const std::string& what) {
  if (error != 0) throw std::runtime_error(what + ": DOS error " + std::to_string(error));
}

// Customer k of the list lies at records 2k + 1 and 2k + 2, account k at
// record k + 1, as a company rebuilt at end of period holds them.
int customer_record_of(size_t k) { return 2 * static_cast<int>(k) + 1; }
int account_record_of(size_t k) { return static_cast<int>(k) + 1; }

}  // namespace

std::string posting_conf() { return menu_conf(); }

// Starts from the default settings and changes the output device alone. Each line ends in CR LF,
// the last one too.
void write_system_config(const TestInstallation& installation, int output_device) {
  SystemConfig config = default_system_config();
  config.numbers[system_number::kOutputDevice] = output_device;
  std::string text;
  for (const auto& line : system_config_lines(config)) text += line + "\r\n";
  installation.write_text("disks/a/02SYCNF.TXM", text);
}

// The installation's arbill.conf must exist before this runs, because it is read here to set up
// the dos functions that write() and the read functions depend on.
PostingCompany::PostingCompany(const TestInstallation& installation, std::string code)
    : installation_(installation), code_(std::move(code)), status_(new_company_status()) {
  dos::use_installation(
      parse_installation(installation.read_text("arbill.conf"), installation.home()));
  config_ = new_company_config("KEMPLO");
  config_.name = "Acme Supplies";
  config_.password = scramble_password(kPassword);
  // These are account numbers and no more: the constructor adds no accounts, so a scenario that
  // needs 1100 or 1000 adds them with add_account.
  config_.numbers[config_number::kReceivables] = 1100;
  config_.numbers[config_number::kCash] = 1000;
}

// The place in the list decides the account's record number and its place in the directory. Use
// the returned reference before adding another account.
GlAccount& PostingCompany::add_account(int number, const std::string& name, int account_word) {
  GlAccount account;
  account.number = number;
  account.name = name;
  account.account_word = account_word;
  accounts_.push_back(account);
  return accounts_.back();
}

// The first charge added goes to record 1, the next to record 2; the directory ties the code to
// that record.
RepetitiveCharge& PostingCompany::add_charge(int code, int account, double amount,
                                             const std::string& description) {
  RepetitiveCharge charge;
  charge.code = code;
  charge.account = account;
  charge.amount = amount;
  charge.description = description;
  charges_.push_back(charge);
  return charges_.back();
}

// Independent of the journal: add_invoice puts no record in the index, so a scenario that needs
// one adds it here. Records are written in the order added, and duplicates are kept.
void PostingCompany::add_index_record(const std::string& invoice, int customer) {
  index_.emplace_back(invoice, customer);
}

// Billing starts as "A" and both raw records as blanks instead of zero bytes. Callers change the
// other fields through the returned reference, before write().
Customer& PostingCompany::add_customer(int number, const std::string& name) {
  Customer customer;
  customer.number = number;
  customer.name = name;
  customer.billing = "A";
  customer.records.first.fill(' ');
  customer.records.second.fill(' ');
  customers_.push_back(customer);
  return customers_.back();
}

// Gives the customer in memory, so a change made through it reaches the disk with write() and not
// before. With a number added twice, the first one is found.
Customer& PostingCompany::customer(int number) {
  for (Customer& customer : customers_)
    if (customer.number == number) return customer;
  throw std::runtime_error("no customer " + std::to_string(number));
}

// Takes amounts as a clerk would enter them and stores them with the sign turned: 5000 to account
// 4000 becomes -5000, a credit. An empty list gives an entry without lines, as the voided invoice
// of the January entries has.
void PostingCompany::add_invoice(double date, bool first_of_batch, int customer,
                                 const std::string& invoice,
                                 const std::vector<Distribution>& entered_lines,
                                 const std::string& description) {
  NewEntry entry;
  entry.type = entry_type::kInvoice;
  entry.date = date;
  entry.first_of_batch = first_of_batch;
  entry.customer = customer;
  entry.invoice = invoice;
  for (const auto& line : entered_lines) entry.lines.push_back({line.account, -line.amount});
  entry.description = description;
  journal_.push_back(entry);
}

// Unlike add_invoice, keeps the signs as given: 2500 to the cash account 1000 stays a debit of
// 2500.
void PostingCompany::add_receipt(double date, bool first_of_batch, int customer,
                                 const std::string& invoice, const std::vector<Distribution>& lines,
                                 const std::string& description) {
  NewEntry entry;
  entry.type = entry_type::kCashReceipt;
  entry.date = date;
  entry.first_of_batch = first_of_batch;
  entry.customer = customer;
  entry.invoice = invoice;
  entry.lines = lines;
  entry.description = description;
  journal_.push_back(entry);
}

// All kinds of entry share the one list journal_, so the order of the add calls is the order in
// the journal. Amounts are stored as given here, and the caller must use negative amounts for
// credits.
void PostingCompany::add_entry(const NewEntry& entry) { journal_.push_back(entry); }
void PostingCompany::add_carried_entry(const JournalEntry& entry) { journal_.push_back(entry); }
void PostingCompany::add_general_journal(const NewGeneralJournalEntry& entry) {
  journal_.push_back(entry);
}

std::string PostingCompany::file(CompanyFileKind kind) const {
  return company_file_name('C', code_, kind);
}

// The same file as file() names, but as a path inside the installation, where drive C is the
// folder disks/c. The dos functions take the first form, the installation's own read functions the
// second.
std::string PostingCompany::host_file(CompanyFileKind kind) const {
  return "disks/c/" + dos::base_name(file(kind));
}

std::vector<uint8_t> PostingCompany::bytes(CompanyFileKind kind) const {
  return installation_.read_bytes(host_file(kind));
}

// Creates the files in turn and throws at the first error, which leaves the later ones unwritten.
// Call it once for a company: status_ is not reset here, so a second call would count on from the
// first.
void PostingCompany::write() {
  int accounts = static_cast<int>(accounts_.size());
  int charges = static_cast<int>(charges_.size());
  int customers = static_cast<int>(customers_.size());
  // Entry 0 is a filler, so that real entries start at 1, the first of the bounds below. Accounts,
  // charges and customers must follow in this order, because the bounds mark off one range for
  // each.
  std::vector<DirectoryEntry> entries = {{0, 0}};
  for (size_t k = 0; k < accounts_.size(); ++k)
    entries.push_back({accounts_[k].number, account_record_of(k)});
  for (size_t k = 0; k < charges_.size(); ++k)
    entries.push_back({charges_[k].code, static_cast<int>(k) + 1});
  for (size_t k = 0; k < customers_.size(); ++k)
    entries.push_back({customers_[k].number, customer_record_of(k)});
  int gl_end = 1 + accounts;
  int charges_end = gl_end + charges;
  // Each range ends one past its last entry, where the next begins. Five accounts, no charges and
  // three customers give 1, 6, 6, 6, 6, 9, 9; the empty range of charges starts and ends at 6.
  DirectoryBounds bounds = {1,
                            gl_end,
                            gl_end,
                            charges_end,
                            charges_end,
                            charges_end + customers,
                            charges_end + customers};
  Directory directory(entries, bounds);
  // The status carries the same bounds as the directory image, so the two files agree on where
  // each range lies.
  status_.bounds = bounds;
  check(save_directory_image(file(CompanyFileKind::kDirectoryImage), directory), "directory");

  GlAccountFile account_file;
  check(dos::create(file(CompanyFileKind::kGlAccounts)), "accounts");
  check(account_file.open(file(CompanyFileKind::kGlAccounts)), "accounts");
  for (size_t k = 0; k < accounts_.size(); ++k)
    check(account_file.write(account_record_of(k), accounts_[k]), "account");
  check(commit_files(account_file), "accounts");

  CustomerFile customer_file;
  check(dos::create(file(CompanyFileKind::kCustomers)), "customers");
  check(customer_file.open(file(CompanyFileKind::kCustomers)), "customers");
  // A customer takes two records, and write is given the number of the first: 1, 3, 5 and so on.
  for (size_t k = 0; k < customers_.size(); ++k)
    check(customer_file.write(customer_record_of(k), customers_[k]), "customer");
  check(commit_files(customer_file), "customers");

  JournalFile journal;
  check(dos::create(file(CompanyFileKind::kJournal)), "journal");
  check(journal.open(file(CompanyFileKind::kJournal)), "journal");
  // New entries and general journal entries are appended by JournalFile, which is handed status_
  // to work with. What remains is a carried entry, which is encoded and placed by hand.
  for (const auto& item : journal_) {
    if (const auto* entry = std::get_if<NewEntry>(&item)) {
      check(journal.append_entry(*entry, status_), "entry");
    } else if (const auto* lines = std::get_if<NewGeneralJournalEntry>(&item)) {
      check(journal.append_general_journal(*lines, status_), "journal entry");
    } else {
      const auto& carried = std::get<JournalEntry>(item);
      std::vector<JournalRecord> records = encode_entry(carried);
      // The carried entry goes right behind the last record. If that is 20 and the entry takes
      // three records, they are 21 to 23, and 23 becomes the new last record.
      int start = status_.item_int(status_item::kLastJournalRecord) + 1;
      check(journal.write_records(start, records), "carried entry");
      int count = static_cast<int>(records.size());
      // write_records is not given the status, so the counters are brought up to date here: both
      // entry counts by one, the records in use by the number of records. Without this the next
      // entry would start on top of this one.
      status_.set_item(status_item::kEntryCount, status_.item(status_item::kEntryCount) + 1);
      status_.set_item(status_item::kEntryCount2, status_.item(status_item::kEntryCount2) + 1);
      status_.set_item(status_item::kLastJournalRecord, start + count - 1);
      status_.set_item(status_item::kJournalRecordsInUse,
                       status_.item(status_item::kJournalRecordsInUse) + count);
    }
  }
  check(commit_files(journal), "journal");

  RepetitiveChargeFile charge_file;
  check(dos::create(file(CompanyFileKind::kRepetitiveCharges)), "charges");
  check(charge_file.open(file(CompanyFileKind::kRepetitiveCharges)), "charges");
  for (size_t k = 0; k < charges_.size(); ++k)
    check(charge_file.write(static_cast<int>(k) + 1, charges_[k]), "charge");
  check(commit_files(charge_file), "charges");

  InvoiceIndex index;
  check(dos::create(file(CompanyFileKind::kInvoiceIndex)), "index");
  check(index.open(file(CompanyFileKind::kInvoiceIndex)), "index");
  // Appending also takes status_, so it has to be done before the status is written.
  for (const auto& [invoice, customer] : index_)
    check(index.append(invoice, customer, status_), "index");
  check(commit_files(index), "index");
  check(write_preset_lists(file(CompanyFileKind::kPresetLists), presets_), "presets");
  check(write_company_config(file(CompanyFileKind::kConfiguration), config_), "configuration");
  // Written last because the directory bounds, the journal and the index all feed status_ on the
  // way; written earlier, the file would miss their counts.
  check(arbill::write_status(file(CompanyFileKind::kStatus), status_), "status");
}

// Worked out from the list in memory and not from the directory on disk, so it holds as long as
// the program leaves the records where write() put them.
int PostingCompany::customer_record(int number) const {
  for (size_t k = 0; k < customers_.size(); ++k)
    if (customers_[k].number == number) return customer_record_of(k);
  throw std::runtime_error("no customer " + std::to_string(number));
}

int PostingCompany::account_record(int number) const {
  for (size_t k = 0; k < accounts_.size(); ++k)
    if (accounts_[k].number == number) return account_record_of(k);
  throw std::runtime_error("no account " + std::to_string(number));
}

// Reads into a fresh status, so a scenario sees what the program left on disk and not the counts
// write() kept in status_.
CompanyStatus PostingCompany::read_status_file() const {
  CompanyStatus status;
  check(arbill::read_status(file(CompanyFileKind::kStatus), status), "status");
  return status;
}

// Opens the journal as it now is on disk and hands the open file to the caller.
JournalFile PostingCompany::read_journal() const {
  JournalFile journal;
  check(journal.open_existing(file(CompanyFileKind::kJournal)), "journal");
  return journal;
}

// The number must be one added to this company, since its record is looked up in the list in
// memory before the file is read.
Customer PostingCompany::read_customer(int number) const {
  CustomerFile customers;
  check(customers.open_existing(file(CompanyFileKind::kCustomers)), "customers");
  Customer customer;
  check(customers.read(customer_record(number), customer), "customer");
  return customer;
}

CustomerRecords PostingCompany::read_customer_records(int number) const {
  return read_customer(number).records;
}

GlAccount PostingCompany::read_account(int number) const {
  GlAccountFile accounts;
  check(accounts.open_existing(file(CompanyFileKind::kGlAccounts)), "accounts");
  GlAccount account;
  check(accounts.read(account_record(number), account), "account");
  return account;
}

// Sets up the accounts and customers that add_january_entries posts to. The finance charge account
// in the configuration, 4500, must be the one its finance charge entry uses.
void add_january_journal(PostingCompany& company) {
  company.config().numbers[config_number::kFinanceCharge] = 4500;
  company.add_account(1000, "Cash in Bank");
  company.add_account(1100, "Accounts Receivable", 7);
  company.add_account(4000, "Sales");
  company.add_account(4100, "Service Income");
  company.add_account(4500, "Finance Charge Income");
  company.add_customer(101, "Baker Hardware");
  company.add_customer(102, "Carter Building Supply Company");
  company.add_customer(103, "Dawson Farms");
  add_january_entries(company);
}

// Needs accounts 1000, 1100, 4000, 4100 and 4500 and customers 101 and 102, by whatever names. For
// customer 101 the entries come to 3550 cents: invoice 7500, receipt -4000, transfer -300 and
// +200, finance charge +150.
void add_january_entries(PostingCompany& company) {
  company.add_invoice(860105, true, 101, "1001", {{4000, 5000}, {4100, 2500}}, "Spring order");
  // The cash sale and the voided invoice belong to the batch that invoice 1001 opens. They carry
  // special customer numbers in place of a real customer.
  company.add_invoice(860105, false, kCashSaleCustomer, "1002", {{4000, 1200}});
  company.add_invoice(860105, false, kVoidInvoiceCustomer, "1003", {});
  company.add_invoice(860110, true, 102, "1004", {{4000, 3000}}, "Tools");
  company.add_receipt(860115, true, 101, "1001", {{1000, 4000}});

  NewGeneralJournalEntry adjustment;
  adjustment.date = 860120;
  adjustment.entry_number = 1;
  // Debits are positive and credits negative, and the lines add up to zero. The receivables line
  // names a customer and an invoice; the other has customer 0 and no invoice.
  adjustment.lines = {{1100, 700, true, 102, "1004"}, {4100, -700, false, 0, ""}};
  adjustment.statement_explanation = "Adjustment";
  adjustment.explanation_lines = {"Price correction"};
  company.add_general_journal(adjustment);

  NewGeneralJournalEntry transfer;
  transfer.date = 860125;
  transfer.entry_number = 2;
  // Takes 300 off customer 101 without naming an invoice, puts 200 back on invoice 1001 and the
  // remaining 100 on account 4000, so the sum is again zero.
  transfer.lines = {
      {1100, -300, true, 101, ""}, {1100, 200, true, 101, "1001"}, {4000, 100, false, 0, ""}};
  company.add_general_journal(transfer);

  // Dated before January and built as a JournalEntry, so write() takes it through the branch for
  // carried entries. Its amount is already stored as a credit.
  JournalEntry carried;
  carried.type = entry_type::kInvoice;
  carried.date = 851220;
  carried.flag = 1;
  carried.customer = 102;
  carried.invoice = "0999";
  carried.distributions = {{4000, -800}};
  company.add_carried_entry(carried);

  NewEntry finance_charge;
  finance_charge.type = entry_type::kFinanceCharge;
  finance_charge.date = 860131;
  finance_charge.first_of_batch = true;
  finance_charge.customer = 101;
  finance_charge.invoice = "F/C101";
  // add_entry does not turn signs as add_invoice does, hence the minus.
  finance_charge.lines = {{4500, -150}};
  company.add_entry(finance_charge);
}

// The four intervals fill amounts 0 to 3 in order, and the unaged amount goes to its own slot. The
// balance comes without journal entries behind it.
Customer& add_brought_forward(PostingCompany& company, const BroughtForward& brought) {
  Customer& customer = company.add_customer(brought.number, brought.name);
  customer.billing = brought.billing;
  customer.payment = brought.payment;
  for (int k = 0; k < 4; ++k) customer.amounts[k] = brought.intervals[k];
  customer.amounts[amount_slot::kUnaged] = brought.unaged;
  return customer;
}

// Ledger method 0 is balance forward; add_books_of_every_kind uses 1 for open item. Customer 203
// has a balance but no entries, and 204 has neither, so reports also meet accounts without
// activity.
void add_balance_forward_journal(PostingCompany& company) {
  CompanyConfig& config = company.config();
  config.numbers[config_number::kLedgerMethod] = 0;
  config.numbers[config_number::kMinimumPayment] = 500;
  config.numbers[config_number::kFinanceCharge] = 4500;
  company.add_account(1000, "Cash in Bank");
  company.add_account(1100, "Accounts Receivable");
  company.add_account(4000, "Sales");
  company.add_account(4100, "Service Income");
  company.add_account(4500, "Finance Charge Income");
  const BroughtForward customers[] = {
      {201, "Baker Hardware", "A", 0, {10000, 5000, 2000, 1000}, 500},
      {202, "Carter Supply", "F", 2500, {6000, 3000, 1000, 500}, 0},
      {203, "Dawson Farms", "A", 0, {1200, 0, 0, 0}, 0},
      {204, "Ellis Garage", "A", 0, {0, 0, 0, 0}, 0},
      {205, "Fisher Oil", "V", 2000, {100000, 0, 0, 0}, 0},
  };
  for (const BroughtForward& brought : customers) add_brought_forward(company, brought);

  company.add_invoice(860112, true, 201, "2001", {{4000, 3000}}, "Nails");
  // Dated before the invoice above but added after it, so the journal is not in date order. Its
  // invoice, 1990, is not among the entries here.
  company.add_receipt(860108, true, 201, "1990", {{1000, 4000}});
  company.add_receipt(860120, false, 202, "", {{1000, 2000}});
  NewGeneralJournalEntry allowance;
  allowance.date = 860125;
  allowance.entry_number = 1;
  // Credits receivables for customer 205 and debits sales by the same 1000, naming no invoice.
  allowance.lines = {{1100, -1000, true, 205, ""}, {4000, 1000, false, 0, ""}};
  allowance.statement_explanation = "Allowance";
  company.add_general_journal(allowance);
  NewEntry finance_charge;
  finance_charge.type = entry_type::kFinanceCharge;
  finance_charge.date = 860131;
  finance_charge.first_of_batch = true;
  finance_charge.customer = 205;
  finance_charge.invoice = "F/C205";
  finance_charge.lines = {{4500, -150}};
  finance_charge.description = "Finance Charge";
  company.add_entry(finance_charge);
}

// The keys must come in this order: sign in, queue the commands, start the run. The code has to be
// that of the company written to disk.
std::string run_queue_keys(const std::vector<std::string>& commands, const std::string& code) {
  return sign_in_keys(code, kPassword) + queue_keys(commands) + run_and_answer_caution(commands);
}

// The ranges include both ends: 31 alone gives false, while 31 with 35 gives true. Each command
// must begin with a number, or std::stoi throws.
bool holds_printing_command(const std::vector<std::string>& commands) {
  for (const auto& text : commands) {
    int command = std::stoi(text);
    if ((command >= 14 && command <= 23) || (command >= 32 && command <= 38) || command == 73)
      return true;
  }
  return false;
}

// The answer is typed just when a printing command is queued. Sent without the caution on screen,
// its keys would go to whatever the program shows next.
std::string run_and_answer_caution(const std::vector<std::string>& commands,
                                   const std::string& answer) {
  return "1{ENTER}" + (holds_printing_command(commands) ? answer : "");
}

// "A", CR LF, CR LF, "B" gives "A", "" and "B". Text after the last CR LF is kept as a line, but a
// CR LF at the very end adds no empty one.
std::vector<std::string> report_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Fills a page with empty lines up to the page length. A page that is already longer is not cut.
std::vector<std::string> report_page(std::vector<std::string> lines) {
  while (lines.size() < static_cast<size_t>(kReportPageLength)) lines.push_back("");
  return lines;
}

// Each page is filled before the next is joined on, so the next starts where a printed page would.
// The last is filled too, so the expected lines include its blank end.
std::vector<std::string> report_pages(std::initializer_list<std::vector<std::string>> pages) {
  std::vector<std::string> lines;
  for (const auto& page : pages) {
    std::vector<std::string> full = report_page(page);
    lines.insert(lines.end(), full.begin(), full.end());
  }
  return lines;
}

// Runs to the end of the longer list, with "(no line)" for what the other lacks, so missing and
// surplus lines both show up as failures. Every difference is reported, with lines counted from 1.
void expect_report_lines(const std::vector<std::string>& printed,
                         const std::vector<std::string>& expected, const std::string& what) {
  for (size_t i = 0; i < std::max(printed.size(), expected.size()); ++i) {
    std::string want = i < expected.size() ? expected[i] : "(no line)";
    std::string got = i < printed.size() ? printed[i] : "(no line)";
    EXPECT_EQ(got, want) << what << (what.empty() ? "" : ", ") << "report line " << i + 1;
  }
}

void expect_report(const PostingCompany& company, const std::vector<std::string>& expected) {
  expect_report_lines(
      report_lines(company.installation().read_text(company.host_file(CompanyFileKind::kReport))),
      expected);
}

// The count, the order and the contents must all match. A failed ASSERT leaves this function but
// not the scenario that called it.
void expect_index(const PostingCompany& company, const std::vector<IndexRecord>& expected) {
  InvoiceIndex index;
  ASSERT_EQ(index.open_existing(company.file(CompanyFileKind::kInvoiceIndex)), 0);
  EXPECT_EQ(index.records(), static_cast<int>(expected.size()));
  int record = 1;
  for (const IndexRecord& want : expected) {
    InvoiceIndexRecord read;
    ASSERT_TRUE(index.read(record, read)) << "index record " << record;
    EXPECT_EQ(read.invoice, want.invoice) << "index record " << record;
    EXPECT_EQ(read.customer, want.customer) << "index record " << record;
    ++record;
  }
}

namespace {
// The order ties the two functions below together: place k in a list of contents belongs to kind k
// here. The report is not listed, so a run may write it and still count as leaving the data
// unchanged.
constexpr CompanyFileKind kDataFiles[] = {
    CompanyFileKind::kConfiguration,  CompanyFileKind::kStatus,
    CompanyFileKind::kDirectoryImage, CompanyFileKind::kCustomers,
    CompanyFileKind::kGlAccounts,     CompanyFileKind::kRepetitiveCharges,
    CompanyFileKind::kJournal,        CompanyFileKind::kInvoiceIndex,
    CompanyFileKind::kPresetLists,
};
}  // namespace

std::vector<std::vector<uint8_t>> data_file_bytes(const PostingCompany& company) {
  std::vector<std::vector<uint8_t>> files;
  for (CompanyFileKind kind : kDataFiles) files.push_back(company.bytes(kind));
  return files;
}

// The earlier contents must come from data_file_bytes for the same company, since files are
// matched by their place in the list. A failure names the file that changed.
void expect_data_files_unchanged(const PostingCompany& company,
                                 const std::vector<std::vector<uint8_t>>& before) {
  std::vector<std::vector<uint8_t>> after = data_file_bytes(company);
  for (size_t k = 0; k < after.size() && k < before.size(); ++k)
    EXPECT_EQ(after[k], before[k]) << dos::base_name(company.file(kDataFiles[k]));
}

// Uses the account and customer numbers that add_january_entries posts to, with names that hold
// semicolons, colons, double blanks and a tab. Account 4900 and customer 104 get neither balance
// nor entries.
void add_books_of_every_kind(PostingCompany& company, bool open_item) {
  CompanyConfig& config = company.config();
  config.numbers[config_number::kLedgerMethod] = open_item ? 1 : 0;
  config.numbers[config_number::kFinanceCharge] = 4500;
  company.add_account(1000, "Cash in Bank");
  company.add_account(1100, "Accounts Receivable");
  company.add_account(4000, "Sales;  Parts");
  company.add_account(4100, "Service: Labour");
  company.add_account(4500, "Finance Charge Income");
  company.add_account(4900, "Freight");
  auto brought = [](Customer& customer, std::array<double, 4> intervals, double unaged) {
    for (int k = 0; k < 4; ++k) customer.amounts[static_cast<size_t>(k)] = intervals[k];
    customer.amounts[amount_slot::kUnaged] = unaged;
  };
  brought(company.add_customer(101, "Baker Hardware"), {10000, 5000, 2000, 1000}, 500);
  brought(company.add_customer(102, "Carter;  Supply\tCo"), {6000, 3000, 0, 0}, 0);
  brought(company.add_customer(103, "Dawson: Farms"), {1200, 0, 0, 0}, 0);
  company.add_customer(104, "Ellis Garage");

  add_january_entries(company);
}

// Meant for commands that change no data file. The books are written and posted with command 31
// first, and the posted state is checked before the commands run.
RunResult post_then_run(PostingCompany& company, const std::vector<std::string>& commands,
                        const std::string& after_queue, const std::string& after_posting) {
  const TestInstallation& installation = company.installation();
  company.write();
  RunResult posted = installation.run(run_queue_keys({"31"}) + after_posting);
  EXPECT_EQ(posted.status, 3) << all_snaps(posted);
  EXPECT_EQ(company.read_status_file().item(status_item::kJournalState), journal_state::kPosted);
  // Taken after posting, which itself changes the files, so that the comparison at the end covers
  // the second run alone.
  std::vector<std::vector<uint8_t>> before = data_file_bytes(company);
  RunResult run = installation.run(run_queue_keys(commands) + after_queue, true);
  EXPECT_EQ(run.status, 3) << all_snaps(run);
  expect_data_files_unchanged(company, before);
  return run;
}

}  // namespace arbill::e2e
