/*
 * Exercises a journal kept as numbered ten-byte records, and the invoice index beside it, by
 * comparing raw bytes with what the readers give back. An append takes its place from the company
 * status, puts its records into the open file's copy and moves the status on; commit_files then
 * carries the copy to the drive. The readers start at a record number and report how many records
 * the item takes, which is what lets a walk step from one item to the next. Later tests cover the
 * limits: a full disk, the highest record number, a journal shorter than its status says, and
 * reads that start or end in the wrong place.
 */
#include <gtest/gtest.h>

#include "codec.hpp"
#include "files/invoice_index.hpp"
#include "files/journal_file.hpp"
#include "program.hpp"
#include "temp_drives.hpp"

namespace arbill {
namespace {

using testing::TempDrives;
constexpr const char* kJournal = "C:A-ACME01.J";

// Builds an entry of type invoice; a test that needs another kind changes the type afterwards. The
// flag first decides the sign of the stored date: 870115 goes in as -870115 when it is set, and
// read_entry gives 870115 back with first_of_batch true.
NewEntry invoice(const std::string& number, int customer, std::vector<Distribution> lines,
                 const std::string& description, bool first = false) {
  NewEntry entry;
  entry.type = entry_type::kInvoice;
  entry.date = 870115;
  entry.first_of_batch = first;
  entry.customer = customer;
  entry.invoice = number;
  entry.lines = std::move(lines);
  entry.description = description;
  return entry;
}

// The smallest balanced entry: 500 and -500, with no customer and no texts, so each line takes
// three records (header, links, account with amount) and the whole entry six. Tests add a customer
// or texts to it and work out the new record numbers from there.
NewGeneralJournalEntry two_line_entry() {
  NewGeneralJournalEntry entry;
  entry.date = 870131;
  entry.entry_number = 12;
  entry.lines = {{1100, 500, false, 0, ""}, {4000, -500, false, 0, ""}};
  return entry;
}

// Each test gets its own drives, an empty open journal and a fresh status. The status has to be
// passed to every append, since the next entry's place is read from it.
class Journal : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test works on a journal that did
  // not open.
  void SetUp() override { ASSERT_EQ(journal_.open(kJournal), 0); }
  // Copies the ten bytes, so a value taken before a change can still be compared after it. A
  // record that is not there gives an empty string, which cannot equal any ten-character text.
  std::string record(int number) const {
    const uint8_t* bytes = journal_.record(number);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), 10) : "";
  }
  // Declared ahead of the journal so that the drives exist before it and are destroyed after it.
  TempDrives drives_;
  JournalFile journal_;
  CompanyStatus status_ = new_company_status();
};

