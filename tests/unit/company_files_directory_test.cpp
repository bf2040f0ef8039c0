/*
 * Checks the in-memory directory that maps keys to record numbers, first by itself and then
 * through its two stored forms. One sorted table holds three lists side by side, and seven bounds
 * say where each begins and ends, so a change in one list moves the lists after it. The image
 * tests write the table to a file and read it back, while the session tests do the same through
 * record 4 of a session block. Neither form is loaded without bounds supplied by the caller, whose
 * last number says how many positions to expect.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "files/directory.hpp"
#include "program.hpp"
#include "session.hpp"
#include "session_block.hpp"
#include "session_layout.hpp"
#include "temp_drives.hpp"

namespace arbill {
namespace {

using testing::TempDrives;

// Accounts 100 and 200 at positions 1-2, charge 5 at 3, customers 10, 20, 30
// at positions 4-6.
Directory sample_directory() {
  std::vector<DirectoryEntry> entries = {{0, 0},  {100, 1}, {200, 2}, {5, 1},
                                         {10, 1}, {20, 3},  {30, 5}};
  // The bounds work as half-open ranges: {1, 3} is positions 1-2, {3, 4} is position 3 and {4, 7}
  // is positions 4-6. The final 7 counts all positions, the unused position 0 included. Customer
  // records step by two because a customer fills two records.
  return Directory(entries, {1, 3, 3, 4, 4, 7, 7});
}

TEST(Directory, LookupInEachList) {
  Directory directory = sample_directory();
  // A key counts only within its own list: 5 is a charge but no account, and 100 is an account but
  // no customer. Both misses answer 0, which works as "not found" because position 0 belongs to no
  // list.
  struct {
    int list, key, position;
  } cases[] = {
      {directory_list::kGlAccounts, 100, 1}, {directory_list::kGlAccounts, 200, 2},
      {directory_list::kGlAccounts, 5, 0},   {directory_list::kRepetitiveCharges, 5, 3},
      {directory_list::kCustomers, 30, 6},   {directory_list::kCustomers, 100, 0},
      {directory_list::kCustomers, 0, 0},  // position 0 is no member even with key 0
  };
  for (const auto& c : cases)
    EXPECT_EQ(directory.find(c.list, c.key), c.position) << c.list << " " << c.key;
  EXPECT_EQ(directory.record(6), 5);
  EXPECT_EQ(directory.key(4), 10);
  EXPECT_EQ(directory.key(99), 0);  // outside the table
}

TEST(Directory, EmptyListsFindNothing) {
  Directory directory;  // a new company's
  // Position 0 is there even when the lists are empty, hence one position and not none.
  EXPECT_EQ(directory.positions(), 1);
  for (int list = 0; list < directory_list::kCount; ++list) {
    EXPECT_EQ(directory.list_size(list), 0);
    EXPECT_EQ(directory.find(list, 0), 0);
  }
}

TEST(Directory, KeysCompareAsSixteenBitNumbers) {
  // The stored key -1 and the sought 65535 are the same sixteen bits, so they must match although
  // they differ as ints.
  Directory directory({{0, 0}, {-1, 1}}, {1, 1, 1, 1, 1, 2, 2});
  EXPECT_EQ(directory.find_customer(65535), 1);
}

TEST(Directory, BoundsOutsideTheTableAreBroughtIn) {
  // A damaged status file cannot make a lookup leave the table.
  Directory directory({{0, 0}, {10, 1}}, {1, 1, 1, 1, 1, 900, 900});
  // Both bounds of 900 are cut to 2, the number of entries given, so the search for 11 ends at the
  // table's end.
  EXPECT_EQ(directory.positions(), 2);
  EXPECT_EQ(directory.list_end(directory_list::kCustomers), 2);
  EXPECT_EQ(directory.find_customer(10), 1);
  EXPECT_EQ(directory.find_customer(11), 0);
}

TEST(Directory, InsertKeepsOrderAndMovesLaterLists) {
  Directory directory;
  // Positions shift as lists grow. Customer 20 starts at 1, goes to 2 when 10 is put before it,
  // and ends at 5 once two accounts and a charge stand in front. A position kept from before an
  // insert may therefore name another entry.
  EXPECT_EQ(directory.insert(directory_list::kCustomers, 20, 1), 1);
  EXPECT_EQ(directory.insert(directory_list::kCustomers, 10, 3), 1);
  EXPECT_EQ(directory.insert(directory_list::kGlAccounts, 400, 1), 1);
  EXPECT_EQ(directory.insert(directory_list::kRepetitiveCharges, 7, 1), 2);
  EXPECT_EQ(directory.insert(directory_list::kGlAccounts, 100, 2), 1);
  EXPECT_EQ(directory.insert(directory_list::kCustomers, 30, 5), 6);
  EXPECT_EQ(directory.insert(directory_list::kCustomers, 20, 9), 0);  // already there
  EXPECT_EQ(directory.bounds(), (DirectoryBounds{1, 3, 3, 4, 4, 7, 7}));
  std::vector<int> keys;
  for (int p = 0; p < directory.positions(); ++p) keys.push_back(directory.key(p));
  EXPECT_EQ(keys, (std::vector<int>{0, 100, 400, 7, 10, 20, 30}));
  EXPECT_EQ(directory.record(directory.find_customer(10)), 3);

  // Taking out account 400 moves charge 7 from 3 to 2 and customer 30 from 6 to 5, and lowers each
  // bound after the first by one.
  EXPECT_TRUE(directory.remove(2));  // account 400
  EXPECT_EQ(directory.bounds(), (DirectoryBounds{1, 2, 2, 3, 3, 6, 6}));
  EXPECT_EQ(directory.find_charge(7), 2);
  EXPECT_EQ(directory.find_customer(30), 5);
  EXPECT_FALSE(directory.remove(0));  // position 0 is in no list
  // Six positions are left, 0 to 5, so 6 is just past the table.
  EXPECT_FALSE(directory.remove(6));
  EXPECT_TRUE(directory.remove(5));
  EXPECT_EQ(directory.bounds(), (DirectoryBounds{1, 2, 2, 3, 3, 5, 5}));
}

TEST(Directory, Capacity) {
  Directory directory = sample_directory();  // 7 positions
  // Position 0 uses capacity too: 7 positions and one more fit in 8, but not in 7, and two more do
  // not fit in 8.
  EXPECT_TRUE(directory.has_room(8));
  EXPECT_FALSE(directory.has_room(7));
  EXPECT_FALSE(directory.has_room(8, 2));
}

TEST(DirectoryImage, NewCompanyBytes) {
  TempDrives drives;
  ASSERT_EQ(save_directory_image("C:A-ACME01.X", Directory()), 0);
  // Five header bytes, the table length 4 with its low byte first, then the four zero bytes of
  // position 0.
  EXPECT_EQ(drives.read('C', "A-ACME01.X"),
            std::string("\xFD\x05\x06\x00\x00\x04\x00\x00\x00\x00\x00", 11));
}

TEST(DirectoryImage, RoundTrip) {
  TempDrives drives;
  Directory directory = sample_directory();
  ASSERT_EQ(save_directory_image("C:A-ACME01.X", directory), 0);
  std::string bytes = drives.read('C', "A-ACME01.X");
  // Seven bytes come before the table, and 7 entries of 4 bytes make 28, which is the 1C in the
  // length field.
  ASSERT_EQ(bytes.size(), 7u + 28u);
  EXPECT_EQ(bytes.substr(5, 2), std::string("\x1C\x00", 2));
  EXPECT_EQ(bytes.substr(7 + 4 * 6, 4),
            std::string("\x1E\x00\x05\x00", 4));  // customer 30, record 5
  Directory read;
  ASSERT_EQ(load_directory_image("C:A-ACME01.X", directory.bounds(), read), 0);
  EXPECT_EQ(read.table_bytes(), directory.table_bytes());
  EXPECT_EQ(read.bounds(), directory.bounds());
}

TEST(DirectoryImage, DamagedImages) {
  TempDrives drives;
  // Bound 6 is 2, so a good image needs 8 table bytes. The last case is consistent in itself, with
  // length 4 and 4 bytes, and fails only against this bound.
  DirectoryBounds two = {1, 1, 1, 1, 1, 2, 2};
  struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"Short", std::string("\xFD\x05\x06", 3)},
      {"WrongHeader", std::string("\xFE\x05\x06\x00\x00\x08\x00", 7) + std::string(8, '\0')},
      {"LengthPastTheEnd", std::string("\xFD\x05\x06\x00\x00\x08\x00", 7) + std::string(4, '\0')},
      {"FewerThanBound6", std::string("\xFD\x05\x06\x00\x00\x04\x00", 7) + std::string(4, '\0')},
  };
  for (const auto& c : cases) {
    drives.write('C', "A-ACME01.X", c.bytes);
    Directory directory;
    EXPECT_EQ(load_directory_image("C:A-ACME01.X", two, directory), error_code::kDamagedFile)
        << c.name;
  }
  Directory directory;
  EXPECT_EQ(load_directory_image("C:A-NONE01.X", two, directory), dos::kFileNotFound);
}

// A session block with records 1-3 and, when asked, the directory record.
class SessionDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = drives_.home() + "/session.seg";
    ASSERT_TRUE(segment_.create(path_));
    session_ = std::make_unique<Session>(segment_);
    lay_out_session_block(*session_, Installation{});
    // Records are numbered in the order they are allocated, so these two must come before a test
    // allocates the directory's record, which has to be number 4.
    session_->allocate_record(layout::kLinkRecordSize);
    session_->allocate_record(layout::ses::kSize);
    session_->set_ses_word(layout::ses::kDirectoryCapacity, kCapacity);
  }
  static constexpr int kCapacity = 7;
  // Members are destroyed in reverse order: the session goes before the segment it was built on,
  // and the drives go last.
  TempDrives drives_;
  std::string path_;
  Segment segment_;
  std::unique_ptr<Session> session_;
};

TEST_F(SessionDirectory, StoreAndLoad) {
  Directory directory = sample_directory();
  EXPECT_EQ(store_session_directory(*session_, directory),
            error_code::kDamagedFile);  // no record 4
  session_->allocate_record(4 * kCapacity + 4);
  EXPECT_EQ(directory_capacity(*session_), kCapacity);
  ASSERT_EQ(store_session_directory(*session_, directory), 0);
  int address = session_->record_address(4);
  // An entry keeps its key in the first word and its record number in the second, as in the image.
  EXPECT_EQ(session_->word(address + 4 * 6), 30);
  EXPECT_EQ(session_->word(address + 4 * 6 + 2), 5);
  Directory read;
  ASSERT_EQ(load_session_directory(*session_, directory.bounds(), read), 0);
  EXPECT_EQ(read.table_bytes(), directory.table_bytes());
  // Bound 6 beyond what record 4 holds is refused, not read past the record.
  EXPECT_EQ(load_session_directory(*session_, {1, 1, 1, 1, 1, 9, 9}, read),
            error_code::kDamagedFile);
}

}  // namespace
}  // namespace arbill
