// How the commands of a queue ended, recorded for the menu: the record in
// the run folder and the line the menu shows.
#include "outcome.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "console.hpp"

namespace arbill {
namespace {

namespace fs = std::filesystem;

TEST(Outcome, TheLatestOutcomesThatFitTheLine) {
  // The texts are 44, 34 and 4 characters long. With "; " between them the last two take 34 + 2 +
  // 4 = 40, just the width of the second case.
  std::vector<std::string> three = {"Print Invoice Register: 1 page on the screen",
                                    "Post A/R Ledger: 46 entries posted", "A: b"};
  struct Case {
    // Older outcomes drop out whole; only when the latest alone is too wide is it cut, as at width
    // 3.
    int width;
    std::string line;
  } cases[] = {
      {200, three[0] + "; " + three[1] + "; " + three[2]},
      {40, three[1] + "; " + three[2]},
      {10, "A: b"},
      {3, "A: "},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome_line(three, c.width), c.line) << c.width;
  EXPECT_EQ(outcome_line({}, 80), "");
}

// Only 1 takes the singular, 0 the plural; a space parts each group of three digits.
TEST(Outcome, CountsWithTheirThousandsApart) {
  EXPECT_EQ(counted(1, "entry", "entries"), "1 entry");
  EXPECT_EQ(counted(0, "entry", "entries"), "0 entries");
  EXPECT_EQ(counted(4582, "entry", "entries"), "4 582 entries");
  EXPECT_EQ(counted(1234567, "line", "lines"), "1 234 567 lines");
}

TEST(Outcome, TheRecordIsTakenOnceAndKeepsTheLatest) {
  // mkdtemp writes the folder's name over the X's, so the pattern has to be a modifiable string.
  std::string pattern = (fs::temp_directory_path() / "arbill-outcome-XXXXXX").string();
  std::string folder = ::mkdtemp(pattern.data());
  ::setenv(env::kSession, (folder + "/session.seg").c_str(), 1);
  for (int n = 1; n <= kMostOutcomes + 2; ++n) record_outcome("outcome " + std::to_string(n));
  // This makes kMostOutcomes + 3 records in all, so the three oldest fall out and "outcome 4"
  // comes first.
  record_outcome(std::string(kOutcomeWidth + 10, 'x'));
  std::vector<std::string> taken = take_outcomes();
  ASSERT_EQ(taken.size(), static_cast<size_t>(kMostOutcomes));
  EXPECT_EQ(taken.front(), "outcome 4");
  EXPECT_EQ(taken.back(), std::string(kOutcomeWidth, 'x')) << "cut to its width";
  EXPECT_TRUE(take_outcomes().empty()) << "taken away";
  ::unsetenv(env::kSession);
  record_outcome("outside a run");
  // Empty means both that taking the outcomes removed their file and that recording without the
  // session variable wrote none here.
  EXPECT_TRUE(fs::is_empty(folder));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace arbill
