// The repetitive charge file ".RL": one 34-byte record per repetitive charge;
// its record number comes from directory list 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "files/record_file.hpp"

namespace arbill {

namespace repetitive_charge_layout {
constexpr int kRecordLength = 34;
constexpr int kCode = 0;          // int16: the key of list 1
constexpr int kAccount = 2;       // int16: G/L account the charge is credited to
constexpr int kAmount = 4;        // mbf8 cents, positive
constexpr int kDescription = 12;  // text 20
constexpr int kDescriptionWidth = 20;
constexpr int kLastWord = 32;  // int16, not read by posting
}  // namespace repetitive_charge_layout

using RepetitiveChargeRecord = std::array<uint8_t, repetitive_charge_layout::kRecordLength>;

struct RepetitiveCharge {
  int code = 0;
  int account = 0;
  double amount = 0;
  std::string description;  // trailing blanks removed
  int last_word = 0;
  RepetitiveChargeRecord record{};  // the bytes as read
};

RepetitiveCharge decode_repetitive_charge(const RepetitiveChargeRecord& record);
RepetitiveChargeRecord encode_repetitive_charge(const RepetitiveCharge& charge);

// The charges by the record numbers of list 1.
// 0, or the damaged-file error for an amount that is no whole number of
// cents of the range a charge may have.
int check_record(const RepetitiveCharge& charge);

using RepetitiveChargeFile = RecordFile<RepetitiveCharge, RepetitiveChargeRecord,
                                        decode_repetitive_charge, encode_repetitive_charge>;

}  // namespace arbill
