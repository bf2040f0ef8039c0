#include "files/customer_file.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "codec.hpp"
#include "files/cached_records.hpp"
#include "files/directory.hpp"
#include "files/value_checks.hpp"
#include "program.hpp"

namespace arbill {

namespace {

namespace first = customer_layout::first;
namespace second = customer_layout::second;
using customer_layout::kAddressWidth;
using customer_layout::kLine3Head;
using customer_layout::kLine3Tail;

// The highest number made of a 1 and seven digits. 15551234 lies below it and prints without an
// area part; 15125551234 lies above it.
constexpr double kLocalTelephoneLimit = 19999999;
// The range of a signed 16-bit key, tested while the value is still a double.
constexpr double kLowestKey = -32768;
constexpr double kHighestKey = 32767;

// The slot is not checked here. The highest, 9, starts at 38 + 9 * 6 = 92 and ends at 98, where
// the counters begin.
uint8_t* amount_at(uint8_t* record, int slot) {
  return record + second::kAmounts + slot * second::kAmountSize;
}
const uint8_t* amount_at(const uint8_t* record, int slot) {
  return record + second::kAmounts + slot * second::kAmountSize;
}
// Slot 4 starts at 98 + 4 * 2 = 106 and fills the last two bytes of the record; a higher slot
// would lie outside it.
uint8_t* counter_at(uint8_t* record, int slot) {
  return record + second::kCounters + slot * second::kCounterSize;
}
const uint8_t* counter_at(const uint8_t* record, int slot) {
  return record + second::kCounters + slot * second::kCounterSize;
}

// Line 3 lies in both records: its head in the first, its tail in the second.
void assign_line3(std::string& out, const CustomerRecords& records) {
  // The parts are joined before the text is made, so blanks at the end of the 12-byte head that
  // stand inside the line are kept.
  uint8_t line[kLine3Head + kLine3Tail];
  std::memcpy(line, records.first.data() + first::kLine3Head, kLine3Head);
  std::memcpy(line + kLine3Head, records.second.data() + second::kLine3Tail, kLine3Tail);
  assign_text(out, line, static_cast<int>(sizeof line));
}

std::string line3_of(const CustomerRecords& records) {
  std::string line;
  assign_line3(line, records);
  return line;
}

// Each put_ writes its field only when the bytes do not already hold the value.
void put_int_field(uint8_t* at, int value) {
  if (get_int16(at) != static_cast<int16_t>(value)) put_int16(at, value);
}
void put_amount_field(uint8_t* at, double value, bool always) {
  if (always || get_amount6(at) != std::nearbyint(value)) put_amount6(at, value);
}
// The date is read without its sign, so a stored date of the same
// magnitude is the value and keeps the sign it was stored with.
void put_date_field(uint8_t* at, double value) {
  if (std::fabs(get_mbf4(at)) != static_cast<double>(static_cast<float>(value)))
    put_mbf4(at, value);
}

// The largest lower digit of a six-byte amount, whose base is 32767.
constexpr int kLargestAmountDigit = 32766;

// Only the second and third words are tested, as they are the lower digits. They may be negative,
// so the magnitude counts: -32766 passes, -32767 does not.
bool amount6_sound(const uint8_t* bytes) {
  for (int i = 1; i < 3; ++i)
    if (std::abs(get_int16(bytes + 2 * i)) > kLargestAmountDigit) return false;
  return true;
}

}  // namespace

// The numbers of a record pair read from the file: chain links that are no
// negative numbers, amounts in their encoding, a date without its sign. A
// counter is any int16: a negative one is carried and shown as it is.
int check_customer_records(const CustomerRecords& records) {
  const uint8_t* one = records.first.data();
  const uint8_t* two = records.second.data();
  bool sound = value_check::record_or_none(get_int16(one + first::kChainHead)) &&
               value_check::record_or_none(get_int16(one + first::kChainTail)) &&
               amount6_sound(two + second::kTelephone) && amount6_sound(two + second::kPayment) &&
               value_check::date_number(std::fabs(get_mbf4(two + second::kLastDate)));
  for (int slot = 0; sound && slot < kAmountSlots; ++slot)
    sound = amount6_sound(amount_at(two, slot));
  // Billed a repetitive charge, the payment field is the charge's code.
  if (sound && two[second::kBillingType] == billing_type::kRepetitiveCharge) {
    double code = get_amount6(two + second::kPayment);
    sound = code >= 0 && code <= kHighestKey;
  }
  return sound ? dos::kOk : error_code::kDamagedFile;
}

// For 15125551234 the digits from the second on give "512", the number is above the limit so
// "/555" follows, and "-1234" ends it. For 15551234 the second to fourth digits are already the
// exchange, giving "555-1234". The sign of the number is dropped.
std::string telephone_text(double number) {
  if (number == 0) return "";
  char digits[40];
  double magnitude = std::fabs(number);
  // A whole number of up to 15 digits, as every stored telephone number is,
  // is its integer's digits; anything else goes the long way of printf.
  if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
    // to_chars writes no terminator, and the string_view below finds its length by one. At most 15
    // digits are written, so the 40 bytes leave room for it.
    auto end = std::to_chars(digits, digits + sizeof digits, static_cast<uint64_t>(magnitude)).ptr;
    *end = '\0';
  } else {
    std::snprintf(digits, sizeof digits, "%.0f", magnitude);
  }
  // The parts are taken from the digits where they stand and put together
  // in one string.
  std::string_view s = digits;
  // A start beyond the digits gives an empty part, where substr would throw. The number 5 has no
  // second digit and so becomes "-5".
  auto mid = [&](size_t from, size_t count) {  // from counts from 1
    return from - 1 < s.size() ? s.substr(from - 1, count) : std::string_view();
  };
  std::string_view last_four = s.size() > 4 ? s.substr(s.size() - 4) : s;
  std::string text(mid(2, 3));
  if (std::fabs(number) > kLocalTelephoneLimit) {
    text += '/';
    text += mid(5, 3);
  }
  text += '-';
  text += last_four;
  return text;
}

