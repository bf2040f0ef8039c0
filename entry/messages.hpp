// The texts the data-entry program shows on the message line, in one place:
// those of the entry's checks (entry_rules/entry_messages.hpp), and those
// of the screens alone.
#pragma once

#include <string>
#include <string_view>

#include "entry_rules/entry_messages.hpp"

namespace arbill::entry::message {

constexpr std::string_view kBatchEmpty = "Batch Empty";
constexpr std::string_view kBatchNotEmpty = "Batch Not Empty";
// The general journal.
constexpr std::string_view kInvalidEntryNumber = "Invalid Journal Entry Number";
constexpr std::string_view kTooManyEntries = "Too Many Entries";
constexpr std::string_view kInvalidJournalTotal = "Invalid Total";
constexpr std::string_view kBalanceNotZero = "Balance Not Zero";
constexpr std::string_view kTooManyExplanationLines = "Too Many Explanation Lines";

// Dividing customers.
constexpr std::string_view kLedgerNotPosted = "A/R Ledger Not Posted";
constexpr std::string_view kSameDrive = "Must Copy to Different Drive";
constexpr std::string_view kInvalidRange = "Invalid Range";
constexpr std::string_view kTargetWriteProtected = "Disk Write Protected";
constexpr std::string_view kInsertProgramDisk = "Insert Program Disk";
inline std::string drive_not_in_system(char drive) {
  return "Drive " + std::string(1, drive) + " Not in System";
}
inline std::string company_on_drive_exists(std::string_view code, char drive) {
  return "Company " + std::string(code) + " Already Exists on Drive " + std::string(1, drive);
}
// Without a blank before the letter, as the system has always shown it.
inline std::string target_drive_error(char drive) {
  return "Error Condition in Drive" + std::string(1, drive);
}

}  // namespace arbill::entry::message
