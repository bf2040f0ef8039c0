// Printing the three journals (commands 21, 22, 23) to the report file:
// the report matches the journal form line for line, worked out by hand
// from the entries of the January journal and a few smaller ones.
#include <gtest/gtest.h>

#include "company_fixture.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

// File number that SetUp puts into the system configuration for printing. Each test builds a
// company in memory, writes it, runs the queued commands and then compares the report file with
// pages spelled out as literals, so a change of one column in the print shows up as a difference.
constexpr int kReportFile = 4;

// The expected pages, each before its padding to the page length.
const std::vector<std::string> kRegisterPage1 = {
    "                             Acme Supplies",
    "                            Invoice Register",
    "As of 01/31/86                                                      Page 1",
    "",
    "           Customer                  Invoice Acct",
    "  Date     No. Name                   Number  No.         Detail   Net Amt",
    "--------------------------------------------------------------------------",
    "01/05/86  101 Baker Hardware            1001 4000          50.00 ",
    "              (Spring order)                 4100          25.00 ",
    "                                                                    75.00 ",
    "01/05/86      Cash                      1002 4000          12.00 ",
    "                                                                    12.00 ",
    "01/05/86      Void                      1003",
    "",
    "                                                                ----------",
    "              Batch Total                                           87.00 ",
    "                                                                ----------",
    "01/10/86  102 Carter Building Supply    1004 4000          30.00 ",
    "              (Tools)                                               30.00 ",
    "",
    "                                                                ----------",
    "              Batch Total                                           30.00 ",
    "                                                                ----------",
    "01/31/86  101 Baker Hardware          F/C101 4500           1.50 ",
    "                                                                     1.50 ",
    "",
    "                                                                ----------",
    "              Batch Total                                            1.50 ",
    "                                                                ----------",
    "              Total Credit Invoices                                106.50 ",
    "              Total Cash Invoices                                   12.00 ",
    "                                                                ----------",
    "              Total                                                118.50 ",
    "                                                                ==========",
};

// The accounts add up the same entries as page 1: 4000 has 50.00 + 12.00 + 30.00 = 92.00 and 4100
// has the 25.00 of invoice 1001. Finance charge income is kept apart below a subtotal, 92.00 +
// 25.00 = 117.00, and the last total, 117.00 + 1.50 = 118.50, has to agree with the total that
// closes page 1. The void invoice 1003 adds nothing to either page.
const std::vector<std::string> kRegisterSummary = {
    "                             Acme Supplies",
    "                            Invoice Register",
    "As of 01/31/86                                                      Page 2",
    "",
    "--------------------------------------------------------------------------",
    "                             S u m m a r y",
    "",
    "",
    "      Acct   Name                                  Total",
    "",
    "      4000   Sales                                92.00 ",
    "      4100   Service Income                       25.00 ",
    "                                              ----------",
    "             Total Invoices                      117.00 ",
    "      4500   Finance Charge Income                 1.50 ",
    "                                              ----------",
    "             Total                               118.50 ",
    "                                              ==========",
};

// Same heading columns as the invoice register, but a different set of closing lines: there is no
// split into credit and cash, only the total. The one receipt of 40.00 therefore appears as
// detail, net amount, batch total and journal total. It has no explanation, so its net amount
// stands alone on the second line.
const std::vector<std::string> kReceiptsPage1 = {
    "                             Acme Supplies",
    "                         Cash Receipts Journal",
    "As of 01/31/86                                                      Page 1",
    "",
    "           Customer                  Invoice Acct",
    "  Date     No. Name                   Number  No.         Detail   Net Amt",
    "--------------------------------------------------------------------------",
    "01/15/86  101 Baker Hardware            1001 1000          40.00 ",
    "                                                                    40.00 ",
    "",
    "                                                                ----------",
    "              Batch Total                                           40.00 ",
    "                                                                ----------",
    "              Total                                                 40.00 ",
    "                                                                ==========",
};

// The receipt's 40.00 is shown under 1000, the account the money went to. The receivables side of
// the entry is not listed, so the total here equals the total of page 1 instead of coming to zero
// as in the general journal.
const std::vector<std::string> kReceiptsSummary = {
    "                             Acme Supplies",
    "                         Cash Receipts Journal",
    "As of 01/31/86                                                      Page 2",
    "",
    "--------------------------------------------------------------------------",
    "                             S u m m a r y",
    "",
    "",
    "      Acct   Name                                  Total",
    "",
    "      1000   Cash in Bank                         40.00 ",
    "                                              ----------",
    "             Total                                40.00 ",
    "                                              ==========",
};

