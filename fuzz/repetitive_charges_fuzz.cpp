// The repetitive charge file: every record decoded and checked.
#include <algorithm>

#include "files/repetitive_charge_file.hpp"

using namespace arbill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kLength = repetitive_charge_layout::kRecordLength;
  // Takes whole records only; a shorter rest at the end of the input is left out, and an input
  // below one record does nothing.
  for (size_t at = 0; at + kLength <= size; at += kLength) {
    RepetitiveChargeRecord record{};
    std::copy(data + at, data + at + kLength, record.begin());
    RepetitiveCharge charge = decode_repetitive_charge(record);
    // Only a record that passes the check is encoded again.
    if (check_record(charge) == 0) encode_repetitive_charge(charge);
  }
  return 0;
}
