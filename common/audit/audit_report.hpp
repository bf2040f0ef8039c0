// The audit's report: one line per check, for people, and the same as JSON
// for scripts.
#pragma once

#include <string>

#include "audit/audit.hpp"

namespace arbill::audit {

// "Audit of company ACME01 on drive C", then one line per check, its name
// and "passed: ...", "not checked: ..." or "differs: ..." with the first
// difference; further differences on lines of their own beneath (at most
// kShownDifferences of them), and a last line that sums up.
constexpr int kShownDifferences = 20;
std::string report_text(const AuditReport& report);

// {"company": ..., "place": ..., "passed": ..., "checks": [{"name", "result",
// "summary", "differences", "figures"}]}; every difference listed.
std::string report_json(const AuditReport& report);

}  // namespace arbill::audit
