// arbill.conf.
#include <string>

#include "installation.hpp"

using namespace arbill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    parse_installation(std::string(reinterpret_cast<const char*>(data), size), "/nonexistent");
  } catch (const InstallationError&) {
    // A file that cannot be used is refused with its line.
  }
  return 0;
}
