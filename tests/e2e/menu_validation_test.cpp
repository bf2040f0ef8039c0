// Company validation when the queue is run: the company on the data drive,
// its password, the as-of date and the company configuration.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "company_fixture.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

// An installation whose command programs only leave a mark that they ran.
std::unique_ptr<TestInstallation> installation_with(const CompanyFixture* company,
                                                    const std::string& conf = menu_conf()) {
  // A null company leaves drive C without company files, which is how the missing data disk case
  // is set up.
  auto installation = std::make_unique<TestInstallation>(conf);
  if (company) write_company(*installation, 'C', *company);
  // The programs share one mark, so a test can tell that something ran but not which program it
  // was.
  for (const char* program : {"02ENTRY.EXE", "02POSTS.EXE", "02EDIT.EXE", "02REPTS.EXE"})
    install_stand_in(*installation, 'A', program, "touch \"$ARBILL_HOME/ran\"");
  return installation;
}

// Signs in (an empty as-of date leaves both dates unset), queues the
// commands and runs the queue; the snap after Run Queue, then one after a key.
RunResult run_queue(const TestInstallation& installation, const std::string& password,
                    const std::vector<std::string>& commands,
                    const std::string& as_of = "01/31/86") {
  // An empty as_of is a switch, not a date handed on: the sign-in is then spelled out key by key,
  // and the password is still typed as given.
  std::string sign_in = as_of.empty()
                            ? "4{ENTER}ACME01{ENTER}" + password + "{ENTER}{BS}{BS}{BS}{BS}"
                            : sign_in_keys("ACME01", password, as_of);
  // The order of the keys fixes what the tests index: snaps[0] is the screen right after the run,
  // where an error shows, and snaps[1] the one after ENTER has dismissed it.
  return installation.run(sign_in + queue_keys(commands) + run_and_answer_caution(commands) +
                          "{SNAP}{ENTER}{SNAP}");
}

TEST(MenuValidation, PasswordMustFitUnlessTheCompanyHasNone) {
  // The cases below keep pointers to these fixtures, so they have to live as long as the loop.
  CompanyFixture plain, marker, bare;
  marker.no_password = true;
  bare.line_without_separators = true;
  // The wrong password is SECRET less its last letter, so a check that accepted a mere beginning
  // of the password would be caught.
  struct Case {
    const char* what;
    const CompanyFixture* company;
    std::string typed;
    bool accepted;
  } cases[] = {
      {"right password, typed in small letters", &plain, "secret", true},
      {"wrong password", &plain, "SECRE", false},
      {"password never typed", &plain, "", false},
      {"no-password marker, any password", &marker, "ANY", true},
      {"no-password marker, none typed", &marker, "", true},
      {"company line without separators", &bare, "X1", true},
  };
  for (const auto& c : cases) {
    // Each case needs an installation of its own: a mark left by an accepted case would make a
    // later refused one look as if its program had run.
    auto installation = installation_with(c.company);
    RunResult run = run_queue(*installation, c.typed, {"11"});
    // An accepted case is judged by the mark alone; the error screens checked further down do not
    // arise for it.
    if (c.accepted) {
      EXPECT_TRUE(installation->exists("ran")) << c.what << all_snaps(run);
      continue;
    }
    // A failed ASSERT ends the test with its remaining cases, which keeps the indexing of the
    // snaps below from reaching past the end.
    ASSERT_EQ(run.status, 3) << c.what << all_snaps(run);
    ASSERT_GE(run.snaps.size(), 2u) << c.what;
    EXPECT_EQ(message_of(run.snaps[0]), "Error: Invalid Password") << c.what;
    // Back at the prompt with the queue kept.
    EXPECT_EQ(run.snaps[1].at(21, 6, 17), "Command Queue: 11") << c.what << run.snaps[1].text();
    EXPECT_FALSE(installation->exists("ran")) << c.what;
  }
}

