/*
 * Builds a small company through the ordinary file classes and compares the text dump of it with
 * what is expected. The writer fills a directory and a status alongside the data files, since the
 * dump depends on both to find positions and the records in use. One test compares the complete
 * text, one checks that dumping leaves the file bytes alone, and one damages several files. After
 * damage the dump has to name the trouble in its section and still go on to the later ones.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "config/company_config.hpp"
#include "files/company_dump.hpp"
#include "files/company_files.hpp"
#include "files/customer_file.hpp"
#include "files/directory.hpp"
#include "files/gl_account_file.hpp"
#include "files/invoice_index.hpp"
#include "files/journal_file.hpp"
#include "files/preset_lists.hpp"
#include "files/repetitive_charge_file.hpp"
#include "files/status_file.hpp"
#include "temp_drives.hpp"

namespace arbill {
namespace {

using testing::TempDrives;

// Ties drive and company together in one place; the tests below reach the same files as A-ACME01
// plus an extension.
std::string name(CompanyFileKind kind) { return company_file_name('C', "ACME01", kind); }

// A company with one account, one charge, one customer, an invoice, a
// two-line journal entry and an index record.
void write_small_company() {
  // Returns void because a gtest ASSERT leaves its function with a plain return. Such a failure
  // ends this helper only, not the test that called it.
  CompanyConfig config = new_company_config("KEMPLO");
  config.name = "Acme Supply";
  ASSERT_EQ(write_company_config(name(CompanyFileKind::kConfiguration), config), 0);
  PresetLists presets = new_company_preset_lists();
  presets.lists[0][0] = 4000;
  // The -1 ends the list: the dump prints all fourteen numbers but names only 4000 as a preset
  // account. The second list begins with -1 and so has none.
  presets.lists[0][1] = -1;
  ASSERT_EQ(write_preset_lists(name(CompanyFileKind::kPresetLists), presets), 0);

  Directory directory;
  directory.insert(directory_list::kGlAccounts, 4000, 1);
  directory.insert(directory_list::kRepetitiveCharges, 7, 1);
  directory.insert(directory_list::kCustomers, 12, 1);
  CompanyStatus status = new_company_status();
  // The bounds travel in the status file, not in the directory image, so without this step the
  // image could not be matched to them.
  directory.store_bounds(status);

  GlAccountFile accounts;
  ASSERT_EQ(accounts.open(name(CompanyFileKind::kGlAccounts)), 0);
  GlAccount sales;
  sales.number = 4000;
  sales.name = "Sales";
  ASSERT_EQ(accounts.write(1, sales), 0);
  RepetitiveChargeFile charges;
  ASSERT_EQ(charges.open(name(CompanyFileKind::kRepetitiveCharges)), 0);
  RepetitiveCharge rent;
  rent.code = 7;
  rent.account = 4000;
  rent.amount = 2500;
  rent.description = "Rent";
  ASSERT_EQ(charges.write(1, rent), 0);
  CustomerFile customers;
  ASSERT_EQ(customers.open(name(CompanyFileKind::kCustomers)), 0);
  Customer customer;
  customer.number = 12;
  customer.name = "Hardware Emporium";
  customer.address = {"1 Main St", "", "Springfield"};
  customer.telephone = 15551234;
  customer.billing = "P";
  // A positive payment is taken as a repetitive charge code: the dump shows field 7 as minimum
  // payment 0 and charge code 7.
  customer.payment = 7;
  customer.amounts[0] = -1;
  // Record 1 is the first of the two this customer fills, and it is the number stored for customer
  // 12 in the directory.
  ASSERT_EQ(customers.write(1, customer), 0);

  JournalFile journal;
  ASSERT_EQ(journal.open(name(CompanyFileKind::kJournal)), 0);
  // Takes four records: header, reference, one distribution and one for the description.
  NewEntry invoice{entry_type::kInvoice, 870115, true, 12, "1001", {{4000, -5000}}, "Hardware"};
  ASSERT_EQ(journal.append_entry(invoice, status), 0);
  // The line with a customer takes four records, the other three, and the explanation one more,
  // which brings the journal to twelve. The amounts 500 and -500 balance.
  NewGeneralJournalEntry entry{
      870131, 3, {{1100, 500, true, 12, ""}, {4000, -500, false, 0, ""}}, "", {"Fix"}};
  ASSERT_EQ(journal.append_general_journal(entry, status), 0);
  InvoiceIndex index;
  ASSERT_EQ(index.open(name(CompanyFileKind::kInvoiceIndex)), 0);
  ASSERT_EQ(index.append("1001", 12, status), 0);
  // Until this commit the writes and appends are held in copies, so a dump made earlier would not
  // find them in the files.
  ASSERT_EQ(commit_files(accounts, charges, customers, journal, index), 0);

  // The status goes out after the appends because they update its counts and last record numbers;
  // written sooner, it would not cover the journal and index records.
  ASSERT_EQ(write_status(name(CompanyFileKind::kStatus), status), 0);
  ASSERT_EQ(save_directory_image(name(CompanyFileKind::kDirectoryImage), directory), 0);
}

// Some figures follow from the data above. The image is 7 bytes plus 4 entries of 4, so 23. In the
// status, items 9 and 10 count two entries, although the general journal one has two lines; items
// 11 and 12 hold journal record 12, and item 15 the single index record. The text is compared byte
// for byte, so any change in the wording, spacing or order of the dump has to be made here as
// well.
constexpr const char* kSmallCompanyDump = R"dump(Company ACME01 on drive C

A-ACME01.CNF  company configuration
  name "Acme Supply"
  password "KEMPLO"
  text "        "
  line 1 ""
  line 2 ""
  line 3 ""
  line 4 ""
  number 0: 0
  number 1: 0
  number 2: 0
  number 3: 0
  number 4: 1
  number 5: 0
  number 6: 0
  number 7: 0
  number 8: 0
  number 9: 0
  number 10: 0
  number 11: 30
  number 12: 60
  number 13: 90
  number 14: 12
  number 15: 0
  number 16: 0
  number 17: 0
  number 18: 0
  double 0: 0
  double 1: 0
  double 2: 0

A-ACME01.S  status file
  items 15
  item 1: 770101
  item 2: 770101
  item 3: 3
  item 4: 0
  item 5: 0
  item 6: 0
  item 7: 770101
  item 8: 770101
  item 9: 2
  item 10: 2
  item 11: 12
  item 12: 12
  item 13: 1
  item 14: 0
  item 15: 1
  bounds 1 2 2 3 3 4 4
  total 0: 0
  total 1: 0
  total 2: 0
  total 3: 0
  total 4: 0

A-ACME01.X  directory image, 23 bytes
  header FD 05 06 00 00, length 16
  position 0: key 0 record 0
  position 1: key 4000 record 1
  position 2: key 7 record 1
  position 3: key 12 record 1
  list 0 G/L accounts: positions 1-1, keys 4000
  list 1 repetitive charges: positions 2-2, keys 7
  list 2 customers: positions 3-3, keys 12

A-ACME01.CL  customer file, 2 records
  customer 12 at position 3, records 1-2
    number 12, chain head 0, chain tail 0
    name "Hardware Emporium"
    address 1 "1 Main St"
    address 2 ""
    address 3 "Springfield"
    telephone 15551234 "555-1234"
    finance charge "", billing type "P", payment field 7
    minimum payment 0, charge code 7
    category "", last transaction 0
    amounts -1 0 0 0 0 0 0 0 0 0
    counters 0 0 0 0 0

A-ACME01.L  G/L account file, 1 record
  record 1 (position 1): account 4000 "Sales"
    first line 0, last line 0, invoice total 0, receipts total 0, account word 0

A-ACME01.RL  repetitive charge file, 1 record
  record 1 (position 2): charge 7 "Rent"
    account 4000, amount 2500, last word 0

A-ACME01.J  journal file, 12 records, last record in use 12
  IR entry at record 1, amount -5000
    record 1 [02 30 6E D4 94 00 00 00 01 01] header type 2, date 870115 (01/15/87) first of batch, customer link 0, flag 0, 1 distribution, 1 description record
    record 2 [0C 00 31 30 30 31 20 20 20 20] reference customer 12, invoice "1001"
    record 3 [A0 0F 00 00 00 00 00 40 9C 8D] distribution account 4000, amount -5000
    record 4 [48 61 72 64 77 61 72 65 20 20] description "Hardware  "
  GJ line at record 5, entry 3, amount 500
    record 5 [01 30 6F 54 94 00 00 40 82 02] line header date 870131 (01/31/87), entry number 3, lines to end 2
    record 6 [00 00 00 00 00 00 0C 00 01 01] link customer link 0, account link 0, statement text 0, journal text 12, text records 1, customer flag 1
    record 7 [0C 00 20 20 20 20 20 20 20 20] customer 12, invoice ""
    record 8 [4C 04 00 00 00 00 00 00 7A 89] account 1100, amount 500
  GJ line at record 9, entry 3, amount -500
    record 9 [01 30 6F 54 94 00 00 40 82 01] line header date 870131 (01/31/87), entry number 3, lines to end 1
    record 10 [00 00 00 00 00 00 0C 00 01 00] link customer link 0, account link 0, statement text 0, journal text 12, text records 1, customer flag 0
    record 11 [A0 0F 00 00 00 00 00 00 FA 89] account 4000, amount -500
    record 12 [46 69 78 14 20 20 20 20 20 20] journal explanation "Fix\x14      "
    explanation line "Fix"

A-ACME01.CI  invoice index, 1 record, records in use 1
  record 1: invoice "1001", customer 12

A-ACME01.P  preset account lists
  list 1 invoices: 4000 -1 0 0 0 0 0 0 0 0 0 0 0 0
    preset accounts: 4000
  list 2 receipts: -1 0 0 0 0 0 0 0 0 0 0 0 0 0
    preset accounts: none

A-ACME01.LOK  company lock: not found
A-ACME01.RPT  report file: not found
)dump";

TEST(CompanyDump, SmallCompany) {
  TempDrives drives;
  write_small_company();
  EXPECT_EQ(dump_company('C', "ACME01"), kSmallCompanyDump);
}

TEST(CompanyDump, ReadsOnly) {
  TempDrives drives;
  write_small_company();
  std::vector<std::string> before;
  // Contents are taken in the order of kCompanyFiles, so before[i] belongs to entry i in the
  // second loop.
  for (const auto& file : kCompanyFiles)
    before.push_back(drives.read('C', "A-ACME01" + std::string(file.extension)));
  dump_company('C', "ACME01");
  for (size_t i = 0; i < std::size(kCompanyFiles); ++i)
    EXPECT_EQ(drives.read('C', "A-ACME01" + std::string(kCompanyFiles[i].extension)), before[i]);
}

TEST(CompanyDump, DamagedAndMissingFilesAreSaidSo) {
  TempDrives drives;
  write_small_company();
  // The general-journal entry's first record no longer says what it is, the
  // directory image lost its table and the preset lists are gone.
  std::string journal = drives.read('C', "A-ACME01.J");
  // Records are ten bytes long, so offset 40 is the first byte of record 5, where the type stands.
  // The value 9 replaces the 1 of a line header.
  journal[40] = 9;
  // Three extra bytes do not make a record; they are reported apart from the twelve whole ones.
  drives.write('C', "A-ACME01.J", journal + "xyz");
  // The header still promises 0x10, or 16, table bytes, but nothing follows it.
  drives.write('C', "A-ACME01.X", std::string("\xFD\x05\x06\x00\x00\x10\x00", 7));
  std::filesystem::remove(drives.path('C', "A-ACME01.P"));
  std::string dump = dump_company('C', "ACME01");
  EXPECT_NE(dump.find("  damaged: 3 bytes of a partial record at the end\n"), std::string::npos);
  // The dump does not pick up again at record 9, although that line header is intact; everything
  // from 5 to the last record is reported as one stretch.
  EXPECT_NE(dump.find("  damaged: no readable entry: records 5-12\n"
                      "    record 5 [09 30 6F 54 94 00 00 40 82 02] \n"),
            std::string::npos);
  EXPECT_NE(dump.find("  damaged: the image does not match bound 6 of the status file\n"),
            std::string::npos);
  EXPECT_NE(dump.find("A-ACME01.P  preset account lists: not found\n"), std::string::npos);
  // Without a usable directory the customers are read as pairs from record 1.
  EXPECT_NE(dump.find("  records 1-2\n    number 12,"), std::string::npos);
  // The sections after the damage are still there.
  EXPECT_NE(dump.find("A-ACME01.CI  invoice index, 1 record, records in use 1\n"),
            std::string::npos);
}

}  // namespace
}  // namespace arbill
