// Sign-in editing: the field order, the checks of each value with their
// messages, and what is stored in the session record.
#include <gtest/gtest.h>

#include "company_fixture.hpp"
#include "config/company_config.hpp"
#include "session_layout.hpp"

namespace arbill::e2e {
namespace {

using namespace layout;

// Keys typed into the sign-in fields and the messages expected on the way,
// in order. A message is snapped while it shows and then dismissed.
struct Entry {
  std::string keys;
  std::string message;  // "" when the field takes the value
};

RunResult run_entries(const TestInstallation& installation, const std::string& start,
                      const std::vector<Entry>& entries, std::vector<std::string>& messages) {
  std::string keys = start;
  for (const auto& entry : entries) {
    keys += entry.keys;
    if (!entry.message.empty()) keys += "{SNAP}{ENTER}";
  }
  RunResult run = installation.run(keys);  // the last snap: the keys used up
  for (const auto& snap : run.snaps)
    if (snap.beeps() >= 0) messages.push_back(message_of(snap));
  return run;
}

void expect_messages(const std::vector<Entry>& entries, const std::vector<std::string>& shown) {
  std::vector<std::string> expected;
  for (const auto& entry : entries)
    if (!entry.message.empty()) expected.push_back("Error: " + entry.message);
  expected.push_back("");  // the last snap, at the prompt, shows none
  EXPECT_EQ(shown, expected);
}

TEST(MenuSignIn, DataDriveChecks) {
  TestInstallation installation(menu_conf("drive B = disks/b kind=1\n"));
  std::vector<Entry> entries = {
      {"1{ENTER}", "Invalid Data Drive"},
      {"*{ENTER}", "Invalid Data Drive"},
      {"q{ENTER}", "Drive Q Not in System"},
      {"b{ENTER}", ""},      // on to the company code
      {"{BS}{ENTER}", ""},   // back to the drive, which is kept
      {"{BS}{BS}{BS}", ""},  // back to the prompt
  };
  std::vector<std::string> shown;
  RunResult run = run_entries(installation, "4{ENTER}{BS}", entries, shown);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  expect_messages(entries, shown);
  EXPECT_EQ(session_after_run(installation).ses(ses::kDataDrive), 'B');
  EXPECT_EQ(run.last().at(11, 23, 1), "B");
  EXPECT_EQ(run.last().at(19, 7, 25), "Enter Command Number ==> ");
}

TEST(MenuSignIn, CompanyCodeChecks) {
  TestInstallation installation(menu_conf());
  std::vector<Entry> entries = {
      {"{ENTER}", "Invalid Company Code"},  // the placeholder kept as default
      {"1ABCDE{ENTER}", "Invalid Company Code"},
      {"ABCDE{ENTER}", "Invalid Company Code"},
      {"A$1234{ENTER}", "Invalid Company Code"},
      {"AB 123{ENTER}", "Invalid Company Code"},
      {"XXXXXX{ENTER}", ""},      // typed, it passes
      {"{BS}ab-123{ENTER}", ""},  // back from the password; capitals
      {"{BS}{BS}{BS}", ""},
  };
  std::vector<std::string> shown;
  RunResult run = run_entries(installation, "4{ENTER}", entries, shown);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  expect_messages(entries, shown);
  EXPECT_EQ(session_after_run(installation).ses_text(ses::kCompanyCode, 6), "AB-123");
  EXPECT_EQ(run.last().at(12, 23, 6), "AB-123");
}

TEST(MenuSignIn, PasswordIsStoredScrambledAndEnterKeepsIt) {
  TestInstallation installation(menu_conf());
  RunResult first = installation.run(
      "4{ENTER}{ENTER}{ENTER}"    // the kept placeholder code is refused; the message goes
      "ACME01{ENTER}{SNAP}"       // at the password
      "secret{ENTER}{SNAP}"       // at the as-of date
      "{BS}{BS}{ENTER}{ENTER}"    // back to the code, then Enter through code and password
      "{BS}{BS}{BS}{BS}{SNAP}");  // back out to the prompt
  ASSERT_EQ(first.status, 3) << all_snaps(first);
  // Shown as X for each character typed, then as XXXXXX.
  EXPECT_EQ(first.snaps[2].at(13, 23, 6), "XXXXXX") << first.snaps[2].text();
  SessionImage session = session_after_run(installation);
  EXPECT_EQ(session.ses_text(ses::kPassword, 6), scramble_password("SECRET"));
  EXPECT_EQ(session.ses_text(ses::kPassword, 6), "RC@N@N");
}

TEST(MenuSignIn, DatesAreCheckedAndStoredInTheirNormalForm) {
  TestInstallation installation(menu_conf());
  std::vector<Entry> entries = {
      {"ACME01{ENTER}{ENTER}", ""},       // code, password kept
      {"{ENTER}", "Invalid As-of Date"},  // still the placeholder
      {"2/29/85{ENTER}", "Invalid As-of Date"},
      {"13/01/86{ENTER}", "Invalid As-of Date"},
      // A year of four digits is refused, not cut to two the window reads.
      {"01/05/1986{ENTER}", "Invalid As-of Date"},
      {"1/4/2027{ENTER}", "Invalid As-of Date"},
      {"2/29/27{ENTER}", "Invalid As-of Date"},
      {"2/29/00{ENTER}", ""},
      {"{ENTER}", "Invalid Today's Date"},
      {"04/31/86{ENTER}", "Invalid Today's Date"},
      {"010427{ENTER}", ""},
  };
  std::vector<std::string> shown;
  RunResult run = run_entries(installation, "4{ENTER}", entries, shown);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  expect_messages(entries, shown);
  SessionImage session = session_after_run(installation);
  EXPECT_EQ(session.ses_text(ses::kAsOfDate, 8), "02/29/00");
  EXPECT_EQ(session.ses_text(ses::kTodayDate, 8), "01/04/27");
  EXPECT_EQ(run.last().at(14, 23, 10), "02/29/00  ");
  EXPECT_EQ(run.last().at(15, 23, 10), "01/04/27  ");
}

TEST(MenuSignIn, KeptDatesAreCheckedAgainAndBackspaceWalksBack) {
  TestInstallation installation(menu_conf());
  // Sign in once; then walk the fields again with Enter: every kept value
  // passes its check. Backspace from the today's date field reaches the
  // as-of date, then the password.
  RunResult run = installation.run(sign_in_keys("ACME01", "SECRET", "1-5-86", "1/6/86") +
                                   "4{ENTER}{ENTER}{ENTER}{ENTER}{BS}{SNAP}{ENTER}{ENTER}{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(message_of(run.snaps[0]), "");
  EXPECT_EQ(run.snaps[1].at(19, 7, 25), "Enter Command Number ==> ") << run.snaps[1].text();
  SessionImage session = session_after_run(installation);
  EXPECT_EQ(session.ses_text(ses::kAsOfDate, 8), "01/05/86");
  EXPECT_EQ(session.ses_text(ses::kTodayDate, 8), "01/06/86");
  EXPECT_EQ(session.ses_text(ses::kCompanyCode, 6), "ACME01");
}

}  // namespace
}  // namespace arbill::e2e
