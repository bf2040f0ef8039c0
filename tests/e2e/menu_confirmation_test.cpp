// The confirmation of end-of-period (41) and the transfer (51): only "GO"
// queues the command, function key 1 goes back without it, anything else
// asks again.
#include <gtest/gtest.h>

#include "company_fixture.hpp"

namespace arbill::e2e {
namespace {

// The text block starts at column centre - 18 = 22.
constexpr int kColumn = 22;

TEST(MenuConfirmation, TheScreensOfEndOfPeriodAndTransfer) {
  struct Case {
    const char* command;
    const char* number;
    const char* title;
    const char* first_line;
  } cases[] = {
      {"41", " 2.41 ", "A/R - Process End-of-Month", "You have selected the End-of-Period"},
      {"51", " 2.51 ", "A/R - Transfer to G/A", "You have selected the 'Transfer'"},
  };
  for (const auto& c : cases) {
    // Each command gets its own installation, so a state left behind by 41 cannot colour what 51
    // shows.
    TestInstallation installation(menu_conf());
    RunResult run = installation.run(std::string(c.command) + "{ENTER}{SNAP}");
    ASSERT_EQ(run.status, 3) << run.errors;
    const Snap& screen = run.snaps.front();
    // The number takes six columns and two blanks follow it, which covers columns 72 to 79.
    EXPECT_EQ(screen.at(0, 72, 8), std::string(c.number) + "  ") << screen.text();
    EXPECT_EQ(screen.row(1), centred(c.title));
    const std::vector<std::string> lines = {c.first_line,
                                            "command.   Before continuing,  make",
                                            "sure   that  you   have   completed",
                                            "the  following  steps:",
                                            "",
                                            "  (1) Enter Repetitive Charges",
                                            "  (2) Post A/R Ledger",
                                            "  (3) Post Finance Charges",
                                            "  (4) Print Statements",
                                            "  (5) Print Journals and Reports",
                                            "  (6) Make a Backup Disk",
                                            "      (arbill backup, see README)",
                                            "To queue this command,",
                                            "Enter 'GO'",
                                            "",
                                            "        Otherwise",
                                            "Press F1"};
    // Entry i belongs on screen row 6 + i, so the 17 entries cover rows 6 to 22; "Enter 'GO'",
    // entry 13, lands on row 19. An empty entry stands for a row with nothing on it, so it is
    // compared with "" and not with the indent. A line added or removed here shifts the rows below
    // it.
    for (size_t i = 0; i < lines.size(); ++i) {
      int row = 6 + static_cast<int>(i);
      EXPECT_EQ(screen.row(row), lines[i].empty() ? "" : std::string(kColumn, ' ') + lines[i])
          << c.command << " row " << row;
    }
  }
}

TEST(MenuConfirmation, OnlyGoQueuesTheCommand) {
  struct Case {
    const char* what;
    // In the long case G, NO, an empty answer and OK are each turned down before GO is taken. The
    // backspace on the empty field must not leave the screen, or the GO after it would never reach
    // the confirmation.
    std::string answers;  // typed at the confirmation
    std::string queue;    // the queue display afterwards
  } cases[] = {
      {"GO", "GO{ENTER}", "41"},
      {"go in small letters", "go{ENTER}", "41"},
      {"function key 1", "{F1}", "Empty"},
      {"anything else asks again", "G{ENTER}NO{ENTER}{ENTER}{BS}OK{ENTER}GO{ENTER}", "41"},
      {"asked again, then function key 1", "X{ENTER}{F1}", "Empty"},
  };
  for (const auto& c : cases) {
    TestInstallation installation(menu_conf());
    RunResult run = installation.run("41{ENTER}" + c.answers + "{SNAP}");
    ASSERT_EQ(run.status, 3) << c.what << run.errors;
    const Snap& menu = run.last();
    EXPECT_EQ(menu.at(19, 7, 25), "Enter Command Number ==> ") << c.what << "\n" << menu.text();
    // The label is 15 characters and the queue is padded to 6, which makes the 21 columns read:
    // "41" gets four blanks, "Empty" one. The padding also shows that nothing else follows in
    // those columns. A queue text in the table must not be longer than 6 characters, as the
    // subtraction is unsigned.
    EXPECT_EQ(menu.at(21, 6, 21),
              "Command Queue: " + c.queue + std::string(6 - c.queue.size(), ' '))
        << c.what;
  }
}

TEST(MenuConfirmation, AnAnswerOtherThanGoShowsTheScreenAgain) {
  TestInstallation installation(menu_conf());
  RunResult run = installation.run("51{ENTER}XY{ENTER}{SNAP}");
  ASSERT_EQ(run.status, 3) << run.errors;
  const Snap& again = run.last();
  EXPECT_EQ(again.row(1), centred("A/R - Transfer to G/A")) << again.text();
  // Row 19 is 6 + 13, the place of this line in the text block. The whole row is compared, so an
  // XY still standing beside the prompt would fail here.
  EXPECT_EQ(again.row(19), std::string(kColumn, ' ') + "Enter 'GO'") << "the answer is cleared";
}

TEST(MenuConfirmation, ADeclinedConfirmationKeepsTheQueueAsItWas) {
  // 72 must stay last: 41 declined after it leaves the rule in force.
  TestInstallation installation(menu_conf());
  // F1 declines 41, then 11 is tried as a probe: it can be refused with this message only while 72
  // is still queued. The ENTER between the two snapshots dismisses the message.
  RunResult run = installation.run("72{ENTER}41{ENTER}{F1}11{ENTER}{SNAP}{ENTER}{SNAP}");
  ASSERT_EQ(run.status, 3) << run.errors;
  EXPECT_EQ(message_of(run.snaps.at(0)), "Error: Command 72 Must Be Last in Queue")
      << run.snaps[0].text();
  EXPECT_EQ(run.last().at(21, 6, 18), "Command Queue: 72 ");
}

}  // namespace
}  // namespace arbill::e2e
