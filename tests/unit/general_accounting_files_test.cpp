// The general-accounting company's files as the transfer reads and writes
// them: the status kept line for line, the account list of the directory
// image, the configuration and the journal records.
#include <gtest/gtest.h>

#include "codec.hpp"
#include "files/ga_config.hpp"
#include "files/ga_directory.hpp"
#include "files/ga_journal.hpp"
#include "files/ga_status.hpp"
#include "files/status_file.hpp"
#include "program.hpp"

namespace arbill {
namespace {

std::vector<std::string> status_text(std::vector<std::string> items,
                                     std::vector<std::string> after_items) {
  std::vector<std::string> lines = {" " + std::to_string(items.size())};
  lines.insert(lines.end(), items.begin(), items.end());
  lines.insert(lines.end(), after_items.begin(), after_items.end());
  return lines;
}

const std::vector<std::string> kBounds = {" 1", " 4", " 4", " 4", " 4", " 4", " 4", " 4"};

// What the package wrote stays as it wrote it, blanks and all; only the
// items that changed are written afresh.
TEST(GaStatus, UnchangedLinesAreWrittenBackAsRead) {
  std::vector<std::string> after = kBounds;
  after.push_back("kept by the package");
  std::vector<std::string> lines =
      status_text({"860101", "  41", " 0", " 0", " 0", " 0", " 10", " 6.0", " 2"}, after);
  GaStatus status;
  ASSERT_EQ(status.parse(lines), 0);
  EXPECT_EQ(status.count(), 9);
  EXPECT_EQ(status.item(2), 41);
  EXPECT_EQ(status.item(8), 6);
  EXPECT_EQ(status.bounds()[0], 1);
  EXPECT_EQ(status.bounds()[1], 4);
  EXPECT_EQ(status.lines(), lines);

  status.set_item(8, 6);  // the same value: the line stays
  status.set_item(2, 42);
  std::vector<std::string> expected = lines;
  expected[2] = " 42";
  EXPECT_EQ(status.lines(), expected);
}

TEST(GaStatus, AnItemBeyondNMakesTheFileLonger) {
  GaStatus status;
  ASSERT_EQ(status.parse(status_text({" 1", " 5"}, kBounds)), 0);
  status.set_item(4, 7);
  EXPECT_EQ(status.lines(), status_text({" 1", " 5", " 0", " 7"}, kBounds));
}

TEST(GaStatus, ACountOrBoundOutOfRangeIsADamagedFile) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    int error;
  } cases[] = {
      {"negative N", {"-1"}, error_code::kDamagedFile},
      {"N of 256", {" 256"}, error_code::kDamagedFile},
      {"N of 2.5", {" 2.5", " 1", " 1"}, error_code::kDamagedFile},
      {"bounds missing", status_text({" 1"}, {" 1", " 2"}), kInputPastEnd},
      {"items missing", {" 3", " 1"}, kInputPastEnd},
      {"empty file", {}, kInputPastEnd},
      {"bound past 16 bits",
       status_text({" 1"}, {" 1", " 40000", " 4", " 4", " 4", " 4", " 4", " 4"}),
       error_code::kDamagedFile},
      {"bound not whole", status_text({" 1"}, {" 1", " 3.5", " 4", " 4", " 4", " 4", " 4", " 4"}),
       error_code::kDamagedFile},
  };
  for (const Case& c : cases) {
    GaStatus status;
    EXPECT_EQ(status.parse(c.lines), c.error) << c.what;
  }
}

// Header FD then six bytes, position 0, then the entries of the lists.
std::vector<uint8_t> image_of(const std::vector<int>& keys) {
  std::vector<uint8_t> bytes = {0xFD, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0};
  for (int key : keys) {
    bytes.push_back(static_cast<uint8_t>(key & 0xFF));
    bytes.push_back(static_cast<uint8_t>(key >> 8));
    bytes.push_back(1);
    bytes.push_back(0);
  }
  return bytes;
}

// Keys are twice the account numbers; only list 0 holds accounts.
TEST(GaAccountList, FindsTheAccountsOfListZeroByTheirKeys) {
  GaAccountList accounts;
  // Positions 1-3 are list 0 (accounts 1000, 4000, 9999), position 4 is
  // the next list, whose key 2200 would be account 1100.
  GaDirectoryBounds bounds = {1, 4, 4, 5, 5, 5, 5, 5};
  ASSERT_EQ(accounts.parse(image_of({2000, 8000, 19998, 2200}), bounds), 0);
  EXPECT_TRUE(accounts.holds(1000));
  EXPECT_TRUE(accounts.holds(4000));
  EXPECT_TRUE(accounts.holds(9999));
  EXPECT_FALSE(accounts.holds(1100));
  EXPECT_FALSE(accounts.holds(2000));
}

