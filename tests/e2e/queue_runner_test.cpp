// The queue runner between commands: what it shows, the directory it loads,
// the programs it starts and the return to the menu at the end of a queue.
#include <gtest/gtest.h>

#include <filesystem>

#include "company_fixture.hpp"
#include "posting_company.hpp"
#include "session_layout.hpp"

namespace arbill::e2e {
namespace {

using namespace layout;

class QueueRunner : public ::testing::Test {
 protected:
  QueueRunner() : installation(menu_conf()) {
    write_company(installation, 'C');
    // The name of the copy tells which program ran: posts.seg comes from 02POSTS.EXE and repts.seg
    // from 02REPTS.EXE.
    install_stand_in(installation, 'A', "02POSTS.EXE", copy_session_to("posts.seg"));
    install_stand_in(installation, 'A', "02REPTS.EXE", copy_session_to("repts.seg"));
  }
  std::string signed_in() const { return sign_in_keys("ACME01", "SECRET"); }
  TestInstallation installation;
};

// Commands 31 and 32 both run in 02POSTS and 35 runs in 02REPTS, so the hand-off screens are
// picked by program name and by a count from 0 within that name.
TEST_F(QueueRunner, ShowsEachCommandWithTheRestOfTheQueueAndEndsAtTheMenu) {
  RunResult run = installation.run(signed_in() + queue_keys({"31", "32", "35"}) +
                                       run_and_answer_caution({"31", "32", "35"}) + "{SNAP}",
                                   true);
  ASSERT_EQ(run.status, 3) << all_snaps(run);

  const Snap* first = handoff_snap(run, "02POSTS", 0);
  ASSERT_NE(first, nullptr) << all_snaps(run);
  EXPECT_EQ(first->row(0), centred("arbill Small Business Accounting")) << first->text();
  EXPECT_EQ(first->row(1), centred("A/R - Post A/R Ledger"));
  EXPECT_EQ(first->row(2), centred("Company Code: (C) ACME01"));
  EXPECT_EQ(first->row(4), centred(" Subsequent Queue Contents "));
  // The waiting commands are listed from row 7 and move up as the queue shrinks: 32 and 35 fill
  // rows 7 and 8 here, then 35 alone stands in row 7. The blank row after them proves that no old
  // entry is left over.
  EXPECT_EQ(first->row(7), centred("Post Finance Charges"));
  EXPECT_EQ(first->row(8), centred("Print A/R Ledger"));
  EXPECT_EQ(first->row(9), "");

  const Snap* second = handoff_snap(run, "02POSTS", 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->row(1), centred("A/R - Post Finance Charges")) << second->text();
  EXPECT_EQ(second->row(7), centred("Print A/R Ledger"));
  EXPECT_EQ(second->row(8), "");

  const Snap* last = handoff_snap(run, "02REPTS");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->row(1), centred("A/R - Print A/R Ledger")) << last->text();
  EXPECT_EQ(last->row(4), "") << "nothing follows the last command";

  const Snap* menu = handoff_snap(run, "02MNU", 1);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->row(1), centred("Accounts Receivable and Billing Edition - Version 1.01"));
  EXPECT_EQ(menu->row(2), "") << "no company line at the end of the queue";

  // Back in the menu with an empty queue; the company stays signed in.
  EXPECT_EQ(run.last().at(21, 6, 20), "Command Queue: Empty") << run.last().text();
  EXPECT_EQ(run.last().at(12, 23, 6), "ACME01");
  // Three records remain, against the four a program finds while the directory is loaded. The
  // cleared current command shows that none is still marked as running.
  SessionImage session = session_after_run(installation);
  EXPECT_EQ(session.record_count(), 3) << "the directory record is released";
  EXPECT_EQ(session.ses(ses::kCurrentCommand + 1), 0);
}

TEST_F(QueueRunner, LoadsTheDirectoryBeforeTheFirstCommand) {
  RunResult run = installation.run(signed_in() + queue_keys({"31", "1"}), true);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  SessionImage seen = session_copy(installation, "posts.seg");
  ASSERT_TRUE(seen.valid());
  EXPECT_EQ(seen.record_count(), 4);
  EXPECT_EQ(seen.ses(ses::kDirectoryLoaded), 1);
  int record = seen.record_address(4);
  // Record 4 lies below record 3 in memory, by its own size: 4 * 4230 + 4 = 16924 bytes.
  EXPECT_EQ(record, seen.record_address(3) - (4 * 4230 + 4));
  // The first seven bytes of the image file do not go into the record, so image byte 7 must be at
  // offset 0, byte 8 at offset 1 and so on.
  std::vector<uint8_t> image = directory_image({{0, 0}, {1100, 1}, {1200, 2}, {501, 1}});
  for (size_t i = 7; i < image.size(); ++i)
    EXPECT_EQ(seen.byte(record + static_cast<int>(i) - 7), image[i]) << "table byte " << i - 7;
  EXPECT_EQ(seen.byte(record + 16), 0) << "the rest of the record is clear";
  // The current command as the command program finds it.
  EXPECT_EQ(seen.ses(ses::kCurrentCommand), 2);
  EXPECT_EQ(seen.ses(ses::kCurrentCommand + 1), 31);
}