// An account line with a credit starts five columns to the right of one with a debit, and its
// customer line moves with it: entry 2 opens with a credit, so its 1100 stands further right than
// the 1100 of entry 1. For a receivables line the amount is printed on the customer line, not on
// the account line. Debits are 7.00 + 2.00 + 1.00 and credits 7.00 + 3.00, so both totals are
// 10.00; they are printed on two lines, each in its own column.
const std::vector<std::string> kGeneralJournalPage1 = {
    "                             Acme Supplies",
    "                            General Journal",
    "As of 01/31/86                                                      Page 1",
    "",
    "  Date    JE#             Description                  Debit     Credit",
    "--------------------------------------------------------------------------",
    "01/20/86     1 1100 Accounts Receivable",
    "Inv#1004             C102 Carter Building Supply          7.00 ",
    "                    4100 Service Income                              7.00-",
    "               Statement Description: Adjustment",
    "               Price correction",
    "",
    "01/25/86     2      1100 Accounts Receivable",
    "                          C101 Baker Hardware                        3.00-",
    "               1100 Accounts Receivable",
    "Inv#1001             C101 Baker Hardware                  2.00 ",
    "               4000 Sales                                 1.00 ",
    "",
    "                                                    ---------- ----------",
    "               Totals                                    10.00 ",
    "                                                                    10.00 ",
    "                                                    ========== ==========",
};

// Debits and credits are netted for each account, with a trailing minus for a credit balance: 1100
// has 7.00 - 3.00 + 2.00 = 6.00, 4000 has 1.00 and 4100 has 7.00-. Since every entry balances, the
// total is zero, and zero prints as .00 without a leading digit.
const std::vector<std::string> kGeneralJournalSummary = {
    "                             Acme Supplies",
    "                            General Journal",
    "As of 01/31/86                                                      Page 2",
    "",
    "--------------------------------------------------------------------------",
    "                             S u m m a r y",
    "",
    "",
    "      Acct   Name                                  Total",
    "",
    "      1100   Accounts Receivable                   6.00 ",
    "      4000   Sales                                 1.00 ",
    "      4100   Service Income                        7.00-",
    "                                              ----------",
    "             Total                                  .00 ",
    "                                              ==========",
};

// Without entries there is no batch, so no batch total and no rule above the total. The lines for
// credit and cash invoices are absent as well, and no summary page follows.
const std::vector<std::string> kEmptyRegister = {
    "                             Acme Supplies",
    "                            Invoice Register",
    "As of 01/31/86                                                      Page 1",
    "",
    "           Customer                  Invoice Acct",
    "  Date     No. Name                   Number  No.         Detail   Net Amt",
    "--------------------------------------------------------------------------",
    "              Total                                                   .00 ",
    "                                                                ==========",
};

// Differs from the empty register in its title only, because both journals share the column
// heading and the plain total line.
const std::vector<std::string> kEmptyReceipts = {
    "                             Acme Supplies",
    "                         Cash Receipts Journal",
    "As of 01/31/86                                                      Page 1",
    "",
    "           Customer                  Invoice Acct",
    "  Date     No. Name                   Number  No.         Detail   Net Amt",
    "--------------------------------------------------------------------------",
    "              Total                                                   .00 ",
    "                                                                ==========",
};

// Unlike the other two empty journals this one keeps the single rule above its totals, and it
// prints a zero for the debits and another for the credits, each on its own line.
const std::vector<std::string> kEmptyGeneralJournal = {
    "                             Acme Supplies",
    "                            General Journal",
    "As of 01/31/86                                                      Page 1",
    "",
    "  Date    JE#             Description                  Debit     Credit",
    "--------------------------------------------------------------------------",
    "                                                    ---------- ----------",
    "               Totals                                      .00 ",
    "                                                                      .00 ",
    "                                                    ========== ==========",
};

