// The data-disk check before a queue runs: a full diskette's caution with
// both ways out, and the failures of a drive that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>

#include "company_fixture.hpp"

namespace arbill::e2e {
namespace {

// Each drive has one condition to test. B has 4096 / 4 = 1024 bytes to a unit, so a 2048-byte
// filler takes two. Kind 1 is a diskette and kind 2 a fixed disk; E and G are both not ready, D
// and H both read-only, because the outcome depends on the kind as well.
const std::string kDrives =
    "drive B = disks/b kind=1 capacity=4096\n"  // four allocation units
    "drive D = disks/d kind=1 readonly\n"
    "drive E = disks/e kind=1 notready\n"
    "drive F = disks/f kind=1\n"  // its directory does not exist
    "drive G = disks/g kind=2 notready\n"
    "drive H = disks/h kind=2 readonly\n";

class DiskCheck : public ::testing::Test {
 protected:
  // The company is written straight into the host directories, so the read-only and not-ready
  // drives can hold one too. F is left out of the loop on purpose: its directory has to stay
  // missing.
  DiskCheck() : installation(menu_conf(kDrives)) {
    for (char drive : {'B', 'D', 'E', 'G', 'H'}) {
      std::filesystem::create_directories(installation.drive_dir(drive));
      write_company(installation, drive);
    }
    install_stand_in(installation, 'A', "02POSTS.EXE", "touch \"$ARBILL_HOME/ran\"");
  }
  // Fills the diskette in B: the company's two files and two more units.
  void fill_diskette() { installation.write_text("disks/b/FILLER.DAT", std::string(2048, 'x')); }
  // Signs in with the data on the given drive, queues 31 and enters 1 to run the queue, which sets
  // off the disk check. The keys in after_run answer whatever the check then shows.
  RunResult run_on(char drive, const std::string& after_run) {
    return installation.run(
        sign_in_keys("ACME01", "SECRET", "01/31/86", "02/03/86", std::string(1, drive)) +
        "31{ENTER}1{ENTER}" + after_run);
  }
  TestInstallation installation;
};

TEST_F(DiskCheck, FullDisketteCautionAndEnterRunsTheQueue) {
  fill_diskette();
  RunResult run = run_on('B', "{SNAP}{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  const Snap& caution = run.snaps.at(0);
  EXPECT_EQ(caution.at(5, 35, 10), " CAUTION: ") << caution.text();
  const char* lines[] = {"Data disk is nearly full.  There is a risk",
                         "that entries will be lost if disk capacity",
                         "is reached during entry.",
                         "",
                         "For  a  detailed discussion of Disk full",
                         "procedures, consult chapter 6 of the manual."};
  // The caution's text stands on rows 8 to 13 from column 17, and each line is read at its own
  // length.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(caution.at(8 + i, 17, std::string(lines[i]).size()), lines[i]) << caution.text();
  EXPECT_EQ(caution.at(15, 26, 25), "Press  ENTER to run Queue");
  EXPECT_EQ(caution.at(16, 26, 15), "            or ");
  EXPECT_EQ(caution.at(17, 26, 27), "F1  to return to main menu.");
  EXPECT_TRUE(installation.exists("ran")) << all_snaps(run);
  // The write test must clear up after itself, on a full diskette too.
  EXPECT_FALSE(installation.exists("disks/b/XYZ"));
}

// The write test's scratch file is its own: a file that bears its name is
// someone's and keeps what it holds.
TEST_F(DiskCheck, TheWriteTestLeavesAFileOfItsNameAlone) {
  // The diskette is not filled here: the company's files take two units and this small file a
  // third, so one of the four stays free. No caution comes up, and no keys are needed after the
  // run starts.
  installation.write_text("disks/b/XYZ", "someone's notes");
  RunResult run = run_on('B', "");
  EXPECT_TRUE(installation.exists("ran")) << all_snaps(run);
  EXPECT_EQ(installation.read_text("disks/b/XYZ"), "someone's notes");
}

TEST_F(DiskCheck, FullDisketteCautionRunsTheQueueWhateverWasTypedBeforeEnter) {
  fill_diskette();
  for (const char* typed : {"GO", " "}) {
    // Both rounds share one installation, so the marker of the first has to go or the second would
    // pass without running anything.
    std::filesystem::remove(installation.path("ran"));
    RunResult run = run_on('B', std::string("{SNAP}") + typed + "{ENTER}");
    ASSERT_EQ(run.status, 3) << "typed '" << typed << "'" << all_snaps(run);
    EXPECT_EQ(run.snaps.at(0).at(5, 35, 10), " CAUTION: ") << typed;
    EXPECT_TRUE(installation.exists("ran")) << "typed '" << typed << "'" << all_snaps(run);
  }
}

TEST_F(DiskCheck, FullDisketteCautionLeadsBackToTheMenuWithFunctionKeyOneOrBackspace) {
  fill_diskette();
  for (const char* back : {"{F1}", "{BS}"}) {
    RunResult run = run_on('B', std::string("{SNAP}") + back + "{SNAP}");
    ASSERT_EQ(run.status, 3) << back << all_snaps(run);
    EXPECT_EQ(run.snaps.at(0).at(5, 35, 10), " CAUTION: ") << back;
    // The menu screen again, the queue emptied, nothing run.
    EXPECT_EQ(run.snaps.at(1).at(21, 6, 20), "Command Queue: Empty") << back << run.snaps[1].text();
    EXPECT_EQ(run.snaps.at(1).at(19, 7, 25), "Enter Command Number ==> ") << back;
    EXPECT_FALSE(installation.exists("ran")) << back;
  }
}

TEST_F(DiskCheck, ACheckFailingAfterTheCautionLeavesTheOperatorOnTheMenuScreen) {
  fill_diskette();
  // The wrong password is not reported at sign-in but after the caution has been answered. The
  // first ENTER after the 1 accepts the caution, the next one dismisses the error.
  RunResult run = installation.run(
      sign_in_keys("ACME01", "WRONG", "01/31/86", "02/03/86", "B") +
      "31{ENTER}1{ENTER}{ENTER}{SNAP}{ENTER}{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_GE(run.snaps.size(), 2u);
  EXPECT_EQ(message_of(run.snaps[0]), "Error: Invalid Password");
  const Snap& prompt = run.snaps[1];
  EXPECT_EQ(prompt.text().find("CAUTION"), std::string::npos) << prompt.text();
  EXPECT_EQ(prompt.at(3, 47, 21), " Menu 1 - Data Entry ") << prompt.text();
  // Unlike F1 at the caution, which empties the queue, a failed check keeps it, so the operator
  // can try again.
  EXPECT_EQ(prompt.at(21, 6, 17), "Command Queue: 31") << "the queue kept";
  EXPECT_FALSE(installation.exists("ran"));
}

TEST_F(DiskCheck, DrivesThatCannotBeWrittenStopTheQueueWithTheirMessage) {
  struct Case {
    char drive;
    const char* message;
  } cases[] = {
      {'D', "Data Disk Write Protected"},
      {'E', "Error Condition in Drive E"},
      {'F', "Drive F Not Available"},
      {'G', "Data Disk Not Ready"},
  };
  // The same condition reads differently by kind of drive: not ready is "Error Condition in Drive
  // E" on the diskette and "Data Disk Not Ready" on the fixed disk G.
  for (const auto& c : cases) {
    RunResult run = run_on(c.drive, "{SNAP}{ENTER}");
    ASSERT_EQ(run.status, 3) << c.drive << all_snaps(run);
    EXPECT_EQ(message_of(run.snaps.at(0)), std::string("Error: ") + c.message) << c.drive;
    // Back at the prompt; the queue stays as it was.
    EXPECT_EQ(run.last().at(21, 6, 17), "Command Queue: 31") << c.drive << run.last().text();
    EXPECT_FALSE(installation.exists("ran")) << c.drive;
  }
}

TEST_F(DiskCheck, ChangeCompanyCodeLosesItsQueueWhenTheDiskFails) {
  // Command 74 sets off the check by itself, without a 1 to run the queue. The queue is empty
  // afterwards, whereas a 31 stopped by the same write-protected drive stays queued.
  RunResult run = installation.run(sign_in_keys("ACME01", "SECRET", "01/31/86", "02/03/86", "D") +
                                   "74{ENTER}{SNAP}{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(message_of(run.snaps.at(0)), "Error: Data Disk Write Protected");
  EXPECT_EQ(run.last().at(21, 6, 20), "Command Queue: Empty") << run.last().text();
}

TEST_F(DiskCheck, FixedDiskWithFreeSpaceIsNotWriteTested) {
  // Drive H is a write-protected fixed disk: only a write test would notice.
  RunResult run = run_on('H', "");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  // A write test on H would stop the queue, as it does on the read-only diskette D, and the marker
  // would be missing.
  EXPECT_TRUE(installation.exists("ran")) << all_snaps(run);
}

}  // namespace
}  // namespace arbill::e2e
