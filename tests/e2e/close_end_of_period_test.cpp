// Closing a period (command 41) on companies worked out by hand: a
// balance-forward company whose customers age by the worked examples, an
// open-item company whose open items are carried into the new journal, and
// the fiscal year-end clearing both ways. Every company file is read back
// and compared with the values of the new period.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "close_company.hpp"
#include "company_fixture.hpp"
#include "files/directory.hpp"
#include "files/invoice_index.hpp"

namespace arbill::e2e {
namespace {

// What command 41 leaves on the data drive besides the lock and report.
const std::vector<std::string> kCompanyFiles = {"A-ACME01.CI", "A-ACME01.CL", "A-ACME01.CNF",
                                                "A-ACME01.J",  "A-ACME01.L",  "A-ACME01.P",
                                                "A-ACME01.RL", "A-ACME01.S",  "A-ACME01.X"};

// Returns the directory as (key, record) pairs in position order, so one comparison checks the
// contents and the order of all the lists together. The image is loaded with the bounds from the
// status file, which means a wrong bound shows up here too. The load is checked with EXPECT
// because googletest's ASSERT macros need a function that returns void.
std::vector<std::pair<int, int>> directory_entries_of(const PostingCompany& company,
                                                      const CompanyStatus& status) {
  Directory directory;
  EXPECT_EQ(load_directory_image(company.file(CompanyFileKind::kDirectoryImage), status.bounds,
                                 directory),
            0);
  std::vector<std::pair<int, int>> entries;
  for (int p = 0; p < directory.positions(); ++p)
    entries.emplace_back(directory.key(p), directory.record(p));
  return entries;
}

// Each tuple is an account number, its expected name and its expected account word. Name and word
// have to match the caller's values, while the two line links and the two totals must be zero for
// every account listed. An account left out of the list is not looked at.
void expect_cleared_accounts(const PostingCompany& company,
                             const std::vector<std::tuple<int, std::string, int>>& accounts) {
  for (const auto& [number, name, word] : accounts) {
    GlAccount account = company.read_account(number);
    EXPECT_EQ(account.name, name) << number;
    EXPECT_EQ(account.account_word, word) << number;
    EXPECT_EQ(account.first_line, 0) << number;
    EXPECT_EQ(account.last_line, 0) << number;
    EXPECT_EQ(account.invoice_total, 0) << number;
    EXPECT_EQ(account.receipts_total, 0) << number;
  }
}

// The start screen, as the command opens it.
void expect_start_screen(const Snap& screen, char default_drive) {
  // The checks compare whole rows, so a changed blank counts as a difference. Only the letter at
  // the end of row 18 varies: A when the command is first opened here, and the letter chosen last
  // when the screen comes back after a refused or abandoned attempt.
  EXPECT_EQ(screen.row(1), centred("A/R - Process End-of-Period")) << screen.text();
  EXPECT_EQ(screen.row(2), centred("Company Code: (C) ACME01"));
  EXPECT_EQ(screen.row(4), std::string(24, ' ') + "This  command  will  prepare  the");
  EXPECT_EQ(screen.row(5), std::string(24, ' ') + "disk in drive C to be used as");
  EXPECT_EQ(screen.row(6), std::string(24, ' ') + "the data disk for next period.");
  EXPECT_EQ(screen.row(8), std::string(19, ' ') + "Please  designate  a drive  that  can provide");
  EXPECT_EQ(screen.row(9), std::string(19, ' ') + "temporary storage space for the end-of-period");
  EXPECT_EQ(screen.row(10), std::string(19, ' ') + "processing.");
  EXPECT_EQ(screen.row(18),
            std::string(22, ' ') + "Select a processing drive:       " + default_drive);
  EXPECT_EQ(screen.row(24), "") << "no key-label line";
}

// The tests of this fixture share one order: fill the company in memory, write it to disk, post
// the ledger, then run the close. Anything to be compared with the state before the close has to
// be read between the posting and the close.
class Close : public ::testing::Test {
 protected:
  Close() : company(installation) {}
  void SetUp() override {
    write_system_config(installation, 0);
    make_drive_folders(installation, "D");
  }

