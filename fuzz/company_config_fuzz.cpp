// The company configuration: the company line, the texts, the numbers.
#include "config/company_config.hpp"
#include "fuzz_drive.hpp"

using namespace arbill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::use_fuzz_drives();
  fuzz::put_file('C', "A-FUZZ01.CNF", data, size);
  CompanyConfig config;
  if (read_company_config("C:A-FUZZ01.CNF", config) == 0) {
    company_config_lines(config);
    accepts_any_password(config);
  }
  return 0;
}
