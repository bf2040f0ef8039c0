// The print caution of Run Queue: shown for a queue holding a printing
// command, worded for the output device, and for a report file already on
// the data disk the choice between appending to it and erasing it.
#include <gtest/gtest.h>

#include "company_fixture.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

// The report file of company ACME01 on the data disk, as a path inside the installation.
const std::string kReportFile = "disks/c/A-ACME01.RPT";

// A company whose command programs leave a mark that they ran.
class PrintCaution : public ::testing::Test {
 protected:
  // GoogleTest builds the fixture anew for each test, so no mark or queue carries over from one
  // test to the next. Tests that need a fresh start for each case build an installation of their
  // own inside the loop.
  PrintCaution() : installation(menu_conf()) {
    write_company(installation, 'C');
    // ARBILL_HOME is the installation's own directory, so the mark is found with exists("ran").
    for (const char* program : {"02POSTS.EXE", "02REPTS.EXE", "02SCHED.EXE"})
      install_stand_in(installation, 'A', program, "touch \"$ARBILL_HOME/ran\"");
  }
  // Signs in, queues the commands and runs the queue: the caution snapped,
  // then the answer typed, then a snap of where that led.
  RunResult run(const std::vector<std::string>& commands, const std::string& answer) {
    // The answer brings its own {ENTER} if it needs one. With an empty answer both snaps show the
    // caution.
    return installation.run(sign_in_keys("ACME01", "SECRET") + queue_keys(commands) +
                            "1{ENTER}{SNAP}" + answer + "{SNAP}");
  }
  TestInstallation installation;
};

// The caution's rows from row 4, "" for an empty row; a line is centred with
// its trailing blanks.
void expect_rows(const Snap& snap, const std::vector<std::string>& rows, const std::string& what) {
  // Rows below the last one given are not compared, so a test may list just the top of the
  // caution.
  for (size_t i = 0; i < rows.size(); ++i) {
    int row = 4 + static_cast<int>(i);
    EXPECT_EQ(snap.row(row), rows[i].empty() ? "" : centred(rows[i]))
        << what << " row " << row << "\n"
        << snap.text();
  }
}

TEST_F(PrintCaution, EachOutputDeviceHasItsWording) {
  struct Case {
    const char* what;
    // 0 is the screen, 2 the printer and 4 the disk.
    int device;
    bool report_file_present;
    std::vector<std::string> rows;
  } cases[] = {
      {"screen",
       0,
       false,
       {" CAUTION ", "", "A printing command has been requested.", "", "",
        "The computer now prints on the", "==>  Screen  <==", "", "To continue,  press ENTER", "",
        "Otherwise", "Press  F1  "}},
      {"printer",
       2,
       false,
       {" CAUTION ", "", "A printing command has been requested.", "", "",
        "The computer now prints on the", "==>  Printer  <==", "", "To continue,",
        "verify that  the printer paper is", "aligned, then press ENTER", "", "Otherwise",
        "Press  F1  "}},
      {"disk, no report file",
       4,
       false,
       {" CAUTION ", "", "A printing command has been requested.", "", "",
        "The computer now prints on ", "==>  Disk  <==", "", "To continue,  press ENTER", "",
        "Otherwise", "Press  F1  "}},
      {"disk with a report file",
       4,
       true,
       {" CAUTION ", "", "A printing command has been requested.", "", "",
        "The computer now prints on ", "==>  Disk  <==", "",
        "NOTE: A report file is already present on the Disk.",
        "To append the  current reports to the existing file", "press ENTER",
        "To erase the existing file and begin a new one", "Enter `GO'", "", "Otherwise",
        "Press  F1  "}},
  };
  for (const auto& c : cases) {
    TestInstallation one(menu_conf());
    write_company(one, 'C');
    // The device has to be in the configuration before the run, since none of the keys below
    // chooses one.
    write_system_config(one, c.device);
    if (c.report_file_present) one.write_text(kReportFile, "an earlier report\r\n");
    RunResult run = one.run(sign_in_keys("ACME01", "SECRET") + "35{ENTER}1{ENTER}{SNAP}");
    ASSERT_EQ(run.status, 3) << c.what << all_snaps(run);
    expect_rows(run.last(), c.rows, c.what);
  }
}

TEST_F(PrintCaution, CheckPrintingIsAddedForCommandsThatPrintOnForms) {
  // The first list names its type because the loop takes its element type from it; a bare braced
  // list has none to give. In the second list 34 stands behind 35, so the caution has to look at
  // the whole queue and not only at its first command.
  for (const std::vector<std::string>& commands :
       {std::vector<std::string>{"38.1"}, {"35", "34"}}) {
    RunResult result = run(commands, "");
    ASSERT_GE(result.snaps.size(), 1u);
    expect_rows(result.snaps.front(),
                {" CAUTION ", "", "A printing command has been requested.",
                 "Check printing has been requested."},
                commands.front());
  }
  // 35 stood in the queue above too, so the line about check printing must have come from 34. Here
  // row 7, the fourth row of the caution, stays empty.
  RunResult result = run({"35", "73.1"}, "");
  EXPECT_EQ(result.snaps.front().row(7), "") << result.snaps.front().text();
}

