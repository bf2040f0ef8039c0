// The audit of a company whose journal is the input: the journal walked,
// chained, totalled and reconciled as arbill audit does it, however damaged.
// The input's first two bytes are the last record in use, the next two the
// chain head and the two after them the chain tail of customer 12, then the
// journal; the same bytes are read as a general-accounting journal too.
#include "audit/audit.hpp"
#include "codec.hpp"
#include "files/ga_journal.hpp"
#include "program.hpp"

using namespace arbill;

namespace {

constexpr int kPrefix = 6;

std::vector<uint8_t> records_of(const std::vector<std::vector<uint8_t>>& records) {
  std::vector<uint8_t> bytes;
  for (const auto& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kPrefix) return 0;
  audit::AuditBooks books;
  books.code = "FUZZ01";
  books.config = new_company_config("KEMPLO");
  books.config.numbers[config_number::kReceivables] = 1100;
  books.config.numbers[config_number::kLedgerMethod] = data[0] & 1;
  books.config.numbers[config_number::kKeepIndex] = 1;
  books.status = new_company_status();
  int last = get_int16(data);
  books.status.set_item(status_item::kLastJournalRecord, last);
  books.status.set_item(status_item::kEntryCount, last / 3);
  books.status.set_item(status_item::kJournalState, journal_state::kPosted);
  books.status.set_item(status_item::kTransferFlag, 1);

  // Accounts 1100 and 4000 at positions 1-2, customer 12 at position 3.
  std::vector<std::vector<uint8_t>> accounts;
  for (int number : {1100, 4000}) {
    GlAccount account;
    account.number = number;
    GlAccountRecord record = encode_gl_account(account);
    accounts.emplace_back(record.begin(), record.end());
  }
  books.accounts.load(records_of(accounts), gl_account_layout::kRecordLength);
  Customer customer;
  customer.number = 12;
  customer.chain_head = get_int16(data + 2);
  customer.chain_tail = get_int16(data + 4);
  CustomerRecords pair = encode_customer(customer);
  books.customers.load(records_of({{pair.first.begin(), pair.first.end()},
                                   {pair.second.begin(), pair.second.end()}}),
                       customer_layout::kRecordLength);
  books.directory = Directory({{0, 0}, {1100, 1}, {4000, 2}, {12, 1}}, {1, 3, 3, 3, 3, 4, 4});
  books.status.bounds = books.directory.bounds();
  std::vector<uint8_t> journal(data + kPrefix, data + size);
  books.journal.load(journal);

  audit::GaBooks ga;
  ga.journal = journal;
  std::vector<std::string> status = {" 7", " 0", " 0", " 0",
                                     " 0", " 0", " 0", " " + std::to_string(journal.size() / 17)};
  for (int k = 0; k < kGaDirectoryBounds; ++k) status.push_back(" 1");
  ga.status.parse(status);

  try {
    audit::AuditReport report = audit::audit_company(books, &ga);
    report.passed();
  } catch (const TerminalError&) {
    // The audit's checks name what they find; none may end this way.
    __builtin_trap();
  }
  return 0;
}
