#include "files/repetitive_charge_file.hpp"

#include "codec.hpp"
#include "files/directory.hpp"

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

RepetitiveChargeRecord encode_repetitive_charge(const RepetitiveCharge& charge) {
  RepetitiveChargeRecord record = charge.record;
  uint8_t* bytes = record.data();
  put_int16(bytes + layout::kCode, charge.code);
  put_int16(bytes + layout::kAccount, charge.account);
  put_mbf8(bytes + layout::kAmount, charge.amount);
  if (get_text(bytes + layout::kDescription, layout::kDescriptionWidth) !=
      rtrim(charge.description.substr(0, layout::kDescriptionWidth)))
    put_text(bytes + layout::kDescription, layout::kDescriptionWidth, charge.description);
  put_int16(bytes + layout::kLastWord, charge.last_word);
  return record;
}

int RepetitiveChargeFile::open(const std::string& dos_name) {
  return file_.open(dos_name, layout::kRecordLength);
}

int RepetitiveChargeFile::open_existing(const std::string& dos_name) {
  return file_.open_existing(dos_name, layout::kRecordLength);
}

int RepetitiveChargeFile::read(int record, RepetitiveCharge& charge) const {
  RepetitiveChargeRecord bytes{};
  if (int error = file_.read(record, bytes.data())) return error;
  charge = decode_repetitive_charge(bytes);
  return dos::kOk;
}

int RepetitiveChargeFile::write(int record, const RepetitiveCharge& charge) {
  RepetitiveChargeRecord bytes = encode_repetitive_charge(charge);
  return file_.write(record, bytes.data());
}

int RepetitiveChargeFile::read_at(const Directory& directory, int position,
                                  RepetitiveCharge& charge) const {
  return read(directory.record(position), charge);
}

}  // namespace arbill
