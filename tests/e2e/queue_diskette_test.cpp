// Program diskettes: the menu's caution when the queue spans two diskettes,
// and the queue runner's prompt to change them between commands.
#include <gtest/gtest.h>

#include <algorithm>

#include "company_fixture.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

// The stand-in for command 35 puts the maintenance diskette in the drive.
const std::string kInsertMaintenanceDiskette =
    "cd \"$ARBILL_HOME/disks/a\" && { printf '3\\r\\n'; tail -n +2 02SYCNF.TXM; } > next.TXM && "
    "mv next.TXM 02SYCNF.TXM";

class Diskettes : public ::testing::Test {
 protected:
  explicit Diskettes(const std::string& media = "program_media = 1\n")
      : installation(menu_conf(media)) {
    write_company(installation, 'C');
    // Leaves a file behind, so a test can tell from the disk, apart from any screen, whether
    // command 75 got to run.
    install_stand_in(installation, 'A', "02ENTRY.EXE", "touch \"$ARBILL_HOME/entry-ran\"");
    install_stand_in(installation, 'A', "02POSTS.EXE");
  }
  // All keys are composed before the run starts, so `more` must already hold, in order, an answer
  // for each later stop.
  RunResult run_queue(const std::vector<std::string>& commands, const std::string& more) {
    return installation.run(sign_in_keys("ACME01", "SECRET") + queue_keys(commands) +
                                run_and_answer_caution(commands) + more,
                            true);
  }
  TestInstallation installation;
};

TEST_F(Diskettes, WrongDisketteIsRefusedAndFunctionKeyOneDropsTheRestOfTheQueue) {
  install_stand_in(installation, 'A', "02REPTS.EXE");
  RunResult run = run_queue({"35", "75"},
                            "{SNAP}{ENTER}"               // the menu's caution
                            "{SNAP}{ENTER}{SNAP}{ENTER}"  // the prompt, the wrong diskette
                            "{F1}{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  // The keys above hold four {SNAP}s; handoff screens are in the same list, so the count may be
  // higher and the caution is searched for, not indexed.
  ASSERT_GE(run.snaps.size(), 4u);
  const Snap& caution = *std::find_if(run.snaps.begin(), run.snaps.end(),
                                      [](const Snap& s) { return s.beeps() >= 0; });
  EXPECT_EQ(caution.at(6, 18, 44), "The commands you have  entered in the  queue")
      << caution.text();
  EXPECT_EQ(caution.at(7, 18, 44), "are not  all  on  the  diskette in  drive  A");
  EXPECT_EQ(caution.at(12, 18, 24), "To continue, press ENTER");
  EXPECT_EQ(caution.at(13, 18, 19), "Otherwise, press F1");

  // Command 35 runs from the diskette in the drive; 75 wants the other one.
  ASSERT_NE(handoff_snap(run, "02REPTS"), nullptr) << all_snaps(run);
  // Stays null if no row 6 matches, which the assertion after the loop catches before the pointer
  // is used; the break keeps the first showing of the prompt.
  const Snap* prompt = nullptr;
  for (const auto& snap : run.snaps)
    if (snap.row(6).find("To execute the next command") != std::string::npos) {
      prompt = &snap;
      break;
    }
  ASSERT_NE(prompt, nullptr) << all_snaps(run);
  EXPECT_EQ(prompt->row(1), centred("A/R - Divide Customers")) << prompt->text();
  EXPECT_EQ(prompt->row(6), centred("To execute the next command in the queue,"));
  EXPECT_EQ(prompt->row(8), centred("remove the Data Entry and Posting diskette from drive A"));
  EXPECT_EQ(prompt->row(10), centred("and insert the Maintenance diskette."));
  EXPECT_EQ(prompt->at(13, 25, 25), "  When ready, press ENTER");
  EXPECT_EQ(prompt->at(15, 25, 23), "    Otherwise, press F1");

  // Accumulated with |= so that a later screen without the message does not clear an earlier
  // match.
  bool refused = false;
  for (const auto& snap : run.snaps)
    refused |=
        snap.row(24).find("Error: Incorrect Program Diskette Installed") != std::string::npos;
  EXPECT_TRUE(refused) << all_snaps(run);
  EXPECT_FALSE(installation.exists("entry-ran"));
  EXPECT_EQ(run.last().at(21, 6, 20), "Command Queue: Empty") << run.last().text();
}

TEST_F(Diskettes, TheRightDisketteLetsTheCommandRun) {
  // Item 1 of 02SYCNF.TXM becomes 3 while command 35 runs, so the change is in place before 75 is
  // checked. The script writes next.TXM first because redirecting straight onto the file would
  // empty it before tail read it.
  install_stand_in(installation, 'A', "02REPTS.EXE", kInsertMaintenanceDiskette);
  RunResult run = run_queue({"35", "75"}, "{ENTER}{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_NE(handoff_snap(run, "02ENTRY"), nullptr) << all_snaps(run);
  EXPECT_TRUE(installation.exists("entry-ran"));
  for (const auto& snap : run.snaps) EXPECT_EQ(snap.row(24).find("Error:"), std::string::npos);
}

TEST_F(Diskettes, DataEntryAndPostingShareTheFirstDiskette) {
  RunResult run = run_queue({"11", "31"}, "");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_NE(handoff_snap(run, "02ENTRY"), nullptr) << all_snaps(run);
  EXPECT_NE(handoff_snap(run, "02POSTS"), nullptr) << all_snaps(run);
  // Row 6 would carry either text, the runner's prompt or the menu's caution, so both are ruled
  // out on every screen.
  for (const auto& snap : run.snaps) {
    EXPECT_EQ(snap.row(6).find("To execute the next command"), std::string::npos) << snap.text();
    EXPECT_EQ(snap.row(6).find("The commands you have"), std::string::npos) << snap.text();
  }
}

class FixedDiskPrograms : public Diskettes {
 protected:
  // Only the media setting differs from the base fixture, so a different outcome comes from that
  // setting.
  FixedDiskPrograms() : Diskettes("program_media = 2\n") {}
};

TEST_F(FixedDiskPrograms, NeverAskForADiskette) {
  install_stand_in(installation, 'A', "02REPTS.EXE");
  // The same queue as in the diskette tests, with an unchanged drive and no further keys, must
  // still reach command 75.
  RunResult run = run_queue({"35", "75"}, "");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_TRUE(installation.exists("entry-ran")) << all_snaps(run);
  for (const auto& snap : run.snaps) {
    EXPECT_EQ(snap.row(6).find("To execute the next command"), std::string::npos) << snap.text();
    EXPECT_EQ(snap.row(6).find("The commands you have"), std::string::npos) << snap.text();
  }
}

}  // namespace
}  // namespace arbill::e2e