TEST_F(Journal, InvoiceBatch) {
  ASSERT_EQ(
      journal_.append_entry(
          invoice("1001", 12, {{4000, -5000}, {4100, 0}, {2200, -325}}, "Hardware", true), status_),
      0);
  ASSERT_EQ(journal_.append_entry(invoice("1002", 0, {{4000, -100}}, "0123456789"), status_), 0);
  // The first entry starts at record 1 with its date negated: it opens the batch.
  const uint8_t* head = journal_.record(1);
  ASSERT_NE(head, nullptr);
  // Header layout of an entry: type in byte 0, date in bytes 1 to 4, link in 5 and 6, number of
  // distributions in byte 8, number of description records in byte 9.
  EXPECT_EQ(head[0], 2);
  EXPECT_EQ(get_mbf4(head + 1), -870115);
  EXPECT_EQ(get_int16(head + 5), 0);
  EXPECT_EQ(head[7], 0);
  EXPECT_EQ(head[8], 2);  // the line of amount 0 is left out
  EXPECT_EQ(head[9], 1);
  // The second record holds the customer in two bytes and the invoice number padded to eight;
  // distributions follow, each a two-byte account and an eight-byte amount.
  EXPECT_EQ(get_int16(journal_.record(2)), 12);
  EXPECT_EQ(record(2).substr(2), "1001    ");
  EXPECT_EQ(get_int16(journal_.record(3)), 4000);
  EXPECT_EQ(get_mbf8(journal_.record(3) + 2), -5000);
  // Account 2200 directly follows 4000: the dropped line of 4100 leaves no gap, and the count of 2
  // in the header agrees with the records written.
  EXPECT_EQ(get_int16(journal_.record(4)), 2200);
  EXPECT_EQ(record(5), "Hardware  ");
  // The second: not negated; a description of exactly ten characters takes
  // two records, the second all blanks.
  EXPECT_EQ(get_mbf4(journal_.record(6) + 1), 870115);
  EXPECT_EQ(journal_.record(6)[9], 2);
  EXPECT_EQ(record(9), "0123456789");
  EXPECT_EQ(record(10), std::string(10, ' '));
  EXPECT_EQ(journal_.records(), 10);

  // Two entries of five records each: both entry counters stand at 2 and both record items at 10.
  // The last journal entry number stays 0, because invoices carry no such number; only general
  // journal entries set it.
  EXPECT_EQ(status_.item(status_item::kEntryCount), 2);
  EXPECT_EQ(status_.item(status_item::kEntryCount2), 2);
  EXPECT_EQ(status_.item(status_item::kLastJournalRecord), 10);
  EXPECT_EQ(status_.item(status_item::kJournalRecordsInUse), 10);
  EXPECT_EQ(status_.item(status_item::kJournalState), 1);
  EXPECT_EQ(status_.item(status_item::kLastJournalEntryNumber), 0);

  JournalEntry read;
  ASSERT_EQ(journal_.read_entry(1, read), 0);
  EXPECT_TRUE(read.first_of_batch);
  EXPECT_EQ(read.date, 870115);
  EXPECT_EQ(read.invoice, "1001");
  EXPECT_EQ(read.description, "Hardware");
  // The sum of the stored distributions, -5000 and -325, with the sign they were entered with.
  EXPECT_EQ(read.amount(), -5325);
  // Header, customer record, two distributions and one description record.
  EXPECT_EQ(read.record_count(), 5);
  ASSERT_EQ(journal_.read_entry(6, read), 0);
  EXPECT_FALSE(read.first_of_batch);
  EXPECT_EQ(read.customer, kCashSaleCustomer);
  EXPECT_EQ(read.description, "0123456789");
  EXPECT_EQ(read.record_count(), 5);
}

TEST_F(Journal, VoidInvoiceAndEmptyDescription) {
  // A void invoice keeps just its header and customer record. The line of -100 and the description
  // handed in are dropped, so the next entry starts at record 3.
  ASSERT_EQ(
      journal_.append_entry(invoice("1003", kVoidInvoiceCustomer, {{4000, -100}}, "Void"), status_),
      0);
  NewEntry receipt = invoice("", 12, {{1000, 2500}}, "");
  receipt.type = entry_type::kCashReceipt;
  ASSERT_EQ(journal_.append_entry(receipt, status_), 0);
  // Two records for the void invoice and three for the receipt: header, customer, one
  // distribution. An empty description takes no record at all.
  EXPECT_EQ(journal_.records(), 5);
  JournalEntry read;
  ASSERT_EQ(journal_.read_entry(1, read), 0);
  EXPECT_TRUE(read.is_void());
  EXPECT_EQ(read.record_count(), 2);
  EXPECT_TRUE(read.distributions.empty());
  EXPECT_EQ(read.amount(), 0);
  ASSERT_EQ(journal_.read_entry(3, read), 0);
  EXPECT_EQ(read.type, entry_type::kCashReceipt);
  EXPECT_EQ(read.invoice, "");
  EXPECT_EQ(record(4).substr(2), std::string(8, ' '));  // no invoice number: eight blanks
  EXPECT_EQ(read.description_records, 0);
  EXPECT_EQ(read.amount(), 2500);  // receipts as entered
  EXPECT_EQ(status_.item(status_item::kLastJournalRecord), 5);
  EXPECT_EQ(status_.item(status_item::kEntryCount), 2);
}

