// The cash receipts journal end to end: receipts for invoices of the index,
// for "ALL", and under the balance-forward method, compared with the journal
// records and status items they leave.
#include <gtest/gtest.h>

#include "company_fixture.hpp"
#include "entry_company.hpp"
#include "files/status_file.hpp"

namespace arbill::e2e {
namespace {

// Each test scripts keystrokes against a company built on disk, then compares the captured screens
// and the files left behind. The fixture holds the installation and a description of the company;
// a test may adjust that description, but must do so before run(), which writes it out and starts
// the program. The steps become one key string for a single session, so each step continues from
// the screen the previous one left, and after[i] is the screen following steps[i]. Journal and
// status are read from disk once the run has ended.
class EntryReceipts : public ::testing::Test {
 protected:
  EntryReceipts() : installation(menu_conf()) {
    // Account 1000 is filled in on the first line of each receipt, so the scripts type its amount
    // straight away.
    company.receipt_presets = {1000};
    // Each pair is an invoice number and its customer. Zero marks a cash invoice and -1 a void
    // one; 999 is deliberately absent from the customer list.
    company.index = {{"1001", 501}, {"1002", 0}, {"1003", -1}, {"F/C7", 502}, {"1004", 999}};
    company.last_invoice_number = 1004;
  }
  RunResult run(const std::string& keys) {
    // Writing here rather than in the constructor lets a test change the company first; a change
    // made after run() would not reach the program.
    write_entry_company(installation, 'C', company);
    return installation.run(entry_keys(company, "12") + keys);
  }
  std::vector<uint8_t> journal() { return company_file(installation, 'C', company, ".J"); }
  CompanyStatus status() { return company_status(installation, 'C', company); }

