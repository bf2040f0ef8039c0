// At the terminal a report printed on the screen ends in the viewer; F8
// while it prints lets the rest go at once. Ctrl-L draws a window that
// something else wrote over.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "company_fixture.hpp"
#include "posting_company.hpp"
#include "tmux_session.hpp"

namespace arbill::e2e {
namespace {

// Follows one report from the queue to the viewer and out to DOS. Each wait names text of the next
// screen before more keys are sent, so that keys do not reach a screen they were not meant for.
TEST(TmuxReportViewer, TheLedgerEndsInTheViewerAndCtrlLDrawsItAgain) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  TestInstallation installation(posting_conf());
  write_system_config(installation, 0);
  PostingCompany company(installation);
  add_balance_forward_journal(company);
  company.write();
  ASSERT_EQ(installation.run(run_queue_keys({"31"})).status, 3);

  std::string status_file = installation.path("exit-status");
  TmuxSession tmux(installation.path("tmux.socket"),
                   arbill_command(installation.home(), status_file));
  ASSERT_TRUE(tmux.wait_for("Enter Command Number ==>")) << tmux.screen();
  tmux.keys("4 Enter ACME01 Enter SECRET Enter 01/31/86 Enter 02/03/86 Enter");
  ASSERT_TRUE(tmux.wait_for("Today's Date: 02/03/86")) << tmux.screen();
  tmux.keys("35 Enter 1 Enter");
  ASSERT_TRUE(tmux.wait_for("CAUTION")) << tmux.screen();
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.wait_for("F3: STOP")) << tmux.screen();
  // Pressed only once the F3 line has appeared, so it arrives while the report is printing.
  tmux.keys("F8");
  ASSERT_TRUE(tmux.wait_for(" Page 1 of 2   Lines 1-23 of ")) << tmux.screen();
  // Kept as the picture that the redrawn window must equal row for row.
  std::vector<std::string> viewer = rows(tmux.screen());
  // Row 24 is read below, so fewer than 25 rows must end the test here.
  ASSERT_GE(viewer.size(), 25u);
  EXPECT_EQ(viewer[1], "                       Accounts Receivable Ledger") << tmux.screen();
  EXPECT_EQ(viewer[24].rfind(" F1 Q: BACK", 0), 0u) << tmux.screen();

  // Something writes over the window; Ctrl-L draws it again.
  {
    // Writing to the pane's device goes round the program, which cannot know its window was
    // cleared.
    std::ofstream tty(tmux.pane_tty());
    tty << "\033[2J\033[5;5HSOMEONE ELSE WROTE HERE" << std::flush;
  }
  // Without this wait the one for the text to be gone could succeed before the text had ever
  // arrived.
  ASSERT_TRUE(tmux.wait_for("SOMEONE ELSE WROTE HERE")) << tmux.screen();
  tmux.keys("C-l");
  ASSERT_TRUE(tmux.wait_for_gone("SOMEONE ELSE WROTE HERE")) << tmux.screen();
  EXPECT_EQ(rows(tmux.screen()), viewer) << tmux.screen();

  tmux.keys("q");
  ASSERT_TRUE(tmux.wait_for("F8: REPORT")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Accounts Receivable Ledger: 2 pages on the screen"),
            std::string::npos)
      << tmux.screen();
  tmux.keys("3 Enter");
  ASSERT_TRUE(tmux.wait_for("1 .. Exit to DOS")) << tmux.screen();
  tmux.keys("1 Enter Y Enter");
  // The shell writes the file after arbill ends; the loop allows 200 pauses of 50 ms, ten seconds
  // in all.
  for (int i = 0; i < 200 && !installation.exists("exit-status"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(installation.read_text("exit-status"), "0\n") << tmux.screen();
}

}  // namespace
}  // namespace arbill::e2e
