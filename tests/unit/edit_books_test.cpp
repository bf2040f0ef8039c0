// The books of the edit-accounts program: items added in key order with the
// three lists contiguous, the refusals of adds, changes and deletions, and
// the directory image and status file written together.
#include <gtest/gtest.h>

#include <filesystem>

#include "edit_test_company.hpp"
#include "files/account_books.hpp"

namespace arbill {
namespace {

using testing::TestCompany;

GlAccount account(int number, const std::string& name) {
  GlAccount a;
  a.number = number;
  a.name = name;
  return a;
}

// The amount is in cents: 2500 is 25.00.
RepetitiveCharge charge(int code, int account_number, double amount) {
  RepetitiveCharge c;
  c.code = code;
  c.account = account_number;
  c.amount = amount;
  c.description = "Monthly Service";
  return c;
}

// What payment means depends on the billing type: for F it is the minimum payment in cents, for P
// the code of the repetitive charge. So customer(20, "P", 7) is billed by charge 7, not for 7
// cents.
Customer customer(int number, const std::string& billing = "F", double payment = 0) {
  Customer c;
  c.number = number;
  c.name = "Customer " + std::to_string(number);
  c.finance_charge = "Y";
  c.billing = billing;
  c.payment = payment;
  return c;
}

// Walks the half-open range of positions of one list: list_end is the first position after it, so
// an empty list gives no keys.
std::vector<int> keys_of(const Directory& directory, int list) {
  std::vector<int> keys;
  for (int p = directory.list_begin(list); p < directory.list_end(list); ++p)
    keys.push_back(directory.key(p));
  return keys;
}

// Accounts 1000, 1100, 4000, charge 7 on 4000, customers 12 (F) and 20 (P).
void fill(CompanyBooks& books) {
  // The accounts come in falling order, so the sorted lists the tests expect are the work of the
  // books. Across the lists the order matters: charge 7 needs account 4000, and customer 20 needs
  // charge 7. A failed ASSERT leaves only this function, and the calling test runs on.
  for (auto [number, name] : {std::pair{4000, "Sales"}, {1100, "Receivables"}, {1000, "Cash"}})
    ASSERT_EQ(books.add_account(account(number, name)), Refusal::kNone);
  ASSERT_EQ(books.add_charge(charge(7, 4000, 2500)), Refusal::kNone);
  ASSERT_EQ(books.add_customer(customer(20, "P", 7)), Refusal::kNone);
  ASSERT_EQ(books.add_customer(customer(12, "F", 5000)), Refusal::kNone);
}

TEST(EditBooks, ListsStayInKeyOrderContiguousAndGoToTheImageAndStatusTogether) {
  TestCompany company;
  CompanyBooks books;
  company.open(books);
  fill(books);
  // An account added once the later lists hold items moves them up.
  int position = 0;
  // 2000 goes in after 1000 and 1100, and positions count from 1, hence 3.
  ASSERT_EQ(books.add_account(account(2000, "Notes"), &position), Refusal::kNone);
  EXPECT_EQ(position, 3);
  const Directory& directory = books.directory();
  // The first six numbers are the begin and end of each list: accounts 1 to 5, charges 5 to 6,
  // customers 6 to 8, each end excluded. Every list begins where the one before it ends; without
  // account 2000 the charge would be at 4.
  EXPECT_EQ(directory.bounds(), (DirectoryBounds{1, 5, 5, 6, 6, 8, 8}));
  EXPECT_EQ(keys_of(directory, directory_list::kGlAccounts),
            (std::vector<int>{1000, 1100, 2000, 4000}));
  EXPECT_EQ(keys_of(directory, directory_list::kCustomers), (std::vector<int>{12, 20}));
  // Records are appended in the order items came: a pair per customer.
  EXPECT_EQ(directory.record(directory.find_account(4000)), 1);
  // The position in the directory and the record in the file are independent: 2000 stands third by
  // key but was added fourth, so it has record 4. Inserting an item moves positions and leaves
  // records where they are.
  EXPECT_EQ(directory.record(directory.find_account(2000)), 4);
  EXPECT_EQ(directory.record(directory.find_customer(20)), 1);
  // Customer 20 was added first and has records 1 and 2, so the pair of customer 12 begins at 3.
  EXPECT_EQ(directory.record(directory.find_customer(12)), 3);
  EXPECT_TRUE(books.lists_changed());
  ASSERT_EQ(books.save(), 0);
  EXPECT_FALSE(books.lists_changed());

  // A second set of books reads everything back from the files, so the checks below do not rest on
  // what the first one holds in memory.
  CompanyBooks again;
  company.open(again);
  EXPECT_EQ(again.status().bounds, directory.bounds());
  EXPECT_EQ(directory_image_bytes(again.directory()), directory_image_bytes(directory));
  EXPECT_EQ(again.account_at(again.directory().find_account(2000)).name, "Notes");
  Customer twenty = again.customer_at(again.directory().find_customer(20));
  // The stored 7 is read as a charge code because the type is P, and the minimum payment is then 0
  // rather than 7 cents.
  EXPECT_EQ(twenty.charge_code(), 7);
  EXPECT_EQ(twenty.minimum_payment(), 0);
}

TEST(EditBooks, ANewCustomerStartsWithEmptyChainAndPeriodTotals) {
  TestCompany company;
  CompanyBooks books;
  company.open(books);
  Customer fresh = customer(12, "V", 2500);
  // Values that a new customer must not bring along: links into a chain of entries, the fifth
  // counter and the two period totals. They are cleared without a refusal, while the aged amount
  // and the first four counters are kept as opening figures.
  fresh.chain_head = 5;
  fresh.chain_tail = 9;
  fresh.counters = {1, 2, 3, 4, 17};
  fresh.amounts[amount_slot::kAged1] = -125;
  fresh.amounts[amount_slot::kPeriodCredits] = 300;
  fresh.amounts[amount_slot::kPeriodCharges] = -300;
  fresh.address = {"1 Elm St", "", "A town whose name is long"};
  ASSERT_EQ(books.add_customer(fresh), Refusal::kNone);
  Customer stored = books.customer_at(books.directory().find_customer(12));
  EXPECT_EQ(stored.chain_head, 0);
  EXPECT_EQ(stored.chain_tail, 0);
  EXPECT_EQ(stored.counters, (std::array<int, 5>{1, 2, 3, 4, 0}));
  EXPECT_EQ(stored.amounts[amount_slot::kAged1], -125);
  EXPECT_EQ(stored.amounts[amount_slot::kPeriodCredits], 0);
  EXPECT_EQ(stored.amounts[amount_slot::kPeriodCharges], 0);
  EXPECT_EQ(stored.address[2], "A town whose name is long");
  // Text fields are blank-padded, not left as zero bytes.
  EXPECT_EQ(stored.records.first[customer_layout::first::kLine2], ' ');
  EXPECT_EQ(stored.records.second[customer_layout::second::kCategory], ' ');
}

TEST(EditBooks, RefusedAddsLeaveTheFilesAndTheDirectoryAsTheyWere) {
  TestCompany company;
  CompanyBooks books;
  // Ten positions: position 0 and the six items of fill take seven. There is room left, so a
  // refusal below is due to the item and not to a full directory.
  company.open(books, 10);
  fill(books);
  ASSERT_EQ(books.save(), 0);
  auto before = company.files();
  DirectoryBounds bounds = books.directory().bounds();

  GlAccount unnamed = account(3000, "");
  Customer unknown_type = customer(30, "X");
  Customer no_charge = customer(30, "P", 8);
  Customer bad_flag = customer(30);
  bad_flag.finance_charge = "Q";
  Customer too_much = customer(30);
  // In cents, this is one cent above 1000000000.00.
  too_much.amounts[amount_slot::kAged0] = 100000000001.0;
  Customer minus_payment = customer(30, "F", -1);
  // The cases run in turn on the same books, so a refused add that left something behind would
  // upset later ones. Customer 30 appears in five of them: had one been added, the next would
  // answer kCustomerExists instead of its own refusal.
  struct Case {
    const char* what;
    std::function<Refusal()> add;
    Refusal expected;
  } cases[] = {
      {"account 0", [&] { return books.add_account(account(0, "Zero")); },
       Refusal::kInvalidAccount},
      {"account 10000", [&] { return books.add_account(account(10000, "Big")); },
       Refusal::kInvalidAccount},
      {"account twice", [&] { return books.add_account(account(1100, "Again")); },
       Refusal::kAccountExists},
      {"account unnamed", [&] { return books.add_account(unnamed); }, Refusal::kNameRequired},
      {"charge twice", [&] { return books.add_charge(charge(7, 4000, 100)); },
       Refusal::kChargeExists},
      {"charge to no account", [&] { return books.add_charge(charge(8, 4100, 100)); },
       Refusal::kInvalidAccount},
      {"charge of nothing", [&] { return books.add_charge(charge(8, 4000, 0)); },
       Refusal::kInvalidAmount},
      {"customer twice", [&] { return books.add_customer(customer(12)); },
       Refusal::kCustomerExists},
      {"billing type X", [&] { return books.add_customer(unknown_type); },
       Refusal::kInvalidBillingType},
      {"P without its charge", [&] { return books.add_customer(no_charge); },
       Refusal::kInvalidCharge},
      {"finance charge flag", [&] { return books.add_customer(bad_flag); },
       Refusal::kInvalidFinanceChargeFlag},
      {"amount too large", [&] { return books.add_customer(too_much); }, Refusal::kInvalidAmount},
      {"negative minimum payment", [&] { return books.add_customer(minus_payment); },
       Refusal::kInvalidAmount},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.add(), c.expected) << c.what;
    EXPECT_EQ(books.directory().bounds(), bounds) << c.what;
  }
  EXPECT_FALSE(books.lists_changed());
  EXPECT_EQ(company.files(), before);
}

TEST(EditBooks, TheDirectoryRefusesItemsBeyondItsCapacity) {
  TestCompany company;
  CompanyBooks books;
  company.open(books, 3);  // position 0 and two items
  ASSERT_EQ(books.add_account(account(1000, "Cash")), Refusal::kNone);
  ASSERT_EQ(books.add_account(account(1100, "Receivables")), Refusal::kNone);
  auto before = company.files();
  EXPECT_EQ(books.add_account(account(4000, "Sales")), Refusal::kDirectoryFull);
  // The capacity is shared by the three lists: a customer is refused although the customer list is
  // still empty.
  EXPECT_EQ(books.add_customer(customer(12)), Refusal::kDirectoryFull);
  EXPECT_EQ(books.directory().positions(), 3);
  EXPECT_EQ(company.files(), before) << "no record is appended for a refused item";
}

TEST(EditBooks, DeletionIsRefusedWhileSomethingNamesTheItem) {
  // arrange sets up whatever names the item and may be null when fill has done so already. remove
  // is then run on reopened books, or on the first ones if there was nothing to arrange.
  struct Case {
    const char* what;
    std::function<void(TestCompany&, CompanyBooks&)> arrange;
    std::function<Refusal(CompanyBooks&)> remove;
    Refusal expected;
  };
  // Only the number is captured. The position is looked up when the deletion runs, in the books
  // that are open by then.
  auto delete_account = [](int number) {
    return [number](CompanyBooks& books) {
      return books.delete_account(books.directory().find_account(number));
    };
  };
  auto delete_customer = [](int number) {
    return [number](CompanyBooks& books) {
      return books.delete_customer(books.directory().find_customer(number));
    };
  };
  // Changes the configuration in memory only; the loop saves it before the books are closed.
  auto configure = [](int item, int number) {
    return [item, number](TestCompany&, CompanyBooks& books) {
      books.config().numbers[item] = number;
    };
  };
  NewEntry invoice;
  invoice.type = entry_type::kInvoice;
  invoice.date = 860115;
  invoice.first_of_batch = true;
  invoice.customer = 12;
  invoice.invoice = "1001";
  invoice.lines = {{1100, -5000}};
  // Goes into the company's journal and not through the open books, which is why the books are
  // opened again before the deletion is tried.
  auto unposted = [invoice](TestCompany& company, CompanyBooks&) {
    company.append_to_journal(invoice);
  };
  Case cases[] = {
      {"receivables account", configure(config_number::kReceivables, 1100), delete_account(1100),
       Refusal::kAccountInUse},
      {"cash account", configure(config_number::kCash, 1000), delete_account(1000),
       Refusal::kAccountInUse},
      {"finance-charge account", configure(config_number::kFinanceCharge, 1000),
       delete_account(1000), Refusal::kAccountInUse},
      {"account of a charge", nullptr, delete_account(4000), Refusal::kAccountInUse},
      {"account of a receipts preset",
       [](TestCompany&, CompanyBooks& books) {
         // The list is closed by kPresetListEnd, so account 1000 is its only member.
         books.presets().lists[preset_list::kReceipts] = {1000, kPresetListEnd};
       },
       delete_account(1000), Refusal::kAccountInUse},
      {"account of an entry not yet posted", unposted, delete_account(1100),
       Refusal::kAccountHasEntries},
      {"charge of a P customer", nullptr,
       [](CompanyBooks& books) { return books.delete_charge(books.directory().find_charge(7)); },
       Refusal::kChargeInUse},
      {"customer of an entry not yet posted", unposted, delete_customer(12),
       Refusal::kCustomerHasEntries},
      {"customer with a balance",
       [](TestCompany&, CompanyBooks& books) {
         Customer twelve = books.customer_at(books.directory().find_customer(12));
         // A single cent of unaged balance is enough to keep the customer.
         twelve.amounts[amount_slot::kUnaged] = 1;
         ASSERT_EQ(books.change_customer(books.directory().find_customer(12), twelve),
                   Refusal::kNone);
       },
       delete_customer(12), Refusal::kBalanceNotZero},
      {"unreferenced account", nullptr, delete_account(1100), Refusal::kNone},
      {"customer without entries or balance", nullptr, delete_customer(12), Refusal::kNone},
  };
  for (const auto& c : cases) {
    TestCompany company;
    {
      // In a block of its own, so that these books are gone before the ones under test open the
      // same files.
      CompanyBooks setup;
      company.open(setup);
      fill(setup);
      ASSERT_EQ(setup.save(), 0);
    }
    CompanyBooks books;
    company.open(books);
    if (c.arrange) c.arrange(company, books);
    if (c.arrange) {  // reopened so that the journal is read as a command finds it
      ASSERT_EQ(books.save_config(), 0);
      ASSERT_EQ(books.save_presets(), 0);
      ASSERT_EQ(books.save(), 0);
      books.close();
      // Assigning a new object drops all that was loaded, so the state after open comes from the
      // files alone.
      books = CompanyBooks();
      company.open(books);
    }
    int positions = books.directory().positions();
    EXPECT_EQ(c.remove(books), c.expected) << c.what;
    // A deletion takes exactly one position away, and a refused one takes none.
    EXPECT_EQ(books.directory().positions(), positions - (c.expected == Refusal::kNone ? 1 : 0))
        << c.what;
  }
}

TEST(EditBooks, AnAccountWithPostedLinesOrTotalsStays) {
  TestCompany company;
  CompanyBooks books;
  company.open(books);
  fill(books);
  ASSERT_EQ(books.save(), 0);
  // The ledger posting left a period total on account 1000.
  GlAccountFile file;
  ASSERT_EQ(file.open(company.name(CompanyFileKind::kGlAccounts)), 0);
  GlAccount cash;
  // The directory leads from the key to a position and from there to the record number, which is
  // what the file is read by.
  int record = books.directory().record(books.directory().find_account(1000));
  ASSERT_EQ(file.read(record, cash), 0);
  cash.receipts_total = 2500;
  ASSERT_EQ(file.write(record, cash), 0);
  ASSERT_EQ(commit_files(file), 0);
  books.close();
  books = CompanyBooks();
  company.open(books);
  // No journal entry names account 1000 here, so the total of 2500 alone brings the refusal.
  EXPECT_EQ(books.delete_account(books.directory().find_account(1000)),
            Refusal::kAccountHasEntries);
}

TEST(EditBooks, ACustomerWithEntriesKeepsItsBalancesWhenChanged) {
  TestCompany company;
  CompanyBooks books;
  company.open(books);
  fill(books);
  Customer twelve = books.customer_at(books.directory().find_customer(12));
  // Accepted because customer 12 has no entries yet. Once the receipt below is in the journal,
  // this amount is fixed.
  twelve.amounts[amount_slot::kAged0] = 4000;
  ASSERT_EQ(books.change_customer(books.directory().find_customer(12), twelve), Refusal::kNone);
  ASSERT_EQ(books.save(), 0);
  NewEntry receipt;
  receipt.type = entry_type::kCashReceipt;
  receipt.date = 860120;
  receipt.customer = 12;
  receipt.lines = {{1000, 1500}};
  company.append_to_journal(receipt);

  CompanyBooks again;
  company.open(again);
  int position = again.directory().find_customer(12);
  Customer changed = again.customer_at(position);
  EXPECT_TRUE(again.customer_has_entries(changed));
  changed.name = "Smith Hardware";
  // The attempt to clear the balance is not refused: change_customer returns kNone, stores the
  // other fields and keeps the 4000. A caller that needs to know has to ask customer_has_entries
  // first.
  changed.amounts[amount_slot::kAged0] = 0;
  changed.amounts[amount_slot::kHighBalance] = 9000;
  ASSERT_EQ(again.change_customer(position, changed), Refusal::kNone);
  Customer stored = again.customer_at(position);
  EXPECT_EQ(stored.name, "Smith Hardware");
  EXPECT_EQ(stored.amounts[amount_slot::kAged0], 4000) << "the opening balance stays";
  EXPECT_EQ(stored.amounts[amount_slot::kHighBalance], 9000);
}

// Counters another program left negative are the customer's as they are: a
// change of its other fields keeps them, a new negative count is refused.
TEST(EditBooks, ACustomerKeepsTheNegativeCountersItWasStoredWith) {
  TestCompany company;
  CompanyBooks books;
  company.open(books);
  fill(books);
  ASSERT_EQ(books.save(), 0);
  // Found before the books are closed and used after they are opened again, which holds because no
  // item is added or deleted in between.
  int position = books.directory().find_customer(12);
  {
    CustomerFile file;
    ASSERT_EQ(file.open(company.name(CompanyFileKind::kCustomers)), 0);
    Customer stored = books.customer_at(position);
    // Written through the customer file itself, since change_customer refuses a negative count
    // that was not stored before. -32768 is the lowest value of a 16-bit integer.
    stored.counters = {-1, 4, -3, -32768, -5};
    ASSERT_EQ(file.write_at(books.directory(), position, stored), 0);
    ASSERT_EQ(commit_files(file), 0);
  }
  books.close();
  books = CompanyBooks();
  company.open(books);

  Customer changed = books.customer_at(position);
  changed.name = "Smith Hardware";
  changed.counters[counter_slot::kBilledLife] = 5;
  ASSERT_EQ(books.change_customer(position, changed), Refusal::kNone);
  EXPECT_EQ(books.customer_at(position).counters,
            (std::array<int, kCounterSlots>{-1, 5, -3, -32768, -5}));
  // The stored count is -1, so being negative already does not help: -2 is a new value and is
  // refused, while an unchanged -1 passed above.
  changed.counters[counter_slot::kBilledYtd] = -2;
  EXPECT_EQ(books.change_customer(position, changed), Refusal::kInvalidCount);
}

TEST(EditBooks, TheImageIsPutBackWhenTheStatusFileCannotBeWritten) {
  TestCompany company;
  CompanyBooks books;
  company.open(books);
  std::string image = company.drives().read('C', "A-ACME01.X");
  std::string status_path = company.drives().path('C', "A-ACME01.S");
  std::filesystem::remove(status_path);
  // A directory in the status file's place makes its write fail, so the save cannot finish as a
  // whole.
  std::filesystem::create_directory(status_path);  // a status file that cannot be replaced
  ASSERT_EQ(books.add_account(account(1000, "Cash")), Refusal::kNone);
  EXPECT_NE(books.save(), 0);
  EXPECT_EQ(company.drives().read('C', "A-ACME01.X"), image);
  // The lists still count as changed, so the account that was added is not taken for saved.
  EXPECT_TRUE(books.lists_changed());
}

TEST(EditBooks, AJournalThatCannotBeWalkedRefusesCustomerAndAccountDeletions) {
  TestCompany company;
  CompanyBooks books;
  company.open(books);
  fill(books);
  ASSERT_EQ(books.save(), 0);
  CompanyStatus status;
  ASSERT_EQ(read_status(company.name(CompanyFileKind::kStatus), status), 0);
  // The status now claims five journal records while nothing was ever added to the journal, so
  // walking it fails.
  status.set_item(status_item::kLastJournalRecord, 5);  // records the journal does not hold
  ASSERT_EQ(write_status(company.name(CompanyFileKind::kStatus), status), 0);
  CompanyBooks again;
  company.open(again);
  EXPECT_FALSE(again.journal().readable);
  // Customer 12 and account 1100 are free to go when the journal can be read. When it cannot,
  // nothing shows that no entry names them, so the deletion is refused.
  EXPECT_EQ(again.delete_customer(again.directory().find_customer(12)), Refusal::kJournalDamaged);
  EXPECT_EQ(again.delete_account(again.directory().find_account(1100)), Refusal::kJournalDamaged);
}

TEST(EditRules, TelephoneNumbers) {
  struct {
    const char* text;
    // A number is stored as its digits behind a leading 1, with or without an area code; blank
    // text gives 0, and no value means the text is refused. The dash, slash, brackets and blanks
    // are dropped: 512/555-1234 becomes 15125551234.
    std::optional<double> stored;
  } cases[] = {
      {"", 0.0},
      {"555-1234", 15551234.0},
      {"512/555-1234", 15125551234.0},
      {"(512)5551234", 15125551234.0},
      {"512 555 1234", 15125551234.0},
      {"(217) 555-0199", std::nullopt},  // more than the 12 characters the screen takes
      {" 512/555-1234", std::nullopt},
      {"0551234", 10551234.0},  // the leading 1 keeps a leading zero
      {"55-1234", std::nullopt},
      {"555-12345", std::nullopt},
      {"555-ABCD", std::nullopt},
      {"   ", 0.0},
  };
  for (const auto& c : cases) EXPECT_EQ(telephone_number(c.text), c.stored) << c.text;
  // The leading 1 is taken off again for display, so 10551234 shows as 055-1234 with its zero
  // intact.
  EXPECT_EQ(telephone_text(*telephone_number("0551234")), "055-1234");
}

}  // namespace
}  // namespace arbill
