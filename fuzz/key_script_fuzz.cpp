// The key script of the script console.
#include <string>

#include "key_script.hpp"

using namespace arbill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    parse_key_script(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const KeyScriptError&) {
    // A script that cannot be read is refused with its line.
  }
  return 0;
}
