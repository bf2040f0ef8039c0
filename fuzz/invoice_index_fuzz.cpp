// The invoice index, searched for the invoice numbers it holds and one it
// does not.
#include "files/invoice_index.hpp"
#include "fuzz_drive.hpp"

using namespace arbill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::use_fuzz_drives();
  fuzz::put_file('C', "A-FUZZ01.CI", data, size);
  InvoiceIndex index;
  if (index.open_existing("C:A-FUZZ01.CI") != 0) return 0;
  int customer = 0;
  for (int record = 1; record <= index.records() && record <= 64; ++record) {
    InvoiceIndexRecord read;
    if (index.read(record, read)) index.find(read.invoice, index.records(), customer);
  }
  index.find("NONE", index.records() + 5, customer);
  return 0;
}
