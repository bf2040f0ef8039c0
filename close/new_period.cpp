// The new period of a company: the status started afresh at the as-of date,
// the work files of the four stages, and the directory closed up, the G/L
// list keeping its positions, the repetitive charges right after it and the
// customers right after those, in their old order.
#include "close/new_period.hpp"

namespace arbill::close {

namespace {

// Bounds 1 to 6 of the closed-up directory; bound 0 stays.
DirectoryBounds closed_up_bounds(const DirectoryBounds& old_bounds, const LedgerWorkFiles& ledger,
                                 int customers) {
  DirectoryBounds bounds = old_bounds;
  bounds[1] = ledger.gl_end;
  bounds[2] = ledger.gl_end;
  bounds[3] = ledger.charges_end;
  bounds[4] = bounds[3];
  bounds[5] = bounds[4] + customers;
  bounds[6] = bounds[5];
  return bounds;
}

}  // namespace

Closing build_new_period(const ClosingCompany& company, const ClosingChoices& choices) {
  Closing closing;
  NewPeriod& period = closing.period;
  period.status = new_period_status(company.status, choices.as_of);

  LedgerWorkFiles ledger =
      build_ledger_work_files(company.directory, company.accounts, company.charges);
  ClosedCustomers customers = close_customers(company, choices, period.status);
  if (customers.refusal != ClosingRefusal::kNone) {
    closing.refusal = customers.refusal;
    closing.customer = customers.customer;
    return closing;
  }

  std::vector<DirectoryEntry> entries = std::move(ledger.entries);
  entries.insert(entries.end(), customers.entries.begin(), customers.entries.end());
  DirectoryBounds bounds = closed_up_bounds(company.directory.bounds(), ledger,
                                            static_cast<int>(customers.entries.size()));
  period.directory = Directory(std::move(entries), bounds);
  period.directory.store_bounds(period.status);
  // The carried entries are linked into their chains already: the ledger
  // of the new period counts as posted.
  if (period.status.item_int(status_item::kEntryCount) > 0)
    period.status.set_item(status_item::kJournalState, journal_state::kPosted);

  period.accounts = std::move(ledger.accounts);
  period.charges = std::move(ledger.charges);
  period.journal = std::move(customers.journal);
  period.customers = std::move(customers.customers);
  period.invoice_index = std::move(customers.invoice_index);
  return closing;
}

}  // namespace arbill::close
