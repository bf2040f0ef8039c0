// An invoice under review that is changed and then left without being
// accepted: the batch keeps the entry as it was stored, and the batch total
// on the screen and in the "Batch OK?" question is the stored batch's.
#include <gtest/gtest.h>

#include "company_fixture.hpp"
#include "entry_company.hpp"

namespace arbill::e2e {
namespace {

class EntryReviewTotal : public ::testing::Test {
 protected:
  EntryReviewTotal() : installation(menu_conf()) {
    company.invoice_presets = {4000, 4100};
    company.last_invoice_number = 41;
  }
  RunResult run(const std::string& keys) {
    write_entry_company(installation, 'C', company);
    return installation.run(entry_keys(company, "11") + keys);
  }
  std::vector<uint8_t> journal() { return company_file(installation, 'C', company, ".J"); }

  TestInstallation installation;
  EntryCompany company;
};

// Two invoices of 10.00 and 20.00: a batch total of 30.00.
constexpr const char* kTwoInvoices =
    "1{ENTER}15{ENTER}86{ENTER}501{ENTER}1000{ENTER}{ENTER}{ENTER}Y{ENTER}"
    "{ENTER}502{ENTER}2000{ENTER}{ENTER}{ENTER}Y{ENTER}";

TEST_F(EntryReviewTotal, LeavingAChangedEntryBackToTheEntryNumberPromptRestoresTheBatchTotal) {
  RunResult result = run(std::string(kTwoInvoices) +
                         // entry 2 shown, its first amount changed to 25.00
                         "{F4}2{ENTER}N{ENTER}2500{ENTER}{SNAP}"
                         // back through its fields to the entry-number prompt
                         "{BS}{BS}{BS}{BS}{BS}{SNAP}"
                         // back-space at the prompt returns to the entry
                         "{BS}{SNAP}"
                         "{F3}{SNAP}Y{ENTER}{F1}");
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  ASSERT_EQ(result.snaps.size(), 5u) << all_snaps(result);
  const Snap& changed = result.snaps[0];
  EXPECT_EQ(changed.row(23), placed({{45, "Batch Total $         35.00"}})) << changed.text();

  const Snap& left = result.snaps[1];
  EXPECT_EQ(left.row(23), placed({{45, "Batch Total $         30.00"}})) << left.text();
  EXPECT_EQ(left.row(8),
            "          4000 - Sales                                     $         20.00")
      << "the entry as it is stored\n"
      << left.text();

  const Snap& back = result.snaps[2];
  EXPECT_EQ(back.row(1), "                              Entry No:  2 of 2  Review") << back.text();
  EXPECT_EQ(back.row(8),
            "          4000 - Sales                                     $         20.00");
  EXPECT_EQ(back.row(23), placed({{45, "Batch Total $         30.00"}}));

  const Snap& question = result.snaps[3];
  EXPECT_EQ(question.row(23), placed({{10, "Batch OK? (Y/N)         2Entries:"},
                                      {45, "Batch Total $         30.00"}}))
      << question.text();

  EXPECT_EQ(journal(), bytes_of({entry_header(2, -860115, 1, 1), reference_record(501, "42"),
                                 distribution_record(4000, -1000), text_record("Charge"),
                                 entry_header(2, 860115, 1, 1), reference_record(502, "43"),
                                 distribution_record(4000, -2000), text_record("Charge")}));
}

// BATCH from the first field of a changed entry saves the batch as stored:
// the question shows that batch's total, not the one with the change.
TEST_F(EntryReviewTotal, BatchFromAChangedEntryAsksWithTheStoredTotal) {
  RunResult result = run(std::string(kTwoInvoices) +
                         "{F4}1{ENTER}N{ENTER}4000{ENTER}{BS}{BS}{BS}{BS}{BS}{BS}{SNAP}"
                         "{F3}{SNAP}N{ENTER}{SNAP}{F1}");
  ASSERT_GE(result.snaps.size(), 3u) << all_snaps(result);
  EXPECT_EQ(result.snaps[0].row(23), placed({{45, "Batch Total $         60.00"}}))
      << result.snaps[0].text();
  EXPECT_EQ(result.snaps[1].row(23), placed({{10, "Batch OK? (Y/N)         2Entries:"},
                                             {45, "Batch Total $         30.00"}}))
      << result.snaps[1].text();
  // "N" goes back to the entry and its change.
  EXPECT_EQ(result.snaps[2].row(23), placed({{45, "Batch Total $         60.00"}}))
      << result.snaps[2].text();
}

}  // namespace
}  // namespace arbill::e2e