// An empty billing text counts as a blank letter, which is neither A nor P, so the payment field
// is returned as it stands.
double Customer::minimum_payment() const {
  char type = billing_letter();
  if (type == billing_type::kNoPayment || type == billing_type::kRepetitiveCharge) return 0;
  return payment;
}

int Customer::charge_code() const {
  if (billing_letter() != billing_type::kRepetitiveCharge) return 0;
  // A charge code is a 16-bit key; a payment field beyond one names none.
  if (!(payment >= kLowestKey && payment <= kHighestKey)) return 0;
  // The negated range test above also turns away a NaN, so this conversion is defined. A fraction
  // is cut off.
  return static_cast<int>(payment);
}

std::string Customer::telephone_text() const { return arbill::telephone_text(telephone); }

// The other five slots, the year-to-date, high balance and period figures, are not part of the
// sum.
double Customer::balance() const {
  return amounts[amount_slot::kAged0] + amounts[amount_slot::kAged1] +
         amounts[amount_slot::kAged2] + amounts[amount_slot::kAged3] +
         amounts[amount_slot::kUnaged];
}

// Decoding does not check the records. Bytes from the file go through read_customer, which does so
// first.
Customer decode_customer(const CustomerRecords& records) {
  Customer customer;
  decode_customer(records, customer);
  return customer;
}

// Every field is assigned; the texts keep the room they had.
void decode_customer(const CustomerRecords& records, Customer& customer) {
  const uint8_t* one = records.first.data();
  const uint8_t* two = records.second.data();
  customer.number = get_int16(one + first::kNumber);
  customer.chain_head = get_int16(one + first::kChainHead);
  customer.chain_tail = get_int16(one + first::kChainTail);
  assign_text(customer.name, one + first::kName, kAddressWidth);
  assign_text(customer.address[0], one + first::kLine1, kAddressWidth);
  assign_text(customer.address[1], one + first::kLine2, kAddressWidth);
  assign_line3(customer.address[2], records);
  customer.telephone = get_amount6(two + second::kTelephone);
  assign_text(customer.finance_charge, two + second::kFinanceCharge, 1);
  assign_text(customer.billing, two + second::kBillingType, 1);
  customer.payment = get_amount6(two + second::kPayment);
  assign_text(customer.category, two + second::kCategory, 2);
  // A date taken from the first entry of a batch may be stored negated.
  customer.last_date = std::fabs(get_mbf4(two + second::kLastDate));
  for (int slot = 0; slot < kAmountSlots; ++slot)
    customer.amounts[slot] = get_amount6(amount_at(two, slot));
  for (int slot = 0; slot < kCounterSlots; ++slot)
    customer.counters[slot] = get_int16(counter_at(two, slot));
  customer.records = records;
}

