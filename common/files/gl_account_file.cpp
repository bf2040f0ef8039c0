/*
 * Converts account records between their bytes and a GlAccount, and checks a decoded account
 * before it is handed out. The decoded account carries its raw bytes along, and encoding starts
 * from them, so a record read and written back keeps what the fields do not express. The cached
 * read goes through the same decoding and check.
 */
#include "files/gl_account_file.hpp"

#include "codec.hpp"
#include "files/cached_records.hpp"
#include "files/value_checks.hpp"

namespace arbill {

namespace layout = gl_account_layout;

GlAccount decode_gl_account(const GlAccountRecord& record) {
  const uint8_t* bytes = record.data();
  GlAccount account;
  account.number = get_int16(bytes + layout::kNumber);
  account.first_line = get_int16(bytes + layout::kFirstLine);
  account.last_line = get_int16(bytes + layout::kLastLine);
  account.name = get_text(bytes + layout::kName, layout::kNameWidth);
  account.invoice_total = get_mbf8(bytes + layout::kInvoiceTotal);
  account.receipts_total = get_mbf8(bytes + layout::kReceiptsTotal);
  account.account_word = get_int16(bytes + layout::kAccountWord);
  // Encoding builds on these bytes, so an account must keep them between reading and writing.
  account.record = record;
  return account;
}

GlAccountRecord encode_gl_account(const GlAccount& account) {
  GlAccountRecord record = account.record;
  uint8_t* bytes = record.data();
  put_int16(bytes + layout::kNumber, account.number);
  put_int16(bytes + layout::kFirstLine, account.first_line);
  put_int16(bytes + layout::kLastLine, account.last_line);
  // The decoded name has lost its trailing blanks; comparing before writing leaves the stored name
  // bytes alone when the name is the same.
  put_changed_text(bytes + layout::kName, layout::kNameWidth, account.name);
  put_mbf8(bytes + layout::kInvoiceTotal, account.invoice_total);
  put_mbf8(bytes + layout::kReceiptsTotal, account.receipts_total);
  put_int16(bytes + layout::kAccountWord, account.account_word);
  return record;
}

// Covers only the chain ends and the totals; the account number, name and account word pass
// unchecked.
int check_record(const GlAccount& account) {
  bool sound = value_check::record_or_none(account.first_line) &&
               value_check::record_or_none(account.last_line) &&
               value_check::total(account.invoice_total) &&
               value_check::total(account.receipts_total);
  return sound ? dos::kOk : value_check::kDamagedFile;
}

int read_gl_account(const CachedRecords& file, int record, GlAccount& account) {
  GlAccountRecord bytes{};
  if (int error = file.read(record, bytes.data())) return error;
  // Decoded into a local first, so the caller's account changes only when both the read and the
  // check succeed.
  GlAccount read = decode_gl_account(bytes);
  if (int error = check_record(read)) return error;
  account = read;
  return dos::kOk;
}

}  // namespace arbill
