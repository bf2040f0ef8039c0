// The road of one invoice through the real programs, from an empty data
// disk: create company, edit accounts, invoice and receipt entry, posting,
// and the two journals printed to the report file.
#include <gtest/gtest.h>

#include "dos_files.hpp"
#include "edit_support.hpp"
#include "files/directory.hpp"
#include "files/gl_account_file.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

std::string sign_in(const std::string& password = "") {
  return sign_in_keys(kEditCode, password, "01/31/86", "01/31/86");
}

// One invoice of 125.00 on 01/15/86 and one receipt of 50.00 on 01/20/86.
std::string invoice_keys() {
  return "11{ENTER}1{ENTER}"
         "1{ENTER}15{ENTER}86{ENTER}12{ENTER}4000{ENTER}125.00{ENTER}{ENTER}Y{ENTER}"
         "{F3}Y{ENTER}{F1}";
}
std::string receipt_keys() {
  return "12{ENTER}1{ENTER}"
         "1{ENTER}20{ENTER}86{ENTER}12{ENTER}1000{ENTER}50.00{ENTER}{ENTER}Y{ENTER}"
         "{F3}Y{ENTER}{F1}";
}

// The company's files as the programs left them, read through the common layer.
struct PostedBooks {
  explicit PostedBooks(const TestInstallation& installation) {
    dos::use_installation(load_installation(installation.home()));
    EXPECT_EQ(read_status("C:A-ACME01.S", status), 0);
    EXPECT_EQ(load_directory_image("C:A-ACME01.X", status.bounds, directory), 0);
  }
  Customer customer(int number) const {
    CustomerFile file;
    Customer found;
    EXPECT_EQ(file.open_existing("C:A-ACME01.CL"), 0);
    EXPECT_EQ(file.read_at(directory, directory.find_customer(number), found), 0);
    return found;
  }
  GlAccount account(int number) const {
    GlAccountFile file;
    GlAccount found;
    EXPECT_EQ(file.open_existing("C:A-ACME01.L"), 0);
    EXPECT_EQ(file.read_at(directory, directory.find_account(number), found), 0);
    return found;
  }
  CompanyStatus status;
  Directory directory;
};

TEST(FullFlow, AnInvoiceAndAPaymentFromEntryToThePostedLedgerAndTheJournals) {
  TestInstallation installation{menu_conf()};
  write_system_config(installation, 4);  // reports go to the report file
  std::string keys = "71{ENTER}acme01{ENTER}Y{ENTER}" + sign_in() + set_up_company_keys() +
                     invoice_keys() + receipt_keys() + queue_keys({"31", "21", "22"}) +
                     run_and_answer_caution({"31", "21", "22"}) + "{SNAP}";
  RunResult run = installation.run(keys);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(messages_of(run), std::vector<std::string>{}) << all_snaps(run);

  // Back at the menu with the queue done.
  EXPECT_NE(run.last().row(21).find("Command Queue: Empty"), std::string::npos)
      << run.last().text();

  PostedBooks books(installation);
  const CompanyStatus& status = books.status;
  EXPECT_EQ(status.item(status_item::kJournalState), journal_state::kPosted);
  EXPECT_EQ(status.item(status_item::kLastPostingDate), 860131);
  EXPECT_EQ(status.item(status_item::kLastInvoiceNumber), 1);
  EXPECT_EQ(status.item(status_item::kLastReceiptsDate), 860120);
  // Header, reference, one line and one description record each.
  EXPECT_EQ(status.item(status_item::kLastJournalRecord), 8);
  EXPECT_EQ(status.totals[period_total::kSales], 12500);
  EXPECT_EQ(status.totals[period_total::kCollections], -5000);

  Customer smith = books.customer(12);
  EXPECT_EQ(smith.chain_head, 1);
  EXPECT_EQ(smith.chain_tail, 5);
  EXPECT_EQ(smith.counters[counter_slot::kChainEntries], 2);
  EXPECT_EQ(smith.amounts[amount_slot::kPeriodCredits], 5000);
  EXPECT_EQ(smith.amounts[amount_slot::kPeriodCharges], -12500);
  GlAccount sales = books.account(4000);
  EXPECT_EQ(sales.invoice_total, -12500);
  GlAccount cash = books.account(1000);
  EXPECT_EQ(cash.receipts_total, 5000);

  std::string report = installation.read_text("disks/c/A-ACME01.RPT");
  for (const char* expected :
       {"Invoice Register", "Cash Receipts Journal", "Smith Hardware", "125.00", "50.00"})
    EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
}

}  // namespace
}  // namespace arbill::e2e
