// The company status file ".S": numbered status items, the seven directory
// bounds and the five period totals, read whole when a command starts and
// written back whole as its last step.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace arbill {

// A file that ends before all its numbers were read.
constexpr int kInputPastEnd = 62;

// The status items the programs name.
namespace status_item {
constexpr int kCreated = 1;                 // date set when the company is made
constexpr int kLastReceiptsDate = 2;        // date of the last cash receipts entry saved
constexpr int kLastJournalEntryNumber = 3;  // last general-journal entry number used
constexpr int kTransferFlag = 4;            // 1 once the period went to general accounting
constexpr int kLastInvoiceNumber = 5;       // numeric invoice numbering
constexpr int kPostingFlags = 6;            // 1 finance charges, 2 repetitive charges posted
constexpr int kLastPostingDate = 7;         // date, the reports' "As of" date
constexpr int kPeriodStart = 8;             // date owned by end-of-period
constexpr int kEntryCount = 9;              // entries appended
constexpr int kEntryCount2 = 10;            // entries appended (second counter)
constexpr int kLastJournalRecord = 11;      // last journal record in use, 0 when empty
constexpr int kJournalRecordsInUse = 12;
constexpr int kJournalState = 13;         // 1 entries appended, 2 ledger posted
constexpr int kIndexRecordsCarried = 14;  // index records written by end-of-period
constexpr int kIndexRecords = 15;         // records in the invoice index
constexpr int kNewCompanyCount = 15;
}  // namespace status_item

// Status item 6, the posting flags of the period: the sum of these.
namespace posting_flag {
constexpr int kFinanceCharges = 1;
constexpr int kRepetitiveCharges = 2;
}  // namespace posting_flag

namespace journal_state {
constexpr int kEntriesAppended = 1;
constexpr int kPosted = 2;
}  // namespace journal_state

// Directory bound numbers: list k runs from bound 2k up to bound 2k+1 - 1.
constexpr int kDirectoryBounds = 7;
constexpr int kPositionsInUseBound = 6;
constexpr int kPeriodTotals = 5;

// The period totals of the ledger posting (cents).
namespace period_total {
constexpr int kSales = 0;           // minus the invoices on account
constexpr int kCollections = 1;     // minus the cash receipts
constexpr int kCashSales = 2;       // minus the invoices of customer 0
constexpr int kFinanceCharges = 3;  // minus the finance-charge entries
constexpr int kFinanceIncome = 4;   // plus the finance-charge entries
}  // namespace period_total

struct CompanyStatus {
  std::vector<double> items;  // items[i - 1] is item i; single precision values
  std::array<int, kDirectoryBounds> bounds{};
  std::array<double, kPeriodTotals> totals{};

  int count() const { return static_cast<int>(items.size()); }
  // Item n (from 1); 0 for an item the file does not hold.
  double item(int number) const;
  int item_int(int number) const;
  // Stores the value in single precision; an item beyond N makes the file longer.
  void set_item(int number, double value);
};

// Item 6 holds the sum of the flags of the period's postings, 0 to 3: was
// the posting of this flag (finance charges, repetitive charges) done?
bool posted_this_period(const CompanyStatus& status, int flag);

// A status item as it is kept: in single precision (the general-accounting
// status keeps its items so too).
double single_precision(double value);

// The status a new company starts with: N = 15, items 1, 2, 7 and 8 =
// 770101, the others 0, every bound 1, every total 0.
CompanyStatus new_company_status();

// The period still starts on the date a new company starts with: the
// company has never been through end-of-period.
bool never_closed(const CompanyStatus& status);

// The lines of the file: N, the items, the bounds, the totals.
std::vector<std::string> status_lines(const CompanyStatus& status);

// DOS error numbers; kInputPastEnd when the file is short, and the damaged
// file error when N is not a sensible count or a number is not what its
// place holds: an item not a whole number of its range (a flag, a record
// number, a date, a counter), bounds that are no lists of positions, a
// total that is no whole number of cents.
int read_status(const std::string& dos_name, CompanyStatus& status);
int write_status(const std::string& dos_name, const CompanyStatus& status);

}  // namespace arbill
