#include "balances/customer_balance.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "balances/percentage.hpp"

namespace arbill {

namespace {

constexpr int kOldestInterval = kAgeingIntervals - 1;
constexpr const char* kAllReference = "ALL";

// The intervals as the customer record holds them: slots 0 .. 3.
AgeingIntervals recorded_intervals(const Customer& customer) {
  AgeingIntervals intervals{};
  for (int k = 0; k < kAgeingIntervals; ++k) intervals[k] = customer.amounts[k];
  return intervals;
}

double sum_of(const AgeingIntervals& intervals) {
  double sum = 0;
  for (double amount : intervals) sum += amount;
  return sum;
}

// A revolving account starts the period one interval older, and what the
// customer should have paid of interval 0 moves to interval 1 when it was
// not paid.
void revolving_pre_step(const Customer& customer, const BalanceOptions& options,
                        AgeingIntervals& slots, double unaged, CustomerBalance& balance) {
  double payment = customer.minimum_payment();
  double credits = customer.amounts[amount_slot::kPeriodCredits];
  slots[3] += slots[2];
  slots[2] = slots[1];
  slots[1] = 0;
  double older = slots[1] + slots[2] + slots[3];
  double whole = older + slots[0];

  if (customer.billing_letter() == billing_type::kVariable &&
      options.minimum_payment_percentage == 0 &&
      options.zero_rate != ZeroRateRevolving::kAsAnyRate) {
    double due;
    if (options.zero_rate == ZeroRateRevolving::kWholeAmountDue)
      due = slots[0] > payment ? payment + unaged + older : whole + unaged;
    else
      due = slots[0] > payment ? payment : slots[0];
    balance.minimum_due = due;
    slots[1] = due;
    slots[0] -= due;
    return;
  }

  double due = minimum_payment_due(customer, slots[0], options.minimum_payment_percentage);
  balance.minimum_due = due;
  balance.past_due_amount = due + unaged + older - credits;
  balance.past_due = balance.past_due_amount > 0;
  if (balance.past_due) {
    slots[1] = due;
    slots[0] -= due;
  }
}

// "  1001" reads "1001"; a reference of blanks keeps its last one.
void strip_leading_blanks(std::string& reference) {
  size_t first = reference.find_first_not_of(' ');
  if (first == std::string::npos) first = reference.empty() ? 0 : reference.size() - 1;
  reference.erase(0, first);
}

// The entry moves into the new last item, made where it is kept.
void add_item(ChainEntry&& entry, std::vector<BalanceItem>& items) {
  double amount = -entry.ledger_amount();
  int status = entry.type == entry_type::kGeneralJournal ? 0 : std::max(entry.flag, 0);
  // A flag beyond the oldest interval can only be damage; it ages there.
  int age = entry.type == entry_type::kFinanceCharge ? 0 : std::min(status, kOldestInterval);
  items.emplace_back(std::move(entry), amount, status, age, amount);
}

void count_entry(const BalanceItem& item, CustomerBalance& balance, bool& carried) {
  if (item.status > 0) {
    balance.brought_forward += item.amount;
    carried = true;
  } else {
    ++balance.period_entries;
    if (item.entry.type == entry_type::kCashReceipt) {
      ++balance.payment_count;
      balance.payments += item.amount;
    } else {
      ++balance.charge_count;
      balance.charges += item.amount;
    }
  }
}

// Balance forward: a charge goes to interval 0; a credit pays the older
// balances first and only what is left reduces interval 0.
void apply_to_intervals(double amount, AgeingIntervals& slots, double& unaged,
                        const BalanceOptions& options) {
  if (amount >= 0) {
    slots[0] += amount;
    return;
  }
  double left = pay_older_balances(slots, unaged, -amount, options.credits_to_positive_intervals);
  if (left != 0) slots[0] -= left;
}

// The statements owe a revolving customer's finance charge as unaged
// balance: it moves out of interval 0, where the charge put it.
void move_finance_charge_to_unaged(const BalanceItem& item, const Customer& customer,
                                   AgeingIntervals& slots, double& unaged) {
  if (item.entry.type != entry_type::kFinanceCharge || !is_revolving(customer)) return;
  unaged += item.amount;
  slots[0] -= item.amount;
}

// Credit left in an older interval moves to interval 0 with the unaged
// balance, so that only interval 0 can show a credit.
void collect_into_current(AgeingIntervals& slots, double unaged) {
  double credit = 0;
  for (int k = 1; k <= kOldestInterval; ++k) {
    if (slots[k] < 0) {
      credit += slots[k];
      slots[k] = 0;
    }
  }
  slots[0] += unaged + credit;
}

bool is_all_receipt(const BalanceItem& item) {
  return item.entry.type == entry_type::kCashReceipt && item.entry.reference == kAllReference;
}

}  // namespace

bool is_revolving(const Customer& customer) {
  char type = customer.billing_letter();
  return type == billing_type::kFixed || type == billing_type::kVariable;
}

LedgerMethod ledger_method(const CompanyConfig& config) {
  return config.numbers[config_number::kLedgerMethod] == 1 ? LedgerMethod::kOpenItem
                                                           : LedgerMethod::kBalanceForward;
}

BalanceOptions balance_options(const CompanyConfig& config) {
  BalanceOptions options;
  options.method = ledger_method(config);
  options.minimum_payment_percentage = config.numbers[config_number::kMinimumPayment];
  return options;
}

CustomerChain read_customer_chain(const JournalFile& journal, int head, int last_record, int limit,
                                  ZeroAmounts zero_amounts, int expected_entries,
                                  JournalFile::TextReading texts) {
  CustomerChain chain;
  ChainWalk walk(journal, ChainKind::kCustomer, head, last_record, texts);
  // Each entry is read where it is kept; one passed over is read over, and
  // the one read past the limit is dropped again.
  std::vector<ChainEntry>& entries = chain.entries;
  if (head != 0)
    entries.reserve(static_cast<size_t>(std::clamp(expected_entries, 0, kChainEntryLimit)) + 1);
  entries.emplace_back();
  while (walk.next(entries.back())) {
    if (zero_amounts == ZeroAmounts::kPassedOver && entries.back().amount == 0) continue;
    if (static_cast<int>(entries.size()) > limit) {
      chain.over_limit = true;
      break;
    }
    entries.emplace_back();
  }
  entries.pop_back();
  return chain;
}

std::string journal_limit_message(int customer_number) {
  return "C" + std::to_string(customer_number) + " - Journal Limit Exceeded";
}

double minimum_payment_due(const Customer& customer, double current, double percentage) {
  double payment = customer.minimum_payment();
  double smaller = current > payment ? payment : current;
  if (customer.billing_letter() != billing_type::kVariable) return smaller;
  double due = percentage_of(current, percentage, CentRounding::kDown);
  return due < payment ? smaller : due;
}

double pay_older_balances(AgeingIntervals& intervals, double& unaged, double credit,
                          bool positive_only, NegativeUnaged negative_unaged) {
  if (unaged > 0 || negative_unaged == NegativeUnaged::kIntoCredit) {
    unaged -= credit;
    credit = 0;
    if (unaged < 0) {
      credit = -unaged;
      unaged = 0;
    }
  }
  for (int k = kOldestInterval; k >= 1; --k) {
    if (intervals[k] == 0 || (positive_only && intervals[k] < 0)) continue;
    intervals[k] -= credit;
    credit = 0;
    if (intervals[k] < 0) {
      credit = -intervals[k];
      intervals[k] = 0;
    }
  }
  return credit;
}

void match_open_items(std::vector<BalanceItem>& items) {
  std::vector<bool> matched(items.size(), false);
  double all_credit = 0;
  BalanceItem* all_item = nullptr;

  for (size_t i = 0; i < items.size(); ++i) {
    if (matched[i]) continue;
    matched[i] = true;
    if (is_all_receipt(items[i])) {
      all_item = &items[i];
      all_credit += items[i].amount;
      items[i].open = 0;
      continue;
    }
    // The group of item i: every later item of its reference. The balance
    // of the group stays on one item, the one whose amount is the larger.
    const std::string& reference = items[i].entry.reference;
    size_t holder = i;
    double balance = items[holder].open;
    for (size_t j = i + 1; j < items.size(); ++j) {
      double& open_j = items[j].open;
      double& open_holder = items[holder].open;
      if (open_j == 0 || (open_j > 0 && open_holder > 0) || items[j].entry.reference != reference)
        continue;
      matched[j] = true;
      balance += open_j;
      if (open_holder < 0 && open_j < 0) {
        open_holder = 0;
        open_j = balance;
        holder = j;
      } else if (balance == 0) {
        open_holder = 0;
        open_j = 0;
        break;
      } else if (std::fabs(open_holder) > std::fabs(open_j)) {
        open_j = 0;
        open_holder = balance;
      } else {
        open_holder = 0;
        open_j = balance;
        holder = j;
      }
    }
  }

  if (!all_item) return;
  if (all_credit > 0) {
    all_item->open = all_credit;
    return;
  }
  // Receipts for "ALL" pay the open charges in list order.
  for (BalanceItem& item : items) {
    if (item.open <= 0) continue;
    item.open += all_credit;
    all_credit = 0;
    if (item.open < 0) {
      all_credit = item.open;
      item.open = 0;
    }
  }
  if (all_credit != 0) all_item->open = all_credit;
}

namespace {

// By date, entries of one date in chain order. The items are large, so
// their positions are sorted and each item is then moved once to its
// place; a chain already in date order, as most are, is left as it is.
void sort_by_date(std::vector<BalanceItem>& items) {
  auto earlier = [&items](size_t a, size_t b) {
    return std::fabs(items[a].entry.date) < std::fabs(items[b].entry.date);
  };
  bool in_order = true;
  for (size_t k = 1; k < items.size() && in_order; ++k) in_order = !earlier(k, k - 1);
  if (in_order) return;
  std::vector<size_t> order(items.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), earlier);
  std::vector<BalanceItem> sorted;
  sorted.reserve(items.size());
  for (size_t k : order) sorted.push_back(std::move(items[k]));
  items.swap(sorted);
}

}  // namespace

