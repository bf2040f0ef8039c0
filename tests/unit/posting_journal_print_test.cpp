// The operator's END and FLUSH keys while journals queued together print:
// END ends the journal printing with the termination footer and the next
// queued journal still prints; FLUSH ends the queue as well.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "posting/posting.hpp"
#include "posting_test_support.hpp"

namespace arbill::posting {
namespace {

using testing::company_file;
using testing::PostingSession;
using testing::SmallCompany;
using testing::TempDrives;

// The text begins with a blank of its own, so after the 41 spaces the tests put before it, the
// first asterisk stands at index 42 of the line.
constexpr const char* kTerminated = " ** TERMINATED BY OPERATOR **";

class PostingPrintKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    company.add_account(1000, "Cash in Bank");
    company.add_account(4000, "Sales");
    company.add_customer(101, "Baker Hardware");
    // Invoices 100 to 102, each crediting 10.00 to account 4000; only the first sets
    // first_of_batch, so the three share one batch and the receipt below opens another.
    for (int i = 0; i < 3; ++i) {
      NewEntry entry;
      entry.type = entry_type::kInvoice;
      entry.date = 860110;
      entry.first_of_batch = i == 0;
      entry.customer = 101;
      entry.invoice = std::to_string(100 + i);
      entry.lines = {{4000, -1000}};
      company.add(entry);
    }
    NewEntry receipt;
    receipt.type = entry_type::kCashReceipt;
    receipt.date = 860115;
    receipt.first_of_batch = true;
    receipt.customer = 101;
    receipt.invoice = "100";
    receipt.lines = {{1000, 1000}};
    company.add(receipt);
    // Must come before load_directory: write() is what builds company.directory and the bounds
    // from the accounts and customers added above.
    company.write();
    posting.load_directory(company.directory);
  }

  // F1 or F2 after a few polls of the report layer, mid-way through the
  // invoice register.
  void press_after_polls(int polls, int function_key) {
    for (int i = 0; i < polls; ++i) posting.console.poll_keys.push_back('x');
    // A function key arrives as a zero byte followed by its scan code, 59 for F1 and 60 for F2,
    // hence 58 plus the key's number.
    posting.console.poll_keys.push_back(0);
    posting.console.poll_keys.push_back(58 + function_key);
  }

  std::vector<std::string> report() const {
    // Binary mode keeps the CR LF pairs that the split below looks for. A report that cannot be
    // opened yields no lines, so the size checks fail before a line is indexed.
    std::ifstream in(drives.path('C', "A-ACME01.RPT"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines;
    std::string all = text.str();
    size_t start = 0;
    // Text after the last CR LF is dropped: "a", CR LF, "b" gives the single line "a".
    for (size_t at; (at = all.find("\r\n", start)) != std::string::npos; start = at + 2)
      lines.push_back(all.substr(start, at - start));
    return lines;
  }

  // Returns a zero-based index, or -1 when no line from there on holds the text, so a check for an
  // index above 66 also fails on a missing text.
  static int find(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
    for (size_t i = static_cast<size_t>(from); i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }

  // Declared before company because members are built in this order and company's constructor
  // already creates the journal on the drive.
  TempDrives drives;
  SmallCompany company{drives};
  PostingSession posting;
};

TEST_F(PostingPrintKeys, EndStopsTheRegisterAndTheReceiptsJournalStillPrints) {
  posting.set_queue(command::kPrintInvoiceRegister,
                    {command::kPrintCashReceiptsJournal, command::kPostLedger});
  press_after_polls(12, 1);
  EXPECT_EQ(posting.run(run_current_command), "QRN");

  std::vector<std::string> lines = report();
  // Pages are 66 lines long, so the ended register fills indexes 0 to 65 and the receipts journal
  // starts at 66.
  ASSERT_EQ(lines.size(), 3u * 66) << "the register, the receipts journal and its summary";
  EXPECT_EQ(lines[62], std::string(41, ' ') + kTerminated) << "the footer of the ended register";
  EXPECT_GT(find(lines, "Batch Total"), 66) << "the register got no batch total";
  EXPECT_EQ(lines[66 + 1], std::string(25, ' ') + "Cash Receipts Journal");
  EXPECT_GT(find(lines, "S u m m a r y", 66), 66);
  // Starting at 66 skips the register's own footer at index 62.
  EXPECT_EQ(find(lines, kTerminated, 66), -1) << "the receipts journal printed to its end";

  Session session = posting.session();
  // The current command has moved on to the second journal, which leaves the ledger posting at the
  // head of the queue.
  EXPECT_EQ(session.current_command().command, command::kPrintCashReceiptsJournal);
  EXPECT_EQ(session.queue_entry(0).command, command::kPostLedger) << "left for the queue runner";
}

TEST_F(PostingPrintKeys, FlushEndsTheRegisterAndTheQueue) {
  posting.set_queue(command::kPrintInvoiceRegister, {command::kPrintCashReceiptsJournal});
  press_after_polls(12, 2);
  EXPECT_EQ(posting.run(run_current_command), "QRN");

  std::vector<std::string> lines = report();
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(lines[62], std::string(41, ' ') + kTerminated);
  EXPECT_EQ(find(lines, "Cash Receipts Journal"), -1);
  Session session = posting.session();
  EXPECT_EQ(session.current_command().command, command::kPrintInvoiceRegister);
  // Command 0 marks the end of the queue, as set_queue writes it after the last entry.
  EXPECT_EQ(session.queue_entry(0).command, 0) << "the queue ends after this command";
}

}  // namespace
}  // namespace arbill::posting
