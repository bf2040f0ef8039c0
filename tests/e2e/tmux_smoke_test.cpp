// The real system on the terminal console: arbill runs inside a detached
// tmux session, keys go in with send-keys and the screen comes back with
// capture-pane. This is the ncurses path the script console stands in for.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "company_fixture.hpp"
#include "tmux_session.hpp"

namespace arbill::e2e {
namespace {

TEST(TmuxSmoke, MenuSignInFunctionKeyAndLeavingOnTheTerminal) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  TestInstallation installation(menu_conf());
  write_company(installation, 'C');
  std::string status_file = installation.path("exit-status");
  TmuxSession tmux(installation.path("tmux.socket"),
                   arbill_command(installation.home(), status_file));

  ASSERT_TRUE(tmux.wait_for("Enter Command Number ==>")) << tmux.screen();
  std::vector<std::string> menu = rows(tmux.screen());
  ASSERT_GE(menu.size(), 24u) << tmux.screen();
  EXPECT_EQ(menu[1].rfind("┌───", 0), 0u) << tmux.screen();
  EXPECT_NE(menu[1].find("Accounts Receivable and Billing Edition"), std::string::npos);
  EXPECT_EQ(menu[23].rfind("└───", 0), 0u);
  EXPECT_NE(menu[10].find("│    ┌────"), std::string::npos);
  EXPECT_NE(menu[3].find(" Menu 1 - Data Entry "), std::string::npos);

  // F1 and Enter on the empty prompt do nothing.
  tmux.keys("F1");
  tmux.keys("Enter");
  tmux.settle();
  EXPECT_EQ(tmux.screen().find("Error"), std::string::npos) << tmux.screen();

  tmux.keys("4 Enter ACME01 Enter SECRET Enter 01/31/86 Enter 2/3/86 Enter");
  ASSERT_TRUE(tmux.wait_for("Today's Date: 02/03/86")) << tmux.screen();
  std::string signed_in = tmux.screen();
  EXPECT_NE(signed_in.find("Company Code: ACME01"), std::string::npos) << signed_in;
  EXPECT_NE(signed_in.find("Password    : XXXXXX"), std::string::npos);
  EXPECT_NE(signed_in.find("As-of   Date: 01/31/86"), std::string::npos);

  // F1 at the master menu's option prompt goes back to the command menus.
  tmux.keys("3 Enter");
  ASSERT_TRUE(tmux.wait_for("1 .. Exit to DOS")) << tmux.screen();
  tmux.keys("F1");
  EXPECT_TRUE(tmux.wait_for_gone("1 .. Exit to DOS")) << tmux.screen();
  EXPECT_TRUE(tmux.wait_for("Enter Command Number ==>")) << tmux.screen();

  tmux.keys("3 Enter");
  ASSERT_TRUE(tmux.wait_for("7 .. Change Accounting Edition")) << tmux.screen();
  tmux.keys("1 Enter");
  ASSERT_TRUE(tmux.wait_for("You have selected 'Exit to DOS'.  OK? (Y/N)")) << tmux.screen();
  tmux.keys("Y Enter");
  for (int i = 0; i < 200 && !installation.exists("exit-status"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(installation.read_text("exit-status"), "0\n") << tmux.screen();
}

}  // namespace
}  // namespace arbill::e2e
