// How the command prompt classifies what was typed into its number field
// (a value typed with a point arrives in hundredths).
#include <gtest/gtest.h>

#include "menu/menu_commands.hpp"

namespace arbill::menu {
namespace {

struct Typed {
  const char* text;
  // What the field delivers: a number typed without a point as it is, one with a point times a
  // hundred. So "5" gives 5, but "5." gives 500 and "5.1" gives 510.
  double value;
  Classified::Kind kind;
  int number = 0;  // command, or the control item
  int option = 0;  // option, or the menu chosen by 5.x
  // Left at 0 the class is not compared, as in the rows that open the options dialog.
  int program_class = 0;
};

// Text and value are both needed: "37.1" and "37.10" arrive as the same 3710, yet the first is
// option 1 and the second is refused. The options differ by command: 37 takes 1 to 5, 38 takes 1
// to 4, and 73 takes 1 to 6 and also 99.
TEST(MenuCommandClassification, TypedCommandsTable) {
  const Typed cases[] = {
      // refused outright
      {"0", 0, Classified::kInvalid},
      {".5", 50, Classified::kInvalid},
      {"-11", -11, Classified::kInvalid},
      {"123", 123, Classified::kInvalid},
      {"1.5", 150, Classified::kInvalid},
      {"15", 15, Classified::kInvalid},
      {"76", 76, Classified::kInvalid},
      // queue-control items and menu changes
      {"1", 1, Classified::kControlItem, 1},
      {"6", 6, Classified::kControlItem, 6},
      {"5", 5, Classified::kControlItem, 5, 0},
      {"5.", 500, Classified::kControlItem, 5, 0},
      {"5.1", 510, Classified::kControlItem, 5, 1},
      {"5.3", 530, Classified::kControlItem, 5, 3},
      {"5.4", 540, Classified::kInvalid},
      {"5.12", 512, Classified::kInvalid},
      // plain commands with their class
      {"11", 11, Classified::kQueue, 11, 0, 1},
      {"23", 23, Classified::kQueue, 23, 0, 1},
      {"31", 31, Classified::kQueue, 31, 0, 2},
      {"36", 36, Classified::kQueue, 36, 0, 2},
      {"75", 75, Classified::kQueue, 75, 0, 3},
      // options: directly with one, the dialog without
      {"37", 37, Classified::kOptionsDialog, 37},
      {"38", 38, Classified::kOptionsDialog, 38},
      {"73", 73, Classified::kOptionsDialog, 73},
      {"37.1", 3710, Classified::kQueue, 37, 1, 2},
      {"37.5", 3750, Classified::kQueue, 37, 5, 2},
      {"37.6", 3760, Classified::kInvalid},
      {"37.10", 3710, Classified::kInvalid},
      {"38.4", 3840, Classified::kQueue, 38, 4, 2},
      {"38.5", 3850, Classified::kInvalid},
      {"73.6", 7360, Classified::kQueue, 73, 6, 3},
      {"73.7", 7370, Classified::kInvalid},
      {"73.10", 7310, Classified::kInvalid},
      {"73.99", 7399, Classified::kQueue, 73, 99, 3},
      {"38.99", 3899, Classified::kInvalid},
      {"31.1", 3110, Classified::kInvalid},
      // special handling and only into an empty queue
      {"41", 41, Classified::kSpecial, 41, 0, 2},
      {"51", 51, Classified::kSpecial, 51, 0, 2},
      {"72", 72, Classified::kSpecial, 72, 0, 3},
      {"71", 71, Classified::kOnlyIntoEmpty, 71, 0, 3},
      {"74", 74, Classified::kOnlyIntoEmpty, 74, 0, 3},
  };
  for (const auto& c : cases) {
    // The last argument is the number of commands already waiting; 0 keeps a full queue out of
    // this table.
    Classified got = classify_command(c.text, c.value, 0);
    EXPECT_EQ(got.kind, c.kind) << c.text;
    // With the wrong kind the other fields would only add misleading failures.
    if (got.kind != c.kind) continue;
    // The kind decides which fields count: a control item is read from item and menu_choice, a
    // command from command and option. A refused entry has nothing more to compare.
    if (c.kind == Classified::kControlItem) {
      EXPECT_EQ(got.item, c.number) << c.text;
      EXPECT_EQ(got.menu_choice, c.option) << c.text;
    } else if (c.kind != Classified::kInvalid) {
      EXPECT_EQ(got.command, c.number) << c.text;
      EXPECT_EQ(got.option, c.option) << c.text;
      if (c.program_class) {
        EXPECT_EQ(got.program_class, c.program_class) << c.text;
      }
    }
  }
}

TEST(MenuCommandClassification, AFullQueueTakesNoCommandButStillItsControlItems) {
  // The queue holds thirteen: with 12 waiting one more is taken, with 13 none is. Special commands
  // such as 72 are turned away as well, while control items still work, since they act on the
  // queue and do not join it.
  EXPECT_EQ(classify_command("11", 11, 12).kind, Classified::kQueue);
  EXPECT_EQ(classify_command("11", 11, 13).kind, Classified::kQueueFull);
  EXPECT_EQ(classify_command("72", 72, 13).kind, Classified::kQueueFull);
  EXPECT_EQ(classify_command("1", 1, 13).kind, Classified::kControlItem);
  EXPECT_EQ(classify_command("99", 99, 13).kind, Classified::kQueueFull)
      << "the full queue is told before the command is looked at";
}

}  // namespace
}  // namespace arbill::menu