// Command 74 is typed straight at the prompt, with no run key after it, and the password error
// follows at once. Unlike a failed run of a queue holding 11, the prompt then shows an empty
// queue.
TEST(MenuValidation, ChangeCompanyCodeLosesItsQueueWhenValidationFails) {
  CompanyFixture company;
  auto installation = installation_with(&company);
  RunResult run = installation->run(sign_in_keys("ACME01", "WRONG") + "74{ENTER}{SNAP}{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(message_of(run.snaps[0]), "Error: Invalid Password");
  EXPECT_EQ(run.last().at(21, 6, 20), "Command Queue: Empty") << run.last().text();
}

// The advice in the message depends on the drive: the fixed disk C asks for another data drive,
// the drive B configured with kind=1 for another disk.
TEST(MenuValidation, CompanyNotOnTheDataDrive) {
  struct Case {
    std::string conf;
    std::string drive;
    std::string either;
  } cases[] = {
      {menu_conf(), "", "Either  change the data drive, or"},
      {menu_conf("drive B = disks/b kind=1\n"), "B", "Either  change the disk, or"},
  };
  for (const auto& c : cases) {
    auto installation = installation_with(nullptr, c.conf);
    // Drive B has to be there but hold no company, so that the missing company is what gets
    // reported. The directory is made in both cases, though the first one signs in to C.
    std::filesystem::create_directories(installation->drive_dir('B'));
    // With no drive given at sign-in the message is expected to name C.
    char letter = c.drive.empty() ? 'C' : c.drive[0];
    // The keys are put together here because run_queue has no way to pass a data drive.
    RunResult run =
        installation->run(sign_in_keys("ACME01", "SECRET", "01/31/86", "02/03/86", c.drive) +
                          "11{ENTER}1{ENTER}{SNAP}{ENTER}{SNAP}");
    ASSERT_EQ(run.status, 3) << all_snaps(run);
    const Snap& screen = run.snaps[0];
    EXPECT_EQ(message_of(screen), "Error: Incorrect Data Disk") << screen.text();
    // The doubled spaces belong to the expected text, as the program pads its lines to an even
    // width.
    std::string lines[] = {std::string("Drive ") + letter + " does not contain valid",
                           "data for  company  ACME01.", "", c.either, "change the company code."};
    // The lines stand on rows 10 to 14 from column 24, and each is compared over its own length,
    // so what follows it on the row is not looked at.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(screen.at(10 + i, 24, lines[i].size()), lines[i]);
    EXPECT_EQ(screen.row(3), "") << "the screen is cleared below the heading";
    // Then the menu screen again, the queue kept.
    EXPECT_EQ(run.snaps[1].at(21, 6, 17), "Command Queue: 11") << run.snaps[1].text();
    EXPECT_FALSE(installation->exists("ran"));
  }
}

// The password fits in these cases, which leaves the unset date as the reason for a refusal.
// Command 11 is refused alone and also when it stands second, behind 75.
TEST(MenuValidation, AsOfDateMustBeSetForCommandsThatNeedIt) {
  CompanyFixture company;
  struct Case {
    std::vector<std::string> commands;
    bool runs;
  } cases[] = {
      {{"11"}, false},      {{"75", "11"}, false},        {{"34"}, true},
      {{"41", "51"}, true}, {{"73.1", "75", "72"}, true},
  };
  for (const auto& c : cases) {
    auto installation = installation_with(&company);
    install_stand_in(*installation, 'A', "02SCHED.EXE", "touch \"$ARBILL_HOME/ran\"");
    install_stand_in(*installation, 'A', "02CLOS.EXE", "touch \"$ARBILL_HOME/ran\"");
    RunResult run = run_queue(*installation, "SECRET", c.commands, "");
    // A label for failures: the queue 75, 11 shows as "75,...".
    std::string what = c.commands.front() + (c.commands.size() > 1 ? ",..." : "");
    EXPECT_EQ(installation->exists("ran"), c.runs) << what << all_snaps(run);
    if (!c.runs) {
      EXPECT_EQ(message_of(run.snaps.at(0)), "Error: As-of Date Has Not Been Set") << what;
    }
  }
}

TEST(MenuValidation, CompanyConfigurationMustHaveBeenSpecifiedForDataEntry) {
  CompanyFixture company;
  // Receivables account 0 is what makes the configuration count as never specified; the rest of
  // the fixture stays as it is.
  company.receivables_account = 0;
  {
    auto installation = installation_with(&company);
    RunResult run = run_queue(*installation, "SECRET", {"11"});
    ASSERT_EQ(run.status, 3) << all_snaps(run);
    const Snap& screen = run.snaps.at(0);
    EXPECT_EQ(message_of(screen), "Error: No Company Configuration") << screen.text();
    const char* lines[] = {"The company configuration has never",
                           "been specified for company (C) ACME01.",
                           "",
                           "Before any data entry commands  can",
                           "be executed,  you  must specify the",
                           "company  configuration,  using  the",
                           "edit accounts command."};
    // Seven lines on rows 7 to 13 from column 22, the blank third one included.
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(screen.at(7 + i, 22, std::string(lines[i]).size()), lines[i]) << screen.text();
    EXPECT_EQ(run.snaps.at(1).at(21, 6, 17), "Command Queue: 11");
    EXPECT_FALSE(installation->exists("ran"));
  }
  {
    // Edit accounts is how the configuration gets specified: it may run.
    auto installation = installation_with(&company);
    // The company is the same as above and still has account 0, so the command alone makes the
    // difference.
    RunResult run = run_queue(*installation, "SECRET", {"72"});
    EXPECT_TRUE(installation->exists("ran")) << all_snaps(run);
  }
}

}  // namespace
}  // namespace arbill::e2e
