// The customer balance computation: from a customer's record and the
// entries of its chain, the balance brought forward, each entry with its
// customer amount and age, the four ageing intervals and the ending
// balance, under the balance-forward or the open-item method.
//
// Every command that shows or carries a customer's balance (the A/R ledger,
// the aged receivables, the statements, the account analysis, the finance
// charges, end-of-period) asks for it with its own options instead of
// walking the chain its own way. Reading and computing are two steps:
// read_customer_chain() reads the chain from the journal, at most 601
// entries; compute_balance() works on what was read and touches no file.
#pragma once

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "config/company_config.hpp"
#include "files/chains.hpp"
#include "files/customer_file.hpp"
#include "files/journal_file.hpp"

namespace arbill {

constexpr int kAgeingIntervals = 4;
using AgeingIntervals = std::array<double, kAgeingIntervals>;

enum class LedgerMethod { kBalanceForward, kOpenItem };
LedgerMethod ledger_method(const CompanyConfig& config);

// ---- reading the chain ----

// The most entries of one chain a balance is worked from.
constexpr int kChainEntryLimit = 601;
// No limit: every entry of the chain is taken (the account analysis of a
// balance-forward company).
constexpr int kWholeChain = std::numeric_limits<int>::max();

// Whether an entry of no amount is one of the chain's entries. The account
// analysis passes over such entries; they count neither in the balance nor
// against the limit.
enum class ZeroAmounts { kTaken, kPassedOver };

struct CustomerChain {
  std::vector<ChainEntry> entries;  // chain order
  bool over_limit = false;          // the chain holds more entries than were taken
};

// The entries of the chain starting at head (0: none), up to limit of them;
// a further entry marks the chain over the limit. A damaged chain ends the
// command through the terminal-error path. expected_entries, the count the
// customer record keeps, only sets the room made for the entries at first;
// texts as ChainWalk takes them.
CustomerChain read_customer_chain(const JournalFile& journal, int head, int last_record,
                                  int limit = kChainEntryLimit,
                                  ZeroAmounts zero_amounts = ZeroAmounts::kTaken,
                                  int expected_entries = 0,
                                  JournalFile::TextReading texts = JournalFile::TextReading::kRead);

// "C101 - Journal Limit Exceeded": the message line when a chain is over
// the limit.
std::string journal_limit_message(int customer_number);

// ---- the computation ----

// How a revolving customer of billing type "V" is aged before the period's
// entries when the company's minimum-payment percentage is 0.
enum class ZeroRateRevolving {
  // The ledger and the aged receivables: interval 1 takes the minimum
  // payment, the unaged balance and the older intervals when interval 0 is
  // above the minimum payment, else the whole balance and the unaged
  // balance; no past-due test.
  kWholeAmountDue,
  // The statements: the smaller of the minimum payment and interval 0
  // moves to interval 1; no past-due test.
  kSmallerOfPaymentAndCurrent,
  // The account analysis: no special case, as for any other percentage.
  kAsAnyRate,
};

struct BalanceOptions {
  LedgerMethod method = LedgerMethod::kBalanceForward;
  double minimum_payment_percentage = 0;  // hundredths of a percent (500 = 5.00 %)
  ZeroRateRevolving zero_rate = ZeroRateRevolving::kWholeAmountDue;
  // The ledger lists a customer's entries by date (the date without its
  // batch-start sign); entries of one date keep their chain order.
  bool sort_by_date = false;
  // The statements: a reference loses its leading blanks (a reference of
  // blanks keeps one), so that an invoice typed "  1001" is matched with a
  // receipt for "1001" and shown as it reads.
  bool strip_reference_blanks = false;
  // The statements, balance forward: a revolving customer's ("F", "V")
  // finance charge is owed as unaged balance, not in interval 0, so that
  // the minimum payment is worked out on the charges alone.
  bool finance_charges_unaged = false;
  // The account analysis, balance forward: a credit pays an older interval
  // only while it is above 0; a negative one is left as it is.
  bool credits_to_positive_intervals = false;
};

// The method and minimum-payment rate of the company, the other options at
// their defaults.
BalanceOptions balance_options(const CompanyConfig& config);

// One entry of the customer's list.
struct BalanceItem {
  ChainEntry entry;
  // The customer amount: a charge positive, a payment or credit negative.
  double amount = 0;
  // The periods the entry has been carried (its entry flag); 0 for a
  // general-journal line.
  int status = 0;
  // The interval the entry ages in: its status, but 0 for a finance charge.
  int age = 0;
  // Open item: what is left of the amount once payments and credits are
  // matched; balance forward: the amount.
  double open = 0;
};

struct CustomerBalance {
  // The balance brought forward from the customer record: the four
  // intervals, plus the unaged balance under the balance-forward method;
  // 0 under the open-item method.
  double beginning = 0;
  std::vector<BalanceItem> items;  // chain order, or by date when asked
  bool over_limit = false;

  // The revolving pre-step (balance forward, billing types "F" and "V").
  double minimum_due = 0;      // M
  double past_due_amount = 0;  // amount due less the period's credits; 0 when not tested
  bool past_due = false;

  // After the period's entries.
  // Interval 0 youngest. Under the balance-forward method interval 0 also
  // holds the unaged balance and any credit left in an older interval.
  AgeingIntervals intervals{};
  double unaged = 0;  // slot 9 once the credits have paid it
  double ending = 0;  // the sum of the intervals

  // What the customer adds to the run totals. Entries carried from an
  // earlier period (status above 0) count as brought forward; the others
  // as this period's charges or payments.
  bool has_brought_forward = false;  // counted once per customer
  double brought_forward = 0;        // beginning plus the carried entries
  int charge_count = 0;
  double charges = 0;
  int payment_count = 0;
  double payments = 0;
  int period_entries = 0;
};

// The chain's entries become the balance's items (moved, not copied).
CustomerBalance compute_balance(const Customer& customer, CustomerChain chain,
                                const BalanceOptions& options);

// Billing types "F" and "V": the revolving accounts, whose minimum payment
// and past-due state are worked out from their payment amount.
bool is_revolving(const Customer& customer);

// The minimum payment due of a revolving customer on its current balance:
// its payment amount, or the whole balance when that is smaller; for
// billing type "V" the percentage (hundredths of a percent) of the balance
// in whole cents, rounded down, instead, when that is not below the
// payment amount.
double minimum_payment_due(const Customer& customer, double current, double percentage);

// What a credit does with an unaged balance below 0: the reports pass over
// it; end-of-period empties it into the credit, as it does a negative
// interval, so that the new period starts with no unaged credit.
enum class NegativeUnaged { kPassedOver, kIntoCredit };

// Balance forward: a credit pays the unaged balance first, then the oldest
// interval onward (3, 2, 1), passing over an interval of 0; a negative
// interval is emptied into the credit, unless positive_only, which passes
// over it too. Returns what is left of the credit.
double pay_older_balances(AgeingIntervals& intervals, double& unaged, double credit,
                          bool positive_only = false,
                          NegativeUnaged negative_unaged = NegativeUnaged::kPassedOver);

// Open item: payments and credits matched to the charges of the same
// reference, receipts with the reference "ALL" applied to the open charges
// in list order; sets each item's open amount.
void match_open_items(std::vector<BalanceItem>& items);

}  // namespace arbill
