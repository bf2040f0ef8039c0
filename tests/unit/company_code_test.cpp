#include "company_code.hpp"

#include <gtest/gtest.h>

namespace arbill {
namespace {

// A company code names files: letters, digits and "-" only, a letter first,
// six characters, and never the placeholder.
TEST(CompanyCode, TheRuleKeepsFileNamesInside) {
  struct Case {
    const char* code;
    bool follows;
  } cases[] = {
      {"ACME01", true},  {"GL-001", true},  {"A-----", true},  {"XXXXXX", false},
      {"../../", false}, {"AB/CDE", false}, {"A.B.CD", false}, {"AB\\CDE", false},
      {"1ABCDE", false}, {"-ABCDE", false}, {"ACME0", false},  {"ACME012", false},
      {"acme01", false}, {"AB CDE", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(company_code_follows_rule(c.code), c.follows) << c.code;
  EXPECT_TRUE(company_code_well_formed("XXXXXX"));
}

}  // namespace
}  // namespace arbill
