// Two real processes on one company: a session held in the middle of its
// queue while a second session (another installation on the same data
// folder) and the command-line tools try the company; the supervisor's
// signals; a killed session's lock; two sessions creating one company code
// at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "company_fixture.hpp"
#include "edit_support.hpp"
#include "lock_support.hpp"

namespace arbill::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kShared = "shared_data = 1\n";
const std::string kUnshared = "shared_data = 0\n";

// Command 31's stand-in notes whether the lock file is there while it runs.
const std::string kNoteLock =
    "if [ -e \"$DATA/A-ACME01.LOK\" ]; then echo locked; else echo free; fi > "
    "\"$ARBILL_HOME/lock-seen\"";

std::string run_31() { return sign_in_keys("ACME01", "SECRET") + "31{ENTER}1{ENTER}"; }

bool wait_until(const std::function<bool()>& done) {
  for (int i = 0; i < 2000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

// The first workstation: an installation holding company ACME01 on drive C,
// whose session is held in command 31 until the test lets it go.
class HeldSession {
 public:
  explicit HeldSession(const std::string& conf_lines) : installation_(menu_conf(conf_lines)) {
    write_company(installation_, 'C');
    installation_.write_text("hold", "");
    install_stand_in(installation_, 'A', "02POSTS.EXE",
                     "echo $$ > \"$ARBILL_HOME/holding\"\n"
                     "while [ -e \"$ARBILL_HOME/hold\" ]; do sleep 0.01; done");
    installation_.write_text("keys.txt", run_31());
    pid_ = start_arbill({"--home", installation_.home(), "--keys", installation_.path("keys.txt")},
                        "", installation_.path("errors.txt"));
    wait_until([this] { return holding(); });
  }
  ~HeldSession() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (program_ > 0) ::kill(program_, SIGKILL);
  }
  const TestInstallation& installation() const { return installation_; }
  std::string data_dir() const { return installation_.drive_dir('C'); }
  pid_t supervisor() const { return pid_; }
  pid_t program() const { return program_; }
  bool holding() {
    std::ifstream in(installation_.path("holding"));
    return static_cast<bool>(in >> program_);
  }
  // Lets the held command end; the supervisor's exit status.
  int release() {
    fs::remove(installation_.path("hold"));
    return wait();
  }
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  TestInstallation installation_;
  pid_t pid_ = 0;
  pid_t program_ = 0;
};

// A second workstation: its own installation whose drive C is the first
// one's data folder; its command 31 notes the lock file.
std::unique_ptr<TestInstallation> workstation_on(const std::string& data_dir,
                                                 const std::string& conf_lines) {
  auto other = std::make_unique<TestInstallation>(
      "program_drive = A\n"
      "drive A = disks/a kind=1\n"
      "drive C = " +
      data_dir + " kind=2\n" + conf_lines);
  install_stand_in(*other, 'A', "02POSTS.EXE", "DATA=\"" + data_dir + "\"\n" + kNoteLock);
  return other;
}

std::vector<std::string> tool(const char* word, const std::string& data_dir,
                              const std::string& file_option, const std::string& file) {
  return {word, "--drive-dir", data_dir, "--code", "ACME01", file_option, file};
}

TEST(CompanyLock, ASecondSessionAndTheToolsWaitForTheFirstSession) {
  for (const std::string& conf : {kShared, kUnshared}) {
    HeldSession first(conf);
    ASSERT_TRUE(first.holding()) << conf << first.installation().read_text("errors.txt");
    std::string data = first.data_dir();
    bool lock_files = conf == kShared;
    EXPECT_EQ(fs::exists(data + "/A-ACME01.LOK"), lock_files) << conf;

    auto second = workstation_on(data, conf);
    RunResult refused = second->run(run_31() + "{SNAP}{F1}");
    ASSERT_EQ(refused.status, 3) << conf << all_snaps(refused);
    const Snap& screen = refused.snaps.front();
    if (lock_files) {
      EXPECT_EQ(screen.row(6).substr(18), "Accounts Receivable data for ACME01 cannot  be")
          << screen.text();
      EXPECT_EQ(screen.row(11), "") << "a live session's lock is not offered for clearing";
    } else {
      EXPECT_EQ(message_of(screen), "Error: Company in Use at Another Workstation")
          << screen.text();
    }
    EXPECT_FALSE(second->exists("lock-seen")) << conf;

    second->write_text("gl.csv", "number,name\n4100,Other Sales\n");
    ToolResult import =
        run_tool(*second, tool("import", data, "--accounts", second->path("gl.csv")));
    EXPECT_EQ(import.status, 4) << conf;
    EXPECT_NE(import.errors.find("company ACME01 is in use"), std::string::npos) << import.errors;
    ToolResult exported =
        run_tool(*second, tool("export", data, "--accounts", second->path("x.csv")));
    EXPECT_EQ(exported.status, 4) << conf;
    EXPECT_FALSE(second->exists("x.csv")) << conf;
    // The dump only reads; it lists the company while the session holds it.
    ToolResult dump = run_tool(*second, {"dump", "--drive-dir", data, "--code", "ACME01"});
    EXPECT_EQ(dump.status, 0) << dump.errors;

    // A queue of the second workstation that held no company lets none go.
    RunResult create =
        second->run(sign_in_keys("ACME01", "SECRET") + "71{ENTER}ACME01{ENTER}{ENTER}{F1}");
    EXPECT_EQ(create.status, 3) << all_snaps(create);
    EXPECT_EQ(fs::exists(data + "/A-ACME01.LOK"), lock_files) << conf;

    EXPECT_EQ(first.release(), 3) << first.installation().read_text("errors.txt");
    EXPECT_FALSE(fs::exists(data + "/A-ACME01.LOK")) << conf;
    EXPECT_FALSE(fs::exists(holder_file(data, "ACME01"))) << conf;
    RunResult after = second->run(run_31());
    EXPECT_EQ(second->read_text("lock-seen"), lock_files ? "locked\n" : "free\n")
        << conf << all_snaps(after);
    // The tools now find the company free (this one holds too few files
    // for them to read, which they say instead).
    ToolResult imported =
        run_tool(*second, tool("import", data, "--accounts", second->path("gl.csv")));
    EXPECT_EQ(imported.errors, "arbill import: no company ACME01 in " + data + "\n");
  }
}

// A closed terminal, a kill or an interrupt ends the session's program, and
// the supervisor then lets its company go.
TEST(CompanyLock, TheSupervisorLetsTheCompanyGoOnEachSignalThatEndsTheSession) {
  for (int signal_number : {SIGHUP, SIGTERM, SIGINT}) {
    HeldSession session(kShared);
    ASSERT_TRUE(session.holding()) << signal_number;
    std::string data = session.data_dir();
    ASSERT_TRUE(fs::exists(data + "/A-ACME01.LOK"));
    pid_t program = session.program();
    ::kill(session.supervisor(), signal_number);
    EXPECT_EQ(session.wait(), 128 + signal_number);
    EXPECT_TRUE(wait_until([program] { return !process_running(program); })) << signal_number;
    EXPECT_FALSE(fs::exists(data + "/A-ACME01.LOK")) << signal_number;
    EXPECT_FALSE(fs::exists(holder_file(data, "ACME01"))) << signal_number;
  }
}

// A session whose supervisor was killed outright leaves its lock file; its
// program ends with it, so the next workstation is told the session has
// ended and may clear the lock.
TEST(CompanyLock, AKilledSessionsLockIsToldEndedAndCleared) {
  HeldSession killed(kShared);
  ASSERT_TRUE(killed.holding());
  std::string data = killed.data_dir();
  pid_t program = killed.program();
  ::kill(killed.supervisor(), SIGKILL);
  killed.wait();
  ASSERT_TRUE(wait_until([program] { return !process_running(program); }));
  EXPECT_TRUE(fs::exists(data + "/A-ACME01.LOK"));

  auto next = workstation_on(data, kShared);
  RunResult run = next->run(run_31() + "{SNAP}GO{ENTER}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(run.snaps.front().row(11).substr(18), "The session that locked it has ended.")
      << run.snaps.front().text();
  EXPECT_EQ(next->read_text("lock-seen"), "locked\n");
  EXPECT_FALSE(fs::exists(data + "/A-ACME01.LOK"));
}

// 71 with the code, a snap, Enter at "OK? (Y/N)" (or at the message of a
// code that exists already), a snap.
std::string create_keys(const std::string& code) {
  return "71{ENTER}" + code + "{ENTER}{SNAP}{ENTER}{SNAP}";
}

// While another workstation holds the code it is creating, 71 is refused
// and makes nothing; once that one has made the company, it already exists.
TEST(CompanyLock, CreatingACodeAnotherWorkstationHoldsIsRefused) {
  TestInstallation installation(menu_conf(kShared));
  std::string data = installation.drive_dir('C');
  {
    CompanyHeldElsewhere creating(data, "NEWCO1");
    RunResult run = installation.run(create_keys("NEWCO1"));
    EXPECT_TRUE(showed_message(run, "Company NEWCO1 Is in Use Elsewhere")) << all_snaps(run);
    EXPECT_FALSE(installation.exists("disks/c/A-NEWCO1.CNF"));
  }
  TestInstallation maker(menu_conf(kShared));
  write_company(maker, 'C', CompanyFixture{"NEWCO1"});
  fs::copy_file(maker.drive_dir('C') + "/A-NEWCO1.CNF", data + "/A-NEWCO1.CNF");
  std::string before = installation.read_text("disks/c/A-NEWCO1.CNF");
  RunResult run = installation.run(create_keys("NEWCO1"));
  EXPECT_TRUE(showed_message(run, "Company NEWCO1 Already Exists")) << all_snaps(run);
  EXPECT_EQ(installation.read_text("disks/c/A-NEWCO1.CNF"), before);
}

// Several workstations create one code at the same moment: one makes the
// company, each other one is told, and the company is whole.
TEST(CompanyLock, WorkstationsCreatingOneCodeAtOnceMakeItOnce) {
  for (const std::string& conf : {kShared, kUnshared}) {
    TestInstallation first(menu_conf(conf));
    std::string data = first.drive_dir('C');
    std::vector<std::unique_ptr<TestInstallation>> others;
    constexpr int kWorkstations = 6;
    std::vector<const TestInstallation*> all = {&first};
    for (int i = 1; i < kWorkstations; ++i) {
      others.push_back(workstation_on(data, conf));
      all.push_back(others.back().get());
    }
    std::vector<pid_t> runs;
    for (const TestInstallation* station : all) {
      station->write_text("keys.txt", create_keys("NEWCO1"));
      runs.push_back(start_arbill({"--home", station->home(), "--keys", station->path("keys.txt"),
                                   "--snaps", station->path("snaps.txt")},
                                  "", station->path("errors.txt")));
    }
    for (pid_t run : runs) ::waitpid(run, nullptr, 0);
    int made = 0, told = 0;
    for (const TestInstallation* station : all) {
      RunResult run;
      run.snaps = parse_snaps(station->read_text("snaps.txt"));
      if (showed_message(run, "Company NEWCO1 Already Exists") ||
          showed_message(run, "Company NEWCO1 Is in Use Elsewhere"))
        ++told;
      else if (!run.snaps.empty() && run.snaps.back().row(12).find("NEWCO1") != std::string::npos)
        ++made;
    }
    EXPECT_EQ(made, 1) << conf;
    EXPECT_EQ(told, kWorkstations - 1) << conf;
    for (const char* extension : {".CNF", ".S", ".X", ".P", ".CL", ".J", ".L", ".RL", ".CI"})
      EXPECT_TRUE(fs::exists(data + "/A-NEWCO1" + extension)) << conf << extension;
    EXPECT_FALSE(fs::exists(data + "/A-NEWCO1.LOK")) << conf;
  }
}

}  // namespace
}  // namespace arbill::e2e