// The explanation in brackets takes the second line of an invoice. With one distribution that line
// is also the place of the net amount, as for Hammer; with two distributions it is shared with the
// second one, and the net amount moves to a third line, as for Counter sale: 5.00 + 2.50 = 7.50.
// The batch total is 10.00 + 7.50 = 17.50, and because there is a cash sale the closing lines
// split that sum into credit and cash before giving it again.
const std::vector<std::string> kOneBatchPage1 = {
    "                             Acme Supplies",
    "                            Invoice Register",
    "As of 01/31/86                                                      Page 1",
    "",
    "           Customer                  Invoice Acct",
    "  Date     No. Name                   Number  No.         Detail   Net Amt",
    "--------------------------------------------------------------------------",
    "02/01/86  101 Baker Hardware            2001 4000          10.00 ",
    "              (Hammer)                                              10.00 ",
    "02/01/86      Cash                      2002 4100           5.00 ",
    "              (Counter sale)                 4000           2.50 ",
    "                                                                     7.50 ",
    "",
    "                                                                ----------",
    "              Batch Total                                           17.50 ",
    "                                                                ----------",
    "              Total Credit Invoices                                 10.00 ",
    "              Total Cash Invoices                                    7.50 ",
    "                                                                ----------",
    "              Total                                                 17.50 ",
    "                                                                ==========",
};

// Accounts are listed by number even though invoice 2002 names 4100 before 4000. 4000 collects
// from both invoices, 10.00 + 2.50 = 12.50. Without finance charges there is no subtotal, so the
// line after the rule is already the final total.
const std::vector<std::string> kOneBatchSummary = {
    "                             Acme Supplies",
    "                            Invoice Register",
    "As of 01/31/86                                                      Page 2",
    "",
    "--------------------------------------------------------------------------",
    "                             S u m m a r y",
    "",
    "",
    "      Acct   Name                                  Total",
    "",
    "      4000   Sales                                12.50 ",
    "      4100   Service Income                        5.00 ",
    "                                              ----------",
    "             Total                                17.50 ",
    "                                              ==========",
};

// The queue is run with the print caution confirmed.
std::string print_keys(const std::vector<std::string>& commands) {
  return run_queue_keys(commands);
}

class PostingJournalPrint : public ::testing::Test {
 protected:
  // The company is tied to this test's own installation, so nothing a test writes or prints can
  // reach another test.
  PostingJournalPrint() : company(installation) {}
  // The configuration has to be in place before the first run, because it names the file the
  // report goes to.
  void SetUp() override { write_system_config(installation, kReportFile); }

  std::vector<std::string> report() const {
    // Reads the file anew at each call, so it has to be called after the run whose print is
    // wanted.
    return report_lines(installation.read_text(company.host_file(CompanyFileKind::kReport)));
  }
  void expect_report(const std::vector<std::string>& expected) const {
    expect_report_lines(report(), expected);
  }

  // The January journal written, then the commands queued and run.
  void print_january_journal(const std::vector<std::string>& commands) {
    // Entries added to the company have to be written out before the run, since the program under
    // test works on the files and not on the objects of the test.
    add_january_journal(company);
    company.write();
    RunResult run = installation.run(print_keys(commands));
    // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore wrap
    // the call in ASSERT_NO_FATAL_FAILURE, or they would go on to compare a report that was never
    // printed.
    ASSERT_EQ(run.status, 3) << all_snaps(run);
  }

  // Has to stay declared before the company: members are built in order of declaration, and the
  // company's constructor is given this object.
  TestInstallation installation{posting_conf()};
  PostingCompany company;
};

// Two batches of invoices, a cash sale, a void invoice and a finance
// charge; the receipt, the journal entries and the carried invoice stay
// out. Printing changes no company file.
TEST_F(PostingJournalPrint, InvoiceRegisterWithCashSalesVoidsAndFinanceCharges) {
  add_january_journal(company);
  company.write();
  // Bytes of the four files as they stand before the run, kept in the order of the list of kinds
  // below. The comparison at the end walks an identical list with a running index, so a kind added
  // to or moved in one list has to be changed in the other.
  std::vector<std::vector<uint8_t>> files;
  for (auto kind : {CompanyFileKind::kJournal, CompanyFileKind::kCustomers,
                    CompanyFileKind::kGlAccounts, CompanyFileKind::kStatus})
    files.push_back(company.bytes(kind));

  // The second argument is given in those runs of this file whose handoff snaps are looked at
  // afterwards.
  RunResult run = installation.run(print_keys({"21"}), true);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  // The first page holds three batches and the summary is a page of its own, although the details
  // leave room below them.
  expect_report(report_pages({kRegisterPage1, kRegisterSummary}));
  // A missing snap gives a null pointer, so this is asserted before any row is read from it.
  const Snap* done = handoff_snap(run, "02QRN", 1);
  ASSERT_NE(done, nullptr) << all_snaps(run);
  // The screen at this handoff still bears the title of the print, which tells that command 21 was
  // the one carried out.
  EXPECT_EQ(done->row(1), centred(" A/R -- Print Invoice Register "));
  EXPECT_EQ(done->row(2), centred("Company Code: (C) ACME01"));
  // Index into the saved bytes; it advances once for each kind, in the order in which they were
  // saved.
  size_t k = 0;
  for (auto kind : {CompanyFileKind::kJournal, CompanyFileKind::kCustomers,
                    CompanyFileKind::kGlAccounts, CompanyFileKind::kStatus})
    EXPECT_EQ(company.bytes(kind), files[k++]) << dos::base_name(company.file(kind));
}

