// The customer loop: each customer of the list, in list order, is closed by
// the company's ledger method, counted, and written as the k-th record pair
// of the new customer file, so that the file holds exactly the customers of
// the list in the list's order.
#include <algorithm>

#include "close/new_period.hpp"
#include "program.hpp"

namespace arbill::close {

namespace {

constexpr int kLargestCounter = 32767;  // the counters are int16

// The counter stops at the limit instead of wrapping: 32 766 becomes 32 767, and 32 767 stays
// there.
void add_one(int& counter) { counter = std::min(counter + 1, kLargestCounter); }

// Serves one closing: journal_ is shared by all customers of the run, and company_ and choices_
// are references that must outlive the loop.
class CustomerLoop {
 public:
  CustomerLoop(const ClosingCompany& company, const ClosingChoices& choices, CompanyStatus& status)
      : company_(company),
        choices_(choices),
        method_(ledger_method(company.config)),
        minimum_payment_percentage_(company.config.numbers[config_number::kMinimumPayment]),
        last_record_(company.status.item_int(status_item::kLastJournalRecord)),
        journal_(status, company.config.numbers[config_number::kKeepIndex] == 1) {}

  ClosedCustomers run() {
    ClosedCustomers closed;
    const Directory& directory = company_.directory;
    // A negative size counts as an empty list; cast to size_t below, it would ask for an enormous
    // reservation.
    int size = std::max(directory.list_size(directory_list::kCustomers), 0);
    int begin = directory.list_begin(directory_list::kCustomers);
    closed.customers.reserve(static_cast<size_t>(size) * 2 * customer_layout::kRecordLength);
    for (int k = 0; k < size; ++k) {
      Customer customer = read_listed(directory.record(begin + k));
      ClosingRefusal refusal = method_ == LedgerMethod::kBalanceForward
                                   ? close_balance_forward(customer)
                                   : close_open_item(customer);
      // The first refusal ends the loop. The result then names the customer but still holds the
      // records of those closed before, without journal or index bytes, so callers must check
      // refusal first.
      if (refusal != ClosingRefusal::kNone) {
        closed.refusal = refusal;
        closed.customer = customer.number;
        return closed;
      }
      // Runs after the close, because it judges the new balance and intervals, and before the
      // encoding, so that its counters reach the record.
      count_period(customer, method_, choices_.clear_year_to_date);
      CustomerRecords records = encode_customer(customer, true);
      closed.customers.insert(closed.customers.end(), records.first.begin(), records.first.end());
      closed.customers.insert(closed.customers.end(), records.second.begin(), records.second.end());
      // Records count from 1 and each customer takes two: k = 0 is at record 1, k = 1 at 3, k = 2
      // at 5.
      closed.entries.push_back({customer.number, 2 * k + 1});
    }
    closed.journal = journal_.journal_bytes();
    closed.invoice_index = journal_.index_bytes();
    return closed;
  }

 private:
  // The pair a list entry names; one the file does not hold whole is damage.
  Customer read_listed(int record) const {
    if (!company_.customers.holds(record) || !company_.customers.holds(record + 1))
      terminal_error(error_code::kDamagedFile);
    Customer customer;
    must(read_customer(company_.customers, record, customer));
    return customer;
  }

  // Ageing needs only two things from the chain: the finance charge and the date of the last other
  // entry. The entries themselves are not carried, so the chain is emptied.
  ClosingRefusal close_balance_forward(Customer& customer) const {
    ForwardChain chain;
    if (customer.chain_head != 0)
      chain = walk_forward_chain(
          read_customer_chain(company_.journal, customer.chain_head, last_record_, kWholeChain)
              .entries);
    if (chain.dated) customer.last_date = chain.last_date;
    end_chain(customer);
    age_balance_forward(customer, chain.finance_charge, minimum_payment_percentage_);
    return ClosingRefusal::kNone;
  }

  ClosingRefusal close_open_item(Customer& customer) {
    // The intervals start from zero too, so a customer with no chain or no open items leaves with
    // nothing in them.
    for (int k = 0; k < kAgeingIntervals; ++k) customer.amounts[static_cast<size_t>(k)] = 0;
    // The period slots come from the carried entries alone.
    customer.amounts[amount_slot::kPeriodCredits] = 0;
    customer.amounts[amount_slot::kPeriodCharges] = 0;
    if (customer.chain_head == 0) return ClosingRefusal::kNone;
    CustomerChain chain = read_customer_chain(company_.journal, customer.chain_head, last_record_,
                                              kOpenItemChainLimit);
    if (chain.over_limit) return ClosingRefusal::kTooManyTransactions;
    std::vector<BalanceItem> items = open_items_of(std::move(chain.entries), customer);
    // The old links are cleared before carry receives the customer; clearing them afterwards would
    // wipe any that carry sets.
    end_chain(customer);
    if (items.empty()) return ClosingRefusal::kNone;
    match_open_items(items);
    return journal_.carry(items, customer) ? ClosingRefusal::kNone : ClosingRefusal::kJournalFull;
  }

  static void end_chain(Customer& customer) {
    customer.chain_head = 0;
    customer.chain_tail = 0;
    customer.counters[counter_slot::kChainEntries] = 0;
  }

  const ClosingCompany& company_;
  const ClosingChoices& choices_;
  LedgerMethod method_;
  double minimum_payment_percentage_;  // hundredths of a percent
  // Comes from company.status, not from the status handed to journal_: it goes with the old
  // journal, whose chains are read.
  int last_record_;
  CarriedJournal journal_;
};

}  // namespace

void count_period(Customer& customer, LedgerMethod method, bool clear_year_to_date) {
  auto& slot = customer.amounts;
  auto& counter = customer.counters;
  double balance = customer.balance();
  if (balance > slot[amount_slot::kHighBalance]) slot[amount_slot::kHighBalance] = balance;
  if (balance != 0) {
    add_one(counter[counter_slot::kBilledYtd]);
    add_one(counter[counter_slot::kBilledLife]);
  }
  double older = slot[amount_slot::kAged2] + slot[amount_slot::kAged3];
  // A revolving account's second interval holds what is past due; for others it holds the charges
  // of the period just closed, which are not late yet.
  if (is_revolving(customer)) older += slot[amount_slot::kAged1];
  // A credit in the newer intervals can outweigh the old debt: for a non-revolving customer, 50
  // older with -80 and 20 gives -10, not past due.
  if (older > 0 && older + slot[amount_slot::kAged0] + slot[amount_slot::kAged1] > 0) {
    add_one(counter[counter_slot::kPastDueYtd]);
    add_one(counter[counter_slot::kPastDueLife]);
  }
  // Clearing follows the counting, so the closed period still reaches the life counters but leaves
  // nothing in the new year's.
  if (clear_year_to_date) {
    slot[amount_slot::kFinanceChargesYtd] = 0;
    slot[amount_slot::kChargesYtd] = 0;
    counter[counter_slot::kBilledYtd] = 0;
    counter[counter_slot::kPastDueYtd] = 0;
  }
  // Ageing has already used these slots. An open-item customer keeps them, since close_open_item
  // reset them before carrying entries.
  if (method == LedgerMethod::kBalanceForward) {
    slot[amount_slot::kPeriodCredits] = 0;
    slot[amount_slot::kPeriodCharges] = 0;
  }
}

ClosedCustomers close_customers(const ClosingCompany& company, const ClosingChoices& choices,
                                CompanyStatus& status) {
  return CustomerLoop(company, choices, status).run();
}

}  // namespace arbill::close
