// Leaving the system through queue-control item 3: the package's master
// menu program, or the menu program's own master menu and its exec requests.
#include <gtest/gtest.h>

#include "company_fixture.hpp"
#include "session_layout.hpp"

namespace arbill::e2e {
namespace {

using namespace layout;

// The request to start another program, as the menu leaves it in the session: a code, the
// program's path and three number words.
struct Request {
  int code;
  std::string path;
  int words[3];
};

// Reads the request back from the session header. hdr() takes an offset within the header, while
// word() needs the header's own position added; the three words lie two bytes apart.
Request exec_request(const SessionImage& session) {
  Request request{session.hdr(header::kExecCode), "", {0, 0, 0}};
  for (int i = 0; i < 3; ++i)
    request.words[i] = session.word(session.header() + header::kExecWord1 + 2 * i);
  // The path field holds 13 characters and a zero ends a shorter one. "A:\99HOME.EXE" fills it
  // completely and has no zero, so the count must stop the loop; "A:\99XFR.EXE" stops at the
  // thirteenth.
  for (int i = 0; i < 13; ++i) {
    int c = session.hdr(header::kExecPath + i);
    if (c == 0) break;
    request.path.push_back(static_cast<char>(c));
  }
  return request;
}

// Item 3 alone must start the program, with no further key and no snap. The test checks both
// sides: the request left in the session and the record written by the program that was started.
TEST(MasterMenu, TheMasterMenuProgramIsStartedAtOnceWhenItIsThere) {
  TestInstallation installation(menu_conf());
  install_outside_program(installation, 'A', "99HOME.EXE");
  RunResult run = installation.run("3{ENTER}");
  ASSERT_EQ(run.status, 0) << all_snaps(run);
  EXPECT_TRUE(run.snaps.empty()) << "no screen of its own";
  Request request = exec_request(session_after_run(installation));
  EXPECT_EQ(request.code, 2);
  EXPECT_EQ(request.path, "A:\\99HOME.EXE");  // all 13 characters
  EXPECT_EQ(request.words[0], 1);
  EXPECT_EQ(request.words[1], 1);
  EXPECT_EQ(request.words[2], 1);
  SessionImage session = session_after_run(installation);
  // The length of 2 is needed on the expected string: built from the literal alone it would end
  // before the zero byte and hold just the blank.
  EXPECT_EQ(session.text(session.header() + header::kExecArguments, 2), std::string(" \0", 2));
  EXPECT_NE(installation.read_text("outside-ran").find("/disks/a/99HOME.EXE"), std::string::npos);
}

// 99HOME.EXE is not installed here, so the menu shows its own master menu. The keys choose exit
// twice, first answering N to get back to the option prompt, then Y to leave.
TEST(MasterMenu, ItsScreenAndExitToDos) {
  TestInstallation installation(menu_conf());
  RunResult run = installation.run("3{ENTER}{SNAP}1{ENTER}{SNAP}N{ENTER}{SNAP}1{ENTER}Y{ENTER}");
  ASSERT_EQ(run.status, 0) << all_snaps(run);
  ASSERT_EQ(run.snaps.size(), 3u);
  const Snap& menu = run.snaps[0];
  EXPECT_EQ(menu.at(2, 33, 13), " Master Menu ") << menu.text();
  const char* options[] = {" 1 .. Exit to DOS",
                           " 2 .. Specify Drive Configuration",
                           " 3 .. Build Data for Quorila",
                           " 4 .. Build Data for Denvix",
                           " 5 .. Build Data for DIF",
                           " 6 .. Build Data for Ambrel",
                           " 7 .. Change Accounting Edition"};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(menu.at(4 + i, 25, std::string(options[i]).size()), options[i]);
  EXPECT_EQ(menu.at(12, 24, 31), "Enter option number or press F1");
  EXPECT_EQ(run.snaps[1].at(14, 18, 45), " You have selected 'Exit to DOS'.  OK? (Y/N) ")
      << run.snaps[1].text();
  // N goes back to the option prompt.
  EXPECT_EQ(run.snaps[2].row(14), "") << run.snaps[2].text();
  // Leaving for DOS also writes a request, with code 0 and a single blank as the path rather than
  // an empty one.
  Request request = exec_request(session_after_run(installation));
  EXPECT_EQ(request.code, 0);
  EXPECT_EQ(request.path, " ");
  EXPECT_EQ(request.words[0], 0);
}

// Options 3, 4 and 5 start the same program with the same words, so the export selection is what
// tells them apart, and it runs backwards: 3, 2, 1. Option 6 differs in kind, with code 1 and 100
// as its first word.
TEST(MasterMenu, OptionsThatLeaveForAnotherProgram) {
  struct Case {
    int option;
    int code;
    std::string path;
    int words[3];
    int export_selection;  // -1: unchanged
    const char* action;
    const char* disk;
  } cases[] = {
      {2, 2, "A:\\00INIT.EXE", {1, 1, 1}, -1, "specify drive  configuration,", "Start-up"},
      {3, 2, "A:\\99XFR.EXE", {1, 1, 1}, 3, "build data for Quorila,", "Data Export"},
      {4, 2, "A:\\99XFR.EXE", {1, 1, 1}, 2, "build data for Denvix,", "Data Export"},
      {5, 2, "A:\\99XFR.EXE", {1, 1, 1}, 1, "build  data  for  DIF,", "Data Export"},
      {6, 1, "A:\\EXPORT.EXE", {100, 0, 0}, -1, "build  data  for  Ambrel,", "Data Export"},
  };
  for (const auto& c : cases) {
    TestInstallation installation(menu_conf());
    // The three programs are present in each case, so a wrong choice shows up as a wrong path
    // instead of a return to the master menu.
    for (const char* program : {"00INIT.EXE", "99XFR.EXE", "EXPORT.EXE"})
      install_outside_program(installation, 'A', program);
    RunResult run =
        installation.run("3{ENTER}" + std::to_string(c.option) + "{ENTER}{SNAP}{ENTER}");
    ASSERT_EQ(run.status, 0) << c.option << all_snaps(run);
    const Snap& prompt = run.snaps.at(0);
    // The doubled blanks in these lines belong to the screen's spacing and are compared exactly.
    std::string first = std::string("To  ") + c.action;
    std::string third = std::string("drive A  with  the ") + c.disk + " disk.";
    EXPECT_EQ(prompt.at(14, 24, first.size()), first) << prompt.text();
    EXPECT_EQ(prompt.at(15, 24, 33), "replace   the   program  disk  in");
    EXPECT_EQ(prompt.at(16, 24, third.size()), third);
    EXPECT_EQ(prompt.at(18, 28, 23), "When ready, press ENTER");
    EXPECT_EQ(prompt.at(20, 34, 10), " Otherwise");
    EXPECT_EQ(prompt.at(22, 22, 35), "to remain in this edition, press F1");
    SessionImage session = session_after_run(installation);
    Request request = exec_request(session);
    EXPECT_EQ(request.code, c.code) << c.option;
    EXPECT_EQ(request.path, c.path) << c.option;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(request.words[i], c.words[i]) << c.option;
    // Where the case says unchanged, 0 is expected, the value the selection has in a session that
    // has made no export choice.
    EXPECT_EQ(session.hdr(header::kExportSelection),
              c.export_selection < 0 ? 0 : c.export_selection)
        << c.option;
    EXPECT_TRUE(installation.exists("outside-ran")) << c.option;
  }
}

// None of the programs is installed, so the Enter that accepts the disk prompt finds nothing to
// start. Row 14, where the disk prompt begins, must be blank again. Option 7, absent from the
// table above, is covered here.
TEST(MasterMenu, WithoutTheProgramOnTheDiskTheMasterMenuComesBack) {
  for (const char* option : {"2", "5", "7"}) {
    TestInstallation installation(menu_conf());
    RunResult run = installation.run("3{ENTER}" + std::string(option) + "{ENTER}{ENTER}{SNAP}");
    ASSERT_EQ(run.status, 3) << option << all_snaps(run);
    const Snap& again = run.snaps.at(0);
    EXPECT_EQ(again.at(2, 33, 13), " Master Menu ") << option << again.text();
    EXPECT_EQ(again.row(14), "") << option;
    EXPECT_EQ(message_of(again), "") << "no message";
  }
}

TEST(MasterMenu, WaysBackToTheCommandMenus) {
  TestInstallation installation(menu_conf());
  // One script runs through the ways back, and its state carries over. After an invalid option or
  // a backspace at the disk prompt the master menu is still up, so the next option is typed
  // directly; after F1 at either prompt the command menus are back and 3 is needed again. Commands
  // 11 and 12 are queued first so that the later snaps can show the queue survived.
  RunResult run = installation.run(
      "11{ENTER}12{ENTER}"
      "3{ENTER}8{ENTER}{SNAP}{ENTER}"  // an option out of range
      "0{ENTER}{SNAP}{ENTER}"
      "4{ENTER}{BS}{SNAP}"    // backspace at the disk prompt: the option prompt
      "4{ENTER}{F1}{SNAP}"    // F1 at the disk prompt: the command menus
      "3{ENTER}{F1}{SNAP}"    // F1 at the option prompt too
      "3{ENTER}{BS}{SNAP}");  // and backspace
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_GE(run.snaps.size(), 6u);
  EXPECT_EQ(message_of(run.snaps[0]), "Error: Invalid Option");
  EXPECT_EQ(message_of(run.snaps[1]), "Error: Invalid Option");
  EXPECT_EQ(run.snaps[2].row(14), "") << run.snaps[2].text();
  EXPECT_EQ(run.snaps[2].at(12, 24, 31), "Enter option number or press F1");
  // Snaps 3 to 5 are the three returns to the command menus: F1 at the disk prompt, then F1 and
  // backspace at the option prompt.
  for (int s = 3; s < 6; ++s) {
    EXPECT_EQ(run.snaps[s].at(21, 6, 20), "Command Queue: 11,12") << run.snaps[s].text();
    EXPECT_EQ(run.snaps[s].at(3, 47, 21), " Menu 1 - Data Entry ");
  }
}

}  // namespace
}  // namespace arbill::e2e