// One batch of one receipt: its batch total follows the last entry.
TEST_F(PostingJournalPrint, CashReceiptsJournalOfOneBatch) {
  ASSERT_NO_FATAL_FAILURE(print_january_journal({"22"}));
  // The journal also holds invoices, a finance charge and general journal entries. Any of them
  // slipping through the choice of entry type would change the 40.00 that stands in all the
  // totals.
  expect_report(report_pages({kReceiptsPage1, kReceiptsSummary}));
}

// Debits and credits in their columns, customers under the receivables
// lines, the explanations once after the last line of an entry.
TEST_F(PostingJournalPrint, GeneralJournalWithCustomerLinesAndExplanations) {
  ASSERT_NO_FATAL_FAILURE(print_january_journal({"23"}));
  // Entry 2 has two receivables lines for the same customer, a credit of 3.00 and a debit of 2.00.
  // They have to stay separate lines on the page and are netted in the summary alone.
  expect_report(report_pages({kGeneralJournalPage1, kGeneralJournalSummary}));
}

// The listing reads the entries, not the chains: after posting the
// register is the same.
TEST_F(PostingJournalPrint, RegisterAfterPostingIsTheSame) {
  // The order of the commands matters: 31 has to come first, so that the register is printed from
  // a journal whose records already carry chain links.
  ASSERT_NO_FATAL_FAILURE(print_january_journal({"31", "21"}));
  // Makes sure that the posting took place. If command 31 had done nothing, an unchanged register
  // would prove nothing about printing after a posting.
  ASSERT_EQ(company.read_status_file().item(status_item::kJournalState), journal_state::kPosted);
  expect_report(report_pages({kRegisterPage1, kRegisterSummary}));
}

// A register of one batch without finance charges ends its summary with
// "Total"; an entry carried from an earlier period and a receipt stay out.
TEST_F(PostingJournalPrint, RegisterOfOneBatchWithoutFinanceCharges) {
  company.add_account(1000, "Cash in Bank");
  company.add_account(4000, "Sales");
  company.add_account(4100, "Service Income");
  company.add_customer(101, "Baker Hardware");
  // Amounts are given in cents, so 1000 prints as 10.00. The flag before the customer number
  // starts a batch.
  company.add_invoice(860201, true, 101, "2001", {{4000, 1000}}, "Hammer");
  // Filled in field by field, because this entry needs a flag and a date that the calls for
  // current entries do not take. If it were listed, its 99.00 would show in the lines for account
  // 4000 and in the totals.
  JournalEntry carried;
  carried.type = entry_type::kInvoice;
  carried.date = 851115;
  carried.flag = 2;
  carried.customer = 101;
  carried.invoice = "0888";
  carried.distributions = {{4000, -9900}};
  company.add_carried_entry(carried);
  // Lies between the two invoices and does not start a batch. The register has to pass over it
  // without closing the batch, so that 2001 and 2002 still come under one batch total of 17.50.
  company.add_receipt(860201, false, 101, "2001", {{1000, 1000}});
  // The larger distribution is entered first and under the higher account number: the page has to
  // keep the order of entry while the summary sorts by account.
  company.add_invoice(860201, false, kCashSaleCustomer, "2002", {{4100, 500}, {4000, 250}},
                      "Counter sale");
  company.write();
  RunResult run = installation.run(print_keys({"21"}));
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  expect_report(report_pages({kOneBatchPage1, kOneBatchSummary}));
}

