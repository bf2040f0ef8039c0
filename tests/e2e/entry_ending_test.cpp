// How the entry commands end: END and FLUSH hand over to the queue runner,
// FLUSH dropping the rest of the queue, and write nothing (every saved
// batch wrote the status with it); a company without customers ends at
// once.
#include <gtest/gtest.h>

#include "company_fixture.hpp"
#include "entry_company.hpp"
#include "files/status_file.hpp"
#include "session_layout.hpp"

namespace arbill::e2e {
namespace {

// The company held here is only a description until write_company() puts it on disk, so a test
// that changes it, as two do with the presets and the customers, has to do so before that call.
class EntryEnding : public ::testing::Test {
 protected:
  EntryEnding() : installation(menu_conf()) {}
  // Writes the company with its status file in LF lines, which the reader
  // takes and the writer never makes: a status file written again has CR LF.
  void write_company() {
    write_entry_company(installation, 'C', company);
    std::string text = installation.read_text(status_path());
    std::string lf;
    for (char c : text)
      if (c != '\r') lf.push_back(c);
    installation.write_text(status_path(), lf);
  }
  std::string status_path() const { return "disks/c/A-" + company.code + ".S"; }
  // A single CR LF anywhere counts as a rewrite. The answer has a meaning only after
  // write_company() has stripped the file.
  bool status_written_back() const {
    return installation.read_text(status_path()).find("\r\n") != std::string::npos;
  }
  // The count is both the index asked for and the result: with two handoffs, 0 and 1 are found, 2
  // is not, and 2 is returned. The run must have been started with true as its second argument,
  // which takes the handoff snaps.
  int handoffs_to(const RunResult& run, const std::string& program) const {
    int count = 0;
    while (handoff_snap(run, program, count)) ++count;
    return count;
  }

  TestInstallation installation;
  EntryCompany company;
};

TEST_F(EntryEnding, EndOnAnEmptyBatchWritesNothing) {
  write_company();
  RunResult run = installation.run(entry_keys(company, "11") + "{F1}", true);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(handoffs_to(run, "02ENTRY"), 1);
  EXPECT_EQ(run.last().at(21, 6, 20), "Command Queue: Empty") << run.last().text();
  EXPECT_FALSE(status_written_back());
  EXPECT_EQ(company_file(installation, 'C', company, ".J").size(), 0u);
  EXPECT_EQ(company_file(installation, 'C', company, ".CI").size(), 0u);
  CompanyStatus status = company_status(installation, 'C', company);
  EXPECT_EQ(status.item(status_item::kLastJournalRecord), 0);
  EXPECT_EQ(status.item(status_item::kJournalState), 0);
}

TEST_F(EntryEnding, EndGoesOnWithTheQueueAndFlushDropsIt) {
  write_company();
  // 11 ends with END, 12 runs next and ends with FLUSH: 13 never starts.
  RunResult run = installation.run(sign_in_keys(company.code, company.password) +
                                       queue_keys({"11", "12", "13", "1"}) + "{F1}{SNAP}{F2}",
                                   true);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  // One handoff belongs to 11 and one to 12; a third would mean that 13 was started.
  EXPECT_EQ(handoffs_to(run, "02ENTRY"), 2) << all_snaps(run);
  // Snaps taken at a handoff are skipped, and as the loop has no break the last match is kept. The
  // pointer leads into run.snaps, so it is good as long as run is.
  const Snap* receipts = nullptr;
  for (const auto& snap : run.snaps)
    if (snap.handoff().empty() && snap.row(0).find("Cash Receipts Journal") != std::string::npos)
      receipts = &snap;
  ASSERT_NE(receipts, nullptr) << all_snaps(run);
  EXPECT_EQ(receipts->row(0),
            placed({{20, "A/R - Cash Receipts Journal: (C) ACME01 "}, {72, " 1.12 "}}));
  EXPECT_EQ(run.last().at(21, 6, 20), "Command Queue: Empty") << run.last().text();
  EXPECT_FALSE(status_written_back());
  // The screen alone would not show a leftover command, so the session the run left is read too:
  // from the current command through byte 105 each byte must be zero.
  SessionImage session = session_after_run(installation);
  for (int offset = layout::ses::kCurrentCommand; offset <= 105; ++offset)
    EXPECT_EQ(session.ses(offset), 0) << "session byte " << offset;
}

TEST_F(EntryEnding, DeletingTheOnlyEntryLeavesAnEmptyBatchThatEndCloses) {
  company.invoice_presets = {4000};
  write_company();
  std::vector<EntryStep> steps = {
      {"1{ENTER}15{ENTER}86{ENTER}501{ENTER}100{ENTER}{ENTER}Y{ENTER}", ""},
      {"{F1}", ""},  // END is not offered while the batch holds an entry
      {"{F4}1{ENTER}N{ENTER}{BS}{BS}DELETE{ENTER}", ""},
  };
  RunResult run = installation.run(entry_keys(company, "11") + step_keys(steps) + "{F1}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  std::vector<const Snap*> after = check_steps(run, steps);
  ASSERT_TRUE(after.back());
  // The step expects no message text, so the beep is what shows that F1 was refused. The entry
  // number on the next line shows the batch still open, at the new entry after the accepted one.
  EXPECT_EQ(after[1]->beeps(), 1) << after[1]->text();
  EXPECT_EQ(after[1]->row(1), "                              Entry No:  2 of 2");
  EXPECT_EQ(after[2]->row(1), "                              Entry No:  1 of 1")
      << after[2]->text();
  EXPECT_EQ(message_of(*after[2]), "F1: END                F2: FLUSH");
  EXPECT_EQ(after[2]->row(23), placed({{45, "Batch Total $           .00"}}));
  EXPECT_EQ(run.last().at(21, 6, 20), "Command Queue: Empty") << run.last().text();
  // The entry accepted with Y in the first step leaves no bytes behind once it has been deleted.
  EXPECT_EQ(company_file(installation, 'C', company, ".J").size(), 0u);
}

TEST_F(EntryEnding, ACompanyWithoutCustomersEndsTheCommandAtOnce) {
  company.customers.clear();
  write_company();
  RunResult run = installation.run(entry_keys(company, "12") + "{SNAP}{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  // One snap comes from {SNAP}, with the error on the screen, and one from the end of the run,
  // after {ENTER} has dismissed it.
  ASSERT_EQ(run.snaps.size(), 2u) << all_snaps(run);
  EXPECT_EQ(message_of(run.snaps[0]), "Error: No Customers in A/R Ledger");
  EXPECT_EQ(run.snaps[0].row(0), placed({{24, "arbill Small Business Accounting"}, {72, " 1.12 "}}))
      << run.snaps[0].text();
  EXPECT_EQ(run.snaps[0].row(1), centred("A/R - Enter Cash Receipts Journal"));
  EXPECT_EQ(run.snaps[0].row(2), centred("Company Code: (C) ACME01"));
  EXPECT_EQ(run.last().at(21, 6, 20), "Command Queue: Empty") << run.last().text();
  EXPECT_FALSE(status_written_back());
}

}  // namespace
}  // namespace arbill::e2e
