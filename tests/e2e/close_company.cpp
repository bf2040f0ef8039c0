/*
 * Builds two companies with known balances and journals, runs the posting and the closing on them,
 * and compares what is left on the disk. The add functions only fill a PostingCompany; a test then
 * writes it, calls post_ledger and after that close_period, in that order, because the closing
 * works on a posted ledger. Each of those two is a separate run of the installation, so everything
 * the closing needs passes through the company's files. The expect and listing helpers then read
 * those files back.
 */
#include "close_company.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "company_fixture.hpp"

namespace arbill::e2e {

namespace fs = std::filesystem;

std::string close_conf(const std::string& extra_lines) { return menu_conf(extra_lines); }

// Each character of letters is one drive; a folder that already exists is left as it is.
void make_drive_folders(const TestInstallation& installation, const std::string& letters) {
  for (char letter : letters) fs::create_directories(installation.drive_dir(letter));
}

void add_balance_forward_company(PostingCompany& company) {
  add_balance_forward_journal(company);
  // Amounts are whole hundredths, so 100 is 1.00; the four in braces are intervals 0 to 3 and the
  // last number is the unaged amount.
  Customer& worked =
      add_brought_forward(company, {206, "Worked Example", "A", 0, {100, 50, 20, 10}, 5});
  // Starting above zero shows what the closing adds to and what it keeps: 3, 10, 2, 5 become 4,
  // 11, 3, 6, while the high balance of 200.00 stays because the new balance is only 1.75.
  worked.counters = {3, 10, 2, 5, 0};
  worked.amounts[amount_slot::kHighBalance] = 20000;
  const BroughtForward customers[] = {
      {207, "Credit Balance", "A", 0, {-1000, 0, 0, 0}, 0},
      {208, "Credit Revolving", "F", 2500, {-1000, 0, 0, 0}, 0},
      {209, "Variable Example", "V", 2000, {100000, 0, 0, 0}, 0},
  };
  for (const BroughtForward& brought : customers) add_brought_forward(company, brought);
  company.add_invoice(860112, true, 206, "W1", {{4000, 30}});
  company.add_receipt(860118, true, 206, "W0", {{1000, 40}});
  company.add_invoice(860114, true, 207, "W2", {{4000, 500}});
  company.add_invoice(860114, false, 208, "W3", {{4000, 500}});
  company.add_invoice(860116, false, 209, "W4", {{4000, 3000}});
  company.status().set_item(status_item::kPostingFlags, 3);
}

void add_open_item_company(PostingCompany& company) {
  CompanyConfig& config = company.config();
  config.numbers[config_number::kLedgerMethod] = 1;
  config.numbers[config_number::kKeepIndex] = 1;
  config.numbers[config_number::kFinanceCharge] = 4500;
  company.add_account(1000, "Cash in Bank");
  company.add_account(1100, "Accounts Receivable", 7);
  company.add_account(4000, "Sales");
  company.add_account(4500, "Finance Charge Income");
  company.add_charge(7, 4000, 2500, "Monthly service");
  const std::pair<int, const char*> customers[] = {
      {301, "Open Hardware"},  {302, "All Supply"},     {303, "Journal Charge"},
      {304, "Journal Credit"}, {305, "Finance Charge"}, {306, "No Entries"},
  };
  for (const auto& [number, name] : customers) {
    Customer& customer = company.add_customer(number, name);
    customer.last_date = 851231;
    if (number == 301) customer.counters = {2, 5, 1, 3, 0};
    // This customer has no journal entries, so the closing has to replace the 9.99 with zero; were
    // it carried over, the expected empty amounts would not match.
    if (number == 306) customer.amounts[amount_slot::kAged0] = 999;
  }

  JournalEntry carried;
  carried.type = entry_type::kInvoice;
  carried.date = 851015;
  carried.flag = 3;
  carried.customer = 301;
  carried.invoice = "0950";
  // A carried entry is given as the journal stores it, with the sales credit negative, whereas
  // add_invoice below takes positive amounts.
  carried.distributions = {{4000, -800}};
  carried.description = "Old tools";
  company.add_carried_entry(carried);
  // The order of these calls fixes the record at which each entry starts, and with it the order in
  // which the closing carries the open ones. An entry put in between shifts the record numbers the
  // tests expect.
  company.add_invoice(860105, true, 301, "1001", {{4000, 10000}}, "Spring order");
  company.add_invoice(860105, false, 301, "1002", {{4000, 5000}});
  company.add_invoice(860105, false, 302, "1003", {{4000, 3000}});
  company.add_invoice(860105, false, 302, "1004", {{4000, 4000}}, "Long description over twenty");
  company.add_invoice(860106, false, 301, "1005", {{4000, 0}});
  // The leading blank is deliberate: the receipt must still pay invoice 1001, leaving 100.00 -
  // 30.00 = 70.00 open.
  company.add_receipt(860115, true, 301, " 1001", {{1000, 3000}});
  company.add_receipt(860115, false, 301, "1002", {{1000, 5000}});
  company.add_receipt(860115, false, 302, "ALL", {{1000, 5000}});

  NewGeneralJournalEntry adjustment;
  adjustment.date = 860120;
  adjustment.entry_number = 1;
  // The two lines cancel out on account 1100, yet each customer must end up with an open item of
  // their own.
  adjustment.lines = {{1100, 2500, true, 303, ""}, {1100, -2500, true, 304, ""}};
  adjustment.statement_explanation = "Adjustment";
  company.add_general_journal(adjustment);

  NewEntry finance_charge;
  finance_charge.type = entry_type::kFinanceCharge;
  finance_charge.date = 860131;
  finance_charge.first_of_batch = true;
  finance_charge.customer = 305;
  finance_charge.invoice = "F/C305";
  finance_charge.lines = {{4500, -150}};
  finance_charge.description = "Finance Charge";
  company.add_entry(finance_charge);

  for (const char* invoice : {"1001", "1002", "1003", "1004", "1005"})
    company.add_index_record(invoice, invoice[3] <= '2' ? 301 : 302);
  company.status().set_item(status_item::kPostingFlags, 3);
}

// A failed ASSERT returns from this helper only, not from the test that called it.
void post_ledger(const TestInstallation& installation, const std::string& after) {
  RunResult run = installation.run(run_queue_keys({"31"}) + after);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
}

// The result is handed back unjudged, so each test checks the status itself.
RunResult close_period(const TestInstallation& installation, const std::string& keys) {
  return installation.run(run_queue_keys({"41"}) + keys, true);
}

// Null when no snap shows the screen, so callers test the pointer before using it.
const Snap* start_screen_snap(const RunResult& run) {
  for (const Snap* snap : snaps_taken(run))
    if (snap->row(4).find("This  command  will") != std::string::npos) return snap;
  return nullptr;
}

// EXPECT rather than ASSERT lets one run report every field that differs, each with the customer's
// number.
void expect_customer(const PostingCompany& company, const ClosedCustomer& expected) {
  Customer customer = company.read_customer(expected.number);
  EXPECT_EQ(customer.chain_head, expected.chain_head) << expected.number;
  EXPECT_EQ(customer.chain_tail, expected.chain_tail) << expected.number;
  EXPECT_EQ(customer.last_date, expected.last_date) << expected.number;
  for (int k = 0; k < kAmountSlots; ++k)
    EXPECT_EQ(customer.amounts[k], expected.amounts[k]) << expected.number << " slot " << k;
  for (int k = 0; k < kCounterSlots; ++k)
    EXPECT_EQ(customer.counters[k], expected.counters[k]) << expected.number << " counter " << k;
}

std::vector<std::string> drive_files(const TestInstallation& installation, char drive) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(installation.drive_dir(drive))) {
    std::string name = entry.path().filename().string();
    // Position 0 makes this a test of the beginning of the name only.
    if (name.rfind(".~", 0) != 0) names.push_back(name);
  }
  // Directory iteration has no fixed order, and callers compare the result with a sorted list.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace arbill::e2e
