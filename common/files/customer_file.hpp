// The customer file ".CL": a pair of 108-byte records per customer, the first
// at the record number of the customer's list entry and the second after it,
// and the customer view the programs work with.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dos_files.hpp"
#include "files/cached_records.hpp"

namespace arbill {

class CachedRecords;
class Directory;

namespace customer_layout {
constexpr int kRecordLength = 108;
constexpr int kAddressWidth = 30;
constexpr int kLine3Head = 12;  // the part of address line 3 in the first record
constexpr int kLine3Tail = 18;  // the part in the second record
// First record.
namespace first {
constexpr int kNumber = 0;      // int16
constexpr int kChainHead = 2;   // int16: journal record of the first chain entry
constexpr int kChainTail = 4;   // int16: journal record of the last chain entry
constexpr int kName = 6;        // text 30
constexpr int kLine1 = 36;      // text 30
constexpr int kLine2 = 66;      // text 30
constexpr int kLine3Head = 96;  // text 12
}  // namespace first
// Second record.
namespace second {
constexpr int kLine3Tail = 0;       // text 18
constexpr int kTelephone = 18;      // six-byte amount
constexpr int kFinanceCharge = 24;  // text 1
constexpr int kBillingType = 25;    // text 1
constexpr int kPayment = 26;        // six-byte amount
constexpr int kCategory = 32;       // text 2
constexpr int kLastDate = 34;       // mbf4 date (dates.hpp)
constexpr int kAmounts = 38;        // 10 six-byte amounts
constexpr int kCounters = 98;       // 5 int16
constexpr int kAmountSize = 6;
constexpr int kCounterSize = 2;
}  // namespace second
}  // namespace customer_layout

constexpr int kAmountSlots = 10;
constexpr int kCounterSlots = 5;

namespace amount_slot {
constexpr int kAged0 = 0;  // youngest interval
constexpr int kAged1 = 1;
constexpr int kAged2 = 2;
constexpr int kAged3 = 3;  // oldest interval
constexpr int kFinanceChargesYtd = 4;
constexpr int kChargesYtd = 5;
constexpr int kHighBalance = 6;
constexpr int kPeriodCredits = 7;
constexpr int kPeriodCharges = 8;
constexpr int kUnaged = 9;
}  // namespace amount_slot

namespace counter_slot {
constexpr int kBilledYtd = 0;
constexpr int kBilledLife = 1;
constexpr int kPastDueYtd = 2;
constexpr int kPastDueLife = 3;
constexpr int kChainEntries = 4;
}  // namespace counter_slot

namespace billing_type {
constexpr char kNoPayment = 'A';
constexpr char kFixed = 'F';
constexpr char kRepetitiveCharge = 'P';
constexpr char kVariable = 'V';
}  // namespace billing_type

// The two records of a customer as they lie in the file.
struct CustomerRecords {
  std::array<uint8_t, customer_layout::kRecordLength> first{};
  std::array<uint8_t, customer_layout::kRecordLength> second{};
};

struct Customer {
  int number = 0;
  int chain_head = 0;
  int chain_tail = 0;
  std::string name;
  std::array<std::string, 3> address;  // lines 1, 2 and 3, trailing blanks removed
  double telephone = 0;                // 1 followed by the digits; 0 = none
  std::string finance_charge;          // the flag shown under "Charge F.C.?"
  std::string billing;                 // billing type letter
  double payment = 0;                  // the payment field as stored
  std::string category;
  double last_date = 0;  // as stored (dates.hpp), 0 = none
  std::array<double, kAmountSlots> amounts{};
  std::array<int, kCounterSlots> counters{};

  // The bytes the customer was read from. Writing starts from them and
  // replaces only the fields whose values differ from what the bytes hold,
  // so a program that changes a few fields leaves every other byte as read.
  CustomerRecords records;

  char billing_letter() const { return billing.empty() ? ' ' : billing[0]; }
  // Billing type "P": the payment field is a repetitive charge code; "A":
  // no payment field; any other type: the minimum payment in cents.
  double minimum_payment() const;
  int charge_code() const;
  std::string telephone_text() const;
  // Aged intervals plus the unaged balance.
  double balance() const;
};

// "555-1234" for 15551234, "512/555-1234" for 15125551234, "" for 0.
std::string telephone_text(double number);

Customer decode_customer(const CustomerRecords& records);
// The same into a customer read before, whose texts keep their room.
void decode_customer(const CustomerRecords& records, Customer& customer);
// 0, or the damaged-file error for a pair whose chain links, counters,
// amounts or date cannot be what they claim.
int check_customer_records(const CustomerRecords& records);
// The records of the customer: customer.records with its changed fields
// encoded. With reencode_amounts every amount slot is written afresh from its
// value rounded to whole cents, changed or not (the ledger posting does so).
CustomerRecords encode_customer(const Customer& customer, bool reencode_amounts = false);

// What the ledger posting changes in a customer, done on the bytes: the
// chain head and tail, the period credits (slot 7) and charges (slot 8) and
// the chain entry count are put in, every amount slot is re-encoded from
// its value rounded to whole cents, and every other byte stays as read.
// The bytes are those of decoding, changing those fields and encoding with
// reencode_amounts.
void post_customer_records(CustomerRecords& records, int chain_head, int chain_tail,
                           double period_credits, double period_charges, int chain_entries);

// The file is held in memory (read whole when it opens); writes change the
// copy, and the command's company write takes the changes to the disk.
class CustomerFile {
 public:
  // An absent file reads as empty and is made by the first write into it.
  int open(const std::string& dos_name);
  // Opens an existing file only (the reports).
  int open_existing(const std::string& dos_name);
  int close() { return file_.close(); }
  bool is_open() const { return file_.is_open(); }
  int records() const { return file_.records(); }
  const std::string& name() const { return file_.name(); }

  // The pair at record r and r + 1.
  int read(int record, Customer& customer) const;
  int read_records(int record, CustomerRecords& records) const;
  int write_records(int record, const CustomerRecords& records);
  int write(int record, const Customer& customer, bool reencode_amounts = false);
  // The customer at directory position p (its list entry's record number).
  int read_at(const Directory& directory, int position, Customer& customer) const;
  int write_at(const Directory& directory, int position, const Customer& customer,
               bool reencode_amounts = false);

  bool changed() const { return file_.changed(); }
  void stage(CompanyWrite& write) const { file_.stage(write); }
  void committed() { file_.committed(); }
  int64_t units_to_grow() const { return file_.units_to_grow(); }

 private:
  CachedRecords file_;
};

// The customer pair at record r of a customer file held whole in memory (the
// reports read the file once and every customer from the copy), read as
// from the file.
int read_customer(const CachedRecords& file, int record, Customer& customer);
// The record pair alone, checked as read_customer checks it.
int read_customer_records(const CachedRecords& file, int record, CustomerRecords& records);

}  // namespace arbill
