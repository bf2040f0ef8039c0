// The copy of dividing customers over files held in memory: what it makes
// of ranges that overlap and of charge codes no charge has, and that a
// source file which cannot be what the directory and the status say stops
// it before anything is made.
#include <gtest/gtest.h>

#include <functional>

#include "codec.hpp"
#include "divide_copy.hpp"
#include "files/customer_file.hpp"
#include "files/gl_account_file.hpp"
#include "files/invoice_index.hpp"
#include "files/journal_file.hpp"
#include "files/repetitive_charge_file.hpp"
#include "program.hpp"

namespace arbill::entry {
namespace {

template <typename Record>
void append(std::vector<uint8_t>& file, const Record& record) {
  file.insert(file.end(), record.begin(), record.end());
}

Customer customer(int number, char billing, double payment) {
  Customer view;
  view.number = number;
  view.name = "Customer " + std::to_string(number);
  view.billing = std::string(1, billing);
  view.payment = payment;
  return view;
}

// One account (1100, record 1), one charge (code 7, record 1), customers
// 201 (P, charge 7), 202 (P, charge 8, which no charge has) and 203 (A) at
// records 1, 3 and 5; a journal of one invoice for 202 and a journal entry
// for 201 with a statement explanation; an index of one record for 203.
DivideSource small_source() {
  DivideSource source;
  source.status = new_company_status();
  DirectoryBounds bounds = {1, 2, 2, 3, 3, 6, 6};
  source.directory = Directory({{0, 0}, {1100, 1}, {7, 1}, {201, 1}, {202, 3}, {203, 5}}, bounds);
  source.status.bounds = bounds;

  GlAccount account;
  account.number = 1100;
  account.name = "Accounts Receivable";
  append(source.accounts, encode_gl_account(account));
  RepetitiveCharge charge;
  charge.code = 7;
  charge.account = 1100;
  charge.amount = 1000;
  charge.description = "Dues";
  append(source.charges, encode_repetitive_charge(charge));
  for (const Customer& view :
       {customer(201, 'P', 7), customer(202, 'P', 8), customer(203, 'A', 0)}) {
    CustomerRecords records = encode_customer(view);
    append(source.customers, records.first);
    append(source.customers, records.second);
  }

  JournalEntry invoice;
  invoice.type = entry_type::kInvoice;
  invoice.date = 860110;
  invoice.customer = 202;
  invoice.invoice = "17";
  invoice.distributions = {{1100, -500}};
  for (const JournalRecord& record : encode_entry(invoice)) append(source.journal, record);
  NewGeneralJournalEntry entry;
  entry.date = 860120;
  entry.entry_number = 1;
  entry.lines = {{1100, 500, true, 201, ""}, {1100, -500, false, 0, ""}};
  entry.statement_explanation = "Fix";
  // The invoice takes records 1-3; the entry starts at 4.
  for (const JournalRecord& record : encode_general_journal(entry, 4))
    append(source.journal, record);
  source.status.set_item(status_item::kLastJournalRecord, 3 + 8);

  source.index.assign(invoice_index_layout::kRecordLength, 0);
  put_text(source.index.data() + invoice_index_layout::kInvoice,
           invoice_index_layout::kInvoiceWidth, "18");
  put_int16(source.index.data() + invoice_index_layout::kCustomer, 203);
  source.status.set_item(status_item::kIndexRecords, 1);
  return source;
}

DivideChoices every_customer() {
  DivideChoices choices;
  choices.ranges = {{3, 5}};
  return choices;
}

TEST(EntryDivideCopy, OverlappingRangesCopyEachCustomerOnceInListOrder) {
  DivideChoices choices;
  choices.ranges = {{4, 5}, {3, 4}, {5, 5}};
  DividedCompany divided;
  ASSERT_EQ(divide_copy(small_source(), choices, divided), 0);
  EXPECT_EQ(divided.copied_customers, 3);
  ASSERT_EQ(divided.customers.size(), 6u * customer_layout::kRecordLength);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(get_int16(divided.customers.data() + 2 * k * customer_layout::kRecordLength),
              201 + k);
  EXPECT_EQ(divided.directory.record(5), 5) << "the third copied customer at records 5 and 6";
}

// 202 bills charge 8, which is not in the list: it counts nowhere.
TEST(EntryDivideCopy, OnlyChargesOfTheListCountTheirCustomers) {
  DividedCompany divided;
  ASSERT_EQ(divide_copy(small_source(), every_customer(), divided), 0);
  ASSERT_EQ(divided.charges.size(), 34u);
  EXPECT_EQ(get_int16(divided.charges.data() + repetitive_charge_layout::kLastWord), 1);
}

// Each change makes one number of the source point outside what its file
// holds.
struct Damage {
  const char* name;
  std::function<void(DivideSource&)> apply;
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class EntryDivideCopyDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(EntryDivideCopyDamage, StopsTheCopy) {
  DividedCompany divided;
  ASSERT_EQ(divide_copy(small_source(), every_customer(), divided), 0) << "the sound source";
  DivideSource source = small_source();
  GetParam().apply(source);
  DividedCompany untouched;
  EXPECT_EQ(divide_copy(source, every_customer(), untouched), error_code::kDamagedFile);
  EXPECT_EQ(untouched.copied_customers, 0);
  EXPECT_TRUE(untouched.customers.empty());
}

Directory with_record(const Directory& directory, int position, int record) {
  Directory changed = directory;
  changed.set_record(position, record);
  return changed;
}

INSTANTIATE_TEST_SUITE_P(
    Divide, EntryDivideCopyDamage,
    ::testing::Values(
        Damage{"AccountBeyondItsFile",
               [](DivideSource& s) { s.directory = with_record(s.directory, 1, 2); }},
        Damage{"ChargeBeyondItsFile",
               [](DivideSource& s) { s.directory = with_record(s.directory, 2, 0); }},
        // The second record of the pair would be the seventh.
        Damage{"CustomerPairBeyondItsFile",
               [](DivideSource& s) { s.directory = with_record(s.directory, 5, 6); }},
        Damage{"JournalInUseBeyondItsFile",
               [](DivideSource& s) { s.status.set_item(status_item::kLastJournalRecord, 12); }},
        // The invoice's distribution record would lie past the last in use.
        Damage{"EntryRunningPastTheLastRecord",
               [](DivideSource& s) { s.status.set_item(status_item::kLastJournalRecord, 2); }},
        Damage{"StatementExplanationOutsideItsEntry",
               [](DivideSource& s) {
                 // The link record of the entry's first line is record 5.
                 put_int16(s.journal.data() + 4 * 10 + journal_layout::line_link::kStatementText,
                           3);
               }},
        Damage{"IndexInUseBeyondItsFile",
               [](DivideSource& s) { s.status.set_item(status_item::kIndexRecords, 2); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arbill::entry
