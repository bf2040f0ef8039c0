// arbill audit on companies posted (and transferred) by the real programs:
// a clean company of either ledger method passes every check, each damage
// done to its files afterwards fails the one check that names it, with the
// customer, entry or record named, and the tool reads the company under its
// lock, changes nothing and says why when it cannot read it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "codec.hpp"
#include "edit_support.hpp"
#include "ga_company.hpp"
#include "lock_support.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

namespace fs = std::filesystem;

// Exit statuses.
constexpr int kPassed = 0;
constexpr int kUsage = 1;
constexpr int kUnreadable = 2;
constexpr int kDiffers = 3;

// The company of every kind of entry (posting_company.hpp), configured for
// the transfer. Customer 101's chain: records 1, 16, 30, 34, 44; customer
// 102's: 12, 19, 41. Journal entry 1 (record 19) is 1100 7.00 for customer
// 102 and 4100 -7.00 (its account record 25).
void add_books(PostingCompany& company, bool open_item) {
  add_books_of_every_kind(company, open_item);
  company.config().numbers[config_number::kTransfer] = 1;
}

// An open-item company keeps in its index every invoice, cash sale, void
// invoice, carried item and finance charge, in journal order.
void keep_index(PostingCompany& company) {
  company.config().numbers[config_number::kKeepIndex] = 1;
  for (const auto& [invoice, customer] : std::vector<std::pair<const char*, int>>{
           {"1001", 101}, {"1002", 0}, {"1003", -1}, {"1004", 102}, {"0999", 102}, {"F/C101", 101}})
    company.add_index_record(invoice, customer);
}

// The finance-charge caution passed with GO, the general-accounting company
// on drive C under the company's code.
const std::string kTransferKeys = "GO{ENTER}C{ENTER}{ENTER}{ENTER}";

// The report's lines by check: the outcome and what follows it, and the
// further differences beneath.
struct CheckLine {
  std::string outcome;  // "passed", "differs", "not checked"
  std::vector<std::string> texts;
};
std::map<std::string, CheckLine> report_lines_of(const std::string& out) {
  std::map<std::string, CheckLine> checks;
  CheckLine* last = nullptr;
  size_t start = out.find('\n') + 1;  // after the heading
  for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = out.substr(start, end - start);
    size_t name_end = line.find("  ");
    if (line.rfind("  ", 0) == 0 && last) {
      last->texts.push_back(line.substr(line.find_first_not_of(' ')));
      continue;
    }
    if (name_end == std::string::npos) continue;  // the last line
    std::string rest = line.substr(line.find_first_not_of(' ', name_end));
    CheckLine check;
    for (const char* outcome : {"passed", "differs", "not checked"})
      if (rest.rfind(outcome, 0) == 0) check.outcome = outcome;
    size_t colon = rest.find(": ");
    if (colon != std::string::npos) check.texts.push_back(rest.substr(colon + 2));
    last = &(checks[line.substr(0, name_end)] = check);
  }
  return checks;
}

class SupervisorAudit : public ::testing::Test {
 protected:
  SupervisorAudit() : company(installation) {}
  void SetUp() override { write_system_config(installation, 0); }

  void write_and_post() {
    company.write();
    RunResult posted = installation.run(run_queue_keys({"31"}));
    ASSERT_EQ(posted.status, 3) << all_snaps(posted);
  }
  void transfer() {
    ga.accounts = {1000, 1100, 4000, 4100, 4500, 4900};
    ga.write(installation);
    RunResult run = installation.run(run_queue_keys({"51"}) + kTransferKeys);
    ASSERT_EQ(run.status, 3) << all_snaps(run);
    ASSERT_EQ(company.read_status_file().item_int(status_item::kTransferFlag), 1);
  }
  ToolResult audit(std::vector<std::string> options = {}) {
    std::vector<std::string> args = {"audit", "--drive-dir", installation.drive_dir('C'), "--code",
                                     "acme01"};
    args.insert(args.end(), options.begin(), options.end());
    return run_tool(installation, args);
  }

