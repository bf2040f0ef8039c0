// The posted ledger's chains: each customer's and each G/L account's chain,
// from the head its record holds, runs forward through the journal from
// entry to entry, reaches only entries of its own customer or lines of its
// own account, and ends at the tail the record holds; every posted entry
// that names a customer is on that customer's chain, every general-journal
// line on its account's.
#include <algorithm>
#include <functional>

#include "audit/checks.hpp"
#include "files/chains.hpp"

namespace arbill::audit {

namespace {

// Why the item may not be on the chain; empty when it belongs there.
using Refusal = std::function<std::string(const JournalItem&)>;

struct Followed {
  int last = 0;  // the last record of the chain, 0 for none
  bool sound = true;
};

int link_of(const JournalItem& item, ChainKind kind) {
  if (item.type != entry_type::kGeneralJournal) return item.entry.customer_link;
  return kind == ChainKind::kCustomer ? item.line.customer_link : item.line.account_link;
}

class ChainFollower {
 public:
  ChainFollower(const JournalWalk& walk, ChainKind kind, Findings& findings)
      : walk_(walk), kind_(kind), findings_(findings), on_chain_(walk.item_number.size(), false) {}

  // The chain from head, each record it reaches marked; owner names it in
  // a difference ("customer 101").
  Followed follow(int head, const std::string& owner, const Refusal& refusal) {
    Followed followed;
    int previous = 0;
    for (int link = head; link != 0;) {
      std::string problem = link_problem(link, previous, refusal);
      if (!problem.empty()) {
        findings_.differs(owner + ": its chain " + problem);
        followed.sound = false;
        return followed;
      }
      on_chain_[static_cast<size_t>(link)] = true;
      last_chained_ = std::max(last_chained_, link);
      followed.last = previous = link;
      link = link_of(*walk_.item_at(link), kind_);
      ++entries_;
    }
    return followed;
  }

  bool on_chain(int record) const { return on_chain_[static_cast<size_t>(record)]; }
  int last_chained() const { return last_chained_; }
  int entries() const { return entries_; }

 private:
  std::string link_problem(int link, int previous, const Refusal& refusal) const {
    std::string to = "record " + std::to_string(link);
    if (link < 0 || link > walk_.last_record)
      return "links to " + to + ", past the last record in use (" +
             std::to_string(walk_.last_record) + ")";
    const JournalItem* item = walk_.item_at(link);
    if (!item) return "links to " + to + ", where no entry starts";
    if (link <= previous)
      return "goes back from record " + std::to_string(previous) + " to " + to +
             " (a chain runs forward through the journal)";
    std::string refused = refusal(*item);
    if (!refused.empty()) return "reaches " + to + ", " + refused;
    return "";
  }

  const JournalWalk& walk_;
  ChainKind kind_;
  Findings& findings_;
  std::vector<bool> on_chain_;  // by record
  int last_chained_ = 0;
  int entries_ = 0;
};

void check_ends(const std::string& owner, const Followed& followed, int head, int tail,
                Findings& findings) {
  if (!followed.sound) return;
  if (followed.last != tail)
    findings.differs(owner + ": its chain " +
                     (head == 0 ? std::string("is empty")
                                : "ends at record " + std::to_string(followed.last)) +
                     ", its record's chain tail is " + std::to_string(tail));
}

// "4 customers, 8 entries on their chains".
std::string chains_summary(int owners, const char* one, const char* many,
                           const std::string& entries) {
  return counted(owners, one, many) + ", " + entries +
         (owners == 1 ? " on its chain" : " on their chains");
}

// "record 12, an invoice of customer 102".
std::string named(const JournalItem& item) {
  return "record " + std::to_string(item.record) + ", " + item_description(item);
}

// The entries the posting has taken in: every one once the ledger is
// posted; otherwise those up to the last one on a chain, the rest having
// been made since.
bool taken_in(const AuditContext& context, const ChainFollower& chains, int record) {
  return context.posted || record <= chains.last_chained();
}

}  // namespace

CheckResult check_customer_chains(const AuditContext& context) {
  Findings findings(CheckId::kCustomerChains);
  const JournalWalk& walk = context.walk;
  ChainFollower chains(walk, ChainKind::kCustomer, findings);
  std::vector<bool> sound(context.customers.size(), true);
  for (size_t i = 0; i < context.customers.size(); ++i) {
    const Customer& customer = context.customers[i].item;
    int number = customer.number;
    std::string owner = "customer " + std::to_string(number);
    Followed followed = chains.follow(customer.chain_head, owner, [number](const JournalItem& item) {
      bool own = item.type == entry_type::kGeneralJournal
                     ? item.line.has_customer && item.line.customer == number
                     : item.entry.customer == number;
      return own ? std::string() : item_description(item);
    });
    check_ends(owner, followed, customer.chain_head, customer.chain_tail, findings);
    sound[i] = followed.sound;
  }
  for (const JournalItem& item : walk.items) {
    bool names_customer = item.type == entry_type::kGeneralJournal ? item.line.has_customer
                                                                   : item.entry.customer >= 1;
    if (!names_customer || !taken_in(context, chains, item.record)) continue;
    int number = item.type == entry_type::kGeneralJournal ? item.line.customer : item.entry.customer;
    const ListItem<Customer>* customer = context.customer(number);
    if (!customer)
      findings.differs(named(item) + ": the customer is not in the customer list");
    else if (!chains.on_chain(item.record) &&
             sound[static_cast<size_t>(customer - context.customers.data())])
      findings.differs("customer " + std::to_string(number) + ": its chain leaves out " +
                       named(item));
  }
  return findings.passed(chains_summary(static_cast<int>(context.customers.size()), "customer",
                                        "customers", counted(chains.entries(), "entry", "entries")));
}

CheckResult check_account_chains(const AuditContext& context) {
  Findings findings(CheckId::kAccountChains);
  const JournalWalk& walk = context.walk;
  ChainFollower chains(walk, ChainKind::kAccount, findings);
  std::vector<bool> sound(context.accounts.size(), true);
  for (size_t i = 0; i < context.accounts.size(); ++i) {
    const GlAccount& account = context.accounts[i].item;
    int number = account.number;
    std::string owner = "G/L account " + std::to_string(number);
    Followed followed = chains.follow(account.first_line, owner, [number](const JournalItem& item) {
      bool own = item.type == entry_type::kGeneralJournal && item.line.account == number;
      return own ? std::string() : item_description(item);
    });
    check_ends(owner, followed, account.first_line, account.last_line, findings);
    sound[i] = followed.sound;
  }
  for (const JournalItem& item : walk.items) {
    if (item.type != entry_type::kGeneralJournal || !taken_in(context, chains, item.record))
      continue;
    const ListItem<GlAccount>* account = context.account(item.line.account);
    if (!account)
      findings.differs(named(item) + ": the account is not in the G/L account list");
    else if (!chains.on_chain(item.record) &&
             sound[static_cast<size_t>(account - context.accounts.data())])
      findings.differs("G/L account " + std::to_string(item.line.account) +
                       ": its chain leaves out " + named(item));
  }
  return findings.passed(chains_summary(static_cast<int>(context.accounts.size()), "G/L account",
                                        "G/L accounts",
                                        counted(chains.entries(), "journal line", "journal lines")));
}

}  // namespace arbill::audit
