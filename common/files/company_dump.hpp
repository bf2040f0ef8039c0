// A readable listing of every file of one company, for people and tests:
// configuration, status, directory, customers, G/L accounts, repetitive
// charges, the journal entry by entry with its records, the invoice index
// and the preset lists. It only reads; a damaged or missing file is said so
// and the listing goes on with the next.
#pragma once

#include <string>

namespace arbill {

// The files are read from the drive; the heading says where they are:
// "Company ACME01 " + place, "on drive C" when no place is given.
std::string dump_company(char drive, const std::string& code, const std::string& place = "");

}  // namespace arbill
