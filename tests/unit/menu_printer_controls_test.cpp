// The control characters field of the printer configuration.
#include <gtest/gtest.h>

#include "menu/printer_configuration.hpp"

namespace arbill::menu {
namespace {

// "NONE" in either case gives an empty list, while "0" gives one code of value 0. Only the first
// five codes are checked, so a 999 in sixth place does not refuse the field.
TEST(ControlCharactersField, CodesNoneAndRefusals) {
  struct Case {
    const char* typed;
    bool accepted;
    std::vector<int> codes;
  } cases[] = {
      {"1,27,255", true, {1, 27, 255}},
      {" 27 , 1 ", true, {27, 1}},
      {"0", true, {0}},
      {"NONE", true, {}},
      {"none", true, {}},
      {"1,2,3,4,5,6", true, {1, 2, 3, 4, 5}},  // a sixth code is ignored
      {"1,2,3,4,5,999", true, {1, 2, 3, 4, 5}},
      {"300", false, {9}},
      {"256", false, {9}},
      {"27,ESC", false, {9}},
      {"1,,2", false, {9}},
      {"1,", false, {9}},
      {"-1", false, {9}},
      {"", false, {9}},
  };
  for (const auto& c : cases) {
    // The 9 is a marker: a refused text must leave the caller's codes as they were, and an
    // accepted one must replace them instead of adding to them.
    std::vector<int> codes = {9};
    EXPECT_EQ(parse_control_characters(c.typed, codes), c.accepted) << c.typed;
    EXPECT_EQ(codes, c.codes) << c.typed;
  }
}

}  // namespace
}  // namespace arbill::menu