TEST_F(Journal, TwoLineGeneralJournalEntry) {
  // An append starts one record past this item, so 0 puts the entry at record 1.
  status_.set_item(status_item::kLastJournalRecord, 0);
  ASSERT_EQ(journal_.append_general_journal(two_line_entry(), status_), 0);
  EXPECT_EQ(journal_.records(), 6);
  // Without customers the two lines start at records 1 and 4, each followed by its link record and
  // its amount record.
  for (int line = 0; line < 2; ++line) {
    const uint8_t* head = journal_.record(1 + 3 * line);
    const uint8_t* link = journal_.record(2 + 3 * line);
    EXPECT_EQ(head[0], 1);
    EXPECT_EQ(get_mbf4(head + 1), 870131);  // never negated
    EXPECT_EQ(get_mbf4(head + 5), 12);
    // Byte 9 counts the lines still to come, this one included: 2, then 1. A reader knows the last
    // line by the 1.
    EXPECT_EQ(head[9], 2 - line);
    EXPECT_EQ(record(2 + 3 * line), std::string(10, '\0'));  // links, text numbers, counts all 0
    (void)link;
  }
  // The amounts lie in the third record of each line, records 3 and 6, and must cancel out.
  EXPECT_EQ(get_mbf8(journal_.record(3) + 2) + get_mbf8(journal_.record(6) + 2), 0);
  EXPECT_EQ(status_.item(status_item::kLastJournalEntryNumber), 12);
  EXPECT_EQ(status_.item(status_item::kJournalRecordsInUse), 6);
  // The entry counts once, however many lines it has.
  EXPECT_EQ(status_.item(status_item::kEntryCount), 1);

  JournalItem item;
  ASSERT_EQ(journal_.read_item(1, item), 0);
  EXPECT_EQ(item.type, entry_type::kGeneralJournal);
  EXPECT_EQ(item.line.account, 1100);
  EXPECT_EQ(item.span, 3);
  ASSERT_EQ(journal_.read_item(4, item), 0);
  EXPECT_TRUE(item.line.is_last_line());
  EXPECT_EQ(item.line.amount, -500);
  EXPECT_EQ(item.span, 3);
}

TEST_F(Journal, GeneralJournalTextsAndCustomers) {
  // Something in the journal already: the entry starts after it.
  ASSERT_EQ(journal_.append_entry(invoice("1001", 12, {{4000, -5000}}, ""), status_), 0);
  NewGeneralJournalEntry entry = two_line_entry();
  // A line with a customer takes a fourth record for the customer and invoice number, so this line
  // fills records 4 to 7 and the next one starts at 8.
  entry.lines[0] = {1100, 500, true, 12, "1001"};
  entry.statement_explanation = "Price adjustment";  // 16 characters: 2 records
  std::vector<std::string> lines(6, std::string(36, 'x'));
  lines.push_back(std::string(30, 'y'));
  entry.explanation_lines = lines;
  // A separator follows every line, the last one too: 6 * 36 + 30 characters and 7 separators make
  // 253. That fills 25 records and puts three characters in a 26th.
  ASSERT_EQ(joined_explanation(lines).size(), 253u);
  EXPECT_EQ(text_record_count(joined_explanation(lines)), 26);
  ASSERT_EQ(journal_.append_general_journal(entry, status_), 0);

  // start 4; 2 lines with 1 customer: 7 records; statement at 11, explanation at 13.
  EXPECT_EQ(journal_.records(), 3 + 7 + 2 + 26);
  JournalLine line;
  ASSERT_EQ(journal_.read_line(4, line), 0);
  EXPECT_TRUE(line.has_customer);
  EXPECT_EQ(line.customer, 12);
  EXPECT_EQ(line.invoice, "1001");
  EXPECT_EQ(line.statement_record, 11);
  EXPECT_EQ(line.explanation_record, 13);
  // Both lines of the entry carry the same text links and the same count, 2 statement records plus
  // 26 explanation records. Only the last line adds the texts to its span, so the first spans 4
  // records and the second 3 + 28 = 31.
  EXPECT_EQ(line.text_records, 28);
  EXPECT_EQ(line.group_records(), 4);
  EXPECT_EQ(line.span(), 4);
  ASSERT_EQ(journal_.read_line(8, line), 0);
  EXPECT_FALSE(line.has_customer);
  EXPECT_EQ(line.statement_record, 11);
  EXPECT_EQ(line.span(), 3 + 28);
  JournalTexts texts;
  ASSERT_EQ(journal_.read_texts(line, texts), 0);
  EXPECT_EQ(texts.statement, "Price adjustment");
  EXPECT_EQ(texts.explanation_lines, lines);
  // The 26th explanation record, 13 + 25 = 38, holds characters 251 to 253: two of the y's and the
  // closing separator, then blanks.
  EXPECT_EQ(record(38), std::string("yy") + kExplanationSeparator + "       ");
  EXPECT_EQ(status_.item(status_item::kLastJournalRecord), 38);
  EXPECT_EQ(status_.item(status_item::kJournalRecordsInUse), 38);

  // A sequential walk steps from item to item and ends at item 11.
  std::vector<int> starts;
  // The steps are 1 + 3 = 4, 4 + 4 = 8 and 8 + 31 = 39, which ends the loop. Were the texts
  // missing from the last span, the walk would land on record 11 and take text for an item.
  for (int r = 1; r <= 38;) {
    JournalItem item;
    ASSERT_EQ(journal_.read_item(r, item, 38), 0) << r;
    starts.push_back(r);
    r += item.span;
  }
  EXPECT_EQ(starts, (std::vector<int>{1, 4, 8}));
}

