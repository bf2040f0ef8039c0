// The menu screen: title, version, frame, queue-control items, the three
// menus, the sign-in block, the prompt and the queue display.
#include <gtest/gtest.h>

#include "company_fixture.hpp"

namespace arbill::e2e {
namespace {

// Kept as strings, not characters, because each box sign takes several bytes in UTF-8.
const std::string kH = "─", kV = "│";

// The string constructor that repeats a single char cannot repeat a multi-byte box sign, hence
// this loop. Zero times gives an empty string.
std::string repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(MenuScreen, FrameTitleItemsSignInBlockPromptAndQueue) {
  TestInstallation installation(menu_conf());
  RunResult run = installation.run("{SNAP}");
  ASSERT_EQ(run.status, 3) << run.errors;
  const Snap& menu = run.snaps.front();
  // The parts fill the 80 columns exactly: 24 blanks, 32 for the name, 12 blanks and 12 for the
  // version.
  EXPECT_EQ(menu.row(0), std::string(24, ' ') + "arbill Small Business Accounting" +
                             std::string(12, ' ') + "Version 1.01")
      << menu.text();
  // The edition name (39 characters) over the middle of the top line.
  EXPECT_EQ(menu.row(1), "┌" + repeat(kH, 19) + "Accounts Receivable and Billing Edition" +
                             repeat(kH, 20) + "┐");
  EXPECT_EQ(menu.row(23), "└" + repeat(kH, 78) + "┘");
  for (int row = 2; row <= 22; ++row) {
    // Searching backwards from position 0 can match only at the start of the row, which makes this
    // a prefix test.
    EXPECT_EQ(menu.row(row).rfind(kV, 0), 0u) << "row " << row;
    // row() keeps box signs as they are, while at() gives "?" for one, so the checks by column
    // compare with that.
    EXPECT_EQ(menu.at(row, 79, 1), "?") << "row " << row;  // a box character at the right
  }
  const char* items[] = {"1 Run Queue",           "2 Erase Queue",
                         "3 Exit to Master Menu", "4 Enter Company Code and Dates",
                         "5 Change Menu",         "6 Print on  Screen / Printer / Disk "};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(menu.at(3 + i, 5, std::string(items[i]).size()), items[i]) << "item " << i + 1;

  // The box runs from column 5 to 37, two corners and 31 lines between them, on rows 10 to 16. The
  // five sign-in lines fill rows 11 to 15.
  EXPECT_EQ(menu.at(10, 5, 1), "?");
  EXPECT_NE(menu.row(10).find("┌" + repeat(kH, 31) + "┐"), std::string::npos) << menu.text();
  EXPECT_NE(menu.row(16).find("└" + repeat(kH, 31) + "┘"), std::string::npos);
  const char* sign_in[] = {" Data Drive  : C", " Company Code: XXXXXX", " Password    : XXXXXX",
                           " As-of   Date: MM/DD/YY", " Today's Date: MM/DD/YY"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(menu.at(11 + i, 8, std::string(sign_in[i]).size()), sign_in[i]);
    EXPECT_EQ(menu.at(11 + i, 37, 1), "?") << "the box's right side";
  }
  EXPECT_EQ(menu.at(19, 7, 25), "Enter Command Number ==> ");
  EXPECT_EQ(menu.at(21, 6, 21), "Command Queue: Empty ");
}

// Each menu, listed from row 3 at column 44 (the title at column 47), with
// its blank lines; "" marks one.
TEST(MenuScreen, TheThreeMenusAndHowTheOperatorChangesBetweenThem) {
  struct Menu {
    const char* title;
    // The position in the list gives the screen row, 5 + i, so the "" entries must stay: in menu 2
    // they put item 51, at index 12, on row 17.
    std::vector<std::string> lines;
  } menus[] = {
      {" Menu 1 - Data Entry ",
       {"11 Enter Invoice Register", "12 Enter Cash Receipts Journal", "13 Enter General Journal",
        "14 Enter Repetitive Charges", "", "21 Print Invoice Register",
        "22 Print Cash Receipts Journal", "23 Print General Journal"}},
      {" Menu 2 - Posting ",
       {"31 Post A/R Ledger", "32 Post Finance Charges", "33 Post A/R General Ledger", "",
        "34 Print Mailing Labels", "35 Print A/R Ledger", "36 Print Aged Accounts Receivable",
        "37 Print Account Analysis", "38 Print Statements", "", "41 Process End-of-Period", "",
        "51 Transfer to G/A"}},
      {" Menu 3 - Maintenance ",
       {"71 Create Company", "72 Edit Accounts", "73 Print Schedules", "74 Change Company Code",
        "75 Divide Customers"}},
  };
  TestInstallation installation(menu_conf());
  // 5 steps through 2, 3 and back to 1; 5.3, 5.1, 5.2 choose; 5.4 is refused.
  RunResult run = installation.run(
      "{SNAP}5{ENTER}{SNAP}5{ENTER}{SNAP}5{ENTER}{SNAP}"
      "5.3{ENTER}{SNAP}5.1{ENTER}{SNAP}5.2{ENTER}{SNAP}5.4{ENTER}{SNAP}{ENTER}{SNAP}");
  ASSERT_EQ(run.status, 3) << run.errors;
  // Nine snaps are asked for in the keys; the tenth is the one taken when the keys are used up.
  ASSERT_EQ(run.snaps.size(), 10u);
  // The last two entries are the refused 5.4, with its message showing and then dismissed: menu 2
  // stays on the screen both times.
  int expected_menu[] = {1, 2, 3, 1, 3, 1, 2, 2, 2};
  for (size_t s = 0; s < 9; ++s) {
    const Snap& snap = run.snaps[s];
    const Menu& menu = menus[expected_menu[s] - 1];
    EXPECT_EQ(snap.at(3, 47, std::string(menu.title).size()), menu.title) << snap.text();
    for (size_t i = 0; i < menu.lines.size(); ++i)
      EXPECT_EQ(snap.at(5 + static_cast<int>(i), 44, 35),
                menu.lines[i] + std::string(35 - menu.lines[i].size(), ' '))
          << "snap " << s << " line " << i;
    // The row just below the list must be blank, so a short menu drawn over a longer one, such as
    // 3 after 2, has to clear what was there.
    EXPECT_EQ(snap.at(5 + static_cast<int>(menu.lines.size()), 44, 35), std::string(35, ' '));
  }
  EXPECT_EQ(message_of(run.snaps[7]), "Error: Invalid Command") << run.snaps[7].text();
  EXPECT_EQ(run.snaps[8].row(24), "");
}

// Eight entries of "73.99," end before column 69, so the ninth still fits the first row. It brings
// the position to 21 + 9 * 6 = 75, which is past 70, and the other four move down.
TEST(MenuScreen, TheQueueDisplayWrapsOntoTheNextRow) {
  TestInstallation installation(menu_conf());
  std::vector<std::string> commands(13, "73.99");
  RunResult run = installation.run(queue_keys(commands) + "{SNAP}");
  ASSERT_EQ(run.status, 3) << run.errors;
  const Snap& snap = run.last();
  // Past column 70 after the ninth entry the list goes on at row 22, column 22.
  EXPECT_EQ(snap.at(21, 6, 69),
            "Command Queue: 73.99,73.99,73.99,73.99,73.99,73.99,73.99,73.99,73.99,")
      << snap.text();
  // The rest of the first row, columns 75 to 78, stays blank up to the frame.
  EXPECT_EQ(snap.at(21, 75, 4), "    ");
  // The "?" is the left frame. The last entry has no comma after it, but a blank.
  EXPECT_EQ(snap.at(22, 0, 46), "?" + std::string(21, ' ') + "73.99,73.99,73.99,73.99 ");
}

}  // namespace
}  // namespace arbill::e2e