  TestInstallation installation{menu_conf("shared_data = 1\n")};
  PostingCompany company;
  GaCompany ga;
};

// The checks of a report, with the general-accounting company or without.
std::vector<std::string> check_names(bool with_transfer) {
  std::vector<std::string> names = {"account chains",  "balanced entries", "customer chains",
                                    "customer totals", "directory",        "invoice index",
                                    "journal",         "period totals",    "receivables"};
  if (with_transfer) names.push_back("transfer to G/A");
  return names;
}

std::vector<std::string> names_of(const std::map<std::string, CheckLine>& checks) {
  std::vector<std::string> names;
  for (const auto& entry : checks) names.push_back(entry.first);
  return names;
}

// Every check of the report passes, or is not made for the reason given.
void expect_passed(const ToolResult& result, const std::map<std::string, std::string>& not_made,
                   const std::string& what, bool with_transfer = false) {
  EXPECT_EQ(result.status, kPassed) << what << "\n" << result.out << result.errors;
  std::map<std::string, CheckLine> checks = report_lines_of(result.out);
  EXPECT_EQ(names_of(checks), check_names(with_transfer)) << what << "\n" << result.out;
  for (const auto& [name, check] : checks) {
    auto reason = not_made.find(name);
    if (reason == not_made.end()) {
      EXPECT_EQ(check.outcome, "passed") << what << ": " << name << "\n" << result.out;
    } else {
      EXPECT_EQ(check.outcome, "not checked") << what << ": " << name;
      EXPECT_EQ(check.texts, std::vector<std::string>{reason->second}) << what << ": " << name;
    }
  }
  EXPECT_EQ(result.out.substr(result.out.rfind('\n', result.out.size() - 2) + 1),
            "Every check passed.\n")
      << what;
}

const std::map<std::string, std::string> kNoIndexNoTransfer = {
    {"invoice index", "the company keeps no invoice index"}};

TEST_F(SupervisorAudit, ABalanceForwardCompanyPassesEveryCheck) {
  add_books(company, false);
  ASSERT_NO_FATAL_FAILURE(write_and_post());
  std::vector<std::vector<uint8_t>> before = data_file_bytes(company);
  ToolResult result = audit();
  expect_passed(result, kNoIndexNoTransfer, "balance forward");
  EXPECT_EQ(result.out.substr(0, result.out.find('\n')), "Audit of company ACME01 on drive C");
  // 101 owes 185.00 brought forward and 35.50 of the period, 102 90.00 and
  // 45.00 (its carried invoice among it), 103 12.00.
  EXPECT_EQ(report_lines_of(result.out)["receivables"].texts,
            std::vector<std::string>{"367.50 owed: 35, 36, account 1100 (33), export agree"});
  expect_data_files_unchanged(company, before);
  EXPECT_FALSE(installation.exists(company.host_file(CompanyFileKind::kLock)));
}

// Revolving customers of billing types F and V, whose balance forward is
// aged before the period's entries, and a finance charge.
TEST_F(SupervisorAudit, RevolvingCustomersReconcile) {
  add_balance_forward_journal(company);
  ASSERT_NO_FATAL_FAILURE(write_and_post());
  expect_passed(audit(), kNoIndexNoTransfer, "revolving customers");
}

TEST_F(SupervisorAudit, ATransferredOpenItemCompanyWithItsIndexPassesEveryCheck) {
  add_books(company, true);
  keep_index(company);
  ASSERT_NO_FATAL_FAILURE(write_and_post());
  ASSERT_NO_FATAL_FAILURE(transfer());
  ToolResult result = audit({"--ga"});
  expect_passed(result, {}, "open item", true);
  std::map<std::string, CheckLine> checks = report_lines_of(result.out);
  EXPECT_EQ(checks["invoice index"].texts,
            std::vector<std::string>{"6 records, one for each invoice of the journal"});
  EXPECT_EQ(checks["transfer to G/A"].texts,
            std::vector<std::string>{"5 lines in 1 G/A entry from record 11, as 33 gives them"});
}

