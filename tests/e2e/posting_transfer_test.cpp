// The transfer to general accounting (command 51) into a general-accounting
// company made by the test: the entries it appends to that company's
// journal, compared byte for byte with records worked out by hand, the
// status items of both companies, and the checks and screens that end the
// command before anything is written.
#include <gtest/gtest.h>

#include "codec.hpp"
#include "commit/commit_record.hpp"
#include "company_fixture.hpp"
#include "ga_company.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

constexpr int kRecord = 17;

std::string transfer_conf() { return menu_conf("shared_data = 1\n"); }

// The first snap (from the occurrence-th) whose row holds the text.
const Snap* snap_showing(const RunResult& run, int row, const std::string& text,
                         int occurrence = 0) {
  for (const Snap& snap : run.snaps)
    if (snap.row(row).find(text) != std::string::npos && occurrence-- == 0) return &snap;
  return nullptr;
}

// The errors the message line showed, in order.
std::vector<std::string> errors_shown(const RunResult& run) {
  std::vector<std::string> errors;
  for (const Snap& snap : run.snaps) {
    std::string message = message_of(snap);
    if (message.rfind("Error: ", 0) == 0) errors.push_back(message.substr(7));
  }
  return errors;
}

// Texts a screen shows where it shows them.
struct ScreenText {
  int row;
  int column;
  std::string text;
};
void expect_texts(const Snap* snap, const std::vector<ScreenText>& texts) {
  ASSERT_NE(snap, nullptr);
  for (const ScreenText& t : texts)
    EXPECT_EQ(snap->at(t.row, t.column, t.text.size()), t.text) << snap->text();
}

// The snaps whose message line says that.
std::vector<const Snap*> snaps_with_message(const RunResult& run, const std::string& message) {
  std::vector<const Snap*> found;
  for (const Snap& snap : run.snaps)
    if (message_of(snap) == "Error: " + message) found.push_back(&snap);
  return found;
}

// Keys from the menu's first screen: sign in, queue 51 (confirmed with GO)
// and run it; then the keys of the transfer's own screens.
std::string transfer_keys(const std::string& on_the_screens) {
  return run_queue_keys({"51"}) + on_the_screens;
}
// The general-accounting company on drive C, its code the receivables one.
const std::string kChooseDriveC = "C{ENTER}{ENTER}{ENTER}";

// ---- the period of 27 active accounts ----

// Accounts 1000 Cash in Bank, 1100 Accounts Receivable, 1200 Notes
// Receivable (no activity), 4001 .. 4025 Sales 1 .. 25 and 4100 Returns;
// customer 101. The period: invoices to customer 101 putting 1.01 x k on
// sales account 400k (328.25 in all), a cash sale of 5.00 on 4100, a
// receipt of 100.00 into cash, and journal entry 1 taking the 5.00 back
// from 4100 to the customer's account. Net amounts: cash 105.00, receiv-
// ables 223.25 (328.25 - 100.00 - 5.00), sales k -1.01 x k, 1200 and 4100
// none: 27 accounts with a line.
void add_period_of_27_accounts(PostingCompany& company) {
  company.config().numbers[config_number::kTransfer] = 1;
  company.add_account(1000, "Cash in Bank");
  company.add_account(1100, "Accounts Receivable");
  company.add_account(1200, "Notes Receivable");
  for (int k = 1; k <= 25; ++k) company.add_account(4000 + k, "Sales " + std::to_string(k));
  company.add_account(4100, "Returns");
  company.add_customer(101, "Baker Hardware");
  for (int invoice = 0; invoice < 5; ++invoice) {
    std::vector<Distribution> lines;
    for (int k = 5 * invoice + 1; k <= 5 * invoice + 5; ++k) lines.push_back({4000 + k, 101.0 * k});
    company.add_invoice(860110, invoice == 0, 101, std::to_string(2001 + invoice), lines);
  }
  company.add_invoice(860112, false, kCashSaleCustomer, "2006", {{4100, 500}});
  company.add_receipt(860115, true, 101, "2001", {{1000, 10000}});
  NewGeneralJournalEntry returns;
  returns.date = 860120;
  returns.entry_number = 1;
  returns.lines = {{4100, 500, false, 0, ""}, {1100, -500, true, 101, ""}};
  company.add_general_journal(returns);
}

