// The customer file: every record pair decoded, shown and encoded again.
#include "files/cached_records.hpp"
#include "files/customer_file.hpp"
#include "fuzz_drive.hpp"

using namespace arbill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CachedRecords file;
  file.load(std::vector<uint8_t>(data, data + size), customer_layout::kRecordLength);
  // Steps by two because a customer takes a pair of records: 1, 3, 5 and so on. With five records
  // the last try starts at record 5, which has no partner.
  for (int record = 1; record <= file.records(); record += 2) {
    Customer customer;
    // A refused pair is skipped and the next one still tried.
    if (read_customer(file, record, customer) != 0) continue;
    customer.telephone_text();
    customer.balance();
    customer.minimum_payment();
    customer.charge_code();
    encode_customer(customer, true);
  }
  return 0;
}
