/*
 * Looks up and appends invoice records in a cached copy of the index file. The number of records
 * in use is kept in the company status, not here: a search takes it as an argument, and an append
 * derives the new record number from it and advances it.
 */
#include "files/invoice_index.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "codec.hpp"

namespace arbill {

namespace layout = invoice_index_layout;

int InvoiceIndex::open(const std::string& dos_name) {
  return records_.open(dos_name, layout::kRecordLength);
}

int InvoiceIndex::open_existing(const std::string& dos_name) {
  return records_.open_existing(dos_name, layout::kRecordLength);
}

bool InvoiceIndex::read(int record, InvoiceIndexRecord& out) const {
  const uint8_t* bytes = records_.record(record);
  if (!bytes) return false;
  out.invoice = get_text(bytes + layout::kInvoice, layout::kInvoiceWidth);
  out.customer = get_int16(bytes + layout::kCustomer);
  return true;
}

bool InvoiceIndex::find(const std::string& invoice, int records_in_use, int& customer) const {
  // Stored numbers are compared as raw bytes, so the wanted one needs the same width: "A12"
  // becomes "A12" and five blanks.
  std::string wanted = pad_right(invoice, layout::kInvoiceWidth);
  // The smaller count keeps the scan within the records held, so the pointer below needs no null
  // test.
  int last = std::min(records_in_use, records_.records());
  for (int record = 1; record <= last; ++record) {
    const uint8_t* bytes = records_.record(record);
    if (std::memcmp(bytes + layout::kInvoice, wanted.data(), layout::kInvoiceWidth) == 0) {
      customer = get_int16(bytes + layout::kCustomer);
      return true;
    }
  }
  // The caller's customer is left untouched when nothing matches.
  return false;
}

int InvoiceIndex::append(const std::string& invoice, int customer, CompanyStatus& status) {
  std::array<uint8_t, layout::kRecordLength> bytes{};
  put_text(bytes.data() + layout::kInvoice, layout::kInvoiceWidth, invoice);
  put_int16(bytes.data() + layout::kCustomer, customer);
  // With item 15 at 40 the new record is 41. The item advances only after the write succeeds, so a
  // failed append leaves the count as it was.
  int record = status.item_int(status_item::kIndexRecords) + 1;
  if (int error = records_.write(record, bytes.data())) return error;
  status.set_item(status_item::kIndexRecords, record);
  return 0;
}

}  // namespace arbill