TEST_F(Journal, OnlyStatementOrOnlyExplanation) {
  NewGeneralJournalEntry entry = two_line_entry();
  entry.explanation_lines = {"Year-end"};
  ASSERT_EQ(journal_.append_general_journal(entry, status_), 0);
  JournalLine line;
  ASSERT_EQ(journal_.read_line(1, line), 0);
  EXPECT_EQ(line.statement_record, 0);
  // The six line records come first, so the text is at 7. "Year-end" and its separator are nine
  // characters, which fit one record.
  EXPECT_EQ(line.explanation_record, 7);
  EXPECT_EQ(line.text_records, 1);
  entry.explanation_lines.clear();
  entry.statement_explanation = "Credit";
  ASSERT_EQ(journal_.append_general_journal(entry, status_), 0);
  // The first entry ends at record 7, so the second has its lines at 8 and 11 and its statement at
  // 14. The absent text has link 0.
  ASSERT_EQ(journal_.read_line(11, line), 0);
  EXPECT_EQ(line.statement_record, 14);
  EXPECT_EQ(line.explanation_record, 0);
  JournalTexts texts;
  ASSERT_EQ(journal_.read_texts(line, texts), 0);
  EXPECT_EQ(texts.statement, "Credit");
  EXPECT_TRUE(texts.explanation_lines.empty());
}

// Checking the journal explanation instead of reading it gives the same
// answer and the same statement explanation, the explanation's lines left
// out: for both texts, either alone, none, an explanation that the last
// record in use cuts short at its last record, and one whose link is 0.
TEST_F(Journal, ExplanationCheckedAnswersAsRead) {
  NewGeneralJournalEntry entry = two_line_entry();
  entry.statement_explanation = "Price adjustment";
  entry.explanation_lines = {"Agreed by phone", "Order 17"};
  ASSERT_EQ(journal_.append_general_journal(entry, status_), 0);
  // The last line starts at record 4. The statement takes records 7 and 8; the explanation, 15 + 8
  // characters and two separators, takes 9 to 11.
  JournalLine both;
  ASSERT_EQ(journal_.read_line(4, both), 0);
  ASSERT_TRUE(both.is_last_line());
  int last = status_.item_int(status_item::kLastJournalRecord);

  // Altered in memory only: the journal keeps both texts, and each copy of the line merely points
  // at less of them.
  JournalLine statement_only = both, explanation_only = both, neither = both, unlinked = both;
  statement_only.text_records = both.statement_records();
  statement_only.explanation_record = 0;
  explanation_only.statement_record = 0;
  explanation_only.text_records = both.explanation_records();
  neither.statement_record = neither.explanation_record = neither.text_records = 0;
  unlinked.explanation_record = 0;
  unlinked.text_records = both.text_records;
  struct {
    const char* name;
    JournalLine line;
    int last_record;
  } cases[] = {
      {"both", both, last},
      {"statement only", statement_only, last},
      {"explanation only", explanation_only, last},
      {"neither", neither, last},
      {"explanation cut at its last record", both, last - 1},
      {"explanation link 0", unlinked, last},
  };
  for (const auto& c : cases) {
    JournalTexts read, checked;
    // Error codes are compared with each other, not with 0, since the case that is cut short must
    // fail in both ways of reading.
    int read_error = journal_.read_texts(c.line, read, c.last_record);
    int checked_error = journal_.read_texts(c.line, checked, c.last_record,
                                            JournalFile::TextReading::kChecked);
    EXPECT_EQ(checked_error, read_error) << c.name;
    EXPECT_EQ(checked.statement, read.statement) << c.name;
    EXPECT_TRUE(checked.explanation_lines.empty()) << c.name;
  }
  JournalTexts read;
  // Pins down what the loop leaves open: the whole text does read, and the cut one does fail.
  // Otherwise two equal errors in every case would pass as agreement.
  ASSERT_EQ(journal_.read_texts(both, read, last), 0);
  EXPECT_EQ(read.explanation_lines, entry.explanation_lines);
  EXPECT_NE(journal_.read_texts(both, read, last - 1), 0);
}

