// F7 in a customer-number field: the list of customers narrowed by part of
// a name, Enter putting the number into the field, F1 leaving the field as
// it was; in every command with a customer-number field.
#include <gtest/gtest.h>

#include "company_fixture.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

struct FindCase {
  const char* name;
  std::string command;
  std::string to_the_field;  // keys from the command's first screen
  int row;
  int column;
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class CustomerFind : public ::testing::TestWithParam<FindCase> {
 protected:
  CustomerFind() : company(installation) {}
  void SetUp() override {
    write_system_config(installation, 0);
    add_january_journal(company);
    company.write();
    RunResult posted = installation.run(run_queue_keys({"31"}));
    ASSERT_EQ(posted.status, 3) << all_snaps(posted);
  }
  RunResult find(const std::string& in_the_list) {
    const FindCase& c = GetParam();
    RunResult run =
        installation.run(run_queue_keys({c.command}) + c.to_the_field + "{SNAP}{F7}" + in_the_list);
    EXPECT_EQ(run.status, 3) << all_snaps(run);
    return run;
  }

  TestInstallation installation{posting_conf()};
  PostingCompany company;
};

TEST_P(CustomerFind, PartOfANameFindsTheCustomerEnterTakesIt) {
  const FindCase& c = GetParam();
  RunResult run = find("{SNAP}cart{SNAP}{ENTER}{SNAP}");
  std::vector<const Snap*> snaps = snaps_taken(run);
  ASSERT_EQ(snaps.size(), 4u) << all_snaps(run);
  const Snap& list = *snaps[1];
  EXPECT_NE(list.text().find("Find a customer:"), std::string::npos) << list.text();
  EXPECT_NE(list.text().find("  101  Baker Hardware"), std::string::npos) << list.text();
  EXPECT_NE(list.text().find("3 of 3 customers"), std::string::npos) << list.text();
  const Snap& narrowed = *snaps[2];
  EXPECT_NE(narrowed.text().find("  102  Carter Building Supply Company"), std::string::npos)
      << narrowed.text();
  EXPECT_EQ(narrowed.text().find("Baker Hardware"), std::string::npos) << narrowed.text();
  EXPECT_NE(narrowed.text().find("1 of 3 customers"), std::string::npos);
  const Snap& chosen = *snaps[3];
  EXPECT_EQ(chosen.at(c.row, c.column, 4), "102 ") << chosen.text();
  for (int row = 0; row < 25; ++row) {
    if (row != c.row) {
      EXPECT_EQ(chosen.row(row), snaps[0]->row(row)) << row;
    }
  }
}

TEST_P(CustomerFind, F1LeavesTheField) {
  RunResult run = find("dawson{F1}{SNAP}");
  std::vector<const Snap*> snaps = snaps_taken(run);
  ASSERT_EQ(snaps.size(), 2u) << all_snaps(run);
  EXPECT_EQ(snaps[1]->rows, snaps[0]->rows) << snaps[1]->text();
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CustomerFind,
    ::testing::Values(
        // The invoice register numbers the invoice itself: the date first.
        FindCase{"InvoiceRegister", "11", "1{ENTER}31{ENTER}86{ENTER}", 6, 23},
        FindCase{"CashReceipts", "12", "1{ENTER}31{ENTER}86{ENTER}", 6, 23},
        // After the entry number and the statement explanation, a line on the
        // receivables account names its customer.
        FindCase{"GeneralJournal", "13", "1{ENTER}31{ENTER}86{ENTER}{ENTER}{ENTER}1100{ENTER}", 7,
                 16},
        FindCase{"SelectiveAccounts", "37.2", "", 12, 58},
        FindCase{"SelectiveStatements", "38.2", "{ENTER}{ENTER}02/15/86{ENTER}{ENTER}", 7, 20},
        FindCase{"EditAccountsCustomers", "72", "4{ENTER}", 21, 23}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return info.param.name; });

}  // namespace
}  // namespace arbill::e2e