TEST_F(QueueRunner, CreateCompanyShowsNoCompanyLineAndLoadsNoDirectory) {
  RunResult run = installation.run(signed_in() + queue_keys({"71"}), true);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  const Snap* start = handoff_snap(run, "02REPTS");
  ASSERT_NE(start, nullptr) << all_snaps(run);
  EXPECT_EQ(start->row(1), centred("A/R - Create Company")) << start->text();
  EXPECT_EQ(start->row(2), "");
  // The record count and the loaded flag are checked together, since either one alone could be
  // right while the other was left wrong.
  SessionImage seen = session_copy(installation, "repts.seg");
  EXPECT_EQ(seen.record_count(), 3);
  EXPECT_EQ(seen.ses(ses::kDirectoryLoaded), 0);
}

TEST_F(QueueRunner, MissingDirectoryImageIsATerminalErrorAndTheQueueRunnerStartsAgain) {
  std::filesystem::remove(installation.drive_dir('C') + "/A-ACME01.X");
  // The first snap catches the error report. Enter leaves it, and the second snap catches the
  // menu.
  RunResult run = installation.run(signed_in() + queue_keys({"31", "1"}) + "{SNAP}{ENTER}{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_GE(run.snaps.size(), 2u);
  const Snap& report = run.snaps[run.snaps.size() - 3];
  // Searching backwards from position 0 tests for a prefix. The line number after it is left open,
  // while the program number 203 is required.
  EXPECT_EQ(report.row(19).rfind("Terminal error 53 at line ", 0), 0u) << report.text();
  EXPECT_NE(report.row(19).find(" of program 203"), std::string::npos);
  // The command is dropped; the restarted runner finds the queue ended.
  const Snap& menu = run.snaps[run.snaps.size() - 2];
  EXPECT_EQ(menu.at(21, 6, 20), "Command Queue: Empty") << menu.text();
  // Without a session copy, 02POSTS was not started after the failed load.
  EXPECT_FALSE(installation.exists("posts.seg"));
}

TEST_F(QueueRunner, ACommandWhoseProgramCannotStartEndsTheRunWithTheFatalReport) {
  write_posted_status(installation, 'C');
  install_broken_program(installation, 'A', "02CLOS.EXE");
  // Read after the posted status is written, so that the comparison at the end covers just what
  // the run itself did to the configuration.
  std::string cnf_before = installation.read_text("disks/c/A-ACME01.CNF");
  RunResult run =
      installation.run(signed_in() + queue_keys({"41"}) + run_and_answer_caution({"41"}));
  EXPECT_EQ(run.status, 2) << all_snaps(run);
  EXPECT_NE(run.errors.find("fatal error: cannot start A:\\02CLOS.EXE"), std::string::npos)
      << run.errors;
  EXPECT_EQ(installation.read_text("disks/c/A-ACME01.CNF"), cnf_before);
}

// This test stands outside the fixture because it needs its own drive table, with the programs on
// B and a second program disk in A.
TEST(QueueRunnerDrives, EndOfPeriodIsStartedFromDriveA) {
  TestInstallation installation(
      "program_drive = B\ndrive A = disks/a kind=1\ndrive B = disks/b kind=1\n"
      "drive C = disks/c kind=2\n");
  std::filesystem::create_directories(installation.drive_dir('B'));
  write_company(installation, 'C');
  write_posted_status(installation, 'C');
  // Both drives hold a 02CLOS.EXE that writes its own drive letter to the same file, so the file's
  // contents tell which copy was started, although program_drive names B.
  install_stand_in(installation, 'A', "02CLOS.EXE", "echo A > \"$ARBILL_HOME/clos-drive\"", 'B');
  install_stand_in(installation, 'B', "02CLOS.EXE", "echo B > \"$ARBILL_HOME/clos-drive\"", 'B');
  RunResult run = installation.run(sign_in_keys("ACME01", "SECRET", "01/31/86", "02/03/86", "C") +
                                   queue_keys({"41"}) + run_and_answer_caution({"41"}));
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(installation.read_text("clos-drive"), "A\n");
  EXPECT_EQ(run.last().at(21, 6, 20), "Command Queue: Empty") << run.last().text();
}

}  // namespace
}  // namespace arbill::e2e