// Three journals queued one after another print in one run of the posting
// program, each from the first journal record; an empty journal prints its
// heading and totals only.
TEST_F(PostingJournalPrint, EmptyJournalsQueuedTogetherPrintInOneRun) {
  // Gives the company one account and one customer but no entry, so that only the journal is
  // empty.
  company.add_account(4000, "Sales");
  company.add_customer(101, "Baker Hardware");
  company.write();
  RunResult run = installation.run(print_keys({"21", "22", "23"}), true);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  // Each of the three pages is numbered 1: the page count starts again with each journal, while
  // the prints follow one another in the same report file.
  expect_report(report_pages({kEmptyRegister, kEmptyReceipts, kEmptyGeneralJournal}));
  // Counts how often the posting program is handed control. Three commands in the queue have to
  // give one start, not three.
  int started = 0;
  for (const Snap& snap : run.snaps) started += snap.handoff() == "02POSTS" ? 1 : 0;
  EXPECT_EQ(started, 1) << all_snaps(run);
  const Snap* done = handoff_snap(run, "02QRN", 1);
  ASSERT_NE(done, nullptr);
  // The title is that of the last command, so the program went through all three before it handed
  // back to the queue.
  EXPECT_EQ(done->row(1), centred(" A/R -- Print General Journal "));
  EXPECT_NE(handoff_snap(run, "02MNU", 1), nullptr) << "the queue ran to its end";
}

// The batch total asks for room for five lines: with three left on the
// page it starts the next page, which has the heading with its columns.
TEST_F(PostingJournalPrint, BatchTotalThatDoesNotFitStartsANewPage) {
  company.add_account(4000, "Sales");
  company.add_customer(101, "Baker Hardware");
  // Only the first of these invoices starts a batch, so all 25 share one. They have no
  // explanation, which makes each exactly two lines long: the detail and the net amount. An
  // explanation or a second distribution here would shift the line count on which the whole test
  // rests.
  for (int i = 0; i < 25; ++i)
    company.add_invoice(860203, i == 0, 101, std::to_string(3001 + i), {{4000, 100}});
  company.add_invoice(860204, true, 101, "3026", {{4000, 100}});
  company.write();
  RunResult run = installation.run(print_keys({"21"}));
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  std::vector<std::string> printed = report();
  // Seven heading lines and 25 entries of two lines: lines 8-57.
  ASSERT_GE(printed.size(), 3u * kReportPageLength);
  EXPECT_EQ(printed[55], "02/03/86  101 Baker Hardware            3025 4000           1.00 ");
  EXPECT_EQ(printed[56],
            "                                                                     1.00 ");
  // The rest of the page has to be left empty up to its full length, with no part of the batch
  // total printed on it.
  for (int line = 57; line < kReportPageLength; ++line)
    EXPECT_EQ(printed[line], "") << "line " << line + 1;
  // Pages are padded to a fixed length, so the second one starts at that offset. Eighteen lines
  // cover all its text: 7 of heading, 4 for the batch total carried over, 2 for invoice 3026, 4
  // for its own batch total and the final total line.
  std::vector<std::string> second(printed.begin() + kReportPageLength,
                                  printed.begin() + kReportPageLength + 18);
  // The batch total keeps its blank line and rule even at the top of a page. With no cash sale in
  // the journal the closing line is the plain total, 25.00 + 1.00 = 26.00.
  std::vector<std::string> expected = {
      "                             Acme Supplies",
      "                            Invoice Register",
      "As of 01/31/86                                                      Page 2",
      "",
      "           Customer                  Invoice Acct",
      "  Date     No. Name                   Number  No.         Detail   Net Amt",
      "--------------------------------------------------------------------------",
      "",
      "                                                                ----------",
      "              Batch Total                                           25.00 ",
      "                                                                ----------",
      "02/04/86  101 Baker Hardware            3026 4000           1.00 ",
      "                                                                     1.00 ",
      "",
      "                                                                ----------",
      "              Batch Total                                            1.00 ",
      "                                                                ----------",
      "              Total                                                 26.00 ",
  };
  EXPECT_EQ(second, expected);
  // The third line of the third page. It shows that the summary moves on to page 3 when the
  // details take two pages.
  EXPECT_EQ(printed[2 * kReportPageLength + 2],
            "As of 01/31/86                                                      Page 3");
}

}  // namespace
}  // namespace arbill::e2e