std::vector<int> account_numbers_of_27_period() {
  std::vector<int> accounts = {1000, 1100, 1200};
  for (int k = 1; k <= 25; ++k) accounts.push_back(4000 + k);
  accounts.push_back(4100);
  return accounts;
}

// A record of the general-accounting journal from its fields, offset by
// offset as the package reads them.
struct EntryLine {
  int account;
  double amount;
};

// The explanation, 16 characters to a record after a 0 byte.
const char* const kExplanationRecords[] = {
    "Journal Entries ",
    "from A/R Edition",
    " \x14   **** TRANSF",
    "ER ENTRIES ****\x14",
};

std::vector<uint8_t> expected_entry(int entry_number, const std::vector<EntryLine>& lines) {
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> header(kRecord, 0);
  header[0] = 6;
  put_mbf4(&header[1], 860131);
  put_text(&header[5], 8, std::to_string(entry_number));
  header[13] = static_cast<uint8_t>(lines.size() - 1);
  header[15] = 4;
  bytes.insert(bytes.end(), header.begin(), header.end());
  for (size_t k = 0; k < lines.size(); ++k) {
    std::vector<uint8_t> line(kRecord, 0);
    line[0] = static_cast<uint8_t>(129 + k);
    put_int16(&line[1], lines[k].account);
    put_mbf8(&line[5], lines[k].amount);
    bytes.insert(bytes.end(), line.begin(), line.end());
  }
  for (const char* text : kExplanationRecords) {
    bytes.push_back(0);
    bytes.insert(bytes.end(), text, text + 16);
  }
  return bytes;
}

std::vector<EntryLine> sales_lines(int first, int last) {
  std::vector<EntryLine> lines;
  for (int k = first; k <= last; ++k) lines.push_back({4000 + k, -101.0 * k});
  return lines;
}

class PostingTransfer : public ::testing::Test {
 protected:
  PostingTransfer() : company(installation) {}
  void SetUp() override { write_system_config(installation, 0); }

  // The company written and its period posted by command 31 in a first run.
  void write_and_post() {
    company.write();
    RunResult posted = installation.run(run_queue_keys({"31"}));
    ASSERT_EQ(posted.status, 3) << all_snaps(posted);
  }
  // The bytes of every general-accounting file.
  std::vector<std::vector<uint8_t>> ga_bytes() const {
    std::vector<std::vector<uint8_t>> files;
    for (const char* extension : {".S", ".X", ".CNF", ".J"})
      files.push_back(installation.read_bytes(ga.host_file(extension)));
    return files;
  }
  RunResult run_transfer(const std::string& on_the_screens) {
    RunResult run = installation.run(transfer_keys(on_the_screens), true);
    EXPECT_EQ(run.status, 3) << all_snaps(run);
    return run;
  }
  // Neither company changed.
  void expect_nothing_written(const std::vector<std::vector<uint8_t>>& ar_before,
                              const std::vector<std::vector<uint8_t>>& ga_before) {
    expect_data_files_unchanged(company, ar_before);
    EXPECT_EQ(ga_bytes(), ga_before);
  }

  TestInstallation installation{transfer_conf()};
  PostingCompany company;
  GaCompany ga;
};

