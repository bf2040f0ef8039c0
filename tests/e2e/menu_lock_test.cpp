// The company lock: taken when the queue is run, the locked screen when
// another workstation holds it or when the session that locked it has ended,
// released when the queue ends or the menu takes the queue back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>

#include "company_fixture.hpp"
#include "lock_support.hpp"

namespace arbill::e2e {
namespace {

const std::string kLock = "disks/c/A-ACME01.LOK";
const std::string kShared = "shared_data = 1\nos_version = 3.30\n";

// A lock file left by another workstation at that local time of 4 January 2027.
void lock_from_elsewhere(const TestInstallation& installation, int hour, int minute) {
  installation.write_text(kLock, "");
  std::tm when{};
  when.tm_year = 127;
  when.tm_mon = 0;
  when.tm_mday = 4;
  when.tm_hour = hour;
  when.tm_min = minute;
  when.tm_isdst = -1;
  std::time_t stamp = std::mktime(&when);
  struct timespec times[2] = {{stamp, 0}, {stamp, 0}};
  ::utimensat(AT_FDCWD, installation.path(kLock).c_str(), times, 0);
}

// Command 31's stand-in notes whether the lock file is there while it runs.
std::unique_ptr<TestInstallation> installation_with(const std::string& conf_lines) {
  auto installation = std::make_unique<TestInstallation>(menu_conf(conf_lines));
  write_company(*installation, 'C');
  install_stand_in(*installation, 'A', "02POSTS.EXE",
                   "if [ -e \"$ARBILL_HOME/" + kLock +
                       "\" ]; then echo locked; else echo free; fi"
                       " > \"$ARBILL_HOME/lock-seen\"");
  return installation;
}

std::string run_31() { return sign_in_keys("ACME01", "SECRET") + "31{ENTER}1{ENTER}"; }

TEST(MenuLock, TakenWhileTheQueueRunsAndRemovedWhenItEnds) {
  auto installation = installation_with(kShared);
  RunResult run = installation->run(run_31());
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(installation->read_text("lock-seen"), "locked\n");
  EXPECT_FALSE(installation->exists(kLock));
  EXPECT_EQ(run.last().at(21, 6, 20), "Command Queue: Empty") << run.last().text();
}

TEST(MenuLock, NeverUsedWithoutBothConditions) {
  for (std::string conf : {std::string("shared_data = 0\nos_version = 3.30\n"),
                           std::string("shared_data = 1\nos_version = 2.10\n")}) {
    auto installation = installation_with(conf);
    RunResult run = installation->run(run_31());
    ASSERT_EQ(run.status, 3) << conf << all_snaps(run);
    EXPECT_EQ(installation->read_text("lock-seen"), "free\n") << conf;
    // A lock file from elsewhere does not stop the queue either.
    std::filesystem::remove(installation->path("lock-seen"));
    lock_from_elsewhere(*installation, 9, 0);
    run = installation->run(run_31());
    EXPECT_EQ(installation->read_text("lock-seen"), "locked\n") << conf << all_snaps(run);
  }
}

TEST(MenuLock, LockedScreenShowsWhenTheCompanyWasLocked) {
  auto installation = installation_with(kShared);
  CompanyHeldElsewhere workstation(installation->drive_dir('C'), "ACME01");
  ASSERT_TRUE(workstation.held());
  lock_from_elsewhere(*installation, 0, 5);
  RunResult run = installation->run(run_31() + "{SNAP}{ENTER}{SNAP}{F1}{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_GE(run.snaps.size(), 3u);
  const Snap& locked = run.snaps[0];
  const char* lines[] = {
      "Accounts Receivable data for ACME01 cannot  be",
      "accessed at this time.",
      "",
      "The data  was  locked on  01/04/27 at time",
      "12:05am.",
      "",
      "",
      "If  you  are sure  that no other network user",
      "is  currently  using  the  Accounts Receivable",
      "data  for  ACME01,  consult  your  manual and",
      "follow the  procedures to unlock  the company",
      "data.",
  };
  for (int i = 0; i < 12; ++i) {
    std::string row = locked.row(6 + i);
    EXPECT_EQ(row.substr(row.empty() ? 0 : 18), lines[i]) << locked.text();
  }
  EXPECT_EQ(locked.at(20, 18, 44), "To try accessing the data again, press ENTER");
  EXPECT_EQ(locked.at(21, 18, 19), "Otherwise, press F1");
  // The session that locked it is alive: nothing is offered to clear it.
  EXPECT_EQ(locked.row(18), "");
  EXPECT_EQ(locked.row(0).find("arbill Small Business Accounting"), 24u);
  // Enter tries again: still locked.
  EXPECT_EQ(run.snaps[1].at(10, 18, 8), "12:05am.") << run.snaps[1].text();
  // F1 goes back to the menu with the queue; the other workstation's lock stays.
  EXPECT_EQ(run.snaps[2].at(21, 6, 17), "Command Queue: 31") << run.snaps[2].text();
  EXPECT_TRUE(installation->exists(kLock));
  EXPECT_FALSE(installation->exists("lock-seen"));
}

TEST(MenuLock, AfternoonTimesShowPm) {
  struct Case {
    int hour, minute;
    const char* shown;
  } cases[] = {{12, 30, "12:30pm."}, {14, 30, "02:30pm."}, {11, 59, "11:59am."}};
  for (const auto& c : cases) {
    auto installation = installation_with(kShared);
    lock_from_elsewhere(*installation, c.hour, c.minute);
    RunResult run = installation->run(run_31() + "{SNAP}");
    ASSERT_FALSE(run.snaps.empty());
    EXPECT_EQ(run.snaps[0].at(10, 18, 8), c.shown) << run.snaps[0].text();
  }
}

TEST(MenuLock, ReleasedWhenALaterCheckSendsTheOperatorBack) {
  auto installation = installation_with(kShared);
  RunResult run =
      installation->run(sign_in_keys("ACME01", "WRONG") + "31{ENTER}1{ENTER}" + "{SNAP}{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(message_of(run.snaps[0]), "Error: Invalid Password");
  EXPECT_FALSE(installation->exists(kLock)) << "the menu deletes the lock it took";
  EXPECT_FALSE(installation->exists("lock-seen"));
}

// A lock file nobody holds any more: its session was killed or its
// terminal closed. The locked screen says so and only "GO" clears it.
TEST(MenuLock, ALockWhoseSessionEndedIsClearedWithGo) {
  auto installation = installation_with(kShared);
  lock_from_elsewhere(*installation, 14, 30);
  RunResult run = installation->run(run_31() + "{SNAP}go{ENTER}{SNAP}G{ENTER}{SNAP}{ENTER}{SNAP}" +
                                    "GO{ENTER}{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_GE(run.snaps.size(), 5u);
  const Snap& ended = run.snaps[0];
  EXPECT_EQ(ended.at(10, 18, 8), "02:30pm.") << ended.text();
  EXPECT_EQ(ended.row(11).substr(18), "The session that locked it has ended.");
  EXPECT_EQ(ended.row(18).substr(18), "To clear the lock, type GO and press ENTER");
  EXPECT_EQ(ended.at(20, 18, 44), "To try accessing the data again, press ENTER");
  // Anything but the word leaves the lock, and Enter alone finds it still there.
  for (size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(run.snaps[i].row(11).substr(18), "The session that locked it has ended.") << i;
    EXPECT_EQ(run.snaps[i].at(10, 18, 8), "02:30pm.") << i;
  }
  // GO clears it; the queue then runs under this session's own lock.
  EXPECT_EQ(installation->read_text("lock-seen"), "locked\n");
  EXPECT_FALSE(installation->exists(kLock));
  EXPECT_EQ(run.last().at(21, 6, 20), "Command Queue: Empty") << run.last().text();
}

TEST(MenuLock, FunctionKeyOneLeavesALockWhoseSessionEnded) {
  auto installation = installation_with(kShared);
  lock_from_elsewhere(*installation, 9, 0);
  RunResult run = installation->run(run_31() + "{F1}{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(run.last().at(21, 6, 17), "Command Queue: 31") << run.last().text();
  EXPECT_TRUE(installation->exists(kLock));
  EXPECT_FALSE(installation->exists("lock-seen"));
}

// Where no lock file is made, the holder's flock alone keeps a second
// session away, with a message instead of the locked screen; so it does on a
// shared installation when the holder is a workstation that makes none.
TEST(MenuLock, ACompanyHeldWithoutALockFileIsRefusedWithAMessage) {
  for (std::string conf : {std::string("shared_data = 0\n"), kShared}) {
    auto installation = installation_with(conf);
    CompanyHeldElsewhere workstation(installation->drive_dir('C'), "ACME01", false);
    ASSERT_TRUE(workstation.held());
    RunResult run = installation->run(run_31() + "{SNAP}{ENTER}{SNAP}");
    ASSERT_EQ(run.status, 3) << conf << all_snaps(run);
    EXPECT_EQ(message_of(run.snaps[0]), "Error: Company in Use at Another Workstation") << conf;
    EXPECT_EQ(run.last().at(21, 6, 17), "Command Queue: 31") << conf << run.last().text();
    EXPECT_FALSE(installation->exists("lock-seen")) << conf;
    EXPECT_FALSE(installation->exists(kLock)) << conf;
    // Once the other session lets go, the queue runs.
    workstation.let_go();
    run = installation->run(run_31());
    EXPECT_EQ(installation->read_text("lock-seen"), conf == kShared ? "locked\n" : "free\n");
  }
}

// A data disk with no free unit takes no lock file, yet Enter at the
// full-disk caution still runs the queue: the company is held by the flock
// alone while it runs, and let go when it ends.
TEST(MenuLock, AFullDiskRunsTheQueueHeldWithoutALockFile) {
  auto installation = std::make_unique<TestInstallation>(menu_conf());
  write_company(*installation, 'C');
  leave_free_units_on_c(*installation, 0, kShared);
  std::string holder = holder_file(installation->drive_dir('C'), "ACME01");
  install_stand_in(*installation, 'A', "02POSTS.EXE",
                   "if flock -n \"" + holder +
                       "\" true; then echo free; else echo held; fi"
                       " > \"$ARBILL_HOME/lock-seen\"");
  RunResult run = installation->run(run_31() + "{SNAP}{ENTER}{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(run.snaps.at(0).at(5, 35, 10), " CAUTION: ") << run.snaps[0].text();
  EXPECT_EQ(installation->read_text("lock-seen"), "held\n") << all_snaps(run);
  EXPECT_FALSE(installation->exists(kLock));
  EXPECT_EQ(run.last().at(21, 6, 20), "Command Queue: Empty") << run.last().text();
  CompanyHeldElsewhere after(installation->drive_dir('C'), "ACME01", false);
  EXPECT_TRUE(after.held()) << "the queue's end lets the company go";
}

}  // namespace
}  // namespace arbill::e2e
