// A journal file shorter than status item 11 says: the records the status
// counts in use are not all there. A command that appends to the journal
// ends through the terminal-error path with error 57 and writes nothing,
// where a batch was once written past records of zeros padded in for the
// missing ones.
#include <gtest/gtest.h>

#include "company_fixture.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

bool reports_terminal_error(const RunResult& run, int error) {
  std::string report = "Terminal error " + std::to_string(error) + " at line ";
  for (const Snap& snap : run.snaps)
    if (snap.row(19).rfind(report, 0) == 0) return true;
  return false;
}

// The January journal (item 11 is 46), and customer 104 billed repetitive
// charge 1, so that command 14 appends an invoice too.
void write_company(PostingCompany& company) {
  write_system_config(company.installation(), 0);
  add_january_journal(company);
  company.add_charge(1, 4100, 2500, "Monthly service");
  Customer& billed = company.add_customer(104, "Evans Rentals");
  billed.billing = "P";
  billed.payment = 1;
  company.write();
}

// The journal with its last records cut off: 40 of the 46 in use are left.
void cut_journal(const TestInstallation& installation) {
  std::vector<uint8_t> journal = installation.read_bytes("disks/c/A-ACME01.J");
  ASSERT_GE(journal.size(), 460u);
  journal.resize(400);
  installation.write_bytes("disks/c/A-ACME01.J", journal);
}

}  // namespace

TEST(ShortJournal, EveryCommandThatAppendsEndsWithErrorFiftySevenAndWritesNothing) {
  // Data entry refuses the journal as it starts, before a batch is typed
  // that could not be saved; the repetitive charges when their invoices
  // are appended.
  for (const char* command : {"11", "12", "13", "14"}) {
    SCOPED_TRACE(command);
    TestInstallation installation(posting_conf());
    PostingCompany company(installation);
    write_company(company);
    cut_journal(installation);
    std::vector<std::vector<uint8_t>> before = data_file_bytes(company);
    RunResult run = installation.run(run_queue_keys({command}) + "{SNAP}{ENTER}");
    ASSERT_FALSE(run.snaps.empty());
    EXPECT_TRUE(reports_terminal_error(run, 57)) << all_snaps(run);
    expect_data_files_unchanged(company, before);
  }
}

// The journal as long as item 11 says, or longer (records after item 11
// are free), takes the batch after item 11.
TEST(ShortJournal, AJournalHoldingItemElevenOrMoreTakesTheBatch) {
  for (size_t extra : {0u, 30u}) {
    SCOPED_TRACE(extra);
    TestInstallation installation(posting_conf());
    PostingCompany company(installation);
    write_company(company);
    std::vector<uint8_t> journal = installation.read_bytes("disks/c/A-ACME01.J");
    ASSERT_EQ(journal.size(), 460u);
    journal.resize(journal.size() + extra, 0xEE);
    installation.write_bytes("disks/c/A-ACME01.J", journal);
    RunResult run = installation.run(
        run_queue_keys({"11"}) +
        "1{ENTER}15{ENTER}86{ENTER}101{ENTER}4000{ENTER}250{ENTER}{ENTER}Y{ENTER}{F3}Y{ENTER}"
        "{SNAP}{F1}");
    EXPECT_FALSE(reports_terminal_error(run, 57)) << all_snaps(run);
    EXPECT_GT(company.read_status_file().item_int(status_item::kLastJournalRecord), 46);
    EXPECT_EQ(company.read_journal().type_at(47), entry_type::kInvoice);
  }
}

}  // namespace arbill::e2e