TEST_F(PostingTransfer, TwentySevenAccountsMakeThreeEntriesOfThirteenThirteenAndOneLines) {
  add_period_of_27_accounts(company);
  ga.accounts = account_numbers_of_27_period();
  ga.accounts.push_back(9999);
  ASSERT_NO_FATAL_FAILURE(write_and_post());
  ga.write(installation);
  std::vector<std::vector<uint8_t>> ar_before = data_file_bytes(company);
  CompanyStatus status_before = company.read_status_file();

  RunResult run = run_transfer(kChooseDriveC);

  // Entry 42: cash, receivables and sales 1-11 (their sum 261.59) and its
  // balancing line; entry 43: sales 12-24 (-236.34); entry 44: sales 25.
  std::vector<EntryLine> first = {{1000, 10500}, {1100, 22325}};
  for (const EntryLine& line : sales_lines(1, 11)) first.push_back(line);
  first.push_back({9999, -26159});
  std::vector<EntryLine> second = sales_lines(12, 24);
  second.push_back({9999, 23634});
  std::vector<EntryLine> third = {{4025, -2525}, {9999, 2525}};
  std::vector<uint8_t> expected = ga.journal();
  for (const auto& entry :
       {expected_entry(42, first), expected_entry(43, second), expected_entry(44, third)})
    expected.insert(expected.end(), entry.begin(), entry.end());
  std::vector<uint8_t> journal = installation.read_bytes(ga.host_file(".J"));
  ASSERT_EQ(journal.size(), expected.size());
  for (size_t at = 0; at < expected.size(); ++at)
    ASSERT_EQ(journal[at], expected[at])
        << "record " << at / kRecord + 1 << " byte " << at % kRecord;

  // The first header and line as the bytes lie: type 6, 01/31/86 in mbf4,
  // "42", 14 lines, 4 explanation records; line 129 on account 1000 of
  // 105.00 in mbf8.
  const std::vector<uint8_t> header = {0x06, 0x30, 0xFE, 0x51, 0x94, '4', '2', ' ', ' ',
                                       ' ',  ' ',  ' ',  ' ',  13,   0,   4,   0};
  const std::vector<uint8_t> cash = {129, 0xE8, 0x03, 0,    0, 0, 0, 0, 0,
                                     0,   0x10, 0x24, 0x8E, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(journal.begin() + 170, journal.begin() + 187), header);
  EXPECT_EQ(std::vector<uint8_t>(journal.begin() + 187, journal.begin() + 204), cash);

  // Items 2 and 9 count three entries, 8 their 30 lines, 7 the 45 records;
  // item 6 is 1; every other line is as the package wrote it.
  GaCompany after = ga;
  after.items[1] = " 44";
  after.items[5] = " 1";
  after.items[6] = " 55";
  after.items[7] = " 36";
  after.items[8] = " 5";
  EXPECT_EQ(report_lines(installation.read_text(ga.host_file(".S"))), after.status_lines());
  EXPECT_EQ(installation.read_bytes(ga.host_file(".X")), ga.directory_image());
  EXPECT_FALSE(installation.exists(ga.host_file(".LOK")));

  // The receivables side: the transfer flag, and nothing else.
  CompanyStatus status = company.read_status_file();
  EXPECT_EQ(status.item_int(status_item::kTransferFlag), 1);
  status.set_item(status_item::kTransferFlag, 0);
  EXPECT_EQ(status_lines(status), status_lines(status_before));
  ar_before[1] = company.bytes(CompanyFileKind::kStatus);
  expect_data_files_unchanged(company, ar_before);
  EXPECT_NE(handoff_snap(run, "02QRN", 0), nullptr) << all_snaps(run);
}

// The general-accounting company lacks two of the receivables accounts:
// each is shown, and then the command ends with both companies as they
// were.
// When the queue has ended the menu says how many lines went to which
// general-accounting company.
TEST_F(PostingTransfer, TheMenuSaysHowManyLinesWentToWhichCompany) {
  add_small_posted_period(company, ga);
  company.write();
  ga.write(installation);
  RunResult run = run_transfer(kChooseDriveC + "{SNAP}");
  EXPECT_EQ(message_of(run.last()), "Transfer to G/A: 2 lines to ACME01") << all_snaps(run);
}

