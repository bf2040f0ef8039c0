// The printer configuration behind the print destination: its items on the
// rows of the item table, the rule of every field, the session's printer
// values changed at once, 99CPCNF.TXM saved and retrieved, and control
// characters that reach the printer only.
#include <gtest/gtest.h>

#include <algorithm>

#include "company_fixture.hpp"
#include "posting_company.hpp"
#include "session_layout.hpp"

namespace arbill::e2e {
namespace {

using namespace layout;

// On drive A, the program disk that the retrieve question speaks of.
const std::string kConfigFile = "disks/a/99CPCNF.TXM";

// Item 6, the printer, no retrieving: the printer type field is next.
const std::string kOpen = "6{ENTER}2{ENTER}N{ENTER}";

// The fields in the order of the item table: type, lines, margin, line
// advance, top-of-form, control characters, CR/LF, baud rate, upper case,
// identification line. An empty value keeps the field's default.
std::string fields(const std::vector<std::string>& values) {
  // Fewer than ten values stop at the item after the last one given: fields({"2", ""}) is
  // "2{ENTER}{ENTER}", which sets the printer type, keeps the lines per page and leaves the left
  // margin to be typed.
  std::string keys;
  for (const auto& value : values) keys += value + "{ENTER}";
  return keys;
}
// One empty value for each of the ten items, which leads from the printer type to the OK prompt
// with every default kept.
const std::vector<std::string> kKeepAll(10, "");

std::string spaces(int count) { return std::string(static_cast<size_t>(count), ' '); }

TEST(MenuPrinterConfiguration, TheItemsOnTheRowsOfTheItemTable) {
  TestInstallation installation(menu_conf());
  // The {ENTER} between the snaps takes the N shown in the retrieve question, so the second snap
  // has the values that hold when nothing is retrieved.
  RunResult run = installation.run("6{ENTER}2{ENTER}{SNAP}{ENTER}{SNAP}");
  ASSERT_EQ(run.status, 3) << run.errors;
  const Snap& retrieve = run.snaps.at(0);
  EXPECT_EQ(retrieve.row(12), centred("Retrieve printer configuration")) << retrieve.text();
  EXPECT_EQ(retrieve.row(13), centred("from program disk? (Y/N)  N"));

  const Snap& screen = run.snaps.at(1);
  EXPECT_EQ(screen.row(2), centred(" Printer  Configuration ")) << screen.text();
  // Fifteen rows, from row 4 to row 18. Choices take rows of their own, so the place of an item in
  // fields() is not its row: the CR/LF option, item 6 counted from 0, stands on row 13.
  const std::vector<std::string> rows = {
      spaces(12) + "Printer Type          1: 1 = Parallel Interface",
      spaces(37) + "2 = RS232 Interface",
      spaces(12) + "Lines per Page        66",
      spaces(12) + "Left Margin           0",
      spaces(12) + "Line Advance Char.... 1 : 1 = Null",
      spaces(38) + "2 = Space",
      spaces(12) + "Printer Top-of-Form.. 1 : 1 = Count Lines",
      spaces(38) + "2 = Form Feeds",
      spaces(12) + "Control Characters... :  None",
      spaces(12) + "CR / LF Option        2: 1 = CR Only",
      spaces(37) + "2 = CR, then LF",
      spaces(37) + "3 = LF, then CR",
      spaces(12) + "Baud Rate             1200",
      spaces(12) + "Convert to Uppercase? N : (Y/N)",
      spaces(12) + "ID Line:  None",
  };
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(screen.row(4 + static_cast<int>(i)), rows[i]) << "row " << 4 + i;
}

TEST(MenuPrinterConfiguration, EveryFieldKeepsItsRange) {
  struct Case {
    const char* what;
    // This is also the number of items to pass with {ENTER} before the value is typed.
    int field;  // 0 = printer type
    std::string typed;
    std::string message;
  } cases[] = {
      {"printer type 0", 0, "0", "Invalid Option"},
      {"printer type 3", 0, "3", "Invalid Option"},
      {"10 lines per page", 1, "10", "Invalid Option"},
      {"200 lines per page", 1, "200", "Invalid Option"},
      {"margin 41", 2, "41", "Invalid Option"},
      {"line advance 3", 3, "3", "Invalid Option"},
      {"top-of-form 0", 4, "0", "Invalid Option"},
      {"control code 300", 5, "300", "Invalid Control Character"},
      {"a control character that is no code", 5, "27,ESC", "Invalid Control Character"},
      {"a blank for control characters", 5, " ", "Invalid Control Character"},
      {"CR/LF option 4", 6, "4", "Invalid Option"},
      {"baud rate 1920", 7, "1920", "Invalid Baud Rate"},
      // The field takes four digits: 19200 arrives as 1920, the 0 refused.
      {"baud rate 19200", 7, "19200", "Invalid Baud Rate"},
      {"baud rate 0", 7, "0", "Invalid Baud Rate"},
  };
  for (const auto& c : cases) {
    TestInstallation installation(menu_conf());
    // For field 5 the five empty values run through the items before it and stop at the control
    // characters, so the typed value is the only one that can be refused.
    std::string keys = kOpen + fields(std::vector<std::string>(c.field, "")) + c.typed + "{ENTER}";
    // The first snap has the refusal. The {ENTER} puts it away, and the second snap must still
    // show the configuration, not the print destination or the menu.
    RunResult run = installation.run(keys + "{SNAP}{ENTER}{SNAP}");
    ASSERT_EQ(run.status, 3) << c.what << run.errors;
    EXPECT_EQ(message_of(run.snaps.at(0)), "Error: " + c.message) << c.what << run.snaps[0].text();
    EXPECT_EQ(run.snaps.at(1).row(2), centred(" Printer  Configuration ")) << c.what;
  }
}

TEST(MenuPrinterConfiguration, TheLimitsThemselvesAreAccepted) {
  // Several of these values are the neighbours of refused ones in the test above: 11 lines beside
  // 10, a margin of 40 beside 41.
  TestInstallation installation(menu_conf());
  RunResult run = installation.run(
      kOpen + fields({"2", "11", "40", "2", "2", "0,255", "3", "75", "Y", "x"}) + "{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(message_of(run.last()), "") << run.last().text();
  SessionImage session = session_after_run(installation);
  EXPECT_EQ(session.ses(ses::kLinesPerPage), 11);
  EXPECT_EQ(session.ses(ses::kLeftMargin), 40);
  // Read as a word, because a rate such as 9600 does not fit into one byte.
  EXPECT_EQ(session.ses_word(ses::kBaudRate), 75);
  // The second of the codes 0 and 255, and the largest value that a byte can hold.
  EXPECT_EQ(session.ses(ses::kControlCharacters + 1), 255);
}

TEST(MenuPrinterConfiguration, EveryAcceptedValueGoesIntoTheSessionAtOnce) {
  TestInstallation installation(menu_conf());
  // The run ends at the OK prompt: nothing was confirmed or saved.
  RunResult run = installation.run(
      kOpen + fields({"2", "60", "5", "2", "2", "27, 1,64", "3", "9600", "y", "Main office"}) +
      "{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  const Snap& screen = run.last();
  // The prompt stands only after the last item has been accepted, so all ten values got through.
  EXPECT_EQ(screen.at(21, 33, 11), "OK? (Y/N) Y") << screen.text();
  // The values shown are the stored codes plus 1.
  EXPECT_EQ(screen.row(4), spaces(12) + "Printer Type          2: 1 = Parallel Interface");
  EXPECT_EQ(screen.row(8), spaces(12) + "Line Advance Char.... 2 : 1 = Null");
  // Typed as "27, 1,64": the blank is dropped, and the list is shown again from the codes
  // themselves.
  EXPECT_EQ(screen.row(12), spaces(12) + "Control Characters... : 27,1,64");
  EXPECT_EQ(screen.row(17), spaces(12) + "Convert to Uppercase? Y : (Y/N)");
  EXPECT_EQ(screen.row(18), spaces(12) + "ID Line: Main office");

  SessionImage session = session_after_run(installation);
  // The printer type does not follow the rule of the other choices, which are stored as the number
  // typed less 1. The 2 typed here is stored as 3, the device number of the serial printer, and
  // the output device takes the same value.
  EXPECT_EQ(session.ses(ses::kPrinterType), 3);
  EXPECT_EQ(session.ses(ses::kOutputDevice), 3) << "the serial printer prints the next report";
  EXPECT_EQ(session.ses(ses::kLinesPerPage), 60);
  EXPECT_EQ(session.ses(ses::kLeftMargin), 5);
  EXPECT_EQ(session.ses(ses::kLineAdvance), 1);
  EXPECT_EQ(session.ses(ses::kTopOfForm), 1);
  EXPECT_EQ(session.ses(ses::kCrLfOption), 2);
  EXPECT_EQ(session.ses_word(ses::kBaudRate), 9600);
  EXPECT_EQ(session.ses(ses::kUpperCase), 1);
  EXPECT_EQ(session.ses(ses::kControlCount), 3);
  // Three codes were typed for five places, and the places behind the count hold 0.
  int codes[] = {27, 1, 64, 0, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(session.ses(ses::kControlCharacters + i), codes[i]);
  EXPECT_EQ(session.ses(ses::kPrinterIdLength), 11);
  EXPECT_EQ(session.ses_text(ses::kPrinterId, 11), "Main office");
}

TEST(MenuPrinterConfiguration, NoneAndABlankClearTheirValues) {
  // Control characters and an identification line are entered first, so that there is something to
  // clear. N at the OK prompt returns to the identification line, item 9, and four {BS} go back
  // over items 8, 7 and 6 to item 5. There "none", in small letters, clears the codes; three
  // {ENTER} keep the items between, and a single blank clears the identification line.
  TestInstallation installation(menu_conf());
  RunResult run = installation.run(
      kOpen + fields({"", "", "", "", "", "1,2", "", "", "", "Laser"}) +
      "N{ENTER}{BS}{BS}{BS}{BS}"  // from the identification line back to the control characters
      "none{ENTER}{ENTER}{ENTER}{ENTER} {ENTER}{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  const Snap& screen = run.last();
  EXPECT_EQ(screen.row(12), spaces(12) + "Control Characters... :  None") << screen.text();
  EXPECT_EQ(screen.row(18), spaces(12) + "ID Line:  None");
  SessionImage session = session_after_run(installation);
  // The count and the length say that nothing is set; what the cleared places still hold is not
  // tested.
  EXPECT_EQ(session.ses(ses::kControlCount), 0);
  EXPECT_EQ(session.ses(ses::kPrinterIdLength), 0);
}

TEST(MenuPrinterConfiguration, ALongIdentificationLineStandsOnItsOwnRow) {
  TestInstallation installation(menu_conf());
  // Behind "ID Line: " the text would start at column 21, and 59 characters would fill the row to
  // column 79, its last.
  std::string line(59, 'L');
  RunResult run =
      installation.run(kOpen + fields({"", "", "", "", "", "", "", "", "", line}) + "{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  const Snap& screen = run.last();
  // The label stands alone, without the "None" of an empty line, and the text follows on row 19.
  EXPECT_EQ(screen.row(18), spaces(12) + "ID Line:") << screen.text();
  EXPECT_EQ(screen.row(19), centred(line));
}

TEST(MenuPrinterConfiguration, BackspaceGoesBackAPositionAndFromTheFirstToThePrintDestination) {
  TestInstallation installation(menu_conf());
  // The 72 is accepted and the left margin is asked, so the first {BS} returns to the lines per
  // page. Of the next two, one goes to the printer type and the other, from the first item, leaves
  // for the print destination.
  RunResult run = installation.run(kOpen + "{ENTER}72{ENTER}{BS}{SNAP}{BS}{BS}{SNAP}{F1}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  // Back at the lines per page, its accepted value as the default.
  EXPECT_EQ(run.snaps.at(0).at(6, 34, 3), "72 ") << run.snaps[0].text();
  EXPECT_EQ(run.snaps.at(1).row(2), centred(" Print on  Screen/Printer/Disk "));
  EXPECT_EQ(session_after_run(installation).ses(ses::kLinesPerPage), 72)
      << "taken when accepted, not undone by going back";
}

TEST(MenuPrinterConfiguration, NAtOkGoesBackToTheLastItem) {
  TestInstallation installation(menu_conf());
  // The ten {ENTER} lead to the OK prompt. N must take that prompt off row 21 while the last item
  // is open again, and the Z typed there brings it back.
  RunResult run = installation.run(kOpen + fields(kKeepAll) + "N{ENTER}{SNAP}Z{ENTER}{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(run.snaps.at(0).row(21), "") << run.snaps[0].text();
  // What is typed next is the identification line, and OK is asked again.
  const Snap& again = run.snaps.at(1);
  EXPECT_EQ(again.row(18), spaces(12) + "ID Line: Z") << again.text();
  EXPECT_EQ(again.at(21, 33, 11), "OK? (Y/N) Y");
}

TEST(MenuPrinterConfiguration, SavedAndRetrievedWithTheScreenSectionKept) {
  TestInstallation installation(menu_conf());
  // Eight values that belong to the screen. The expected file below repeats them unchanged, so a
  // save may replace only what stands behind them.
  const std::string screen_section = " 7\r\n 10\r\n 12\r\n 11\r\n 1\r\n 3\r\n 80\r\n 2\r\n";
  // The 0 stands in the place of the printer section's count and says that no printer values
  // follow.
  installation.write_text(kConfigFile, screen_section + " 0\r\n");
  // The first Y answers the OK prompt and the second has the values written to the disk.
  RunResult saved = installation.run(
      kOpen + fields({"2", "60", "5", "2", "2", "27,69", "3", "9600", "Y", "Laser"}) +
      "Y{ENTER}Y{ENTER}{SNAP}");
  ASSERT_EQ(saved.status, 3) << all_snaps(saved);
  EXPECT_EQ(saved.last().at(19, 7, 25), "Enter Command Number ==> ") << saved.last().text();
  // The 16 counts the lines behind it, from the identification line to the last control character.
  // The 2 near the end is the number of control characters; five places follow it, of which 27 and
  // 69 fill two and zeros the rest.
  EXPECT_EQ(installation.read_text(kConfigFile),
            screen_section +
                " 16\r\nLaser\r\n 0\r\n 2\r\n 1\r\n 1\r\n 3\r\n 60\r\n 5\r\n 9600\r\n 1\r\n"
                " 2\r\n 27\r\n 69\r\n 0\r\n 0\r\n 0\r\n");

  // Retrieved on a new day, the values are the session's at once, before
  // any field is confirmed.
  RunResult retrieved = installation.run("6{ENTER}2{ENTER}Y{ENTER}{SNAP}");
  ASSERT_EQ(retrieved.status, 3) << all_snaps(retrieved);
  EXPECT_EQ(retrieved.last().row(6), spaces(12) + "Lines per Page        60")
      << retrieved.last().text();
  // The values come from the file that the first run left in the same installation. No field has
  // been confirmed in this run, so retrieving alone must set the output device to 3 along with the
  // printer type.
  SessionImage session = session_after_run(installation);
  EXPECT_EQ(session.ses(ses::kLinesPerPage), 60);
  EXPECT_EQ(session.ses(ses::kPrinterType), 3);
  EXPECT_EQ(session.ses(ses::kOutputDevice), 3);
  EXPECT_EQ(session.ses(ses::kControlCount), 2);
  EXPECT_EQ(session.ses_text(ses::kPrinterId, 5), "Laser");
}

TEST(MenuPrinterConfiguration, RetrievingWithoutASavedPrinterSection) {
  TestInstallation installation(menu_conf());
  // The file is there and has its screen section, so it is the 0 at its end that brings the
  // refusal. After the message the configuration opens with the usual 66 lines.
  installation.write_text(kConfigFile,
                          " 7\r\n 10\r\n 12\r\n 11\r\n 1\r\n 3\r\n 80\r\n 2\r\n 0\r\n");
  RunResult run = installation.run("6{ENTER}2{ENTER}Y{ENTER}{SNAP}{ENTER}{SNAP}");
  ASSERT_EQ(run.status, 3) << run.errors;
  EXPECT_EQ(message_of(run.snaps.at(0)), "Error: No Configuration on Disk");
  EXPECT_EQ(run.snaps.at(1).row(6), spaces(12) + "Lines per Page        66") << run.snaps[1].text();
}

// Control characters typed on the configuration screen: the printer gets
// them before the report, the report file and the screen never do.
TEST(MenuPrinterConfiguration, ControlCharactersGoToThePrinterOnly) {
  TestInstallation installation(posting_conf());
  PostingCompany company(installation);
  add_january_journal(company);
  company.write();
  // Type 1 is the parallel printer, and 27,1 are the control characters. Y confirms the values and
  // N declines to save them, so the session alone carries them into the reports.
  std::string configure_printer =
      kOpen + fields({"1", "", "", "", "", "27,1", "", "", "", ""}) + "Y{ENTER}N{ENTER}";
  // Two reports in one run: the first goes to the printer, then item 6 with choice 3 turns the
  // output to the disk for the second. No key clears the control characters in between, so the
  // report file is written with them still set.
  RunResult run = installation.run(configure_printer + run_queue_keys({"21"}) + "6{ENTER}3{ENTER}" +
                                   queue_keys({"21"}) + run_and_answer_caution({"21"}) + "{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);

  std::string printed = installation.read_text("printer/lpt1.txt");
  // Two control characters and at least one character of the report itself.
  ASSERT_GE(printed.size(), 3u) << "the invoice register went to the printer";
  // 27 is 0x1b, so 27,1 must arrive as these two bytes, in the order typed and ahead of the
  // report.
  EXPECT_EQ(printed.substr(0, 2), "\x1b\x01");
  // Position 1 is just behind the first 27, so a second one anywhere in the output is found.
  EXPECT_EQ(printed.find('\x1b', 1), std::string::npos) << "sent once, when the report opens";

  std::string report = installation.read_text(company.host_file(CompanyFileKind::kReport));
  // An empty file would pass the check below without proving anything.
  ASSERT_FALSE(report.empty()) << "the second run printed to the report file";
  EXPECT_TRUE(std::none_of(report.begin(), report.end(), [](char c) {
    // Without the cast, characters above 127 would be negative where char is signed and would
    // count as less than 32. Line ends and form feeds are allowed, since a report has them of its
    // own.
    return static_cast<unsigned char>(c) < 32 && c != '\r' && c != '\n' && c != '\f';
  })) << "no control character in the report file";

  for (const auto& snap : run.snaps)
    for (const auto& row : snap.rows) {
      // The arrow and the smiling face are what codes 27 and 1 look like on a PC text screen.
      EXPECT_EQ(row.find("←"), std::string::npos) << snap.text();
      EXPECT_EQ(row.find("☺"), std::string::npos) << snap.text();
    }
}

}  // namespace
}  // namespace arbill::e2e
