// The audit's walk of the journal: what it finds where the records in use
// are not what the posting reads them as.
#include <gtest/gtest.h>

#include "audit/journal_walk.hpp"
#include "codec.hpp"

namespace arbill {
namespace {

using audit::JournalWalk;

// Invoice 1001 at records 1-4 (one distribution and a description),
// journal entry 12 at records 5-17: three lines, the second for customer
// 101, then its statement explanation (record 15) and journal explanation
// (16-17).
std::vector<JournalRecord> journal_records() {
  JournalEntry invoice;
  invoice.date = 860105;
  invoice.customer = 101;
  invoice.invoice = "1001";
  invoice.distributions = {{4000, -5000}};
  invoice.description = "Nails";
  std::vector<JournalRecord> records = encode_entry(invoice);
  NewGeneralJournalEntry entry;
  entry.date = 860120;
  entry.entry_number = 12;
  // The amounts add up to zero, 500 - 300 - 200. Only the second line has a customer, and it takes
  // one record more than the others: the lines start at records 5, 8 and 12.
  entry.lines = {
      {4000, 500, false, 0, ""}, {1100, -300, true, 101, "1001"}, {4100, -200, false, 0, ""}};
  entry.statement_explanation = "Adjusted";
  entry.explanation_lines = {"Price correction"};
  // The 5 is the record where the entry will start. Its lines name their explanation records by
  // number, so it must match where the insert below puts them, right after the invoice's four
  // records.
  std::vector<JournalRecord> lines = encode_general_journal(entry, 5);
  records.insert(records.end(), lines.begin(), lines.end());
  return records;
}

// Lays the records end to end as a journal file's bytes and sets the two status items the walk is
// held against, so that a case can let the status disagree with the file.
JournalWalk walk_of(const std::vector<JournalRecord>& records, int last_record, int entries) {
  std::vector<uint8_t> bytes;
  for (const JournalRecord& record : records)
    bytes.insert(bytes.end(), record.begin(), record.end());
  JournalFile journal;
  journal.load(std::move(bytes));
  CompanyStatus status = new_company_status();
  status.set_item(status_item::kLastJournalRecord, last_record);
  status.set_item(status_item::kEntryCount, entries);
  return audit::walk_journal(journal, status);
}

TEST(AuditJournalWalk, TakesEveryEntryAndTheLinesOfEachJournalEntry) {
  JournalWalk walk = walk_of(journal_records(), 17, 2);
  EXPECT_EQ(walk.problems, std::vector<std::string>{});
  EXPECT_EQ(walk.entries, 2);
  // The invoice makes one item and the journal entry one for each of its three lines, while the
  // entries above count it once.
  ASSERT_EQ(walk.items.size(), 4u);
  ASSERT_EQ(walk.general_journal.size(), 1u);
  // A position in walk.items, not a record number: item 0 is the invoice and item 1 the line at
  // record 5.
  EXPECT_EQ(walk.general_journal[0].first, 1u);
  EXPECT_EQ(walk.general_journal[0].lines, 3u);
  EXPECT_EQ(walk.item_at(1)->type, entry_type::kInvoice);
  EXPECT_EQ(walk.item_at(8)->line.customer, 101);
  // Record 2 lies inside the invoice and record 18 past the last in use; no item starts at either.
  EXPECT_EQ(walk.item_at(2), nullptr);
  EXPECT_EQ(walk.item_at(18), nullptr);
}

TEST(AuditJournalWalk, NamesWhatThePostingWouldNotReadAsItIs) {
  namespace line_header = journal_layout::line_header;
  namespace line_link = journal_layout::line_link;
  // The damage is done to the records in place; the cases about the status leave them alone and
  // change only the two numbers. A line's count includes the line itself, so records 5, 8 and 12
  // hold 3, 2 and 1.
  struct Case {
    const char* name;
    std::function<void(std::vector<JournalRecord>&)> damage;
    int last_record;
    int entries;
    std::vector<std::string> problems;
  } cases[] = {
      {"records in use beyond the file",
       [](auto&) {},
       20,
       2,
       {"records 18-20 in use (status item 11) are not in the journal file"}},
      {"an entry reaching past the last record in use",
       [](auto&) {},
       15,
       2,
       {"record 5: no entry can be read there, up to the last record in use 15"}},
      {"more entries counted than held",
       [](auto&) {},
       17,
       3,
       {"status item 9 counts 3 entries; the records in use hold 2"}},
      {"a line counting the wrong lines to the end",
       [](auto& records) { records[8 - 1][line_header::kLinesToEnd] = 3; },
       17,
       2,
       {"record 8: a line of journal entry 12 (record 5) counts 3 lines to the entry's end where "
        "the line before leaves 2 lines"}},
      {"an entry ended by the next before its last line",
       [](auto& records) {
         // Journal entry 12 of two lines (records 1-6) whose lines count
         // three, then the invoice (records 7-10).
         std::vector<JournalRecord> invoice(records.begin(), records.begin() + 4);
         NewGeneralJournalEntry entry;
         entry.date = 860120;
         entry.entry_number = 12;
         entry.lines = {{4000, 500, false, 0, ""}, {4100, -500, false, 0, ""}};
         records = encode_general_journal(entry, 1);
         // The two lines start at records 1 and 4. Counting 3 and 2 they agree with each other, so
         // the lack shows only at record 7, where the invoice begins with one line still owed.
         records[0][line_header::kLinesToEnd] = 3;
         records[3][line_header::kLinesToEnd] = 2;
         records.insert(records.end(), invoice.begin(), invoice.end());
       },
       10,
       2,
       {"journal entry 12 (record 1) ends before record 7 with 1 line still to come"}},
      {"a line naming another entry's explanation",
       [](auto& records) { put_int16(records[9 - 1].data() + line_link::kStatementText, 3); },
       17,
       2,
       {"journal entry 12 (record 5): its lines name explanation records other than those after "
        "its last line"}},
  };
  for (const Case& c : cases) {
    std::vector<JournalRecord> records = journal_records();
    c.damage(records);
    JournalWalk walk = walk_of(records, c.last_record, c.entries);
    // The whole list is compared, so one damage must give its one message and no others following
    // from it.
    EXPECT_EQ(walk.problems, c.problems) << c.name;
  }
}

}  // namespace
}  // namespace arbill
