// The files the A/R general ledger and the transfer to general accounting
// work from: the receivables journal and G/L account file, each read whole
// once, and no file kept open. What the period put on an account is worked
// out by the common computation (balances/account_activity.hpp).
#pragma once

#include "balances/account_activity.hpp"
#include "files/cached_records.hpp"
#include "files/gl_account_file.hpp"
#include "files/journal_file.hpp"
#include "posting.hpp"

namespace arbill::posting {

struct GeneralLedgerBooks {
  JournalFile journal;
  CachedRecords accounts;

  void read(const Session& session);
  // The account at a position of directory list 0.
  GlAccount account_at(const Directory& directory, int position) const;
};

}  // namespace arbill::posting
