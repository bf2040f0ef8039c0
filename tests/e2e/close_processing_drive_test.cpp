// The start screen of end-of-period and its processing drive: letters
// refused, a diskette drive asked for and tested, a processing drive that
// fills up at each stage or is write-protected, a customer with too many
// entries. Whatever goes wrong before
// the switch leaves every company file as it was and no work file behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "close_company.hpp"
#include "company_fixture.hpp"
#include "report/report_output.hpp"

namespace arbill::e2e {
namespace {

// An open-item company, posted, on an installation with the extra drives.
struct PostedCompany {
  explicit PostedCompany(const std::string& drives, const std::string& post_keys = "",
                         void (*more)(PostingCompany&) = nullptr)
      : installation(close_conf(drives)), company(installation) {
    write_system_config(installation, 0);
    make_drive_folders(installation, "DE");
    add_open_item_company(company);
    if (more) more(company);
    company.write();
    post_ledger(installation, post_keys);
    before = data_file_bytes(company);
  }

  TestInstallation installation;
  PostingCompany company;
  std::vector<std::vector<uint8_t>> before;
};

// The run went back to the queue runner and the menu.
void expect_ended(const RunResult& run) {
  EXPECT_NE(handoff_snap(run, "02QRN", 1), nullptr) << all_snaps(run);
  EXPECT_NE(handoff_snap(run, "02MNU", 1), nullptr);
}

TEST(CloseStartScreen, ALetterThatNamesNoDriveIsAskedAgain) {
  struct Case {
    const char* typed;
    const char* message;
  } cases[] = {
      {"1", "Error: Invalid Drive"},
      {" ", "Error: Invalid Drive"},
      {"Q", "Error: Drive Q Not in System"},
  };
  PostedCompany posted("");
  for (const Case& c : cases) {
    RunResult run =
        close_period(posted.installation, std::string(c.typed) + "{ENTER}{SNAP}{ENTER}{SNAP}{F1}");
    ASSERT_EQ(run.status, 3) << c.typed << all_snaps(run);
    std::vector<const Snap*> snaps = snaps_taken(run);
    ASSERT_EQ(snaps.size(), 2u) << all_snaps(run);
    EXPECT_EQ(message_of(*snaps[0]), c.message) << c.typed;
    EXPECT_EQ(snaps[1]->row(18), std::string(22, ' ') + "Select a processing drive:       A")
        << "asked again with the last drive chosen";
    expect_ended(run);
    expect_data_files_unchanged(posted.company, posted.before);
  }
}

TEST(CloseStartScreen, EndAndBackspaceEndTheCommandWithoutAChange) {
  for (const char* key : {"{F1}", "{BS}"}) {
    PostedCompany posted("");
    RunResult run = close_period(posted.installation, key);
    ASSERT_EQ(run.status, 3) << key << all_snaps(run);
    expect_ended(run);
    expect_data_files_unchanged(posted.company, posted.before);
    for (const std::string& name : drive_files(posted.installation, 'A'))
      EXPECT_EQ(name.find("ACME01"), std::string::npos) << key << ": " << name;
  }
}

TEST(CloseStartScreen, ADisketteDriveIsAskedForAndTestedBeforeProcessing) {
  PostedCompany posted("drive E = disks/e kind=1\n");
  // The prompt, END back to the start screen, then the prompt again and
  // ENTER: the work files go to B and are gone once the period is closed.
  RunResult run = close_period(posted.installation, "E{ENTER}{SNAP}{F1}{SNAP}{ENTER}{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  std::vector<const Snap*> snaps = snaps_taken(run);
  ASSERT_EQ(snaps.size(), 2u) << all_snaps(run);
  const Snap& prompt = *snaps[0];
  for (int row : {4, 5, 6, 8, 9, 18}) EXPECT_EQ(prompt.row(row), "") << row;
  EXPECT_EQ(prompt.row(10),
            std::string(18, ' ') + "Please  be  sure that the end-of-period processing");
  EXPECT_EQ(prompt.row(11), std::string(18, ' ') + "disk is in drive E.");
  EXPECT_EQ(prompt.row(14), std::string(18, ' ') + "When ready, press ENTER");
  EXPECT_EQ(snaps[1]->row(18), std::string(22, ' ') + "Select a processing drive:       E");
  expect_ended(run);
  EXPECT_EQ(posted.company.read_status_file().item(status_item::kPeriodStart), 860131);
  EXPECT_EQ(drive_files(posted.installation, 'E'), std::vector<std::string>{});
}

TEST(CloseStartScreen, AFailedWriteTestGoesBackToTheStartScreen) {
  struct Case {
    const char* drive_flags;
    const char* message;
  } cases[] = {
      {"readonly", "Error: Disk Write Protected"},
      {"notready", "Error: Error Condition in Drive E"},
      {"capacity=1", "Error: Disk Capacity Exceeded"},
  };
  for (const Case& c : cases) {
    PostedCompany posted(std::string("drive E = disks/e kind=1 ") + c.drive_flags + "\n");
    RunResult run = close_period(posted.installation, "E{ENTER}{ENTER}{SNAP}{ENTER}{SNAP}{F1}");
    ASSERT_EQ(run.status, 3) << c.drive_flags << all_snaps(run);
    std::vector<const Snap*> snaps = snaps_taken(run);
    ASSERT_EQ(snaps.size(), 2u) << all_snaps(run);
    EXPECT_EQ(message_of(*snaps[0]), c.message) << c.drive_flags;
    EXPECT_NE(snaps[1]->row(4).find("This  command  will"), std::string::npos)
        << c.drive_flags << snaps[1]->text();
    expect_data_files_unchanged(posted.company, posted.before);
  }
}

TEST(CloseStartScreen, TheWriteTestLeavesSomeoneElsesTestFileAlone) {
  PostedCompany posted("drive E = disks/e kind=1\n");
  posted.installation.write_text("disks/e/TESTW", "kept");
  RunResult run = close_period(posted.installation, "E{ENTER}{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(posted.installation.read_text("disks/e/TESTW"), "kept");
  EXPECT_EQ(posted.company.read_status_file().item(status_item::kPeriodStart), 860131);
}

TEST(CloseProcessingDrive, AFullDriveAtEachStageLeavesTheCompanyAndNoWorkFile) {
  // The work files take one allocation unit each but the customer file,
  // which takes two: a drive of n units fills up at stage n + 1.
  for (int stage = 1; stage <= 4; ++stage) {
    // A drive of one byte holds no unit at all.
    std::string capacity = std::to_string(stage == 1 ? 1 : (stage - 1) * 1024);
    PostedCompany posted("drive D = disks/d kind=2 capacity=" + capacity + "\n");
    RunResult run = close_period(posted.installation, "D{ENTER}{SNAP}{ENTER}");
    ASSERT_EQ(run.status, 3) << stage << all_snaps(run);
    std::vector<const Snap*> snaps = snaps_taken(run);
    ASSERT_EQ(snaps.size(), 1u) << all_snaps(run);
    EXPECT_EQ(message_of(*snaps[0]), "Error: Processing Disk Capacity Exceeded") << stage;
    expect_ended(run);
    expect_data_files_unchanged(posted.company, posted.before);
    EXPECT_EQ(drive_files(posted.installation, 'D'), std::vector<std::string>{}) << stage;
  }
  // With room for all four the period closes.
  PostedCompany posted("drive D = disks/d kind=2 capacity=5120\n");
  RunResult run = close_period(posted.installation, "D{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(posted.company.read_status_file().item(status_item::kPeriodStart), 860131);
  EXPECT_EQ(drive_files(posted.installation, 'D'), std::vector<std::string>{});
}

TEST(CloseProcessingDrive, ACustomerWithMoreThan600EntriesStopsTheAttempt) {
  auto crowded = [](PostingCompany& company) {
    for (int k = 0; k < 601; ++k) company.add_receipt(860120, k == 0, 306, "R", {{1000, 100}});
  };
  // Posting tells of the journal limit and waits for a key.
  PostedCompany posted("", "{ENTER}", crowded);
  RunResult run = close_period(posted.installation, "C{ENTER}{SNAP}{ENTER}{SNAP}{ENTER}{SNAP}{F1}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  std::vector<const Snap*> snaps = snaps_taken(run);
  ASSERT_EQ(snaps.size(), 3u) << all_snaps(run);
  EXPECT_EQ(message_of(*snaps[0]), "Error: Too Many Transactions for Customer");
  EXPECT_EQ(message_of(*snaps[1]), "Error: Error Condition in Drive C");
  EXPECT_NE(snaps[2]->row(4).find("This  command  will"), std::string::npos) << snaps[2]->text();
  expect_ended(run);
  expect_data_files_unchanged(posted.company, posted.before);
  EXPECT_EQ(drive_files(posted.installation, 'C').size(), 9u) << "no work file is left";
}

TEST(CloseProgramDisk, TheProgramsDiskIsAskedForUntilItIsBack) {
  // The invoice register printed before the close goes to a printer command
  // that takes the system configuration off drive A, as if the programs
  // disk had been taken out of the drive while the queue ran.
  PostedCompany posted("drive D = disks/d kind=2\n");
  const TestInstallation& installation = posted.installation;
  installation.write_text("arbill.conf", installation.read_text("arbill.conf") +
                                             "printer_parallel = |cat >/dev/null; rm " +
                                             installation.path("disks/a/02SYCNF.TXM") + "\n");
  write_system_config(installation, report_destination::kParallel);

  RunResult run =
      installation.run(run_queue_keys({"21", "41"}) + "D{ENTER}{SNAP}X{ENTER}{SNAP}", true);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  std::vector<const Snap*> snaps = snaps_taken(run);
  ASSERT_EQ(snaps.size(), 2u) << all_snaps(run);
  for (const Snap* prompt : snaps) {
    const std::vector<std::string> lines = {"Please  insure   that   your",
                                            "Accounts Receivable working",
                                            "programs   disk  is  in",
                                            "drive A.",
                                            "",
                                            "  When ready press ENTER"};
    for (size_t i = 0; i < lines.size(); ++i) {
      int row = 12 + static_cast<int>(i);
      EXPECT_EQ(prompt->row(row), lines[i].empty() ? "" : std::string(26, ' ') + lines[i])
          << "row " << row << "\n"
          << prompt->text();
    }
    EXPECT_EQ(prompt->row(4), "") << "the screen is cleared from row 3";
  }
  // The queue runner took over after the register, and never after the close.
  EXPECT_NE(handoff_snap(run, "02QRN", 1), nullptr) << all_snaps(run);
  EXPECT_EQ(handoff_snap(run, "02QRN", 2), nullptr) << "no hand-off without the programs disk";
  EXPECT_EQ(posted.company.read_status_file().item(status_item::kPeriodStart), 860131)
      << "the period was closed before";
}

TEST(CloseProgramDisk, EndOfPeriodStartsFromDriveAWhenTheProgramsAreElsewhere) {
  // The programs and the company on the fixed disk C: the end-of-period
  // program is started from drive A all the same, and hands back to C.
  TestInstallation installation(
      "program_drive = C\ndrive A = disks/a kind=1\ndrive C = disks/c kind=2\n");
  PostingCompany company(installation);
  add_open_item_company(company);
  company.write();
  post_ledger(installation);
  EXPECT_TRUE(std::filesystem::is_symlink(installation.path("disks/a/02CLOS.EXE")));

  // The processing drive offered first is the program drive, here C.
  RunResult run = close_period(installation, "{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_NE(handoff_snap(run, "02CLOS"), nullptr) << all_snaps(run);
  expect_ended(run);
  EXPECT_EQ(company.read_status_file().item(status_item::kPeriodStart), 860131);
}

}  // namespace
}  // namespace arbill::e2e
