// A data disk that fills up while a batch is saved: "Disk Capacity
// Exceeded" ends the command, batches saved before stay saved and counted,
// and the batch that did not fit wrote nothing. A file rewritten whole is
// charged only for its growth, so the status file needs no spare unit.
#include <gtest/gtest.h>

#include "company_fixture.hpp"
#include "entry_company.hpp"
#include "files/status_file.hpp"

namespace arbill::e2e {
namespace {

class EntryDiskFull : public ::testing::Test {
 protected:
  EntryDiskFull() : installation(menu_conf()) {
    // Fifty void invoices of an earlier batch: records 1-100, 1000 bytes, so
    // the journal's allocation unit has room for two more records.
    company.earlier_void_invoices = 50;
    company.keep_index = 0;
    company.ledger_method = 0;
    company.last_invoice_number = 41;
    for (int k = 0; k < 12; ++k) {
      company.accounts.push_back({4001 + k, "Sales " + std::to_string(k + 1)});
      company.invoice_presets.push_back(4001 + k);
    }
  }
  // Writes the company on a drive C left with one free allocation unit.
  void write_nearly_full_company() {
    write_entry_company(installation, 'C', company);
    leave_free_units_on_c(installation, 1);
  }
  std::vector<uint8_t> journal() { return company_file(installation, 'C', company, ".J"); }
  CompanyStatus status() { return company_status(installation, 'C', company); }

  TestInstallation installation;
  EntryCompany company;
};

// An invoice of 12 preset lines of one cent each: 15 journal records.
std::string twelve_line_invoice() {
  std::string keys = "{ENTER}501{ENTER}";
  for (int k = 0; k < 12; ++k) keys += "1{ENTER}";
  return keys + "Y{ENTER}";
}

TEST_F(EntryDiskFull, TheBatchThatFillsTheDiskIsLeftUncountedAndTheCommandEnds) {
  write_nearly_full_company();
  // The first batch, a void invoice, fits the unit; the second, seven
  // invoices of 105 records, needs more than the one free unit.
  std::string keys = entry_keys(company, "11") +
                     "1{ENTER}15{ENTER}86{ENTER}VOID{ENTER}Y{ENTER}{F3}Y{ENTER}{SNAP}"
                     "{ENTER}" +
                     twelve_line_invoice();
  for (int e = 1; e < 7; ++e) keys += twelve_line_invoice();
  keys += "{F3}Y{ENTER}{SNAP}{ENTER}";
  RunResult run = installation.run(keys, true);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  std::vector<const Snap*> waiting;
  for (const auto& snap : run.snaps)
    if (snap.handoff().empty()) waiting.push_back(&snap);
  // The last snap is the one of the used-up script, in the menu.
  ASSERT_EQ(waiting.size(), 3u) << all_snaps(run);
  EXPECT_EQ(waiting[0]->row(1), "                              Entry No:  1 of 1")
      << "the first batch is saved\n"
      << waiting[0]->text();
  EXPECT_EQ(message_of(*waiting[1]), "Error: Disk Capacity Exceeded") << waiting[1]->text();
  // The command ended: the queue runner took over and the menu is back.
  const Snap* back = handoff_snap(run, "02QRN", 1);
  ASSERT_NE(back, nullptr) << all_snaps(run);
  EXPECT_EQ(waiting[2]->at(21, 6, 20), "Command Queue: Empty") << waiting[2]->text();

  CompanyStatus saved = status();
  EXPECT_EQ(saved.item(status_item::kLastJournalRecord), 102) << "the first batch is counted";
  EXPECT_EQ(saved.item(status_item::kJournalRecordsInUse), 102);
  EXPECT_EQ(saved.item(status_item::kEntryCount), 51);
  EXPECT_EQ(saved.item(status_item::kEntryCount2), 51);
  EXPECT_EQ(saved.item(status_item::kLastInvoiceNumber), 42);
  std::vector<uint8_t> written = journal();
  EXPECT_EQ(journal_records(written, 101, 2),
            bytes_of({entry_header(2, -860115, 0, 0), reference_record(-1, "42")}));
  EXPECT_EQ(written.size(), 1020u) << "the batch that did not fit wrote nothing";
}

TEST_F(EntryDiskFull, ABatchThatTakesTheLastFreeUnitIsSaved) {
  // One invoice of one line takes four records: the journal grows into the
  // free unit, and the status file is rewritten in the units it has.
  company.invoice_presets = {4001};
  write_nearly_full_company();
  RunResult run = installation.run(entry_keys(company, "11") +
                                   "1{ENTER}15{ENTER}86{ENTER}501{ENTER}250{ENTER}{ENTER}Y{ENTER}"
                                   "{F3}Y{ENTER}{SNAP}{F1}{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_EQ(run.snaps.size(), 3u) << all_snaps(run);
  EXPECT_EQ(run.snaps[0].row(1), "                              Entry No:  1 of 1")
      << "the batch is saved\n"
      << run.snaps[0].text();
  EXPECT_EQ(message_of(run.snaps[1]), "") << run.snaps[1].text();
  EXPECT_EQ(run.snaps[1].at(21, 6, 20), "Command Queue: Empty") << run.snaps[1].text();

  CompanyStatus saved = status();
  EXPECT_EQ(saved.item(status_item::kLastJournalRecord), 104);
  EXPECT_EQ(saved.item(status_item::kEntryCount), 51);
  EXPECT_EQ(saved.item(status_item::kLastInvoiceNumber), 42);
  std::vector<uint8_t> written = journal();
  EXPECT_EQ(written.size(), 1040u);
  EXPECT_EQ(journal_records(written, 101, 4),
            bytes_of({entry_header(2, -860115, 1, 1), reference_record(501, "42"),
                      distribution_record(4001, -250), text_record("Charge")}));
}

}  // namespace
}  // namespace arbill::e2e
