// The terminal window's size: a window too small for the screen shows the
// size needed instead, keys typed then are not taken, and every change of
// size redraws the window at once without changing where the program is.
#include <gtest/gtest.h>

#include "company_fixture.hpp"
#include "tmux_session.hpp"

namespace arbill::e2e {
namespace {

constexpr const char* kPrompt = "Enter Command Number ==>";

TEST(TmuxWindowSize, ASmallWindowShowsTheSizeNeededAndGrowingRedrawsAtOnce) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  TestInstallation installation(menu_conf());
  write_company(installation, 'C');
  TmuxSession tmux(installation.path("tmux.socket"),
                   arbill_command(installation.home(), installation.path("exit-status")));
  ASSERT_TRUE(tmux.wait_for(kPrompt)) << tmux.screen();
  tmux.keys("4 Enter ACM");
  ASSERT_TRUE(tmux.wait_for("Company Code: ACM")) << tmux.screen();
  tmux.settle();
  std::string before = tmux.screen();

  tmux.resize(60, 20);
  ASSERT_TRUE(tmux.wait_for("this window has 60 columns and 20 rows.")) << tmux.screen();
  std::vector<std::string> notice = rows(tmux.screen());
  ASSERT_EQ(notice.size(), 20u);
  EXPECT_EQ(notice[8], "              Please make this window larger.") << tmux.screen();
  EXPECT_EQ(notice[9], "            arbill needs 80 columns and 25 rows;");
  EXPECT_EQ(notice[10], "          this window has 60 columns and 20 rows.");
  EXPECT_EQ(tmux.screen().find("Company Code"), std::string::npos) << tmux.screen();

  // Keys typed while the screen cannot be seen are dropped.
  tmux.keys("X Enter");
  tmux.settle();
  // A window narrower than the notice cuts its lines.
  tmux.resize(30, 10);
  ASSERT_TRUE(tmux.wait_for("this window has 30 columns and")) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("rows."), std::string::npos) << tmux.screen();

  // Back to 80x25: the screen as it was, with no key pressed.
  tmux.resize(80, 25);
  ASSERT_TRUE(tmux.wait_for(kPrompt)) << tmux.screen();
  tmux.settle();
  EXPECT_EQ(tmux.screen(), before);
  // A larger window shows the screen at its top left.
  tmux.resize(100, 30);
  ASSERT_TRUE(tmux.wait_for_gone("this window has")) << tmux.screen();
  std::vector<std::string> large = rows(tmux.screen());
  ASSERT_EQ(large.size(), 30u);
  EXPECT_EQ(large[1].rfind("┌───", 0), 0u) << tmux.screen();
  EXPECT_NE(large[12].find("Company Code: ACM  "), std::string::npos) << tmux.screen();

  // The field goes on where it was left.
  tmux.keys("E01 Enter SECRET Enter 01/31/86 Enter 2/3/86 Enter");
  ASSERT_TRUE(tmux.wait_for("Today's Date: 02/03/86")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Company Code: ACME01"), std::string::npos) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("Error"), std::string::npos) << tmux.screen();
}

TEST(TmuxWindowSize, AFortyColumnScreenStartedInASmallWindowAsksForFortyColumns) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  TestInstallation installation(menu_conf("screen_width = 40\n"));
  write_company(installation, 'C');
  TmuxSession tmux(installation.path("tmux.socket"),
                   arbill_command(installation.home(), installation.path("exit-status")), 39, 25);
  ASSERT_TRUE(tmux.wait_for("arbill needs 40 columns and 25 rows;")) << tmux.screen();
  EXPECT_TRUE(tmux.wait_for("this window has 39 columns and 25 rows.")) << tmux.screen();
  EXPECT_EQ(tmux.screen().find(kPrompt), std::string::npos) << tmux.screen();

  tmux.resize(40, 25);
  ASSERT_TRUE(tmux.wait_for(kPrompt)) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("this window has"), std::string::npos) << tmux.screen();
}

}  // namespace
}  // namespace arbill::e2e
