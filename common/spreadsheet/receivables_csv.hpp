// The receivables reports as spreadsheets: the aged receivables (command
// 36) one row per customer, and the A/R ledger (35) one row per line of
// the ledger, each worked out by the same balance computation the report
// uses, so that every figure agrees with the printed one. Amounts are
// plain decimals with a point ("-1234.56"), dates "1986-01-31", texts in
// UTF-8; the last row is the total of each amount column.
#pragma once

#include <string>
#include <string_view>

#include "ledger_export/ledger_journal.hpp"

namespace arbill::spreadsheet {

// Number, name, billing type, the four intervals (each headed by its
// label), the ending balance, whether the customer is past due and the
// date of its last transaction.
std::string aged_receivables_csv(const ledger_export::LedgerBooks& books);

// Number and name, the balance forward on the customer's first row (under
// the balance-forward method), each entry's reference, journal-entry
// number (a general-journal line), folio, date, description and amount,
// and the ending balance on the customer's last row. A customer with
// nothing brought forward and nothing posted is not in the ledger.
std::string ledger_report_csv(const ledger_export::LedgerBooks& books);

// Whether a file's first line is the header row of one of the two.
bool is_receivables_header(std::string_view line);

}  // namespace arbill::spreadsheet
