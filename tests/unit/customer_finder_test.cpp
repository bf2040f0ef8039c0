// The list of customers the find key opens: what stays as the operator
// types, the mark moved, and the number chosen or nothing.
#include "customer_finder.hpp"

#include <gtest/gtest.h>

#include "fake_console.hpp"

namespace arbill {
namespace {

using testing::MemoryScreen;
using testing::RecordingConsole;
using testing::RecordingScreen;
using testing::shows;

// Balances are in cents: 17500 shows as 175.00 and -2500 as 25.00-. The digits 10 begin three of
// the numbers and stand in the name of the fourth customer, so typing 10 keeps all four by two
// different rules.
const std::vector<FoundCustomer> kCustomers = {
    {101, "Baker Hardware", 17500},
    {102, "Carter Building Supply Company", -2500},
    {103, "Dawson Farms", 0},
    {210, "Ellis Garage 10", 120},
};

TEST(CustomerFinder, KeepsTheCustomersWhoseNameHoldsTheTextOrWhoseNumberBeginsWithIt) {
  struct Case {
    const char* typed;
    // Positions in kCustomers, in list order, not customer numbers.
    std::vector<size_t> shown;
  } cases[] = {
      {"", {0, 1, 2, 3}}, {"carter", {1}}, {"ARM", {2}},       {"10", {0, 1, 2, 3}},
      {"21", {3}},        {"a ", {}},      {"Supply Co", {1}}, {"zzz", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(matching_customers(kCustomers, c.typed), c.shown) << c.typed;
}

// ENTER on a list narrowed to nothing rings and leaves the list open, so "zzz{ENTER}{F1}" needs
// the F1 to end. Backspace with nothing typed rings too.
TEST(CustomerFinder, EnterGivesTheNumberMarkedAndF1OrEscGivesNothing) {
  struct Case {
    const char* keys;
    std::optional<std::string> chosen;
    int bells;
  } cases[] = {
      {"{ENTER}", "101", 0},
      {"cart{ENTER}", "102", 0},
      {"{DOWN}{DOWN}{ENTER}", "103", 0},
      {"{END}{UP}{ENTER}", "103", 0},
      {"{PGDN}{HOME}{ENTER}", "101", 0},
      {"dawx{BS}{ENTER}", "103", 0},
      {"zzz{ENTER}{F1}", std::nullopt, 1},
      {"{BS}{ESC}", std::nullopt, 1},
      {"car{F1}", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    RecordingScreen fake;
    // Something has to stand on the screen first: its rows are kept before the call and compared
    // after it, which shows that the list puts back what it covered.
    fake.ui.print_at(6, 10, "Customer No:");
    std::vector<std::string> under = fake.screen.text_rows(80);
    // The keys are queued before the call, as nothing can type while it runs; the queue must be
    // empty afterwards, so each case ends on its last key.
    fake.console.type(c.keys);
    EXPECT_EQ(choose_customer(fake.ui, kCustomers), c.chosen) << c.keys;
    EXPECT_EQ(fake.console.bells, c.bells) << c.keys;
    EXPECT_TRUE(fake.console.keys.empty()) << c.keys;
    EXPECT_EQ(fake.screen.text_rows(80), under) << c.keys << ": the screen as it was";
  }
}

TEST(CustomerFinder, ShowsNumberNameAndBalanceAndCountsWhatIsLeft) {
  RecordingScreen fake;
  fake.console.type("car{F1}");
  choose_customer(fake.ui, kCustomers);
  // Screen 0 is drawn before any key is taken, screen 3 after c, a and r.
  const auto& all = fake.console.at(0);
  EXPECT_TRUE(shows(all, "Find a customer:"));
  EXPECT_TRUE(shows(all, "  101  Baker Hardware"));
  EXPECT_TRUE(shows(all, "175.00 "));
  EXPECT_TRUE(shows(all, "25.00-")) << "a credit balance";
  EXPECT_TRUE(shows(all, "4 of 4 customers"));
  const auto& narrowed = fake.console.at(3);
  EXPECT_TRUE(shows(narrowed, "Find a customer: car"));
  EXPECT_TRUE(shows(narrowed, "1 of 4 customers"));
  EXPECT_FALSE(shows(narrowed, "Baker Hardware"));
}

// On a screen of 40 columns the list, the prompt and what is typed keep to
// the screen's rows.
TEST(CustomerFinder, ANarrowScreenKeepsEveryRowToItsWidth) {
  MemoryScreen screen;
  RecordingConsole console(screen);
  ScreenSettings narrow;
  narrow.width = 40;
  Ui ui(screen, console, narrow);
  console.type(std::string(30, 'e') + "{F1}");
  choose_customer(ui, kCustomers);
  // Of the 30 letters typed 19 fit after the prompt, and each of the other 11 rings once.
  EXPECT_EQ(console.bells, 30 - 19) << "what does not fit the prompt's row rings";
  // Characters, not bytes: the frame's lines are three bytes of UTF-8 each.
  auto characters = [](const std::string& row) {
    // A UTF-8 continuation byte has 10 as its top bits, so masking with 0xC0 gives 0x80 and it is
    // not counted; a three-byte character counts once, by its lead byte.
    size_t count = 0;
    for (unsigned char c : row) count += (c & 0xC0) != 0x80;
    return count;
  };
  for (const auto& rows : console.screens)
    for (const auto& row : rows) EXPECT_LE(characters(row), 40u) << row;
  const auto& typed = console.screens.back();
  EXPECT_TRUE(shows(typed, "Find a customer: " + std::string(19, 'e'))) << typed[2];
}

}  // namespace
}  // namespace arbill
