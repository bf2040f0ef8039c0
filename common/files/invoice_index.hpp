// The invoice index ".CI": one 10-byte record per invoice known to the
// company (invoice number, customer), appended in order; records 1 .. status
// item 15 are in use.
#pragma once

#include <string>
#include <vector>

#include "files/cached_records.hpp"
#include "files/status_file.hpp"

namespace arbill {

namespace invoice_index_layout {
constexpr int kRecordLength = 10;
constexpr int kInvoice = 0;  // text 8
constexpr int kInvoiceWidth = 8;
constexpr int kCustomer = 8;  // int16: 0 cash sale, -1 void invoice
}  // namespace invoice_index_layout

struct InvoiceIndexRecord {
  std::string invoice;  // trailing blanks removed
  int customer = 0;
};

class InvoiceIndex {
 public:
  int open(const std::string& dos_name);  // creates the file when absent
  int open_existing(const std::string& dos_name);
  void load(std::vector<uint8_t> bytes) {
    records_.load(std::move(bytes), invoice_index_layout::kRecordLength);
  }
  int close() { return records_.close(); }
  bool is_open() const { return records_.is_open(); }
  int records() const { return records_.records(); }
  bool changed() const { return records_.changed(); }
  void stage(CompanyWrite& write) const { records_.stage(write); }
  void committed() { records_.committed(); }

  // Record n; false when the file does not hold it.
  bool read(int record, InvoiceIndexRecord& out) const;
  // The customer of the first of records 1 .. records_in_use (status item
  // 15) whose invoice number equals the wanted one padded to 8 characters.
  bool find(const std::string& invoice, int records_in_use, int& customer) const;
  // Puts the record at item 15 + 1 and advances item 15 (in the copy; the
  // command's company write takes it to the disk).
  int append(const std::string& invoice, int customer, CompanyStatus& status);

 private:
  CachedRecords records_;
};

}  // namespace arbill
