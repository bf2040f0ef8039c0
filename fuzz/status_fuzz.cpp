// The status file: N, the items, the bounds and the totals.
#include "files/status_file.hpp"
#include "fuzz_drive.hpp"

using namespace arbill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::use_fuzz_drives();
  fuzz::put_file('C', "A-FUZZ01.S", data, size);
  CompanyStatus status;
  if (read_status("C:A-FUZZ01.S", status) == 0) {
    for (int item = 0; item <= status.count() + 1; ++item) status.item_int(item);
    status_lines(status);
  }
  return 0;
}
