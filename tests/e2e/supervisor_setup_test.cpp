// arbill setup: an installation made without a run, its company data on the
// home's drive C or in a folder that several workstations share.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "company_fixture.hpp"
#include "edit_support.hpp"
#include "harness.hpp"
#include "installation.hpp"

namespace arbill::e2e {
namespace {

namespace fs = std::filesystem;

// Setup with both options given: the message, the written file, the installation as the program
// loads it and the folders on disk must agree that drive C is the shared folder.
TEST(SupervisorSetup, MakesAnInstallationWhoseDriveCIsTheDataFolder) {
  TestInstallation scratch;
  std::string home = scratch.path("desk");
  std::string shared = scratch.path("shared");
  // Setup refuses a data folder that does not exist, so the shared one has to be there before the
  // tool runs.
  fs::create_directories(shared);
  ToolResult result = run_tool(scratch, {"setup", "--home", home, "--data-dir", shared});
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(result.out, "made the installation " + home + ", its company data in " + shared + "\n");
  EXPECT_EQ(scratch.read_text("desk/arbill.conf"), default_installation_text(shared));
  // Reads the written file back through the program's own loader, so the text is shown to mean
  // what was asked for and not only to match the default.
  Installation made = load_installation(home);
  // This one is an ASSERT because the next lines go through the pointer.
  ASSERT_NE(made.drive('C'), nullptr);
  EXPECT_EQ(made.drive('C')->directory, shared);
  EXPECT_EQ(made.drive('C')->kind, 2);
  EXPECT_TRUE(fs::is_directory(home + "/disks/a"));
  EXPECT_TRUE(fs::is_directory(home + "/printer"));
  EXPECT_FALSE(fs::exists(home + "/disks/c"));  // the shared folder is the data drive
}

// With neither option the home comes from the ARBILL_HOME given to the tool, and the data goes to
// disks/c below it, a folder that setup makes here but leaves out when a data folder is named.
TEST(SupervisorSetup, WithoutADataFolderMakesTheDefaultInstallation) {
  TestInstallation scratch;
  std::string home = scratch.path("books");
  ToolResult result =
      run_tool(scratch, {"setup"}, {"ARBILL_HOME=" + home});  // the home of a run, too
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.out,
            "made the installation " + home + ", its company data in " + home + "/disks/c\n");
  EXPECT_EQ(scratch.read_text("books/arbill.conf"), default_installation_text());
  for (const char* folder : {"disks/a", "disks/c", "printer"})
    EXPECT_TRUE(fs::is_directory(home + "/" + folder)) << folder;
}

// Every case runs in the same scratch folder, which works only because a refusal leaves nothing
// behind: several cases name the same home "new", and one made by an early case would change what
// the later ones meet.
TEST(SupervisorSetup, RefusesWhatItCannotMakeAndWritesNothing) {
  TestInstallation scratch;
  // The text differs from what setup writes, so the check after the loop would notice if the file
  // had been replaced.
  scratch.write_text("taken/arbill.conf", "screen_width = 80\n");
  scratch.write_text("plain.txt", "");
  // These folders exist, so the refusal is for the characters in the path and not for a missing
  // folder.
  for (const char* folder : {"a b", "a#b"}) fs::create_directories(scratch.path(folder));
  std::string base = scratch.home() + "/";
  // The errors are compared whole, so a case fails on an extra line as well as on a wrong one.
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string errors;
  };
  // Shared by the four cases where the command line itself is wrong. An option given twice is
  // refused even with equal values, and "--data" is not taken as short for "--data-dir".
  const std::string usage = "usage: arbill setup [--home DIR] [--data-dir DIR]\n";
  const Case cases[] = {
      {"an installation there already",
       {"setup", "--home", base + "taken"},
       "arbill setup: " + base +
           "taken/arbill.conf is there already; nothing written (edit it "
           "to change the installation)\n"},
      {"a home that is a file",
       {"setup", "--home", base + "plain.txt"},
       "arbill setup: the home " + base + "plain.txt is not a directory\n"},
      {"a missing data folder",
       {"setup", "--home", base + "new", "--data-dir", base + "none"},
       "arbill setup: the data folder " + base + "none does not exist\n"},
      {"a data folder that is a file",
       {"setup", "--home", base + "new", "--data-dir", base + "plain.txt"},
       "arbill setup: the data folder " + base + "plain.txt is not a directory\n"},
      {"a blank in the data folder",
       {"setup", "--home", base + "new", "--data-dir", base + "a b"},
       "arbill setup: arbill.conf cannot name the data folder '" + base +
           "a b': a blank, a '#' or a control character in its path ends it\n"},
      {"a # in the data folder",
       {"setup", "--home", base + "new", "--data-dir", base + "a#b"},
       "arbill setup: arbill.conf cannot name the data folder '" + base +
           "a#b': a blank, a '#' or a control character in its path ends it\n"},
      {"an unknown option", {"setup", "--data", base}, usage},
      {"an option twice", {"setup", "--home", base + "new", "--home", base + "new"}, usage},
      {"an option without its value", {"setup", "--home"}, usage},
      {"an empty value", {"setup", "--data-dir", ""}, usage},
  };
  for (const auto& c : cases) {
    ToolResult result = run_tool(scratch, c.arguments);
    EXPECT_EQ(result.status, 1) << c.name;
    EXPECT_EQ(result.out, "") << c.name;
    EXPECT_EQ(result.errors, c.errors) << c.name;
  }
  EXPECT_EQ(scratch.read_text("taken/arbill.conf"), "screen_width = 80\n");
  // Covers all the cases that name this home at once: the data folder or the command line was
  // refused before the home was begun.
  EXPECT_FALSE(scratch.exists("new"));
}

