// The supervisor and the hand-off between programs, with test-only programs
// standing in for the system's own.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "edit_support.hpp"
#include "harness.hpp"
#include "session_layout.hpp"

namespace arbill::e2e {
namespace {

namespace fs = std::filesystem;

// Puts the test programs on the program drive as program files of their own.
void install_fixtures(const TestInstallation& installation) {
  // Each fixture takes the file name the supervisor starts a program by, "02" plus a code plus
  // ".EXE", so FIXTURE_NEXT=ENTRY reaches the copy named 02ENTRY.EXE. Without overwrite_existing
  // the copy would throw when a file of that name is already on the drive.
  for (auto [fixture, name] : {std::pair{"fixture_queue", "02QRN.EXE"},
                               std::pair{"fixture_menu", "02MNU.EXE"},
                               std::pair{"fixture_entry", "02ENTRY.EXE"}})
    fs::copy_file(fixtures_dir() + "/" + fixture, installation.drive_dir('A') + "/" + name,
                  fs::copy_options::overwrite_existing);
}

// Joins two bytes with the low one first: 0x34 followed by 0x12 gives 0x1234. There is no bounds
// check, so address + 1 has to lie inside the vector.
int word_at(const std::vector<uint8_t>& bytes, int address) {
  return bytes[address] | (bytes[address + 1] << 8);
}

TEST(Supervisor, HandOffKeepsSessionBytesAndScreen) {
  TestInstallation installation;
  install_fixtures(installation);
  // The script asks for two snaps; the true argument adds one at the hand-off, which makes three.
  // The same keys without it give two in AKilledSupervisorDoesNotKeepTheNextOneOut.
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
  // 120 is the character code of the "x" in the script, so the key reached the second program
  // unchanged.
  EXPECT_EQ(run.snaps[2].at(8, 10, 7), "KEY 120");

  std::vector<uint8_t> segment = installation.session_bytes();
  std::vector<uint8_t> screen = installation.read_bytes("run/screen.buf");
  // The word at kFarPointer is the offset of the header, recognised by its "TXM" mark. The header
  // in turn holds the offset of the directory, and the record offsets are stored as words just
  // below that: the first at directory - 2, the second at - 4, the third at - 6.
  int header = word_at(segment, layout::kFarPointer);
  EXPECT_EQ(std::string(segment.begin() + header, segment.begin() + header + 3), "TXM");
  int directory = word_at(segment, header + layout::header::kDirectory);
  EXPECT_EQ(segment[directory], 3);
  int link_record = word_at(segment, directory - 4);
  // The link record must come through the hand-off byte for byte: 0xA0 in its first byte, 0xA1 in
  // the second and so on. The expected value is an int that does not wrap, so this pattern works
  // for records of up to 96 bytes.
  for (int i = 0; i < layout::kLinkRecordSize; ++i) EXPECT_EQ(segment[link_record + i], 0xA0 + i);
  // Records lie directly below one another.
  EXPECT_EQ(link_record, word_at(segment, directory - 2) - layout::kLinkRecordSize);
  // The third record ends where the link record begins. With the link record at 1000 and a kSize
  // of 200, for example, it would have to start at 800.
  EXPECT_EQ(word_at(segment, directory - 6), link_record - layout::ses::kSize);
}

TEST(Supervisor, EndsWithStatusThreeWhenTheKeysRunOut) {
  TestInstallation installation;
  install_fixtures(installation);
  // With no keys at all the menu program still gets to draw its screen and then waits for a key
  // that never comes. The one snap is therefore not asked for by the script but comes from the end
  // of the run.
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
  // The first snap is taken after the "x" and must still show the report; the second follows the
  // Enter that leaves it. The script then runs out, hence status 3, and the end of the run may add
  // a snap of its own, so the count is only a minimum.
  RunResult run = installation.run("x{SNAP}{ENTER}{SNAP}", false, {"FIXTURE_NEXT=ENTRY"});
  ASSERT_EQ(run.status, 3) << run.errors;
  ASSERT_GE(run.snaps.size(), 2u);
  const Snap& report = run.snaps[0];
  // The line number between the two searched pieces is left open, so that editing the fixture does
  // not break the test.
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
  // The same error as in the test before, but with FIXTURE_DIAGNOSTIC set the run ends with status
  // 2 and reports on the error output, instead of waiting for Enter on the screen and going on.
  RunResult run =
      installation.run("{ENTER}", false, {"FIXTURE_NEXT=ENTRY", "FIXTURE_DIAGNOSTIC=1"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find("terminal error 70"), std::string::npos) << run.errors;
}

TEST(Supervisor, MissingProgramEndsWithTheFatalReport) {
  TestInstallation installation;
  install_fixtures(installation);
  // CLOSX is a code with no program file behind it, so the start itself must fail. The message
  // gives the full name the supervisor put together from drive, prefix and code.
  RunResult run = installation.run("", false, {"FIXTURE_NEXT=CLOSX"});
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
  // The unknown key stands on the second line of the script, so the test also shows that lines are
  // counted from 1.
  RunResult run = installation.run("ab\n{F11}\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("line 2: unknown key {F11}"), std::string::npos) << run.errors;
}

TEST(Supervisor, MakesTheDefaultInstallation) {
  TestInstallation scratch;
  // The folder must not exist yet, since the test is about what arbill makes from nothing. Being
  // below the scratch home, it needs no cleaning up of its own.
  std::string home = scratch.home() + "/fresh";
  std::string command = bin_dir() + "/arbill --home " + home + " --keys /dev/null >/dev/null 2>&1";
  // Only a normal exit is asked for, not a particular status; what counts here are the files left
  // behind.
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

// The files a run shares between its programs.
constexpr const char* kRunFiles[] = {"run/session.seg", "run/screen.buf"};

// The mask drops the file type and keeps the permission bits: 0100600 for a plain file becomes
// 0600. A file that cannot be looked up gives 0, which matches none of the expected modes, so a
// missing file fails the test too.
mode_t mode_of(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(SupervisorRunFiles, AreMadeForTheOwnerAlone) {
  TestInstallation installation;
  install_fixtures(installation);
  RunResult run = installation.run("");
  ASSERT_EQ(run.status, 3) << run.errors;
  EXPECT_EQ(mode_of(installation.path("run")), 0700u);
  for (const char* file : kRunFiles) EXPECT_EQ(mode_of(installation.path(file)), 0600u) << file;

  // A segment of the owner's left open to everybody is taken back to the
  // owner and laid out afresh.
  fs::permissions(installation.path("run/session.seg"), fs::perms(0666));
  // The size stays right on purpose, because a segment of another size is refused rather than laid
  // out again. If the 0xEE bytes were kept, the menu program could not show ABC123 below.
  installation.write_bytes("run/session.seg", std::vector<uint8_t>(layout::kSegmentSize, 0xEE));
  run = installation.run("");
  ASSERT_EQ(run.status, 3) << run.errors;
  EXPECT_EQ(mode_of(installation.path("run/session.seg")), 0600u);
  EXPECT_EQ(run.last().at(6, 10, 17), "SECOND SAW ABC123");
}

// What a run finds in its run folder that it must not use, and what must be
// left as it was.
struct RefusedRunFile {
  const char* name;
  // Called after the fixtures are installed and before the run, on an installation made for this
  // case alone.
  std::function<void(const TestInstallation&)> plant;
  const char* message;  // after "arbill: refusing HOME/"
  const char* untouched;  // a file whose bytes the refused run must not change
};

// Puts a link where the run expects its own file, leading to a victim file with known text. The
// run folder is made first because a link cannot be created in a folder that is not there.
void plant_link(const TestInstallation& installation, const char* file) {
  installation.write_text("victim.txt", "keep me");
  fs::create_directories(installation.path("run"));
  fs::create_symlink(installation.path("victim.txt"), installation.path(file));
}

TEST(SupervisorRunFiles, LinksWrongSizesAndOpenFoldersAreRefused) {
  const RefusedRunFile cases[] = {
      {"segment link", [](auto& i) { plant_link(i, "run/session.seg"); },
       "run/session.seg: it is a symbolic link", "victim.txt"},
      {"screen link", [](auto& i) { plant_link(i, "run/screen.buf"); },
       "run/screen.buf: it is a symbolic link", "victim.txt"},
      {"segment of another size", [](auto& i) { i.write_text("run/session.seg", "short"); },
       "run/session.seg: it holds 5 bytes, not 65536", "run/session.seg"},
      {"screen of another size", [](auto& i) { i.write_text("run/screen.buf", "short"); },
       "run/screen.buf: it holds 5 bytes, not 4016", "run/screen.buf"},
      {"run folder a link",
       [](auto& i) {
         // Written before the link is made, so that the link leads to a real folder with a file in
         // it.
         i.write_text("elsewhere/victim.txt", "keep me");
         fs::create_directory_symlink(i.path("elsewhere"), i.path("run"));
       },
       "run: it is a symbolic link", "elsewhere/victim.txt"},
      {"run folder writable by all",
       [](auto& i) {
         // The file goes in before the folder is opened up, so the folder exists when its mode is
         // changed.
         i.write_text("run/victim.txt", "keep me");
         fs::permissions(i.path("run"), fs::perms(0777));
       },
       "run: others may write in it", "run/victim.txt"},
  };
  // A fresh installation for each case keeps one planted file from causing the refusal expected of
  // another.
  for (const auto& c : cases) {
    TestInstallation installation;
    install_fixtures(installation);
    c.plant(installation);
    // For the link cases this is the file the link leads to, so a write that went through the link
    // would show up in the comparison after the run.
    std::string before = installation.read_text(c.untouched);
    RunResult run = installation.run("");
    EXPECT_EQ(run.status, 1) << c.name << "\n" << run.errors;
    EXPECT_NE(run.errors.find("arbill: refusing " + installation.home() + "/" + c.message),
              std::string::npos)
        << c.name << "\n" << run.errors;
    EXPECT_TRUE(run.snaps.empty()) << c.name;  // no program ran
    EXPECT_EQ(installation.read_text(c.untouched), before) << c.name;
  }
}

TEST(SupervisorRunFiles, AnotherUsersFilesAreRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user takes root";
  for (const char* file : kRunFiles) {
    TestInstallation installation;
    install_fixtures(installation);
    // An ordinary run makes both files with the right size and mode, which leaves the owner as the
    // only thing wrong with the file once it is given away.
    RunResult first = installation.run("");
    ASSERT_EQ(first.status, 3) << first.errors;
    ASSERT_EQ(::chown(installation.path(file).c_str(), 4321, 4321), 0);
    // Read after the change of owner and compared after the refusal: the run must not write to the
    // file, even though root could.
    std::vector<uint8_t> before = installation.read_bytes(file);
    RunResult run = installation.run("");
    EXPECT_EQ(run.status, 1) << file;
    EXPECT_NE(run.errors.find(std::string(file) + ": it belongs to another user (uid 4321)"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(installation.read_bytes(file), before) << file;
  }
}

// A run of the fixture programs that stops at its first start until the
// test lets it go.
class HeldRun {
 public:
  // Starts arbill without waiting for it to end and then polls for up to ten seconds (2000 times 5
  // ms) until the held program has written its process id. Running out of time raises nothing
  // here, so a test has to assert holding() before it relies on the run.
  explicit HeldRun(const TestInstallation& installation) : hold_(installation.path("holding")) {
    // An empty key script, so that a released run ends with status 3 as soon as the menu program
    // wants a key.
    installation.write_text("held-keys.txt", "");
    pid_ =
        start_arbill({"--home", installation.home(), "--keys", installation.path("held-keys.txt")},
                     "", installation.path("held-errors.txt"), {"FIXTURE_HOLD=" + hold_});
    for (int i = 0; i < 2000 && !holding(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Cleans up when a test leaves early. An id of 0 must never reach kill, which would take it as
  // the whole process group, the test itself included; release() and kill_all() set both ids to 0
  // once they are done with them.
  ~HeldRun() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    // The program is a child of the supervisor and not of the test, so it can be killed here but
    // not waited for.
    if (program_ > 0) ::kill(program_, SIGKILL);
  }
  pid_t supervisor() const { return pid_; }
  // True once the held program has written its process id.
  bool holding() {
    // Reading also fills in program_, which the killing code depends on. While the file is missing
    // or still empty the read fails and program_ keeps its value.
    std::ifstream in(hold_);
    return static_cast<bool>(in >> program_);
  }
  // Lets the held program go on; the supervisor's exit status.
  int release() {
    // The missing file is the sign to go on, so it has to be removed before the wait or the wait
    // would not end.
    fs::remove(hold_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Both processes are finished with, and their ids may be given to others, so the destructor
    // must not signal them.
    pid_ = 0;
    program_ = 0;
    // An end by signal is told apart as the shell does it: SIGKILL, number 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // Kills the supervisor and then the program it started, as a closed
  // terminal or a kill from outside would.
  void kill_all() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    // The supervisor was killed first so that it cannot react to the death of its program and tidy
    // up after it.
    pid_ = 0;
    ::kill(program_, SIGKILL);
    // waitpid does not work on a process that is no child of the test, so its end is polled for.
    // Without this wait the next run could start beside a program that is still alive.
    for (int i = 0; i < 2000 && process_running(program_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    program_ = 0;
  }

 private:
  // The file the held program writes its process id to; the program stays held for as long as the
  // file exists.
  std::string hold_;
  // 0 when there is no supervisor left to kill or wait for.
  pid_t pid_ = 0;
  // 0 until holding() has read an id, and again after release() or kill_all().
  pid_t program_ = 0;
};

TEST(SupervisorHome, ASecondSupervisorIsRefusedWhileTheFirstRuns) {
  TestInstallation installation;
  install_fixtures(installation);
  HeldRun first(installation);
  ASSERT_TRUE(first.holding());
  // Taken while the first program is held and so changes nothing; a difference after the refused
  // run could only come from the second supervisor.
  std::vector<uint8_t> segment = installation.session_bytes();
  std::vector<uint8_t> screen = installation.read_bytes("run/screen.buf");

  RunResult second = installation.run("");
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.errors, "arbill: another arbill is running on " + installation.home() +
                               " (process " + std::to_string(first.supervisor()) +
                               "); only one runs on an installation at a time\n");
  // The running one's session block and screen are as it left them.
  EXPECT_EQ(installation.session_bytes(), segment);
  EXPECT_EQ(installation.read_bytes("run/screen.buf"), screen);

  // The first run ends as it would have without the second, and the run after it shows that the
  // installation is free again.
  EXPECT_EQ(first.release(), 3);
  RunResult third = installation.run("");
  EXPECT_EQ(third.status, 3) << third.errors;
  EXPECT_EQ(third.last().at(6, 10, 17), "SECOND SAW ABC123");
}

TEST(SupervisorHome, AKilledSupervisorDoesNotKeepTheNextOneOut) {
  TestInstallation installation;
  install_fixtures(installation);
  {
    // The block ends the HeldRun before the next run starts. After kill_all() its destructor has
    // nothing left to do.
    HeldRun killed(installation);
    ASSERT_TRUE(killed.holding());
    killed.kill_all();
  }
  // Its lock file stays behind with its process id in it.
  ASSERT_TRUE(installation.exists("run/supervisor.lock"));
  // The Enter at the end lets the menu program finish, so the run ends with status 0 and not with
  // the 3 of a script that ran out.
  RunResult next = installation.run("{SNAP}x{SNAP}{ENTER}");
  EXPECT_EQ(next.status, 0) << next.errors;
  ASSERT_EQ(next.snaps.size(), 2u);
  EXPECT_EQ(next.snaps[1].at(8, 10, 7), "KEY 120");
}

// A command line naming a file or folder that cannot be used.
struct BadCommandLine {
  const char* name;
  std::vector<std::string> arguments;  // HOME stands for the home
  const char* message;                 // HOME stands for the home
};

// Replaces each HOME in a copy of the text: with the home /tmp/t, "HOME/disks" becomes
// "/tmp/t/disks". The search starts from the beginning every time, so the home itself must not
// contain the word HOME or the loop would not end.
std::string with_home(std::string text, const std::string& home) {
  for (size_t at; (at = text.find("HOME")) != std::string::npos;) text.replace(at, 4, home);
  return text;
}

TEST(SupervisorCommandLine, BadPathsAreNamedAndEndWithStatusOne) {
  const BadCommandLine cases[] = {
      {"keys a directory", {"--home", "HOME", "--keys", "HOME/disks"},
       "arbill: the key script HOME/disks is a directory, not a file\n"},
      {"keys missing", {"--home", "HOME", "--keys", "HOME/none.txt"},
       "arbill: the key script HOME/none.txt does not exist\n"},
      {"keys below a file", {"--home", "HOME", "--keys", "HOME/arbill.conf/keys"},
       "arbill: the key script HOME/arbill.conf/keys: Not a directory\n"},
      {"snaps into a missing folder",
       {"--home", "HOME", "--keys", "HOME/keys.txt", "--snaps", "HOME/none/snaps.txt"},
       "arbill: the snaps file HOME/none/snaps.txt cannot be made: its folder HOME/none does not "
       "exist\n"},
      {"snaps a directory", {"--home", "HOME", "--keys", "HOME/keys.txt", "--snaps", "HOME/disks"},
       "arbill: the snaps file HOME/disks is a directory, not a file\n"},
      {"snaps over the key script",
       {"--home", "HOME", "--keys", "HOME/keys.txt", "--snaps", "HOME/keys.txt"},
       "arbill: the snaps file HOME/keys.txt is the key script itself\n"},
      {"home a file", {"--home", "HOME/keys.txt", "--keys", "HOME/keys.txt"},
       "arbill: the home HOME/keys.txt is not a directory\n"},
      {"home with a directory for arbill.conf", {"--home", "HOME/odd", "--keys", "HOME/keys.txt"},
       "arbill: cannot read HOME/odd/arbill.conf: it is not a regular file\n"},
      {"dump from a missing folder", {"dump", "--drive-dir", "HOME/none", "--code", "ACME01"},
       "arbill dump: HOME/none does not exist\n"},
      {"dump from a file", {"dump", "--drive-dir", "HOME/keys.txt", "--code", "ACME01"},
       "arbill dump: HOME/keys.txt is not a directory\n"},
      {"import of a directory",
       {"import", "--drive-dir", "HOME/disks/c", "--code", "ACME01", "--customers", "HOME/disks"},
       "arbill import: HOME/disks is a directory, not a file\n"},
      {"import of a missing file",
       {"import", "--drive-dir", "HOME/disks/c", "--code", "ACME01", "--accounts", "HOME/gl.csv"},
       "arbill import: HOME/gl.csv does not exist\n"},
      {"export into a missing folder",
       {"export", "--drive-dir", "HOME/disks/c", "--code", "ACME01", "--customers",
        "HOME/none/out.csv"},
       "arbill export: HOME/none/out.csv cannot be made: its folder HOME/none does not exist\n"},
      {"export onto a directory",
       {"export", "--drive-dir", "HOME/disks/c", "--code", "ACME01", "--charges", "HOME/disks"},
       "arbill export: HOME/disks is a directory, not a file\n"},
  };
  // One installation serves all the cases, since none of them may change anything in it; the two
  // checks after the loop confirm this for the key script and the run folder.
  TestInstallation installation;
  installation.write_text("keys.txt", "{SNAP}");
  // A directory under the name of the configuration file, for the case with the home HOME/odd.
  fs::create_directories(installation.path("odd/arbill.conf"));
  for (const auto& c : cases) {
    std::vector<std::string> arguments;
    for (const auto& argument : c.arguments)
      arguments.push_back(with_home(argument, installation.home()));
    ToolResult result = run_tool(installation, arguments);
    EXPECT_EQ(result.status, 1) << c.name;
    // The whole error output is compared, so an extra line or a second message fails the case as
    // well.
    EXPECT_EQ(result.errors, with_home(c.message, installation.home())) << c.name;
  }
  EXPECT_EQ(installation.read_text("keys.txt"), "{SNAP}");
  EXPECT_FALSE(installation.exists("run"));  // no run was started
}

TEST(SupervisorCommandLine, OptionsWithoutTheirValueGiveTheUsage) {
  TestInstallation installation;
  // Besides options with nothing after them, the list has an empty home, snaps asked for without a
  // key script, and an unknown option. The first entry spells out its type because the loop cannot
  // deduce one from bare braces.
  for (std::vector<std::string> arguments :
       {std::vector<std::string>{"--home"}, {"--home", "", "--keys", "x"}, {"--keys"},
        {"--home", installation.home(), "--snaps", installation.path("snaps.txt")}, {"--wobbly"}}) {
    ToolResult result = run_tool(installation, arguments);
    EXPECT_EQ(result.status, 1) << arguments[0];
    // rfind with position 0 looks only at the start of the text, so the usage must come first,
    // with no other message ahead of it.
    EXPECT_EQ(result.errors.rfind("usage: arbill", 0), 0u) << result.errors;
  }
}

TEST(SupervisorCommandLine, BadInstallationValueNamesItsLine) {
  // The drive line is well formed apart from its capacity. The upper limit in the message is the
  // largest signed 64-bit number.
  TestInstallation installation(test_conf("drive B = disks/b kind=1 capacity=-5\n"));
  RunResult run = installation.run("");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors,
            "arbill: arbill.conf line 4: capacity must be a whole number from 1 to "
            "9223372036854775807, got '-5'\n");
}

// The harness fails a scenario whose programs a sanitizer stopped; a
// fixture that overflows a number shows it in a sanitized build.
TEST(SupervisorSanitizers, AReportInAProgramFailsTheScenario) {
#if defined(__SANITIZE_ADDRESS__)
  static TestInstallation* installation = nullptr;
  TestInstallation home;
  install_fixtures(home);
  // The pointer refers to a local object and is good only until this test ends.
  installation = &home;
  // Passes only when the run reports exactly one non-fatal failure containing this text, and keeps
  // that failure from counting against this test. The harness therefore has to report a sanitizer
  // stop once, and not with a fatal assertion.
  EXPECT_NONFATAL_FAILURE(installation->run("", false, {"FIXTURE_FAULT=1"}),
                          "stopped by a sanitizer");
#else
  // Without a sanitizer nothing stops the fixture at its overflow, so there would be no failure to
  // expect.
  GTEST_SKIP() << "a build without the sanitizers reports nothing";
#endif
}

}  // namespace
}  // namespace arbill::e2e
