// The help key (F6) over the real programs' screens: the rule of the field
// under the cursor, the message waiting with what to do about it, any key
// giving the screen back as it was; and a function key that does nothing
// naming the help key beside the key labels the screen keeps.
#include <gtest/gtest.h>

#include "company_fixture.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

bool shows(const Snap& snap, const std::string& text) {
  return snap.text().find(text) != std::string::npos;
}

TEST(ScreenHelp, OnTheAsOfDateItNamesTheFormAndTheRangeOfTheDates) {
  TestInstallation installation(menu_conf());
  // Item 4 starts at the company code, then the password and the as-of date.
  RunResult run = installation.run("4{ENTER}ACME01{ENTER}{ENTER}{SNAP}{F6}{SNAP}x{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  std::vector<const Snap*> snaps = snaps_taken(run);
  ASSERT_EQ(snaps.size(), 3u) << all_snaps(run);
  const Snap& help = *snaps[1];
  for (const char* text : {"Help: Menu 1 - Data Entry", "This field", "MM/DD/YY",
                           "Dates run from 1980 to 2079", "F6 HELP", "Any key goes back"})
    EXPECT_TRUE(shows(help, text)) << text << "\n" << help.text();
  EXPECT_EQ(snaps[2]->rows, snaps[0]->rows) << "the screen as it was";
  EXPECT_EQ(snaps[2]->beeps(), 0);
}

TEST(ScreenHelp, AtInvalidAsOfDateTheMessageKeepsItsTextAndTheHelpGivesTheRule) {
  TestInstallation installation(menu_conf());
  RunResult run =
      installation.run("4{ENTER}ACME01{ENTER}{ENTER}13/45/86{ENTER}{SNAP}{F6}{SNAP}x{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  std::vector<const Snap*> snaps = snaps_taken(run);
  ASSERT_EQ(snaps.size(), 3u) << all_snaps(run);
  EXPECT_EQ(message_of(*snaps[0]), "Error: Invalid As-of Date");
  const Snap& help = *snaps[1];
  for (const char* text :
       {"The message: Error: Invalid As-of Date", "The field", "MM/DD/YY", "1980 to 2079"})
    EXPECT_TRUE(shows(help, text)) << text << "\n" << help.text();
  EXPECT_EQ(snaps[2]->rows, snaps[0]->rows) << "back at the message, which waits on";
}

TEST(ScreenHelp, AtAMessageThatCallsForAnotherCommandItSaysWhichToRun) {
  TestInstallation installation(posting_conf());
  write_system_config(installation, 0);
  PostingCompany company(installation);
  add_january_journal(company);
  company.write();
  RunResult run = installation.run(run_queue_keys({"32"}) + "{SNAP}{F6}{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  std::vector<const Snap*> snaps = snaps_taken(run);
  ASSERT_EQ(snaps.size(), 2u) << all_snaps(run);
  EXPECT_EQ(message_of(*snaps[0]), "Error: A/R Ledger Not Posted");
  EXPECT_TRUE(shows(*snaps[1], "Run 31 Post A/R Ledger first, then queue this command again."))
      << snaps[1]->text();
}

TEST(ScreenHelp, AFunctionKeyThatDoesNothingMidEntryRingsAndNamesTheHelpKey) {
  TestInstallation installation(posting_conf());
  write_system_config(installation, 0);
  PostingCompany company(installation);
  add_january_journal(company);
  company.write();
  // In the month of a receipt: F3 (BATCH) with a digit typed, then F9.
  RunResult run =
      installation.run(run_queue_keys({"12"}) + "{SNAP}1{F3}{SNAP}{F9}{SNAP}{BS}{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  std::vector<const Snap*> snaps = snaps_taken(run);
  ASSERT_EQ(snaps.size(), 4u) << all_snaps(run);
  const std::string labels = snaps[0]->row(24);
  EXPECT_EQ(labels, "                       F1: END                F2: FLUSH");
  for (int s : {1, 2}) {
    EXPECT_EQ(snaps[s]->beeps(), 1) << s;
    EXPECT_EQ(snaps[s]->row(24), labels + std::string(72 - labels.size(), ' ') + "F6: HELP") << s;
  }
  EXPECT_EQ(snaps[3]->row(24), labels) << "gone at the next key";
}

}  // namespace
}  // namespace arbill::e2e