CustomerBalance compute_balance(const Customer& customer, CustomerChain chain,
                                const BalanceOptions& options) {
  bool forward = options.method == LedgerMethod::kBalanceForward;
  CustomerBalance balance;
  balance.over_limit = chain.over_limit;
  AgeingIntervals slots = forward ? recorded_intervals(customer) : AgeingIntervals{};
  double unaged = customer.amounts[amount_slot::kUnaged];

  if (forward && is_revolving(customer))
    revolving_pre_step(customer, options, slots, unaged, balance);
  balance.beginning = forward ? sum_of(slots) + unaged : 0;
  balance.brought_forward = balance.beginning;

  balance.items.reserve(chain.entries.size());
  for (ChainEntry& entry : chain.entries) {
    if (options.strip_reference_blanks) strip_leading_blanks(entry.reference);
    add_item(std::move(entry), balance.items);
  }
  if (options.sort_by_date) sort_by_date(balance.items);

  bool carried = false;
  for (const BalanceItem& item : balance.items) {
    count_entry(item, balance, carried);
    if (!forward) continue;
    apply_to_intervals(item.amount, slots, unaged, options);
    if (options.finance_charges_unaged)
      move_finance_charge_to_unaged(item, customer, slots, unaged);
  }
  balance.has_brought_forward = balance.beginning != 0 || (!forward && carried);

  if (forward) {
    collect_into_current(slots, unaged);
  } else if (!balance.items.empty()) {
    match_open_items(balance.items);
    for (const BalanceItem& item : balance.items) slots[item.age] += item.open;
  }
  balance.intervals = slots;
  balance.unaged = unaged;
  balance.ending = sum_of(slots);
  return balance;
}

}  // namespace arbill
