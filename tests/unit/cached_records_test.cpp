#include "files/cached_records.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace arbill {
namespace {

// Records of four bytes: 1 2 3 4 / 5 6 7 8, then a partial record 9 9.
CachedRecords two_and_a_half() {
  CachedRecords records;
  records.load({1, 2, 3, 4, 5, 6, 7, 8, 9, 9}, 4);
  return records;
}

// A patch changes the bytes it names and no other; a record the copy does
// not hold whole is written whole, zeros around the patch; a record past
// the end leaves what the file holds before it and zeros the rest.
TEST(CachedRecordsPatch, ChangesOnlyTheBytesItNames) {
  const uint8_t link[] = {0xAA, 0xBB};
  struct {
    const char* name;
    int record;
    int offset;
    std::vector<uint8_t> after;
  } cases[] = {
      {"first record", 1, 0, {0xAA, 0xBB, 3, 4, 5, 6, 7, 8, 9, 9}},
      {"last whole record, last bytes", 2, 2, {1, 2, 3, 4, 5, 6, 0xAA, 0xBB, 9, 9}},
      {"the partial record", 3, 1, {1, 2, 3, 4, 5, 6, 7, 8, 0, 0xAA, 0xBB, 0}},
      {"past the end", 4, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 0, 0, 0, 0, 0xAA, 0xBB}},
  };
  for (const auto& c : cases) {
    CachedRecords records = two_and_a_half();
    EXPECT_FALSE(records.changed());
    EXPECT_EQ(records.patch(c.record, c.offset, link, 2), dos::kOk) << c.name;
    EXPECT_EQ(records.bytes(), c.after) << c.name;
    EXPECT_TRUE(records.changed()) << c.name;
  }
}

// A record is held when it lies wholly in the bytes: the records counted
// whole, a partial last one not, for files ending on and between records.
TEST(CachedRecordsHolds, WholeRecordsOnly) {
  for (size_t size = 0; size <= 13; ++size) {
    CachedRecords records;
    records.load(std::vector<uint8_t>(size, 7), 4);
    int whole = static_cast<int>(size / 4);
    ASSERT_EQ(records.records(), whole) << size;
    for (int number = -1; number <= whole + 2; ++number) {
      bool held = number >= 1 && number <= whole;
      EXPECT_EQ(records.holds(number), held) << size << " bytes, record " << number;
      EXPECT_EQ(records.record(number) != nullptr, held) << size << " bytes, record " << number;
      if (held) {
        EXPECT_EQ(records.record(number), records.bytes().data() + 4 * (number - 1));
      }
    }
  }
}

TEST(CachedRecordsPatch, RefusesBytesOutsideTheRecord) {
  const uint8_t link[] = {0xAA, 0xBB};
  CachedRecords records = two_and_a_half();
  EXPECT_EQ(records.patch(0, 0, link, 2), dos::kBadFileName);
  EXPECT_EQ(records.patch(1, -1, link, 2), dos::kBadFileName);
  EXPECT_EQ(records.patch(1, 3, link, 2), dos::kBadFileName);
  EXPECT_EQ(records.bytes(), two_and_a_half().bytes());
  EXPECT_FALSE(records.changed());
}

}  // namespace
}  // namespace arbill
