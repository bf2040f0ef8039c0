// The schedules program without the console: the lists decoded from the
// bytes of their files as the directory names them, the operator's END
// while the schedules of 73.99 print, and the keys stored as numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "codec.hpp"
#include "report_test_support.hpp"
#include "sched/schedules.hpp"

namespace arbill::sched {
namespace {

using testing::capture_into;
using testing::CapturedPrinter;
using testing::printed_lines;
using testing::ReportScreen;
using testing::ReportSession;

constexpr const char* kTerminated = " ** TERMINATED BY OPERATOR **";

template <typename Record>
void append(std::vector<uint8_t>& file, const Record& record) {
  file.insert(file.end(), record.begin(), record.end());
}

GlAccount account(int number, const std::string& name) {
  GlAccount item;
  item.number = number;
  item.name = name;
  return item;
}

Customer customer(int number, const std::string& name) {
  Customer item;
  item.number = number;
  item.name = name;
  item.billing = "A";
  item.finance_charge = "Y";
  return item;
}

// Two accounts, one charge and two customers, the second account and the
// second customer first in their files, so that only the directory's
// record numbers put them in list order.
struct SmallFiles {
  SmallFiles() {
    append(files.accounts, encode_gl_account(account(4000, "Sales")));
    append(files.accounts, encode_gl_account(account(1000, "Cash in Bank")));
    RepetitiveCharge charge;
    charge.code = 10;
    charge.account = 4000;
    charge.amount = 2500;
    charge.description = "Monthly Service";
    append(files.charges, encode_repetitive_charge(charge));
    CustomerRecords second = encode_customer(customer(102, "Carter Supply"), true);
    CustomerRecords first = encode_customer(customer(101, "Baker Hardware"), true);
    append(files.customers, second.first);
    append(files.customers, second.second);
    append(files.customers, first.first);
    append(files.customers, first.second);
  }
  // Accounts at records 2 and 1, the charge at 1, customers at 3 and 1.
  Directory directory(int account_record = 2, int charge_record = 1,
                      int customer_record = 3) const {
    return Directory({{0, 0},
                      {1000, account_record},
                      {4000, 1},
                      {10, charge_record},
                      {101, customer_record},
                      {102, 1}},
                     {1, 3, 3, 4, 4, 6, 6});
  }
  ListFiles files;
};

TEST(SchedDecodeLists, ItemsInListOrderFromTheRecordsTheDirectoryNames) {
  SmallFiles small;
  ScheduleBooks books;
  ASSERT_TRUE(decode_lists(small.directory(), small.files, books));
  ASSERT_EQ(books.accounts.size(), 2u);
  EXPECT_EQ(books.accounts[0].name, "Cash in Bank");
  EXPECT_EQ(books.accounts[1].name, "Sales");
  ASSERT_EQ(books.charges.size(), 1u);
  EXPECT_EQ(books.charges[0].description, "Monthly Service");
  EXPECT_EQ(books.charges[0].amount, 2500);
  ASSERT_EQ(books.customers.size(), 2u);
  EXPECT_EQ(books.customers[0].number, 101);
  EXPECT_EQ(books.customers[0].name, "Baker Hardware");
  EXPECT_EQ(books.customers[1].name, "Carter Supply");
}

// An entry that names a record the file does not hold whole.
TEST(SchedDecodeLists, RecordOutsideItsFileIsRefused) {
  struct Case {
    const char* name;
    int account_record, charge_record, customer_record;
  };
  const Case cases[] = {
      {"account beyond the file", 3, 1, 3},
      {"account record 0", 0, 1, 3},
      {"charge beyond the file", 2, 2, 3},
      {"negative charge record", 2, -1, 3},
      {"customer whose second record is missing", 2, 1, 4},
      {"customer beyond the file", 2, 1, 5},
  };
  SmallFiles small;
  for (const Case& c : cases) {
    ScheduleBooks books;
    EXPECT_FALSE(decode_lists(small.directory(c.account_record, c.charge_record, c.customer_record),
                              small.files, books))
        << c.name;
  }
}

// A record the directory names whose numbers cannot be what they claim:
// the schedules stop on it as every other reader does.
TEST(SchedDecodeLists, DamagedNumbersInARecordAreRefused) {
  struct Case {
    const char* name;
    void (*damage)(ListFiles&);
  };
  const Case cases[] = {
      {"account chain head that is no record",
       [](ListFiles& files) {
         GlAccount damaged = account(4000, "Sales");
         damaged.first_line = -7;
         GlAccountRecord bytes = encode_gl_account(damaged);
         std::copy(bytes.begin(), bytes.end(), files.accounts.begin());
       }},
      {"charge amount that is no whole number of cents",
       [](ListFiles& files) {
         RepetitiveCharge damaged;
         damaged.code = 10;
         damaged.account = 4000;
         damaged.amount = 2500.5;
         RepetitiveChargeRecord bytes = encode_repetitive_charge(damaged);
         std::copy(bytes.begin(), bytes.end(), files.charges.begin());
       }},
      {"customer amount digit outside its base",
       [](ListFiles& files) {
         CustomerRecords pair = encode_customer(customer(102, "Carter Supply"), true);
         put_int16(pair.second.data() + customer_layout::second::kAmounts + 2, 32767);
         std::copy(pair.second.begin(), pair.second.end(),
                   files.customers.begin() + customer_layout::kRecordLength);
       }},
  };
  for (const Case& c : cases) {
    SmallFiles small;
    c.damage(small.files);
    ScheduleBooks books;
    EXPECT_FALSE(decode_lists(small.directory(), small.files, books)) << c.name;
  }
}

class SchedOperatorKeys : public ::testing::Test {
 protected:
  SchedOperatorKeys() {
    books.company_name = "Acme Supplies";
    books.accounts = {account(1000, "Cash in Bank")};
    books.customers = {customer(101, "Baker Hardware")};
    report.open();
  }
  void press_end() {
    screen.console.poll_keys.push_back(0);
    screen.console.poll_keys.push_back(59);  // F1
  }
  // The pages the printer was sent, between form feeds.
  std::vector<std::vector<std::string>> pages() const {
    std::vector<std::vector<std::string>> found;
    size_t start = 0;
    for (size_t feed; (feed = printer.sent.find('\f', start)) != std::string::npos;
         start = feed + 1)
      found.push_back(printed_lines(printer.sent.substr(start, feed - start)));
    return found;
  }

