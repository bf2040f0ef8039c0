// The supervisor and the hand-off between programs, with test-only programs
// standing in for the system's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "harness.hpp"
#include "session_layout.hpp"

namespace arbill::e2e {
namespace {

namespace fs = std::filesystem;

// Puts the test programs on the program drive as program files of their own.
void install_fixtures(const TestInstallation& installation) {
  for (auto [fixture, name] : {std::pair{"fixture_queue", "02QRN.EXE"},
                               std::pair{"fixture_menu", "02MNU.EXE"},
                               std::pair{"fixture_entry", "02ENTRY.EXE"}})
    fs::copy_file(fixtures_dir() + "/" + fixture, installation.drive_dir('A') + "/" + name,
                  fs::copy_options::overwrite_existing);
}

int word_at(const std::vector<uint8_t>& bytes, int address) {
  return bytes[address] | (bytes[address + 1] << 8);
}

TEST(Supervisor, HandOffKeepsSessionBytesAndScreen) {
  TestInstallation installation;
  install_fixtures(installation);
  RunResult run = installation.run("{SNAP}x{SNAP}{ENTER}", true);
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.snaps.size(), 3u);
  // The hand-off from the first program to the second is snapped, then the
  // second program's screen still holds what the first one drew.
  EXPECT_EQ(run.snaps[0].handoff(), "02MNU");
  EXPECT_EQ(run.snaps[0].at(5, 10, 14), "FIRST WAS HERE");
  const Snap& second = run.snaps[1];
  EXPECT_EQ(second.at(5, 10, 14), "FIRST WAS HERE");
  EXPECT_EQ(second.at(6, 10, 17), "SECOND SAW ABC123");
  EXPECT_EQ(run.snaps[2].at(8, 10, 7), "KEY 120");

  std::vector<uint8_t> segment = installation.session_bytes();
  int header = word_at(segment, layout::kFarPointer);
  EXPECT_EQ(std::string(segment.begin() + header, segment.begin() + header + 3), "TXM");
  int directory = word_at(segment, header + layout::header::kDirectory);
  EXPECT_EQ(segment[directory], 3);
  int link_record = word_at(segment, directory - 4);
  for (int i = 0; i < layout::kLinkRecordSize; ++i) EXPECT_EQ(segment[link_record + i], 0xA0 + i);
  // Records lie directly below one another.
  EXPECT_EQ(link_record, word_at(segment, directory - 2) - layout::kLinkRecordSize);
  EXPECT_EQ(word_at(segment, directory - 6), link_record - layout::ses::kSize);
}

TEST(Supervisor, EndsWithStatusThreeWhenTheKeysRunOut) {
  TestInstallation installation;
  install_fixtures(installation);
  RunResult run = installation.run("");
  EXPECT_EQ(run.status, 3) << run.errors;
  ASSERT_EQ(run.snaps.size(), 1u);
  EXPECT_EQ(run.last().rows.size(), 25u);
  EXPECT_EQ(run.last().beeps(), 0);
  EXPECT_EQ(run.last().at(6, 10, 17), "SECOND SAW ABC123");
}

TEST(Supervisor, TerminalErrorReportsAndHandsBackToTheQueueRunner) {
  TestInstallation installation;
  install_fixtures(installation);
  ::setenv("FIXTURE_NEXT", "ENTRY", 1);
  RunResult run = installation.run("x{SNAP}{ENTER}{SNAP}");
  ASSERT_EQ(run.status, 3) << run.errors;
  ASSERT_GE(run.snaps.size(), 2u);
  const Snap& report = run.snaps[0];
  EXPECT_NE(report.row(19).find("Terminal error 70 at line "), std::string::npos) << report.text();
  EXPECT_NE(report.row(19).find(" of program 211"), std::string::npos);
  EXPECT_EQ(report.row(20), "Data Disk Write Protected");
  EXPECT_EQ(report.row(21), "Press ENTER to continue.");
  // Only Enter leaves the report; the "x" was ignored. The menu then finds
  // the next queue entry's class byte zeroed.
  EXPECT_EQ(run.snaps[1].at(7, 10, 12), "QUEUE BYTE 0");
}

TEST(Supervisor, DiagnosticModeGivesTheFatalReport) {
  TestInstallation installation;
  install_fixtures(installation);
  ::setenv("FIXTURE_NEXT", "ENTRY", 1);
  ::setenv("FIXTURE_DIAGNOSTIC", "1", 1);
  RunResult run = installation.run("{ENTER}");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find("terminal error 70"), std::string::npos) << run.errors;
}

TEST(Supervisor, MissingProgramEndsWithTheFatalReport) {
  TestInstallation installation;
  install_fixtures(installation);
  ::setenv("FIXTURE_NEXT", "CLOSX", 1);
  RunResult run = installation.run("");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find("cannot start A:\\02CLOSX.EXE"), std::string::npos) << run.errors;
}

TEST(Supervisor, BadInstallationLineIsNamed) {
  TestInstallation installation(test_conf("screen_width = 60\n"));
  RunResult run = installation.run("");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("arbill.conf line 4"), std::string::npos) << run.errors;
}

TEST(Supervisor, BadKeyScriptIsNamed) {
  TestInstallation installation;
  RunResult run = installation.run("ab\n{F11}\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("line 2: unknown key {F11}"), std::string::npos) << run.errors;
}

TEST(Supervisor, MakesTheDefaultInstallation) {
  TestInstallation scratch;
  std::string home = scratch.home() + "/fresh";
  std::string command = bin_dir() + "/arbill --home " + home + " --keys /dev/null >/dev/null 2>&1";
  int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_TRUE(fs::exists(home + "/arbill.conf"));
  EXPECT_TRUE(fs::is_directory(home + "/disks/c"));
  EXPECT_TRUE(fs::exists(home + "/disks/a/02SYCNF.TXM"));
  // Every program that is built is linked onto the program drive.
  for (const char* code : {"QRN", "MNU", "ENTRY", "POSTS", "REPTS", "CLOS", "EDIT"})
    EXPECT_EQ(fs::is_symlink(home + "/disks/a/02" + code + ".EXE"),
              fs::exists(bin_dir() + "/02" + code))
        << code;
}

}  // namespace
}  // namespace arbill::e2e
