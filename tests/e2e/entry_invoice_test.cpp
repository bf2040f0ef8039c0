// The invoice register end to end: batches of invoices entered on the
// script console and saved, compared with the journal records, the invoice
// index and the status items they must leave.
#include <gtest/gtest.h>

#include "company_fixture.hpp"
#include "entry_company.hpp"
#include "files/status_file.hpp"

namespace arbill::e2e {
namespace {

using Records = std::vector<Record10>;

// Each test gets a fresh installation and a company it may change before run(), which writes that
// company out and then starts the program. The readers journal(), index() and status() look at the
// files the run leaves, so they belong after run(). A change made to the company after run() does
// not reach the files the program worked on.
class EntryInvoices : public ::testing::Test {
 protected:
  // With 41 as the last number the first invoice offered is 42. Tests that need other accounts or
  // another number overwrite these values before run().
  EntryInvoices() : installation(menu_conf()) {
    company.invoice_presets = {4000, 4100};
    company.last_invoice_number = 41;
  }
  // The company is written again on every call, so a second run() in one test would not go on from
  // the first one's files. The keys of entry_keys() go first, which is why the tests' own keys
  // begin in the register, at the month when the offered invoice number is free.
  RunResult run(const std::string& keys) {
    write_entry_company(installation, 'C', company);
    return installation.run(entry_keys(company, "11") + keys);
  }
  // The whole file as raw bytes, so a comparison also catches a stray record before or after the
  // expected ones.
  std::vector<uint8_t> journal() { return company_file(installation, 'C', company, ".J"); }
  std::vector<uint8_t> index() { return company_file(installation, 'C', company, ".CI"); }
  CompanyStatus status() { return company_status(installation, 'C', company); }

