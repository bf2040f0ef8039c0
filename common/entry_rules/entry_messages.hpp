// The texts the checks of an entry give, shown on the entry screens' message
// line and named by the import of entries from a file, in one place.
#pragma once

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

}  // namespace arbill::entry::message
