// The journal exported for ledger and hledger, checked by both tools against
// arbill's own reports: for a balance-forward and an open-item company with
// every kind of entry, posted by command 31, every customer's balance that
// either tool sums equals the ending balance the A/R ledger (35) prints, and
// every G/L account's period total the net amount of the A/R general ledger
// (33). The export changes no company file and refuses a company in use.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>

#include "edit_support.hpp"
#include "lock_support.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

constexpr int kReportFile = 4;

// Account and customer number to its amount in cents; amounts of 0 are
// left out, as the tools leave out accounts that come to nothing.
using Totals = std::map<int, int64_t>;

// "1,234.56-", "12" or "-0.5" as cents; nullopt for anything else.
std::optional<int64_t> cents_of(std::string text) {
  size_t start = text.find_first_not_of(' '), end = text.find_last_not_of(' ');
  if (start == std::string::npos) return std::nullopt;
  text = text.substr(start, end - start + 1);
  bool negative = false;
  if (text.back() == '-') {
    negative = true;
    text.pop_back();
  } else if (text.front() == '-') {
    negative = true;
    text.erase(0, 1);
  }
  std::string units, fraction;
  bool point = false;
  for (char c : text) {
    if (c == ',') continue;
    if (c == '.' && !point) {
      point = true;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      (point ? fraction : units) += c;
    } else {
      return std::nullopt;
    }
  }
  if (fraction.size() > 2 || (units.empty() && fraction.empty())) return std::nullopt;
  fraction.resize(2, '0');
  int64_t cents = (units.empty() ? 0 : std::stoll(units)) * 100 + std::stoll(fraction);
  return negative ? -cents : cents;
}

// An amount as both tools show the export's: dollars with two decimals,
// "$-12.34"; nullopt for anything else (an amount shown without its cents).
std::optional<int64_t> tool_cents(const std::string& text) {
  if (text.size() < 4 || text[0] != '$' || text.find('.') != text.size() - 3) return std::nullopt;
  return cents_of(text.substr(1));
}

int leading_number(const std::string& text) {
  size_t digits = 0;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  return digits == 0 ? -1 : std::stoi(text.substr(0, digits));
}

void add_total(Totals& totals, int key, int64_t cents) {
  if (cents != 0) totals[key] = cents;
}

// The lines of the report file from the first that holds title.
std::vector<std::string> report_from(const std::vector<std::string>& lines,
                                     const std::string& title) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find_first_not_of(' ') != std::string::npos &&
        lines[i].substr(lines[i].find_first_not_of(' ')) == title)
      return {lines.begin() + static_cast<long>(i), lines.end()};
  return {};
}

// The A/R general ledger: each account's balance line, the amount alone
// ending at column 70, up to the totals.
Totals printed_period_totals(const std::vector<std::string>& report) {
  Totals totals;
  int account = -1;
  for (const std::string& line : report_from(report, "Accounts Receivable General Ledger")) {
    if (line.rfind("     Totals", 0) == 0) break;
    if (leading_number(line) >= 0) account = leading_number(line);
    if (line.size() >= 70 && line.find_first_not_of(' ') >= 56)
      if (std::optional<int64_t> cents = cents_of(line.substr(56, 14)))
        add_total(totals, account, *cents);
  }
  return totals;
}

// The A/R ledger: each customer's ending balance ending at column 74, on
// the last line of its lines, up to the summary page.
Totals printed_balances(const std::vector<std::string>& report) {
  Totals balances;
  int customer = -1;
  for (const std::string& line : report_from(report, "Accounts Receivable Ledger")) {
    if (line.find("S u m m a r y") != std::string::npos) break;
    if (leading_number(line) >= 0) customer = leading_number(line);
    if (line.size() >= 74)
      if (std::optional<int64_t> cents = cents_of(line.substr(59, 15)))
        add_total(balances, customer, *cents);
  }
  return balances;
}

struct Command {
  int status = -1;
  std::string out;
};

