// The receivables reconcile: what the customers owe at the end of the
// period, as the A/R ledger (35) adds it up, equals the ageing's total (36),
// the receivables control account's balance as the A/R general ledger (33)
// works out the period on it, with the balances brought forward, and the
// control account with its customers' accounts in the ledger export.
#include "audit/checks.hpp"
#include "balances/account_activity.hpp"
#include "balances/ageing_summary.hpp"
#include "balances/customer_balance.hpp"
#include "files/value_checks.hpp"
#include "ledger_export/ledger_journal.hpp"

namespace arbill::audit {

namespace {

struct Receivables {
  LedgerTotals ledger;  // 35
  LedgerTotals ageing;  // 36
};

// Each chain is read once; the ledger and the ageing work out their
// balances from it with their own options. Neither prints a text, so none
// is read.
Receivables customer_balances(const AuditContext& context, Findings& findings) {
  const AuditBooks& books = context.books;
  BalanceOptions ledger = balance_options(books.config);
  ledger.sort_by_date = true;
  BalanceOptions ageing = balance_options(books.config);
  Receivables totals;
  for (const ListItem<Customer>& listed : context.customers) {
    const Customer& customer = listed.item;
    CustomerChain chain = read_customer_chain(
        books.journal, customer.chain_head, context.walk.last_record, kChainEntryLimit,
        ZeroAmounts::kTaken, customer.counters[counter_slot::kChainEntries],
        JournalFile::TextReading::kChecked);
    if (chain.over_limit)
      findings.differs("customer " + std::to_string(customer.number) +
                       ": its chain holds more than the " + std::to_string(kChainEntryLimit) +
                       " entries 35 and 36 count");
    CustomerChain copy = chain;
    totals.ledger.add(compute_balance(customer, std::move(copy), ledger));
    totals.ageing.add(compute_balance(customer, std::move(chain), ageing));
  }
  return totals;
}

double ageing_total(const LedgerTotals& totals) {
  double sum = 0;
  for (double interval : totals.intervals) sum += interval;
  return sum;
}

// Configuration number 5; a number that is no account number names none.
int receivables_account(const CompanyConfig& config) {
  double number = config.numbers[config_number::kReceivables];
  return value_check::whole_in(number, 0, value_check::kLargestRecord) ? static_cast<int>(number)
                                                                       : 0;
}

// The period on the control account, as the A/R general ledger prints it.
double control_account_period(const AuditContext& context) {
  const ListItem<GlAccount>* account = context.account(receivables_account(context.books.config));
  if (!account) return 0;
  return account_net_amount(context.books.config, context.books.status, context.books.journal,
                            account->item);
}

// The export of the books as they are read; the problem that keeps it from
// being written, when there is one.
ledger_export::JournalExport ledger_export_of(const AuditContext& context) {
  const AuditBooks& books = context.books;
  ledger_export::LedgerBooks ledger;
  ledger.code = books.code;
  ledger.config = books.config;
  ledger.status = books.status;
  for (const ListItem<GlAccount>& account : context.accounts)
    ledger.accounts.push_back(account.item);
  for (const ListItem<Customer>& customer : context.customers)
    ledger.customers.push_back(customer.item);
  ledger.journal.load(books.journal.records() > 0
                          ? std::vector<uint8_t>(books.journal.record(1),
                                                 books.journal.record(1) +
                                                     static_cast<size_t>(books.journal.records()) *
                                                         journal_layout::kRecordLength)
                          : std::vector<uint8_t>());
  return ledger_export::write_journal(ledger, ledger_export::ExportText::kSummedOnly);
}

}  // namespace

CheckResult check_receivables(const AuditContext& context) {
  Findings findings(CheckId::kReceivables);
  const AuditBooks& books = context.books;
  int control = receivables_account(books.config);
  Receivables balances = customer_balances(context, findings);
  int64_t owed = cents_of(balances.ledger.ending());
  int64_t aged = cents_of(ageing_total(balances.ageing));
  int64_t brought_forward = cents_of(balances.ledger.brought_forward);
  int64_t general_ledger = brought_forward + cents_of(control_account_period(context));
  // "account 1100", as the A/R general ledger names it.
  std::string account = "account " + std::to_string(control);
  if (control == 0)
    account += " (not configured)";
  else if (!context.account(control))
    account += " (no G/L account)";
  findings.figure("ledger", owed);
  findings.figure("ageing", aged);
  findings.figure("control account", general_ledger);

  auto against = [&](const std::string& figure, int64_t cents) {
    if (cents != owed)
      findings.differs(figure + " comes to " + money(cents) + ", the ledger (35) to " +
                       money(owed));
  };
  against("the ageing (36)", aged);
  against(account + " (33, with " + money(brought_forward) + " brought forward)", general_ledger);
  std::string owing = money(owed) + " owed: 35, 36, " + account + " (33)";
  if (!context.posted)
    return findings.result(owing +
                           " agree; the export, which holds the entries not yet posted, "
                           "is left aside");
  ledger_export::JournalExport ledger = ledger_export_of(context);
  if (!ledger.problem.empty()) {
    findings.differs("the ledger export cannot be written: " + ledger.problem);
  } else {
    findings.figure("ledger export", ledger.receivables);
    against(account + " in the ledger export", ledger.receivables);
  }
  return findings.result(owing + ", export agree");
}

}  // namespace arbill::audit
