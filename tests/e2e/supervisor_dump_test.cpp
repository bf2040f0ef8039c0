// arbill dump names where the company's files are: the drive letter the
// installation gives the directory, or the directory itself when it is no
// drive of an installation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "edit_support.hpp"

namespace arbill::e2e {
namespace {

namespace fs = std::filesystem;

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// The company made on drive C, copied to the directory, listed from there.
ToolResult dump_from(const TestInstallation& installation, const std::string& directory) {
  make_company(installation);
  if (directory != installation.drive_dir('C')) {
    fs::create_directories(directory);
    fs::copy(installation.drive_dir('C'), directory, fs::copy_options::recursive);
  }
  return run_tool(installation, {"dump", "--drive-dir", directory, "--code", "acme01"});
}

TEST(SupervisorDump, TheHeadingNamesTheDriveOfTheInstallationOrTheDirectory) {
  struct {
    const char* name;
    const char* directory;  // relative to the home
    const char* heading;    // "" for "in" + the directory
  } cases[] = {
      {"the data drive", "disks/c", "Company ACME01 on drive C"},
      {"a drive line of the installation", "disks/b", "Company ACME01 on drive B"},
      {"the same drive by another path", "disks/a/../b", "Company ACME01 on drive B"},
      {"a directory that is no drive", "copy", ""},
  };
  for (const auto& c : cases) {
    TestInstallation installation(test_conf("drive B = disks/b kind=1\n"));
    ToolResult result = dump_from(installation, installation.path(c.directory));
    ASSERT_EQ(result.status, 0) << c.name << "\n" << result.errors;
    std::string heading =
        *c.heading ? c.heading
                   : "Company ACME01 in " + fs::canonical(installation.path(c.directory)).string();
    EXPECT_EQ(first_line(result.out), heading) << c.name;
  }
}

TEST(SupervisorDump, ADriveElsewhereIsNamedByTheDefaultInstallation) {
  TestInstallation data;  // only a place for a directory outside any home
  std::string elsewhere = data.path("books");
  TestInstallation installation(test_conf("drive D = " + elsewhere + " kind=2\n"));
  ::setenv("ARBILL_HOME", installation.home().c_str(), 1);
  ToolResult result = dump_from(installation, elsewhere);
  ::unsetenv("ARBILL_HOME");
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(first_line(result.out), "Company ACME01 on drive D");
}

}  // namespace
}  // namespace arbill::e2e
