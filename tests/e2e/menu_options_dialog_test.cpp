// The options dialogs of 37, 38 and 73: their screens, the option queue,
// "0" erasing the command's options, the refusals, and the queue the
// options give the session record.
#include <gtest/gtest.h>

#include "company_fixture.hpp"
#include "posting_company.hpp"
#include "session_layout.hpp"

namespace arbill::e2e {
namespace {

using namespace layout;

// Option lines start at column centre - 17 = 23.
constexpr int kListColumn = 23;

// Fills the text with blanks up to the width that an at() comparison covers, so characters left
// standing behind the expected text fail the test too. The text must not be longer than the width:
// the size_t subtraction would wrap round and std::string would throw.
std::string padded(const std::string& text, size_t width) {
  return text + std::string(width - text.size(), ' ');
}

TEST(MenuOptionsDialog, EachDialogShowsItsNumberTitleAndOptions) {
  struct Dialog {
    const char* command;
    const char* number;
    const char* title;
    std::vector<std::string> lines;
  } dialogs[] = {
      {"37",
       " 2.37 ",
       "A/R - Print Account Analysis",
       {" 1   Print All Accounts", " 2   Print Selective Accounts",
        " 3   Print Current Past Due Accounts", " 4   Print YTD Past Due Accounts",
        " 5   Print Waive Finance Charge Accounts"}},
      {"38",
       " 2.38 ",
       "A/R - Print Statements",
       {" 1   Print All Statements", " 2   Print Selective Statements",
        " 3   Print Past Due Notices", " 4   Print Active Statements"}},
      {"73",
       " 3.73 ",
       "A/R - Print  Schedules",
       {" 1   Print General Ledger Accounts", " 2   Print Customers (Numeric)",
        " 3   Print Customers (Alphabetic)", " 4   Print Customers (By Category)",
        " 5   Print Customers (By Acct Type)", " 6   Print Repetitive Charges", "99   Print All"}},
  };
  for (const auto& dialog : dialogs) {
    TestInstallation installation(menu_conf());
    // The keys end while the dialog is still asking, and a run that ends like this has status 3.
    RunResult run = installation.run(std::string(dialog.command) + "{ENTER}{SNAP}");
    ASSERT_EQ(run.status, 3) << run.errors;
    const Snap& screen = run.snaps.front();
    // Thirty-two characters centred on column 40 fill columns 24 to 55, so the first 56 leave out
    // the screen number at the right of the same row.
    EXPECT_EQ(screen.row(0).substr(0, 56), centred("arbill Small Business Accounting"))
        << screen.text();
    // The screen number ends two columns before the right edge.
    EXPECT_EQ(screen.at(0, 72, 8), std::string(dialog.number) + "  ") << screen.text();
    EXPECT_EQ(screen.row(1), centred(dialog.title));
    EXPECT_EQ(screen.at(4, kListColumn, 16), " 0   Erase Queue");
    for (size_t i = 0; i < dialog.lines.size(); ++i)
      EXPECT_EQ(screen.at(5 + static_cast<int>(i), kListColumn, 40), padded(dialog.lines[i], 40))
          << dialog.command << " line " << i;
    // The list must end where the table ends: the seven options of 73 fill rows 5 to 11, so row 12
    // has to be empty.
    EXPECT_EQ(screen.row(5 + static_cast<int>(dialog.lines.size())), "");
    EXPECT_EQ(screen.at(20, kListColumn, 20), "Option Queue: Empty ");
    EXPECT_EQ(screen.at(22, kListColumn, 33), "Enter option number or press F1  ");
  }
}

// Options typed in one dialog and what the option queue shows after each;
// the message each refused option gives ("" for none).
struct Typed {
  std::string option;
  // Given without the "Error: " that stands before it on the screen.
  std::string message;
  // The whole option queue as it stands after the step, "Empty" when it holds nothing.
  std::string option_queue;
};

// The keys in before are typed at the menu prompt ahead of the command and bring their own
// {ENTER}; queue_after is the command queue shown on the menu once the dialog is left. An ASSERT
// in here leaves this helper only, and the calling test goes on.
void expect_dialog_steps(const std::string& before, const std::string& command,
                         const std::vector<Typed>& steps, const std::string& queue_after) {
  TestInstallation installation(menu_conf());
  std::string keys = before + command + "{ENTER}";
  for (const auto& step : steps) {
    keys += step.option + "{ENTER}";
    // A refused option costs two snaps, its message and the screen after {ENTER} has put the
    // message away; an accepted one costs one. The checking loop below has to take them in the
    // same order: four accepted options, four refused ones and the menu make 4 + 8 + 1 = 13 snaps.
    if (!step.message.empty()) keys += "{SNAP}{ENTER}";
    keys += "{SNAP}";
  }
  RunResult run = installation.run(keys + "{F1}{SNAP}");
  ASSERT_EQ(run.status, 3) << run.errors;
  size_t snap = 0;
  for (const auto& step : steps) {
    ASSERT_LT(snap, run.snaps.size());
    if (!step.message.empty()) {
      EXPECT_EQ(message_of(run.snaps[snap++]), "Error: " + step.message) << "typed " << step.option;
    }
    const Snap& after = run.snaps.at(snap++);
    EXPECT_EQ(after.at(20, kListColumn, 40), padded("Option Queue: " + step.option_queue, 40))
        << "typed " << step.option << "\n"
        << after.text();
    // A message still standing here would mean that the {ENTER} after the refusal did not clear
    // it.
    EXPECT_EQ(message_of(after), "");
  }
  // Function key 1 goes back to the menu screen, the options queued.
  const Snap& menu = run.last();
  EXPECT_EQ(menu.at(19, 7, 25), "Enter Command Number ==> ") << menu.text();
  // Row 21 up to column 70, where a long queue goes on to the next row.
  EXPECT_EQ(menu.at(21, 6, 65), padded("Command Queue: " + queue_after, 65));
}

TEST(MenuOptionsDialog, OptionsGoIntoTheQueueOneAfterAnother) {
  // 73 offers 1 to 6 and 99, so 7 and 10 lie in the gap between them. 38 refuses 99 because its
  // list has no such option.
  expect_dialog_steps("", "73",
                      {{"1", "", "1"},
                       {"99", "", "1,99"},
                       {"6", "", "1,99,6"},
                       {"1", "", "1,99,6,1"},  // an option may be queued twice
                       {"7", "Invalid Option", "1,99,6,1"},
                       {"10", "Invalid Option", "1,99,6,1"},
                       {"1.5", "Invalid Option", "1,99,6,1"},
                       {"-1", "Invalid Option", "1,99,6,1"}},
                      "73.1,73.99,73.6,73.1");
  expect_dialog_steps("", "38",
                      {{"4", "", "4"}, {"99", "Invalid Option", "4"}, {"5", "Invalid Option", "4"}},
                      "38.4");
  expect_dialog_steps("", "37", {{"5", "", "5"}, {"6", "Invalid Option", "5"}}, "37.5");
}

TEST(MenuOptionsDialog, ZeroErasesThisCommandsOptionsOnly) {
  // The 0 takes out 38.1 and 38.3 but leaves 37.1 and 11, and the option 2 chosen afterwards goes
  // in behind them.
  expect_dialog_steps("37.1{ENTER}11{ENTER}", "38",
                      {{"1", "", "1"}, {"3", "", "1,3"}, {"0", "", "Empty"}, {"2", "", "2"}},
                      "37.1,11,38.2");
  // Its entries typed at the prompt are this command's options too.
  expect_dialog_steps("37.1{ENTER}11{ENTER}37.4{ENTER}", "37", {{"0", "", "Empty"}}, "11");
}

TEST(MenuOptionsDialog, TheQueueLimitsHoldInTheDialog) {
  // Twelve commands leave room for one option.
  std::string twelve;
  for (int i = 0; i < 12; ++i) twelve += "31{ENTER}";
  // 37.1 is the thirteenth entry of the command queue, so the next option is refused although the
  // option queue holds only one.
  expect_dialog_steps(twelve, "37", {{"1", "", "1"}, {"2", "Command Queue Full", "1"}},
                      "31,31,31,31,31,31,31,31,31,31,31,31,37.1");

  // Thirteen options of one command fill its option queue first.
  std::vector<Typed> steps;
  std::string options;
  for (int i = 0; i < 13; ++i) {
    // std::string("2") is needed because the conditional gives a const char*, and two pointers
    // cannot be added.
    options += (options.empty() ? "" : ",") + std::string("2");
    steps.push_back({"2", "", options});
  }
  // The thirteen options fill the command queue as well; the message of the option queue is the
  // one that shows.
  steps.push_back({"3", "Option Queue Full", options});
  // "Command Queue: " and ten entries of five characters fill the 65 columns compared, 15 + 50, so
  // the last three entries are not part of the expected text.
  expect_dialog_steps("", "38", steps, "38.2,38.2,38.2,38.2,38.2,38.2,38.2,38.2,38.2,38.2,");

  // Nothing follows 72, queued through a dialog or not.
  expect_dialog_steps("72{ENTER}", "73", {{"1", "Command 72 Must Be Last in Queue", "Empty"}},
                      "72");
}

TEST(MenuOptionsDialog, AFullQueueRefusesTheDialogAtThePrompt) {
  TestInstallation installation(menu_conf());
  std::string keys;
  for (int i = 0; i < 13; ++i) keys += "31{ENTER}";
  // The {ENTER} between the snaps puts the message away, and the prompt behind it shows that no
  // dialog was opened.
  RunResult run = installation.run(keys + "37{ENTER}{SNAP}{ENTER}{SNAP}");
  ASSERT_EQ(run.status, 3) << run.errors;
  EXPECT_EQ(message_of(run.snaps.at(0)), "Error: Command Queue Full") << run.snaps[0].text();
  EXPECT_EQ(run.snaps.at(1).at(19, 7, 25), "Enter Command Number ==> ");
}

TEST(MenuOptionsDialog, OptionsChosenInTheDialogReachTheSessionRecord) {
  TestInstallation installation(menu_conf());
  write_company(installation, 'C');
  install_stand_in(installation, 'A', "02REPTS.EXE", copy_session_to("repts.seg"));
  install_stand_in(installation, 'A', "02SCHED.EXE");
  // The dialogs queue these entries through the keys below; the list tells run_and_answer_caution
  // what is queued and has to match those keys.
  std::vector<std::string> queued = {"38.3", "73.99", "37.2"};
  RunResult run = installation.run(sign_in_keys("ACME01", "SECRET") + "38{ENTER}3{ENTER}{F1}" +
                                   "73{ENTER}99{ENTER}{F1}37{ENTER}2{ENTER}{F1}" +
                                   run_and_answer_caution(queued));
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  SessionImage seen = session_copy(installation, "repts.seg");
  ASSERT_TRUE(seen.valid()) << all_snaps(run);
  // The first byte is the digit before the point in the screen number: 38 has screen 2.38, so 38.3
  // becomes 2, 38, 3.
  int current[] = {2, 38, 3};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(seen.ses(ses::kCurrentCommand + i), current[i]) << i;
  // An entry takes three bytes, so entry 1 starts at kQueue + 3. The command being run has left
  // the queue, which puts 73.99 at the front, and zeros stand behind the last entry.
  int entries[][3] = {{3, 73, 99}, {2, 37, 2}, {0, 0, 0}};
  for (int e = 0; e < 3; ++e)
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(seen.ses(ses::kQueue + 3 * e + i), entries[e][i]) << "entry " << e << " byte " << i;
}

}  // namespace
}  // namespace arbill::e2e