// A text takes one record more than its length divided by ten, rounded down: 6 characters give
// one, 10 give two, 11 give two. An empty text takes none.
TEST(JournalText, Pieces) {
  struct {
    std::string text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"", {}},
      {"Net 30", {"Net 30    "}},
      {"0123456789", {"0123456789", "          "}},
      {"0123456789A", {"0123456789", "A         "}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text_pieces(c.text), c.pieces) << c.text;
    EXPECT_EQ(text_record_count(c.text), static_cast<int>(c.pieces.size())) << c.text;
  }
  // Ten lines with their separators would come to 370 characters.
  std::vector<std::string> long_lines(10, std::string(36, 'z'));
  EXPECT_EQ(joined_explanation(long_lines).size(), 253u);  // cut at the limit
}

TEST(JournalFolio, Table) {
  EXPECT_EQ(folio(1), "GJ");
  EXPECT_EQ(folio(2), "IR");
  EXPECT_EQ(folio(3), "CR");
  EXPECT_EQ(folio(4), "FC");
  EXPECT_EQ(folio(11), "FC");
  EXPECT_EQ(folio(12), "");
}

// Appends go to the copies; a batch that outgrows the disk is refused whole
// when it is written, and the files keep what they had.
TEST(JournalAppend, AppendsThatOutgrowTheDiskAreRefusedWhole) {
  TempDrives drives("drive A = a kind=2\ndrive B = b kind=1 capacity=3072\n");
  JournalFile journal;
  InvoiceIndex index;
  ASSERT_EQ(journal.open("B:A-ACME01.J"), 0);
  ASSERT_EQ(index.open("B:A-ACME01.CI"), 0);
  CompanyStatus status = new_company_status();
  // Header, customer record and 30 distributions make 32 records, or 320 bytes, an entry.
  std::vector<Distribution> lines(30, Distribution{4000, -1});
  // Five entries of 32 records take two units, their index records one.
  for (int e = 0; e < 5; ++e) {
    ASSERT_EQ(journal.append_entry(invoice("1", 12, lines, ""), status), 0);
    ASSERT_EQ(index.append(std::to_string(e), 12, status), 0);
  }
  ASSERT_EQ(commit_files(journal, index), 0);
  EXPECT_EQ(drives.read('B', "A-ACME01.J").size(), 5u * 320);
  // Two more entries are needed to outgrow the disk. Six entries are 1920 bytes and still fit two
  // units of 1024; seven are 2240 bytes and need a third, which the index already holds.
  ASSERT_EQ(journal.append_entry(invoice("1", 12, lines, ""), status), 0);
  ASSERT_EQ(journal.append_entry(invoice("1", 12, lines, ""), status), 0);
  ASSERT_EQ(index.append("6", 12, status), 0);
  EXPECT_EQ(commit_files(journal, index), dos::kDiskFull);
  EXPECT_EQ(drives.read('B', "A-ACME01.J").size(), 5u * 320);
  EXPECT_EQ(drives.read('B', "A-ACME01.CI").size(), 5u * 10);
  EXPECT_TRUE(journal.changed()) << "the copy still holds what did not go";
}

