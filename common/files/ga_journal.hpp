// The general-accounting company's journal "G-<code>.J": a random file of
// 17-byte records. A journal entry is a header record, one record per line
// and the records of its explanation, one after another; the status item 7
// of that company names the last record in use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace arbill {

namespace ga_journal_layout {
constexpr int kRecordLength = 17;
// Header record.
namespace header {
constexpr int kType = 0;         // byte: kEntryType
constexpr int kDate = 1;         // mbf4 date (dates.hpp)
constexpr int kEntryNumber = 5;  // text 8: the entry number as digits
constexpr int kEntryNumberWidth = 8;
constexpr int kLinesLessOne = 13;  // byte: the number of lines minus 1
constexpr int kReserved = 14;      // byte 0
constexpr int kExplanations = 15;  // byte: the explanation records
constexpr int kUnused = 16;        // not read by the package; written as 0
constexpr int kEntryType = 6;
}  // namespace header
// Line record k (from 0).
namespace line {
constexpr int kLineMark = 0;    // byte: kFirstLineMark + k
constexpr int kAccount = 1;     // int16
constexpr int kReserved1 = 3;   // int16 0
constexpr int kAmount = 5;      // mbf8 cents, debit positive, credit negative
constexpr int kReserved2 = 13;  // int16 0
constexpr int kReserved3 = 15;  // int16 0
constexpr int kFirstLineMark = 129;
constexpr int kMostLines = 255 - kFirstLineMark + 1;  // the mark is one byte
}  // namespace line
// Explanation record.
namespace explanation {
constexpr int kMark = 0;  // byte 0
constexpr int kText = 1;  // the next 16 characters of the explanation, blank-padded
constexpr int kTextWidth = 16;
}  // namespace explanation
}  // namespace ga_journal_layout

struct GaJournalLine {
  int account = 0;
  double amount = 0;  // cents
  bool operator==(const GaJournalLine&) const = default;
};

struct GaJournalEntry {
  double date = 0;  // as stored (dates.hpp)
  int entry_number = 0;
  std::vector<GaJournalLine> lines;  // 1 .. kMostLines
  std::string explanation;
};

// Records an explanation of that many characters takes.
int ga_explanation_records(std::string_view explanation);
// Records the whole entry takes.
int ga_entry_records(const GaJournalEntry& entry);
// The entry's records, one after another.
std::vector<uint8_t> encode_ga_entry(const GaJournalEntry& entry);

// The entry whose header is at record (from 1) of the journal's bytes, all
// its records within the first last_record; records is then the number it
// takes. False when no entry of this layout starts there: the package's own
// entries may be laid out otherwise. The explanation loses the blanks that
// pad its last record.
bool decode_ga_entry(const std::vector<uint8_t>& journal, int record, int last_record,
                     GaJournalEntry& entry, int& records);

// The entries the receivables transfer (command 51) writes: one line per
// receivables G/L account whose net amount for the period, rounded to whole
// cents, is not 0, at most thirteen to an entry, a last line on the
// balancing account when an entry's lines do not sum to 0, and the same
// explanation on every entry.
namespace ga_transfer {
constexpr int kBalancingAccount = 9999;
constexpr int kMostAccountLines = 13;  // to an entry, the balancing line aside
// "Journal Entries from A/R Edition ", character 20, "   **** TRANSFER
// ENTRIES ****", character 20.
std::string explanation();
// The amount the transfer carries for a net amount: whole cents, halves
// rounded up.
double carried_amount(double net);
}  // namespace ga_transfer

}  // namespace arbill
