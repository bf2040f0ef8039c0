// Command 74 through the menu: the change-company-code screen, its checks,
// the company's files under their new names and the lock that moves along.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "reports_company_support.hpp"
#include "session_layout.hpp"

namespace arbill::e2e {
namespace {

using namespace layout;

// The company's files in the order the command renames them.
const std::vector<std::string> kRenamed = {".CNF", ".L", ".X",  ".S", ".J",
                                           ".RL",  ".P", ".CL", ".CI"};

// ACME01 on the drive: its configuration and directory image, and every
// other file with contents of its own so that a mix-up shows.
void write_whole_company(const TestInstallation& installation, char drive, bool with_index = true) {
  write_company(installation, drive);
  std::string dir = "disks/" + std::string(1, static_cast<char>(std::tolower(drive))) + "/";
  for (const auto& extension : kRenamed) {
    if (extension == ".CNF" || extension == ".X") continue;
    if (extension == ".CI" && !with_index) continue;
    installation.write_text(dir + "A-ACME01" + extension, "contents of " + extension + "\r\n");
  }
  installation.write_text(dir + "A-ACME01.RPT", "a report\r\n");
}

std::map<std::string, std::string> contents_of(const TestInstallation& installation,
                                               const std::string& code) {
  std::map<std::string, std::string> contents;
  for (const auto& extension : kRenamed)
    if (installation.exists("disks/c/A-" + code + extension))
      contents[extension] = installation.read_text("disks/c/A-" + code + extension);
  return contents;
}

const std::string kSignedIn = sign_in_keys("ACME01", "SECRET");

TEST(ChangeCompanyCode, RenamesTheCompanysFilesAndTheSessionNamesTheNewCode) {
  TestInstallation installation(menu_conf("shared_data = 1\n"));
  write_whole_company(installation, 'C');
  // On a fixed disk no test file is written: one could not be made here.
  std::filesystem::create_directory(installation.drive_dir('C') + "/.~XYZZYX.ABC");
  watch_queue_runner_starts(installation, 'C');
  auto before = contents_of(installation, "ACME01");
  RunResult run = installation.run(kSignedIn + "74{ENTER}{SNAP}acme02{ENTER}{SNAP}{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_GE(run.snaps.size(), 3u);

  const Snap& screen = run.snaps[0];
  EXPECT_EQ(screen.row(0), centred("arbill Small Business Accounting")) << screen.text();
  EXPECT_EQ(screen.row(1), centred("A/R - Change Company Code"));
  EXPECT_EQ(screen.row(2), "");
  EXPECT_EQ(screen.row(6), std::string(24, ' ') + "This command changes the Company");
  EXPECT_EQ(screen.row(7), std::string(24, ' ') + "Code of an existing set of data.");
  EXPECT_EQ(screen.row(12), std::string(27, ' ') + "Old Company Code : ACME01");
  EXPECT_EQ(screen.row(13), std::string(27, ' ') + "New Company Code :");
  EXPECT_EQ(screen.row(16),
            std::string(14, ' ') + "Enter the new six-character company code or press  F1");

  const Snap& question = run.snaps[1];
  EXPECT_EQ(question.row(13), std::string(27, ' ') + "New Company Code : ACME02")
      << question.text();
  EXPECT_EQ(question.row(16), "") << "the prompt goes once the code is typed";
  EXPECT_EQ(question.row(22), std::string(27, ' ') + "OK? (Y/N) Y");

  // Every file under the new code with what it held; the report file stays.
  EXPECT_EQ(contents_of(installation, "ACME02"), before);
  EXPECT_TRUE(contents_of(installation, "ACME01").empty());
  EXPECT_TRUE(installation.exists("disks/c/A-ACME01.RPT"));
  EXPECT_FALSE(installation.exists("disks/c/A-ACME02.RPT"));

  // The lock went from the old code to the new one while the command ran.
  auto starts = queue_runner_listings(installation);
  ASSERT_GE(starts.size(), 2u);
  const auto& handing_over = starts[starts.size() - 2];  // the menu handed the queue over
  EXPECT_TRUE(contains(handing_over, "A-ACME01.LOK"));
  const auto& after = starts.back();
  EXPECT_TRUE(contains(after, "A-ACME02.LOK"));
  EXPECT_FALSE(contains(after, "A-ACME01.LOK"));

  EXPECT_EQ(session_after_run(installation).ses_text(ses::kCompanyCode, 6), "ACME02");
  EXPECT_EQ(run.last().at(12, 23, 6), "ACME02") << run.last().text();
}

TEST(ChangeCompanyCode, WithoutLockingNoLockFileIsMade) {
  for (const char* conf : {"shared_data = 0\n", "shared_data = 1\nos_version = 2.10\n"}) {
    TestInstallation installation(menu_conf(conf));
    write_whole_company(installation, 'C');
    watch_queue_runner_starts(installation, 'C');
    RunResult run = installation.run(kSignedIn + "74{ENTER}acme02{ENTER}{ENTER}");
    ASSERT_EQ(run.status, 3) << conf << all_snaps(run);
    for (const auto& listing : queue_runner_listings(installation))
      for (const auto& name : listing) EXPECT_EQ(name.find(".LOK"), std::string::npos) << conf;
    EXPECT_EQ(contents_of(installation, "ACME02").size(), kRenamed.size()) << conf;
  }
}

TEST(ChangeCompanyCode, AMissingInvoiceIndexIsPassedOver) {
  TestInstallation installation(menu_conf());
  write_whole_company(installation, 'C', false);
  auto before = contents_of(installation, "ACME01");
  RunResult run = installation.run(kSignedIn + "74{ENTER}acme02{ENTER}{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  for (const auto& snap : run.snaps) EXPECT_EQ(snap.beeps(), 0) << snap.text();
  EXPECT_EQ(before.size(), kRenamed.size() - 1);
  EXPECT_EQ(contents_of(installation, "ACME02"), before);
  EXPECT_FALSE(installation.exists("disks/c/A-ACME02.CI"));
  EXPECT_EQ(session_after_run(installation).ses_text(ses::kCompanyCode, 6), "ACME02");
}

// A fixed disk takes no write test, so a write-protected one is found only
// when the configuration file will not be renamed: the command stops
// through the terminal-error report and the company keeps its code.
TEST(ChangeCompanyCode, ADiskThatRefusesTheRenamesLeavesTheCompanyAsItWas) {
  TestInstallation installation(
      "program_drive = A\ndrive A = disks/a kind=1\ndrive C = disks/c kind=2 readonly\n");
  write_whole_company(installation, 'C');
  auto before = contents_of(installation, "ACME01");
  RunResult run = installation.run(kSignedIn + "74{ENTER}acme02{ENTER}{ENTER}{SNAP}{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_GE(run.snaps.size(), 2u);
  const Snap& report = run.snaps[run.snaps.size() - 2];
  EXPECT_EQ(report.row(19).rfind("Terminal error 70 at line ", 0), 0u) << report.text();
  EXPECT_NE(report.row(19).find(" of program 235"), std::string::npos);
  EXPECT_EQ(report.row(20), "Data Disk Write Protected");
  EXPECT_EQ(contents_of(installation, "ACME01"), before);
  EXPECT_TRUE(contents_of(installation, "ACME02").empty());
  EXPECT_EQ(session_after_run(installation).ses_text(ses::kCompanyCode, 6), "ACME01");
}

// Codes typed one after another into the same field, each refused with its
// message; then "N" to the question and END: nothing has changed.
TEST(ChangeCompanyCode, RefusedCodesChangeNothing) {
  TestInstallation installation(menu_conf("shared_data = 1\n"));
  write_whole_company(installation, 'C');
  write_company(installation, 'C', CompanyFixture{.code = "OTHER1"});
  // A stray file of a code is enough to keep the company away from it.
  installation.write_text("disks/c/A-STRAY1.J", "a journal of its own\r\n");
  struct Case {
    std::string typed;
    std::string message;
  } cases[] = {
      // The company itself: the same code is refused before its files are looked at.
      {"acme01", "Company Codes Are the Same"},    {"1abcde", "Invalid Company Code"},
      {"acme0", "Invalid Company Code"},           {"xxxxxx", "Invalid Company Code"},
      {"acme:1", "Invalid Company Code"},          {"other1", "Company OTHER1 Already Exists"},
      {"stray1", "Company STRAY1 Already Exists"},
  };
  std::string keys = kSignedIn + "74{ENTER}";
  for (const auto& c : cases) keys += c.typed + "{ENTER}{SNAP}{ENTER}";
  keys += "acme02{ENTER}N{ENTER}{SNAP}{F1}";
  auto before = contents_of(installation, "ACME01");
  RunResult run = installation.run(keys);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_GE(run.snaps.size(), std::size(cases) + 1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(message_of(run.snaps[i]), "Error: " + cases[i].message) << cases[i].typed << "\n"
                                                                      << run.snaps[i].text();
    EXPECT_EQ(run.snaps[i].row(22), "") << cases[i].typed << ": no question yet";
  }
  const Snap& declined = run.snaps[std::size(cases)];
  EXPECT_EQ(declined.row(22), "") << declined.text();
  EXPECT_EQ(declined.row(16),
            std::string(14, ' ') + "Enter the new six-character company code or press  F1");
  EXPECT_EQ(contents_of(installation, "ACME01"), before);
  EXPECT_TRUE(contents_of(installation, "ACME02").empty());
  EXPECT_EQ(installation.read_text("disks/c/A-STRAY1.J"), "a journal of its own\r\n");
  EXPECT_EQ(session_after_run(installation).ses_text(ses::kCompanyCode, 6), "ACME01");
  EXPECT_EQ(run.last().at(12, 23, 6), "ACME01");
}

// A diskette gets the test file. When the menu let the queue run on a full
// diskette (its caution, then Enter), the test file finds the disk full.
TEST(ChangeCompanyCode, TheDisketteWriteTestRefusesADiskThatCannotTakeIt) {
  struct Case {
    std::string drive_flags;
    bool in_the_way;  // a directory named like the test file
    std::string keys_to_the_command;
    std::string message;
  } cases[] = {
      {"", true, "74{ENTER}", "Data Disk Not Ready "},
      // Exactly what the company's ten files take.
      {" capacity=10240", false, "74{ENTER}{ENTER}", "Disk Capacity Exceeded"},
  };
  for (const auto& c : cases) {
    TestInstallation installation(menu_conf("drive B = disks/b kind=1" + c.drive_flags + "\n"));
    make_drive(installation, 'B');
    write_whole_company(installation, 'B');
    if (c.in_the_way)
      std::filesystem::create_directory(installation.drive_dir('B') + "/.~XYZZYX.ABC");
    auto files = files_on(installation, 'B');
    RunResult run = installation.run(sign_in_keys("ACME01", "SECRET", "01/31/86", "02/03/86", "B") +
                                     c.keys_to_the_command + "acme02{ENTER}{SNAP}{ENTER}{F1}");
    ASSERT_EQ(run.status, 3) << all_snaps(run);
    size_t from = 0;
    const Snap* refused = next_message(run, from);
    ASSERT_NE(refused, nullptr) << all_snaps(run);
    EXPECT_EQ(message_of(*refused),
              "Error: " + c.message.substr(0, c.message.find_last_not_of(' ') + 1))
        << refused->text();
    EXPECT_EQ(message_column(*refused), expected_message_column(c.message));
    EXPECT_EQ(files_on(installation, 'B'), files) << c.message;
    EXPECT_EQ(session_after_run(installation).ses_text(ses::kCompanyCode, 6), "ACME01");
  }
}

}  // namespace
}  // namespace arbill::e2e