TEST_F(PostingTransfer, MissingAccountsStopTheTransferBeforeAnythingIsWritten) {
  add_period_of_27_accounts(company);
  for (int account : account_numbers_of_27_period())
    if (account != 1200 && account != 4013) ga.accounts.push_back(account);
  ASSERT_NO_FATAL_FAILURE(write_and_post());
  ga.write(installation);
  std::vector<std::vector<uint8_t>> ar_before = data_file_bytes(company);
  std::vector<std::vector<uint8_t>> ga_before = ga_bytes();

  RunResult run = run_transfer(kChooseDriveC + "{SNAP}{ENTER}{SNAP}{ENTER}");

  std::vector<const Snap*> shown = snaps_with_message(run, "Missing G/A Account");
  ASSERT_EQ(shown.size(), 2u) << all_snaps(run);
  expect_texts(shown[0], {{7, 24, "Account number 1200"},
                          {8, 24, "appears in  accounts  receivable"},
                          {9, 24, "but  is  not  present in general"},
                          {10, 24, "accounting."},
                          {12, 24, "This account  must be  added  to"},
                          {13, 24, "G/A  before   transfer   can  be"},
                          {14, 24, "performed."}});
  expect_texts(shown[1], {{7, 24, "Account number 4013"}});
  expect_nothing_written(ar_before, ga_before);
}

// Accounts whose activity nets to nothing make no line; with no line at
// all the general-accounting company is left as it was, and the period is
// still marked as transferred.
TEST_F(PostingTransfer, AZeroPeriodWritesNoEntryAndStillSetsTheFlag) {
  company.config().numbers[config_number::kTransfer] = 1;
  company.add_account(1000, "Cash in Bank");
  company.add_account(1100, "Accounts Receivable");
  company.add_account(4000, "Sales");
  company.add_customer(101, "Baker Hardware");
  NewGeneralJournalEntry reversed;
  reversed.date = 860120;
  reversed.entry_number = 1;
  reversed.lines = {{4000, 700, false, 0, ""}, {4000, -700, false, 0, ""}};
  company.add_general_journal(reversed);
  ga.accounts = {1000, 1100, 4000};
  ASSERT_NO_FATAL_FAILURE(write_and_post());
  ga.write(installation);
  std::vector<std::vector<uint8_t>> ga_before = ga_bytes();

  run_transfer(kChooseDriveC);

  EXPECT_EQ(ga_bytes(), ga_before);
  EXPECT_EQ(company.read_status_file().item_int(status_item::kTransferFlag), 1);
}

// ---- a small posted period, for the screens and the refusals ----

class PostingTransferScreens : public PostingTransfer {
 protected:
  void SetUp() override {
    PostingTransfer::SetUp();
    add_small_posted_period(company, ga);
  }
  void write_both() {
    company.write();
    ga.write(installation);
    ar_before = data_file_bytes(company);
    ga_before = ga_bytes();
  }
  std::vector<std::vector<uint8_t>> ar_before, ga_before;
};

struct RefusalCase {
  const char* name;
  void (*arrange)(PostingCompany&, GaCompany&);
  const char* keys;  // on the transfer's screens
  const char* message;
};

const RefusalCase kRefusals[] = {
    {"NotConfiguredForTransfer",
     [](PostingCompany& company, GaCompany&) {
       company.config().numbers[config_number::kTransfer] = 0;
     },
     "{SNAP}{ENTER}", "Not Configured for Transfer"},
    {"LedgerNotPosted",
     [](PostingCompany& company, GaCompany&) {
       company.status().set_item(status_item::kJournalState, journal_state::kEntriesAppended);
     },
     "{SNAP}{ENTER}", "A/R Ledger Not Posted"},
    {"GaCompanyNotConfigured", [](PostingCompany&, GaCompany& ga) { ga.configured = 0; },
     "C{ENTER}{ENTER}{ENTER}{SNAP}{ENTER}", "G/A Company Not Configured"},
    // The choice is asked again; F1 ends it.
    {"GaDataNotFound", [](PostingCompany&, GaCompany&) {},
     "C{ENTER}OTHER1{ENTER}{ENTER}{SNAP}{ENTER}{F1}", "OTHER1 G/A Data Not Found in Drive C"},
};

class PostingTransferRefusals : public PostingTransferScreens,
                                public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PostingTransferRefusals, LeaveBothCompaniesAsTheyWere) {
  const RefusalCase& c = GetParam();
  c.arrange(company, ga);
  write_both();
  RunResult run = run_transfer(c.keys);
  EXPECT_EQ(snaps_with_message(run, c.message).size(), 1u) << all_snaps(run);
  EXPECT_NE(handoff_snap(run, "02QRN", 0), nullptr) << all_snaps(run);
  expect_nothing_written(ar_before, ga_before);
  EXPECT_FALSE(installation.exists(ga.host_file(".LOK")));
}

