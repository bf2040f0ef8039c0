// The preset account lists of a company.
#include "files/preset_lists.hpp"
#include "fuzz_drive.hpp"

using namespace arbill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::use_fuzz_drives();
  fuzz::put_file('C', "A-FUZZ01.P", data, size);
  PresetLists presets;
  // Lists the reader refuses go no further; the accepted ones are looked up for two presets and
  // written back as lines.
  if (read_preset_lists("C:A-FUZZ01.P", presets) == 0) {
    presets.preset_accounts(preset_list::kInvoices);
    presets.preset_accounts(preset_list::kReceipts);
    preset_lines(presets);
  }
  return 0;
}