TEST(JournalAppend, NoRecordBeyondWhatALinkCanName) {
  TempDrives drives;
  JournalFile journal;
  ASSERT_EQ(journal.open(kJournal), 0);
  // The file has to hold the records the status counts, or the appends would be refused as damage
  // before the limit is reached.
  ASSERT_EQ(journal.write_records(32765, {JournalRecord{}}), 0);
  CompanyStatus status = new_company_status();
  status.set_item(status_item::kLastJournalRecord, 32765);
  // Links are two-byte signed numbers, so 32767 is the last record one can name. This entry of
  // three records would end at 32768 and is refused with the status untouched; the void invoice
  // below needs two and ends exactly at 32767.
  EXPECT_EQ(journal.append_entry(invoice("1", 12, {{4000, -1}}, ""), status), dos::kDiskFull);
  EXPECT_EQ(status.item(status_item::kLastJournalRecord), 32765);
  EXPECT_EQ(journal.append_entry(invoice("1", kVoidInvoiceCustomer, {}, ""), status), 0);
  EXPECT_EQ(status.item(status_item::kLastJournalRecord), 32767);
}

// Records in use that the file does not hold are damage: nothing is put
// after them, not even into the copy.
TEST(JournalAppend, NothingAfterAJournalShorterThanItemEleven) {
  TempDrives drives;
  JournalFile journal;
  ASSERT_EQ(journal.open(kJournal), 0);
  ASSERT_EQ(journal.write_records(4, {JournalRecord{}}), 0);
  CompanyStatus status = new_company_status();
  // The loop leaves the status at 5, one more than the file's 4 records, and the appends below
  // rely on that.
  for (int last : {4, 5}) {
    status.set_item(status_item::kLastJournalRecord, last);
    EXPECT_EQ(journal.check_records_in_use(status), last == 4 ? 0 : error_code::kDamagedFile);
  }
  CompanyStatus before = status;
  EXPECT_EQ(journal.append_entry(invoice("1", 12, {{4000, -1}}, ""), status),
            error_code::kDamagedFile);
  EXPECT_EQ(journal.append_general_journal(two_line_entry(), status), error_code::kDamagedFile);
  // A refused append leaves the whole status as it was, not just the record count.
  EXPECT_EQ(status.items, before.items);
  EXPECT_EQ(journal.records(), 4);
}

TEST_F(Journal, LinksAreRewrittenInPlace) {
  ASSERT_EQ(journal_.append_entry(invoice("1001", 12, {{4000, -5000}}, "Hardware"), status_), 0);
  NewGeneralJournalEntry entry = two_line_entry();
  entry.lines[0] = {1100, 500, true, 12, ""};
  entry.statement_explanation = "Adjust";
  ASSERT_EQ(journal_.append_general_journal(entry, status_), 0);  // lines at 5 and 9
  std::string header_before = record(1), link_before = record(6);

  // The same call writes to different places: for an invoice, bytes 5 and 6 of its header; for a
  // general journal line, the first two bytes of the link record after the header. The account
  // link is the next two bytes there.
  ASSERT_EQ(journal_.set_customer_link(1, 5), 0);
  // The link is stored as given: 321 is accepted although the journal has 12 records.
  ASSERT_EQ(journal_.set_customer_link(5, 321), 0);
  ASSERT_EQ(journal_.set_account_link(5, 9), 0);
  ASSERT_EQ(journal_.set_line_links(9, 2, 7), 0);
  EXPECT_EQ(journal_.set_account_link(1, 5), error_code::kDamagedFile);   // not a line
  EXPECT_EQ(journal_.set_customer_link(2, 5), error_code::kDamagedFile);  // no entry starts there
  ASSERT_EQ(commit_files(journal_), 0);

  // Reopened from the file: only the link bytes changed.
  JournalFile reopened;
  ASSERT_EQ(reopened.open(kJournal), 0);
  const uint8_t* header = reopened.record(1);
  EXPECT_EQ(get_int16(header + 5), 5);
  std::string header_after(reinterpret_cast<const char*>(header), 10);
  // Everything but bytes 5 and 6 is joined and compared, which shows that type, date and counts
  // were left alone.
  EXPECT_EQ(header_after.substr(0, 5) + header_after.substr(7),
            header_before.substr(0, 5) + header_before.substr(7));
  const uint8_t* link = reopened.record(6);
  EXPECT_EQ(get_int16(link), 321);
  EXPECT_EQ(get_int16(link + 2), 9);
  std::string link_after(reinterpret_cast<const char*>(link), 10);
  EXPECT_EQ(link_after.substr(4), link_before.substr(4));
  JournalLine line;
  ASSERT_EQ(reopened.read_line(9, line), 0);
  EXPECT_EQ(line.customer_link, 2);
  EXPECT_EQ(line.account_link, 7);
  // The text link sits in the same record as the two links just rewritten and must survive them.
  EXPECT_EQ(line.statement_record, 12);
}