  TestInstallation installation;
  EntryCompany company;
};

// Four invoices go into the first batch and one into the second, so the checks cover both what a
// new batch resets (entry number, batch total) and what it carries on (invoice number, date,
// journal).
TEST_F(EntryInvoices, NumberedInvoicesCashSaleAndVoidAreSavedInTwoBatches) {
  // An amount typed without a point is in cents and one with a point in dollars: 1250 is 12.50 and
  // 5.5 is 5.50. A minus sign after the digits makes a credit, so 100- is -1.00. An empty account
  // number ends the lines and leads to the OK prompt.
  RunResult result = run(
      // 42: preset lines 4000 (12.50) and 4100 (left at 0), one more line
      "1{ENTER}15{ENTER}86{ENTER}501{ENTER}1250{ENTER}{ENTER}1000{ENTER}5.5{ENTER}{SNAP}"
      "{ENTER}Y{ENTER}"
      // 43: a cash sale on the same day
      "{ENTER}CASH{ENTER}2000{ENTER}150{ENTER}{ENTER}Y{ENTER}"
      // 44: void, the next day
      "16{ENTER}VOID{ENTER}{SNAP}Y{ENTER}"
      // 45: a credit, its description changed by going back from the first line
      "{ENTER}502{ENTER}{BS}Special order{ENTER}100-{ENTER}{ENTER}{ENTER}Y{ENTER}"
      "{SNAP}{F3}{SNAP}Y{ENTER}{SNAP}"
      // the second batch: 46, day and year asked again on its first entry
      "{ENTER}{ENTER}501{ENTER}999{ENTER}{ENTER}{ENTER}Y{ENTER}{F3}Y{ENTER}{F1}");
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  // The keys hold five {SNAP} marks and the result one snap more. The checks below use indexes 0
  // to 4 by position, so adding or moving a {SNAP} shifts them.
  ASSERT_EQ(result.snaps.size(), 6u) << all_snaps(result);

  const Snap& lines = result.snaps[0];
  EXPECT_EQ(lines.row(0), placed({{22, "A/R - Invoice Register: (C) ACME01 "}, {72, " 1.11 "}}))
      << lines.text();
  EXPECT_EQ(lines.row(1), "                              Entry No:  1 of 1");
  EXPECT_EQ(lines.at(2, 10, 15), "Invoice No: 42 ");
  EXPECT_EQ(lines.row(4), "          Month:01                Day:15              Year:86");
  EXPECT_EQ(lines.row(6), "          Customer No: 501-Smith Hardware");
  EXPECT_EQ(lines.row(7), "          Description: Charge");
  EXPECT_EQ(lines.row(8),
            "          4000 - Sales                                     $         12.50");
  // A preset line left at 0 still takes its row on the screen, but it gets no record in the
  // journal, as the records expected for 42 show.
  EXPECT_EQ(lines.row(9),
            "          4100 - Freight                                   $           .00");
  EXPECT_EQ(lines.row(10),
            "          1000 - Cash in Bank                              $          5.50");
  // 12.50 + .00 + 5.50 = 18.00. While another account number is awaited a row is kept free for the
  // next line: three lines fill rows 8 to 10, row 11 stays free and the total stands on row 13.
  EXPECT_EQ(lines.row(13),
            "                                             Invoice Total $         18.00");
  EXPECT_EQ(lines.row(14), "           Enter account number:");
  // The open entry is already counted in the batch total, before its OK is answered.
  EXPECT_EQ(lines.row(23),
            "                                             Batch Total $         18.00");

  const Snap& void_ok = result.snaps[1];
  EXPECT_EQ(void_ok.row(1), "                              Entry No:  3 of 3") << void_ok.text();
  EXPECT_EQ(void_ok.row(6), "          Customer No: VOID");
  EXPECT_EQ(void_ok.row(7), "          Description:");
  // A void has no lines and no account prompt, so the OK question comes at once and the total
  // stands on row 9. With two lines at the OK prompt it stands on row 11.
  EXPECT_EQ(void_ok.row(9),
            "          OK? (Y/N)                          Invoice Total $           .00");

  const Snap& before_batch = result.snaps[2];
  // Four entries are stored and the fifth is the new, still empty one. The total is 18.00 + 21.50
  // + .00 - 1.00 = 38.50, the credit being taken off.
  EXPECT_EQ(before_batch.row(1), "                              Entry No:  5 of 5")
      << before_batch.text();
  EXPECT_EQ(before_batch.at(2, 22, 3), "46 ");
  EXPECT_EQ(before_batch.row(23),
            "                                             Batch Total $         38.50");
  EXPECT_EQ(message_of(before_batch), "F3: BATCH              F4: REVIEW");
  // The question counts stored entries only: 4, although the screen before it stood at entry 5 of
  // 5.
  EXPECT_EQ(result.snaps[3].row(23),
            "          Batch OK? (Y/N)         4Entries:  Batch Total $         38.50");
  // After the save the entry number and the batch total start again, but the invoice number goes
  // on at 46 and the date of the last entry, 01/16/86, is offered again.
  const Snap& new_batch = result.snaps[4];
  EXPECT_EQ(new_batch.row(1), "                              Entry No:  1 of 1")
      << new_batch.text();
  EXPECT_EQ(new_batch.at(2, 22, 3), "46 ");
  EXPECT_EQ(new_batch.row(4), "          Month:01                Day:16              Year:86");
  EXPECT_EQ(new_batch.row(23),
            "                                             Batch Total $           .00");
  // With nothing stored in the batch the line offers END and FLUSH; once entries are stored it
  // offers BATCH and REVIEW, as in the snap before the save.
  EXPECT_EQ(message_of(new_batch), "F1: END                F2: FLUSH");

  // The last two arguments of a header count the distribution records and the text records that
  // follow the reference. Invoice 42 has lines for 4000 and 1000 and one text record, hence 2 and
  // 1. Charges are stored negative, so 12.50 becomes -1250. The second batch is appended, and its
  // first entry has a negated date of its own.
  Records expected = {
      // 42: the batch's first entry carries its date negated
      entry_header(2, -860115, 2, 1), reference_record(501, "42"), distribution_record(4000, -1250),
      distribution_record(1000, -550), text_record("Charge"),
      // 43: cash sale, customer 0
      entry_header(2, 860115, 2, 1), reference_record(0, "43"), distribution_record(4000, -2000),
      distribution_record(4100, -150), text_record("Cash Sale"),
      // 44: void, header and reference only
      entry_header(2, 860116, 0, 0), reference_record(-1, "44"),
      // 45: a credit line is stored positive; 13 characters take two records
      entry_header(2, 860116, 1, 2), reference_record(502, "45"), distribution_record(4000, 100),
      text_record("Special or"), text_record("der"),
      // the second batch
      entry_header(2, -860116, 1, 1), reference_record(501, "46"), distribution_record(4000, -999),
      text_record("Charge")};
  EXPECT_EQ(journal(), bytes_of(expected));
  // Voids and cash sales are indexed too, with -1 and 0 in place of a customer number, the same
  // values their reference records hold.
  EXPECT_EQ(index(),
            bytes_of({index_record("42", 501), index_record("43", 0), index_record("44", -1),
                      index_record("45", 502), index_record("46", 501)}));
  CompanyStatus saved = status();
  EXPECT_EQ(saved.item(status_item::kLastInvoiceNumber), 46);
  // The count runs over both batches, 4 + 1, and does not start again with a batch.
  EXPECT_EQ(saved.item(status_item::kEntryCount), 5);
  EXPECT_EQ(saved.item(status_item::kEntryCount2), 5);
  // The records add up as 5 + 5 + 2 + 5 + 4 = 21 for invoices 42 to 46, so a change to the keys
  // above that adds a line or a longer description moves this number and the next.
  EXPECT_EQ(saved.item(status_item::kLastJournalRecord), 21);
  EXPECT_EQ(saved.item(status_item::kJournalRecordsInUse), 21);
  EXPECT_EQ(saved.item(status_item::kJournalState), 1);
  EXPECT_EQ(saved.item(status_item::kIndexRecords), 5);
  EXPECT_EQ(saved.item(status_item::kLastReceiptsDate), 770101) << "receipts only";
}

// With numbering 2 the invoice number is typed for every entry, so the keys of each invoice begin
// with it. A100 is put into the index beforehand to give a number that is taken from an earlier
// batch.
TEST_F(EntryInvoices, FreeTextNumbersAreCheckedAgainstTheBatchAndTheIndex) {
  company.numbering = 2;
  company.invoice_presets = {4000};
  company.index = {{"A100", 501}};
  // Each step pairs keys with the message expected after them, empty for none, and after[i] below
  // is the screen after step i. Letters are compared and stored in upper case and blanks around
  // them dropped: a100 meets A100, and "  b7 " becomes B7.
  std::vector<EntryStep> steps = {
      {"{ENTER}", "Invoice Number Required"},
      {"all{ENTER}", "Invalid Invoice Number"},
      {"R/C12{ENTER}", "Invalid Invoice Number"},
      {"F/C{ENTER}", "Invalid Invoice Number"},
      {"a100{ENTER}", "Invoice Already Exists"},
      {"  b7 {ENTER}", ""},
      {"1{ENTER}15{ENTER}86{ENTER}501{ENTER}100{ENTER}{ENTER}Y{ENTER}", ""},
      {"b7{ENTER}", "Invoice Already Exists"},  // the first invoice of this batch
      {"B8{ENTER}{ENTER}502{ENTER}200{ENTER}{ENTER}Y{ENTER}", ""},
  };
  RunResult result = run(step_keys(steps) + "{F3}Y{ENTER}{F1}");
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  std::vector<const Snap*> after = check_steps(result, steps);
  // The last pointer is tested before the checks below dereference the screens.
  ASSERT_TRUE(after.back());
  // These are the six refused steps. Inserting a step above means renumbering this list and the
  // indexes further down.
  for (size_t i : {0u, 1u, 2u, 3u, 4u, 7u})
    EXPECT_EQ(after[i]->at(2, 22, 8), "        ") << "the field is cleared\n" << after[i]->text();
  EXPECT_EQ(after[5]->at(2, 10, 16), "Invoice No: B7  ");
  EXPECT_EQ(after[8]->row(1), "                              Entry No:  3 of 3");

  EXPECT_EQ(journal(), bytes_of({entry_header(2, -860115, 1, 1), reference_record(501, "B7"),
                                 distribution_record(4000, -100), text_record("Charge"),
                                 entry_header(2, 860115, 1, 1), reference_record(502, "B8"),
                                 distribution_record(4000, -200), text_record("Charge")}));
  // The new numbers follow the record that was there, which makes the index count 1 + 2 = 3.
  EXPECT_EQ(index(), bytes_of({index_record("A100", 501), index_record("B7", 501),
                               index_record("B8", 502)}));
  CompanyStatus saved = status();
  EXPECT_EQ(saved.item(status_item::kLastInvoiceNumber), 41) << "free text numbers are not counted";
  EXPECT_EQ(saved.item(status_item::kIndexRecords), 3);
}

// The number after 99999 is 1, not 100000, so five digits are the most a numeric number can have.
// Because 1 is already in the index it cannot be taken silently as 42 is in other tests, and the
// number field is asked.
TEST_F(EntryInvoices, NumericNumbersAfter99999StartAgainAtOneAndAreChecked) {
  company.invoice_presets = {4000};
  company.last_invoice_number = 99999;
  company.index = {{"1", 502}};
  // Refused here are a leading zero, a sixth digit, an empty answer and a minus sign. An empty
  // answer is no way to take the offered 1, since that number was just refused.
  std::vector<EntryStep> steps = {
      // 1 is offered and found in the index at once
      {"", "Invoice Already Exists"},
      {"0123{ENTER}", "Invalid Invoice Number"},
      {"123456{ENTER}", "Invalid Invoice Number"},
      {"{ENTER}", "Invalid Invoice Number"},
      {"12-{ENTER}", "Invalid Invoice Number"},
      {"123{ENTER}", ""},
      {"1{ENTER}15{ENTER}86{ENTER}501{ENTER}100{ENTER}{ENTER}Y{ENTER}", ""},
      // back from the day to the month and on to the invoice number
      {"{BS}{BS}", ""},
  };
  RunResult result = run(step_keys(steps) +
                         "{ENTER}{ENTER}502{ENTER}5{ENTER}{ENTER}Y{ENTER}"
                         "{F3}Y{ENTER}{F1}");
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  std::vector<const Snap*> after = check_steps(result, steps);
  ASSERT_TRUE(after.back());
  EXPECT_EQ(after[0]->row(1), "                              Entry No:  1 of 1");
  // 123 was typed over the offered number, and counting goes on from it: the next is 124, neither
  // 2 nor 100000.
  EXPECT_EQ(after[6]->at(2, 22, 4), "124 ") << "the next number follows the last";
  EXPECT_EQ(journal(), bytes_of({entry_header(2, -860115, 1, 1), reference_record(501, "123"),
                                 distribution_record(4000, -100), text_record("Charge"),
                                 entry_header(2, 860115, 1, 1), reference_record(502, "124"),
                                 distribution_record(4000, -5), text_record("Charge")}));
  // The status item follows the typed numbers as well, so it falls from 99999 to 124.
  EXPECT_EQ(status().item(status_item::kLastInvoiceNumber), 124);
}

// No batch is saved in this test, so all its checks are on the screen. The steps build on one
// another: a value accepted in one step is still there when a later step goes back to it.
TEST_F(EntryInvoices, FieldRefusalsShowTheirMessagesAndAskAgain) {
  // Without preset lines the account number is asked right after the customer, which lets the
  // steps reach the account messages on the first line.
  company.invoice_presets = {};
  company.customers.push_back({503, "Busy Account", 600});
  // The day is checked against the month alone, so 29 passes for February, and the full date is
  // checked once the year is known. The largest amount is 100000000000 cents for a line, an
  // invoice total and a batch total alike: one cent more gives a different message at each of the
  // three. DELETE is refused as a customer here because the entry is new; on an entry under review
  // it deletes.
  std::vector<EntryStep> steps = {
      {"13{ENTER}", "Invalid Month"},
      {"{ENTER}", "Invalid Month"},
      {"4{ENTER}", ""},
      {"31{ENTER}", "Invalid Day"},
      {"30{ENTER}", ""},
      {"{ENTER}", "Invalid Year"},  // any two digits are a year; none is not 00
      {"2027{ENTER}", "Invalid Year"},  // not cut to 20
      {"86{ENTER}", ""},
      // back to the month: 2 with the day 30 still there
      {"{BS}{BS}{BS}2{ENTER}", ""},
      {"{ENTER}", "Invalid Day"},
      {"29{ENTER}", "Invalid Date"},  // 1986 is no leap year: the year is asked
      {"87{ENTER}", "Invalid Date"},
      {"88{ENTER}", ""},
      {"0501{ENTER}", "Invalid Customer Number"},
      {"999{ENTER}", "Invalid Customer Number"},
      {"503{ENTER}", "Too Many Transactions for Customer"},
      {"DELETE{ENTER}", "Invalid Customer Number"},
      {" {ENTER}", "Invalid Customer Number"},
      {"501{ENTER}", ""},
      {"{ENTER}", "Invalid Account Number"},  // an invoice needs a line
      {"9999{ENTER}", "Invalid Account Number"},
      {"4000{ENTER}", ""},
      {"{ENTER}", "Invalid Amount"},
      {"0{ENTER}", "Invalid Amount"},
      {"100000000001{ENTER}", "Invalid Amount"},
      {"100000000000{ENTER}", ""},
      {"4100{ENTER}1{ENTER}", "Invalid Total Amount"},
      {"{BS}", ""},  // the added line goes again
      {"{ENTER}Y{ENTER}", ""},
      {"{ENTER}502{ENTER}4000{ENTER}1{ENTER}", "Invalid Batch Total"},
      {"1-{ENTER}", ""},
  };
  RunResult result = run(step_keys(steps));
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  std::vector<const Snap*> after = check_steps(result, steps);
  ASSERT_TRUE(after.back());
  EXPECT_EQ(after[6]->row(4), "          Month:04                Day:30              Year:")
      << "the four digits typed are taken off the screen";
  EXPECT_EQ(after[12]->row(4), "          Month:02                Day:29              Year:88");
  EXPECT_EQ(after[25]->row(8),
            "          4000 - Sales                                     $ 1000000000.00")
      << "exactly 100000000000 cents is shown in full";
  // Back-space after the refused total takes away the line for 4100, and the invoice total returns
  // to that of the first line alone.
  EXPECT_EQ(after[27]->row(9), "") << after[27]->text();
  EXPECT_EQ(after[27]->row(11), placed({{45, "Invoice Total $ 1000000000.00"}}));
  // 1000000000.00 - .01 = 999,999,999.99: the credit brings the batch back under its limit where
  // the charge of one cent was refused. This amount is shown with commas, the one at the limit
  // without.
  EXPECT_EQ(after[30]->row(23), placed({{45, "Batch Total $999,999,999.99"}})) << after[30]->text();
}

// The three invoices come to 12.00, 25.00 and 31.00, a batch total of 68.00. Each later total
// follows from these, so a changed amount in the first step runs through all the checks below.
TEST_F(EntryInvoices, ReviewChangesAndDeletesEntriesAndRestoresTheBatchTotal) {
  std::vector<EntryStep> steps = {
      {"1{ENTER}15{ENTER}86{ENTER}501{ENTER}1000{ENTER}{ENTER}1000{ENTER}200{ENTER}{ENTER}Y{ENTER}"
       "{ENTER}502{ENTER}2000{ENTER}500{ENTER}{ENTER}Y{ENTER}"
       "{ENTER}501{ENTER}3000{ENTER}{ENTER}1000{ENTER}100{ENTER}{ENTER}Y{ENTER}",
       ""},
      {"{F4}2{ENTER}", ""},  // entry 2 is shown at its OK prompt
      // its first line changed, then left through its fields without OK
      {"N{ENTER}2500{ENTER}", ""},
      {"{BS}{BS}{BS}{F4}3{ENTER}", ""},
      // entry 3: a new first amount, and 0 drops its own third line
      {"N{ENTER}3500{ENTER}{ENTER}{ENTER}0{ENTER}{ENTER}{ENTER}", ""},
      {"{F4}1{ENTER}", ""},
      // back-space on the amount of its own line goes to the line's account
      {"N{ENTER}{ENTER}{ENTER}{ENTER}{BS}", ""},
      {"{BS}{BS}{BS}{BS}DELETE{ENTER}", ""},
      {"{F4}{ENTER}", ""},  // an empty answer shows the next entry
      {"{F3}Y{ENTER}", ""},
      {"{ENTER}{ENTER}501{ENTER}{ENTER}{ENTER}{ENTER}Y{ENTER}", "All Amounts Zero"},
  };
  // The last invoice has only zero amounts and is refused, so N and the back-spaces leave it
  // unsaved before F1. That is why the journal, the index and the last number show nothing of it.
  RunResult result = run(step_keys(steps) + "N{ENTER}{BS}{BS}{BS}{BS}{F1}");
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  std::vector<const Snap*> after = check_steps(result, steps);
  ASSERT_TRUE(after.back());
  const Snap& shown = *after[1];
  EXPECT_EQ(shown.row(1), "                              Entry No:  2 of 3  Review")
      << shown.text();
  EXPECT_EQ(shown.at(2, 10, 15), "Invoice No: 43 ");
  EXPECT_EQ(shown.row(6), "          Customer No: 502-Jones Lumber Company");
  EXPECT_EQ(shown.row(8),
            "          4000 - Sales                                     $         20.00");
  EXPECT_EQ(shown.row(9),
            "          4100 - Freight                                   $          5.00");
  // In review the answer Y is already filled in, while an entry just typed has the prompt empty.
  // Changing the entry therefore starts with N.
  EXPECT_EQ(shown.row(11), placed({{10, "OK? (Y/N) Y"}, {45, "Invoice Total $         25.00"}}));
  EXPECT_EQ(shown.row(23), placed({{45, "Batch Total $         68.00"}}));
  EXPECT_EQ(message_of(shown), "F3: BATCH              F4: REVIEW");
  // 68.00 - 20.00 + 25.00 = 73.00: the change counts in the total as soon as the amount is
  // entered, before any OK.
  EXPECT_EQ(after[2]->row(23), placed({{45, "Batch Total $         73.00"}})) << after[2]->text();
  // Entry 2 left without OK: its change leaves the batch total.
  EXPECT_EQ(after[3]->row(1), "                              Entry No:  3 of 3  Review");
  EXPECT_EQ(after[3]->row(23), placed({{45, "Batch Total $         68.00"}}));
  EXPECT_EQ(after[4]->row(1), "                              Entry No:  4 of 4");
  // 12.00 + 25.00 + 35.00 = 72.00. Entry 3 was given its OK, so both the new 35.00 and the loss of
  // its 1.00 line stay in the total.
  EXPECT_EQ(after[4]->row(23), placed({{45, "Batch Total $         72.00"}}));
  // Lines of an entry shown for review: preset lines with " - ", others not.
  EXPECT_EQ(after[5]->row(8),
            "          4000 - Sales                                     $         10.00");
  EXPECT_EQ(after[5]->row(10),
            "          1000   Cash in Bank                              $          2.00")
      << after[5]->text();
  // Going back to the line's account redraws it with " - " in place of the blanks, and its amount
  // is not lost.
  EXPECT_EQ(after[6]->row(10),
            "          1000 - Cash in Bank                              $          2.00")
      << "the line stays\n"
      << after[6]->text();
  // Entry 1 deleted: the entry after it is shown, now as entry 1.
  EXPECT_EQ(after[7]->row(1), "                              Entry No:  1 of 2  Review")
      << after[7]->text();
  EXPECT_EQ(after[7]->at(2, 22, 3), "43 ");
  // 72.00 less the 12.00 of the deleted entry. The two left are renumbered 1 and 2 but keep their
  // invoice numbers, 43 and 44.
  EXPECT_EQ(after[7]->row(23), placed({{45, "Batch Total $         60.00"}}));
  EXPECT_EQ(after[8]->row(1), "                              Entry No:  2 of 2  Review");
  EXPECT_EQ(after[8]->row(8),
            "          4000 - Sales                                     $         35.00");
  EXPECT_EQ(after[8]->row(10), "") << "the line entered as 0 is gone";

  // With 42 deleted, 43 is the batch's first entry and takes over the negated date, so that mark
  // is set from the order at the save and not when an entry is typed. Its amount is the stored
  // 2000, not the abandoned 2500.
  EXPECT_EQ(journal(), bytes_of({entry_header(2, -860115, 2, 1), reference_record(502, "43"),
                                 distribution_record(4000, -2000), distribution_record(4100, -500),
                                 text_record("Charge"), entry_header(2, 860115, 1, 1),
                                 reference_record(501, "44"), distribution_record(4000, -3500),
                                 text_record("Charge")}));
  EXPECT_EQ(index(), bytes_of({index_record("43", 502), index_record("44", 501)}));
  // Deleting 42 does not give its number back: counting stays at the highest number used.
  EXPECT_EQ(status().item(status_item::kLastInvoiceNumber), 44);
}

// Returning to the customer throws away the description and all lines, preset and added ones, and
// takes their amounts off the batch total. The next customer then starts with fresh preset lines
// and the description that belongs to it.
TEST_F(EntryInvoices, GoingBackToTheCustomerStartsANewInvoiceOver) {
  std::vector<EntryStep> steps = {
      {"1{ENTER}15{ENTER}86{ENTER}501{ENTER}{BS}Rush{ENTER}1000{ENTER}{ENTER}1000{ENTER}250{ENTER}",
       ""},
      // from the first line to the description and on to the customer
      {"{BS}{BS}{BS}{BS}{BS}{BS}", ""},
      {"CASH{ENTER}", ""},
  };
  RunResult result = run(step_keys(steps) + "700{ENTER}{ENTER}{ENTER}Y{ENTER}{F3}Y{ENTER}{F1}");
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  std::vector<const Snap*> after = check_steps(result, steps);
  ASSERT_TRUE(after.back());
  EXPECT_EQ(after[0]->row(7), "          Description: Rush");
  EXPECT_EQ(after[0]->row(23), placed({{45, "Batch Total $         12.50"}}));
  // Row 10 held the added line for 1000 and row 8 the first preset line; both must be empty, not
  // just set to zero.
  const Snap& cleared = *after[1];
  EXPECT_EQ(cleared.row(6), "          Customer No:") << cleared.text();
  EXPECT_EQ(cleared.row(7), "          Description:");
  EXPECT_EQ(cleared.row(8), "");
  EXPECT_EQ(cleared.row(10), "");
  EXPECT_EQ(cleared.row(23), placed({{45, "Batch Total $           .00"}}));
  const Snap& again = *after[2];
  EXPECT_EQ(again.row(6), "          Customer No: CASH");
  EXPECT_EQ(again.row(7), "          Description: Cash Sale");
  EXPECT_EQ(again.row(8),
            "          4000 - Sales                                     $           .00");
  EXPECT_EQ(again.row(10), "");
  // Nothing of the first attempt is stored: neither Rush nor the 10.00 and 2.50, and the invoice
  // number is still 42.
  EXPECT_EQ(journal(), bytes_of({entry_header(2, -860115, 1, 1), reference_record(0, "42"),
                                 distribution_record(4000, -700), text_record("Cash Sale")}));
}

// The 41st entry brings up the batch question by itself, without F3. Answering N gives a 42nd
// entry on the screen, but it is refused once a customer is entered, and the batch of 41 can still
// be saved.
TEST_F(EntryInvoices, TheFortyFirstEntryFillsTheBatch) {
  std::string keys = "1{ENTER}15{ENTER}86{ENTER}VOID{ENTER}Y{ENTER}";
  // The first entry is typed in full above the loop because it alone is asked for month and year;
  // the others take the day with a bare ENTER.
  for (int e = 2; e <= 41; ++e) keys += "{ENTER}VOID{ENTER}Y{ENTER}";
  std::vector<EntryStep> steps = {
      {keys, ""},        // straight to "Batch OK?"
      {"N{ENTER}", ""},  // back to the new entry
      {"{ENTER}501{ENTER}", "Batch Space Exhausted"},
      {"{F3}Y{ENTER}", ""},
  };
  RunResult result = run(step_keys(steps) + "{F1}");
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  std::vector<const Snap*> after = check_steps(result, steps);
  ASSERT_TRUE(after.back());
  EXPECT_EQ(after[0]->row(23), placed({{10, "Batch OK? (Y/N)         41Entries:"},
                                       {45, "Batch Total $           .00"}}))
      << after[0]->text();
  EXPECT_EQ(after[1]->row(1), "                              Entry No:  42 of 42");
  EXPECT_EQ(after[3]->row(1), "                              Entry No:  1 of 1");
  // The 41 voids use up the numbers 42 to 82, and the refused 42nd entry does not use one, so the
  // new batch begins at 83.
  EXPECT_EQ(after[3]->at(2, 22, 3), "83 ");

  Records expected;
  for (int e = 0; e < 41; ++e) {
    expected.push_back(entry_header(2, e == 0 ? -860115 : 860115, 0, 0));
    expected.push_back(reference_record(-1, std::to_string(42 + e)));
  }
  EXPECT_EQ(journal(), bytes_of(expected));
  CompanyStatus saved = status();
  EXPECT_EQ(saved.item(status_item::kEntryCount), 41);
  // A void takes two records, header and reference, so 41 of them make 82.
  EXPECT_EQ(saved.item(status_item::kLastJournalRecord), 82);
  EXPECT_EQ(saved.item(status_item::kIndexRecords), 41);
  EXPECT_EQ(saved.item(status_item::kLastInvoiceNumber), 82);
}

// Record 32767, the largest signed 16-bit number, is the last the journal may hold. From 32765 two
// records are left: the invoice needs four (header, reference, line, text) and would end at 32769,
// while a void needs two and fits exactly.
TEST_F(EntryInvoices, ABatchThatWouldPassRecord32767IsRefusedWhole) {
  company.invoice_presets = {4000};
  company.last_journal_record = 32765;
  std::vector<EntryStep> steps = {
      {"1{ENTER}15{ENTER}86{ENTER}501{ENTER}100{ENTER}{ENTER}Y{ENTER}", ""},
      {"{F3}Y{ENTER}", "Journal File Full"},
      // the batch is still there; made a void invoice it fits
      {"{F4}1{ENTER}N{ENTER}{BS}{BS}VOID{ENTER}{ENTER}", ""},
      {"{F3}Y{ENTER}", ""},
  };
  RunResult result = run(step_keys(steps) + "{F1}");
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  std::vector<const Snap*> after = check_steps(result, steps);
  ASSERT_TRUE(after.back());
  EXPECT_EQ(after[1]->row(1), "                              Entry No:  2 of 2")
      << after[1]->text();
  // The refused save leaves the entry and its 1.00 in the batch, with a new entry open after it,
  // so the operator can correct it and try again.
  EXPECT_EQ(after[1]->row(23), placed({{45, "Batch Total $          1.00"}}));
  EXPECT_EQ(after[3]->row(1), "                              Entry No:  1 of 1");

  std::vector<uint8_t> written = journal();
  // A record is 10 bytes long, and records are numbered from 1, so the two new ones are 32766 and
  // 32767 at the very end of the file.
  ASSERT_EQ(written.size(), 32767u * 10) << "nothing past record 32767";
  EXPECT_EQ(journal_records(written, 32766, 2),
            bytes_of({entry_header(2, -860115, 0, 0), reference_record(-1, "42")}));
  EXPECT_EQ(index(), bytes_of({index_record("42", -1)}));
  CompanyStatus saved = status();
  EXPECT_EQ(saved.item(status_item::kLastJournalRecord), 32767);
  EXPECT_EQ(saved.item(status_item::kEntryCount), 1);
  EXPECT_EQ(saved.item(status_item::kIndexRecords), 1);
}

// An invoice under review changed and then left without OK: the batch keeps
// the entry as it was stored, and the batch total on the screen and in the
// "Batch OK?" question is the stored batch's. The batch: two invoices of
// 10.00 and 20.00, a batch total of 30.00.
constexpr const char* kTwoInvoices =
    "1{ENTER}15{ENTER}86{ENTER}501{ENTER}1000{ENTER}{ENTER}{ENTER}Y{ENTER}"
    "{ENTER}502{ENTER}2000{ENTER}{ENTER}{ENTER}Y{ENTER}";

// Entry 2 is changed to 25.00 and left by going back, not by F3. Both the screen and the saved
// journal must then show its stored 20.00.
TEST_F(EntryInvoices, LeavingAChangedEntryBackToTheEntryNumberPromptRestoresTheBatchTotal) {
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
  // 10.00 + 25.00 = 35.00 while the change is open; the later snaps fall back to 30.00.
  EXPECT_EQ(changed.row(23), placed({{45, "Batch Total $         35.00"}})) << changed.text();

  const Snap& left = result.snaps[1];
  EXPECT_EQ(left.row(23), placed({{45, "Batch Total $         30.00"}})) << left.text();
  EXPECT_EQ(left.row(8),
            "          4000 - Sales                                     $         20.00")
      << "the entry as it is stored\n"
      << left.text();

  // Returning from the prompt loads the stored entry again, so the abandoned 25.00 does not come
  // back with it.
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
TEST_F(EntryInvoices, BatchFromAChangedEntryAsksWithTheStoredTotal) {
  RunResult result = run(std::string(kTwoInvoices) +
                         "{F4}1{ENTER}N{ENTER}4000{ENTER}{BS}{BS}{BS}{BS}{BS}{BS}{SNAP}"
                         "{F3}{SNAP}N{ENTER}{SNAP}{F1}");
  // The three snaps read below have to exist before they are indexed.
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