TEST_F(PrintCaution, EnterRunsTheQueueFunctionKeyOneAndBackspaceReturnToTheMenu) {
  struct Case {
    const char* what;
    // With "X{BS}{BS}" the first backspace takes back the X and the second, in a field now empty,
    // declines. An X sent with {ENTER} is no answer, so it is the next {ENTER} that runs the
    // queue.
    std::string answer;
    bool runs;
  } cases[] = {
      {"Enter", "{ENTER}", true},
      {"function key 1", "{F1}", false},
      {"backspace", "{BS}", false},
      {"something typed, then backspace", "X{BS}{BS}", false},
      {"something typed asks again", "X{ENTER}{ENTER}", true},
  };
  for (const auto& c : cases) {
    // The lock taken for the run is given back when the caution is declined.
    TestInstallation one(menu_conf("shared_data = 1\n"));
    write_company(one, 'C');
    install_stand_in(one, 'A', "02REPTS.EXE", "touch \"$ARBILL_HOME/ran\"");
    RunResult run =
        one.run(sign_in_keys("ACME01", "SECRET") + "35{ENTER}1{ENTER}" + c.answer + "{SNAP}");
    ASSERT_EQ(run.status, 3) << c.what << all_snaps(run);
    // The menu comes back in each of these cases, so the mark is what shows whether the program
    // was started.
    EXPECT_EQ(one.exists("ran"), c.runs) << c.what << all_snaps(run);
    const Snap& menu = run.last();
    EXPECT_EQ(menu.at(19, 7, 25), "Enter Command Number ==> ") << c.what << "\n" << menu.text();
    // Declined, the queue waits on the menu; run, it is done.
    EXPECT_EQ(menu.at(21, 6, 20), c.runs ? "Command Queue: Empty" : "Command Queue: 35   ")
        << c.what;
    // Looked for after a finished run as well as after a declined one: a lock left behind in
    // either case fails the test.
    EXPECT_FALSE(one.exists("disks/c/A-ACME01.LOK")) << c.what;
  }
}

TEST_F(PrintCaution, AReportFileIsAppendedToOrErasedWithGo) {
  struct Case {
    const char* what;
    // NO and G are both refused, so a wrong word and half of the right one each leave the question
    // open, and the {F1} that follows declines with the file untouched.
    std::string answer;
    bool kept;
    bool runs;
  } cases[] = {
      {"Enter appends", "{ENTER}", true, true},
      {"GO erases", "GO{ENTER}", false, true},
      {"go in small letters erases", "go{ENTER}", false, true},
      {"anything else asks again", "NO{ENTER}G{ENTER}{F1}", true, false},
      {"function key 1", "{F1}", true, false},
  };
  for (const auto& c : cases) {
    TestInstallation one(menu_conf());
    write_company(one, 'C');
    write_system_config(one, 4);
    install_stand_in(one, 'A', "02REPTS.EXE", "touch \"$ARBILL_HOME/ran\"");
    one.write_text(kReportFile, "an earlier report\r\n");
    // No snap is taken, since the outcome is read from the disk after the run.
    RunResult run = one.run(sign_in_keys("ACME01", "SECRET") + "35{ENTER}1{ENTER}" + c.answer);
    ASSERT_EQ(run.status, 3) << c.what << all_snaps(run);
    EXPECT_EQ(one.exists(kReportFile), c.kept) << c.what << all_snaps(run);
    if (c.kept) {
      // For the same reason the text is expected unchanged after {ENTER}, not longer.
      EXPECT_EQ(one.read_text(kReportFile), "an earlier report\r\n") << c.what;
    }
    EXPECT_EQ(one.exists("ran"), c.runs) << c.what;
  }
}

TEST_F(PrintCaution, WithoutAReportFileGoCannotBeTyped) {
  // The output goes to the disk but no report file is written first, so the caution has nothing to
  // append to or erase.
  write_system_config(installation, 4);
  RunResult result = run({"35"}, "GO{ENTER}");
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  // The field takes one character: the O rings the bell and G is no answer.
  const Snap& again = result.snaps.at(1);
  EXPECT_EQ(again.beeps(), 1) << again.text();
  EXPECT_EQ(again.row(4), centred(" CAUTION "));
  // Had the G been taken as an answer, the program would have left its mark.
  EXPECT_FALSE(installation.exists("ran"));
}

TEST_F(PrintCaution, AQueueWithoutPrintingCommandsRunsWithoutIt) {
  for (const std::vector<std::string>& commands :
       {std::vector<std::string>{"31"}, {"11", "31"}, {"41"}, {"51"}}) {
    // A new installation for each queue, because a mark left by the one before would make the
    // check below pass by itself.
    TestInstallation one(menu_conf());
    write_company(one, 'C');
    write_posted_status(one, 'C');
    for (const char* program : {"02ENTRY.EXE", "02POSTS.EXE", "02CLOS.EXE"})
      install_stand_in(one, 'A', program, "touch \"$ARBILL_HOME/ran\"");
    // Nothing is typed after Run Queue. A caution would stay unanswered and no program would
    // start, so the mark also proves that no caution was shown.
    RunResult run = one.run(sign_in_keys("ACME01", "SECRET") + queue_keys(commands) + "1{ENTER}");
    ASSERT_EQ(run.status, 3) << all_snaps(run);
    EXPECT_TRUE(one.exists("ran")) << commands.front() << all_snaps(run);
  }
}

}  // namespace
}  // namespace arbill::e2e
