// The keys no screen of the system uses and what every screen makes of
// them: the help over the screen, the hint after a function key that does
// nothing, the arrow to the left, the find and view keys of a field, and
// the notice that waits for nothing.
#include <gtest/gtest.h>

#include "fake_console.hpp"
#include "help.hpp"

namespace arbill {
namespace {

using testing::RecordingScreen;
using testing::shows;

// Given as the rule of a described field, so a test can tell that rule from the one the screen
// makes up from the type and width.
constexpr const char* kRule = "Three letters of the alphabet.";

// The label goes to column 0 and the field starts at column 10, so typing "abc" leaves "Name:" and
// five blanks before it in the row. The description has to be given before field() is called,
// since it holds for the next field read.
FieldResult name_field(RecordingScreen& fake, FieldHelp help = {}) {
  fake.ui.print_at(3, 0, "Name:");
  fake.ui.describe_next_field(std::move(help));
  fake.ui.locate(3, 10);
  return fake.ui.field(field::kText, 10);
}

TEST(HelpKey, ShowsTheFieldRuleOverTheScreenAndGivesTheScreenBack) {
  RecordingScreen fake;
  fake.ui.key_labels(label_set::kEndFlush);
  fake.ui.map_key(1, 1);
  fake.ui.set_screen_help({"A/R - Enter Names", "Names go in one by one.", {}});
  // a, b, the help key's two characters, the key that takes the help away, c
  fake.console.type("ab{F6}xc{ENTER}");
  FieldResult result = name_field(fake, {kRule, {}, {}});
  EXPECT_EQ(result.text, "abc") << "the key that ends the help is not typed";
  EXPECT_EQ(fake.console.bells, 0);
  // The console keeps the screen as it stood at each character read: 0 for a, 1 for b, 2 and 3 for
  // the help key, 4 for x, 5 for c. So 4 is the help itself, and 5 must equal 2, the screen before
  // the help came up.
  const auto& help = fake.console.at(4);
  for (const char* expected : {"Help: A/R - Enter Names", "Names go in one by one.", "This field",
                               kRule, "F1 END", "F6 HELP", "Any key goes back"})
    EXPECT_TRUE(shows(help, expected)) << expected;
  EXPECT_EQ(fake.console.at(5), fake.console.at(2)) << "the screen as it was";
  EXPECT_EQ(fake.row(3), "Name:     abc");
}

// The rule is made from type and width: digits and text give the width as the limit, a width of 1
// takes the singular "character", and a yes/no field names its two answers instead.
TEST(HelpKey, AFieldNotDescribedIsToldByItsTypeAndWidth) {
  struct Case {
    int type;
    int width;
    const char* rule;
  } cases[] = {
      {field::kDigits, 4, "Digits only, at most 4."},
      {field::kYesNo, 1, "Y for yes or N for no."},
      {field::kText, 30, "At most 30 characters."},
      {field::kText, 1, "At most 1 character."},
  };
  for (const Case& c : cases) {
    RecordingScreen fake;
    // The description of the field before does not carry over.
    fake.ui.describe_next_field({kRule, {}, {}});
    // The first ENTER ends the described field, which uses up kRule. The help key is then pressed
    // in the second field, and its two characters are reads 1 and 2, so the help is on the screen
    // at read 3, when x is taken.
    fake.console.type("{ENTER}{F6}x{ENTER}");
    fake.ui.field(field::kText, 3);
    fake.ui.field(c.type, c.width);
    const auto& help = fake.console.at(3);
    EXPECT_TRUE(shows(help, c.rule)) << c.rule;
    EXPECT_FALSE(shows(help, kRule)) << c.rule;
  }
}

TEST(HelpKey, AtAMessageTellsWhatToDoAndTheMessageWaitsOn) {
  RecordingScreen fake;
  fake.console.type("{F6}x{ENTER}");
  fake.ui.message("A/R Ledger Not Posted", advice::kPostLedgerFirst);
  // Both keys must be gone: x takes the help away and ENTER answers the message. Had x answered
  // the message too, ENTER would be left over here.
  EXPECT_TRUE(fake.console.keys.empty());
  const auto& help = fake.console.at(2);
  EXPECT_TRUE(shows(help, "The message: Error: A/R Ledger Not Posted"));
  EXPECT_TRUE(shows(help, "Run 31 Post A/R Ledger first"));
  EXPECT_TRUE(shows(fake.console.at(3), "Error: A/R Ledger Not Posted"))
      << "back at the message, which still waits";
  EXPECT_EQ(fake.row(24), "");
}

// Looks for parts of the rules, so the wording around the form and the year range can change
// without breaking the test.
TEST(HelpKey, TheDateRuleNamesItsFormAndTheRangeOfTheBooks) {
  std::string rule = field_rule::date();
  EXPECT_NE(rule.find("MM/DD/YY"), std::string::npos) << rule;
  EXPECT_NE(rule.find("1980 to 2079"), std::string::npos) << rule;
  EXPECT_NE(field_rule::year().find("1980 to 2079"), std::string::npos);
}

TEST(FunctionKeys, OneThatDoesNothingRingsAndNamesTheHelpKeyUntilTheNextKey) {
  struct Case {
    const char* name;
    const char* keys;
  } cases[] = {
      {"a key no screen uses", "{F9}"},
      {"END with a character typed", "q{F1}"},
  };
  for (const Case& c : cases) {
    RecordingScreen fake;
    // F1 is mapped as the END key here, yet with "q" already in the field it rings like a key
    // without a use.
    fake.ui.map_key(1, 1);
    fake.ui.key_labels(label_set::kEndFlush);
    std::string labels = fake.row(24);
    fake.console.type(std::string(c.keys) + "a{ENTER}");
    fake.ui.locate(3, 10);
    fake.ui.field(field::kText, 10);
    EXPECT_EQ(fake.console.bells, 1) << c.name;
    // The last two reads are "a" and ENTER whatever came before, so counting from the end suits
    // both cases: 4 reads give index 2, and 5 reads give index 3.
    size_t after_key = fake.console.screens.size() - 2;  // when "a" was read
    std::string hinted = labels;
    // The hint starts at column 72 and its eight characters end at column 79, so the labels are
    // filled with blanks up to there before the two are joined.
    hinted.resize(72, ' ');
    EXPECT_EQ(fake.console.at(after_key)[24], hinted + "F6: HELP") << c.name;
    EXPECT_EQ(fake.row(24), labels) << c.name << ": gone at the next key";
  }
}

TEST(FunctionKeys, LeftTakesBackACharacterAndOtherExtendedKeysRing) {
  RecordingScreen fake;
  // LEFT removes the b, so c lands behind the a. The up and page-down keys ring once each, which
  // makes the two bells, and leave the text alone.
  fake.console.type("ab{LEFT}c{UP}{PGDN}{ENTER}");
  fake.ui.locate(3, 10);
  FieldResult result = fake.ui.field(field::kText, 10);
  EXPECT_EQ(result.text, "ac");
  EXPECT_EQ(fake.console.bells, 2);
}

TEST(FindKey, PutsTheNumberChosenInTheFieldOrLeavesItAsItWas) {
  struct Case {
    const char* name;
    // No value stands for a list left without a choice. A choice replaces what was typed, so "102"
    // does not become "9102"; five digits do not fit the width of 4, so the typed 9 stays, without
    // a bell.
    std::optional<std::string> chosen;
    const char* text;
  } cases[] = {
      {"a customer chosen", "102", "102"},
      {"the list left", std::nullopt, "9"},
      {"a number longer than the field", "12345", "9"},
  };
  for (const Case& c : cases) {
    RecordingScreen fake;
    int asked = 0;
    fake.console.type("9{F7}{ENTER}");
    // The second member answers the find key and the third the view key. The callback refers to
    // locals of this loop turn, which is sound because field() runs before they go.
    fake.ui.describe_next_field({kRule,
                                 [&](Ui&) {
                                   ++asked;
                                   return c.chosen;
                                 },
                                 {}});
    fake.ui.locate(6, 23);
    FieldResult result = fake.ui.field(field::kDigits, 4);
    EXPECT_EQ(asked, 1) << c.name;
    EXPECT_EQ(result.text, c.text) << c.name;
    EXPECT_EQ(fake.row(6), std::string(23, ' ') + c.text) << c.name;
    EXPECT_EQ(fake.console.bells, 0) << c.name;
  }
}

// Without a find callback F7 rings once and puts nothing in the field, and the 1 typed after it is
// taken as usual.
TEST(FindKey, InAFieldOfNoCustomerIsAKeyThatDoesNothing) {
  RecordingScreen fake;
  fake.console.type("{F7}1{ENTER}");
  fake.ui.locate(6, 23);
  EXPECT_EQ(fake.ui.field(field::kDigits, 4).text, "1");
  EXPECT_EQ(fake.console.bells, 1);
}

TEST(ViewKey, OpensOverTheFieldThatGoesOnAfterIt) {
  RecordingScreen fake;
  int shown = 0;
  fake.console.type("1{F8}2{ENTER}");
  // A field with a view callback and no find callback. The view returns nothing to the field, so
  // the 1 typed before it and the 2 after it make "12".
  fake.ui.describe_next_field({"", {}, [&](Ui&) { ++shown; }});
  fake.ui.locate(19, 32);
  FieldResult result = fake.ui.field(field::kNumber, 5);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(result.text, "12");
}

TEST(Notice, StandsBesideTheKeyLabelsAndGoesAtTheNextKey) {
  RecordingScreen fake;
  fake.ui.key_labels(std::vector<KeyLabel>{{6, "8: REPORT "}});
  std::string labels = fake.row(24);
  fake.ui.notice("Post A/R Ledger: 4 582 entries posted");
  EXPECT_EQ(fake.console.bells, 0) << "no bell: nothing went wrong";
  std::string row = fake.row(24);
  // The label is placed at column 6 and the F is put before its text, so "F8: REPORT" fills
  // columns 6 to 15. The notice must begin beyond column 17, clear of the label and its trailing
  // blank.
  EXPECT_EQ(row.substr(0, 16), "      F8: REPORT");
  EXPECT_NE(row.find(" Post A/R Ledger: 4 582 entries posted"), std::string::npos) << row;
  EXPECT_GT(row.find("Post"), 17u);
  fake.console.type("3{ENTER}");
  fake.ui.locate(19, 32);
  fake.ui.field(field::kNumber, 5);
  // Read 0 is the moment the field waits for its first key, so locating and opening a field must
  // not wipe the notice; the 3 typed then does.
  EXPECT_EQ(fake.console.at(0)[24], row) << "shown while the prompt waits";
  EXPECT_EQ(fake.row(24), labels);
}

// "one two" fills a width of 7 exactly and stays on one line. Runs of blanks shrink to one and
// those at the ends go. Empty text and a width of 0 both give no lines at all.
TEST(WrapWords, BreaksAtBlanksAndCutsAWordLongerThanALine) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three", 7, {"one two", "three"}},
      {"  spaced   out  ", 20, {"spaced out"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"", 10, {}},
      {"a b", 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrap_words(c.text, c.width), c.lines) << c.text;
}

}  // namespace
}  // namespace arbill
