// A readable listing of every file of one company, for people and tests:
// configuration, status, directory, customers, G/L accounts, repetitive
// charges, the journal entry by entry with its records, the invoice index
// and the preset lists. It only reads; a damaged or missing file is said so
// and the listing goes on with the next.
#pragma once

#include <string>

namespace arbill {

std::string dump_company(char drive, const std::string& code);

}  // namespace arbill
