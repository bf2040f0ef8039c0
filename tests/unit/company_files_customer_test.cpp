#include <gtest/gtest.h>

#include "codec.hpp"
#include "files/customer_file.hpp"
#include "files/directory.hpp"
#include "temp_drives.hpp"

namespace arbill {
namespace {

using testing::TempDrives;
namespace second = customer_layout::second;

Customer sample_customer() {
  Customer customer;
  customer.number = 1042;
  customer.chain_head = 11;
  customer.chain_tail = 305;
  customer.name = "Hardware Emporium";
  customer.address = {"1200 Main Street", "Suite 4", "Springfield, IL 62701-1234"};
  customer.telephone = 12175551234;
  customer.finance_charge = "Y";
  customer.billing = "F";
  customer.payment = 2500;
  customer.category = "R";
  customer.last_date = 870315;
  customer.amounts = {100, -1, 3, 4, 5, 6, 7, 8, -99999999999.0, 10};
  customer.counters = {1, 2, 3, 4, 601};
  return customer;
}

TEST(CustomerFile, RoundTripAtADirectoryPosition) {
  TempDrives drives;
  Directory directory({{0, 0}, {1042, 3}}, {1, 1, 1, 1, 1, 2, 2});
  CustomerFile file;
  ASSERT_EQ(file.open("C:A-ACME01.CL"), 0);
  Customer customer = sample_customer();
  ASSERT_EQ(file.write_at(directory, 1, customer), 0);
  EXPECT_EQ(file.records(), 4);
  Customer read;
  ASSERT_EQ(file.read_at(directory, 1, read), 0);
  EXPECT_EQ(read.number, 1042);
  EXPECT_EQ(read.chain_head, 11);
  EXPECT_EQ(read.chain_tail, 305);
  EXPECT_EQ(read.name, "Hardware Emporium");
  EXPECT_EQ(read.address, customer.address);
  EXPECT_EQ(read.telephone_text(), "217/555-1234");
  EXPECT_EQ(read.finance_charge, "Y");
  EXPECT_EQ(read.billing, "F");
  EXPECT_EQ(read.minimum_payment(), 2500);
  EXPECT_EQ(read.charge_code(), 0);
  EXPECT_EQ(read.category, "R");
  EXPECT_EQ(read.last_date, 870315);
  EXPECT_EQ(read.amounts, customer.amounts);
  EXPECT_EQ(read.counters, customer.counters);
  EXPECT_EQ(read.balance(), 100 - 1 + 3 + 4 + 10);
}

TEST(CustomerFile, AddressLineThreeIsSplitTwelveAndEighteen) {
  Customer customer;
  customer.address[2] = "Springfield, IL 62701-1234";
  CustomerRecords records = encode_customer(customer);
  EXPECT_EQ(get_text_raw(records.first.data() + 96, 12), "Springfield,");
  EXPECT_EQ(get_text_raw(records.second.data(), 18), " IL 62701-1234    ");
  // Texts are padded with blanks to their widths and read back without them.
  EXPECT_EQ(get_text_raw(records.first.data() + 6, 30), std::string(30, ' '));
  customer.address[2] = "Short";
  records = encode_customer(customer);
  EXPECT_EQ(get_text_raw(records.second.data(), 18), std::string(18, ' '));
  EXPECT_EQ(decode_customer(records).address[2], "Short");
}

TEST(CustomerFile, SixByteAmountsInTheSlots) {
  Customer customer;
  customer.amounts[0] = -1;
  CustomerRecords records = encode_customer(customer);
  const uint8_t* slot0 = records.second.data() + second::kAmounts;
  EXPECT_EQ(get_int16(slot0), 0);
  EXPECT_EQ(get_int16(slot0 + 2), 0);
  EXPECT_EQ(get_int16(slot0 + 4), -1);
  // All zero amounts decode to ten zero slots.
  Customer zero = decode_customer(CustomerRecords{});
  for (double amount : zero.amounts) EXPECT_EQ(amount, 0);
  // A first digit negative and later ones positive is still negative.
  uint8_t* slot1 = records.second.data() + second::kAmounts + 6;
  put_int16(slot1, -1);
  put_int16(slot1 + 2, 2);
  put_int16(slot1 + 4, 3);
  EXPECT_EQ(decode_customer(records).amounts[1], -((32767.0 + 2) * 32767 + 3));
}

TEST(CustomerFile, TelephoneTexts) {
  struct {
    double number;
    const char* text;
  } cases[] = {
      {15551234, "555-1234"},
      {15125551234, "512/555-1234"},
      {0, ""},
      {10001234, "000-1234"},  // the leading 1 keeps the zeros
      {10005550000, "000/555-0000"},
      {-15551234, "555-1234"},  // the digits of its magnitude
      // Fifteen digits, the most a number is shown from its integer, and
      // beyond; halves round to even as printf does.
      {999999999999999, "999/999-9999"},
      {1e15, "000/000-0000"},
      {15551234.5, "555-1234"},
      {15551235.5, "555-1236"},
      // Fewer digits than the parts take: the parts that are there.
      {1, "-1"},
      {123, "23-123"},
      {20000000, "000/000-0000"},
  };
  for (const auto& c : cases) EXPECT_EQ(telephone_text(c.number), c.text) << c.number;
}

TEST(CustomerFile, PaymentFieldByBillingType) {
  struct {
    const char* billing;
    double minimum;
    int code;
  } cases[] = {
      {"P", 0, 12}, {"A", 0, 0}, {"F", 12, 0}, {"V", 12, 0}, {"X", 12, 0}, {"", 12, 0},
  };
  for (const auto& c : cases) {
    Customer customer;
    customer.billing = c.billing;
    customer.payment = 12;
    EXPECT_EQ(customer.minimum_payment(), c.minimum) << c.billing;
    EXPECT_EQ(customer.charge_code(), c.code) << c.billing;
  }
}

TEST(CustomerFile, WritingKeepsTheBytesOfUnchangedFields) {
  TempDrives drives;
  CustomerFile file;
  ASSERT_EQ(file.open("C:A-ACME01.CL"), 0);
  ASSERT_EQ(file.write(1, sample_customer()), 0);
  ASSERT_EQ(commit_files(file), 0);
  // Bytes the view cannot show: a zero byte in the name's padding, an
  // amount slot whose digits carry mixed signs, a type-"A" payment field.
  std::string bytes = drives.read('C', "A-ACME01.CL");
  bytes[6 + 29] = '\0';
  bytes[108 + second::kBillingType] = 'A';
  std::string mixed("\xFF\xFF\x02\x00\x03\x00", 6);
  bytes.replace(108 + second::kAmounts + 6 * 2, 6, mixed);
  drives.write('C', "A-ACME01.CL", bytes);

  ASSERT_EQ(file.open("C:A-ACME01.CL"), 0);
  Customer customer;
  ASSERT_EQ(file.read(1, customer), 0);
  EXPECT_EQ(customer.minimum_payment(), 0);  // "A" has no payment field
  customer.chain_head = 0;
  customer.amounts[amount_slot::kPeriodCredits] = 555;
  customer.counters[counter_slot::kChainEntries] = 0;
  ASSERT_EQ(file.write(1, customer), 0);
  ASSERT_EQ(commit_files(file), 0);
  std::string after = drives.read('C', "A-ACME01.CL");
  EXPECT_EQ(after[6 + 29], '\0');
  EXPECT_EQ(after.substr(108 + second::kAmounts + 12, 6), mixed);
  EXPECT_EQ(after.substr(108 + second::kPayment, 6), bytes.substr(108 + second::kPayment, 6));
  Customer read;
  ASSERT_EQ(file.read(1, read), 0);
  EXPECT_EQ(read.chain_head, 0);
  EXPECT_EQ(read.amounts[amount_slot::kPeriodCredits], 555);
  EXPECT_EQ(read.counters[counter_slot::kChainEntries], 0);
  EXPECT_EQ(read.chain_tail, 305);

  // The ledger posting re-encodes every slot from its value.
  ASSERT_EQ(file.write(1, read, true), 0);
  ASSERT_EQ(commit_files(file), 0);
  std::string posted = drives.read('C', "A-ACME01.CL");
  CustomerRecords canonical;
  put_amount6(canonical.second.data(), read.amounts[2]);
  EXPECT_EQ(posted.substr(108 + second::kAmounts + 12, 6),
            std::string(reinterpret_cast<const char*>(canonical.second.data()), 6));
}

// A last transaction date stored negated (taken from the first entry of a
// batch) reads without its sign, and counters read as the int16 they are.
// Written back unchanged, the date keeps the bytes it was stored with; a
// new date is stored as it is.
TEST(CustomerFile, ANegatedDateAndNegativeCountersReadAsStored) {
  CustomerRecords stored = encode_customer(sample_customer());
  put_mbf4(stored.second.data() + second::kLastDate, -860105);
  const int counters[kCounterSlots] = {-1, -32768, -2, 32767, -5};
  for (int slot = 0; slot < kCounterSlots; ++slot)
    put_int16(stored.second.data() + second::kCounters + 2 * slot, counters[slot]);
  ASSERT_EQ(check_customer_records(stored), 0);

  Customer customer = decode_customer(stored);
  EXPECT_EQ(customer.last_date, 860105);
  EXPECT_EQ(customer.counters, (std::array<int, kCounterSlots>{-1, -32768, -2, 32767, -5}));
  EXPECT_EQ(encode_customer(customer).second, stored.second);

  customer.last_date = 860131;
  CustomerRecords changed = encode_customer(customer);
  EXPECT_EQ(get_mbf4(changed.second.data() + second::kLastDate), 860131);
}

// The ledger posting changes the bytes directly; they must come out as the
// decode, change and re-encode of the whole customer would leave them,
// mixed-sign amount digits and odd padding bytes included.
TEST(CustomerFile, PostingOnTheBytesMatchesTheWholeCustomer) {
  CustomerRecords mixed = encode_customer(sample_customer());
  mixed.first[6 + 29] = '\0';
  const uint8_t odd[6] = {0xFF, 0xFF, 0x02, 0x00, 0x03, 0x00};
  std::copy(odd, odd + 6, mixed.second.begin() + second::kAmounts + 6 * 2);
  struct Case {
    const char* what;
    CustomerRecords records;
    int head, tail;
    double credits, charges;
    int entries;
  } cases[] = {
      {"a plain customer", encode_customer(sample_customer()), 7, 19, 2500, -5700, 3},
      {"odd bytes", mixed, 0, 0, 0, 0, 0},
      {"half cents and the charge floor", mixed, 32767, 1, 0.5, -1e12, 601},
  };
  for (const auto& c : cases) {
    Customer customer = decode_customer(c.records);
    customer.chain_head = c.head;
    customer.chain_tail = c.tail;
    customer.amounts[amount_slot::kPeriodCredits] = c.credits;
    customer.amounts[amount_slot::kPeriodCharges] = c.charges;
    customer.counters[counter_slot::kChainEntries] = c.entries;
    CustomerRecords whole = encode_customer(customer, true);
    CustomerRecords posted = c.records;
    post_customer_records(posted, c.head, c.tail, c.credits, c.charges, c.entries);
    EXPECT_EQ(posted.first, whole.first) << c.what;
    EXPECT_EQ(posted.second, whole.second) << c.what;
  }
}

// A customer decoded into one read before (as the reports read one after
// another) is the customer decoded afresh: no text, amount or byte of the
// one before is left, however much longer it was.
TEST(CustomerFile, DecodingIntoAReadCustomerLeavesNothingOfTheLastOne) {
  Customer full = sample_customer();
  full.name = "A Name Of Thirty Characters xx";
  full.address = {"Line One Of Thirty Characters.", "Line Two Of Thirty Characters.",
                  "Line Three Of Thirty Character"};
  Customer bare;
  bare.number = 7;
  bare.billing = "A";
  for (const auto& [before, after] :
       {std::pair{full, bare}, std::pair{bare, full}, std::pair{full, full}}) {
    Customer reused = decode_customer(encode_customer(before));
    CustomerRecords records = encode_customer(after);
    decode_customer(records, reused);
    Customer fresh = decode_customer(records);
    EXPECT_EQ(reused.number, fresh.number);
    EXPECT_EQ(reused.name, fresh.name);
    EXPECT_EQ(reused.address, fresh.address);
    EXPECT_EQ(reused.finance_charge, fresh.finance_charge);
    EXPECT_EQ(reused.billing, fresh.billing);
    EXPECT_EQ(reused.category, fresh.category);
    EXPECT_EQ(reused.amounts, fresh.amounts);
    EXPECT_EQ(reused.counters, fresh.counters);
    EXPECT_EQ(reused.telephone, fresh.telephone);
    EXPECT_EQ(reused.payment, fresh.payment);
    EXPECT_EQ(reused.last_date, fresh.last_date);
    EXPECT_EQ(reused.chain_head, fresh.chain_head);
    EXPECT_EQ(reused.records.first, fresh.records.first);
    EXPECT_EQ(reused.records.second, fresh.records.second);
  }
}

TEST(CustomerFile, ReadingAPairPastTheEndGivesZeros) {
  TempDrives drives;
  CustomerFile file;
  EXPECT_EQ(file.open_existing("C:A-NONE01.CL"), dos::kFileNotFound);
  ASSERT_EQ(file.open("C:A-ACME01.CL"), 0);
  Customer customer;
  ASSERT_EQ(file.read(5, customer), 0);
  EXPECT_EQ(customer.number, 0);
  EXPECT_EQ(customer.balance(), 0);
}

}  // namespace
}  // namespace arbill