TEST(GaAccountList, BoundsOutsideTheImageAreADamagedFile) {
  std::vector<uint8_t> image = image_of({2000, 8000});
  GaAccountList accounts;
  EXPECT_EQ(accounts.parse(image, {1, 4, 4, 4, 4, 4, 4, 4}), error_code::kDamagedFile);
  EXPECT_EQ(accounts.parse(image, {-1, 2, 2, 2, 2, 2, 2, 2}), error_code::kDamagedFile);
  // An empty list needs no entry at all.
  EXPECT_EQ(accounts.parse(image, {9, 9, 9, 9, 9, 9, 9, 9}), 0);
  EXPECT_FALSE(accounts.holds(1000));
}

TEST(GaConfig, NameAndNumbers) {
  std::vector<std::string> lines = {"Acme Ledger\x14SECRET", " 0", " 1"};
  for (int n = 2; n < 19; ++n) lines.push_back(n == 10 ? " 1" : " 0");
  lines.push_back("a text of the package");
  GaConfig config;
  ASSERT_EQ(parse_ga_config(lines, config), 0);
  EXPECT_EQ(config.name, "Acme Ledger");
  EXPECT_TRUE(config.configured());
  lines[2] = " 0";
  ASSERT_EQ(parse_ga_config(lines, config), 0);
  EXPECT_FALSE(config.configured());
  lines.resize(10);
  EXPECT_EQ(parse_ga_config(lines, config), kInputPastEnd);
}

// An entry of two lines with an explanation of 20 characters.
GaJournalEntry two_line_entry(int entry_number) {
  GaJournalEntry entry;
  entry.date = 860131;
  entry.entry_number = entry_number;
  entry.lines = {{1100, 1200}, {4000, -1200}};
  entry.explanation = "Twenty characters ok";
  return entry;
}

// The header, the lines 129 and 130, and two explanation records, the
// second padded.
TEST(GaJournal, AnEntryIsItsHeaderLinesAndExplanationRecords) {
  GaJournalEntry entry = two_line_entry(7);
  ASSERT_EQ(ga_explanation_records(entry.explanation), 2);
  ASSERT_EQ(ga_entry_records(entry), 5);
  std::vector<uint8_t> bytes = encode_ga_entry(entry);
  ASSERT_EQ(bytes.size(), 5u * 17);

  const std::vector<uint8_t> header = {6,   0x30, 0xFE, 0x51, 0x94, '7', ' ', ' ', ' ',
                                       ' ', ' ',  ' ',  ' ',  1,    0,   2,   0};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 17), header);
  // 1200 = 0.5859375 x 2^11: exponent 0x8B, mantissa 0x96 with the sign bit clear.
  const std::vector<uint8_t> debit = {129, 0x4C, 0x04, 0,    0, 0, 0, 0, 0,
                                      0,   0,    0x16, 0x8B, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 17, bytes.begin() + 34), debit);
  std::vector<uint8_t> credit = debit;
  credit[0] = 130;
  credit[1] = 0xA0;
  credit[2] = 0x0F;
  credit[11] = 0x96;
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 34, bytes.begin() + 51), credit);
  std::string first(bytes.begin() + 51, bytes.begin() + 68);
  std::string second(bytes.begin() + 68, bytes.end());
  EXPECT_EQ(first, std::string(1, '\0') + "Twenty character");
  EXPECT_EQ(second, std::string(1, '\0') + "s ok            ");
}

// The reader takes back what the encoder wrote, after records of the
// package's own that it refuses to read as an entry; an entry reaching past
// the records in use, or records that are not the layout's, are no entry.
TEST(GaJournal, AnEntryIsReadBackWhereOneStarts) {
  GaJournalEntry entry = two_line_entry(42);
  std::vector<uint8_t> journal(2 * 17, 0xA5);  // two records of the package's
  std::vector<uint8_t> bytes = encode_ga_entry(entry);
  journal.insert(journal.end(), bytes.begin(), bytes.end());

  GaJournalEntry read;
  int records = 0;
  ASSERT_TRUE(decode_ga_entry(journal, 3, 7, read, records));
  EXPECT_EQ(records, 5);
  EXPECT_EQ(read.date, 860131);
  EXPECT_EQ(read.entry_number, 42);
  EXPECT_EQ(read.lines, entry.lines);
  EXPECT_EQ(read.explanation, entry.explanation);

  EXPECT_FALSE(decode_ga_entry(journal, 1, 7, read, records)) << "the package's record";
  EXPECT_FALSE(decode_ga_entry(journal, 3, 6, read, records)) << "past the records in use";
  EXPECT_FALSE(decode_ga_entry(journal, 8, 9, read, records)) << "past the file";
  std::vector<uint8_t> second_line = journal;
  second_line[4 * 17] = 129;  // the second line marked as the first
  EXPECT_FALSE(decode_ga_entry(second_line, 3, 7, read, records));
  std::vector<uint8_t> number = journal;
  number[2 * 17 + 6] = 'X';  // the entry number is no number
  EXPECT_FALSE(decode_ga_entry(number, 3, 7, read, records));
}

}  // namespace
}  // namespace arbill