INSTANTIATE_TEST_SUITE_P(Transfer, PostingTransferRefusals, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                           return std::string(info.param.name);
                         });

// Without customers there is nothing to transfer.
TEST_F(PostingTransfer, ACompanyWithoutCustomersIsRefused) {
  company.config().numbers[config_number::kTransfer] = 1;
  company.add_account(1100, "Accounts Receivable");
  company.status().set_item(status_item::kJournalState, journal_state::kPosted);
  company.write();
  std::vector<std::vector<uint8_t>> before = data_file_bytes(company);
  RunResult run = run_transfer("{SNAP}{ENTER}");
  EXPECT_EQ(snaps_with_message(run, "No Customers in A/R Ledger").size(), 1u) << all_snaps(run);
  expect_data_files_unchanged(company, before);
}

// A company with repetitive charges and finance charges whose period was
// transferred already; posting flags as given.
void with_charges_transferred_already(PostingCompany& company, GaCompany& ga, int posting_flags) {
  company.config().numbers[config_number::kFinanceCharge] = 4500;
  company.add_account(4500, "Finance Charge Income");
  company.add_charge(1, 4000, 2500, "Monthly service");
  company.status().set_item(status_item::kTransferFlag, 1);
  company.status().set_item(status_item::kPostingFlags, posting_flags);
  ga.accounts.push_back(4500);
}

// Repetitive charges defined but not entered, finance charges not posted,
// the period transferred already: three cautions in that order, each
// passed with GO only ("go" asks again); F1 at one ends the command.
TEST_F(PostingTransferScreens, CautionsComeInTurnAndOnlyGoPassesThem) {
  with_charges_transferred_already(company, ga, 0);
  write_both();

  RunResult run = run_transfer("{SNAP}go{ENTER}{SNAP}GO{ENTER}{SNAP}GO{ENTER}{SNAP}{F1}");

  const Snap* transferred = snap_showing(run, 9, "has already been transfered");
  const Snap* asked_again = snap_showing(run, 9, "has already been transfered", 1);
  ASSERT_NE(asked_again, nullptr) << all_snaps(run);
  ASSERT_LT(asked_again + 2, run.snaps.data() + run.snaps.size()) << all_snaps(run);
  for (const Snap* snap : {transferred, asked_again})
    expect_texts(snap, {{6, 22, "          CAUTION"},
                        {8, 22, "The data for company (C) ACME01"},
                        {10, 22, "this  month."},
                        {12, 22, "Enter  'GO'  if you wish to"},
                        {13, 22, "proceed with the transfer."},
                        {15, 22, "         Otherwise"},
                        {16, 23, "press F1 "}});
  // The snap after the second GO, then the one after the third.
  expect_texts(asked_again + 1, {{6, 35, " CAUTION "},
                                 {8, 22, "Repetitive  charges  have not been"},
                                 {9, 22, "entered  for this period.   If you"},
                                 {10, 22, "wish to proceed with the transfer,"},
                                 {11, 22, "enter 'GO'."},
                                 {13, 22, "        Otherwise,"},
                                 {16, 23, "press F1 "}});
  expect_texts(asked_again + 2, {{8, 22, "Finance   charges  have  not  been"},
                                 {9, 22, "posted  for  this  period.  If you"}});
  EXPECT_EQ(snap_showing(run, 6, "Journal  Entry"), nullptr) << "F1 did not end the command";
  expect_nothing_written(ar_before, ga_before);
}

