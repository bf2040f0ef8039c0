// Command 71 through the menu: the create-company screen, the checks of the
// code and of the data drive, and the new company's files byte for byte.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/system_config.hpp"
#include "reports_company_support.hpp"
#include "session_layout.hpp"

namespace arbill::e2e {
namespace {

using namespace layout;

std::vector<uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

std::string crlf_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// The text cut or padded to width characters.
std::string pad(const std::string& text, size_t width) {
  std::string padded = text.substr(0, width);
  return padded + std::string(width - padded.size(), ' ');
}

std::vector<std::string> repeated(const std::string& line, int times) {
  return std::vector<std::string>(static_cast<size_t>(times), line);
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A new company's files as they must be on the disk.
struct ExpectedFile {
  std::string extension;
  std::vector<uint8_t> bytes;
};

std::vector<ExpectedFile> new_company_files() {
  // The company line: no name, the no-password marker, eight blanks.
  std::string configuration = crlf_lines(joined({
      {"\x14KEMPLO\x14        "},
      repeated("", 4),
      {" 0", " 0", " 0", " 0", " 1", " 0", " 0", " 0", " 0", " 0", " 0", " 30", " 60", " 90", " 12",
       " 0", " 0", " 0", " 0"},
      repeated(" 0", 3),
  }));
  std::string presets =
      crlf_lines(joined({{"-1"}, repeated(" 0", 13), {"-1"}, repeated(" 0", 13), {"EOF"}}));
  // Fifteen items, items 1, 2, 7 and 8 January 1, 1977; seven bounds; five totals.
  std::string status = crlf_lines(joined({
      {" 15", " 770101", " 770101", " 0", " 0", " 0", " 0", " 770101", " 770101"},
      repeated(" 0", 7),
      repeated(" 1", 7),
      repeated(" 0", 5),
  }));
  return {
      {".CNF", bytes_of(configuration)},
      {".P", bytes_of(presets)},
      {".L", {}},
      {".RL", {}},
      {".CL", {}},
      {".J", {}},
      {".X", {0xFD, 0x05, 0x06, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {".CI", {}},
      {".S", bytes_of(status)},
  };
}

std::vector<std::string> company_file_names(const std::string& code) {
  std::vector<std::string> names;
  for (const auto& file : new_company_files()) names.push_back("A-" + code + file.extension);
  std::sort(names.begin(), names.end());
  return names;
}

// The snap after the one handing off to from: what the next program showed
// before it handed off in turn.
const Snap* handoff_after(const RunResult& run, const std::string& from, const std::string& to) {
  bool seen = false;
  for (const auto& snap : run.snaps) {
    if (snap.handoff() == from)
      seen = true;
    else if (seen && snap.handoff() == to)
      return &snap;
  }
  return nullptr;
}

TEST(CreateCompany, WritesTheNewCompanysFilesAndSignsItIn) {
  TestInstallation installation(menu_conf("shared_data = 1\n"));
  watch_queue_runner_starts(installation, 'C');
  RunResult run = installation.run(sign_in_to('C', "OLDCO1") +
                                       "71{ENTER}{SNAP}"
                                       "xyz-12{ENTER}{SNAP}"
                                       "{ENTER}",  // the answer's default, Y
                                   true);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  std::vector<const Snap*> waits;
  for (const auto& snap : run.snaps)
    if (snap.beeps() >= 0) waits.push_back(&snap);
  ASSERT_GE(waits.size(), 3u) << all_snaps(run);

  const Snap& screen = *waits[0];
  EXPECT_EQ(screen.row(0), centred("arbill Small Business Accounting")) << screen.text();
  EXPECT_EQ(screen.row(1), centred("A/R - Create Company"));
  EXPECT_EQ(screen.row(2), "") << "no company line before a code is accepted";
  const std::vector<std::string> caution = {"             CAUTION:",
                                            "",
                                            "Execution of command  71 creates a",
                                            "completely new set of  data.",
                                            "",
                                            "Enter the six-character Company Code",
                                            "that identifies  the  company  you",
                                            "are creating.",
                                            ""};
  for (size_t i = 0; i < caution.size(); ++i)
    EXPECT_EQ(screen.at(5 + static_cast<int>(i), 0, 60), pad(std::string(23, ' ') + caution[i], 60))
        << "row " << 5 + i << "\n"
        << screen.text();
  EXPECT_EQ(screen.row(14), std::string(37, ' ') + "XXXXXX");
  EXPECT_EQ(screen.row(20), "");
  EXPECT_EQ(screen.row(22), std::string(23, ' ') + "Otherwise press F1");

  const Snap& question = *waits[1];
  EXPECT_EQ(question.row(14), std::string(37, ' ') + "XYZ-12") << question.text();
  EXPECT_EQ(question.row(20), std::string(23, ' ') + "OK? (Y/N) Y");
  EXPECT_EQ(message_of(question), "");

  // While the files are written the heading names the new company.
  const Snap* writing = handoff_after(run, "02REPTS", "02QRN");
  ASSERT_NE(writing, nullptr) << all_snaps(run);
  EXPECT_EQ(writing->row(2), std::string(30, ' ') + "Company Code: XYZ-12") << writing->text();
  EXPECT_EQ(writing->row(24), centred(" One moment please... "));

  // Every file, byte for byte; the lock was there while the command ran and
  // the queue runner took it away at the end of the queue.
  for (const auto& file : new_company_files())
    EXPECT_EQ(installation.read_bytes("disks/c/A-XYZ-12" + file.extension), file.bytes)
        << file.extension;
  EXPECT_EQ(files_on(installation, 'C'), company_file_names("XYZ-12"));
  auto starts = queue_runner_listings(installation);
  ASSERT_FALSE(starts.empty());
  EXPECT_TRUE(contains(starts.back(), "A-XYZ-12.LOK"));
  EXPECT_EQ(installation.read_bytes("disks/c/A-XYZ-12.LOK").size(), 0u);

  // The session names the new company, with the start value of the password.
  SessionImage session = session_after_run(installation);
  EXPECT_EQ(session.ses_text(ses::kCompanyCode, 6), "XYZ-12");
  EXPECT_EQ(session.ses_text(ses::kPassword, 6), "XXXXXX");
  EXPECT_EQ(session.ses(ses::kDataDrive), 'C');
  EXPECT_EQ(run.last().at(11, 23, 1), "C") << run.last().text();
  EXPECT_EQ(run.last().at(12, 23, 6), "XYZ-12");
}

TEST(CreateCompany, WithoutLockingNoLockFileIsMade) {
  for (const char* conf : {"shared_data = 0\n", "shared_data = 1\nos_version = 2.10\n"}) {
    TestInstallation installation(menu_conf(conf));
    watch_queue_runner_starts(installation, 'C');
    RunResult run = installation.run(sign_in_to('C', "OLDCO1") + "71{ENTER}newco1{ENTER}Y{ENTER}");
    ASSERT_EQ(run.status, 3) << conf << all_snaps(run);
    auto starts = queue_runner_listings(installation);
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.back(), company_file_names("NEWCO1")) << conf;
  }
}

TEST(CreateCompany, ProgramsOnDiskettesAskForAFreshlyFormattedDisk) {
  TestInstallation installation(menu_conf("program_media = 1\n"));
  // The maintenance diskette is in the program drive, so no diskette is asked for.
  SystemConfig config = default_system_config();
  config.diskette = "3";
  std::string text;
  for (const auto& line : system_config_lines(config)) text += line + "\r\n";
  installation.write_text("disks/a/02SYCNF.TXM", text);
  RunResult run = installation.run(sign_in_to('C', "OLDCO1") + "71{ENTER}{SNAP}{F1}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  const Snap& screen = run.snaps.front();
  const char* caution[] = {"             CAUTION:",
                           "",
                           "Execution of command  71 creates a",
                           "completely new set of  data.",
                           "A  recently  formatted disk is",
                           "recommended  for use at this  time.",
                           "",
                           "Enter the six-character Company Code",
                           "that identifies  the  company  you",
                           "are creating."};
  // The last line shares row 14 with the code field at column 37.
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(screen.at(5 + i, 0, 37), pad(std::string(23, ' ') + caution[i], 37))
        << "row " << 5 + i << "\n"
        << screen.text();
  EXPECT_EQ(screen.at(14, 37, 6), "XXXXXX");
  EXPECT_TRUE(files_on(installation, 'C').empty());
}

// Codes the rule refuses, typed one after another into the same field.
TEST(CreateCompany, CodesBreakingTheRuleAreRefused) {
  TestInstallation installation(menu_conf());
  const char* refused[] = {"1abcde", "ab:cde", "abcde", "xxxxxx", "ab cde", "-abcde"};
  std::string keys = sign_in_to('C', "OLDCO1") + "71{ENTER}";
  keys += "{ENTER}{SNAP}";  // the untouched mask: asked again without a word
  for (const char* code : refused) keys += std::string(code) + "{ENTER}{SNAP}{ENTER}";
  keys += "{F1}";
  RunResult run = installation.run(keys);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_GE(run.snaps.size(), 1 + std::size(refused));

  const Snap& untouched = run.snaps[0];
  EXPECT_EQ(message_of(untouched), "") << untouched.text();
  EXPECT_EQ(untouched.at(14, 37, 6), "XXXXXX");
  EXPECT_EQ(untouched.row(20), "") << "no confirmation is asked";
  for (size_t i = 0; i < std::size(refused); ++i) {
    const Snap& snap = run.snaps[1 + i];
    EXPECT_EQ(message_of(snap), "Error: Invalid Company Code") << refused[i] << "\n" << snap.text();
    EXPECT_EQ(snap.row(20), "") << refused[i];
  }
  EXPECT_TRUE(files_on(installation, 'C').empty());
  EXPECT_EQ(session_after_run(installation).ses_text(ses::kCompanyCode, 6), "OLDCO1");
  EXPECT_EQ(run.last().at(12, 23, 6), "OLDCO1") << "END leaves the session as it was";
}

TEST(CreateCompany, AnExistingCompanyOrANoLeavesEverythingAsItWas) {
  TestInstallation installation(menu_conf("shared_data = 1\n"));
  // Only the configuration file: that alone makes the company exist.
  installation.write_text("disks/c/A-ACME01.CNF", "Acme\r\n");
  RunResult run = installation.run(sign_in_to('C', "OLDCO1") +
                                   "71{ENTER}"
                                   "acme01{ENTER}{SNAP}{ENTER}"
                                   "newco1{ENTER}N{ENTER}{SNAP}"
                                   "{F1}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_GE(run.snaps.size(), 2u);
  EXPECT_EQ(message_of(run.snaps[0]), "Error: Company ACME01 Already Exists")
      << run.snaps[0].text();
  EXPECT_EQ(run.snaps[0].row(20), "") << "refused before the confirmation";
  // "N" goes back to the code, the field still showing it.
  const Snap& back = run.snaps[1];
  EXPECT_EQ(back.at(14, 37, 6), "NEWCO1") << back.text();
  EXPECT_EQ(back.row(20), "");
  EXPECT_EQ(files_on(installation, 'C'), std::vector<std::string>{"A-ACME01.CNF"});
  EXPECT_EQ(installation.read_text("disks/c/A-ACME01.CNF"), "Acme\r\n");
  EXPECT_EQ(session_after_run(installation).ses_text(ses::kCompanyCode, 6), "OLDCO1");
}

// A file of the code that is there without a configuration (another
// workstation making the company at the same moment, or one left behind)
// passes the check of the code but is never written over: nothing of the
// company is made, and the code is asked again as for a company that exists.
TEST(CreateCompany, AFileOfTheCodeAlreadyThereIsNeverWrittenOver) {
  TestInstallation installation(menu_conf("shared_data = 1\n"));
  installation.write_text("disks/c/A-NEWCO1.J", "someone's journal");
  RunResult run = installation.run(sign_in_to('C', "OLDCO1") +
                                   "71{ENTER}newco1{ENTER}Y{ENTER}{SNAP}{ENTER}{SNAP}{F1}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_GE(run.snaps.size(), 2u);
  const Snap& refused = run.snaps[0];
  EXPECT_EQ(message_of(refused), "Error: Company NEWCO1 Already Exists") << refused.text();
  EXPECT_EQ(refused.row(2), "") << "the company line goes with the code";
  EXPECT_EQ(refused.at(14, 37, 6), "NEWCO1");
  EXPECT_EQ(refused.row(20), "");
  EXPECT_EQ(refused.row(22), std::string(23, ' ') + "Otherwise press F1");
  const Snap& again = run.snaps[1];
  EXPECT_EQ(message_of(again), "") << again.text();
  EXPECT_EQ(again.row(5), std::string(23, ' ') + "             CAUTION:");
  EXPECT_EQ(again.row(20), "") << "the code is asked again";
  EXPECT_EQ(again.row(22), std::string(23, ' ') + "Otherwise press F1");
  EXPECT_EQ(files_on(installation, 'C'), std::vector<std::string>{"A-NEWCO1.J"})
      << "no other file, and no lock left";
  EXPECT_EQ(installation.read_text("disks/c/A-NEWCO1.J"), "someone's journal");
  EXPECT_EQ(session_after_run(installation).ses_text(ses::kCompanyCode, 6), "OLDCO1");
}

// Each data drive that cannot take a company, and the message it gives.
// A diskette is tried by writing a test file; a fixed disk is asked for its
// free space. The test file's message carries a trailing blank, which moves
// the centred message one column to the left.
TEST(CreateCompany, DataDrivesThatCannotTakeACompanyAreRefused) {
  struct Case {
    char drive;
    std::string conf;
    std::string message;
  } cases[] = {
      {'B', "drive B = disks/b kind=1 capacity=10240\n", "Disk Capacity Exceeded"},
      {'D', "drive D = disks/d kind=1 readonly\n", "Data Disk Write Protected"},
      {'E', "drive E = disks/e kind=1 notready\n", "Data Disk Not Ready "},
      {'F', "drive F = disks/f kind=2 notready\n", "Data Disk Not Ready"},
      {'G', "drive G = disks/g kind=2 capacity=3072\n", "Disk Capacity Exceeded"},
  };
  std::string conf, keys;
  for (const auto& c : cases) {
    conf += c.conf;
    keys += sign_in_to(c.drive, "OLDCO1") + "71{ENTER}newco1{ENTER}{SNAP}{ENTER}{F1}";
  }
  TestInstallation installation(menu_conf(conf));
  for (const auto& c : cases) make_drive(installation, c.drive);
  RunResult run = installation.run(keys);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_GE(run.snaps.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Snap& snap = run.snaps[i];
    const Case& c = cases[i];
    EXPECT_EQ(message_of(snap),
              "Error: " + c.message.substr(0, c.message.find_last_not_of(' ') + 1))
        << c.drive << "\n"
        << snap.text();
    EXPECT_EQ(message_column(snap), expected_message_column(c.message)) << c.drive;
    EXPECT_EQ(snap.row(20), "") << c.drive;
    EXPECT_TRUE(files_on(installation, c.drive).empty()) << c.drive << ": the test file is gone";
  }
}

// The write test runs on a diskette only: a directory in the way of the
// test file stops a diskette, and a fixed disk never notices it.
TEST(CreateCompany, OnlyADisketteGetsTheTestFile) {
  TestInstallation installation(menu_conf("drive B = disks/b kind=1 capacity=368640\n"));
  make_drive(installation, 'B');
  RunResult run = installation.run(sign_in_to('B', "OLDCO1") + "71{ENTER}newco1{ENTER}Y{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(files_on(installation, 'B'), company_file_names("NEWCO1")) << all_snaps(run);

  for (char drive : {'B', 'C'})
    std::filesystem::create_directory(installation.drive_dir(drive) + "/.~XYZZYX.ABC");
  run = installation.run(sign_in_to('B', "OLDCO1") + "71{ENTER}newco2{ENTER}{SNAP}{ENTER}{F1}" +
                         sign_in_to('C', "OLDCO1") + "71{ENTER}newco2{ENTER}Y{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(message_of(run.snaps.front()), "Error: Data Disk Not Ready") << all_snaps(run);
  EXPECT_EQ(message_column(run.snaps.front()), expected_message_column("Data Disk Not Ready "));
  EXPECT_FALSE(contains(files_on(installation, 'B'), "A-NEWCO2.CNF"));
  EXPECT_EQ(files_on(installation, 'C'), company_file_names("NEWCO2")) << all_snaps(run);
}

// The diskette's test file is the command's own: a file that bears its name
// is someone's and keeps what it holds.
TEST(CreateCompany, TheTestFileLeavesAFileOfItsNameAlone) {
  TestInstallation installation(menu_conf("drive B = disks/b kind=1 capacity=368640\n"));
  make_drive(installation, 'B');
  installation.write_text("disks/b/XYZZYX.ABC", "someone's notes");
  RunResult run = installation.run(sign_in_to('B', "OLDCO1") + "71{ENTER}newco1{ENTER}Y{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_TRUE(contains(files_on(installation, 'B'), "A-NEWCO1.CNF")) << all_snaps(run);
  EXPECT_EQ(installation.read_text("disks/b/XYZZYX.ABC"), "someone's notes");
}

// A write that fails once the operator confirmed ends the command through
// the terminal-error report; what was written is taken away again, so no
// half company is left that would pass for a whole one.
TEST(CreateCompany, AFailedWriteLeavesNoHalfCompany) {
  struct Case {
    char drive;
    std::string conf;
    std::string in_the_way;  // a directory where a file is to be written
    int error;
    std::string second_line;
  } cases[] = {
      {'C', "shared_data = 1\n", "A-NEWCO1.J", 75, "A-NEWCO1.J Is Not a Plain File"},
      // the last file before the configuration
      {'C', "shared_data = 1\n", "A-NEWCO1.S", 75, "A-NEWCO1.S Is Not a Plain File"},
      {'H', "drive H = disks/h kind=2 readonly\n", "", 70, "Data Disk Write Protected"},
  };
  for (const auto& c : cases) {
    TestInstallation installation(menu_conf(c.conf));
    make_drive(installation, c.drive);
    if (!c.in_the_way.empty())
      std::filesystem::create_directory(installation.drive_dir(c.drive) + "/" + c.in_the_way);
    RunResult run = installation.run(sign_in_to(c.drive, "OLDCO1") +
                                     "71{ENTER}newco1{ENTER}Y{ENTER}{SNAP}{ENTER}");
    ASSERT_EQ(run.status, 3) << all_snaps(run);
    const Snap& report = run.snaps.front();
    std::string line = report.row(19);
    EXPECT_EQ(line.rfind("Terminal error " + std::to_string(c.error) + " at line ", 0), 0u)
        << c.in_the_way << "\n"
        << report.text();
    EXPECT_NE(line.find(" of program 235"), std::string::npos) << line;
    if (!c.second_line.empty()) {
      EXPECT_EQ(report.row(20), c.second_line);
    }
    EXPECT_TRUE(files_on(installation, c.drive).empty()) << c.in_the_way;
    EXPECT_EQ(session_after_run(installation).ses_text(ses::kCompanyCode, 6), "OLDCO1");
    EXPECT_EQ(run.last().at(12, 23, 6), "OLDCO1") << run.last().text();
  }
}

}  // namespace
}  // namespace arbill::e2e
