// The report file on the data drive is appended to by whoever runs the
// queue, and the drive may be written by others: a name A-ACME01.RPT that
// is no plain file of its own (a symbolic link, a second name of another
// file, a directory, a pipe) is never written through. The reports print
// on the screen instead, after a message that says why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "company_fixture.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kReportFileDestination = 4;
const std::string kReportName = "disks/c/A-ACME01.RPT";
const std::string kRefused = "Report File Is Not a Plain File";
// Someone's own file outside the data drive.
const std::string kOwnFile = "own/notes.txt";
const std::string kOwnText = "my own notes\n";

void write_company(const TestInstallation& installation) {
  write_system_config(installation, kReportFileDestination);
  PostingCompany company(installation);
  add_january_journal(company);
  company.write();
  fs::create_directories(installation.path("own"));
  installation.write_text(kOwnFile, kOwnText);
}

// The invoice register, the print caution answered as given; a snap while
// the message shows, one as the register's program hands back, and one at
// the menu afterwards.
RunResult print_register(const TestInstallation& installation, const std::string& answer) {
  return installation.run(sign_in_keys("ACME01", "SECRET") + queue_keys({"21"}) + "1{ENTER}" +
                              answer + "{SNAP}{ENTER}{SNAP}",
                          true);
}

// The register's last lines stand on the screen as its program hands back.
bool printed_on_screen(const RunResult& run) {
  for (const Snap& snap : run.snaps)
    if (snap.handoff() == "02QRN" && snap.text().find("Total Invoices") != std::string::npos)
      return true;
  return false;
}

TEST(ReportFileRefusal, ANameThatIsNoPlainFileIsNeverWrittenThrough) {
  struct Case {
    const char* what;
    void (*make)(const TestInstallation&);
  } cases[] = {
      {"a symbolic link to someone's file",
       [](const TestInstallation& i) {
         fs::create_symlink(i.path(kOwnFile), i.path(kReportName));
       }},
      {"a symbolic link to a file not there yet",
       [](const TestInstallation& i) {
         fs::create_symlink(i.path("own/new.txt"), i.path(kReportName));
       }},
      {"a second name of someone's file",
       [](const TestInstallation& i) {
         fs::create_hard_link(i.path(kOwnFile), i.path(kReportName));
       }},
      {"a directory", [](const TestInstallation& i) { fs::create_directory(i.path(kReportName)); }},
      {"a pipe",
       [](const TestInstallation& i) {
         ASSERT_EQ(::mkfifo(i.path(kReportName).c_str(), 0644), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestInstallation installation(posting_conf());
    write_company(installation);
    c.make(installation);
    // ENTER at the caution appends to the file that is there.
    RunResult run = print_register(installation, "{ENTER}");
    EXPECT_TRUE(showed_message(run, kRefused)) << all_snaps(run);
    EXPECT_TRUE(printed_on_screen(run)) << all_snaps(run);
    EXPECT_EQ(installation.read_text(kOwnFile), kOwnText);
    EXPECT_FALSE(installation.exists("own/new.txt"));
  }
}

// GO at the caution removes the name, not what it points to, and the
// reports go into a report file of their own.
TEST(ReportFileRefusal, GoRemovesALinkAndBeginsAPlainReportFile) {
  TestInstallation installation(posting_conf());
  write_company(installation);
  fs::create_symlink(installation.path(kOwnFile), installation.path(kReportName));
  RunResult run = print_register(installation, "GO{ENTER}");
  EXPECT_FALSE(showed_message(run, kRefused)) << all_snaps(run);
  EXPECT_EQ(installation.read_text(kOwnFile), kOwnText);
  EXPECT_FALSE(fs::is_symlink(installation.path(kReportName)));
  EXPECT_NE(installation.read_text(kReportName).find("Spring order"), std::string::npos);
}

}  // namespace
}  // namespace arbill::e2e
