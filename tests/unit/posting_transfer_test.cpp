// The entries of the transfer to general accounting: which accounts make a
// line, how the lines are grouped, when an entry gets its balancing line,
// and the general-accounting status items that count what was written.
#include <gtest/gtest.h>

#include "codec.hpp"
#include "files/ga_journal.hpp"
#include "posting/transfer.hpp"

namespace arbill::posting {
namespace {

namespace line = ga_journal_layout::line;
namespace header = ga_journal_layout::header;
constexpr int kRecord = ga_journal_layout::kRecordLength;

// A status with item 2 = 41, 6 = 0, 7 = 10, 8 = 6 and 9 = 2.
GaStatus status_of(std::vector<std::string> items) {
  std::vector<std::string> lines = {" " + std::to_string(items.size())};
  lines.insert(lines.end(), items.begin(), items.end());
  for (int k = 0; k < 8; ++k) lines.push_back(" 1");
  GaStatus status;
  EXPECT_EQ(status.parse(lines), 0);
  return status;
}
GaStatus usual_status() {
  return status_of({" 0", " 41", " 0", " 0", " 0", " 0", " 10", " 6", " 2"});
}

struct WrittenEntry {
  int number = 0;
  std::vector<GaJournalLine> lines;
};

// The entries back from the records: the entry number and the lines.
std::vector<WrittenEntry> entries_in(const std::vector<uint8_t>& records) {
  std::vector<WrittenEntry> entries;
  for (size_t at = 0; at < records.size();) {
    const uint8_t* head = records.data() + at;
    EXPECT_EQ(head[header::kType], header::kEntryType);
    WrittenEntry entry;
    entry.number = std::stoi(get_text(head + header::kEntryNumber, 8));
    int lines = head[header::kLinesLessOne] + 1;
    for (int k = 0; k < lines; ++k) {
      const uint8_t* record = head + (1 + k) * kRecord;
      EXPECT_EQ(record[line::kLineMark], line::kFirstLineMark + k);
      entry.lines.push_back({get_int16(record + line::kAccount), get_mbf8(record + line::kAmount)});
    }
    at += static_cast<size_t>(1 + lines + head[header::kExplanations]) * kRecord;
    entries.push_back(entry);
  }
  return entries;
}

TEST(TransferJournal, ThirteenLinesToAnEntryEachWithItsBalancingLine) {
  GaStatus status = usual_status();
  TransferJournal journal(status, 860131);
  for (int k = 1; k <= 14; ++k) journal.add_account(4000 + k, 100.0 * k);
  journal.finish();

  ASSERT_EQ(journal.entries(), 2);
  std::vector<WrittenEntry> entries = entries_in(journal.records());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].number, 42);
  ASSERT_EQ(entries[0].lines.size(), 14u);
  EXPECT_EQ(entries[0].lines[12], (GaJournalLine{4013, 1300}));
  EXPECT_EQ(entries[0].lines[13], (GaJournalLine{9999, -9100}));  // 1.00 + ... + 13.00
  EXPECT_EQ(entries[1].number, 43);
  EXPECT_EQ(entries[1].lines, (std::vector<GaJournalLine>{{4014, 1400}, {9999, -1400}}));

  // 14 + 2 lines; records 11 .. 10 + 19 + 7.
  EXPECT_EQ(journal.offset(), 10u * kRecord);
  EXPECT_EQ(journal.records().size(), 26u * kRecord);
  EXPECT_EQ(status.item(ga_status_item::kLastEntryNumber), 43);
  EXPECT_EQ(status.item(ga_status_item::kEntriesAdded), 1);
  EXPECT_EQ(status.item(ga_status_item::kLastJournalRecord), 36);
  EXPECT_EQ(status.item(ga_status_item::kJournalLines), 22);
  EXPECT_EQ(status.item(ga_status_item::kJournalEntries), 4);
}

// Amounts are rounded to whole cents first; what rounds to nothing makes
// no line, and an entry whose lines balance gets no balancing line.
TEST(TransferJournal, ZeroAmountsMakeNoLineAndABalancedEntryNoBalancingLine) {
  GaStatus status = usual_status();
  TransferJournal journal(status, 860131);
  journal.add_account(1000, 0.4);
  journal.add_account(1100, 2500.5);
  journal.add_account(1200, -0.5);
  journal.add_account(4000, -2500.6);
  journal.finish();
  std::vector<WrittenEntry> entries = entries_in(journal.records());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].lines, (std::vector<GaJournalLine>{{1100, 2501}, {4000, -2501}}));
  EXPECT_EQ(status.item(ga_status_item::kJournalLines), 8);
}

TEST(TransferJournal, NoAmountAtAllWritesNothingAndChangesNoItem) {
  GaStatus status = usual_status();
  std::vector<std::string> before = status.lines();
  TransferJournal journal(status, 860131);
  journal.add_account(1000, 0);
  journal.add_account(1100, 0.2);
  journal.finish();
  EXPECT_EQ(journal.entries(), 0);
  EXPECT_TRUE(journal.records().empty());
  EXPECT_EQ(status.lines(), before);
}

TEST(TransferJournal, CountersMustBeWholeNumbersThePackageCanHold) {
  struct Case {
    const char* item7;
    bool usable;
  } cases[] = {{" 0", true},         {" 10", true}, {" 16777215", true},
               {" 16777216", false}, {"-1", false}, {" 10.5", false}};
  for (const Case& c : cases) {
    GaStatus status = status_of({" 0", " 41", " 0", " 0", " 0", " 0", c.item7, " 6", " 2"});
    EXPECT_EQ(ga_counters_in_range(status), c.usable) << c.item7;
  }
  // A status without the counters counts from 0.
  EXPECT_TRUE(ga_counters_in_range(status_of({" 1"})));
}

}  // namespace
}  // namespace arbill::posting