Command run_command(const std::string& command) {
  Command result;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    result.out.append(buffer, got);
  int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

bool installed(const std::string& tool) {
  return run_command("command -v " + tool + " >/dev/null").status == 0;
}

// An account of the tool's balance report: "1100 Accounts Receivable:101
// Baker Hardware" and its amount.
struct ToolLine {
  std::string account;
  int64_t cents;
};

// The tool's balances: with depth_one the accounts of depth 1 (the G/L
// accounts), each with its sub-accounts; otherwise every account that
// takes postings with its own total. query may leave transactions out.
std::vector<ToolLine> tool_balances(const std::string& tool, const std::string& journal,
                                    bool depth_one, const std::string& query) {
  std::string command = tool == "ledger"
                            ? "ledger -f '" + journal + "' balance --no-total --format " +
                                  "'%(account)\\t%(display_total)\\n'" +
                                  (depth_one ? " --depth 1" : " --flat")
                            : "hledger -f '" + journal + "' balance --no-total -O csv" +
                                  (depth_one ? " --depth 1" : "");
  if (!query.empty()) command += " " + query;
  Command run = run_command(command);
  EXPECT_EQ(run.status, 0) << command << "\n" << run.out;
  std::vector<ToolLine> lines;
  size_t start = 0;
  for (size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = run.out.substr(start, end - start);
    std::string account, amount;
    if (tool == "ledger") {
      size_t tab = line.find('\t');
      if (tab == std::string::npos) continue;
      account = line.substr(0, tab);
      amount = line.substr(tab + 1);
    } else {
      // "account","balance" quoted; the header row names the columns.
      size_t middle = line.find("\",\"");
      if (line.size() < 5 || middle == std::string::npos) continue;
      account = line.substr(1, middle - 1);
      amount = line.substr(middle + 3, line.size() - middle - 4);
      if (account == "account") continue;
    }
    std::optional<int64_t> cents = tool_cents(amount);
    EXPECT_TRUE(cents) << tool << ": " << line;
    if (cents) lines.push_back({account, *cents});
  }
  return lines;
}

// The amount the tool's plain balance report shows beside the account,
// blanks around it removed; "" when the account is not shown.
std::string shown_balance(const std::string& tool, const std::string& journal,
                          const std::string& account) {
  Command run =
      run_command(tool + " -f '" + journal + "' balance" + (tool == "ledger" ? " --flat" : ""));
  EXPECT_EQ(run.status, 0) << tool << "\n" << run.out;
  size_t end = run.out.find("  " + account + "\n");
  if (end == std::string::npos) return "";
  size_t start = run.out.rfind('\n', end);
  start = start == std::string::npos ? 0 : start + 1;
  std::string amount = run.out.substr(start, end - start);
  return amount.substr(std::min(amount.find_first_not_of(' '), amount.size()));
}

struct ToolTotals {
  Totals balances;       // customers, under the receivables account
  Totals period_totals;  // G/L accounts, what is brought forward left out
};

ToolTotals tool_totals(const std::string& tool, const std::string& journal) {
  ToolTotals totals;
  const std::string receivables = "1100 Accounts Receivable:";
  for (const ToolLine& line : tool_balances(tool, journal, false, ""))
    if (line.account.rfind(receivables, 0) == 0)
      add_total(totals.balances, leading_number(line.account.substr(receivables.size())),
                line.cents);
  std::string without = tool == "ledger" ? "not %brought-forward" : "not:tag:brought-forward";
  for (const ToolLine& line : tool_balances(tool, journal, true, without))
    add_total(totals.period_totals, leading_number(line.account), line.cents);
  return totals;
}

struct MethodCase {
  const char* name;
  bool open_item;
};

void PrintTo(const MethodCase& c, std::ostream* os) { *os << c.name; }

class LedgerExport : public ::testing::TestWithParam<MethodCase> {
 protected:
  LedgerExport() : company(installation) {}
  void SetUp() override { write_system_config(installation, kReportFile); }

  ToolResult export_to(const std::string& file) {
    return run_tool(installation, {"export", "--drive-dir", installation.drive_dir('C'), "--code",
                                   "ACME01", "--ledger", installation.path(file)});
  }

  TestInstallation installation{posting_conf()};
  PostingCompany company;
};

TEST_P(LedgerExport, BothToolsSumWhatTheLedgersPrint) {
  for (const char* tool : {"ledger", "hledger"})
    ASSERT_TRUE(installed(tool)) << tool << " is not installed: scripts/install-deps installs it";
  add_books_of_every_kind(company, GetParam().open_item);
  company.write();
  ASSERT_EQ(installation.run(run_queue_keys({"31"})).status, 3);
  RunResult printed = installation.run(run_queue_keys({"33", "35"}));
  ASSERT_EQ(printed.status, 3) << all_snaps(printed);
  std::vector<std::string> report =
      report_lines(installation.read_text(company.host_file(CompanyFileKind::kReport)));
  Totals period_totals = printed_period_totals(report);
  Totals balances = printed_balances(report);
  // What the reports print, as the scenarios of the reports work it out.
  EXPECT_EQ(period_totals.at(1100), 7250);
  EXPECT_EQ(period_totals.at(4500), -150);
  EXPECT_EQ(balances.at(101), GetParam().open_item ? 3550 : 22050);

  std::vector<std::vector<uint8_t>> before = data_file_bytes(company);
  ToolResult exported = export_to("books.journal");
  ASSERT_EQ(exported.status, 0) << exported.errors;
  EXPECT_EQ(exported.out, "exported 8 journal entries (and 1 void invoice as comments) to " +
                              installation.path("books.journal") + "\n");
  expect_data_files_unchanged(company, before);
  EXPECT_FALSE(installation.exists(company.host_file(CompanyFileKind::kLock)));

  std::string journal = installation.read_text("books.journal");
  EXPECT_NE(journal.find("\n; 1986-01-05 (1003) Void invoice\n"), std::string::npos) << journal;
  EXPECT_NE(journal.find("    1100 Accounts Receivable:102 Carter, Supply Co  "), std::string::npos)
      << journal;
  for (const char* tool : {"ledger", "hledger"}) {
    ToolTotals summed = tool_totals(tool, installation.path("books.journal"));
    EXPECT_EQ(summed.balances, balances) << tool << "\n" << journal;
    EXPECT_EQ(summed.period_totals, period_totals) << tool << "\n" << journal;
    // Shown as a user reads it: every amount with its cents.
    EXPECT_EQ(shown_balance(tool, installation.path("books.journal"),
                            "1100 Accounts Receivable:101 Baker Hardware"),
              GetParam().open_item ? "$35.50" : "$220.50")
        << tool;
    EXPECT_EQ(shown_balance(tool, installation.path("books.journal"), "4100 Service- Labour"),
              "$-32.00")
        << tool;
  }
}

INSTANTIATE_TEST_SUITE_P(Methods, LedgerExport,
                         ::testing::Values(MethodCase{"BalanceForward", false},
                                           MethodCase{"OpenItem", true}),
                         [](const ::testing::TestParamInfo<MethodCase>& info) {
                           return info.param.name;
                         });

// A company in use, a journal that cannot be read, a company that is not
// there: nothing is written and no lock is left behind.
TEST_F(LedgerExport, RefusesWhatItCannotExportAndWritesNothing) {
  add_books_of_every_kind(company, false);
  // After the January journal, an invoice of a day February does not have.
  company.add_invoice(860230, true, 101, "1005", {{4000, 100}});
  company.write();
  std::string drive = installation.drive_dir('C');
  std::string lock = company.host_file(CompanyFileKind::kLock);

  {
    CompanyHeldElsewhere session(drive, "ACME01");
    ToolResult locked = export_to("books.journal");
    EXPECT_EQ(locked.status, 4);
    EXPECT_EQ(locked.errors,
              "arbill export: company ACME01 is in use (a session or a tool holds it); nothing "
              "exported\n");
    EXPECT_FALSE(installation.exists("books.journal"));
  }

  ToolResult missing = run_tool(installation, {"export", "--drive-dir", drive, "--code", "NONE01",
                                               "--ledger", installation.path("books.journal")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.errors, "arbill export: no company NONE01 in " + drive + "\n");
  EXPECT_FALSE(installation.exists("disks/c/A-NONE01.LOK"));

  ToolResult import = run_tool(installation, {"import", "--drive-dir", drive, "--code", "ACME01",
                                              "--ledger", installation.path("books.journal")});
  EXPECT_EQ(import.status, 1);

  std::vector<std::vector<uint8_t>> before = data_file_bytes(company);
  ToolResult unreadable = export_to("books.journal");
  EXPECT_EQ(unreadable.status, 4);
  EXPECT_EQ(unreadable.errors,
            "arbill export: the journal of company ACME01 cannot be exported: record 47: the "
            "journal is damaged here\n");
  EXPECT_FALSE(installation.exists("books.journal"));
  EXPECT_FALSE(installation.exists(lock));
  expect_data_files_unchanged(company, before);
}

// Edit Accounts item 8 writes the same journal to the data drive, under the
// file-name rule of the CSV export.
TEST_F(LedgerExport, TheEditScreenWritesTheJournalTheToolWrites) {
  add_books_of_every_kind(company, false);
  company.write();
  RunResult run =
      installation.run(edit_accounts_keys("SECRET") +
                       "8{ENTER}A*B{ENTER}{SNAP}{ENTER}{ENTER}{ENTER}{SNAP}{ENTER}{F1}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_GE(run.snaps.size(), 2u) << all_snaps(run);
  EXPECT_EQ(run.snaps[0].row(4), centred(" Export Ledger Journal ")) << run.snaps[0].text();
  EXPECT_EQ(message_of(run.snaps[0]), "Error: Invalid File Name");
  EXPECT_EQ(run.snaps[1].at(10, 36, 12), "ACME01.LED  ");
  EXPECT_EQ(run.snaps[1].at(16, 10, 60),
            "Exported 8 journal entries and 1 void invoice as comments.  ")
      << run.snaps[1].text();

  ASSERT_EQ(export_to("books.journal").status, 0);
  EXPECT_EQ(installation.read_text("disks/c/ACME01.LED"), installation.read_text("books.journal"));
}

}  // namespace
}  // namespace arbill::e2e
