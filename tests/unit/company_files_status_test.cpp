/*
 * Checks four kinds of company file on disk, by exact bytes and by round trips: status, preset
 * account lists, general-ledger accounts and repetitive charges. Tests that touch disk make their
 * own TempDrives, so a name such as C:A-ACME01.S and drives.read('C', ...) lead to the same file.
 * The status and preset files are text, written and read whole by free functions. The other two
 * are files of fixed-length records, opened once and then read and written by record number, and
 * commit_files runs before their bytes are looked at from outside.
 */
#include <gtest/gtest.h>

#include "files/company_files.hpp"
#include "files/gl_account_file.hpp"
#include "files/preset_lists.hpp"
#include "files/repetitive_charge_file.hpp"
#include "files/status_file.hpp"
#include "program.hpp"
#include "temp_drives.hpp"

namespace arbill {
namespace {

using testing::TempDrives;

std::string repeat(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

TEST(CompanyFileNames, DriveCodeAndExtension) {
  // A name is the drive, a colon, the fixed prefix A-, the company code and the extension, which
  // is given as text or looked up from the kind.
  EXPECT_EQ(company_file_name('C', "ACME01", ".CL"), "C:A-ACME01.CL");
  EXPECT_EQ(company_file_name('B', "XYZ-12", CompanyFileKind::kDirectoryImage), "B:A-XYZ-12.X");
  EXPECT_EQ(company_file_name('A', "ACME01", CompanyFileKind::kReport), "A:A-ACME01.RPT");
  EXPECT_EQ(std::size(kCompanyFiles), 11u);
}

TEST(StatusFile, NewCompanyBytes) {
  TempDrives drives;
  ASSERT_EQ(write_status("C:A-ACME01.S", new_company_status()), 0);
  // The leading 15 counts the items after it: 2 + 4 + 2 + 7 lines. The seven ones are the bounds
  // and the last five zeros the totals, neither of which is counted. A number that is not negative
  // has a blank where the minus sign would stand.
  std::string expected = " 15\r\n" + repeat(" 770101\r\n", 2) + repeat(" 0\r\n", 4) +
                         repeat(" 770101\r\n", 2) + repeat(" 0\r\n", 7) + repeat(" 1\r\n", 7) +
                         repeat(" 0\r\n", 5);
  EXPECT_EQ(drives.read('C', "A-ACME01.S"), expected);
}

TEST(StatusFile, RoundTrip) {
  TempDrives drives;
  CompanyStatus status = new_company_status();
  status.set_item(status_item::kLastJournalRecord, 1234);
  status.set_item(status_item::kLastInvoiceNumber, 100042);
  status.set_item(status_item::kJournalState, 2);
  status.bounds = {1, 3, 3, 4, 4, 9, 9};
  // The first total needs more digits than a float can hold, so the totals have to be kept and
  // written with more precision than the items.
  status.totals = {-123456789012.0, 5, 0, -1, 1};
  ASSERT_EQ(write_status("C:A-ACME01.S", status), 0);
  CompanyStatus read;
  ASSERT_EQ(read_status("C:A-ACME01.S", read), 0);
  EXPECT_EQ(read.items, status.items);
  EXPECT_EQ(read.bounds, status.bounds);
  EXPECT_EQ(read.totals, status.totals);
  EXPECT_EQ(read.item_int(status_item::kLastJournalRecord), 1234);
}

TEST(StatusFile, ItemsAreSinglePrecision) {
  CompanyStatus status;
  status.set_item(3, 16777217);  // one more than a float holds exactly
  // 16777217 is 2^24 + 1; as a float it rounds to the even neighbour, 2^24. Items count from 1, so
  // setting item 3 gives a count of 3, and reading beyond the count yields 0.
  EXPECT_EQ(status.item(3), 16777216);
  EXPECT_EQ(status.count(), 3);  // setting an item beyond N makes the file longer
  EXPECT_EQ(status.item(20), 0);
}

TEST(StatusFile, MissingShortAndDamaged) {
  TempDrives drives;
  CompanyStatus status;
  EXPECT_EQ(read_status("C:A-NONE01.S", status), dos::kFileNotFound);
  // The count promises fifteen items but two follow, so the read runs out of input. The count of
  // 100000 below is instead refused as damage.
  drives.write('C', "A-SHORT1.S", " 15\r\n 1\r\n 2\r\n");
  EXPECT_EQ(read_status("C:A-SHORT1.S", status), kInputPastEnd);
  drives.write('C', "A-BADN01.S", " 100000\r\n");
  EXPECT_EQ(read_status("C:A-BADN01.S", status), error_code::kDamagedFile);
}

TEST(PresetLists, NewCompanyBytes) {
  TempDrives drives;
  ASSERT_EQ(write_preset_lists("C:A-ACME01.P", new_company_preset_lists()), 0);
  // Each list takes fourteen lines. The -1 that ends a list stands first here, which is why both
  // lists read back as empty.
  std::string list = "-1\r\n" + repeat(" 0\r\n", 13);
  EXPECT_EQ(drives.read('C', "A-ACME01.P"), list + list + "EOF\r\n");
  PresetLists read;
  ASSERT_EQ(read_preset_lists("C:A-ACME01.P", read), 0);
  EXPECT_TRUE(read.preset_accounts(preset_list::kInvoices).empty());
  EXPECT_TRUE(read.preset_accounts(preset_list::kReceipts).empty());
}

TEST(PresetLists, AccountsBeforeTheFirstEnd) {
  TempDrives drives;
  PresetLists presets{};
  // The list ends at the -1 in fourth place, so three accounts come back. The 0 before it counts
  // as an entry, while the 500 after it stays in the file without being returned.
  presets.lists[0] = {400, 410, 0, -1, 500};
  presets.lists[1].fill(120);  // no -1: all fourteen are preset
  ASSERT_EQ(write_preset_lists("C:A-ACME01.P", presets), 0);
  PresetLists read;
  ASSERT_EQ(read_preset_lists("C:A-ACME01.P", read), 0);
  EXPECT_EQ(read.lists, presets.lists);
  EXPECT_EQ(read.preset_accounts(preset_list::kInvoices), (std::vector<int>{400, 410, 0}));
  EXPECT_EQ(read.preset_accounts(preset_list::kReceipts).size(), 14u);
  drives.write('C', "A-SHORT1.P", "-1\r\n 0\r\n");
  EXPECT_EQ(read_preset_lists("C:A-SHORT1.P", read), kInputPastEnd);
}

TEST(GlAccountFile, RoundTripKeepsTheNameBytes) {
  TempDrives drives;
  GlAccountFile file;
  // The file does not exist yet; opening it makes it ready for writing and is no error.
  ASSERT_EQ(file.open("C:A-ACME01.L"), 0);
  GlAccount account;
  account.number = 1100;
  account.first_line = 17;
  account.last_line = 2301;
  account.name = "Accounts Receivable";
  account.invoice_total = -98765432100.0;
  account.receipts_total = 4321;
  account.account_word = -2;
  // Writing record 2 of an empty file makes record 1 exist too, hence two records and 102 bytes,
  // 51 for each.
  ASSERT_EQ(file.write(2, account), 0);
  EXPECT_EQ(file.records(), 2);
  GlAccount read;
  ASSERT_EQ(file.read(2, read), 0);
  EXPECT_EQ(read.number, 1100);
  EXPECT_EQ(read.first_line, 17);
  EXPECT_EQ(read.last_line, 2301);
  EXPECT_EQ(read.name, "Accounts Receivable");
  EXPECT_EQ(read.invoice_total, -98765432100.0);
  EXPECT_EQ(read.receipts_total, 4321);
  EXPECT_EQ(read.account_word, -2);
  ASSERT_EQ(commit_files(file), 0);
  std::string bytes = drives.read('C', "A-ACME01.L");
  ASSERT_EQ(bytes.size(), 102u);
  // 51 skips record 1, and the name begins 6 bytes into record 2. Its 19 characters are padded
  // with 8 blanks to 27, and the read above gave the name without them.
  EXPECT_EQ(bytes.substr(51 + 6, 27), "Accounts Receivable        ");

  // Posting rewrites chain and totals; a name written with a byte other than
  // a blank in its padding stays as it was.
  bytes[51 + 32] = '\0';
  // The name covers bytes 6 to 32 of the record, so this changes its last padding byte. The file
  // is then opened again so that the changed bytes are the ones read.
  drives.write('C', "A-ACME01.L", bytes);
  ASSERT_EQ(file.open("C:A-ACME01.L"), 0);
  ASSERT_EQ(file.read(2, read), 0);
  read.first_line = 0;
  read.invoice_total = 0;
  ASSERT_EQ(file.write(2, read), 0);
  ASSERT_EQ(commit_files(file), 0);
  std::string after = drives.read('C', "A-ACME01.L");
  EXPECT_EQ(after[51 + 32], '\0');
  ASSERT_EQ(file.read(2, read), 0);
  EXPECT_EQ(read.first_line, 0);
  // The neighbour of the field set to 0 must come through the rewrite unchanged.
  EXPECT_EQ(read.last_line, 2301);
}

TEST(RepetitiveChargeFile, RoundTrip) {
  TempDrives drives;
  RepetitiveChargeFile file;
  ASSERT_EQ(file.open("C:A-ACME01.RL"), 0);
  RepetitiveCharge charge;
  charge.code = 7;
  charge.account = 4100;
  charge.amount = 2500;
  charge.description = "Monthly service";
  charge.last_word = 99;
  ASSERT_EQ(file.write(1, charge), 0);
  RepetitiveCharge read;
  ASSERT_EQ(file.read(1, read), 0);
  EXPECT_EQ(read.code, 7);
  EXPECT_EQ(read.account, 4100);
  EXPECT_EQ(read.amount, 2500);
  EXPECT_EQ(read.description, "Monthly service");
  EXPECT_EQ(read.last_word, 99);
  ASSERT_EQ(commit_files(file), 0);
  // One record makes the whole file, so its size is the record length, 34 bytes.
  EXPECT_EQ(drives.read('C', "A-ACME01.RL").size(), 34u);
}

}  // namespace
}  // namespace arbill
