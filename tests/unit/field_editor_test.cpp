/*
 * Types scripted keys into the screen's input fields and compares what comes back and what stays
 * on the screen. Keys go into a FakeConsole, a Ui reads them while drawing on a screen in memory,
 * and the tests look at the FieldResult, the bell count and the rows. Cursor position and key
 * mappings belong to the Ui, so they are set before a field is read. The later tests cover the
 * plain numeric reading, the message line, the key labels and centring on the same screen.
 */
#include <gtest/gtest.h>

#include "fake_console.hpp"

namespace arbill {
namespace {

using testing::FakeScreen;

// One field entry from first key to last. The value is in cents for number fields: "12.5" gives
// 1250 because of its point, while "1250" without one gives 1250 as it stands. Bells count the
// refused keys, so a key dropped in silence fails the case.
struct FieldCase {
  const char* name;
  int type;
  int width;
  const char* keys;
  int exit;
  const char* text;
  double value;
  int bells;
};

class FieldEntry : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldEntry, EndsWithTextValueAndExitCode) {
  const FieldCase& c = GetParam();
  FakeScreen fake;
  // Maps a function key to an action. On an empty field action 1 ends with exit 4 and action 4
  // with exit 7. Action 7 is the credit key, which needs a typed number and negates its value
  // without changing the text. F2 stays unmapped so that a case can show it ringing.
  fake.ui.map_key(1, 1);
  fake.ui.map_key(3, 4);
  fake.ui.map_key(5, 7);
  fake.console.type(c.keys);
  fake.ui.locate(3, 10);
  FieldResult result = fake.ui.field(c.type, c.width);
  EXPECT_EQ(result.exit, c.exit);
  EXPECT_EQ(result.text, c.text);
  EXPECT_EQ(result.value, c.value);
  EXPECT_EQ(fake.console.bells, c.bells);
  // Leftover keys mean the field ended too early, which exit code and text alone might not show.
  EXPECT_TRUE(fake.console.keys.empty()) << "keys left over";
}

// Case names become test names, so they must be unique and made of letters, digits or underscores.
// In "12-3-." the 3, the second minus and the point each ring, as nothing may follow a trailing
// minus. The literal with \x81 is split before "ber" because b and e are hex digits and would be
// taken into the byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldEntry,
    ::testing::Values(
        FieldCase{"PointGivesCents", field::kNumber, 12, "12.5{ENTER}", 1, "12.5", 1250, 0},
        FieldCase{"DigitsAreCents", field::kNumber, 12, "1250{ENTER}", 1, "1250", 1250, 0},
        FieldCase{"FourthDecimalRefused", field::kNumber, 12, "1.2345{ENTER}", 1, "1.234", 123, 1},
        FieldCase{"TrailingMinus", field::kNumber, 12, "125-{ENTER}", 1, "125-", -125, 0},
        FieldCase{"LeadingMinus", field::kNumber, 12, "-125{ENTER}", 1, "-125", -125, 0},
        FieldCase{"NothingAfterTrailingMinus", field::kNumber, 12, "12-3-.{ENTER}", 1, "12-", -12, 3},
        FieldCase{"SecondPointRefused", field::kNumber, 12, "1..5{ENTER}", 1, "1.5", 150, 1},
        FieldCase{"NegativeDecimal", field::kNumber, 12, "-12.5{ENTER}", 1, "-12.5", -1250, 0},
        FieldCase{"MinusZeroIsZero", field::kNumber, 12, "0-{ENTER}", 1, "0-", 0, 0},
        FieldCase{"LettersRefusedInNumbers", field::kNumber, 12, "1a2{ENTER}", 1, "12", 12, 1},
        FieldCase{"DigitsOnly", field::kDigits, 4, "1-2.3{ENTER}", 1, "123", 123, 2},
        FieldCase{"FullFieldRings", field::kDigits, 2, "123{ENTER}", 1, "12", 12, 1},
        FieldCase{"TextTakesAnything", field::kText, 10, "a-b c{ENTER}", 1, "a-b c", 0, 0},
        FieldCase{"TextNumericReadingStopsAtE", field::kText, 10, "1E5{ENTER}", 1, "1E5", 1, 0},
        FieldCase{"LowerEToo", field::kText, 10, "2e3{ENTER}", 1, "2e3", 2, 0},
        FieldCase{"BracketsRing", field::kText, 10, "a[b{ENTER}", 1, "ab", 0, 1},
        FieldCase{"PlusFinishes", field::kText, 10, "ab+", 1, "ab", 0, 0},
        FieldCase{"YesNoUpperCases", field::kYesNo, 1, "y{ENTER}", 1, "Y", 0, 0},
        FieldCase{"YesNoRefusesOtherLetters", field::kYesNo, 1, "xn{ENTER}", 1, "N", 0, 1},
        FieldCase{"EmptyEnter", field::kText, 5, "{ENTER}", 2, "", 0, 0},
        FieldCase{"SingleBlank", field::kText, 5, " {ENTER}", 6, " ", 0, 0},
        FieldCase{"BackOverOnlyCharacterThenBack", field::kText, 5, "a{BS}{BS}", 3, "", 0, 0},
        FieldCase{"BackspaceClearsMinusState", field::kNumber, 9, "-{BS}5-{ENTER}", 1, "5-", -5, 0},
        FieldCase{"BackspaceOverPointAllowsAnother", field::kNumber, 9, "1.{BS}.25{ENTER}", 1, "1.25", 125, 0},
        FieldCase{"ActionOneOnEmptyField", field::kText, 5, "{F1}", 4, "", 0, 0},
        FieldCase{"ActionOnNonEmptyFieldRings", field::kText, 5, "a{F1}{ENTER}", 1, "a", 0, 1},
        FieldCase{"ActionFourIsExitSeven", field::kText, 5, "{F3}", 7, "", 0, 0},
        FieldCase{"UnmappedFunctionKeyRings", field::kText, 5, "{F2}{ENTER}", 2, "", 0, 1},
        FieldCase{"CreditKeyNegates", field::kNumber, 9, "12.5{F5}", 1, "12.5", -1250, 0},
        FieldCase{"CreditKeyOnEmptyRings", field::kNumber, 9, "{F5}3{ENTER}", 1, "3", 3, 1},
        // Letters of the code page beyond ASCII, typed in UTF-8, are its bytes.
        FieldCase{"TextTakesCodePageLetters", field::kText, 12, "Café über{ENTER}", 1,
                  "Caf\x82 \x81" "ber", 0, 0},
        FieldCase{"SecretTakesThemToo", field::kSecret, 6, "añ{ENTER}", 1, "a\xA4", 0, 0},
        FieldCase{"OutsideTheCodePageRings", field::kText, 5, "a€b{ENTER}", 1, "ab", 0, 1},
        FieldCase{"TildeAndBracesStillRing", field::kText, 5, "a~{LBRACE}|}{ENTER}", 1, "a", 0, 4},
        FieldCase{"CodePageLetterRefusedInDigits", field::kDigits, 4, "1é2{ENTER}", 1, "12", 12, 1},
        FieldCase{"CodePageLetterRefusedInNumbers", field::kNumber, 6, "1ü{ENTER}", 1, "1", 1, 1},
        FieldCase{"CodePageLetterRefusedInYesNo", field::kYesNo, 1, "éY{ENTER}", 1, "Y", 0, 1}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

// The result carries the real text while the screen shows an X for each character.
TEST(FieldEntryScreen, SecretFieldShowsX) {
  FakeScreen fake;
  fake.console.type("abc{ENTER}");
  fake.ui.locate(2, 5);
  FieldResult result = fake.ui.field(field::kSecret, 6);
  EXPECT_EQ(result.text, "abc");
  EXPECT_EQ(fake.row(2).substr(5, 6), "XXX   ");
}

// The field is five columns wide, so the first key clears five columns of the seven-letter text
// and leaves its last two, "XT".
TEST(FieldEntryScreen, FirstKeyBlanksTheOldContents) {
  FakeScreen fake;
  fake.ui.print_at(4, 0, "OLDTEXT");
  fake.console.type("z{ENTER}");
  fake.ui.locate(4, 0);
  fake.ui.field(field::kText, 5);
  EXPECT_EQ(fake.row(4).substr(0, 7), "z    XT");
}

TEST(FieldEntryScreen, FirstKeyBlanksAllOfAValueShownWiderThanTheField) {
  FakeScreen fake;
  fake.ui.print_at(8, 59, "$           .00 |");
  fake.console.type("12345{ENTER}");
  // The value shown is wider than the 12 columns that can be typed in. Clearing 12 from column 60
  // would leave the "00" at columns 72 and 73; clearing 15 reaches column 74 and stops just before
  // the bar at 75.
  FieldResult result = fake.ui.field_over_at(8, 60, field::kNumber, 12, 15);
  EXPECT_EQ(result.value, 12345);
  EXPECT_EQ(fake.row(8).substr(59, 17), "$12345          |");
}

TEST(FieldEntryScreen, BackspaceErasesOnScreen) {
  FakeScreen fake;
  fake.console.type("abc{BS}{ENTER}");
  fake.ui.locate(1, 0);
  fake.ui.field(field::kText, 5);
  EXPECT_EQ(fake.row(1).substr(0, 3), "ab ");
}

TEST(FieldWithDefault, EnterKeepsTheDefaultAndItsValue) {
  FakeScreen fake;
  fake.console.type("{ENTER}");
  fake.ui.locate(0, 0);
  FieldResult result = fake.ui.field_default(field::kNumber, 8, "12.50");
  // The exit code says that nothing was typed, even though text and value are filled from the
  // default. A caller that takes this code for an empty field would lose the default.
  EXPECT_EQ(result.exit, exit_code::kEmpty);
  EXPECT_EQ(result.text, "12.50");
  EXPECT_EQ(result.value, 1250);
  EXPECT_EQ(fake.row(0).substr(0, 8), "12.50   ");
}

// The first typed character clears the whole default, so "7" does not become "7CME01".
TEST(FieldWithDefault, TypingReplacesTheDefault) {
  FakeScreen fake;
  fake.console.type("7{ENTER}");
  fake.ui.locate(0, 0);
  FieldResult result = fake.ui.field_default(field::kText, 8, "ACME01");
  EXPECT_EQ(result.exit, exit_code::kEntered);
  EXPECT_EQ(result.text, "7");
  EXPECT_EQ(fake.row(0).substr(0, 8), "7       ");
}

// This reading does not scale to cents: 12.5 stays 12.5. It stops at the first character that does
// not fit, E included, and ignores a trailing minus, so "7-" is 7 here although a number field
// gives -125 for "125-".
TEST(NumericReading, Table) {
  struct {
    const char* text;
    double value;
  } cases[] = {{"1250", 1250}, {"12.5", 12.5}, {"-3", -3}, {"  42", 42}, {"1E5", 1},
               {"2e3", 2},     {"", 0},        {"abc", 0}, {"7-", 7},    {"-", 0},
               {"+8", 8},      {".5", 0.5}};
  for (const auto& c : cases) EXPECT_EQ(numeric_value(c.text), c.value) << c.text;
}

TEST(MessageLine, CentredWithErrorWordingAndWaitsForAKey) {
  FakeScreen fake;
  // The labels are drawn first so that the message has something on row 24 to put back.
  fake.ui.key_labels(label_set::kEndFlush);
  fake.console.type("{F5}");  // an extended key is read whole
  fake.ui.message("Invalid Company Code");  // 20 characters
  EXPECT_EQ(fake.console.bells, 1);
  EXPECT_TRUE(fake.console.keys.empty());
  // The message is gone and the key labels are back.
  EXPECT_EQ(fake.row(24).substr(23, 7), "F1: END");
  EXPECT_EQ(fake.row(24).substr(46, 9), "F3: FLUSH");
}

TEST(MessageLine, ShownAtColumn26) {
  FakeScreen fake;
  // The message is gone by the time the call returns, so this console copies the row and a colour
  // at the moment the code waits for a key.
  struct PeekConsole : testing::FakeConsole {
    ScreenBuffer* screen = nullptr;
    std::string seen;
    int attribute = 0;
    int read_char() override {
      seen = screen->row_bytes(24, 80);
      attribute = screen->attribute(24, 26);
      // Returns 13, the Enter key, which ends the wait at once.
      return 13;
    }
  } peek;
  peek.screen = &fake.screen;
  // A second Ui draws on the same screen but reads from the peeking console, since the one in
  // FakeScreen is tied to its own.
  Ui ui(fake.screen, peek, ScreenSettings{});
  ui.message("Invalid Company Code");
  EXPECT_EQ(peek.seen.substr(26, 29), " Error: Invalid Company Code ");
  EXPECT_EQ(peek.seen.substr(0, 26), std::string(26, ' '));
  // The alert colours blink: paper colour + 16 on the inverse colour.
  EXPECT_EQ(peek.attribute, 0x80 | (7 << 4) | 1);
}

TEST(KeyLabels, Sets) {
  FakeScreen fake;
  fake.ui.key_labels(label_set::kEndStopGo);
  EXPECT_EQ(fake.row(24).substr(6, 7), "F1: END");
  EXPECT_EQ(fake.row(24).substr(34, 8), "F3: STOP");
  EXPECT_EQ(fake.row(24).substr(64, 6), "F4: GO");
  EXPECT_EQ(fake.screen.attribute(24, 6), (7 << 4) | 1);  // inverse: paper on inverse
  // Choosing no labels must blank the whole row, not just leave it alone, or the earlier set would
  // remain.
  fake.ui.key_labels(label_set::kNone);
  EXPECT_EQ(fake.row(24), std::string(80, ' '));
}

TEST(Centring, Columns) {
  FakeScreen fake;
  fake.ui.centre_at(3, "ABCD");  // 40 - 2 - 0.5 = 37.5, rounded up
  EXPECT_EQ(fake.row(3).substr(38, 4), "ABCD");
  // Centring leaves the cursor on the row after the text.
  EXPECT_EQ(fake.ui.row(), 4);
  fake.ui.wait_notice(24);
  EXPECT_EQ(fake.row(24).substr(29, 22), " One moment please... ");
  // The notice is drawn on row 24, but the cursor is left on row 22 in the column where the notice
  // starts.
  EXPECT_EQ(fake.ui.row(), 22);
  EXPECT_EQ(fake.ui.column(), 29);
}

}  // namespace
}  // namespace arbill
