// First start of the system: the session block filled from the system
// configuration file, the sign-on screen, the data drive chosen.
#include <gtest/gtest.h>

#include <filesystem>

#include "company_fixture.hpp"
#include "session_layout.hpp"

namespace arbill::e2e {
namespace {

using namespace layout;

// A system configuration whose every value differs from the defaults.
std::string system_config(const std::string& diskette) {
  std::vector<std::string> items = {
      diskette, "", "Test Books Inc", "", "Accounts Receivable and Billing Edition", " 2",
      "first unused", "second unused", "2", "1", "5", "Release note line", "Laser Jet 2",
      // diagnostic, device, margin, lines, type, advance, top-of-form, CR/LF,
      // first and second printer value, baud, upper case, reserved
      " 2", " 4", " 5", " 60", " 3", " 1", " 1", " 2", " 7", " 8", " 9600", " 1", " 0"};
  std::string text;
  for (const auto& item : items) text += item + "\r\n";
  return text;
}

TEST(QueueFirstStart, SignOnScreenThenSessionFilledFromTheSystemConfiguration) {
  TestInstallation installation(menu_conf());
  installation.write_text("disks/a/02SYCNF.TXM", system_config("3"));
  RunResult run = installation.run("", true);
  ASSERT_EQ(run.status, 3) << run.errors;
  const Snap* sign_on = handoff_snap(run, "02MNU");
  ASSERT_NE(sign_on, nullptr) << all_snaps(run);
  EXPECT_EQ(sign_on->row(5), centred("Test Books Inc")) << sign_on->text();
  EXPECT_EQ(sign_on->row(7), centred("Accounts Receivable and Billing Edition"));
  EXPECT_EQ(sign_on->row(8), centred("Version 2.15"));
  EXPECT_EQ(sign_on->row(9), centred("Release note line"));
  EXPECT_EQ(sign_on->row(5), std::string(33, ' ') + "Test Books Inc");

  SessionImage session = session_after_run(installation);
  // The memory word and the printer item table after it do not overlap.
  EXPECT_EQ(session.word(session.header() + header::kMemory), 40960);
  EXPECT_EQ(session.hdr(header::kPrinterItems), 1);
  EXPECT_EQ(session.record_count(), 3);
  EXPECT_EQ(session.record_address(2), session.record_address(1) - kLinkRecordSize);
  EXPECT_EQ(session.record_address(3), session.record_address(2) - ses::kSize);
  EXPECT_EQ(session.sys(sys::kFilled), 1);
  EXPECT_EQ(session.ses_text(ses::kCompanyCode, 6), "XXXXXX");
  EXPECT_EQ(session.ses_text(ses::kAsOfDate, 8), "MM/DD/YY");
  EXPECT_EQ(session.ses_text(ses::kTodayDate, 8), "MM/DD/YY");
  EXPECT_EQ(session.ses_text(ses::kPassword, 6), "XXXXXX");
  EXPECT_EQ(session.ses(ses::kTitleLength), 14);
  EXPECT_EQ(session.ses_text(ses::kTitle, 14), "Test Books Inc");
  EXPECT_EQ(session.ses(ses::kEdition), 2);
  EXPECT_EQ(session.ses(ses::kVersion), '2');
  EXPECT_EQ(session.ses(ses::kVersion + 1), 1);
  EXPECT_EQ(session.ses(ses::kVersion + 2), 5);
  EXPECT_EQ(session.ses_word(ses::kDirectoryCapacity), 4230);
  EXPECT_EQ(session.ses(ses::kProgramDriveCopy), 'A');
  EXPECT_EQ(session.ses(ses::kDataDrive), 'C');
  // Programs always reachable: the first menu whatever item 1 says.
  EXPECT_EQ(session.ses(ses::kMenu), 1);
  // Diagnostic mode 2 is off.
  EXPECT_EQ(session.ses(ses::kDiagnostic), 0);
  EXPECT_EQ(session.ses(ses::kPrinterIdLength), 11);
  EXPECT_EQ(session.ses_text(ses::kPrinterId, 11), "Laser Jet 2");
  struct Expected {
    int byte;
    int value;
  } printer[] = {{ses::kOutputDevice, 4}, {ses::kLeftMargin, 5},    {ses::kLinesPerPage, 60},
                 {ses::kPrinterType, 3},  {ses::kLineAdvance, 1},   {ses::kTopOfForm, 1},
                 {ses::kCrLfOption, 2},   {ses::kPrinterValue1, 7}, {ses::kPrinterValue2, 8},
                 {ses::kUpperCase, 1}};
  for (auto [byte, value] : printer) EXPECT_EQ(session.ses(byte), value) << "session byte " << byte;
  EXPECT_EQ(session.ses_word(ses::kBaudRate), 9600);
  // The menu shows the report file as the print destination.
  EXPECT_NE(run.last().row(8).find("6 Print on  Screen / Printer / Disk"), std::string::npos)
      << run.last().text();
}

TEST(QueueFirstStart, ProgramsOnDiskettesStartOnTheMenuOfTheInstalledDiskette) {
  TestInstallation installation(menu_conf("program_media = 1\n"));
  installation.write_text("disks/a/02SYCNF.TXM", system_config("3"));
  RunResult run = installation.run("");
  ASSERT_EQ(run.status, 3) << run.errors;
  EXPECT_EQ(session_after_run(installation).ses(ses::kMenu), 3);
  EXPECT_EQ(run.last().at(3, 47, 22), " Menu 3 - Maintenance ") << run.last().text();
}

TEST(QueueFirstStart, DataDriveFollowsTheDrivesOfTheInstallation) {
  struct Case {
    const char* conf;
    char data_drive;
  } cases[] = {
      // one drive: that drive
      {"program_drive = A\ndrive A = disks/a kind=1\n", 'A'},
      // a fixed program disk holds the data too
      {"program_drive = A\ndrive A = disks/a kind=2\ndrive C = disks/c kind=2\n", 'A'},
      // otherwise the first other drive from A on
      {"program_drive = A\ndrive A = disks/a kind=1\ndrive B = disks/b kind=1\n"
       "drive C = disks/c kind=2\n",
       'B'},
      {"program_drive = B\ndrive A = disks/a kind=1\ndrive B = disks/b kind=1\n"
       "drive C = disks/c kind=2\n",
       'A'},
  };
  for (const auto& c : cases) {
    TestInstallation installation(c.conf);
    std::filesystem::create_directories(installation.drive_dir('B'));
    RunResult run = installation.run("");
    ASSERT_EQ(run.status, 3) << c.conf << run.errors;
    EXPECT_EQ(session_after_run(installation).ses(ses::kDataDrive), c.data_drive) << c.conf;
    EXPECT_EQ(run.last().at(11, 23, 1), std::string(1, c.data_drive)) << c.conf;
  }
}

}  // namespace
}  // namespace arbill::e2e