TEST_F(Journal, DamagedReads) {
  ASSERT_EQ(journal_.append_entry(invoice("1001", 12, {{4000, -5000}}, "Hardware"), status_), 0);
  ASSERT_EQ(journal_.append_general_journal(two_line_entry(), status_), 0);
  JournalEntry entry;
  JournalLine line;
  JournalItem item;
  EXPECT_EQ(journal_.read_entry(5, entry), error_code::kDamagedFile);     // a line, not an entry
  EXPECT_EQ(journal_.read_line(1, line), error_code::kDamagedFile);       // an entry, not a line
  EXPECT_EQ(journal_.read_item(3, item), error_code::kDamagedFile);       // a distribution record
  // The entry takes four records, header, customer, distribution and description, so a limit of 3
  // cuts off its description.
  EXPECT_EQ(journal_.read_entry(1, entry, 3), error_code::kDamagedFile);  // runs past the limit
  EXPECT_EQ(journal_.read_item(11, item), error_code::kDamagedFile);      // past the end
  EXPECT_EQ(journal_.read_item(0, item), error_code::kDamagedFile);
  ASSERT_EQ(commit_files(journal_), 0);
  // A file cut in the middle of its last record: that record is not there.
  std::string bytes = drives_.read('C', "A-ACME01.J");
  drives_.write('C', "A-ACME01.J", bytes.substr(0, bytes.size() - 3));
  JournalFile cut;
  ASSERT_EQ(cut.open(kJournal), 0);
  // 97 bytes hold nine whole records. The line at 5 ends at 7 and still reads; the one at 8 needs
  // record 10 and is damaged.
  EXPECT_EQ(cut.records(), 9);
  EXPECT_EQ(cut.read_item(5, item), 0);
  EXPECT_EQ(cut.read_item(8, item), error_code::kDamagedFile);
}

TEST(InvoiceIndexFile, FindAndAppend) {
  TempDrives drives;
  InvoiceIndex index;
  ASSERT_EQ(index.open("C:A-ACME01.CI"), 0);
  CompanyStatus status = new_company_status();
  ASSERT_EQ(index.append("1001", 12, status), 0);
  ASSERT_EQ(index.append("R/C12", 12, status), 0);
  ASSERT_EQ(index.append("1001", 14, status), 0);
  ASSERT_EQ(index.append("VOID1", kVoidInvoiceCustomer, status), 0);
  EXPECT_EQ(status.item(status_item::kIndexRecords), 4);
  ASSERT_EQ(commit_files(index), 0);
  // An index record is the invoice number padded to eight characters, then the customer as two
  // bytes, low byte first.
  EXPECT_EQ(drives.read('C', "A-ACME01.CI").substr(0, 10), std::string("1001    \x0C\x00", 10));

  struct {
    const char* wanted;
    bool found;
    int customer;
  } cases[] = {
      {"1001", true, 12},  // the first match wins
      {"1001    ", true, 12}, {"R/C12", true, 12}, {"VOID1", true, -1},
      {"100", false, 0},      {"10011", false, 0},
  };
  for (const auto& c : cases) {
    int customer = 0;
    // Blanks at the end do not matter, but the rest must match in full: neither a shorter "100"
    // nor a longer "10011" finds "1001".
    EXPECT_EQ(index.find(c.wanted, status.item_int(status_item::kIndexRecords), customer), c.found)
        << c.wanted;
    if (c.found) {
      EXPECT_EQ(customer, c.customer) << c.wanted;
    }
  }
  // Records beyond item 15 are not in the index.
  int customer = 0;
  // VOID1 is the fourth record, so a search limited to three must not see it even though the file
  // holds it.
  EXPECT_FALSE(index.find("VOID1", 3, customer));
  InvoiceIndexRecord record;
  ASSERT_TRUE(index.read(2, record));
  EXPECT_EQ(record.invoice, "R/C12");
  EXPECT_FALSE(index.read(5, record));
}

}  // namespace
}  // namespace arbill
