// The screen configuration behind the print destination: its screen, the
// colour and mode rules, the values it puts into the system record and the
// session, the menu redrawn in them, and 99CPCNF.TXM saved and retrieved.
#include <gtest/gtest.h>

#include "company_fixture.hpp"
#include "screen_buffer.hpp"
#include "session.hpp"
#include "session_layout.hpp"

namespace arbill::e2e {
namespace {

using namespace layout;

const std::string kConfigFile = "disks/a/99CPCNF.TXM";

int attribute_at(const TestInstallation& installation, int row, int column) {
  std::vector<uint8_t> screen = installation.read_bytes("run/screen.buf");
  return screen.at(static_cast<size_t>((row * ScreenBuffer::kColumns + column) * 2 + 1));
}

// Item 6, the screen, no retrieving: the first colour field is next.
const std::string kOpen = "6{ENTER}1{ENTER}N{ENTER}";

// The four colours and the mode typed, OK, and the answer to the save prompt.
std::string configure(const std::string& heading, const std::string& label, const std::string& data,
                      const std::string& inverse, const std::string& mode,
                      const std::string& save = "N") {
  return heading + "{ENTER}" + label + "{ENTER}" + data + "{ENTER}" + inverse + "{ENTER}" + mode +
         "{ENTER}Y{ENTER}" + save + "{ENTER}";
}

TEST(MenuScreenConfiguration, TheRetrievePromptAndTheScreen) {
  TestInstallation installation(menu_conf());
  RunResult run = installation.run("6{ENTER}1{ENTER}{SNAP}{ENTER}{SNAP}");
  ASSERT_EQ(run.status, 3) << run.errors;
  const Snap& retrieve = run.snaps.at(0);
  EXPECT_EQ(retrieve.row(2), centred(" Print on  Screen/Printer/Disk ")) << retrieve.text();
  EXPECT_EQ(retrieve.row(12), centred("Retrieve screen configuration"));
  EXPECT_EQ(retrieve.row(13), centred("from program disk? (Y/N)  N"));

  const Snap& screen = run.snaps.at(1);
  EXPECT_EQ(screen.row(2), centred(" Screen Configuration ")) << screen.text();
  EXPECT_EQ(screen.row(5), std::string(28, ' ') + "Screen Intensity/Colors");
  EXPECT_EQ(screen.row(7), std::string(26, ' ') + "1  2  3  4  5  6  7");
  EXPECT_EQ(screen.row(8), std::string(26, ' ') + "9  10 11 12 13 14 15");
  const char* rows[] = {"Heading    15", "Background 7", "Foreground 14", "Inverse    7"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(screen.at(13 + i, 25, 13),
              rows[i] + std::string(13 - std::string(rows[i]).size(), ' '));
  // The first colour's field, with its value as default, at column 53.
  EXPECT_EQ(screen.at(13, 53, 2), "15");
  EXPECT_EQ(screen.at(18, 25, 26), " Mode (1=Color, 2=B/W) : 1");
  // Each sample and each value in the colour it names, on the paper (1).
  EXPECT_EQ(attribute_at(installation, 7, 26), 0x11);   // 1
  EXPECT_EQ(attribute_at(installation, 7, 44), 0x17);   // 7
  EXPECT_EQ(attribute_at(installation, 8, 44), 0x1F);   // 15
  EXPECT_EQ(attribute_at(installation, 13, 36), 0x1F);  // heading 15
  EXPECT_EQ(attribute_at(installation, 15, 36), 0x1E);  // foreground 14
  EXPECT_EQ(attribute_at(installation, 16, 36), 0x71);  // inverse: the paper on 7
}

TEST(MenuScreenConfiguration, TheValuesGoIntoTheSessionAndTheMenuIsDrawnInThem) {
  TestInstallation installation(menu_conf());
  RunResult run = installation.run(kOpen + configure("12", "10", "11", "3", "2") + "{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(run.last().at(19, 7, 25), "Enter Command Number ==> ") << run.last().text();
  SessionImage session = session_after_run(installation);
  int system[] = {10, 12, 11, 1, 3, 80, 2};  // label, heading, data, paper, inverse, width, mode
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(session.sys(sys::kLabelColour + i), system[i]) << "system byte " << 3 + i;
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(session.ses(ses::kColourCopies + i), system[i]) << "session byte " << 26 + i;
  EXPECT_EQ(session.ses(ses::kInverseCopy), 3);
  EXPECT_EQ(session.ses(ses::kScreenWidth), 80);
  EXPECT_EQ(session.ses(ses::kDisplayModeCopy), 2);
  // The title in the heading colour, the item text in the label colour, the
  // item number inverse.
  EXPECT_EQ(attribute_at(installation, 0, 30), 0x1C);
  EXPECT_EQ(attribute_at(installation, 3, 7), 0x1A);
  EXPECT_EQ(attribute_at(installation, 3, 5), 0x31);
  EXPECT_FALSE(installation.exists(kConfigFile)) << "N at the save prompt writes nothing";
}

TEST(MenuScreenConfiguration, ColoursAndModeOutOfRangeAreRefused) {
  struct Case {
    const char* what;
    std::string keys;  // after the screen opened
    std::string message;
  } cases[] = {
      {"colour 8", "8{ENTER}", "Invalid Intensity/Color"},
      {"colour 16", "16{ENTER}", "Invalid Intensity/Color"},
      {"colour 0", "0{ENTER}", "Invalid Intensity/Color"},
      {"a colour with a point", "1.5{ENTER}", "Invalid Intensity/Color"},
      {"a later colour", "{ENTER}{ENTER}-3{ENTER}", "Invalid Intensity/Color"},
      {"mode 3", "{ENTER}{ENTER}{ENTER}{ENTER}3{ENTER}", "Invalid Screen Mode"},
      {"mode 0", "{ENTER}{ENTER}{ENTER}{ENTER}0{ENTER}", "Invalid Screen Mode"},
  };
  for (const auto& c : cases) {
    TestInstallation installation(menu_conf());
    RunResult run = installation.run(kOpen + c.keys + "{SNAP}{ENTER}{SNAP}");
    ASSERT_EQ(run.status, 3) << c.what << run.errors;
    EXPECT_EQ(message_of(run.snaps.at(0)), "Error: " + c.message) << c.what;
    EXPECT_EQ(run.snaps.at(1).row(2), centred(" Screen Configuration ")) << c.what;
  }
  // The refused colour is asked again; colour 15 and 9 are fine without the
  // display limit.
  TestInstallation installation(menu_conf());
  RunResult run = installation.run(kOpen + "8{ENTER}{ENTER}" + configure("15", "9", "1", "7", "1"));
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  SessionImage session = session_after_run(installation);
  EXPECT_EQ(session.sys(sys::kHeadingColour), 15);
  EXPECT_EQ(session.sys(sys::kLabelColour), 9);
}

TEST(MenuScreenConfiguration, TheDisplayLimitOffersColoursUpToSeven) {
  TestInstallation installation(menu_conf());
  // The stand-in of 71 plays an installation whose display has the limit:
  // it sets system byte 73 before the menu comes back.
  std::string limit_byte = std::to_string(segment_plan::kSystemRecord + sys::kDisplayLimit);
  install_stand_in(installation, 'A', "02REPTS.EXE",
                   "printf '\\001' | dd of=\"$ARBILL_SESSION\" bs=1 seek=" + limit_byte +
                       " conv=notrunc 2>/dev/null");
  RunResult run = installation.run("71{ENTER}" + kOpen + "{SNAP}9{ENTER}{SNAP}{ENTER}" +
                                   configure("7", "1", "2", "3", "1"));
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_EQ(session_after_run(installation).sys(sys::kDisplayLimit), 1);
  const Snap& screen = run.snaps.at(0);
  EXPECT_EQ(screen.row(7), std::string(26, ' ') + "1  2  3  4  5  6  7") << screen.text();
  EXPECT_EQ(screen.row(8), "") << "no samples above 7";
  EXPECT_EQ(message_of(run.snaps.at(1)), "Error: Invalid Intensity/Color");
  EXPECT_EQ(session_after_run(installation).sys(sys::kHeadingColour), 7);
}

TEST(MenuScreenConfiguration, BackspaceGoesBackAFieldAndFromTheFirstToThePrintDestination) {
  TestInstallation installation(menu_conf());
  RunResult run = installation.run(
      kOpen +
      "12{ENTER}{BS}{SNAP}"                     // back to the heading colour
      "{ENTER}{ENTER}{ENTER}{ENTER}{BS}{SNAP}"  // from the mode back to the inverse colour
      "{ENTER}{ENTER}N{ENTER}{SNAP}"            // N at OK: the mode again
      "{ENTER}Y{ENTER}{BS}{SNAP}"               // backspace at the save prompt: OK again
      "N{ENTER}{BS}{BS}{BS}{BS}{BS}{SNAP}"      // back over the colours to the print destination
      "{F1}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_GE(run.snaps.size(), 5u);
  // The cursor of the field being edited tells where the dialog is.
  EXPECT_EQ(run.snaps[0].at(13, 53, 2), "12") << run.snaps[0].text();
  EXPECT_EQ(run.snaps[1].at(16, 53, 1), "7") << run.snaps[1].text();
  EXPECT_EQ(run.snaps[1].row(21), "");
  EXPECT_EQ(run.snaps[2].row(21), "") << "the OK prompt is cleared: " << run.snaps[2].text();
  EXPECT_EQ(run.snaps[3].at(21, 33, 11), "OK? (Y/N) Y") << run.snaps[3].text();
  EXPECT_EQ(run.snaps[4].row(2), centred(" Print on  Screen/Printer/Disk ")) << run.snaps[4].text();
  // Gone back before OK: the session keeps its colours.
  EXPECT_EQ(session_after_run(installation).sys(sys::kHeadingColour), 15);
}

TEST(MenuScreenConfiguration, SavedAndRetrievedWithThePrinterSectionKept) {
  TestInstallation installation(menu_conf());
  const std::string printer_section =
      " 16\r\nLaser\r\n 0\r\n 1\r\n 1\r\n 0\r\n 3\r\n 66\r\n 5\r\n 9600\r\n 1\r\n"
      " 2\r\n 27\r\n 69\r\n 0\r\n 0\r\n 0\r\n";
  installation.write_text(kConfigFile, " 0\r\n" + printer_section);
  RunResult saved = installation.run(kOpen + configure("12", "10", "11", "3", "2", "Y"));
  ASSERT_EQ(saved.status, 3) << all_snaps(saved);
  EXPECT_EQ(installation.read_text(kConfigFile),
            " 7\r\n 10\r\n 12\r\n 11\r\n 1\r\n 3\r\n 80\r\n 2\r\n" + printer_section);

  // A new day: the saved colours come back as the fields' values.
  RunResult retrieved =
      installation.run("6{ENTER}1{ENTER}Y{ENTER}{SNAP}" + configure("", "", "", "", ""));
  ASSERT_EQ(retrieved.status, 3) << all_snaps(retrieved);
  const Snap& screen = retrieved.snaps.at(0);
  EXPECT_EQ(screen.at(13, 25, 13), "Heading    12") << screen.text();
  EXPECT_EQ(screen.at(18, 25, 26), " Mode (1=Color, 2=B/W) : 2");
  SessionImage session = session_after_run(installation);
  EXPECT_EQ(session.sys(sys::kHeadingColour), 12);
  EXPECT_EQ(session.sys(sys::kLabelColour), 10);
  EXPECT_EQ(session.sys(sys::kInverseColour), 3);
  EXPECT_EQ(session.sys(sys::kDisplayMode), 2);
}

TEST(MenuScreenConfiguration, RetrievingWithoutASavedScreenSection) {
  for (std::string file :
       {std::string(), std::string(" 0\r\n 0\r\n"),
        std::string(" 7\r\n 7\r\n 15\r\n 14\r\n 1\r\n 7\r\n 80\r\n 5\r\n 0\r\n")}) {
    TestInstallation installation(menu_conf());
    if (!file.empty()) installation.write_text(kConfigFile, file);
    RunResult run = installation.run("6{ENTER}1{ENTER}Y{ENTER}{SNAP}{ENTER}{SNAP}");
    ASSERT_EQ(run.status, 3) << run.errors;
    EXPECT_EQ(message_of(run.snaps.at(0)), "Error: No Configuration on Disk") << file;
    // The dialog goes on with the session's values.
    EXPECT_EQ(run.snaps.at(1).at(13, 25, 13), "Heading    15") << run.snaps[1].text();
  }
}

TEST(MenuScreenConfiguration, ASaveThatFailsSaysWhy) {
  struct Case {
    const char* what;
    std::string conf;
    std::string file;
    std::string message;
  } cases[] = {
      {"write-protected program disk", "drive A = disks/a kind=1 readonly\n", "",
       "Program Disk Write Protected"},
      // The file cannot be read, so its printer section cannot be kept.
      {"a damaged file", "drive A = disks/a kind=1\n", " 0\r\n 16\r\nLaser\r\n",
       "Configuration Not Saved"},
  };
  for (const auto& c : cases) {
    TestInstallation installation("program_drive = A\n" + c.conf + "drive C = disks/c kind=2\n");
    if (!c.file.empty()) installation.write_text(kConfigFile, c.file);
    RunResult run = installation.run(kOpen + configure("12", "10", "11", "3", "1", "Y") +
                                     "{SNAP}{ENTER}{SNAP}");
    ASSERT_EQ(run.status, 3) << c.what << all_snaps(run);
    EXPECT_EQ(message_of(run.snaps.at(0)), "Error: " + c.message) << c.what;
    EXPECT_EQ(run.snaps.at(1).at(19, 7, 25), "Enter Command Number ==> ") << c.what;
    if (!c.file.empty()) {
      EXPECT_EQ(installation.read_text(kConfigFile), c.file) << c.what;
    }
    // Saved or not, the colours are the session's now.
    EXPECT_EQ(session_after_run(installation).sys(sys::kHeadingColour), 12) << c.what;
  }
}

}  // namespace
}  // namespace arbill::e2e
