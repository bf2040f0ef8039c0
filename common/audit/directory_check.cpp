// The directory: three lists that follow each other from position 1 with
// no position between them, each in ascending key order with no key twice,
// and every entry naming records of its file that hold the item of its
// key, no record named by two entries.
#include "audit/checks.hpp"
#include "files/account_books.hpp"

namespace arbill::audit {

namespace {

// The wording and the record span are all that differ between the three lists, so check_list can
// run the same tests on each.
struct ListRule {
  int list;
  const char* item;   // "customer"
  const char* items;  // "customers"
  int records;        // records an item takes
};
// check_directory picks these rows by index and pairs them with its own list of sizes, so a change
// of order here must be made there too. A customer takes two records: one named at record 7 also
// claims record 8.
constexpr ListRule kLists[] = {
    {directory_list::kGlAccounts, "G/L account", "G/L accounts", 1},
    {directory_list::kRepetitiveCharges, "repetitive charge", "repetitive charges", 1},
    {directory_list::kCustomers, "customer", "customers", 2},
};

std::string records_named(int record, int span) {
  return span == 1 ? "record " + std::to_string(record)
                   : "records " + std::to_string(record) + "-" + std::to_string(record + span - 1);
}

// Bound 0 is position 1, each list ends where the next begins, and the last
// ends at the positions in use.
void check_bounds(const DirectoryBounds& bounds, Findings& findings) {
  // Reports the half-open range from..to-1: with from 5 and to 8, positions 5-7 are in no list.
  // Equal bounds mean that the lists meet.
  auto gap = [&](int from, int to, const std::string& where) {
    if (from == to) return;
    findings.differs("positions " + std::to_string(from) + "-" + std::to_string(to - 1) +
                     " of the directory are in no list (" + where + ")");
  };
  gap(1, bounds[0], "bound 0 is " + std::to_string(bounds[0]));
  // Odd bounds end a list and the even bound after each begins the next, so the pairs compared are
  // 1 and 2, 3 and 4, and so on.
  for (int k = 1; k + 1 < kDirectoryBounds; k += 2)
    gap(bounds[k], bounds[k + 1],
        "bounds " + std::to_string(k) + " and " + std::to_string(k + 1) + " are " +
            std::to_string(bounds[k]) + " and " + std::to_string(bounds[k + 1]));
}

template <typename Item, typename KeyOf>
void check_list(const AuditContext& context, const ListRule& rule,
                const std::vector<ListItem<Item>>& items, int file_records, KeyOf key_of,
                Findings& findings) {
  const Directory& directory = context.directory();
  // Indexed by record number from 1, it holds the key of the first entry that named the record,
  // with 0 for a record not yet claimed.
  std::vector<int> owner(static_cast<size_t>(file_records) + 2, 0);
  int previous = 0;
  for (const ListItem<Item>& entry : items) {
    int key = directory.key(entry.position);
    int record = directory.record(entry.position);
    std::string name = std::string(rule.item) + " " + std::to_string(key) + " (position " +
                       std::to_string(entry.position) + ")";
    if (!valid_key(key)) findings.differs(name + ": " + std::to_string(key) + " is no key");
    // The first entry of a list has no predecessor and is exempt, whatever its key.
    if (entry.position > directory.list_begin(rule.list) && key <= previous)
      findings.differs(name + (key == previous ? " is in the list twice"
                                               : " comes after " + std::to_string(previous) +
                                                     ": the list is not in order"));
    // Set even after a key out of order, so each entry is measured against its direct neighbour:
    // in 101, 105, 103, 104 only 103 is reported.
    previous = key;
    std::string records = records_named(record, rule.records);
    bool one = rule.records == 1;
    // The last record counts as well: a customer at record 40 of a 40-record file needs record 41
    // and is reported. Going on from here would index owner outside its range.
    if (record < 1 || record + rule.records - 1 > file_records) {
      findings.differs(name + ": " + records + (one ? " is" : " are") + " not in the file");
      continue;
    }
    for (int r = record; r < record + rule.records; ++r) {
      // The first claimant stays the owner, so a third entry on the same record is reported
      // against the first, not the second.
      int& by = owner[static_cast<size_t>(r)];
      if (by != 0)
        findings.differs(name + ": record " + std::to_string(r) + " is named by " + rule.item +
                         " " + std::to_string(by) + " too");
      else
        by = key;
    }
    // The key is compared only for a readable item, because the number in one that is not readable
    // proves nothing about whose record it is.
    if (!entry.readable)
      findings.differs(name + ": " + records + (one ? " holds" : " hold") +
                       " values that cannot be what they claim");
    else if (key_of(entry.item) != key)
      findings.differs(name + ": " + records + (one ? " holds " : " hold ") + rule.item + " " +
                       std::to_string(key_of(entry.item)));
  }
}

}  // namespace

CheckResult check_directory(const AuditContext& context) {
  Findings findings(CheckId::kDirectory);
  const AuditBooks& books = context.books;
  // The lists come from the directory, so when it is damaged this single difference stands for the
  // whole check and neither bounds nor lists are examined.
  if (books.directory_damaged) {
    findings.differs(
        "the directory image " + dos::base_name(books.file(CompanyFileKind::kDirectoryImage)) +
        " does not hold the " + std::to_string(books.status.bounds[kPositionsInUseBound]) +
        " positions the status file's bound 6 names, or a list entry names no record");
    return findings.result("");
  }
  check_bounds(books.status.bounds, findings);
  check_list(
      context, kLists[0], context.accounts, books.accounts.records(),
      [](const GlAccount& account) { return account.number; }, findings);
  check_list(
      context, kLists[1], context.charges, books.charges.records(),
      [](const RepetitiveCharge& charge) { return charge.code; }, findings);
  check_list(
      context, kLists[2], context.customers, books.customers.records(),
      [](const Customer& customer) { return customer.number; }, findings);
  std::string summary;
  // In the order of kLists, since the loop below takes the wording for each size from the row of
  // the same index.
  const std::vector<size_t> sizes = {context.accounts.size(), context.charges.size(),
                                     context.customers.size()};
  for (size_t k = 0; k < sizes.size(); ++k)
    summary +=
        (k ? ", " : "") + counted(static_cast<int>(sizes[k]), kLists[k].item, kLists[k].items);
  return findings.result(summary);
}

}  // namespace arbill::audit
