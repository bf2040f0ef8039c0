#include "files/gl_account_file.hpp"

#include "codec.hpp"
#include "files/directory.hpp"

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
  if (get_text(bytes + layout::kName, layout::kNameWidth) !=
      rtrim(account.name.substr(0, layout::kNameWidth)))
    put_text(bytes + layout::kName, layout::kNameWidth, account.name);
  put_mbf8(bytes + layout::kInvoiceTotal, account.invoice_total);
  put_mbf8(bytes + layout::kReceiptsTotal, account.receipts_total);
  put_int16(bytes + layout::kAccountWord, account.account_word);
  return record;
}

int GlAccountFile::open(const std::string& dos_name) {
  return file_.open(dos_name, layout::kRecordLength);
}

int GlAccountFile::open_existing(const std::string& dos_name) {
  return file_.open_existing(dos_name, layout::kRecordLength);
}

int GlAccountFile::read(int record, GlAccount& account) const {
  GlAccountRecord bytes{};
  if (int error = file_.read(record, bytes.data())) return error;
  account = decode_gl_account(bytes);
  return dos::kOk;
}

int GlAccountFile::write(int record, const GlAccount& account) {
  GlAccountRecord bytes = encode_gl_account(account);
  return file_.write(record, bytes.data());
}

int GlAccountFile::read_at(const Directory& directory, int position, GlAccount& account) const {
  return read(directory.record(position), account);
}

int GlAccountFile::write_at(const Directory& directory, int position, const GlAccount& account) {
  return write(directory.record(position), account);
}

}  // namespace arbill
