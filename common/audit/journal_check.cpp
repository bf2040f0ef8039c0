// The journal read as the posting reads it, and the general-journal entries
// that do not balance.
#include <cmath>

#include "audit/checks.hpp"

namespace arbill::audit {

CheckResult check_journal(const AuditContext& context) {
  Findings findings(CheckId::kJournal);
  const JournalWalk& walk = context.walk;
  for (const std::string& problem : walk.problems) findings.differs(problem);
  if (walk.last_record == 0) return findings.result("no entries");
  return findings.result(counted(walk.entries, "entry", "entries") + " in records 1-" +
                         std::to_string(walk.last_record));
}

// The export sets the difference of an entry that does not balance against
// an account of its own; here it is named.
CheckResult check_balance(const AuditContext& context) {
  Findings findings(CheckId::kBalance);
  const JournalWalk& walk = context.walk;
  for (const GeneralJournalEntry& entry : walk.general_journal) {
    double sum = 0;
    for (size_t k = 0; k < entry.lines; ++k) sum += walk.items[entry.first + k].line.amount;
    if (sum == 0) continue;
    findings.differs(journal_entry_name(walk.items[entry.first].line) + ": its lines come to " +
                     money(std::fabs(sum)) +
                     (sum > 0 ? " more debit than credit" : " more credit than debit"));
  }
  int entries = static_cast<int>(walk.general_journal.size());
  if (entries == 0) return findings.result("no general-journal entries");
  return findings.result(counted(entries, "general-journal entry", "general-journal entries") +
                         (entries == 1 ? ", balanced" : ", each balanced"));
}

}  // namespace arbill::audit
