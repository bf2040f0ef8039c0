// Every value of arbill.conf is checked for its range where it is read.
#include <gtest/gtest.h>

#include "installation.hpp"

namespace arbill {
namespace {

// Folds both outcomes into one string, so that a single table can check them. None of the message
// fragments below occurs in "accepted", so a text that is wrongly let through fails its row. An
// exception of another type is not caught here and fails the whole test.
std::string error_of(const std::string& text) {
  try {
    // The parsed installation is dropped, since only whether the call throws, and with what
    // message, matters here.
    parse_installation(text, "/h");
  } catch (const InstallationError& error) {
    return error.what();
  }
  return "accepted";
}

TEST(InstallationValues, OutOfRangeValuesNameTheLineAndTheValue) {
  const std::string drives = "drive A = a kind=2\n";
  // The capacity rows straddle two limits: 9223372036854775808 is one past the largest signed
  // 64-bit number, and 18446744073709551616 is one past the largest unsigned one, so it must be
  // refused rather than wrap to 0. The sheet rows are just too big: 3 labels of 72 mm make 216 mm
  // against the 215.9 mm of letter, and 11 of 27.1 mm make 298.1 mm against the 297 mm of A4.
  struct {
    std::string text;
    // A fragment that must occur somewhere in the error, not the whole of it. One row of a group
    // usually carries the line number and full wording, the others just the part that differs.
    const char* message;
  } cases[] = {
      {"drive A = a capacity=-5\n",
       "line 1: capacity must be a whole number from 1 to 9223372036854775807, got '-5'"},
      {"drive A = a capacity=18446744073709551616\n", "got '18446744073709551616'"},
      {"drive A = a capacity=9223372036854775808\n", "got '9223372036854775808'"},
      {"drive A = a capacity=0\n", "capacity must be a whole number from 1 to"},
      {"drive A = a capacity=1e6\n", "got '1e6'"},
      {"drive A = a capacity=\n", "got ''"},
      {"drive A = a kind=9\n", "line 1: kind must be 1 (diskette) or 2 (fixed disk), got '9'"},
      {"drive A = a kind=0\n", "got '0'"},
      {"drive A = a kind=+1\n", "got '+1'"},
      {"drive A = a kind=1 kind=2\n", "line 1: drive A: kind given twice"},
      {"drive A = a capacity=1024 capacity=2048\n", "drive A: capacity given twice"},
      {"drive a = a\n", "line 1: the drive must be a drive letter A-Z, got 'a'"},
      {"drive AB = a\n", "got 'AB'"},
      {drives + "drive A = b\n", "line 2: drive A given twice"},
      {drives + "program_drive = 1\n", "line 2: program_drive must be a drive letter A-Z, got '1'"},
      {drives + "program_media = 7\n",
       "line 2: program_media must be 1 (exchangeable diskettes) or 2 (always reachable), got '7'"},
      {drives + "program_media = 0\n", "got '0'"},
      {drives + "shared_data = 5\n", "line 2: shared_data must be 0 or 1, got '5'"},
      {drives + "shared_data = -1\n", "got '-1'"},
      {drives + "shared_data = 1 1\n", "got '1 1'"},
      {drives + "screen_width = 60\n", "line 2: screen_width must be 40 or 80, got '60'"},
      {drives + "display_mode = 4\n", "line 2: display_mode must be 3, 2, 1, 0 or 7, got '4'"},
      {drives + "display_mode = 3.0\n", "got '3.0'"},
      {drives + "os_version = 256.00\n",
       "line 2: os_version must be a version from 0.00 to 255.99 such as 3.30, got '256.00'"},
      {drives + "os_version = 3.300\n", "got '3.300'"},
      {drives + "os_version = 3.\n", "got '3.'"},
      {drives + "os_version = -3.30\n", "got '-3.30'"},
      {drives + "os_version = 3.3a\n", "got '3.3a'"},
      {drives + "colors = 7 15 14 1\n", "line 2: colors takes five numbers"},
      {drives + "colors = 32 15 14 1 7\n",
       "line 2: the label colour must be a whole number from 0 to 31, got '32'"},
      {drives + "colors = 7 15 14 16 7\n", "the paper colour must be a whole number from 0 to 15"},
      {drives + "colors = 7 15 14 1 16\n",
       "the inverse colour must be a whole number from 0 to 15"},
      {drives + "colors = 7 15 x 1 7\n", "the data colour must be a whole number"},
      {drives + "key_name = PRESS-ENTER!\n",
       "line 2: key_name may hold at most 11 characters, got 'PRESS-ENTER!'"},
      {drives + "key_name = \xc3\x89NTER\n", "key_name may hold printable ASCII characters only"},
      {drives + "key_prefix = TOOLONG\n", "key_prefix may hold at most 5 characters"},
      {drives + "no_password_marker = SEVENXX\n",
       "no_password_marker may hold at most 6 characters"},
      {drives + "printer_parallel =\n", "line 2: printer_parallel is missing its value"},
      {drives + "pdf_paper = legal\n", "line 2: pdf_paper must be letter or a4, got 'legal'"},
      {drives + "pdf_labels = 3x10\n", "line 2: pdf_labels takes COLUMNSxROWS WIDTHxHEIGHT"},
      {drives + "pdf_labels = 3 10 66.7 25.4\n", "pdf_labels takes COLUMNSxROWS"},
      {drives + "pdf_labels = 0x10 66.7x25.4\n",
       "the labels across must be a whole number from 1 to 10, got '0'"},
      {drives + "pdf_labels = 3x41 66.7x25.4\n", "the labels down must be a whole number from 1"},
      {drives + "pdf_labels = 3x10 66.755x25.4\n",
       "the label width must be millimetres such as 66.7, got '66.755'"},
      {drives + "pdf_labels = 3x10 66,7x25.4\n", "got '66,7'"},
      {drives + "pdf_labels = 3x10 66.7x4\n", "the label height must be at least 5 millimetres"},
      {drives + "pdf_labels = 3x10 72x25.4\n", "the pdf_labels do not fit on the pdf_paper"},
      {drives + "pdf_paper = a4\npdf_labels = 3x11 66.7x27.1\n", "do not fit on the pdf_paper"},
      {drives + "screen_width = 80\n\nscreen_width = 40\n",
       "line 4: screen_width given twice (first on line 2)"},
  };
  for (const auto& c : cases) {
    std::string error = error_of(c.text);
    // An expectation rather than an assertion, so the remaining rows still run after a failure.
    // The input and the actual error are printed because the loop gives rows no names.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
  }
}

// The counterpart of the refusals above: values that sit exactly on a limit. PRESS-ENTER has the
// full 11 characters and ALT-F the full 5. The first colour may be 31 where 32 is refused, and the
// last two stop at 15.
TEST(InstallationValues, TheEdgesOfEachRangeAreAccepted) {
  Installation parsed = parse_installation(
      "drive A = a kind=2 capacity=1\n"
      "drive Z = z kind=1 capacity=9223372036854775807\n"
      "program_drive = Z\nprogram_media = 1\nshared_data = 0\nos_version = 255.99\n"
      "display_mode = 7\ncolors = 31 0 31 15 0\nkey_name = PRESS-ENTER\nkey_prefix = ALT-F\n",
      "/h");
  EXPECT_EQ(*parsed.drive('A')->capacity, 1u);
  EXPECT_EQ(*parsed.drive('Z')->capacity, 9223372036854775807u);
  EXPECT_EQ(parsed.drive('Z')->kind, 1);
  EXPECT_EQ(parsed.program_drive, 'Z');
  EXPECT_EQ(parsed.os_major, 255);
  EXPECT_EQ(parsed.os_minor, 99);
  EXPECT_EQ(parsed.display_mode, 7);
  EXPECT_EQ(parsed.colors, (std::array<int, 5>{31, 0, 31, 15, 0}));
  EXPECT_EQ(parsed.key_name, "PRESS-ENTER");
  // The text above sets neither pdf_paper nor pdf_labels, so this line and the next see what the
  // parser fills in by itself.
  EXPECT_EQ(parsed.pdf_paper, print_stream::Paper::kLetter) << "the default";
  // Just the product is compared, so another default grid that also makes 30 labels would pass.
  EXPECT_EQ(parsed.pdf_labels.columns * parsed.pdf_labels.rows, 30) << "the default";

  // A4 holds three labels of 70 mm across, edge to edge, and eight of
  // 37.1 mm down; a sheet may be one label of 5 mm.
  Installation a4 =
      parse_installation("drive A = a\npdf_paper = a4\npdf_labels = 3x8 70x37.1\n", "/h");
  // Three times 70 is exactly the 210 mm width of A4, so the fit check has to admit equality.
  // Eight times 37.1 is 296.8, which leaves 0.2 mm of the 297 mm height.
  EXPECT_EQ(a4.pdf_paper, print_stream::Paper::kA4);
  EXPECT_EQ(a4.pdf_labels.columns, 3);
  EXPECT_EQ(a4.pdf_labels.rows, 8);
  EXPECT_DOUBLE_EQ(a4.pdf_labels.width_mm, 70);
  EXPECT_DOUBLE_EQ(a4.pdf_labels.height_mm, 37.1);
  // 5 mm is the smallest height taken; the table above refuses 4.
  EXPECT_DOUBLE_EQ(
      parse_installation("drive A = a\npdf_labels = 1x1 5x5\n", "/h").pdf_labels.width_mm, 5);

  // A version without its minor part, or with one digit of it.
  struct {
    const char* version;
    // The minor part counts hundredths, so a single digit stands for tens: "3.3" gives 30, the
    // same as "3.30", while "10.01" gives 1. A missing part gives 0.
    int major, minor;
  } versions[] = {{"3", 3, 0}, {"3.3", 3, 30}, {"0.00", 0, 0}, {"10.01", 10, 1}};
  for (const auto& v : versions) {
    Installation read =
        parse_installation(std::string("drive A = a\nos_version = ") + v.version + "\n", "/h");
    EXPECT_EQ(read.os_major, v.major) << v.version;
    EXPECT_EQ(read.os_minor, v.minor) << v.version;
  }
}

}  // namespace
}  // namespace arbill
