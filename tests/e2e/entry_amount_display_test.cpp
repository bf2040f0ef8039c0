// A line amount as the operator types it: the amount shown before stands
// wider than the field, and all of it goes at the first key.
#include <gtest/gtest.h>

#include "company_fixture.hpp"
#include "entry_company.hpp"

namespace arbill::e2e {
namespace {

TEST(EntryAmountDisplay, TypedDigitsStandAloneUntilTheAmountIsShownAgain) {
  TestInstallation installation(menu_conf());
  EntryCompany company;
  company.invoice_presets = {4000};
  write_entry_company(installation, 'C', company);
  RunResult result = installation.run(entry_keys(company, "11") +
                                      "1{ENTER}15{ENTER}86{ENTER}501{ENTER}{SNAP}12345{SNAP}"
                                      "{ENTER}{SNAP}{F1}");
  ASSERT_GE(result.snaps.size(), 3u) << all_snaps(result);
  const std::string sales = "          4000 - Sales                                     ";
  EXPECT_EQ(result.snaps[0].row(8), sales + "$           .00") << result.snaps[0].text();
  EXPECT_EQ(result.snaps[1].row(8), sales + "$12345") << result.snaps[1].text();
  EXPECT_EQ(result.snaps[2].row(8), sales + "$        123.45") << result.snaps[2].text();
}

}  // namespace
}  // namespace arbill::e2e