// Charges entered and posted (item 6 = 3): no caution but the second
// transfer's, and GO there transfers the period again.
TEST_F(PostingTransferScreens, TransferringTwiceTakesGo) {
  with_charges_transferred_already(company, ga, 3);
  write_both();

  RunResult run = run_transfer("{SNAP}GO{ENTER}" + kChooseDriveC);

  EXPECT_NE(snap_showing(run, 9, "has already been transfered"), nullptr) << all_snaps(run);
  EXPECT_EQ(snap_showing(run, 8, "charges"), nullptr) << all_snaps(run);
  // Entry 42: 1100 12.00, 4000 -12.00; 4500 has nothing.
  std::vector<uint8_t> expected = ga.journal();
  std::vector<uint8_t> entry = expected_entry(42, {{1100, 1200}, {4000, -1200}});
  expected.insert(expected.end(), entry.begin(), entry.end());
  EXPECT_EQ(installation.read_bytes(ga.host_file(".J")), expected);
  EXPECT_EQ(company.read_status_file().item_int(status_item::kTransferFlag), 1);
}

// The choice of the general-accounting company: each refusal asks the
// field again, N at the confirmation goes back to the code, and F1 ends
// the command. A code takes nothing but letters, digits and "-", so that
// what is typed never names a file outside the company's.
TEST_F(PostingTransferScreens, TheChoiceRefusesDrivesAndCodesItCannotUse) {
  write_both();
  struct Refusal {
    const char* keys;
    const char* message;
  };
  const Refusal refusals[] = {
      {"1{ENTER}", "Invalid Drive"},
      {"Q{ENTER}", "Drive Q Not in System"},
      {"C{ENTER}../../{ENTER}", "Invalid Company Code"},
      {"AB{ENTER}", "Invalid Company Code"},
      {"1ABCDE{ENTER}", "Invalid Company Code"},
      {"XXXXXX{ENTER}", "Invalid Company Code"},
      {"A.B.CD{ENTER}", "Invalid Company Code"},
  };
  std::string keys = "{SNAP}";
  for (const Refusal& refusal : refusals) keys += std::string(refusal.keys) + "{SNAP}{ENTER}";
  keys += "{ENTER}N{ENTER}{SNAP}{F1}";

  RunResult run = run_transfer(keys);

  const Snap* choice = nullptr;
  for (const Snap& snap : run.snaps)
    if (snap.row(5).find("This  command") != std::string::npos) {
      choice = &snap;
      break;
    }
  ASSERT_NE(choice, nullptr) << all_snaps(run);
  expect_texts(choice, {{5, 24, "This  command   makes  a  General"},
                        {6, 24, "Journal  Entry   to  the  General"},
                        {7, 24, "Accounting  edition,  summarizing"},
                        {8, 24, "this period's Accounts Receivable"},
                        {9, 24, "and Billing activity."},
                        {12, 24, "G/A Data   Drive: A"},
                        {14, 24, "G/A Company Code: ACME01"},
                        {24, 23, "F1: END"}});
  EXPECT_EQ(choice->row(17), centred("Enter the drive designation for the G/A data"));
  EXPECT_EQ(choice->row(18), centred("or press F1 ."));

  std::vector<std::string> expected;
  for (const Refusal& refusal : refusals) expected.push_back(refusal.message);
  EXPECT_EQ(errors_shown(run), expected) << all_snaps(run);
  // Back at the code after N: its prompt, and the code kept.
  const Snap& back = run.snaps[run.snaps.size() - 3];
  EXPECT_EQ(back.row(17), centred("Enter the 6-character G/A Company Code")) << back.text();
  EXPECT_EQ(back.at(14, 24, 24), "G/A Company Code: ACME01");
  expect_nothing_written(ar_before, ga_before);
}

