// The status a new period starts with.
#include "close/new_period.hpp"

namespace arbill::close {

namespace {

// The period's dates: the company's, the last posting's and the period's own.
constexpr int kPeriodDates[] = {status_item::kCreated, status_item::kLastPostingDate,
                                status_item::kPeriodStart};
// The transfer and posting flags, and every journal item but the last cash
// receipts date, the last journal entry number and the last invoice number:
// the new journal starts empty.
constexpr int kPeriodCounters[] = {
    status_item::kTransferFlag,      status_item::kPostingFlags,
    status_item::kEntryCount,        status_item::kEntryCount2,
    status_item::kLastJournalRecord, status_item::kJournalRecordsInUse,
    status_item::kJournalState,      status_item::kIndexRecordsCarried,
    status_item::kIndexRecords,
};

}  // namespace

CompanyStatus new_period_status(const CompanyStatus& status, int as_of) {
  CompanyStatus next = status;
  for (int item : kPeriodDates) next.set_item(item, as_of);
  for (int item : kPeriodCounters) next.set_item(item, 0);
  next.totals.fill(0);
  return next;
}

}  // namespace arbill::close
