/*
 * Prepares what the checks share and the helpers they word their results with. The AuditContext
 * constructor walks the journal, decodes the directory's lists of customers, G/L accounts and
 * repetitive charges, and then indexes the first two by number for customer() and account().
 * Findings closes a check as passed, differing or not made, and the functions at the end round and
 * format amounts and counts.
 */
#include "audit/checks.hpp"

#include <algorithm>
#include <cmath>

#include "report/amount_format.hpp"

namespace arbill::audit {

namespace {

// The items of list k, each decoded from its records.
template <typename Item, typename Read>
std::vector<ListItem<Item>> list_items(const Directory& directory, int list, Read read) {
  std::vector<ListItem<Item>> items;
  for (int p = directory.list_begin(list); p < directory.list_end(list); ++p) {
    ListItem<Item> item;
    item.position = p;
    // A record that cannot be read keeps its place in the list with readable false, so items and
    // directory positions stay in step.
    item.readable = read(directory.record(p), item.item);
    items.push_back(std::move(item));
  }
  return items;
}

// Maps each key to an index in items, not to a directory position. The key is the directory's, so
// an unreadable record is found too. On duplicates emplace keeps the first: keys 101, 102, 101
// give 101 at 0 and 102 at 1.
template <typename Item>
std::unordered_map<int, size_t> key_index(const Directory& directory,
                                          const std::vector<ListItem<Item>>& items) {
  std::unordered_map<int, size_t> index;
  for (size_t i = 0; i < items.size(); ++i) index.emplace(directory.key(items[i].position), i);
  return index;
}

// The result points into items itself, and check_chains subtracts the start of the list from it to
// get the owner's index. Returning a copy would break that.
template <typename Item>
const ListItem<Item>* find_item(const std::unordered_map<int, size_t>& index,
                                const std::vector<ListItem<Item>>& items, int key) {
  auto found = index.find(key);
  return found == index.end() ? nullptr : &items[found->second];
}

}  // namespace

AuditContext::AuditContext(const AuditBooks& audited, const GaBooks* general_accounting)
    : books(audited), ga(general_accounting), walk(walk_journal(audited.journal, audited.status)) {
  const Directory& list = audited.directory;
  customers = list_items<Customer>(list, directory_list::kCustomers, [&](int record, Customer& c) {
    // The test comes first, so read_customer runs only when the record after the customer's is
    // held as well.
    return audited.customers.holds(record + 1) && read_customer(audited.customers, record, c) == 0;
  });
  accounts =
      list_items<GlAccount>(list, directory_list::kGlAccounts, [&](int record, GlAccount& a) {
        return audited.accounts.holds(record) && read_gl_account(audited.accounts, record, a) == 0;
      });
  charges = list_items<RepetitiveCharge>(list, directory_list::kRepetitiveCharges,
                                         [&](int record, RepetitiveCharge& charge) {
                                           const uint8_t* bytes = audited.charges.record(record);
                                           if (!bytes) return false;
                                           RepetitiveChargeRecord copy;
                                           std::copy_n(bytes, copy.size(), copy.begin());
                                           charge = decode_repetitive_charge(copy);
                                           return true;
                                         });
  customer_index_ = key_index(list, customers);
  account_index_ = key_index(list, accounts);
  // A journal without entries counts as posted, whatever state the status gives. When posted is
  // set, check_chains expects every item with an owner on a chain, not just those up to the last
  // chained record.
  posted = audited.status.item_int(status_item::kJournalState) == journal_state::kPosted ||
           walk.entries == 0;
}

const ListItem<Customer>* AuditContext::customer(int number) const {
  return find_item(customer_index_, customers, number);
}

const ListItem<GlAccount>* AuditContext::account(int number) const {
  return find_item(account_index_, accounts, number);
}

// The summary is kept only when nothing differs; otherwise the differences speak for the check.
CheckResult Findings::result(std::string summary) {
  result_.outcome = any() ? Outcome::kDiffers : Outcome::kPassed;
  if (!any()) result_.summary = std::move(summary);
  return result_;
}

// Differences found so far are dropped, since the text report would print the first of them in
// place of the reason.
CheckResult Findings::not_checked(std::string why) {
  result_.outcome = Outcome::kNotChecked;
  result_.summary = std::move(why);
  result_.differences.clear();
  return result_;
}

// Infinities and NaN become 0 because llround has no defined result for them. Halves round away
// from zero: 2.5 gives 3 and -2.5 gives -3.
int64_t cents_of(double amount) { return std::isfinite(amount) ? std::llround(amount) : 0; }

// Takes cents, not whole units, and strips the blanks around the formatted amount so that it can
// stand inside a sentence.
std::string money(double cents) {
  std::string text = format_amount(static_cast<double>(cents_of(cents)));
  size_t first = text.find_first_not_of(' ');
  size_t last = text.find_last_not_of(' ');
  return first == std::string::npos ? text : text.substr(first, last - first + 1);
}

std::string counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace arbill::audit