// A company just made, and one whose entries are not posted yet: nothing
// to prove is no difference.
TEST_F(SupervisorAudit, ANewCompanyAndEntriesNotYetPostedPass) {
  make_company(installation);
  expect_passed(audit(), kNoIndexNoTransfer, "a new company");

  add_books(company, false);
  ASSERT_NO_FATAL_FAILURE(write_and_post());
  ASSERT_NO_FATAL_FAILURE(transfer());
  // February's first invoice, entered after the posting and the transfer.
  JournalFile journal = company.read_journal();
  CompanyStatus status = company.read_status_file();
  NewEntry invoice;
  invoice.date = 860203;
  invoice.first_of_batch = true;
  invoice.customer = 103;
  invoice.invoice = "1005";
  invoice.lines = {{4000, -2500}};
  ASSERT_EQ(journal.append_entry(invoice, status), 0);
  ASSERT_EQ(commit_files(journal), 0);
  ASSERT_EQ(write_status(company.file(CompanyFileKind::kStatus), status), 0);

  ToolResult result = audit({"--ga"});
  std::map<std::string, std::string> not_made = kNoIndexNoTransfer;
  not_made["period totals"] = "entries were made since the last posting (31)";
  expect_passed(result, not_made, "an invoice not yet posted", true);
  EXPECT_EQ(report_lines_of(result.out)["receivables"].texts,
            std::vector<std::string>{"367.50 owed: 35, 36, account 1100 (33) agree; the export, "
                                     "which holds the entries not yet posted, is left aside"});
}

// A customer with more entries than the A/R ledger and the ageing take in
// (posting links them all and says so): the reports' balance of it is not
// what the control account holds, and the audit names the customer.
TEST_F(SupervisorAudit, AChainBeyondTheReportsLimitIsNamed) {
  add_books(company, false);
  for (int k = 0; k < 602; ++k) company.add_receipt(860201, k == 0, 104, "", {{1000, 100}});
  company.write();
  // The posting's message for the chain waits for a key.
  RunResult posted = installation.run(run_queue_keys({"31"}) + "{ENTER}");
  ASSERT_EQ(posted.status, 3) << all_snaps(posted);
  ToolResult result = audit();
  EXPECT_EQ(result.status, kDiffers) << result.out;
  // 602 receipts of 1.00; the reports count 601 of them. Brought forward:
  // 287.00 of the customer records and the invoice carried for 102, 8.00.
  EXPECT_EQ(report_lines_of(result.out)["receivables"].texts,
            (std::vector<std::string>{
                "customer 104: its chain holds more than the 601 entries 35 and 36 count",
                "account 1100 (33, with 295.00 brought forward) comes to 234.50-, the ledger (35) "
                "to 233.50-",
                "account 1100 in the ledger export comes to 234.50-, the ledger (35) to 233.50-"}))
      << result.out;
}

// ---- damaged companies ----

// The data drive's files, put back before each damage.
std::map<std::string, std::vector<uint8_t>> drive_files(const TestInstallation& installation) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& entry : fs::directory_iterator(installation.drive_dir('C')))
    files[entry.path().filename().string()] =
        installation.read_bytes("disks/c/" + entry.path().filename().string());
  return files;
}

struct Damage {
  const char* name;
  // Changes the bytes of the drive's files.
  std::function<void(std::map<std::string, std::vector<uint8_t>>&)> apply;
  const char* check;
  std::vector<std::string> differences;
  // Audited with the general-accounting company (--ga).
  bool with_transfer = true;
};

void put_mbf8_at(std::vector<uint8_t>& bytes, size_t offset, double value) {
  put_mbf8(bytes.data() + offset, value);
}

// The journal, its record r at offset 10 (r - 1).
size_t journal_offset(int record, int offset) {
  return 10 * static_cast<size_t>(record - 1) + offset;
}

