/*
 * Translates a repetitive charge between its fixed-length record and a struct, and judges its
 * amount. RecordFile calls these functions: a read decodes and then checks, a write encodes
 * without a check. The struct carries the bytes it was read from, and encoding builds on them.
 */
#include "files/repetitive_charge_file.hpp"

#include "codec.hpp"
#include "dos_files.hpp"
#include "files/value_checks.hpp"

namespace arbill {

namespace layout = repetitive_charge_layout;

RepetitiveCharge decode_repetitive_charge(const RepetitiveChargeRecord& record) {
  const uint8_t* bytes = record.data();
  RepetitiveCharge charge;
  charge.code = get_int16(bytes + layout::kCode);
  charge.account = get_int16(bytes + layout::kAccount);
  charge.amount = get_mbf8(bytes + layout::kAmount);
  charge.description = get_text(bytes + layout::kDescription, layout::kDescriptionWidth);
  charge.last_word = get_int16(bytes + layout::kLastWord);
  charge.record = record;
  return charge;
}

// Zero and the largest amount both pass, while 12.5 or -1 gives the damaged-file error.
// RecordFile::read has already filled the caller's item by then.
int check_record(const RepetitiveCharge& charge) {
  return value_check::whole_in(charge.amount, 0, value_check::kLargestAmount)
             ? dos::kOk
             : value_check::kDamagedFile;
}

RepetitiveChargeRecord encode_repetitive_charge(const RepetitiveCharge& charge) {
  // A charge made in memory starts from zero bytes instead.
  RepetitiveChargeRecord record = charge.record;
  uint8_t* bytes = record.data();
  put_int16(bytes + layout::kCode, charge.code);
  put_int16(bytes + layout::kAccount, charge.account);
  put_mbf8(bytes + layout::kAmount, charge.amount);
  put_changed_text(bytes + layout::kDescription, layout::kDescriptionWidth, charge.description);
  put_int16(bytes + layout::kLastWord, charge.last_word);
  return record;
}

}  // namespace arbill
