#include "files/gl_account_file.hpp"

#include "codec.hpp"
#include "files/cached_records.hpp"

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
  account.record = record;
  return account;
}

GlAccountRecord encode_gl_account(const GlAccount& account) {
  GlAccountRecord record = account.record;
  uint8_t* bytes = record.data();
  put_int16(bytes + layout::kNumber, account.number);
  put_int16(bytes + layout::kFirstLine, account.first_line);
  put_int16(bytes + layout::kLastLine, account.last_line);
  put_changed_text(bytes + layout::kName, layout::kNameWidth, account.name);
  put_mbf8(bytes + layout::kInvoiceTotal, account.invoice_total);
  put_mbf8(bytes + layout::kReceiptsTotal, account.receipts_total);
  put_int16(bytes + layout::kAccountWord, account.account_word);
  return record;
}

int read_gl_account(const CachedRecords& file, int record, GlAccount& account) {
  GlAccountRecord bytes{};
  if (int error = file.read(record, bytes.data())) return error;
  account = decode_gl_account(bytes);
  return dos::kOk;
}

}  // namespace arbill
