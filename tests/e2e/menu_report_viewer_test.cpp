// The last report printed on the screen, kept in the run folder and shown
// again from the command prompt by F8, which the menu names once there is
// a report to show: paged, searched and left, the menu as it was.
#include <gtest/gtest.h>

#include "company_fixture.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

constexpr int kScreen = 0;

// Every test starts from a fresh installation in which command 31 has already been run. That run
// is separate from the test's own, so each test signs in again.
class MenuReportViewer : public ::testing::Test {
 protected:
  MenuReportViewer() : company(installation) {}
  void SetUp() override {
    write_system_config(installation, kScreen);
    add_balance_forward_journal(company);
    company.write();
    RunResult posted = installation.run(run_queue_keys({"31"}));
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on after a posting
    // that did not end with status 3.
    ASSERT_EQ(posted.status, 3) << all_snaps(posted);
  }

  // Must stay declared before company, whose constructor takes it: members are built in
  // declaration order.
  TestInstallation installation{posting_conf()};
  PostingCompany company;
};

TEST_F(MenuReportViewer, TheLedgerPrintedOnTheScreenIsPagedSearchedAndLeft) {
  // The eight {SNAP} marks give snaps[0] to snaps[7] in order, so a mark added or removed shifts
  // every index below.
  RunResult run = installation.run(
      sign_in_keys("ACME01", "SECRET") + "{SNAP}" + queue_keys({"35"}) +
      run_and_answer_caution({"35"}) +
      "{SNAP}{F8}{SNAP}{PGDN}{SNAP}{HOME}/fisher{ENTER}{SNAP}/total customers{ENTER}{SNAP}"
      "n{SNAP}q{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  std::vector<const Snap*> snaps = snaps_taken(run);
  ASSERT_EQ(snaps.size(), 8u) << all_snaps(run);
  const Snap& before = *snaps[0];
  EXPECT_EQ(before.row(24), "") << "no report kept yet: no key named";

  const Snap& menu = *snaps[1];
  EXPECT_EQ(menu.at(24, 6, 10), "F8: REPORT") << menu.text();
  EXPECT_NE(menu.row(24).find("Accounts Receivable Ledger: 2 pages on the screen"),
            std::string::npos)
      << "how the queue went, beside the key";

  const Snap& first = *snaps[2];
  EXPECT_EQ(first.row(0), "                             Acme Supplies") << first.text();
  EXPECT_EQ(first.row(1), "                       Accounts Receivable Ledger");
  EXPECT_EQ(first.row(2),
            "As of 01/31/86                                                     Page 1");
  EXPECT_EQ(first.row(7), "201  Baker Hardware                  185.00") << "the margin left out";
  // rfind with position 0 matches only at the start of the row, which leaves the report's total
  // line count open. Rows 0 to 22 hold the 23 report lines, row 23 the position and row 24 the
  // keys.
  EXPECT_EQ(first.row(23).rfind(" Page 1 of 2   Lines 1-23 of ", 0), 0u) << first.row(23);
  EXPECT_EQ(first.row(24).rfind(" F1 Q: BACK  PGUP PGDN", 0), 0u) << first.row(24);

  const Snap& next = *snaps[3];
  // One PGDN moves on by a screenful, 23 + 1 = 24 to 23 + 23 = 46, and this is still printed page
  // 1, which is longer than the screen.
  EXPECT_EQ(next.row(23).rfind(" Page 1 of 2   Lines 24-46 of ", 0), 0u) << next.text();

  const Snap& found = *snaps[4];
  // The search typed in small letters finds "Fisher", so case does not matter.
  EXPECT_EQ(found.row(0), first.row(0)) << "found on the page shown: it stays\n" << found.text();
  EXPECT_EQ(found.row(13), "205  Fisher Oil                    1,000.00");
  const Snap& summary = *snaps[5];
  EXPECT_EQ(summary.row(12), "           5   Total Customers")
      << "the last page ends with the report's last line\n"
      << summary.text();
  EXPECT_EQ(summary.row(23).rfind(" Page 2 of 2", 0), 0u) << summary.row(23);
  const Snap& none_after = *snaps[6];
  // The n key repeats the last search past the match; with none left, the notice takes the
  // position row and the bell rings once.
  EXPECT_NE(none_after.row(23).find("Not found after this: total customers"), std::string::npos)
      << none_after.text();
  EXPECT_EQ(none_after.beeps(), 1);

  const Snap& back = *snaps[7];
  // Row 24 is left out of the loop because it differs: the queue's result stood there in the
  // earlier snap.
  for (int row = 0; row < 24; ++row) EXPECT_EQ(back.row(row), menu.row(row)) << row;
  EXPECT_EQ(back.row(24), "      F8: REPORT") << "the notice went at the first key";
}

// The posting in SetUp leaves no report for F8 to show in this run.
TEST_F(MenuReportViewer, WithNoReportKeptTheKeyOnlyRings) {
  RunResult run = installation.run(sign_in_keys("ACME01", "SECRET") + "{F8}{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  const Snap& refused = *snaps_taken(run).at(0);
  EXPECT_EQ(refused.beeps(), 1);
  // The prompt row is unchanged, so F8 neither left the menu nor typed into the field.
  EXPECT_EQ(refused.row(19),
            "│      Enter Command Number ==>                                                │");
  EXPECT_EQ(refused.at(24, 72, 8), "F6: HELP") << "where help is";
}

}  // namespace
}  // namespace arbill::e2e
