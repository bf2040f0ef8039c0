// What an entry of the journal adds to the period's totals, as the ledger
// posting builds them: the five period totals of the status file by kind of
// entry, and a G/L account's invoice or receipts total from the entry's
// distributions. The posting sums them; the audit sums them again to prove
// the totals the posting left.
#pragma once

#include <array>

#include "files/journal_file.hpp"
#include "files/status_file.hpp"

namespace arbill {

using PeriodTotals = std::array<double, kPeriodTotals>;

// Entries carried from an earlier period (entry flag above 0) and entries
// without distributions count in no total.
bool counts_in_period(const JournalEntry& entry);

// The entry's amount into the status total of its kind: minus the amount of
// an invoice on account, a cash receipt, a cash sale or a finance charge,
// and plus a finance charge's amount in the finance-charge income.
void add_to_period_totals(const JournalEntry& entry, PeriodTotals& totals);

// A cash receipt's distributions go to the accounts' receipts totals, every
// other entry's to their invoice totals.
bool counts_as_receipts(const JournalEntry& entry);

}  // namespace arbill
