// The screen and printer configuration file and the session values the
// configuration dialogs change.
#include "config/screen_printer_config.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "scratch_segment.hpp"
#include "session_block.hpp"
#include "session_layout.hpp"
#include "temp_drives.hpp"

namespace arbill {
namespace {

using namespace layout;
using testing::TempDrives;

// Screen count 0, then a printer section: "Laser", first printer value 0,
// CR LF, form feeds, line advance null, serial, 66 lines, margin 5, 9600
// baud, capitals, three control characters.
const std::string kPrinterOnly =
    " 0\r\n 16\r\nLaser\r\n 0\r\n 1\r\n 1\r\n 0\r\n 3\r\n 66\r\n 5\r\n 9600\r\n 1\r\n"
    " 3\r\n 1\r\n 27\r\n 255\r\n 0\r\n 0\r\n";

// A count of 0 means there is no screen section, so asking for it gives false though the file was
// read without error. The control count of 3 keeps the two filler zeros at the end out of the
// controls. Drive C has no such file, and the read reports that as 53.
TEST(ScreenPrinterFile, PrinterSectionBehindAnEmptyScreenSection) {
  TempDrives drives;
  drives.write('A', "99CPCNF.TXM", kPrinterOnly);
  ScreenPrinterFile file;
  ASSERT_EQ(read_screen_printer_file("A:\\", file), 0);
  ScreenSection screen;
  EXPECT_FALSE(screen_section_of(file, screen));
  PrinterSection printer;
  ASSERT_TRUE(printer_section_of(file, printer));
  EXPECT_EQ(printer.id_line, "Laser");
  EXPECT_EQ(printer.crlf, 1);
  EXPECT_EQ(printer.top_of_form, 1);
  EXPECT_EQ(printer.printer_type, 3);
  EXPECT_EQ(printer.lines_per_page, 66);
  EXPECT_EQ(printer.left_margin, 5);
  EXPECT_EQ(printer.baud_rate, 9600);
  EXPECT_EQ(printer.upper_case, 1);
  EXPECT_EQ(printer.controls, (std::vector<int>{1, 27, 255}));
  EXPECT_EQ(read_screen_printer_file("C:\\", file), 53);
}

TEST(ScreenPrinterFile, SavingOneSectionWritesTheOtherBackAsItWas) {
  TempDrives drives;
  // A screen section of another count and odd items: it is kept item for
  // item, not rewritten from what this edition understands of it.
  const std::string odd_screen = " 3\r\n 7\r\nx\r\n 15.5\r\n";
  // Dropping the first four characters, " 0" with its CR LF, removes the empty screen section, so
  // the odd section takes its place before the same printer section.
  drives.write('A', "99CPCNF.TXM", odd_screen + kPrinterOnly.substr(4));
  PrinterSection printer;
  printer.id_line = "Dot matrix";
  printer.controls = {27, 64};
  ASSERT_EQ(save_printer_section("A:\\", printer), 0);
  std::string written = drives.read('A', "99CPCNF.TXM");
  EXPECT_EQ(written.substr(0, odd_screen.size()), odd_screen);
  // Fields not set above are written with their defaults, such as 66 lines and 1200 baud. Two
  // control characters are followed by three zeros: the section has five places for them and stays
  // at 16 items whatever the count.
  EXPECT_EQ(written.substr(odd_screen.size()),
            " 16\r\nDot matrix\r\n 0\r\n 1\r\n 0\r\n 0\r\n 2\r\n 66\r\n 0\r\n 1200\r\n 0\r\n"
            " 2\r\n 27\r\n 64\r\n 0\r\n 0\r\n 0\r\n");

  // And the other way round.
  drives.write('A', "99CPCNF.TXM", kPrinterOnly);
  ScreenSection screen;
  screen.heading = 12;
  screen.width = 40;
  screen.mode = 2;
  ASSERT_EQ(save_screen_section("A:\\", screen), 0);
  written = drives.read('A', "99CPCNF.TXM");
  // The first 7 is the count of items and the second the first colour. Heading, width and mode are
  // the changed items; the rest are defaults, and the printer section follows unchanged.
  EXPECT_EQ(written,
            " 7\r\n 7\r\n 12\r\n 14\r\n 1\r\n 7\r\n 40\r\n 2\r\n" + kPrinterOnly.substr(4));
  ScreenPrinterFile file;
  ASSERT_EQ(read_screen_printer_file("A:\\", file), 0);
  ScreenSection back;
  ASSERT_TRUE(screen_section_of(file, back));
  EXPECT_EQ(back.heading, 12);
  EXPECT_EQ(back.width, 40);
  EXPECT_EQ(back.mode, 2);
}

// A missing file does not stop a save, although reading one gives an error. The section saved is
// written in full and the printer section becomes a bare count of 0.
TEST(ScreenPrinterFile, SavingWithoutAFileLeavesTheOtherSectionEmpty) {
  TempDrives drives;
  ASSERT_EQ(save_screen_section("A:\\", ScreenSection{}), 0);
  EXPECT_EQ(drives.read('A', "99CPCNF.TXM"),
            " 7\r\n 7\r\n 15\r\n 14\r\n 1\r\n 7\r\n 80\r\n 1\r\n 0\r\n");
}

TEST(ScreenPrinterFile, AFileThatCannotBeReadIsNotWrittenOver) {
  TempDrives drives;
  // The printer count promises more items than the file holds.
  const std::string short_file = " 0\r\n 16\r\nLaser\r\n 0\r\n";
  drives.write('A', "99CPCNF.TXM", short_file);
  ScreenPrinterFile file;
  EXPECT_EQ(read_screen_printer_file("A:\\", file), 62);
  // Saving one section needs the other one from the file, so the read error 62 comes back from the
  // save and the bytes on the drive stay as they were.
  EXPECT_EQ(save_screen_section("A:\\", ScreenSection{}), 62);
  EXPECT_EQ(drives.read('A', "99CPCNF.TXM"), short_file);

  // Constructing a second TempDrives makes its installation the one in use, so A: now means this
  // read-only drive. It holds no file, and the save fails with 70.
  TempDrives protected_drive("drive A = a kind=2 readonly\n");
  EXPECT_EQ(save_printer_section("A:\\", PrinterSection{}), 70);
}

// Two terminals saving at once, one its screen section, the other its
// printer section, over and over: each save reads and writes the file under
// the program drive's lock, so neither ever writes the other's section back
// as it was before the other's save.
TEST(ScreenPrinterFile, TwoTerminalsSavingAtOnceKeepEachOthersSection) {
  TempDrives drives;
  constexpr int kSaves = 40;
  // Reads the file afresh after a save. The process that calls this is the sole writer of the
  // screen section, so another heading means the other process wrote an older copy back.
  auto own_screen_kept = [](int heading) {
    ScreenPrinterFile file;
    ScreenSection screen;
    return read_screen_printer_file("A:\\", file) == 0 && screen_section_of(file, screen) &&
           screen.heading == heading;
  };
  auto own_printer_kept = [](const std::string& id_line) {
    ScreenPrinterFile file;
    PrinterSection printer;
    return read_screen_printer_file("A:\\", file) == 0 && printer_section_of(file, printer) &&
           printer.id_line == id_line;
  };
  // The drives are set up before the fork, so both processes work on the same directory.
  pid_t other = ::fork();
  ASSERT_GE(other, 0);
  // The child counts its failures itself and hands them over as its exit status. It leaves through
  // _exit, which skips destructors: that of TempDrives would delete the directory the parent is
  // still using.
  if (other == 0) {
    int lost = 0;
    for (int k = 0; k < kSaves; ++k) {
      ScreenSection screen;
      // Colours run from 0 to 15, as 16 is refused, so the heading is kept in range and still
      // differs from one save to the next.
      screen.heading = k % 16;
      if (save_screen_section("A:\\", screen) != 0 || !own_screen_kept(screen.heading)) ++lost;
    }
    ::_exit(lost == 0 ? 0 : 1);
  }
  int lost = 0;
  for (int k = 0; k < kSaves; ++k) {
    PrinterSection printer;
    printer.id_line = "Printer " + std::to_string(k);
    if (save_printer_section("A:\\", printer) != 0 || !own_printer_kept(printer.id_line)) ++lost;
  }
  int status = 0;
  // Waits for the child before any final check, so the file is at rest when it is read and the
  // directory is not removed under a running process.
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  EXPECT_EQ(lost, 0) << "printer sections lost";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "screen sections lost";
  // With both writers done, the file must hold the last save of each: heading 39 % 16 = 7 and
  // "Printer 39".
  EXPECT_TRUE(own_screen_kept((kSaves - 1) % 16));
  EXPECT_TRUE(own_printer_kept("Printer " + std::to_string(kSaves - 1)));
}

TEST(ScreenPrinterFile, ASectionWithAValueOutOfRangeIsNoConfiguration) {
  ScreenPrinterFile good;
  set_screen_section(good, ScreenSection{});
  PrinterSection printer;
  printer.controls = {1, 2};
  set_printer_section(good, printer);
  ScreenSection screen;
  // Shows that the unchanged file is accepted, so a refusal below can come from nothing but the
  // one item replaced.
  ASSERT_TRUE(screen_section_of(good, screen));
  ASSERT_TRUE(printer_section_of(good, printer));

  struct Case {
    const char* what;
    bool screen_section;
    // The place within its section, counted from 0 without the leading item count: 10 in the
    // printer section is the number of control characters and 11 the first of them.
    size_t item;
    std::string value;
  } cases[] = {
      {"colour 16", true, 1, " 16"},
      {"negative paper", true, 3, "-1"},
      {"width 60", true, 5, " 60"},
      {"mode 3", true, 6, " 3"},
      {"a colour that is no whole number", true, 0, " 7.5"},
      {"id line with a control character", false, 0, "Laser\x1b"},
      {"CR/LF option 3", false, 2, " 3"},
      {"printer type 1", false, 5, " 1"},
      {"10 lines per page", false, 6, " 10"},
      {"margin 41", false, 7, " 41"},
      {"baud rate 19200", false, 8, " 19200"},
      {"six control characters", false, 10, " 6"},
      {"control code 256", false, 11, " 256"},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, so that one bad value does not carry over into the next.
    ScreenPrinterFile file = good;
    auto& items = c.screen_section ? file.screen_items : file.printer_items;
    items[c.item] = c.value;
    if (c.screen_section)
      EXPECT_FALSE(screen_section_of(file, screen)) << c.what;
    else
      EXPECT_FALSE(printer_section_of(file, printer)) << c.what;
  }
  ScreenPrinterFile longer = good;
  longer.printer_items[0] = std::string(71, 'x');
  EXPECT_FALSE(printer_section_of(longer, printer)) << "an id line of 71 characters";
}

class SessionValues : public ::testing::Test {
 protected:
  // Called while session is being initialized, so it is static and touches only the segment passed
  // in. It maps the segment and returns it, which lets the mapping happen inside the initializer.
  static Segment& mapped(Segment& segment) {
    testing::map_scratch_segment(segment, "arbill-config");
    return segment;
  }
  SessionValues() {
    lay_out_session_block(session, parse_installation("", "/h"));
    session.allocate_record(kLinkRecordSize);
    session.allocate_record(ses::kSize);
  }
  // Must stay declared before session: members are initialized in the order of declaration and
  // destroyed in reverse, so the segment is there before the session and outlasts it.
  Segment segment;
  Session session{mapped(segment)};
};

TEST_F(SessionValues, ScreenValuesGoIntoTheSystemRecordAndTheirSessionCopies) {
  ScreenSection screen{2, 3, 4, 5, 6, 40, screen_mode::kBlackAndWhite};
  set_screen_values(session, screen);
  int system[] = {2, 3, 4, 5, 6, 40, 0};  // 40 columns black and white is mode 0
  for (int i = 0; i < 7; ++i) EXPECT_EQ(session.sys(sys::kLabelColour + i), system[i]) << i;
  // The first four colours have copies side by side in the session record. The inverse colour, the
  // width and the display mode are copied to places of their own, checked one by one below.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(session.ses(ses::kColourCopies + i), system[i]) << i;
  EXPECT_EQ(session.ses(ses::kInverseCopy), 6);
  EXPECT_EQ(session.ses(ses::kScreenWidth), 40);
  EXPECT_EQ(session.ses(ses::kDisplayModeCopy), 0);

  ScreenSection back = screen_values_of(session);
  EXPECT_EQ(back.heading, 3);
  EXPECT_EQ(back.mode, screen_mode::kBlackAndWhite);
  // The display mode joins width and colour in one number: 80 columns count 2 and colour adds 1,
  // giving 3, 2, 1 and 0. That is how screen_values_of can get black and white back from a stored
  // 0.
  EXPECT_EQ(display_mode_of(80, screen_mode::kColour), 3);
  EXPECT_EQ(display_mode_of(80, screen_mode::kBlackAndWhite), 2);
  EXPECT_EQ(display_mode_of(40, screen_mode::kColour), 1);
}

TEST_F(SessionValues, PrinterValuesRoundTripThroughTheSessionRecord) {
  PrinterSection printer;
  printer.id_line = "Office printer";
  printer.printer_value1 = 9;
  printer.crlf = 2;
  printer.top_of_form = 1;
  printer.line_advance = 1;
  printer.printer_type = 3;
  printer.lines_per_page = 199;
  printer.left_margin = 40;
  printer.baud_rate = 4800;
  printer.upper_case = 1;
  // The last control character is itself a 0, the value unused places hold, so the stored count of
  // 3 is what tells it from filler.
  printer.controls = {27, 69, 0};
  set_printer_values(session, printer);
  EXPECT_EQ(session.ses(ses::kPrinterIdLength), 14);
  // Read as a word, since 4800 does not fit in one byte.
  EXPECT_EQ(session.ses_word(ses::kBaudRate), 4800);
  EXPECT_EQ(session.ses(ses::kControlCount), 3);
  EXPECT_EQ(session.ses(ses::kControlCharacters + 3), 0) << "unused places hold 0";
  PrinterSection back = printer_values_of(session);
  EXPECT_EQ(back.id_line, "Office printer");
  EXPECT_EQ(back.printer_value1, 9);
  EXPECT_EQ(back.crlf, 2);
  EXPECT_EQ(back.top_of_form, 1);
  EXPECT_EQ(back.line_advance, 1);
  EXPECT_EQ(back.printer_type, 3);
  EXPECT_EQ(back.lines_per_page, 199);
  EXPECT_EQ(back.left_margin, 40);
  EXPECT_EQ(back.upper_case, 1);
  EXPECT_EQ(back.controls, (std::vector<int>{27, 69, 0}));

  // A shorter line leaves no trace of the longer one.
  printer.id_line = "HP";
  set_printer_values(session, printer);
  EXPECT_EQ(printer_values_of(session).id_line, "HP");
  // The shorter line is filled up with blanks, so the third and fourth characters are not the "fi"
  // of "Office printer".
  EXPECT_EQ(session.ses_text(ses::kPrinterId, 4), "HP  ");
}

}  // namespace
}  // namespace arbill
