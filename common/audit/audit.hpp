// arbill audit: the company's books proving themselves. Every check reads
// what the files hold and sets it against what the journal holds or
// against another computation of the same figure (the ledger, the ageing,
// the general ledger and the ledger export of the receivables), and changes
// nothing.
#pragma once

#include <string>
#include <vector>

#include "audit/audit_books.hpp"
#include "audit/checks.hpp"

namespace arbill::audit {

struct AuditReport {
  std::string code;
  std::string place;  // "on drive C", "in /home/..."
  std::vector<CheckResult> results;

  // Did no check find a difference?
  bool passed() const;
};

// The name of the check, as its line of the report shows it.
const char* check_name(CheckId id);

// Every check, in the order of the report; the transfer only with the
// general-accounting company.
AuditReport audit_company(const AuditBooks& books, const GaBooks* ga);

}  // namespace arbill::audit
