// The transfer to general accounting: the general-accounting company's
// journal holds, as the last entries the transfer wrote, one line for every
// receivables G/L account whose net amount for the period is not zero, that
// amount, in the order of the account list, and every entry balances. What
// the A/R general ledger (33) gives now is what the transfer carried, unless
// the receivables changed after it.
#include <algorithm>
#include <cmath>

#include "audit/checks.hpp"
#include "balances/account_activity.hpp"
#include "files/ga_journal.hpp"

namespace arbill::audit {

namespace {

struct TransferEntry {
  int record = 0;
  GaJournalEntry entry;
};

// Every entry of the transfer's layout and explanation in the journal's
// records in use, in order; records of the package's own entries are
// stepped over one by one.
std::vector<TransferEntry> transfer_entries(const GaBooks& ga) {
  std::vector<TransferEntry> entries;
  // Item 7 names the last record in use; the file may hold fewer.
  double in_use = ga.status.item(ga_status_item::kLastJournalRecord);
  double in_file = static_cast<double>(ga.journal.size() / ga_journal_layout::kRecordLength);
  int last = static_cast<int>(std::isfinite(in_use) ? std::clamp(in_use, 0.0, in_file) : 0);
  std::string explanation = ga_transfer::explanation();
  for (int record = 1; record <= last;) {
    TransferEntry found;
    int records = 0;
    if (decode_ga_entry(ga.journal, record, last, found.entry, records) &&
        found.entry.explanation == explanation) {
      found.record = record;
      entries.push_back(std::move(found));
      record += records;
    } else {
      ++record;
    }
  }
  return entries;
}

std::string entry_name(const TransferEntry& transfer) {
  return "G/A entry " + std::to_string(transfer.entry.entry_number) + " (record " +
         std::to_string(transfer.record) + ")";
}

struct Line {
  GaJournalLine line;
  std::string where;  // the entry that holds it
};

// The account lines of the entries, each entry's balancing line aside; an
// entry that does not balance is named.
std::vector<Line> account_lines(const std::vector<TransferEntry>& entries, Findings& findings) {
  std::vector<Line> lines;
  for (const TransferEntry& transfer : entries) {
    const std::vector<GaJournalLine>& entry_lines = transfer.entry.lines;
    double sum = 0;
    for (const GaJournalLine& line : entry_lines) sum += line.amount;
    if (sum != 0)
      findings.differs(entry_name(transfer) + ": its lines come to " + money(sum) + ", not 0");
    size_t accounts = entry_lines.size();
    if (accounts > 1 && entry_lines.back().account == ga_transfer::kBalancingAccount) --accounts;
    for (size_t k = 0; k < accounts; ++k) lines.push_back({entry_lines[k], entry_name(transfer)});
  }
  return lines;
}

std::string line_text(const GaJournalLine& line) {
  return "account " + std::to_string(line.account) + " " + money(line.amount);
}

}  // namespace

CheckResult check_transfer(const AuditContext& context) {
  Findings findings(CheckId::kTransfer);
  const AuditBooks& books = context.books;
  if (books.status.item_int(status_item::kTransferFlag) == 0)
    return findings.not_checked("the period has not been transferred");
  std::vector<GaJournalLine> period;
  for (const ListItem<GlAccount>& account : context.accounts) {
    double net = account_net_amount(books.config, books.status, books.journal, account.item);
    double amount = ga_transfer::carried_amount(net);
    if (amount != 0) period.push_back({account.item.number, amount});
  }
  if (period.empty()) return findings.result("the period nets to nothing on every account");

  size_t wanted = (period.size() + ga_transfer::kMostAccountLines - 1) /
                  static_cast<size_t>(ga_transfer::kMostAccountLines);
  std::vector<TransferEntry> entries = transfer_entries(*context.ga);
  if (entries.size() < wanted) {
    findings.differs(
        "the G/A journal holds " +
        counted(static_cast<int>(entries.size()), "transfer entry", "transfer entries") +
        "; the period's " + counted(static_cast<int>(period.size()), "line", "lines") + " make " +
        std::to_string(wanted));
    return findings.result("");
  }
  entries.erase(entries.begin(), entries.end() - static_cast<long>(wanted));
  std::vector<Line> carried = account_lines(entries, findings);
  for (size_t k = 0; k < std::max(carried.size(), period.size()); ++k) {
    if (k < carried.size() && k < period.size() && carried[k].line == period[k]) continue;
    if (k >= carried.size()) {
      findings.differs("the transfer leaves out " + line_text(period[k]) +
                       " of the general ledger (33)");
    } else if (k >= period.size()) {
      findings.differs(carried[k].where + ": " + line_text(carried[k].line) +
                       " is no line of the general ledger (33)");
    } else {
      const GaJournalLine& wanted = period[k];
      findings.differs(
          carried[k].where + ": " + line_text(carried[k].line) +
          " where the general ledger (33) gives " +
          (carried[k].line.account == wanted.account ? money(wanted.amount) : line_text(wanted)));
    }
  }
  return findings.result(counted(static_cast<int>(period.size()), "line", "lines") + " in " +
                         counted(static_cast<int>(wanted), "G/A entry", "G/A entries") +
                         " from record " + std::to_string(entries.front().record) +
                         ", as 33 gives them");
}

}  // namespace arbill::audit
