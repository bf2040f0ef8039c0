// Stages 1 and 2: the G/L accounts and the repetitive charges of the new
// period. Every account stays at its directory position and its record
// number becomes that position; the charges move up to follow the G/L list
// directly and are numbered 1, 2, ... in list order. Records that no list
// entry names (deleted items) are not copied.
#include <cstring>

#include "close/new_period.hpp"
#include "files/gl_account_file.hpp"
#include "files/repetitive_charge_file.hpp"
#include "program.hpp"

namespace arbill::close {

namespace {

constexpr int kAccountLength = gl_account_layout::kRecordLength;
constexpr int kChargeLength = repetitive_charge_layout::kRecordLength;

// The record a list entry names; a record the file does not hold is damage.
const uint8_t* named_record(const CachedRecords& file, int record) {
  const uint8_t* bytes = file.record(record);
  if (!bytes) terminal_error(error_code::kDamagedFile);
  return bytes;
}

void put_record(std::vector<uint8_t>& file, int record, const uint8_t* bytes, int length) {
  size_t offset = static_cast<size_t>(record - 1) * static_cast<size_t>(length);
  if (file.size() < offset + static_cast<size_t>(length)) file.resize(offset + length, 0);
  std::memcpy(file.data() + offset, bytes, static_cast<size_t>(length));
}

// An account as the new period starts it: no chain, no totals.
GlAccountRecord cleared_account(const uint8_t* bytes) {
  GlAccountRecord record{};
  std::memcpy(record.data(), bytes, record.size());
  GlAccount account = decode_gl_account(record);
  account.first_line = 0;
  account.last_line = 0;
  account.invoice_total = 0;
  account.receipts_total = 0;
  return encode_gl_account(account);
}

}  // namespace

LedgerWorkFiles build_ledger_work_files(const Directory& directory, const CachedRecords& accounts,
                                        const CachedRecords& charges) {
  LedgerWorkFiles work;
  bool has_accounts = directory.list_size(directory_list::kGlAccounts) > 0;
  work.gl_end = has_accounts ? directory.list_end(directory_list::kGlAccounts) : 1;
  for (int p = 0; p < work.gl_end; ++p)
    work.entries.push_back({directory.key(p), directory.record(p)});

  if (has_accounts) {
    for (int p = directory.list_begin(directory_list::kGlAccounts); p < work.gl_end; ++p) {
      GlAccountRecord record = cleared_account(named_record(accounts, directory.record(p)));
      put_record(work.accounts, p, record.data(), kAccountLength);
      work.entries[static_cast<size_t>(p)].record = p;
    }
  }

  int number = 0;
  if (directory.list_size(directory_list::kRepetitiveCharges) > 0) {
    int end = directory.list_end(directory_list::kRepetitiveCharges);
    for (int p = directory.list_begin(directory_list::kRepetitiveCharges); p < end; ++p) {
      ++number;
      put_record(work.charges, number, named_record(charges, directory.record(p)), kChargeLength);
      work.entries.push_back({directory.key(p), number});
    }
  }
  work.charges_end = work.gl_end + number;
  return work;
}

}  // namespace arbill::close