// The general-accounting data on a diskette in the program drive: the
// program disk is asked out and the data disk in, the disk is tried with a
// scratch file (one of that name on the disk is someone's and stays), and
// the program disk is asked back at the end.
TEST_F(PostingTransferScreens, DataOnTheProgramDriveIsSwappedInAndOut) {
  ga.drive = 'A';
  write_both();
  installation.write_text("disks/a/XYZZYX.ABC", "kept");

  RunResult run = run_transfer("{SNAP}{ENTER}{ENTER}{ENTER}{SNAP}{ENTER}{SNAP}{ENTER}");

  const Snap* insert = nullptr;
  const Snap* back = nullptr;
  for (const Snap& snap : run.snaps) {
    if (snap.row(6).find("CHANGE DISKS") == std::string::npos) continue;
    (insert ? back : insert) = &snap;
  }
  ASSERT_NE(back, nullptr) << all_snaps(run);
  EXPECT_EQ(insert->row(6), centred(" CHANGE DISKS ")) << insert->text();
  expect_texts(insert, {{9, 22, "Remove the A/R program disk from drive A."},
                        {10, 22, "Insert the G/A data  disk into drive A."},
                        {12, 22, "When ready, press ENTER"},
                        {13, 22, "Otherwise, press F1"}});
  expect_texts(back, {{9, 22, "(1) Remove the  G/A data disk from drive A."},
                      {10, 22, "(2) Insert a  program disk into drive A."},
                      {12, 22, "Press ENTER to continue."}});

  EXPECT_EQ(installation.read_text("disks/a/XYZZYX.ABC"), "kept");
  std::vector<uint8_t> expected = ga.journal();
  std::vector<uint8_t> entry = expected_entry(42, {{1100, 1200}, {4000, -1200}});
  expected.insert(expected.end(), entry.begin(), entry.end());
  EXPECT_EQ(installation.read_bytes(ga.host_file(".J")), expected);
}

// A diskette that cannot be written: the write test's message, and the
// choice is asked again with what was typed.
TEST(PostingTransferDiskettes, AWriteTestThatFailsAsksForTheChoiceAgain) {
  TestInstallation installation{
      menu_conf("drive D = disks/d kind=1 readonly\n"
                "drive E = disks/e kind=1 notready\n"
                "drive F = disks/f kind=1 capacity=1\n")};
  for (const char* dir : {"disks/d", "disks/e", "disks/f"})
    installation.write_text(std::string(dir) + "/.keep", "");
  write_system_config(installation, 0);
  PostingCompany company(installation);
  GaCompany ga;
  add_small_posted_period(company, ga);
  company.write();
  struct Failure {
    char drive;
    const char* message;
  };
  const Failure failures[] = {
      {'D', "G/A Data Disk Write Protected"},
      {'E', "G/A Data Disk Not Ready"},
      {'F', "G/A Data Disk Capacity Exceeded"},
  };
  std::string keys;
  for (const Failure& failure : failures)
    keys += std::string(1, failure.drive) + "{ENTER}{ENTER}{ENTER}{ENTER}{SNAP}{ENTER}{SNAP}";
  RunResult run = installation.run(transfer_keys(keys + "{F1}"), true);

  for (const Failure& failure : failures) {
    std::vector<const Snap*> shown = snaps_with_message(run, failure.message);
    ASSERT_EQ(shown.size(), 1u) << failure.message << "\n" << all_snaps(run);
    const Snap* after = shown[0] + 1;
    ASSERT_LT(after, run.snaps.data() + run.snaps.size());
    EXPECT_EQ(after->at(12, 24, 19), std::string("G/A Data   Drive: ") + failure.drive)
        << after->text();
  }
}

// The general-accounting disk fills while the transfer writes: the screen
// says so, and neither company has any of it.
TEST_F(PostingTransfer, AFullGaDiskWritesNeitherStatusFile) {
  add_period_of_27_accounts(company);
  ga.accounts = account_numbers_of_27_period();
  ASSERT_NO_FATAL_FAILURE(write_and_post());
  // A journal of 55 records fills most of its allocation unit; the 45
  // records of the transfer need one more, and the drive has none.
  ga.drive = 'D';
  ga.items[6] = " 55";
  installation.write_text("disks/d/.keep", "");
  ga.write(installation);
  installation.write_text(
      "arbill.conf",
      menu_conf("drive D = disks/d kind=2 capacity=" + std::to_string(4 * 1024) + "\n"));
  std::vector<std::vector<uint8_t>> ar_before = data_file_bytes(company);
  std::vector<std::vector<uint8_t>> ga_before = ga_bytes();

  RunResult run = run_transfer("D{ENTER}{ENTER}{ENTER}{SNAP}{ENTER}");

  std::vector<const Snap*> shown = snaps_with_message(run, "G/A Data Disk Capacity Exceeded");
  ASSERT_EQ(shown.size(), 1u) << all_snaps(run);
  expect_texts(shown[0], {{8, 24, "Your  G/A  data disk is full."},
                          {9, 24, "Please  consult  your  G/A User's"},
                          {10, 24, "Manual for corrective measures."}});
  expect_nothing_written(ar_before, ga_before);
}