// Customer 101's pair is the first of the file; slot 7 at byte 38 + 7 x 6 of
// its second record.
void add_to_period_credits(std::vector<uint8_t>& customers, double cents) {
  CustomerRecords records;
  std::copy_n(customers.begin(), 108, records.first.begin());
  std::copy_n(customers.begin() + 108, 108, records.second.begin());
  Customer customer = decode_customer(records);
  customer.amounts[amount_slot::kPeriodCredits] += cents;
  CustomerRecords changed = encode_customer(customer);
  std::copy(changed.second.begin(), changed.second.end(), customers.begin() + 108);
}

std::vector<std::string> status_text_with(
    const std::vector<uint8_t>& bytes,
    const std::function<void(std::vector<std::string>&)>& change) {
  std::vector<std::string> lines;
  std::string text(bytes.begin(), bytes.end());
  for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
       start = end + 2)
    lines.push_back(text.substr(start, end - start));
  change(lines);
  return lines;
}

std::vector<uint8_t> bytes_of_lines(const std::vector<std::string>& lines) {
  std::string text = dos::crlf_text(lines);
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Status lines: N (15), items 1-15, bounds 0-6, totals 0-4.
constexpr size_t kItemLine = 0;  // item n is line n
constexpr size_t kFirstTotalLine = 1 + 15 + 7;

const Damage kDamages[] = {
    {"a customer's period credits",
     [](auto& files) { add_to_period_credits(files["A-ACME01.CL"], 10000); },
     "customer totals",
     {"customer 101, period credits (slot 7): 143.00 in its record, 43.00 in its chain"}},
    {"a line of a journal entry",
     [](auto& files) { put_mbf8_at(files["A-ACME01.J"], journal_offset(25, 2), -800); },
     "balanced entries",
     {"journal entry 1 (record 19): its lines come to 1.00 more credit than debit"},
     // The transfer carried the line as it was: it would differ too.
     false},
    {"a chain link to another customer's entry",
     [](auto& files) { put_int16(files["A-ACME01.J"].data() + journal_offset(1, 5), 19); },
     "customer chains",
     {"customer 101: its chain reaches record 19, a line of journal entry 1 for customer 102"}},
    {"a chain link back to an earlier entry",
     [](auto& files) { put_int16(files["A-ACME01.J"].data() + journal_offset(16, 5), 1); },
     "customer chains",
     {"customer 101: its chain goes back from record 16 to record 1 (a chain runs forward through "
      "the journal)"}},
    {"a chain tail",
     [](auto& files) { put_int16(files["A-ACME01.CL"].data() + 2 * 108 + 4, 19); },
     "customer chains",
     {"customer 102: its chain ends at record 41, its record's chain tail is 19"}},
    {"an account chain link to another account's line",
     [](auto& files) { put_int16(files["A-ACME01.J"].data() + journal_offset(20, 2), 23); },
     "account chains",
     {"G/L account 1100: its chain reaches record 23, a line of journal entry 1 on account 4100"}},
    {"an index record naming another customer",
     [](auto& files) { put_int16(files["A-ACME01.CI"].data() + 30 + 8, 101); },
     "invoice index",
     {"index record 4 (invoice \"1004\" of customer 101) stands where the journal has the "
      "invoice \"1004\" of customer 102 (journal record 12)"}},
    {"an index record too many",
     [](auto& files) {
       std::vector<uint8_t>& index = files["A-ACME01.CI"];
       std::vector<uint8_t> record(10, ' ');
       std::copy_n("2001", 4, record.begin());
       put_int16(record.data() + 8, 101);
       index.insert(index.end(), record.begin(), record.end());
       files["A-ACME01.S"] = bytes_of_lines(
           status_text_with(files["A-ACME01.S"],
                            [](std::vector<std::string>& lines) { lines[kItemLine + 15] = " 7"; }));
     },
     "invoice index",
     {"index record 7 (invoice \"2001\" of customer 101) names no invoice of the journal"}},
    {"an index record removed",
     [](auto& files) {
       std::vector<uint8_t>& index = files["A-ACME01.CI"];
       index.erase(index.begin() + 30, index.begin() + 40);
       files["A-ACME01.S"] = bytes_of_lines(
           status_text_with(files["A-ACME01.S"],
                            [](std::vector<std::string>& lines) { lines[kItemLine + 15] = " 5"; }));
     },
     "invoice index",
     {"the index leaves out the invoice \"1004\" of customer 102 (journal record 12)"}},
    {"a status total",
     [](auto& files) {
       files["A-ACME01.S"] = bytes_of_lines(status_text_with(
           files["A-ACME01.S"],
           [](std::vector<std::string>& lines) { lines[kFirstTotalLine] = " 4000"; }));
     },
     "period totals",
     {"status total 0 (sales): 40.00 in the status file, 105.00 in the journal"}},
    {"the entry count",
     [](auto& files) {
       files["A-ACME01.S"] = bytes_of_lines(
           status_text_with(files["A-ACME01.S"],
                            [](std::vector<std::string>& lines) { lines[kItemLine + 9] = " 8"; }));
     },
     "journal",
     {"status item 9 counts 8 entries; the records in use hold 9"}},
    {"a customer's records named by another",
     [](auto& files) {
       // Position 8 (customer 102, after the six accounts and 101) names
       // customer 101's records 1-2.
       put_int16(files["A-ACME01.X"].data() + 7 + 4 * 8 + 2, 1);
     },
     "directory",
     {"customer 102 (position 8): record 1 is named by customer 101 too",
      "customer 102 (position 8): record 2 is named by customer 101 too",
      "customer 102 (position 8): records 1-2 hold customer 101"}},
    {"a transfer altered in the G/A company",
     [](auto& files) {
       // The transfer's entry 42 from record 11: its first line, cash, 52.00.
       put_mbf8_at(files["G-ACME01.J"], 17 * 11 + 5, 5300);
     },
     "transfer to G/A",
     {"G/A entry 42 (record 11): its lines come to 1.00, not 0",
      "G/A entry 42 (record 11): account 1000 53.00 where the general ledger (33) gives 52.00"}},
};

// Each damage to the transferred open-item company fails its check with
// the differences named, and no other check: the checks that build on it
// are not made.
TEST_F(SupervisorAudit, EachDamageFailsTheCheckThatNamesIt) {
  add_books(company, true);
  keep_index(company);
  ASSERT_NO_FATAL_FAILURE(write_and_post());
  ASSERT_NO_FATAL_FAILURE(transfer());
  std::map<std::string, std::vector<uint8_t>> clean = drive_files(installation);
  for (const Damage& damage : kDamages) {
    std::map<std::string, std::vector<uint8_t>> files = clean;
    damage.apply(files);
    for (const auto& [name, bytes] : files) installation.write_bytes("disks/c/" + name, bytes);
    ToolResult result =
        audit(damage.with_transfer ? std::vector<std::string>{"--ga"} : std::vector<std::string>{});
    EXPECT_EQ(result.status, kDiffers) << damage.name << "\n" << result.out << result.errors;
    std::map<std::string, CheckLine> checks = report_lines_of(result.out);
    EXPECT_EQ(names_of(checks), check_names(damage.with_transfer)) << damage.name;
    for (const auto& [name, check] : checks) {
      if (name == damage.check) {
        EXPECT_EQ(check.outcome, "differs") << damage.name << "\n" << result.out;
        EXPECT_EQ(check.texts, damage.differences) << damage.name << "\n" << result.out;
      } else {
        EXPECT_NE(check.outcome, "differs") << damage.name << ": " << name << "\n" << result.out;
      }
    }
  }
}

// ---- the tool ----

TEST_F(SupervisorAudit, JsonGivesEveryCheckWithItsFigures) {
  add_books(company, false);
  ASSERT_NO_FATAL_FAILURE(write_and_post());
  ToolResult passed = audit({"--json"});
  EXPECT_EQ(passed.status, kPassed) << passed.out << passed.errors;
  EXPECT_EQ(
      passed.out.rfind("{\"company\": \"ACME01\", \"place\": \"on drive C\", \"passed\": true, "
                       "\"checks\": [\n",
                       0),
      0u)
      << passed.out;
  EXPECT_NE(passed.out.find("\n  {\"name\": \"receivables\", \"result\": \"passed\", \"summary\": "
                            "\"367.50 owed: 35, 36, account 1100 (33), export agree\", "),
            std::string::npos)
      << passed.out;
  EXPECT_NE(passed.out.find("\"differences\": [], \"figures\": {\"ledger\": 36750, \"ageing\": "
                            "36750, \"control account\": 36750, \"ledger export\": 36750}}"),
            std::string::npos)
      << passed.out;
  EXPECT_EQ(passed.out.substr(passed.out.size() - 4), "\n]}\n");

  // Customer 101's period credits 100.00 more than its chain's.
  std::vector<uint8_t> customers = company.bytes(CompanyFileKind::kCustomers);
  add_to_period_credits(customers, 10000);
  installation.write_bytes(company.host_file(CompanyFileKind::kCustomers), customers);
  ToolResult differs = audit({"--json"});
  EXPECT_EQ(differs.status, kDiffers);
  EXPECT_EQ(differs.out.rfind(
                "{\"company\": \"ACME01\", \"place\": \"on drive C\", \"passed\": false", 0),
            0u);
  EXPECT_NE(
      differs.out.find("{\"name\": \"customer totals\", \"result\": \"differs\", \"summary\": "
                       "\"\", \"differences\": [\"customer 101, period credits (slot 7): 143.00 in "
                       "its record, 43.00 in its chain\"], \"figures\": {}}"),
      std::string::npos)
      << differs.out;
}

// What keeps the tool from auditing ends it with the reason and changes
// nothing: a wrong call (1), a company that is not there, in use, or whose
// files cannot be read (2).
TEST_F(SupervisorAudit, SaysWhyItCannotAudit) {
  add_books(company, false);
  ASSERT_NO_FATAL_FAILURE(write_and_post());
  std::string drive = installation.drive_dir('C');
  const std::string usage =
      "usage: arbill audit --code CODE [--drive-dir DIR] [--ga] [--ga-dir DIR] [--ga-code CODE] "
      "[--json]\n";
  const std::vector<std::vector<std::string>> wrong_calls = {
      {"audit"},
      {"audit", "--drive-dir", drive},
      {"audit", "--code"},
      {"audit", "--code", "ACME01", "--drive-dir", drive, "--totals"},
      {"audit", "--code", "ACME01", "--drive-dir", drive, "--ga-code"},
  };
  for (const auto& call : wrong_calls) {
    ToolResult result = run_tool(installation, call);
    EXPECT_EQ(result.status, kUsage) << call.size();
    EXPECT_EQ(result.errors, usage) << call.size();
    EXPECT_EQ(result.out, "");
  }
  ToolResult no_folder = run_tool(
      installation, {"audit", "--code", "ACME01", "--drive-dir", installation.path("nowhere")});
  EXPECT_EQ(no_folder.status, kUsage);
  EXPECT_EQ(no_folder.errors.rfind("arbill audit: ", 0), 0u) << no_folder.errors;

  ToolResult missing = run_tool(installation, {"audit", "--drive-dir", drive, "--code", "NONE01"});
  EXPECT_EQ(missing.status, kUnreadable);
  EXPECT_EQ(missing.errors, "arbill audit: no company NONE01 in " + drive + "\n");
  EXPECT_FALSE(installation.exists("disks/c/A-NONE01.LOK"));

  std::vector<std::vector<uint8_t>> before = data_file_bytes(company);
  {
    CompanyHeldElsewhere session(drive, "ACME01");
    ToolResult locked = audit();
    EXPECT_EQ(locked.status, kUnreadable);
    EXPECT_EQ(locked.errors,
              "arbill audit: company ACME01 is in use (a session or a tool holds it); nothing "
              "audited\n");
    EXPECT_EQ(locked.out, "");
  }
  EXPECT_FALSE(installation.exists(company.host_file(CompanyFileKind::kLock)));

  // With --ga the general-accounting company must be there; a period not
  // transferred to it yet leaves nothing to compare.
  ToolResult no_ga = audit({"--ga"});
  EXPECT_EQ(no_ga.status, kUnreadable);
  EXPECT_EQ(no_ga.errors, "arbill audit: no G/A company ACME01 in " + drive + "\n");
  ga.accounts = {1000, 1100, 4000, 4100, 4500, 4900};
  ga.write(installation);
  ToolResult not_transferred = audit({"--ga"});
  EXPECT_EQ(not_transferred.status, kPassed) << not_transferred.errors;
  EXPECT_EQ(report_lines_of(not_transferred.out)["transfer to G/A"].texts,
            std::vector<std::string>{"the period has not been transferred"});

  // Posting flags of 9, which no period can have.
  installation.write_bytes(company.host_file(CompanyFileKind::kStatus),
                           bytes_of_lines(status_text_with(company.bytes(CompanyFileKind::kStatus),
                                                           [](std::vector<std::string>& lines) {
                                                             lines[kItemLine + 6] = " 9";
                                                           })));
  ToolResult unreadable = audit();
  EXPECT_EQ(unreadable.status, kUnreadable);
  EXPECT_EQ(unreadable.errors,
            "arbill audit: the status file A-ACME01.S cannot be read (error 57); nothing "
            "audited\n");
  EXPECT_FALSE(installation.exists(company.host_file(CompanyFileKind::kLock)));
}

// Without --drive-dir the company is looked for on drive C of the
// installation, as a backup takes it.
TEST_F(SupervisorAudit, WithoutADriveTheInstallationsDriveCIsTaken) {
  add_books(company, false);
  ASSERT_NO_FATAL_FAILURE(write_and_post());
  ::setenv("ARBILL_HOME", installation.home().c_str(), 1);
  ToolResult found = run_tool(installation, {"audit", "--code", "ACME01"});
  ToolResult nowhere = run_tool(installation, {"audit", "--code", "NONE01"});
  ::unsetenv("ARBILL_HOME");

  EXPECT_EQ(found.status, kPassed) << found.out << found.errors;
  EXPECT_EQ(found.out.substr(0, found.out.find('\n')), "Audit of company ACME01 on drive C");
  EXPECT_EQ(nowhere.status, kUnreadable);
  EXPECT_EQ(nowhere.errors,
            "arbill audit: no company NONE01 in " + installation.drive_dir('C') + "\n");
}

// A period transferred to a general-accounting company of another code on
// another drive is found there with --ga-dir and --ga-code.
TEST_F(SupervisorAudit, TheGaCompanyMayLieElsewhereUnderAnotherCode) {
  installation.write_text("arbill.conf",
                          installation.read_text("arbill.conf") + "drive D = disks/d kind=2\n");
  fs::create_directories(installation.drive_dir('D'));
  add_books(company, false);
  ASSERT_NO_FATAL_FAILURE(write_and_post());
  ga.drive = 'D';
  ga.code = "LEDGER";
  ga.accounts = {1000, 1100, 4000, 4100, 4500, 4900};
  ga.write(installation);
  RunResult run =
      installation.run(run_queue_keys({"51"}) + "GO{ENTER}D{ENTER}LEDGER{ENTER}{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_EQ(company.read_status_file().item_int(status_item::kTransferFlag), 1);

  ToolResult result =
      audit({"--ga", "--ga-dir", installation.drive_dir('D'), "--ga-code", "ledger"});
  expect_passed(result, kNoIndexNoTransfer, "elsewhere", true);
  EXPECT_EQ(report_lines_of(result.out)["transfer to G/A"].texts,
            std::vector<std::string>{"5 lines in 1 G/A entry from record 11, as 33 gives them"});
}

}  // namespace
}  // namespace arbill::e2e
