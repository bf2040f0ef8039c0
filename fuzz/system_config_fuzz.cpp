// The system configuration 02SYCNF.TXM of the program disk.
#include "config/system_config.hpp"
#include "fuzz_drive.hpp"

using namespace arbill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::use_fuzz_drives();
  fuzz::put_file('A', "02SYCNF.TXM", data, size);
  SystemConfig config;
  if (read_system_config("A:", config) == 0) system_config_lines(config);
  // The two readers below run on the same file even when read_system_config refused it, so each
  // meets damaged input by itself.
  int diskette = 0;
  read_installed_diskette("A:", diskette);
  std::string edition;
  read_edition_name("A:", edition);
  return 0;
}
