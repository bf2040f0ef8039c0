// An open-item customer at the end of the period: every entry still open,
// once payments and credits are matched to their charges, is carried into
// the new journal one age class older, and becomes the customer's new
// chain; everything else is dropped. A general-journal line that is still
// open is carried as an invoice when it charges the customer and as a
// receipt when it credits.
#include <algorithm>

#include "close/new_period.hpp"
#include "codec.hpp"
#include "files/invoice_index.hpp"

namespace arbill::close {

namespace {

constexpr int kOldestAge = kAgeingIntervals - 1;
// A carried entry has room for two text pieces. carried_description cuts longer text to this, so
// the record count in carry and the encoding both work from the shortened text.
constexpr size_t kLongestCarriedDescription = 2 * journal_layout::kTextPiece;
constexpr const char* kFinanceChargeDescription = "Finance Charge";

std::string without_leading_blanks(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

// An age beyond the oldest interval can only be damage; it ages there.
int interval_of(int age) { return std::clamp(age, 0, kOldestAge); }

std::string carried_description(const ChainEntry& entry) {
  std::string text;
  if (entry.type == entry_type::kFinanceCharge)
    text = kFinanceChargeDescription;
  else if (entry.type == entry_type::kGeneralJournal)
    text = entry.texts.statement;
  else
    text = entry.description;
  return text.substr(0, std::min(text.size(), kLongestCarriedDescription));
}

}  // namespace

std::vector<BalanceItem> open_items_of(std::vector<ChainEntry> entries, Customer& customer) {
  std::vector<BalanceItem> items;
  items.reserve(entries.size());
  for (ChainEntry& entry : entries) {
    // The ledger stores a charge negative; flipping the sign makes charges positive and credits
    // negative from here on. A ledger amount of -50 becomes an item of 50. Entries of zero are
    // dropped before they can touch the customer's date.
    double amount = -entry.ledger_amount();
    if (amount == 0) continue;
    int age = entry.type == entry_type::kGeneralJournal ? 0 : entry.flag;
    if (entry.type != entry_type::kFinanceCharge) customer.last_date = entry.date;
    // Only entries of age 0 or less count toward the year to date. carried_entry_of gives carried
    // entries a higher age, so they are not added again at each later period end. A finance charge
    // goes into both slots, a cash receipt into neither, and any other credit lowers the charges.
    if (age <= 0) {
      if (entry.type == entry_type::kFinanceCharge)
        customer.amounts[amount_slot::kFinanceChargesYtd] += amount;
      if (entry.type != entry_type::kCashReceipt)
        customer.amounts[amount_slot::kChargesYtd] += amount;
    }
    entry.reference = without_leading_blanks(entry.reference);
    BalanceItem item;
    item.amount = amount;
    item.open = amount;
    item.status = age;
    item.age = interval_of(age);
    item.entry = std::move(entry);
    items.push_back(std::move(item));
  }
  return items;
}

CarriedEntry carried_entry_of(const BalanceItem& item) {
  CarriedEntry carried;
  carried.type = item.entry.type;
  // The sign of what is still open decides, not that of the original line. carry passes only
  // nonzero items, so zero never falls into the receipt case.
  if (carried.type == entry_type::kGeneralJournal)
    carried.type = item.open > 0 ? entry_type::kInvoice : entry_type::kCashReceipt;
  carried.date = item.entry.date;
  // One class older, stopping at the oldest: age 0 becomes 1, and kOldestAge stays where it is.
  carried.age = std::min(interval_of(item.status) + 1, kOldestAge);
  carried.customer = item.entry.customer;
  carried.reference = item.entry.reference;
  // The ledger's sign: an open charge is stored negative.
  carried.amount = -item.open;
  carried.description = carried_description(item.entry);
  return carried;
}

// A false return can come after earlier items have already changed the journal, the status and the
// customer, so the half-built period must be dropped.
bool CarriedJournal::carry(const std::vector<BalanceItem>& items, Customer& customer) {
  std::vector<const BalanceItem*> open;
  for (const BalanceItem& item : items)
    if (item.open != 0) open.push_back(&item);
  // With nothing open the customer is left untouched, so its chain fields keep what the caller put
  // there.
  if (open.empty()) return true;

  customer.chain_head = static_cast<int>(records_.size()) + 1;
  customer.counters[counter_slot::kChainEntries] = static_cast<int>(open.size());
  for (size_t i = 0; i < open.size(); ++i) {
    const BalanceItem& item = *open[i];
    CarriedEntry carried = carried_entry_of(item);
    int start = static_cast<int>(records_.size()) + 1;
    // Entries lie back to back, so the link can be set before the next entry exists. An entry of
    // two records starting at 5 gives next 7 and last record 6. This needs carried_entry_records
    // to agree with the number of records encoded.
    int next = start + carried_entry_records(carried.description);
    if (next - 1 > journal_layout::kLastAddressable) return false;
    bool last = i + 1 == open.size();
    carried.customer_link = last ? 0 : next;
    std::vector<JournalRecord> records = encode_carried_entry(carried);
    records_.insert(records_.end(), records.begin(), records.end());
    status_.set_item(status_item::kEntryCount, status_.item(status_item::kEntryCount) + 1);
    status_.set_item(status_item::kLastJournalRecord, next - 1);
    // The tail names the first record of the last entry, not its final record.
    if (last) customer.chain_tail = start;

    if (keep_index_) {
      uint8_t record[invoice_index_layout::kRecordLength];
      put_text(record + invoice_index_layout::kInvoice, invoice_index_layout::kInvoiceWidth,
               carried.reference);
      put_int16(record + invoice_index_layout::kCustomer, customer.number);
      index_.insert(index_.end(), record, record + sizeof record);
      int carried_records = status_.item_int(status_item::kIndexRecordsCarried) + 1;
      status_.set_item(status_item::kIndexRecordsCarried, carried_records);
      status_.set_item(status_item::kIndexRecords, carried_records);
    }

    customer.amounts[static_cast<size_t>(item.age)] += item.open;
    // Both period slots take the ledger's sign: an open charge of 50 adds -50 to the charges, an
    // open credit of -20 adds 20 to the credits.
    if (carried.type == entry_type::kCashReceipt)
      customer.amounts[amount_slot::kPeriodCredits] -= item.open;
    else
      customer.amounts[amount_slot::kPeriodCharges] -= item.open;
  }
  return true;
}

// Record n must land at byte (n - 1) * kRecordLength, or the links set in carry would point wrong.
std::vector<uint8_t> CarriedJournal::journal_bytes() const {
  std::vector<uint8_t> bytes;
  bytes.reserve(records_.size() * journal_layout::kRecordLength);
  for (const JournalRecord& record : records_)
    bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

// Empty unless keep_index_ was set and something was carried.
std::vector<uint8_t> CarriedJournal::index_bytes() const { return index_; }

}  // namespace arbill::close