// The customer itself is not updated, so its records stay those of the last decoding. A second
// encoding still comes out right, because every field is compared with those same bytes again.
CustomerRecords encode_customer(const Customer& customer, bool reencode_amounts) {
  CustomerRecords records = customer.records;
  uint8_t* one = records.first.data();
  uint8_t* two = records.second.data();
  put_int_field(one + first::kNumber, customer.number);
  put_int_field(one + first::kChainHead, customer.chain_head);
  put_int_field(one + first::kChainTail, customer.chain_tail);
  put_changed_text(one + first::kName, kAddressWidth, customer.name);
  put_changed_text(one + first::kLine1, kAddressWidth, customer.address[0]);
  put_changed_text(one + first::kLine2, kAddressWidth, customer.address[1]);
  // Padding to the full 30 characters makes the split below valid: substr(12) on a shorter string
  // would throw.
  std::string line3 = pad_right(customer.address[2], kAddressWidth);
  // The line is compared whole because it spans both records. A change anywhere in it rewrites
  // both parts, so they cannot come from different texts.
  if (line3_of(records) != rtrim(line3)) {
    put_text(one + first::kLine3Head, kLine3Head, line3.substr(0, kLine3Head));
    put_text(two + second::kLine3Tail, kLine3Tail, line3.substr(kLine3Head));
  }
  put_amount_field(two + second::kTelephone, customer.telephone, false);
  put_changed_text(two + second::kFinanceCharge, 1, customer.finance_charge);
  put_changed_text(two + second::kBillingType, 1, customer.billing);
  put_amount_field(two + second::kPayment, customer.payment, false);
  put_changed_text(two + second::kCategory, 2, customer.category);
  put_date_field(two + second::kLastDate, customer.last_date);
  // reencode_amounts reaches only these slots; the telephone and payment fields above are six-byte
  // amounts too but are written only when changed.
  for (int slot = 0; slot < kAmountSlots; ++slot)
    put_amount_field(amount_at(two, slot), customer.amounts[slot], reencode_amounts);
  for (int slot = 0; slot < kCounterSlots; ++slot)
    put_int_field(counter_at(two, slot), customer.counters[slot]);
  return records;
}

int CustomerFile::open(const std::string& dos_name) {
  return file_.open(dos_name, customer_layout::kRecordLength);
}

int CustomerFile::open_existing(const std::string& dos_name) {
  return file_.open_existing(dos_name, customer_layout::kRecordLength);
}

void post_customer_records(CustomerRecords& records, int chain_head, int chain_tail,
                           double period_credits, double period_charges, int chain_entries) {
  uint8_t* one = records.first.data();
  uint8_t* two = records.second.data();
  put_int_field(one + first::kChainHead, chain_head);
  put_int_field(one + first::kChainTail, chain_tail);
  // Slots 7 and 8 take the new values and the other eight are read and put back. The unconditional
  // put_amount6 does what encode_customer does with reencode_amounts, which keeps the two ways
  // byte for byte alike.
  for (int slot = 0; slot < kAmountSlots; ++slot) {
    double value = slot == amount_slot::kPeriodCredits   ? period_credits
                   : slot == amount_slot::kPeriodCharges ? period_charges
                                                         : get_amount6(amount_at(two, slot));
    put_amount6(amount_at(two, slot), value);
  }
  put_int_field(counter_at(two, counter_slot::kChainEntries), chain_entries);
}

// Records beyond the end of the file read as zeros.
int CustomerFile::read_records(int record, CustomerRecords& records) const {
  return read_customer_records(file_, record, records);
}

// The second record is written only after the first succeeded. If the second fails, the first has
// already changed in the cached file.
int CustomerFile::write_records(int record, const CustomerRecords& records) {
  if (int error = file_.write(record, records.first.data())) return error;
  return file_.write(record + 1, records.second.data());
}

int CustomerFile::read(int record, Customer& customer) const {
  return read_customer(file_, record, customer);
}

// The values should be ones check_customer_records accepts, such as counters of 0 or more, because
// the next read of the pair applies that check.
int CustomerFile::write(int record, const Customer& customer, bool reencode_amounts) {
  return write_records(record, encode_customer(customer, reencode_amounts));
}

// The position must be that of a list member. Directory::find returns 0 for an unknown key, and
// callers have to test for that before coming here.
int CustomerFile::read_at(const Directory& directory, int position, Customer& customer) const {
  return read(directory.record(position), customer);
}

int CustomerFile::write_at(const Directory& directory, int position, const Customer& customer,
                           bool reencode_amounts) {
  return write(directory.record(position), customer, reencode_amounts);
}

// On a damaged pair the bytes have already been copied to records, so the caller must look at the
// result before using them.
int read_customer_records(const CachedRecords& file, int record, CustomerRecords& records) {
  if (int error = file.read(record, records.first.data())) return error;
  if (int error = file.read(record + 1, records.second.data())) return error;
  return check_customer_records(records);
}

// The records are read into a local pair, so the customer keeps its former contents on any error.
int read_customer(const CachedRecords& file, int record, Customer& customer) {
  CustomerRecords records;
  if (int error = read_customer_records(file, record, records)) return error;
  decode_customer(records, customer);
  return dos::kOk;
}

}  // namespace arbill
