// The commands of the data-entry program built so far.
#pragma once

#include "company.hpp"
#include "program.hpp"

namespace arbill::entry {

// Command 11, the invoice register.
[[noreturn]] void run_invoice_register(Program& program, Company& company);
// Command 12, the cash receipts journal.
[[noreturn]] void run_cash_receipts(Program& program, Company& company);

}  // namespace arbill::entry
