// The in-memory batch: entries and their lines in the pool, the limits of
// 41 entries and 500 lines, the lines an entry keeps, the journal records a
// batch takes, and the limits of the entry and batch totals.
#include <gtest/gtest.h>

#include "entry_rules/batch.hpp"
#include "entry_rules/entry_rules.hpp"

namespace arbill::entry {
namespace {

BatchEntryHeader header(const std::string& invoice, int customer = 501,
                        const std::string& description = "Charge") {
  return {860115, invoice, customer, description};
}

std::vector<EntryLine> lines_of(std::initializer_list<double> amounts) {
  std::vector<EntryLine> lines;
  int account = 4000;
  for (double amount : amounts) lines.push_back({account++, amount, false});
  return lines;
}

std::vector<double> amounts(const std::vector<EntryLine>& lines) {
  std::vector<double> result;
  for (const auto& line : lines) result.push_back(line.amount);
  return result;
}

TEST(EntryBatch, ChangingAnEntryMovesTheLaterEntriesLinesInThePool) {
  Batch batch;
  batch.store(0, header("1"), lines_of({100, 200}));
  batch.store(1, header("2"), lines_of({300}));
  batch.store(2, header("3"), lines_of({400, 500}));
  ASSERT_EQ(batch.pool_lines(), 5);

  batch.store(1, header("2", 502), lines_of({310, 320, 330}));  // one line becomes three
  EXPECT_EQ(batch.pool_lines(), 7);
  EXPECT_EQ(amounts(batch.lines(0)), (std::vector<double>{100, 200}));
  EXPECT_EQ(amounts(batch.lines(1)), (std::vector<double>{310, 320, 330}));
  EXPECT_EQ(amounts(batch.lines(2)), (std::vector<double>{400, 500}));
  EXPECT_EQ(batch.entry(1).customer, 502);

  batch.store(1, header("2"), lines_of({}));  // and then none
  EXPECT_EQ(amounts(batch.lines(1)), std::vector<double>{});
  EXPECT_EQ(amounts(batch.lines(2)), (std::vector<double>{400, 500}));
  EXPECT_EQ(batch.total(), 1200);
}

TEST(EntryBatch, RemovingAnEntryMovesTheLaterOnesDown) {
  Batch batch;
  batch.store(0, header("1"), lines_of({100}));
  batch.store(1, header("2"), lines_of({200, 250}));
  batch.store(2, header("3"), lines_of({300}));
  batch.remove(1);
  ASSERT_EQ(batch.count(), 2);
  EXPECT_EQ(batch.entry(1).invoice, "3");
  EXPECT_EQ(amounts(batch.lines(1)), std::vector<double>{300});
  EXPECT_EQ(batch.total(), 400);
  EXPECT_EQ(batch.total_without(0), 300);
  EXPECT_EQ(batch.total_without(2), 400) << "a new entry: every stored entry counts";
  batch.remove(0);
  batch.remove(0);
  EXPECT_TRUE(batch.empty());
  EXPECT_EQ(batch.pool_lines(), 0);
}

TEST(EntryBatch, StoredLinesArePresetLinesAndNonZeroLines) {
  std::vector<EntryLine> lines = {
      {4000, 0, true}, {4100, 250, true}, {1000, 0, false}, {1200, -75, false}, {0, 0, false}};
  std::vector<EntryLine> kept = lines_to_store(lines);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].account, 4000) << "a preset line stays even at zero";
  EXPECT_EQ(kept[1].account, 4100);
  EXPECT_EQ(kept[2].account, 1200);
  EXPECT_TRUE(has_nonzero_line(lines));
  EXPECT_FALSE(has_nonzero_line({{4000, 0, true}, {4100, 0, true}}));
}

TEST(EntryBatch, RoomForFortyOneEntriesAndFiveHundredLines) {
  Batch batch;
  std::vector<EntryLine> twelve = lines_of({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  for (int e = 0; e < 41; ++e) {
    ASSERT_EQ(batch.room_for(e, twelve), BatchRoom::kOk) << "entry " << e;
    batch.store(e, header(std::to_string(e + 1)), twelve);
  }
  EXPECT_TRUE(batch.full());
  EXPECT_EQ(batch.room_for(41, lines_of({1})), BatchRoom::kNoEntry);
  ASSERT_EQ(batch.pool_lines(), 492);
  // The entry under review counts without its own stored lines: 492 - 12 +
  // 20 fills the pool exactly.
  std::vector<EntryLine> twenty(20, {4000, 1, false});
  EXPECT_EQ(batch.room_for(40, twenty), BatchRoom::kOk);
  twenty.push_back({4000, 1, false});
  EXPECT_EQ(batch.room_for(40, twenty), BatchRoom::kNoLines);
  // Lines that will not be stored take no room.
  twenty.back().amount = 0;
  EXPECT_EQ(batch.room_for(40, twenty), BatchRoom::kOk);
}

TEST(EntryBatch, JournalRecordsOfABatch) {
  Batch batch;
  // 2 + 2 lines + 1 description record
  batch.store(0, header("1", 501, "Charge"), lines_of({100, 200}));
  // a void invoice: header and reference only
  batch.store(1, header("2", -1, ""), {});
  // 2 + 1 line (the preset zero is not written) + 2 records for exactly 10 characters
  batch.store(2, header("3", 0, "Cash Sales"), {{4000, 0, true}, {4100, 50, false}});
  // 2 + 1 line, no description
  batch.store(3, header("ALL", 502, ""), lines_of({75}));
  EXPECT_EQ(batch.journal_records(), 5 + 2 + 5 + 3);
}

struct TotalCase {
  double others, entry_total, old_amount, new_amount;
  TotalCheck expected;
};

TEST(EntryBatch, TotalsStayWithinOneHundredThousandMillionCents) {
  const double limit = kLargestEntryAmount;
  const TotalCase cases[] = {
      {0, 0, 0, limit, TotalCheck::kOk},
      {0, 0, 0, -limit, TotalCheck::kOk},
      {0, limit, 0, 1, TotalCheck::kEntryTotalTooLarge},
      {0, -limit, 0, -1, TotalCheck::kEntryTotalTooLarge},
      {0, limit, limit, limit, TotalCheck::kOk},  // the line replaces its old amount
      {0, limit, 1, 2, TotalCheck::kEntryTotalTooLarge},
      {1, limit - 1, 0, 0, TotalCheck::kOk},
      {1, limit - 1, 0, 1, TotalCheck::kBatchTotalTooLarge},
      {limit, 0, 0, -5, TotalCheck::kOk},  // a credit brings the batch back
      {-limit, 0, 0, -1, TotalCheck::kBatchTotalTooLarge},
  };
  for (const auto& c : cases)
    EXPECT_EQ(check_totals(c.others, c.entry_total, c.old_amount, c.new_amount), c.expected)
        << c.others << " " << c.entry_total << " " << c.old_amount << " -> " << c.new_amount;
  EXPECT_EQ(total_message(TotalCheck::kEntryTotalTooLarge), "Invalid Total Amount");
  EXPECT_EQ(total_message(TotalCheck::kBatchTotalTooLarge), "Invalid Batch Total");
}

}  // namespace
}  // namespace arbill::entry
