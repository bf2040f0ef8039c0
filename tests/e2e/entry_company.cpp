/*
 * Writes a complete company to a test drive from an EntryCompany description, and supplies the
 * keys, step checks and expected bytes that data-entry scenarios compare against.
 * write_entry_company passes one Directory and one CompanyStatus through its stages: accounts and
 * customers fill the directory, the directory's bounds go into the status, journal and index
 * appends work on that status, and it is written last. step_keys and check_steps are a pair that
 * must agree on the number of snaps per step. The record builders assemble ten-byte records
 * independently of the file classes, so that tests can compare raw bytes.
 */
#include "entry_company.hpp"

#include <gtest/gtest.h>


#include "codec.hpp"
#include "company_fixture.hpp"
#include "config/company_config.hpp"
#include "dos_files.hpp"
#include "files/company_files.hpp"
#include "files/customer_file.hpp"
#include "files/directory.hpp"
#include "files/gl_account_file.hpp"
#include "files/invoice_index.hpp"
#include "files/journal_file.hpp"
#include "files/preset_lists.hpp"
#include "installation.hpp"

namespace arbill::e2e {

namespace {

// The drive table of the test home, without the capacities, so that the
// fixture can fill a drive that the run then finds nearly full.
void use_home_drives(const TestInstallation& installation) {
  // Static, so the table outlives the call; it is loaded afresh each time because installations
  // differ between tests.
  static Installation drives;
  drives = load_installation(installation.home());
  for (auto& drive : drives.drives) drive.capacity.reset();
  dos::use_installation(drives);
}

// Turns a DOS error code, 0 for success, into an exception, so a fixture that cannot be written
// stops the test there and not at some later comparison.
void check(int error, const std::string& what) {
  if (error != 0)
    throw std::runtime_error("writing " + what + " failed with DOS error " + std::to_string(error));
}

void write_configuration(const std::string& name, const EntryCompany& company) {
  CompanyConfig config = new_company_config(no_password_marker());
  config.name = company.name;
  // Replaces the no-password marker the new configuration started with. Settings not assigned here
  // keep the values of a new company.
  config.password = scramble_password(company.password);
  config.numbers[config_number::kLedgerMethod] = company.ledger_method;
  config.numbers[config_number::kKeepIndex] = company.keep_index;
  config.numbers[config_number::kInvoiceNumbering] = company.numbering;
  config.numbers[config_number::kReceivables] = company.receivables;
  check(write_company_config(name, config), name);
}

void write_presets(const std::string& name, const EntryCompany& company) {
  PresetLists presets = new_company_preset_lists();
  // The order matters: position 0 is the invoice list and position 1 the receipt list.
  const std::vector<int>* lists[] = {&company.invoice_presets, &company.receipt_presets};
  for (size_t list = 0; list < 2; ++list) {
    size_t k = 0;
    for (; k < lists[list]->size(); ++k) presets.lists[list][k] = (*lists[list])[k];
    // The end mark follows the last account if a slot is left: {4000} gives 4000, then the mark. A
    // list that fills every slot has no mark, and a given list must not be longer than the slots.
    if (k < presets.lists[list].size()) presets.lists[list][k] = kPresetListEnd;
  }
  check(write_preset_lists(name, presets), name);
}

}  // namespace

void write_entry_company(const TestInstallation& installation, char drive,
                         const EntryCompany& company) {
  use_home_drives(installation);
  auto name = [&](const char* extension) {
    return company_file_name(drive, company.code, extension);
  };
  write_configuration(name(".CNF"), company);
  write_presets(name(".P"), company);

  Directory directory;
  GlAccountFile accounts;
  check(dos::create(name(".L")), "accounts");
  check(accounts.open(name(".L")), "accounts");
  // Records count from 1. The number written to and the number put in the directory must be the
  // same, or a lookup would open another account.
  int record = 1;
  for (const auto& given : company.accounts) {
    GlAccount account;
    account.number = given.number;
    account.name = given.name;
    check(accounts.write(record, account), "account");
    directory.insert(directory_list::kGlAccounts, given.number, record++);
  }
  check(commit_files(accounts), "accounts");

  CustomerFile customers;
  check(dos::create(name(".CL")), "customers");
  check(customers.open(name(".CL")), "customers");
  record = 1;
  for (const auto& given : company.customers) {
    Customer customer;
    customer.number = given.number;
    customer.name = given.name;
    customer.billing = "F";
    customer.counters[counter_slot::kChainEntries] = given.chain_entries;
    check(customers.write(record, customer), "customer");
    directory.insert(directory_list::kCustomers, given.number, record);
    // Each customer takes two records, so 501 sits at record 1 and 502 at record 3.
    record += 2;
  }
  check(commit_files(customers), "customers");
  check(save_directory_image(name(".X"), directory), "directory image");

  CompanyStatus status = new_company_status();
  // Taken after both loops, when the directory holds all its items.
  directory.store_bounds(status);
  // Set before the journal is filled, because append_entry works on this same status.
  status.set_item(status_item::kLastInvoiceNumber, company.last_invoice_number);
  status.set_item(status_item::kLastJournalEntryNumber, company.last_journal_entry_number);

  JournalFile journal;
  check(dos::create(name(".J")), "journal");
  check(journal.open(name(".J")), "journal");
  for (int e = 0; e < company.earlier_void_invoices; ++e) {
    NewEntry entry;
    entry.type = entry_type::kInvoice;
    entry.date = 860110;
    // Just the first entry opens a batch, so all of them form one; three entries are numbered V1,
    // V2 and V3.
    entry.first_of_batch = e == 0;
    entry.customer = kVoidInvoiceCustomer;
    entry.invoice = "V" + std::to_string(e + 1);
    check(journal.append_entry(entry, status), "journal entry");
  }
  if (company.last_journal_record >= 0) {
    // The journal holds every record item 11 counts in use.
    int last = static_cast<int>(company.last_journal_record);
    // Writing one blank record at the wanted position stretches the journal to that length: 100 on
    // an empty journal leaves 100 records. When the journal is already longer, its records stay
    // and the status item alone is lowered.
    if (last > journal.records()) check(journal.write_records(last, {JournalRecord{}}), "journal");
    status.set_item(status_item::kLastJournalRecord, company.last_journal_record);
  }
  check(commit_files(journal), "journal");

  // A company that keeps no index and is given no index records gets no .CI file at all. Records
  // given with keep_index off are still written.
  if (company.keep_index == 1 || !company.index.empty()) {
    InvoiceIndex index;
    check(dos::create(name(".CI")), "invoice index");
    check(index.open(name(".CI")), "invoice index");
    for (const auto& [invoice, customer] : company.index)
      check(index.append(invoice, customer, status), "index record");
    check(commit_files(index), "invoice index");
  }
  // Last, since the journal and index appends above were handed this status.
  check(write_status(name(".S"), status), "status");
}

std::string entry_keys(const EntryCompany& company, const std::string& command) {
  return sign_in_keys(company.code, company.password) + queue_keys({command, "1"});
}

std::string step_keys(const std::vector<EntryStep>& steps) {
  std::string keys;
  for (const auto& step : steps) {
    keys += step.keys;
    // A step with a message takes two snaps, one without takes one. Three steps with a message on
    // the second give four: 0 after the first, 1 showing the message, 2 after it is dismissed, 3
    // after the third.
    if (!step.message.empty()) keys += "{SNAP}{ENTER}";
    keys += "{SNAP}";
  }
  return keys;
}

// Walks the snaps in the order step_keys takes them. The pointers returned point into run.snaps,
// so the run must outlive them.
std::vector<const Snap*> check_steps(const RunResult& run, const std::vector<EntryStep>& steps,
                                     size_t first) {
  std::vector<const Snap*> after;
  size_t snap = first;
  for (const auto& step : steps) {
    if (!step.message.empty()) {
      // A run that stopped early ends the walk here; the size check below then reports it with all
      // snaps.
      if (snap >= run.snaps.size()) break;
      EXPECT_EQ(message_of(run.snaps[snap]), "Error: " + step.message)
          << "after " << step.keys << "\n"
          << run.snaps[snap].text();
      ++snap;
    }
    if (snap >= run.snaps.size()) break;
    EXPECT_NE(message_of(run.snaps[snap]).rfind("Error:", 0), 0u)
        << "a message is left after " << step.keys << "\n"
        << run.snaps[snap].text();
    after.push_back(&run.snaps[snap++]);
  }
  EXPECT_EQ(after.size(), steps.size()) << "the run ended early\n" << all_snaps(run);
  // Padded with nullptr so that callers can index by step even after a short run; they must test
  // an entry before using it.
  after.resize(steps.size(), nullptr);
  return after;
}

std::string placed(const std::vector<std::pair<int, std::string>>& texts) {
  std::string row;
  for (const auto& [column, text] : texts) {
    if (row.size() < static_cast<size_t>(column)) row.resize(static_cast<size_t>(column), ' ');
    // Overwrites what is there and extends the row when the text runs past its end, so where texts
    // overlap the later one wins.
    row.replace(static_cast<size_t>(column), text.size(), text);
  }
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

std::vector<uint8_t> company_file(const TestInstallation& installation, char drive,
                                  const EntryCompany& company, const std::string& extension) {
  // The host directories are named in lower case: drive 'C' is read from disks/c.
  std::string letter(1, static_cast<char>(std::tolower(drive)));
  return installation.read_bytes("disks/" + letter + "/A-" + company.code + extension);
}

CompanyStatus company_status(const TestInstallation& installation, char drive,
                             const EntryCompany& company) {
  use_home_drives(installation);
  CompanyStatus status;
  check(read_status(company_file_name(drive, company.code, ".S"), status), "reading the status");
  return status;
}

// Byte 0 is the type, 1 to 4 the date as a Microsoft binary single, 8 and 9 the two counts; bytes
// 5 to 7 stay zero. A date such as 860110 fits the 24-bit mantissa exactly, so comparing bytes is
// sound.
Record10 entry_header(int type, double date, int distributions, int descriptions) {
  Record10 record{};
  record[0] = static_cast<uint8_t>(type);
  put_mbf4(record.data() + 1, date);
  record[8] = static_cast<uint8_t>(distributions);
  record[9] = static_cast<uint8_t>(descriptions);
  return record;
}

// The customer fills bytes 0 and 1, the invoice number the other eight.
Record10 reference_record(int customer, const std::string& invoice) {
  Record10 record{};
  put_int16(record.data(), customer);
  put_text(record.data() + 2, 8, invoice);
  return record;
}

// Two bytes of account number and an eight-byte amount fill the record.
Record10 distribution_record(int account, double amount) {
  Record10 record{};
  put_int16(record.data(), account);
  put_mbf8(record.data() + 2, amount);
  return record;
}

// One record holds ten characters, so a longer text has to be passed in pieces.
Record10 text_record(const std::string& piece) {
  Record10 record{};
  put_text(record.data(), 10, piece);
  return record;
}

// The same two fields as reference_record in the opposite order: invoice number first, customer in
// bytes 8 and 9.
Record10 index_record(const std::string& invoice, int customer) {
  Record10 record{};
  put_text(record.data(), 8, invoice);
  put_int16(record.data() + 8, customer);
  return record;
}

std::vector<uint8_t> bytes_of(const std::vector<Record10>& records) {
  std::vector<uint8_t> bytes;
  for (const auto& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

// Record 3 with a count of 2 is bytes 20 to 39. A range that runs past the end is cut short and
// one that starts beyond it is empty, so a journal that is too short shows up as a failed
// comparison.
std::vector<uint8_t> journal_records(const std::vector<uint8_t>& journal, int first, int count) {
  size_t start = static_cast<size_t>(first - 1) * 10;
  size_t end = start + static_cast<size_t>(count) * 10;
  if (start > journal.size()) return {};
  if (end > journal.size()) end = journal.size();
  return std::vector<uint8_t>(journal.begin() + static_cast<long>(start),
                              journal.begin() + static_cast<long>(end));
}

}  // namespace arbill::e2e
