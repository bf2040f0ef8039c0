// Queue-control item 6: the print destination, the output device it sets,
// and the diagnostic access code with what diagnostic mode changes.
#include <gtest/gtest.h>

#include <filesystem>

#include "company_fixture.hpp"
#include "posting_company.hpp"
#include "screen_buffer.hpp"
#include "session_layout.hpp"

namespace arbill::e2e {
namespace {

using namespace layout;

// The attribute of a cell of the screen the run left.
int attribute_at(const TestInstallation& installation, int row, int column) {
  // The file holds the screen as the run left it, two bytes a cell, the character and then its
  // attribute. With 80 columns, the attribute of row 8, column 16 is byte (8 * 80 + 16) * 2 + 1 =
  // 1313.
  std::vector<uint8_t> screen = installation.read_bytes("run/screen.buf");
  return screen.at(static_cast<size_t>((row * ScreenBuffer::kColumns + column) * 2 + 1));
}

// The default colours: label 7 and inverse 7 on paper 1.
constexpr int kLabelAttribute = 0x17;
// The same two colours changed over: the high digit is the paper and the low digit the ink, so
// 0x17 turns into 0x71.
constexpr int kInverseAttribute = 0x71;

TEST(MenuPrintDestination, TheScreenWithTheCurrentChoiceAsDefault) {
  struct Case {
    int device;
    // The digit standing in the field as its default. Devices 2 and 3 are both printers and share
    // choice 2.
    const char* shown;
  } cases[] = {{0, "1"}, {2, "2"}, {3, "2"}, {4, "3"}};
  for (const auto& c : cases) {
    TestInstallation installation(menu_conf());
    write_system_config(installation, c.device);
    RunResult run = installation.run("6{ENTER}{SNAP}");
    ASSERT_EQ(run.status, 3) << run.errors;
    const Snap& screen = run.snaps.front();
    EXPECT_EQ(screen.row(0), centred("arbill Small Business Accounting")) << screen.text();
    EXPECT_EQ(screen.row(2), centred(" Print on  Screen/Printer/Disk "));
    const char* choices[] = {"1 Print Reports on Screen", "2 Print Reports on Printer",
                             "3 Print Reports on Disk"};
    for (int i = 0; i < 3; ++i) {
      std::string line = choices[i];
      // at() keeps trailing blanks, so the expected line is filled up to 27 columns; the longest
      // of the three has 26.
      EXPECT_EQ(screen.at(5 + i, 27, 27), line + std::string(27 - line.size(), ' '));
    }
    // The prompt takes 33 columns from column 23, so the default is the 34th character, at column
    // 56.
    EXPECT_EQ(screen.at(9, 23, 34), std::string("Enter option number or press F1  ") + c.shown)
        << "device " << c.device;
  }
}

TEST(MenuPrintDestination, EachChoiceSetsTheOutputDevice) {
  struct Case {
    const char* what;
    int start_device;
    // Disk goes straight back to the menu, while screen and printer open their configuration
    // first: {BS} leaves that for the print destination, and {F1} leaves the print destination for
    // the menu. The device set by the choice stays set on the way back. In the last case the
    // {ENTER} after the 5 puts the error message away.
    std::string keys;
    int device;
    int highlighted_column;  // of " Screen ", " Printer " or " Disk " on row 8
  } cases[] = {
      {"disk", 0, "3{ENTER}", 4, 35},
      {"screen, then back from its configuration", 4, "1{ENTER}{BS}{F1}", 0, 16},
      {"printer, then back from its configuration", 0, "2{ENTER}{BS}{F1}", 2, 25},
      {"the default kept", 4, "{ENTER}", 4, 35},
      {"function key 1 changes nothing", 2, "{F1}", 2, 25},
      {"an option out of range", 0, "5{ENTER}{ENTER}{F1}", 0, 16},
  };
  for (const auto& c : cases) {
    TestInstallation installation(menu_conf());
    write_system_config(installation, c.start_device);
    RunResult run = installation.run("6{ENTER}" + c.keys + "{SNAP}");
    ASSERT_EQ(run.status, 3) << c.what << run.errors;
    EXPECT_EQ(run.last().at(19, 7, 25), "Enter Command Number ==> ") << c.what << run.last().text();
    EXPECT_EQ(session_after_run(installation).ses(ses::kOutputDevice), c.device) << c.what;
    // All three labels are looked at, so the device chosen before must have lost its highlight as
    // well.
    for (int column : {16, 25, 35})
      EXPECT_EQ(attribute_at(installation, 8, column),
                column == c.highlighted_column ? kInverseAttribute : kLabelAttribute)
          << c.what << " column " << column;
  }
}

TEST(MenuPrintDestination, AnOptionOutOfRangeIsRefused) {
  TestInstallation installation(menu_conf());
  // 4 is the first number past the list. 0 could not stand in for it, since 0 leads to the access
  // code.
  RunResult run = installation.run("6{ENTER}4{ENTER}{SNAP}{ENTER}{SNAP}");
  ASSERT_EQ(run.status, 3) << run.errors;
  EXPECT_EQ(message_of(run.snaps.at(0)), "Error: Invalid Option");
  EXPECT_EQ(run.snaps.at(1).row(2), centred(" Print on  Screen/Printer/Disk "));
}

TEST(MenuPrintDestination, OnAMonochromeDisplayTheScreenChoiceReturnsAtOnce) {
  TestInstallation installation(menu_conf("display_mode = 7\n"));
  // The run starts with the disk, so the 0 found at the end must come from the choice made here.
  write_system_config(installation, 4);
  // No {BS} or {F1} follows the choice, so a configuration screen opening here would be snapped in
  // place of the menu.
  RunResult run = installation.run("6{ENTER}1{ENTER}{SNAP}");
  ASSERT_EQ(run.status, 3) << run.errors;
  EXPECT_EQ(run.last().at(19, 7, 25), "Enter Command Number ==> ") << run.last().text();
  EXPECT_EQ(session_after_run(installation).ses(ses::kOutputDevice), 0);
}

// ---- diagnostic mode ----

const std::string kCode = "31,07,58";

// Starts from the menu prompt and ends with the print destination asking again, so a {F1} has to
// follow before anything can be typed at the menu.
std::string switch_keys(const std::string& code) { return "6{ENTER}0{ENTER}" + code + "{ENTER}"; }

TEST(MenuDiagnosticMode, TheAccessCodeSwitchesItOnAndOff) {
  struct Case {
    const char* what;
    std::string conf;
    // In "the code twice" the second 0 is typed without a 6, because the print destination is
    // still open. In "a typing error taken back" the {BS} removes the 8 and the 7 takes its place,
    // which makes 31,07,58 again.
    std::string keys;
    int diagnostic;
  } cases[] = {
      {"the code", "", switch_keys(kCode), 1},
      {"the code twice", "", switch_keys(kCode) + "0{ENTER}" + kCode + "{ENTER}", 0},
      {"another code", "", switch_keys("31,07,59"), 0},
      // The field holds eight characters: a ninth is not taken.
      {"the code with one more character", "", switch_keys(kCode + "9"), 1},
      {"part of the code", "", switch_keys("31,07"), 0},
      {"a typing error taken back", "", switch_keys("31,08{BS}7,58"), 1},
      {"a function key gives up", "", "6{ENTER}0{ENTER}31,0{F1}", 0},
      {"the code of arbill.conf", "diagnostic_code = 4711\n", switch_keys("4711"), 1},
      {"the default once arbill.conf has its own", "diagnostic_code = 4711\n", switch_keys(kCode),
       0},
  };
  for (const auto& c : cases) {
    TestInstallation installation(menu_conf(c.conf));
    RunResult run = installation.run(c.keys + "{SNAP}");
    ASSERT_EQ(run.status, 3) << c.what << run.errors;
    // After the code the print destination is asked again.
    EXPECT_EQ(run.last().row(2), centred(" Print on  Screen/Printer/Disk ")) << c.what;
    EXPECT_EQ(session_after_run(installation).ses(ses::kDiagnostic), c.diagnostic) << c.what;
  }
}

TEST(MenuDiagnosticMode, TheCodeIsNeverShown) {
  TestInstallation installation(menu_conf());
  // Four snaps: the code field before typing, after five characters, after all eight, and the
  // screen after {ENTER}.
  RunResult run = installation.run("6{ENTER}0{ENTER}{SNAP}31,07{SNAP},58{SNAP}{ENTER}{SNAP}");
  ASSERT_EQ(run.status, 3) << run.errors;
  ASSERT_GE(run.snaps.size(), 4u);
  // Typing the code changes nothing on the screen, not even marks.
  EXPECT_EQ(run.snaps[1].rows, run.snaps[0].rows) << run.snaps[1].text();
  EXPECT_EQ(run.snaps[2].rows, run.snaps[0].rows) << run.snaps[2].text();
  for (const auto& snap : run.snaps) {
    EXPECT_EQ(snap.text().find("31,07"), std::string::npos) << snap.text();
    EXPECT_EQ(snap.text().find("XXXXX,"), std::string::npos);
    EXPECT_EQ(snap.beeps(), 0);
  }
}

TEST(MenuDiagnosticMode, HeadingsShowTheFreeMemory) {
  TestInstallation installation(menu_conf());
  // The dialog of 37 is snapped before the code is entered and again afterwards, so one run gives
  // both headings. The {F1} after the code leads from the print destination to the menu.
  RunResult run =
      installation.run("37{ENTER}{SNAP}{F1}" + switch_keys(kCode) + "{F1}{SNAP}37{ENTER}{SNAP}");
  ASSERT_EQ(run.status, 3) << run.errors;
  ASSERT_GE(run.snaps.size(), 3u);
  auto is_number = [](const std::string& text) {
    // A blank is no digit either, so five columns pass only when each of them holds a digit.
    return text.find_first_not_of("0123456789") == std::string::npos;
  };
  // The free memory (five digits here) ends two columns before the right
  // edge: over the end of the version on the menu, in place of the screen
  // number on a dialog.
  const Snap& menu = run.snaps[1];
  EXPECT_TRUE(is_number(menu.at(0, 73, 5))) << menu.text();
  const Snap& dialog = run.snaps[2];
  // The number takes columns 73 to 77, so columns 72, 78 and 79 around it must be blank.
  EXPECT_EQ(dialog.at(0, 72, 1) + dialog.at(0, 78, 2), "   ") << dialog.text();
  EXPECT_TRUE(is_number(dialog.at(0, 73, 5))) << dialog.text();
  // Both headings come from the same run and must give the same figure.
  EXPECT_EQ(dialog.at(0, 73, 5), menu.at(0, 73, 5));
  EXPECT_EQ(run.snaps[0].at(0, 72, 6), " 2.37 ") << "without diagnostic mode, the screen number";
}

TEST(MenuDiagnosticMode, ActionElevenEndsTheProgramFromAOneCharacterField) {
  // Action 11 is the character 11 as the keyboard gives it.
  const std::string action_11(1, '\x0b');
  TestInstallation on(menu_conf());
  // The character acts without an {ENTER}, although the 1 already fills the field. The {SNAP}
  // behind it is not reached: the program has ended by itself, with status 0 and not the 3 of a
  // run whose keys give out.
  RunResult ended = on.run(switch_keys(kCode) + "{F1}1" + action_11 + "{SNAP}");
  EXPECT_EQ(ended.status, 0) << all_snaps(ended);
  EXPECT_TRUE(ended.snaps.empty()) << "nothing more was asked";

  TestInstallation off(menu_conf());
  // The same keys without the access code. The prompt takes 25 columns from column 7, so the 1 is
  // still seen in the field at column 32.
  RunResult ignored = off.run("1" + action_11 + "{SNAP}");
  EXPECT_EQ(ignored.status, 3) << all_snaps(ignored);
  EXPECT_EQ(ignored.last().at(19, 32, 1), "1") << "the field is still being typed";
  EXPECT_EQ(ignored.last().beeps(), 0);
}

TEST(MenuDiagnosticMode, TerminalErrorsEndInTheFatalReport) {
  TestInstallation installation(menu_conf());
  // Written first, so that the directory image is there to be removed; std::filesystem::remove
  // reports no error for a file that does not exist, so the name below has to be the right one.
  write_company(installation, 'C');
  // The queue runner cannot load a directory image that is not there.
  std::filesystem::remove(installation.drive_dir('C') + "/A-ACME01.X");
  // The snap catches the terminal error on the screen, and the {ENTER} after it lets the program
  // go on to its end, with status 2 and the report among the errors.
  RunResult run = installation.run(switch_keys(kCode) + "{F1}" + sign_in_keys("ACME01", "SECRET") +
                                   "31{ENTER}1{ENTER}{SNAP}{ENTER}");
  EXPECT_EQ(run.status, 2) << all_snaps(run);
  EXPECT_NE(run.errors.find("fatal error: terminal error"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("of program 203"), std::string::npos) << run.errors;
  // rfind with position 0 looks at the start of the row only, so the text behind "Terminal error "
  // is left open.
  EXPECT_EQ(run.snaps.at(0).row(19).rfind("Terminal error ", 0), 0u) << run.snaps[0].text();
}

}  // namespace
}  // namespace arbill::e2e
