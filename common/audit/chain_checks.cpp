// The posted ledger's chains: each customer's and each G/L account's chain,
// from the head its record holds, runs forward through the journal from
// entry to entry, reaches only entries of its own customer or lines of its
// own account, and ends at the tail the record holds; every posted entry
// that names a customer is on that customer's chain, every general-journal
// line on its account's.
#include <algorithm>
#include <functional>
#include <optional>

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
    findings.differs(
        owner + ": its chain " +
        (head == 0 ? std::string("is empty") : "ends at record " + std::to_string(followed.last)) +
        ", its record's chain tail is " + std::to_string(tail));
}

// What tells the chains of one kind apart: whose they are, where their
// records keep the head and tail, and which items belong to them.
template <typename Owner>
struct ChainRule {
  CheckId check;
  ChainKind kind;
  const char* owner;   // "customer"
  const char* owners;  // "customers"
  const char* list;    // "customer list"
  const char* entry;   // "entry"
  const char* entries;
  int (*number)(const Owner&);
  int (*head)(const Owner&);
  int (*tail)(const Owner&);
  // The owner an item belongs on the chain of; none for an item of no
  // chain of this kind.
  std::optional<int> (*owner_of)(const JournalItem&);
  const ListItem<Owner>* (AuditContext::*find)(int) const;
  const std::vector<ListItem<Owner>> AuditContext::*items;
};

// Types 2-4 naming a customer (cash sales and void invoices name none) and
// general-journal lines with one.
std::optional<int> customer_of(const JournalItem& item) {
  if (item.type == entry_type::kGeneralJournal) {
    if (item.line.has_customer) return item.line.customer;
  } else if (item.entry.customer >= 1) {
    return item.entry.customer;
  }
  return std::nullopt;
}

std::optional<int> account_of(const JournalItem& item) {
  if (item.type == entry_type::kGeneralJournal) return item.line.account;
  return std::nullopt;
}

const ChainRule<Customer> kCustomerChains = {
    CheckId::kCustomerChains,
    ChainKind::kCustomer,
    "customer",
    "customers",
    "customer list",
    "entry",
    "entries",
    [](const Customer& customer) { return customer.number; },
    [](const Customer& customer) { return customer.chain_head; },
    [](const Customer& customer) { return customer.chain_tail; },
    customer_of,
    &AuditContext::customer,
    &AuditContext::customers,
};

const ChainRule<GlAccount> kAccountChains = {
    CheckId::kAccountChains,
    ChainKind::kAccount,
    "G/L account",
    "G/L accounts",
    "G/L account list",
    "journal line",
    "journal lines",
    [](const GlAccount& account) { return account.number; },
    [](const GlAccount& account) { return account.first_line; },
    [](const GlAccount& account) { return account.last_line; },
    account_of,
    &AuditContext::account,
    &AuditContext::accounts,
};

// "record 12, an invoice of customer 102".
std::string named(const JournalItem& item) {
  return "record " + std::to_string(item.record) + ", " + item_description(item);
}

// Every owner's chain followed from its head to its tail, then every item
// the posting has taken in looked for on its owner's chain: every one once
// the ledger is posted, otherwise those up to the last one on a chain, the
// rest having been made since.
template <typename Owner>
CheckResult check_chains(const AuditContext& context, const ChainRule<Owner>& rule) {
  Findings findings(rule.check);
  const JournalWalk& walk = context.walk;
  const std::vector<ListItem<Owner>>& owners = context.*rule.items;
  ChainFollower chains(walk, rule.kind, findings);
  std::vector<bool> sound(owners.size(), true);
  for (size_t i = 0; i < owners.size(); ++i) {
    const Owner& owner = owners[i].item;
    int number = rule.number(owner);
    std::string name = std::string(rule.owner) + " " + std::to_string(number);
    Followed followed =
        chains.follow(rule.head(owner), name, [&rule, number](const JournalItem& item) {
          return rule.owner_of(item) == number ? std::string() : item_description(item);
        });
    check_ends(name, followed, rule.head(owner), rule.tail(owner), findings);
    sound[i] = followed.sound;
  }
  for (const JournalItem& item : walk.items) {
    std::optional<int> of = rule.owner_of(item);
    if (!of || !(context.posted || item.record <= chains.last_chained())) continue;
    int number = *of;
    const ListItem<Owner>* owner = (context.*rule.find)(number);
    if (!owner)
      findings.differs(named(item) + ": the " + rule.owner + " is not in the " + rule.list);
    else if (!chains.on_chain(item.record) && sound[static_cast<size_t>(owner - owners.data())])
      findings.differs(std::string(rule.owner) + " " + std::to_string(number) +
                       ": its chain leaves out " + named(item));
  }
  int count = static_cast<int>(owners.size());
  return findings.result(counted(count, rule.owner, rule.owners) + ", " +
                         counted(chains.entries(), rule.entry, rule.entries) +
                         (count == 1 ? " on its chain" : " on their chains"));
}

}  // namespace

CheckResult check_customer_chains(const AuditContext& context) {
  return check_chains(context, kCustomerChains);
}

CheckResult check_account_chains(const AuditContext& context) {
  return check_chains(context, kAccountChains);
}

}  // namespace arbill::audit