  TestInstallation installation;
  EntryCompany company;
};

TEST_F(EntryReceipts, AnInvoiceOfTheIndexSuppliesTheCustomer) {
  std::vector<EntryStep> steps = {
      {"1001{ENTER}", ""},
      {"3{ENTER}15{ENTER}87{ENTER}", ""},  // the customer is not asked
      {"5000{ENTER}{ENTER}Y{ENTER}", ""},
      {"ALL{ENTER}{ENTER}", ""},  // "ALL": the customer is asked
      {"502{ENTER}2500{ENTER}4000{ENTER}250{ENTER}{ENTER}Y{ENTER}", ""},
      // back from the lines through the description to the day, and on again
      {"F/C7{ENTER}16{ENTER}{BS}{BS}", ""},
      {"{ENTER}700{ENTER}{ENTER}Y{ENTER}", ""},
      {"{F3}Y{ENTER}", ""},
  };
  // F1 stays outside the steps, so it is sent after the last checked screen.
  RunResult result = run(step_keys(steps) + "{F1}");
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  std::vector<const Snap*> after = check_steps(result, steps);
  ASSERT_TRUE(after.back());

  const Snap& found = *after[0];
  EXPECT_EQ(found.row(0),
            placed({{20, "A/R - Cash Receipts Journal: (C) ACME01 "}, {72, " 1.12 "}}))
      << found.text();
  EXPECT_EQ(found.at(2, 10, 17), "Invoice No: 1001 ");
  EXPECT_EQ(found.row(6), "          Customer No: 501-Smith Hardware");
  EXPECT_EQ(found.row(7), "          Description: Payment");
  EXPECT_EQ(found.row(8),
            "          1000 - Cash in Bank                              $           .00");
  EXPECT_EQ(found.row(10), placed({{45, "        Total $           .00"}}))
      << "the total ends under the line amounts, at column 74";
  const Snap& lines = *after[1];
  EXPECT_EQ(lines.row(4), "          Month:03                Day:15              Year:87");
  EXPECT_EQ(lines.row(11), "           Enter account number:") << "the first line is asked";
  EXPECT_EQ(after[3]->row(6), "          Customer No:") << after[3]->text();
  // Only the day is asked from the second receipt on; month and year carry over. Going back to the
  // day shows the 16 already typed, and Enter keeps it.
  EXPECT_EQ(after[5]->row(4), "          Month:03                Day:16              Year:87");
  EXPECT_EQ(after[5]->row(6), "          Customer No: 502-Jones Lumber Company");

  // The last two header arguments count the distribution and text records that follow: the second
  // receipt has lines for 1000 and 4000, hence 2 and 1. The date is negative on the batch's first
  // header only, and stays positive on the third although its day differs.
  EXPECT_EQ(journal(), bytes_of({entry_header(3, -870315, 1, 1), reference_record(501, "1001"),
                                 distribution_record(1000, 5000), text_record("Payment"),
                                 entry_header(3, 870315, 2, 1), reference_record(502, "ALL"),
                                 distribution_record(1000, 2500), distribution_record(4000, 250),
                                 text_record("Payment"), entry_header(3, 870316, 1, 1),
                                 reference_record(502, "F/C7"), distribution_record(1000, 700),
                                 text_record("Payment")}));
  CompanyStatus saved = status();
  EXPECT_EQ(saved.item(status_item::kLastReceiptsDate), 870316);
  // Header, reference, lines and text all count as records: 4 + 5 + 4 = 13.
  EXPECT_EQ(saved.item(status_item::kLastJournalRecord), 13);
  EXPECT_EQ(saved.item(status_item::kEntryCount), 3);
  EXPECT_EQ(saved.item(status_item::kIndexRecords), 5) << "receipts add no index records";
  EXPECT_EQ(saved.item(status_item::kLastInvoiceNumber), 1004);
  // Five index entries fill 50 bytes, so the size would show an added entry even if the status
  // count did not.
  EXPECT_EQ(company_file(installation, 'C', company, ".CI").size(), 50u);
}

TEST_F(EntryReceipts, AReceiptOfTheIndexUnderReviewReachesItsCustomerFieldAndCanBeDeleted) {
  std::vector<EntryStep> steps = {
      {"1001{ENTER}3{ENTER}15{ENTER}87{ENTER}5000{ENTER}{ENTER}Y{ENTER}", ""},
      {"F/C7{ENTER}16{ENTER}700{ENTER}{ENTER}Y{ENTER}", ""},
      // receipt 1 shown, into its lines, back to the description and on
      {"{F4}1{ENTER}N{ENTER}{BS}{BS}", ""},
      {"DELETE{ENTER}", ""},
      {"{F3}", ""},
  };
  // The answer to the batch prompt is kept out of the steps so that the last screen still shows
  // the prompt waiting.
  RunResult result = run(step_keys(steps) + "Y{ENTER}{F1}");
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  std::vector<const Snap*> after = check_steps(result, steps);
  ASSERT_TRUE(after.back());
  EXPECT_EQ(after[2]->row(6), "          Customer No: 501") << "the customer field is asked\n"
                                                             << after[2]->text();
  // With receipt 1 deleted, the former second receipt moves up to number 1 and is shown for
  // review.
  EXPECT_EQ(after[3]->row(1), "                              Entry No:  1 of 1  Review")
      << after[3]->text();
  EXPECT_EQ(after[3]->at(2, 22, 5), "F/C7 ");
  // The total is the remaining 700 cents; the deleted 5000 is no longer in it.
  EXPECT_EQ(after[4]->row(23), placed({{10, "Batch OK? (Y/N)         1Entry:"},
                                       {45, "Batch Total $          7.00"}}))
      << after[4]->text();
  // The surviving receipt now leads the batch, so its date becomes the negative one.
  EXPECT_EQ(journal(), bytes_of({entry_header(3, -870316, 1, 1), reference_record(502, "F/C7"),
                                 distribution_record(1000, 700), text_record("Payment")}));
}

TEST_F(EntryReceipts, InvoiceNumberAndCustomerRefusals) {
  // The 600 puts this customer at the point where further transactions are refused, both through
  // invoice 1005 and when 503 is typed directly.
  company.customers.push_back({503, "Busy Account", 600});
  company.index.push_back({"1005", 503});
  std::vector<EntryStep> steps = {
      {"{ENTER}", "Invalid Invoice Number"},
      {"12A{ENTER}", "Invalid Invoice Number"},
      {"F/C07{ENTER}", "Invalid Invoice Number"},
      {"9999{ENTER}", "Invoice Does Not Exist"},
      {"1002{ENTER}", "Cash Invoice"},
      {"1003{ENTER}", "Void Invoice"},
      {"1004{ENTER}", "Invalid Customer Number"},  // its customer is gone
      {"1005{ENTER}", "Too Many Transactions for Customer"},
      {"all{ENTER}3{ENTER}15{ENTER}87{ENTER}", ""},
      {"CASH{ENTER}", "Invalid Customer Number"},
      {"VOID{ENTER}", "Invalid Customer Number"},
      {"503{ENTER}", "Too Many Transactions for Customer"},
      {"501{ENTER}", ""},
  };
  // No closing keys follow, as only the screens matter here; the last receipt is left unfinished.
  RunResult result = run(step_keys(steps));
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  std::vector<const Snap*> after = check_steps(result, steps);
  ASSERT_TRUE(after.back());
  // The first eight steps are refused at the invoice field, which must be blank again for the next
  // number. F/C07 fails on its form even though F/C7 is in the index, while 9999 is well formed
  // but not found.
  for (size_t i = 0; i < 8; ++i)
    EXPECT_EQ(after[i]->at(2, 22, 8), "        ") << "the field is cleared\n" << after[i]->text();
  // Three refusals at the customer field leave it open, so 501 is still accepted. Lower-case "all"
  // was taken as "ALL" to get there.
  EXPECT_EQ(after[12]->row(6), "          Customer No: 501-Smith Hardware");
}

TEST_F(EntryReceipts, FreeTextNumbersWithoutTheIndexNeedOnlyANumber) {
  company.numbering = 2;
  // Without an index nothing can supply the customer, so the script types 501 after the date.
  company.keep_index = 0;
  company.index.clear();
  std::vector<EntryStep> steps = {
      {"{ENTER}", "Invoice Number Required"},
      {"x-99{ENTER}3{ENTER}15{ENTER}87{ENTER}501{ENTER}1234{ENTER}{ENTER}Y{ENTER}", ""},
      {"{F3}Y{ENTER}", ""},
  };
  RunResult result = run(step_keys(steps) + "{F1}");
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  check_steps(result, steps);
  // The number typed as x-99 is stored in upper case.
  EXPECT_EQ(journal(), bytes_of({entry_header(3, -870315, 1, 1), reference_record(501, "X-99"),
                                 distribution_record(1000, 1234), text_record("Payment")}));
}

TEST_F(EntryReceipts, BalanceForwardReceiptsCarryNoInvoiceNumber) {
  // Zero selects the balance-forward method, under which entry starts at the date.
  company.ledger_method = 0;
  std::vector<EntryStep> steps = {
      {"", ""},
      {"{BS}9", ""},     // from the first date field to the entry-number prompt
      {"{BS}{BS}", ""},  // and back
      {"3{ENTER}15{ENTER}87{ENTER}501{ENTER}{BS}Check 1234{ENTER}9900{ENTER}{ENTER}Y{ENTER}", ""},
      {"{ENTER}502{ENTER}100{ENTER}{ENTER}Y{ENTER}{F3}Y{ENTER}", ""},
  };
  RunResult result = run(step_keys(steps) + "{F1}");
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  std::vector<const Snap*> after = check_steps(result, steps);
  ASSERT_TRUE(after.back());
  // The first step sends no keys, so this is the screen as the journal opens.
  EXPECT_EQ(after[0]->row(2), "") << "no invoice number\n" << after[0]->text();
  EXPECT_EQ(after[0]->row(4), "          Month:                  Day:                Year:");
  EXPECT_EQ(after[1]->row(1), "                              Entry No:  9 of 1")
      << after[1]->text();
  // The 9 typed at the entry-number prompt has not stuck; the entry is number 1 again.
  EXPECT_EQ(after[2]->row(1), "                              Entry No:  1 of 1");
  // The count starts over once the batch of two receipts has been accepted.
  EXPECT_EQ(after[4]->row(1), "                              Entry No:  1 of 1");

  // The replaced description takes two text records, the second blank, and the header counts both.
  // The next receipt is back to "Payment" with a single one. The reference records keep their
  // place but hold a blank invoice number.
  EXPECT_EQ(journal(),
            bytes_of({entry_header(3, -870315, 1, 2), reference_record(501, ""),
                      distribution_record(1000, 9900), text_record("Check 1234"), text_record(""),
                      entry_header(3, 870315, 1, 1), reference_record(502, ""),
                      distribution_record(1000, 100), text_record("Payment")}));
  EXPECT_EQ(status().item(status_item::kLastReceiptsDate), 870315);
}

}  // namespace
}  // namespace arbill::e2e