  // Must stay declared before the company, because members are constructed in the order of their
  // declaration and the company is built from the installation.
  TestInstallation installation{close_conf("drive D = disks/d kind=2\n")};
  PostingCompany company;
};

TEST_F(Close, ABalanceForwardCompanyAgesItsCustomersAndDropsItsJournal) {
  add_balance_forward_company(company);
  company.write();
  post_ledger(installation);
  // Taken after the posting, so that the comparison at the end measures the close alone.
  std::vector<uint8_t> configuration = company.bytes(CompanyFileKind::kConfiguration);
  std::vector<uint8_t> presets = company.bytes(CompanyFileKind::kPresetLists);

  // The data drive as processing drive, typed in small letters.
  RunResult run = close_period(installation, "{SNAP}c{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  // The keys take the picture before the letter is typed, so this is the screen as first shown,
  // still offering A.
  const Snap* start = start_screen_snap(run);
  ASSERT_NE(start, nullptr) << all_snaps(run);
  expect_start_screen(*start, 'A');
  ASSERT_NE(handoff_snap(run, "02QRN", 1), nullptr) << "back to the queue runner";

  CompanyStatus status = company.read_status_file();
  // Dates are held as numbers of the form yymmdd: 860131 is 01/31/86, the new as-of date. The
  // items from the ninth on are all zero because no journal or index records are carried over
  // here; the open-item company has values there.
  std::vector<double> items = {860131, 770101, 1, 0, 0, 0, 860131, 860131, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(status.items, items);
  // The bounds are positions in the directory listed below: position 0 is the {0, 0} entry, the
  // five accounts fill 1 to 5, and the nine customers fill 6 to 14, which gives an end of 15.
  // Equal neighbours such as 6, 6 mark lists without entries.
  EXPECT_EQ(status.bounds, (DirectoryBounds{1, 6, 6, 6, 6, 15, 15}));
  EXPECT_EQ(status.totals, (std::array<double, kPeriodTotals>{}));
  // A customer takes two records, so the one at place k of its list stands at record 2k - 1:
  // customer 209 is the ninth and starts at 17. Accounts take one record each and count 1, 2, 3.
  EXPECT_EQ(directory_entries_of(company, status), (std::vector<std::pair<int, int>>{{0, 0},
                                                                                     {1000, 1},
                                                                                     {1100, 2},
                                                                                     {4000, 3},
                                                                                     {4100, 4},
                                                                                     {4500, 5},
                                                                                     {201, 1},
                                                                                     {202, 3},
                                                                                     {203, 5},
                                                                                     {204, 7},
                                                                                     {205, 9},
                                                                                     {206, 11},
                                                                                     {207, 13},
                                                                                     {208, 15},
                                                                                     {209, 17}}));

  // Slots 0-3 the intervals, 4 F.C. YTD, 5 charges YTD, 6 high balance,
  // 7 and 8 the period's credits and charges, 9 unaged; the counters
  // billed YTD, life, past due YTD, life, chain entries.
  const ClosedCustomer expected[] = {
      // Credits 40.00 pay the unaged 5.00, intervals 3 and 2 and 5.00 of
      // interval 1; the invoice of 30.00 ages with interval 0.
      {201, 0, 0, 860108, {0, 13000, 4500, 0, 0, 3000, 17500, 0, 0, 0}, {1, 1, 1, 1, 0}},
      // F, payment 25.00: 45.00 older plus the payment, less 20.00 paid.
      {202, 0, 0, 860120, {3500, 2500, 2500, 0, 0, 0, 8500, 0, 0, 0}, {1, 1, 1, 1, 0}},
      {203, 0, 0, 0, {0, 1200, 0, 0, 0, 0, 1200, 0, 0, 0}, {1, 1, 0, 0, 0}},
      {204, 0, 0, 0, {}, {}},
      // V at 5 %: 50.00 due less the credit of 10.00 is past due; the
      // finance charge of 1.50 waits in the unaged slot.
      {205, 0, 0, 860125, {95000, 4000, 0, 0, 150, 150, 99150, 0, 0, 150}, {1, 1, 1, 1, 0}},
      // The worked examples.
      {206, 0, 0, 860118, {0, 130, 45, 0, 0, 30, 20000, 0, 0, 0}, {4, 11, 3, 6, 0}},
      {207, 0, 0, 860114, {0, -500, 0, 0, 0, 500, 0, 0, 0, 0}, {1, 1, 0, 0, 0}},
      {208, 0, 0, 860114, {-500, 0, 0, 0, 0, 500, 0, 0, 0, 0}, {1, 1, 0, 0, 0}},
      {209, 0, 0, 860116, {98000, 5000, 0, 0, 0, 3000, 103000, 0, 0, 0}, {1, 1, 1, 1, 0}},
  };
  // The high balance can be checked against the other slots: 201 has 13000 + 4500 = 17500, and 205
  // has 95000 + 4000 plus the unaged 150 = 99150. It does not simply follow the balance, though:
  // 207 and 208 are 500 in credit and show 0, and 206 owes 175 but shows 20000.
  for (const ClosedCustomer& customer : expected) expect_customer(company, customer);

  expect_cleared_accounts(company, {{1000, "Cash in Bank", 0},
                                    {1100, "Accounts Receivable", 0},
                                    {4000, "Sales", 0},
                                    {4100, "Service Income", 0},
                                    {4500, "Finance Charge Income", 0}});
  EXPECT_EQ(company.bytes(CompanyFileKind::kGlAccounts).size(), 5u * 51);
  // Nine customers at 216 bytes, which is two records each; the last pair is records 17 and 18, so
  // the file ends right after customer 209.
  EXPECT_EQ(company.bytes(CompanyFileKind::kCustomers).size(), 9u * 216);
  // The customers' amounts now hold the whole balance, so no transaction has to survive: the
  // journal and the invoice index are left as empty files, but they still exist, as the file list
  // below requires.
  EXPECT_TRUE(company.bytes(CompanyFileKind::kJournal).empty());
  EXPECT_TRUE(company.bytes(CompanyFileKind::kRepetitiveCharges).empty());
  EXPECT_TRUE(company.bytes(CompanyFileKind::kInvoiceIndex).empty());
  EXPECT_EQ(company.bytes(CompanyFileKind::kConfiguration), configuration);
  EXPECT_EQ(company.bytes(CompanyFileKind::kPresetLists), presets);
  // Here the processing drive is the data drive itself, so a forgotten work file would appear as
  // an extra name in this list.
  EXPECT_EQ(drive_files(installation, 'C'), kCompanyFiles) << "no work file is left";
}

// The open-item company of close_company.hpp, closed on the processing
// drive D, as the new period holds it.
void expect_open_item_company_closed(const TestInstallation& installation,
                                     const PostingCompany& company,
                                     const std::vector<uint8_t>& charges_before) {
  // Also used after a close that was processed on C following a refusal on D, so nothing in here
  // may depend on which drive held the work files.
  CompanyStatus status = company.read_status_file();
  // The 27 is the record count of the new journal, and the first 6 equals the number of carried
  // entries and of index records checked further down. A change to the carried entries has to be
  // followed through in these items.
  std::vector<double> items = {860131, 770101, 1, 0, 0, 0, 860131, 860131, 6, 0, 27, 0, 2, 6, 6};
  EXPECT_EQ(status.items, items);
  // Accounts fill positions 1 to 4, the single entry {7, 1} is position 5, and the six customers
  // fill 6 to 11, which gives the end 12.
  EXPECT_EQ(status.bounds, (DirectoryBounds{1, 5, 5, 6, 6, 12, 12}));
  EXPECT_EQ(status.totals, (std::array<double, kPeriodTotals>{}));
  EXPECT_EQ(directory_entries_of(company, status), (std::vector<std::pair<int, int>>{{0, 0},
                                                                                     {1000, 1},
                                                                                     {1100, 2},
                                                                                     {4000, 3},
                                                                                     {4500, 4},
                                                                                     {7, 1},
                                                                                     {301, 1},
                                                                                     {302, 3},
                                                                                     {303, 5},
                                                                                     {304, 7},
                                                                                     {305, 9},
                                                                                     {306, 11}}));

  // The second and third values are the first and last journal records of the customer's chain,
  // and the last counter is the number of entries in it: 301 runs from record 1 to record 5 with
  // two entries. Customer 306 has nothing open, so both ends and the count are 0.
  const ClosedCustomer expected[] = {
      // The old invoice stays at age 3; 1001 less the 30.00 paid under
      // " 1001" is carried at age 1; 1002 is paid; 1005 has no amount.
      {301, 1, 5, 860115, {7000, 0, 0, 800, 0, 15000, 7800, 0, -7800, 0}, {3, 6, 2, 4, 2}},
      // The receipt for "ALL" pays 1003 and 20.00 of 1004.
      {302, 10, 10, 860115, {2000, 0, 0, 0, 0, 7000, 2000, 0, -2000, 0}, {1, 1, 0, 0, 1}},
      {303, 15, 15, 860120, {2500, 0, 0, 0, 0, 2500, 2500, 0, -2500, 0}, {1, 1, 0, 0, 1}},
      {304, 19, 19, 860120, {-2500, 0, 0, 0, 0, -2500, 0, 2500, 0, 0}, {1, 1, 0, 0, 1}},
      // A finance charge leaves the last transaction date as it was.
      {305, 23, 23, 851231, {150, 0, 0, 0, 150, 150, 150, 0, -150, 0}, {1, 1, 0, 0, 1}},
      {306, 0, 0, 851231, {}, {}},
  };
  // For these customers the carried entries reappear as the new period's activity. 301 holds 7000
  // + 800 = 7800 in its intervals and -7800 in the charges slot; 304, who is 2500 in credit, has
  // the 2500 in the credits slot instead and a high balance of 0.
  for (const ClosedCustomer& customer : expected) expect_customer(company, customer);

  // One expected journal entry. Its record is where it starts, and the entries lie without gaps:
  // each takes three records plus its description records. Record 1 with one description record
  // ends at 4, so the next starts at 5; the last starts at 23 with two and ends at 27.
  struct Carried {
    int record;
    int type;
    double date;
    int link;
    int age;
    int customer;
    std::string reference;
    double amount;
    std::string description;
    int description_records;
  };
  // Journal amounts have the opposite sign to the customer's: an open charge of 70.00 is -7000
  // here and 7000 in the interval, and the credit of 304 is +2500 here. An age of 1 goes with an
  // amount in interval 0, while the age 3 of "0950" goes with interval 3.
  const Carried carried[] = {
      {1, 2, 851015, 5, 3, 301, "0950", -800, "Old tools", 1},
      {5, 2, 860105, 0, 1, 301, "1001", -7000, "Spring order", 2},
      {10, 2, 860105, 0, 1, 302, "1004", -2000, "Long description ove", 2},
      {15, 2, 860120, 0, 1, 303, "", -2500, "Adjustment", 1},
      {19, 3, 860120, 0, 1, 304, "", 2500, "Adjustment", 1},
      {23, 4, 860131, 0, 1, 305, "F/C305", -150, "Finance Charge", 2},
  };
  JournalFile journal = company.read_journal();
  EXPECT_EQ(journal.records(), 27);
  for (const Carried& c : carried) {
    JournalEntry entry;
    ASSERT_EQ(journal.read_entry(c.record, entry, 27), 0) << c.record;
    EXPECT_EQ(entry.type, c.type) << c.record;
    EXPECT_EQ(entry.date, c.date) << c.record;
    // A carried entry opens no batch, not even the one at record 1.
    EXPECT_FALSE(entry.first_of_batch) << c.record;
    // The link names the customer's next entry and 0 ends the chain: record 1 points to 5, and 5
    // is the last entry of customer 301.
    EXPECT_EQ(entry.customer_link, c.link) << c.record;
    EXPECT_EQ(entry.flag, c.age) << c.record;
    EXPECT_EQ(entry.customer, c.customer) << c.record;
    EXPECT_EQ(entry.invoice, c.reference) << c.record;
    // A carried entry keeps a single distribution on account 0 with the amount still open,
    // whatever accounts the transaction was posted to. The count is asserted first because the
    // next lines read element 0.
    ASSERT_EQ(entry.distributions.size(), 1u) << c.record;
    EXPECT_EQ(entry.distributions[0].account, 0) << c.record;
    EXPECT_EQ(entry.distributions[0].amount, c.amount) << c.record;
    EXPECT_EQ(entry.description, c.description) << c.record;
    EXPECT_EQ(entry.description_records, c.description_records) << c.record;
  }

  InvoiceIndex index;
  index.load(company.bytes(CompanyFileKind::kInvoiceIndex));
  // Index records count from 1 and follow the order of the carried journal entries, one for each.
  // Entries without a reference, those of 303 and 304, get a record with an empty invoice as well.
  std::vector<std::pair<std::string, int>> index_records;
  for (int record = 1; record <= index.records(); ++record) {
    InvoiceIndexRecord read;
    ASSERT_TRUE(index.read(record, read));
    index_records.emplace_back(read.invoice, read.customer);
  }
  EXPECT_EQ(
      index_records,
      (std::vector<std::pair<std::string, int>>{
          {"0950", 301}, {"1001", 301}, {"1004", 302}, {"", 303}, {"", 304}, {"F/C305", 305}}));

  expect_cleared_accounts(company, {{1000, "Cash in Bank", 0},
                                    {1100, "Accounts Receivable", 7},
                                    {4000, "Sales", 0},
                                    {4500, "Finance Charge Income", 0}});
  // The caller read these bytes after posting and before the close, so equality shows that the
  // close leaves the repetitive charges alone.
  EXPECT_EQ(company.bytes(CompanyFileKind::kRepetitiveCharges), charges_before);
  EXPECT_EQ(drive_files(installation, 'D'), std::vector<std::string>{}) << "no work file is left";
  EXPECT_EQ(drive_files(installation, 'C'), kCompanyFiles);
}

// When the queue has ended the menu says that the period closed and the
// date the new one starts from.
TEST_F(Close, TheMenuSaysThePeriodClosedAndTheNewAsOfDate) {
  add_balance_forward_company(company);
  company.write();
  post_ledger(installation);
  // The picture is requested after the drive has been entered, so it is taken when the program
  // next waits for a key, at the menu, and not on the start screen.
  RunResult run = close_period(installation, "c{ENTER}{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(message_of(run.last()), "End-of-Period: period closed, new as-of 01/31/86")
      << run.last().text();
}

// The work files go to D while the company stays on C, so the shared checks can look for leftovers
// on D separately from the company's own files.
TEST_F(Close, AnOpenItemCompanyCarriesItsOpenItemsIntoTheNewJournal) {
  add_open_item_company(company);
  company.write();
  post_ledger(installation);
  std::vector<uint8_t> charges = company.bytes(CompanyFileKind::kRepetitiveCharges);

  RunResult run = close_period(installation, "D{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_NE(handoff_snap(run, "02QRN", 1), nullptr) << all_snaps(run);
  expect_open_item_company_closed(installation, company, charges);
}

// Two customers change places in the customer file, as customers entered
// over the months do: the directory names the records each stands at.
void swap_customers(const PostingCompany& company, int first, int second) {
  CompanyStatus status = company.read_status_file();
  Directory directory;
  ASSERT_EQ(load_directory_image(company.file(CompanyFileKind::kDirectoryImage), status.bounds,
                                 directory),
            0);
  std::vector<DirectoryEntry> entries;
  // Records count from 1, so 0 can stand for a customer that was not found.
  int first_record = 0, second_record = 0;
  for (int p = 0; p < directory.positions(); ++p) {
    entries.push_back({directory.key(p), directory.record(p)});
    // Only positions from the start of the customer list are searched, because a key is unique
    // only within its list; the same number could also be an account.
    if (p >= directory.list_begin(directory_list::kCustomers)) {
      if (directory.key(p) == first) first_record = directory.record(p);
      if (directory.key(p) == second) second_record = directory.record(p);
    }
  }
  ASSERT_TRUE(first_record > 0 && second_record > 0);
  // The keys stay where they are and only the record numbers change hands: with 301 at 1 and 302
  // at 3, the directory afterwards reads 301 at 3 and 302 at 1. The bounds remain valid because no
  // list grows or shrinks.
  for (int p = directory.list_begin(directory_list::kCustomers); p < directory.positions(); ++p)
    entries[p].record = entries[p].key == first    ? second_record
                        : entries[p].key == second ? first_record
                                                   : entries[p].record;
  ASSERT_EQ(save_directory_image(company.file(CompanyFileKind::kDirectoryImage),
                                 Directory(entries, status.bounds)),
            0);
  // The file must be changed along with the directory, or each number would lead to the other
  // customer's data. Both records of a customer move together, and the offset is (record - 1)
  // times the record length, so record 3 starts after two records.
  constexpr size_t kPair = 2 * customer_layout::kRecordLength;
  std::vector<uint8_t> customers = company.bytes(CompanyFileKind::kCustomers);
  std::swap_ranges(customers.begin() + (first_record - 1) * customer_layout::kRecordLength,
                   customers.begin() + (first_record - 1) * customer_layout::kRecordLength + kPair,
                   customers.begin() + (second_record - 1) * customer_layout::kRecordLength);
  company.installation().write_bytes(company.host_file(CompanyFileKind::kCustomers), customers);
}

// A command queued after 41 finds the new period's directory in the
// session, loaded by the queue runner before it runs: the close puts every
// customer at the records of its place in the list, so the directory of
// customers that had changed places is a new one.
TEST_F(Close, ACommandAfterTheCloseFindsTheNewDirectory) {
  add_open_item_company(company);
  company.write();
  post_ledger(installation);
  swap_customers(company, 301, 302);
  // Read after the swap, so it is the directory that the close starts from.
  std::vector<uint8_t> old_image = company.bytes(CompanyFileKind::kDirectoryImage);

  // Command 35 is queued behind the close, and the letter D answers the close's start screen. The
  // second command has to be reached for its session to be examined.
  RunResult run = installation.run(run_queue_keys({"41", "35"}) + "D{ENTER}", true);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_NE(handoff_snap(run, "02REPTS", 0), nullptr) << all_snaps(run);
  std::vector<uint8_t> image = company.bytes(CompanyFileKind::kDirectoryImage);
  // A header of 7 bytes is followed by four bytes for each of the 12 directory positions, the 12
  // being the end bound of this company.
  ASSERT_EQ(image.size(), 7u + 12 * 4);
  // Without this difference the test would prove nothing, since a session still holding the old
  // table would pass the comparison below.
  ASSERT_NE(image, old_image);
  SessionImage session = session_after_run(installation);
  std::vector<uint8_t> table;
  for (int i = 0; i < 12 * 4; ++i)
    table.push_back(static_cast<uint8_t>(session.byte(session.record_address(4) + i)));
  // The session holds the table without the 7-byte header, so the image is compared from byte 7
  // on.
  EXPECT_EQ(table, std::vector<uint8_t>(image.begin() + 7, image.end()));
}

TEST_F(Close, ARefusedAttemptStartsAgainFromTheFilesOnTheDisk) {
  // D is write-protected: the first attempt goes back to the start screen,
  // the second one on C finds the company as it was.
  installation.write_text("arbill.conf", close_conf("drive D = disks/d kind=2 readonly\n"));
  add_open_item_company(company);
  company.write();
  post_ledger(installation);
  std::vector<uint8_t> charges = company.bytes(CompanyFileKind::kRepetitiveCharges);

  // The first picture is the error message, ENTER acknowledges it, and the second picture is the
  // start screen. The C then replaces the D that is offered there.
  RunResult run = close_period(installation, "D{ENTER}{SNAP}{ENTER}{SNAP}C{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  std::vector<const Snap*> keys = snaps_taken(run);
  ASSERT_EQ(keys.size(), 2u) << all_snaps(run);
  EXPECT_EQ(message_of(*keys[0]), "Error: Processing Disk Write Protected") << keys[0]->text();
  expect_start_screen(*keys[1], 'D');
  // The result must be the same as that of a close that was never refused, which would not hold if
  // the first attempt had aged the customers or changed the journal already.
  expect_open_item_company_closed(installation, company, charges);
}

// Variable-payment customers owing 29 % of their balance: of 8.00 that is
// 2.32, of 1.00 0.29 and of 999,999.00 289,999.71, whole cents that binary
// floating point takes a cent lower. Unpaid, the aged receivables show it
// in the second interval, and end-of-period moves it there.
TEST(CloseVariablePayment, APercentageOfWholeCentsIsThoseCents) {
  TestInstallation installation(close_conf());
  write_system_config(installation, 4);  // the report file
  PostingCompany company(installation);
  // The percentage is stored in hundredths, so 2900 is 29 %: 800 cents * 2900 / 10000 = 232 cents.
  // It has to be set before the company is written.
  company.config().numbers[config_number::kMinimumPayment] = 2900;
  struct Case {
    int number;
    std::string name;
    double current, minimum;
    // The aged receivables' lines: interval 1, then interval 0 and the balance.
    std::vector<std::string> aged_lines;
  } cases[] = {
      {601,
       "Eight Dollars",
       800,
       232,
       {"601  Eight Dollars                  2.32 ",
        "                         5.68                                        8.00 "}},
      {602,
       "One Dollar",
       100,
       29,
       {"602  One Dollar                      .29 ",
        "                          .71                                        1.00 "}},
      {603,
       "Large Account",
       99999900,
       28999971,
       {"603  Large Account            289,999.71 ",
        "                   709,999.29                                  999,999.00 "}},
  };
  // The balance is put straight into interval 0 with no transaction behind it, so the minimum
  // payment is the only thing that moves money between the intervals.
  for (const Case& c : cases) {
    Customer& customer = company.add_customer(c.number, c.name);
    customer.billing = "V";
    customer.amounts[amount_slot::kAged0] = c.current;
  }
  company.write();
  post_ledger(installation);
  // The report has to run before the close, because the close itself moves the minimum into
  // interval 1 and so changes what the report would show.
  RunResult aged = installation.run(run_queue_keys({"36"}));
  ASSERT_EQ(aged.status, 3) << all_snaps(aged);
  std::vector<std::string> report =
      report_lines(installation.read_text(company.host_file(CompanyFileKind::kReport)));
  // The search wants both lines next to each other and in this order, so a match cannot be put
  // together from the lines of two customers.
  for (const Case& c : cases)
    EXPECT_NE(std::search(report.begin(), report.end(), c.aged_lines.begin(), c.aged_lines.end()),
              report.end())
        << c.number;

  RunResult closed = close_period(installation, "C{ENTER}");
  ASSERT_EQ(closed.status, 3) << all_snaps(closed);
  for (const Case& c : cases) {
    Customer customer = company.read_customer(c.number);
    // The remainder must match to the cent as well: 99999900 - 28999971 = 70999929, the 709,999.29
    // printed by the report. Amounts are whole cents held in doubles, so exact comparison is right
    // here.
    EXPECT_EQ(customer.amounts[amount_slot::kAged1], c.minimum) << c.number;
    EXPECT_EQ(customer.amounts[amount_slot::kAged0], c.current - c.minimum) << c.number;
  }
}

// Only N, in either case, keeps the figures. ENTER alone accepts the Y already shown, and another
// letter such as X clears them just like Y.
TEST(CloseFiscalYearEnd, TheYearToDateFiguresAreClearedUnlessTheAnswerIsN) {
  struct Case {
    const char* answer;
    bool cleared;
  } cases[] = {{"Y{ENTER}", true},
               {"{ENTER}", true},
               {"X{ENTER}", true},
               {"N{ENTER}", false},
               {"n{ENTER}", false}};
  for (const Case& c : cases) {
    // Each answer needs its own installation, since a close changes the company files and the next
    // case must start from the same period.
    TestInstallation installation(close_conf());
    write_system_config(installation, 0);
    PostingCompany company(installation);
    add_balance_forward_company(company);
    // The question appears because this month is that of the closing date, 01/31/86. It must be
    // set before the company is written to disk.
    company.config().numbers[config_number::kFiscalYearEnd] = 1;  // January
    company.write();
    post_ledger(installation);

    RunResult run = close_period(installation, "C{ENTER}{SNAP}" + std::string(c.answer));
    ASSERT_EQ(run.status, 3) << c.answer << all_snaps(run);
    std::vector<const Snap*> keys = snaps_taken(run);
    ASSERT_EQ(keys.size(), 1u) << c.answer << all_snaps(run);
    const Snap* caution = keys[0];
    EXPECT_EQ(caution->row(1), centred("A/R - Process End-of-Period"));
    EXPECT_EQ(caution->row(6), std::string(35, ' ') + " CAUTION");
    EXPECT_EQ(caution->row(8), std::string(26, ' ') + "You have selected this month");
    EXPECT_EQ(caution->row(9), std::string(26, ' ') + "as your End-of-Fiscal-Year.");
    EXPECT_EQ(caution->row(10), std::string(26, ' ') + "Do you wish to zero customer");
    EXPECT_EQ(caution->row(11), std::string(26, ' ') + "Year-to-Date totals? (Y/N) Y");

    // This period's figures are added first, then cleared: the finance
    // charge of 205 and the charges of 206.
    Customer fisher = company.read_customer(205);
    Customer worked = company.read_customer(206);
    if (c.cleared) {
      EXPECT_EQ(fisher.amounts[amount_slot::kFinanceChargesYtd], 0) << c.answer;
      EXPECT_EQ(worked.amounts[amount_slot::kChargesYtd], 0) << c.answer;
      // The counters alternate between year to date and life: 4 and 3 go to 0, while the life
      // counts 11 and 6 stay.
      EXPECT_EQ(worked.counters, (std::array<int, kCounterSlots>{0, 11, 0, 6, 0})) << c.answer;
    } else {
      EXPECT_EQ(fisher.amounts[amount_slot::kFinanceChargesYtd], 150) << c.answer;
      EXPECT_EQ(worked.amounts[amount_slot::kChargesYtd], 30) << c.answer;
      EXPECT_EQ(worked.counters, (std::array<int, kCounterSlots>{4, 11, 3, 6, 0})) << c.answer;
    }
    EXPECT_EQ(worked.amounts[amount_slot::kAged1], 130) << "the ageing is the same either way";
  }
}

// The backspace at the question must not leave it: if it did, the first F1 would already end the
// command and the picture would not show the start screen. The second F1 ends the command from
// there.
TEST(CloseFiscalYearEnd, FunctionKey1AtTheQuestionGoesBackToTheStartScreen) {
  TestInstallation installation(close_conf());
  write_system_config(installation, 0);
  PostingCompany company(installation);
  add_balance_forward_company(company);
  company.config().numbers[config_number::kFiscalYearEnd] = 1;
  company.write();
  post_ledger(installation);
  std::vector<std::vector<uint8_t>> before = data_file_bytes(company);

  RunResult run = close_period(installation, "C{ENTER}{BS}{F1}{SNAP}{F1}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  std::vector<const Snap*> keys = snaps_taken(run);
  ASSERT_EQ(keys.size(), 1u) << all_snaps(run);
  expect_start_screen(*keys[0], 'C');
  // The drive was accepted and the question reached, yet the data files must still be byte for
  // byte those read after posting.
  expect_data_files_unchanged(company, before);
}

}  // namespace
}  // namespace arbill::e2e
