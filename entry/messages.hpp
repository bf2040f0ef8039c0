// The texts the data-entry program shows on the message line, in one place.
#pragma once

#include <string>
#include <string_view>

namespace arbill::entry::message {

constexpr std::string_view kNoCustomers = "No Customers in A/R Ledger";
constexpr std::string_view kInvalidMonth = "Invalid Month";
constexpr std::string_view kInvalidDay = "Invalid Day";
constexpr std::string_view kInvalidYear = "Invalid Year";
constexpr std::string_view kInvalidDate = "Invalid Date";
constexpr std::string_view kInvalidCustomer = "Invalid Customer Number";
constexpr std::string_view kTooManyTransactions = "Too Many Transactions for Customer";
constexpr std::string_view kBatchSpaceExhausted = "Batch Space Exhausted";
constexpr std::string_view kAllAmountsZero = "All Amounts Zero";
constexpr std::string_view kInvalidTotal = "Invalid Total Amount";
constexpr std::string_view kInvalidBatchTotal = "Invalid Batch Total";
constexpr std::string_view kBatchEmpty = "Batch Empty";
constexpr std::string_view kBatchNotEmpty = "Batch Not Empty";
constexpr std::string_view kDiskFull = "Disk Capacity Exceeded";
// The journal's record numbers and chain links are 16-bit: a batch or a
// journal entry that would reach past record 32767 is refused before
// anything is written.
constexpr std::string_view kJournalFull = "Journal File Full";
constexpr std::string_view kInvalidInvoice = "Invalid Invoice Number";
constexpr std::string_view kInvoiceRequired = "Invoice Number Required";
constexpr std::string_view kInvoiceExists = "Invoice Already Exists";
constexpr std::string_view kInvoiceMissing = "Invoice Does Not Exist";
constexpr std::string_view kCashInvoice = "Cash Invoice";
constexpr std::string_view kVoidInvoice = "Void Invoice";
constexpr std::string_view kInvalidAccount = "Invalid Account Number";
constexpr std::string_view kInvalidAmount = "Invalid Amount";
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
