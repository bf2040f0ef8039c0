// Letters beyond ASCII typed on a real terminal: the terminal sends UTF-8,
// the terminal console takes what code page 437 holds and rings for the
// rest, and the company file keeps the code page bytes.
#include <gtest/gtest.h>

#include "edit_support.hpp"
#include "tmux_session.hpp"

namespace arbill::e2e {
namespace {

TEST(TmuxTypedLetters, TheTerminalTypesTheCodePageLetters) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  TestInstallation installation(menu_conf());
  make_company(installation);
  TmuxSession tmux(installation.path("tmux.socket"),
                   arbill_command(installation.home(), installation.path("exit-status")));
  ASSERT_TRUE(tmux.wait_for("Enter Command Number ==>")) << tmux.screen();
  tmux.keys("4 Enter ACME01 Enter Enter 01/31/86 Enter 01/31/86 Enter 72 Enter 1 Enter");
  ASSERT_TRUE(tmux.wait_for("Enter Selection ==>")) << tmux.screen();
  tmux.keys("4 Enter 501 Enter");
  ASSERT_TRUE(tmux.wait_for("Name        :")) << tmux.screen();
  // The euro sign is no character of the code page: it rings, is not taken.
  tmux.keys("-l 'Café über €x'");
  tmux.keys("Enter");
  tmux.keys("-l 'Straße ñ £5'");
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.wait_for("Address 1   : Straße ñ £5")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Name        : Café über x\n"), std::string::npos) << tmux.screen();

  // The rest of the customer with Enter, billing type A, and OK: the
  // category, five balances, seven year-to-date figures and the date.
  tmux.keys("Enter Enter Enter Enter A Enter");
  for (int field = 0; field < 1 + 5 + 7 + 1; ++field) tmux.keys("Enter");
  ASSERT_TRUE(tmux.wait_for("OK? (Y/N)")) << tmux.screen();
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.wait_for_gone("OK? (Y/N)")) << tmux.screen();
  tmux.keys("F1");
  ASSERT_TRUE(tmux.wait_for("Enter Selection ==>")) << tmux.screen();
  tmux.keys("F1");
  ASSERT_TRUE(tmux.wait_for("Enter Command Number ==>")) << tmux.screen();
  std::string customers = company_files(installation).at("A-ACME01.CL");
  EXPECT_NE(customers.find("Caf\x82 \x81" "ber x "), std::string::npos);
  EXPECT_NE(customers.find("Stra\xE1" "e \xA4 \x9C" "5 "), std::string::npos);
}

}  // namespace
}  // namespace arbill::e2e