TEST(SupervisorSetup, RefusesADataFolderItMayNotWrite) {
  // The superuser is not held back by the mode bits, so the folder below would be writable and
  // setup would succeed.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write in any folder";
  TestInstallation scratch;
  // Mode 0555 leaves the folder readable and searchable, so it still passes as an existing
  // directory and only writing into it fails.
  fs::create_directories(scratch.path("locked"));
  ::chmod(scratch.path("locked").c_str(), 0555);
  ToolResult result = run_tool(
      scratch, {"setup", "--home", scratch.path("new"), "--data-dir", scratch.path("locked")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, "arbill setup: the data folder " + scratch.path("locked") +
                               " cannot be written: Permission denied\n");
  EXPECT_FALSE(scratch.exists("new"));
}

// Two workstations set up on one shared folder: a company the first creates
// is the second's to work on; a workstation set up on its own drive C does
// not find it.
TEST(SupervisorSetup, ASecondWorkstationWorksOnTheCompaniesOfTheSharedFolder) {
  // The three desks are installations of their own; the fourth, scratch, holds the shared folder
  // and runs the tool.
  TestInstallation first, second, alone;
  TestInstallation scratch;
  std::string shared = scratch.path("shared");
  fs::create_directories(shared);
  // The loop goes over addresses so that a desk can be told from the one that gets no data folder.
  for (const TestInstallation* desk : {&first, &second, &alone}) {
    // Setup writes nothing where an arbill.conf is there already, so the desk's own is taken away
    // first; fs::remove does not mind if there is none.
    fs::remove(desk->path("arbill.conf"));
    std::vector<std::string> arguments = {"setup", "--home", desk->home()};
    if (desk != &alone) arguments.insert(arguments.end(), {"--data-dir", shared});
    ASSERT_EQ(run_tool(scratch, arguments).status, 0);
  }
  RunResult made = first.run("71{ENTER}acme01{ENTER}Y{ENTER}{SNAP}");
  EXPECT_EQ(made.status, 3);
  // The code typed in small letters names the file in capitals, and the file is in the shared
  // folder, not below the first desk's home.
  EXPECT_TRUE(fs::exists(shared + "/A-ACME01.CNF"));

  // Edit Accounts reads the company's configuration when the queue is run.
  std::string keys = sign_in_keys("ACME01", "") + "72{ENTER}1{ENTER}{SNAP}";
  // The same keys go to both desks, so a different outcome can only come from the data folder each
  // was set up with.
  RunResult at_second = second.run(keys);
  EXPECT_EQ(messages_of(at_second), std::vector<std::string>{}) << at_second.last().text();
  EXPECT_NE(at_second.last().text().find("Edit Accounts"), std::string::npos)
      << at_second.last().text();
  RunResult at_alone = alone.run(keys);
  EXPECT_EQ(message_of(at_alone.last()), "Error: Incorrect Data Disk") << at_alone.last().text();
}

// Workstations whose users differ write each other's files on the shared
// folder: a file is made as open as the user's umask lets it be.
TEST(SupervisorSetup, CompanyFilesAreMadeAsTheUmaskSays) {
  // Two masks are needed to show that the mode follows the umask: 0666 without 002 is 0664, and
  // without 022 it is 0644. A fixed mode would fail one of the rounds.
  for (mode_t mask : {mode_t{002}, mode_t{022}}) {
    TestInstallation installation{menu_conf()};
    // The umask belongs to the whole process and is inherited by its children. It is changed only
    // after the installation is made, and put back before the first check, so that a failed ASSERT
    // cannot leave it set for later tests.
    mode_t before = ::umask(mask);
    RunResult run = installation.run("71{ENTER}acme01{ENTER}Y{ENTER}{SNAP}");
    ::umask(before);
    EXPECT_EQ(run.status, 3);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(installation.drive_dir('C'))) {
      struct stat info {};
      ASSERT_EQ(::stat(entry.path().c_str(), &info), 0);
      // Masking with 0777 drops the file type bits that st_mode also carries.
      EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask) << entry.path() << " umask " << mask;
      ++files;
    }
    // Without a lower bound the loop would pass on an empty folder, having compared nothing.
    EXPECT_GE(files, 9) << "umask " << mask;  // every file of a new company
  }
}

}  // namespace
}  // namespace arbill::e2e