// The general-accounting company in use elsewhere: the locked screen names
// its data; F1 ends the command, and the other workstation's lock stays.
TEST_F(PostingTransferScreens, ALockedGaCompanyIsLeftAlone) {
  write_both();
  installation.write_text(ga.host_file(".LOK"), "");

  RunResult run = run_transfer(kChooseDriveC + "{SNAP}{F1}");

  const Snap* locked = snap_showing(run, 6, "General Accounting data for ACME01 cannot  be");
  ASSERT_NE(locked, nullptr) << all_snaps(run);
  EXPECT_EQ(locked->at(20, 18, 45), "To try accessing the data again, press ENTER ");
  EXPECT_TRUE(installation.exists(ga.host_file(".LOK")));
  expect_nothing_written(ar_before, ga_before);
}

// A transfer stopped while it held the general-accounting company leaves
// its lock file; the next transfer is told that the session that locked it
// has ended, and GO clears the lock and transfers the period.
TEST_F(PostingTransferScreens, ALockAStoppedTransferLeftIsClearedWithGo) {
  write_both();
  RunResult killed =
      installation.run(transfer_keys(kChooseDriveC), false, {"ARBILL_FAULT=02POSTS write 1 kill"});
  ASSERT_EQ(killed.status, 128 + 9) << all_snaps(killed);
  ASSERT_TRUE(installation.exists(ga.host_file(".LOK")));
  expect_nothing_written(ar_before, ga_before);

  RunResult run = run_transfer(kChooseDriveC + "{SNAP}GO{ENTER}");
  const Snap* locked = snap_showing(run, 6, "General Accounting data for ACME01 cannot  be");
  ASSERT_NE(locked, nullptr) << all_snaps(run);
  EXPECT_EQ(locked->row(11).substr(18), "The session that locked it has ended.") << locked->text();
  EXPECT_EQ(locked->at(18, 18, 36), "To clear the lock, type GO and press") << locked->text();
  EXPECT_FALSE(installation.exists(ga.host_file(".LOK")));
  EXPECT_EQ(company.read_status_file().item_int(status_item::kTransferFlag), 1) << all_snaps(run);
  EXPECT_NE(ga_bytes(), ga_before);
}

// A general-accounting drive that holds a write cut off there, decided and
// waiting for another drive, E, to be back: the transfer names the drive to
// bring back, writes nothing and asks for the choice again.
TEST(PostingTransferUnfinished, AGaDriveWhoseWriteWaitsForAnotherDriveIsChosenAgain) {
  TestInstallation installation(
      menu_conf("shared_data = 1\ndrive D = disks/d kind=2\n"
                "drive E = disks/e kind=2\n"));
  PostingCompany company(installation);
  GaCompany ga = write_small_posted_period(installation, company, 'D');
  commit::CommitRecord record;
  record.id = "99-1-1";
  record.drives = {installation.drive_dir('D'), installation.drive_dir('E')};
  record.disks = {"", "0123456789abcdef0123456789abcdef"};
  commit::Operation removal;
  removal.kind = commit::OperationKind::kRemove;
  removal.drive = 1;
  removal.name = "G-ACME01.OLD";
  record.operations = {removal};
  installation.write_text("disks/d/" + commit::commit_name(record.id),
                          commit::encode_record(record));
  std::vector<std::vector<uint8_t>> ar_before = data_file_bytes(company);

  RunResult run = installation.run(transfer_keys("D{ENTER}{ENTER}{ENTER}{SNAP}{ENTER}{F1}"), true);
  EXPECT_EQ(snaps_with_message(run, "Unfinished Write: Bring Back Drive E").size(), 1u)
      << all_snaps(run);
  expect_data_files_unchanged(company, ar_before);
  EXPECT_TRUE(installation.exists("disks/d/" + commit::commit_name(record.id)));
  EXPECT_FALSE(installation.exists(ga.host_file(".LOK")));
}

}  // namespace
}  // namespace arbill::e2e