  ReportSession segment;
  ReportScreen screen;
  CapturedPrinter printer;
  ReportOutput report{segment.session(), screen.ui, "Acme Supplies", capture_into(printer)};
  ScheduleBooks books;
  std::vector<std::string> started;
};

// END before the first line: the first schedule's page holds only the
// termination footer, and the five schedules after it are not printed.
TEST_F(SchedOperatorKeys, EndOnTheFirstScheduleEndsTheCommand) {
  press_end();
  bool finished = print_command(report, books, option::kAll, [this](const Schedule& schedule) {
    started.push_back(schedule.title);
  });
  EXPECT_FALSE(finished);
  EXPECT_EQ(started, std::vector<std::string>{"General Ledger Accounts"});
  std::vector<std::vector<std::string>> printed = pages();
  ASSERT_EQ(printed.size(), 1u) << printer.sent;
  ASSERT_EQ(printed[0].size(), 63u) << printer.sent;
  EXPECT_EQ(printed[0][0], "");
  EXPECT_EQ(printed[0][62], std::string(41, ' ') + kTerminated);
}

// END while the second schedule prints: the first is whole, the second
// ends with the termination footer, the rest do not start.
TEST_F(SchedOperatorKeys, EndOnTheSecondScheduleLeavesTheFirstWhole) {
  bool finished = print_command(report, books, option::kAll, [this](const Schedule& schedule) {
    started.push_back(schedule.title);
    if (started.size() == 2) press_end();
  });
  EXPECT_FALSE(finished);
  EXPECT_EQ(started, (std::vector<std::string>{"General Ledger Accounts", "Customers (Numeric)"}));
  std::vector<std::vector<std::string>> printed = pages();
  ASSERT_EQ(printed.size(), 2u) << printer.sent;
  EXPECT_EQ(printed[0][1], "                        General Ledger Accounts");
  EXPECT_EQ(printed[0].back(), "     Finance Charge Account  None");
  EXPECT_EQ(printed[1].back(), std::string(41, ' ') + kTerminated);
  for (const auto& line : printed[1]) EXPECT_EQ(line.find("Baker"), std::string::npos) << line;
}

TEST_F(SchedOperatorKeys, WithoutKeysEverySchedulePrints) {
  bool finished = print_command(report, books, option::kAll, [this](const Schedule& schedule) {
    started.push_back(schedule.title);
  });
  EXPECT_TRUE(finished);
  EXPECT_EQ(started.size(), 6u);
  EXPECT_EQ(pages().size(), 6u) << printer.sent;
}

// The alphabetic schedule compares names without regard to capitals, and
// names equal that way go by number, whatever order the list holds them in.
TEST_F(SchedOperatorKeys, AlphabeticOrderPutsEqualNamesByNumber) {
  books.customers = {customer(105, "baker hardware"), customer(101, "Baker Hardware"),
                     customer(103, "Adams Supply"), customer(102, "BAKER HARDWARE"),
                     customer(104, "Baker Hardwarf")};
  print_customers_by_name(report, books, "Customers (Alphabetic)");
  report.end_report();
  const std::string& sent = printer.sent;
  const char* in_order[] = {"Adams Supply", "Baker Hardware", "BAKER HARDWARE", "baker hardware",
                            "Baker Hardwarf"};
  size_t last = 0;
  for (const char* name : in_order) {
    size_t at = sent.find(name);
    ASSERT_NE(at, std::string::npos) << name << "\n" << sent;
    EXPECT_GT(at, last) << name << "\n" << sent;
    last = at;
  }
}

TEST(SchedKeys, NumbersStoredForKeysBecomeSixteenBitKeys) {
  struct Case {
    double number;
    int key;
  };
  const Case cases[] = {
      {1100, 1100}, {0, 0}, {32767, 32767}, {40000, 32767}, {-1e20, -32768}, {NAN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(key_of(c.number), c.key) << c.number;
}

}  // namespace
}  // namespace arbill::sched
