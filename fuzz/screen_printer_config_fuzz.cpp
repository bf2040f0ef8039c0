// The screen and printer configuration 99CPCNF.TXM of the program disk.
#include "config/screen_printer_config.hpp"
#include "fuzz_drive.hpp"

using namespace arbill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::use_fuzz_drives();
  fuzz::put_file('A', "99CPCNF.TXM", data, size);
  ScreenPrinterFile file;
  read_screen_printer_file("A:", file);
  return 0;
}
