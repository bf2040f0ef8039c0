/*
 * Pins down how the settings files and key scripts are read and written, to the byte, the return
 * code and the line named in an error. Paths such as C:A-ACME01.CNF go through drive letters, so
 * tests that touch files first create a TempDrives and keep it alive; it can also take
 * installation text for settings to be looked up later. The company and system config functions
 * return 0 on success and a nonzero code on failure, whereas the installation and key script
 * parsers take a string and throw. Round trips write a config, then read it into a fresh object.
 */
#include <gtest/gtest.h>

#include "config/company_config.hpp"
#include "config/config_text.hpp"
#include "config/system_config.hpp"
#include "cp437.hpp"
#include "installation.hpp"
#include "key_script.hpp"
#include "temp_drives.hpp"

namespace arbill {
namespace {

using testing::TempDrives;

// A company line holds up to three parts parted by character 0x14. Without any separator the whole
// line is the name and the password becomes the marker passed in. A password found in the line
// comes back exactly as stored. In new cases, break the literal after \x14 if a hex digit follows,
// since the escape would swallow it.
TEST(CompanyLine, Splits) {
  struct {
    const char* name;
    std::string line;
    const char* company, *password, *extra;
  } cases[] = {
      {"NoSeparator", "ACME SUPPLY", "ACME SUPPLY", "KEMPLO", ""},
      {"Full", std::string("ACME\x14") + "@CJHJM\x14" + "        ", "ACME", "@CJHJM", "        "},
      {"NoSecondSeparator", std::string("ACME\x14PASSWD"), "ACME", "PASSWD", ""},
      {"EmptyName", std::string("\x14KEMPLO\x14        "), "", "KEMPLO", "        "},
  };
  for (const auto& c : cases) {
    CompanyConfig config;
    split_company_line(c.line, "KEMPLO", config);
    EXPECT_EQ(config.name, c.company) << c.name;
    EXPECT_EQ(config.password, c.password) << c.name;
    EXPECT_EQ(config.extra, c.extra) << c.name;
  }
}

TEST(CompanyConfig, NoPasswordMarkerIsASetting) {
  // Must stay in scope although nothing else uses it: no_password_marker() takes no argument and
  // finds OPENUP through the text given here.
  TempDrives drives("drive A = a kind=2\nno_password_marker = OPENUP\n");
  CompanyConfig config;
  split_company_line("ACME", no_password_marker(), config);
  EXPECT_EQ(config.password, "OPENUP");
  EXPECT_TRUE(accepts_any_password(config));
  config.password = "openup";  // compared in capitals
  EXPECT_TRUE(accepts_any_password(config));
  // KEMPLO is the marker of the default installation, but with OPENUP configured it counts as an
  // ordinary password.
  config.password = "KEMPLO";
  EXPECT_FALSE(accepts_any_password(config));
}

TEST(CompanyConfig, RoundTripAndNewCompanyText) {
  TempDrives drives;
  CompanyConfig config = new_company_config("KEMPLO");
  ASSERT_EQ(write_company_config("C:A-ACME01.CNF", config), 0);
  // A new company has an empty name, so the line starts with the separator. Four empty lines
  // follow, then 19 numbers and three zeros, 27 lines in all.
  std::string expected = std::string("\x14KEMPLO\x14        \r\n") + "\r\n\r\n\r\n\r\n";
  for (int n = 0; n < 19; ++n) {
    // Positions count from 0. At n = 11 the line is a space, 30 and CR LF; the space stands where
    // a minus sign would go.
    int value = n == 4 ? 1 : n == 11 ? 30 : n == 12 ? 60 : n == 13 ? 90 : n == 14 ? 12 : 0;
    expected += " " + std::to_string(value) + "\r\n";
  }
  expected += " 0\r\n 0\r\n 0\r\n";
  EXPECT_EQ(drives.read('C', "A-ACME01.CNF"), expected);

  config.name = "Acme Supply";
  config.password = scramble_password("secret");
  // The empty second text must still take up a line of its own, or Springfield would come back one
  // place too early.
  config.texts = {"1 Main St", "", "Springfield", "555-1234"};
  config.numbers[5] = 1100;
  config.doubles[1] = 500;
  // Writes over the file from the first half, so stale contents would show up as an empty name
  // below.
  ASSERT_EQ(write_company_config("C:A-ACME01.CNF", config), 0);
  CompanyConfig back;
  ASSERT_EQ(read_company_config("C:A-ACME01.CNF", back), 0);
  EXPECT_EQ(back.name, "Acme Supply");
  EXPECT_EQ(back.password, config.password);
  EXPECT_EQ(back.texts, config.texts);
  EXPECT_EQ(back.numbers, config.numbers);
  EXPECT_EQ(back.doubles, config.doubles);
  CompanyConfig missing;
  EXPECT_EQ(read_company_config("C:A-NONE01.CNF", missing), 53);
}

TEST(Password, Scrambling) {
  // Capitals first, then each character lowered by its position.
  EXPECT_EQ(scramble_password("abc"), std::string({'A' - 1, 'B' - 2, 'C' - 3}));
  // Positions count from 1: K-1, E-2, M-3, P-4, L-5, O-6 gives JCJLGI. K and M both end up as J,
  // so the result depends on place as well as letter.
  EXPECT_EQ(scramble_password("KEMPLO"), std::string({'K' - 1, 'E' - 2, 'M' - 3, 'P' - 4, 'L' - 5, 'O' - 6}));
  EXPECT_EQ(scramble_password(""), "");
}

TEST(SystemConfig, DefaultRoundTripsAndItemsReadAlone) {
  TempDrives drives;
  SystemConfig config = default_system_config();
  config.extra_texts = {"one", "two"};
  std::string text;
  // The lines come without endings, so CR LF is added here before the text goes to disk.
  for (const auto& line : system_config_lines(config)) text += line + "\r\n";
  drives.write('A', "02SYCNF.TXM", text);
  SystemConfig back;
  ASSERT_EQ(read_system_config("A:\\", back), 0);
  EXPECT_EQ(back.title, config.title);
  EXPECT_EQ(back.extra_texts, config.extra_texts);
  EXPECT_EQ(back.version_note, config.version_note);
  EXPECT_EQ(back.numbers, config.numbers);
  // The next two readers each fetch a single item from the same file, without filling a
  // SystemConfig.
  int diskette = 0;
  ASSERT_EQ(read_installed_diskette("A:\\", diskette), 0);
  EXPECT_EQ(diskette, 1);
  std::string edition;
  ASSERT_EQ(read_edition_name("A:\\", edition), 0);
  EXPECT_EQ(edition, "Accounts Receivable and Billing Edition");
  // Only three lines, so the text ends before the reader has all its items and it returns 62. What
  // is left in back after that is not checked.
  drives.write('A', "02SYCNF.TXM", "1\r\n\r\ntitle\r\n");
  EXPECT_EQ(read_system_config("A:\\", back), 62);
}

// The name is cut before " and " in the first case and before " Edition" in the second; a name
// with neither stays whole.
TEST(SystemConfig, TitleWord) {
  EXPECT_EQ(title_word("Accounts Receivable and Billing Edition"), "Accounts Receivable");
  EXPECT_EQ(title_word("Billing Edition"), "Billing");
  EXPECT_EQ(title_word("Receivables"), "Receivables");
}

TEST(NumberItems, Format) {
  EXPECT_EQ(number_item(0), " 0");
  EXPECT_EQ(number_item(770101), " 770101");
  EXPECT_EQ(number_item(-1), "-1");
  EXPECT_EQ(number_item(1.5), " 1.5");
  // Negative zero equals zero but carries a sign bit, which must not reach the file as "-0".
  EXPECT_EQ(number_item(-0.0), " 0");
  EXPECT_EQ(number_item(0.25), " 0.25");
  // Needs 17 significant digits to tell from 1, so it is rounded away. The 12 digits of
  // 123456789.125 below must survive.
  EXPECT_EQ(number_item(1.0000000000000002), " 1");
  // Neither a large nor a small value is written with an exponent, which
  // the readers would take for damage.
  for (double value : {1e20, -1e20, 0.00001, 123456789.125}) {
    double read = 0;
    // decimal_item reports through its result whether it accepted the text, so an exponent would
    // fail here before the values are compared.
    EXPECT_TRUE(decimal_item(number_item(value), read)) << number_item(value);
    EXPECT_EQ(read, value) << number_item(value);
  }
  EXPECT_EQ(item_number(" 770101"), 770101);
  EXPECT_EQ(item_number("-1"), -1);
}

TEST(Installation, ParsesEveryKey) {
  Installation parsed = parse_installation(
      "program_drive = B   # comment\n"
      "drive B = disks/b kind=1 capacity=368640\n"
      "drive D = /abs/d kind=1 readonly\n"
      "drive E = disks/e kind=1 notready\n"
      "\n# a comment line\n"
      "program_media = 1\nshared_data = 1\nos_version = 2.10\nscreen_width = 40\n"
      "display_mode = 1\ncolors = 1 2 3 4 5\nkey_name = RETURN\nkey_prefix = PF\n"
      "printer_parallel = |lp\nprinter_serial = /dev/ttyS0\n",
      "/home/x");
  EXPECT_EQ(parsed.program_drive, 'B');
  // Exactly the three drives given: the default installation's drive C is not merged in. ASSERT
  // stops the test before the lookups below are dereferenced.
  ASSERT_EQ(parsed.drives.size(), 3u);
  // A relative directory is joined to the base passed as second argument; the absolute one of
  // drive D is left alone.
  EXPECT_EQ(parsed.drive('B')->directory, "/home/x/disks/b");
  EXPECT_EQ(*parsed.drive('B')->capacity, 368640u);
  EXPECT_EQ(parsed.drive('D')->directory, "/abs/d");
  EXPECT_TRUE(parsed.drive('D')->readonly);
  EXPECT_TRUE(parsed.drive('E')->notready);
  EXPECT_EQ(parsed.program_media, 1);
  EXPECT_EQ(parsed.shared_data, 1);
  EXPECT_EQ(parsed.os_major, 2);
  // The version is two whole numbers around the dot. Read as a decimal, 2.10 would lose its zero
  // and give minor version 1.
  EXPECT_EQ(parsed.os_minor, 10);
  EXPECT_EQ(parsed.screen_width, 40);
  EXPECT_EQ(parsed.colors, (std::array<int, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(parsed.key_name, "RETURN");
  EXPECT_EQ(parsed.key_prefix, "PF");
  EXPECT_EQ(parsed.printer_target(parsed.printer_parallel), "|lp");
  EXPECT_EQ(parsed.printer_target(parsed.printer_serial), "/dev/ttyS0");
}

TEST(Installation, DefaultsAndErrorsNameTheLine) {
  Installation defaults = parse_installation(default_installation_text(), "/h");
  EXPECT_EQ(defaults.program_drive, 'A');
  EXPECT_EQ(defaults.drive('C')->kind, 2);
  EXPECT_EQ(defaults.no_password_marker, "KEMPLO");
  struct {
    const char* text;
    const char* message;
  } errors[] = {
      {"program_drive = A\nbogus = 1\n", "line 2: unknown key 'bogus'"},
      {"screen_width = 60\n", "line 1: screen_width must be 40 or 80"},
      {"\n\nno equals sign\n", "line 3: expected 'key = value'"},
      {"drive A = a kind=x\n", "line 1: kind must be 1 (diskette) or 2 (fixed disk)"},
      {"drive A = a wobbly\n", "line 1: unknown drive option 'wobbly'"},
      {"drive A = a\ndrive A = b\n", "line 2: drive A given twice"},
      {"key_prefix = TOOLONG\n", "line 1: key_prefix may hold at most 5 characters"},
      {"program_drive = Q\ndrive A = a\n", "the program drive Q has no drive line"},
  };
  for (const auto& c : errors) {
    try {
      parse_installation(c.text, "/h");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const InstallationError& error) {
      // Searches within the message, so wording around the expected part may change freely.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST(KeyScript, Syntax) {
  std::vector<int> items = parse_key_script(
      "// a comment line\nab{ENTER}\r\n{F1}{F10}{BS}{ESC}{LBRACE}}{SNAP}\n  x\n");
  // Comment lines and line breaks type nothing, but leading blanks do, hence the two spaces before
  // x. F1 to F10 become 0 and then 58 plus the key's number. A closing brace outside a key name
  // types itself.
  EXPECT_EQ(items, (std::vector<int>{'a', 'b', 13, 0, 59, 0, 68, 8, 27, '{', '}', kSnapItem, ' ',
                                     ' ', 'x'}));
  // Key names are case-sensitive, and an unclosed brace is an error rather than literal text.
  EXPECT_THROW(parse_key_script("{F11}"), KeyScriptError);
  EXPECT_THROW(parse_key_script("ok\n{ENTER"), KeyScriptError);
  EXPECT_THROW(parse_key_script("{enter}"), KeyScriptError);
}

// The keys the report viewer and the list of customers move with arrive as
// the PC's extended keys: code 0, then the key's scan code.
TEST(KeyScript, NavigationKeysAreExtendedKeysOfTheirScanCodes) {
  struct {
    const char* name;
    int scan_code;
  } cases[] = {{"{HOME}", 71},  {"{UP}", 72},  {"{PGUP}", 73}, {"{LEFT}", 75},
               {"{RIGHT}", 77}, {"{END}", 79}, {"{DOWN}", 80}, {"{PGDN}", 81}};
  for (const auto& c : cases)
    EXPECT_EQ(parse_key_script(c.name), (std::vector<int>{0, c.scan_code})) << c.name;
  // Names must match exactly; a longer spelling of {PGUP} is not accepted.
  EXPECT_THROW(parse_key_script("{PAGEUP}"), KeyScriptError);
}

// A script is UTF-8 text: a letter beyond ASCII types its code page 437
// code, one the code page does not hold a key the console refuses, and
// bytes that are not UTF-8 are refused with their line.
TEST(KeyScript, LettersBeyondAscii) {
  // Each character makes one item however many bytes it takes, and one outside the code page does
  // not end the script: x still follows. The compiler must encode plain literals as UTF-8 for this
  // to hold.
  EXPECT_EQ(parse_key_script("é£ß\u00a0€😀x"),
            (std::vector<int>{130, 156, 225, 255, kNotInCodePage, kNotInCodePage, 'x'}));
  // The bad bytes always sit on the second line, to match the message below. The last three are
  // well formed by bit pattern but forbidden by value: C0 AF would give 2F, ED A0 80 gives D800,
  // and F4 90 80 80 gives 110000, one past the limit.
  struct Case {
    const char* what;
    std::string text;
  } refused[] = {
      {"Latin-1 e acute", "ok\nCaf\xE9"},
      {"cut short", "ok\nab\xC3"},
      {"a lone continuation byte", "ok\n\xA9"},
      {"an overlong slash", "ok\n\xC0\xAF"},
      {"a surrogate", "ok\n\xED\xA0\x80"},
      {"past U+10FFFF", "ok\n\xF4\x90\x80\x80"},
  };
  for (const auto& c : refused) {
    try {
      parse_key_script(c.text);
      ADD_FAILURE() << "accepted: " << c.what;
    } catch (const KeyScriptError& error) {
      EXPECT_STREQ(error.what(), "key script line 2: not UTF-8 text") << c.what;
    }
  }
}

// Every character of the code page beyond ASCII is typed as its code;
// ASCII is itself.
TEST(CodePage, TypedCharactersAreTheirCodes) {
  // The counter is an int because a uint8_t could never reach 256 and the loop would not end.
  // Getting every code back also proves that no two codes share a character.
  for (int code = 128; code < 256; ++code)
    EXPECT_EQ(cp437_of(cp437_to_unicode(static_cast<uint8_t>(code))), code) << code;
  EXPECT_EQ(cp437_of(U'A'), 'A');
  EXPECT_EQ(cp437_of(U'~'), '~');
  EXPECT_EQ(cp437_of(U'\u20AC'), -1);  // the euro sign
  EXPECT_EQ(cp437_of(U'\u0151'), -1);  // o with double acute
}

}  // namespace
}  // namespace arbill
