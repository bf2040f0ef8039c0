/*
 * Converts a journal entry between its structure and a run of fixed-length records held in memory;
 * reading and writing the disk is left to the caller. Encoding sizes the whole run first from the
 * line count and explanation length, then fills header, lines and explanation in file order.
 * Decoding walks the same order, trusting the header's counts only as far as each following record
 * carries the mark expected at its place. The transfer's fixed explanation and its rounding rule
 * are also kept here.
 */
#include "files/ga_journal.hpp"

#include <algorithm>
#include <cmath>

#include "codec.hpp"

namespace arbill {

namespace ga_layout = ga_journal_layout;

namespace {

constexpr char kTextSeparator = 20;

}  // namespace

std::string ga_transfer::explanation() {
  return std::string("Journal Entries from A/R Edition ") + kTextSeparator +
         "   **** TRANSFER ENTRIES ****" + kTextSeparator;
}

// Halves go up, not away from zero: 2.5 becomes 3, but -2.5 becomes -2.
double ga_transfer::carried_amount(double net) { return std::floor(net + 0.5); }

// Rounds up to whole records: 64 characters take (64 + 15) / 16 = 4, 65 take 5, and an empty text
// takes none.
int ga_explanation_records(std::string_view explanation) {
  int width = ga_layout::explanation::kTextWidth;
  return (static_cast<int>(explanation.size()) + width - 1) / width;
}

int ga_entry_records(const GaJournalEntry& entry) {
  return 1 + static_cast<int>(entry.lines.size()) + ga_explanation_records(entry.explanation);
}

std::vector<uint8_t> encode_ga_entry(const GaJournalEntry& entry) {
  constexpr size_t kLength = ga_layout::kRecordLength;
  int explanations = ga_explanation_records(entry.explanation);
  // The zero fill matters: reserved fields and the mark of each explanation record are not written
  // below, and decoding requires that mark to be 0.
  std::vector<uint8_t> bytes(static_cast<size_t>(ga_entry_records(entry)) * kLength, 0);
  uint8_t* record = bytes.data();

  namespace header = ga_layout::header;
  record[header::kType] = header::kEntryType;
  put_mbf4(record + header::kDate, entry.date);
  put_text(record + header::kEntryNumber, header::kEntryNumberWidth,
           std::to_string(entry.entry_number));
  // Needs at least one line, since the byte holds the count less one: 14 lines are stored as 13.
  record[header::kLinesLessOne] = static_cast<uint8_t>(entry.lines.size() - 1);
  record[header::kExplanations] = static_cast<uint8_t>(explanations);
  record += kLength;

  namespace line = ga_layout::line;
  int mark = line::kFirstLineMark;
  for (const GaJournalLine& entry_line : entry.lines) {
    record[line::kLineMark] = static_cast<uint8_t>(mark++);
    put_int16(record + line::kAccount, entry_line.account);
    put_mbf8(record + line::kAmount, entry_line.amount);
    record += kLength;
  }

  namespace explanation = ga_layout::explanation;
  std::string_view text = entry.explanation;
  for (int k = 0; k < explanations; ++k) {
    std::string_view piece =
        text.substr(static_cast<size_t>(k) * explanation::kTextWidth, explanation::kTextWidth);
    put_text(record + explanation::kText, explanation::kTextWidth, piece);
    record += kLength;
  }
  return bytes;
}

bool decode_ga_entry(const std::vector<uint8_t>& journal, int record, int last_record,
                     GaJournalEntry& entry, int& records) {
  constexpr size_t kLength = ga_layout::kRecordLength;
  // A partial record at the end of the bytes is not counted, and a negative last_record counts as
  // 0.
  size_t in_use = std::min(journal.size() / kLength, static_cast<size_t>(std::max(last_record, 0)));
  auto at = [&](int number) -> const uint8_t* {
    if (number < 1 || static_cast<size_t>(number) > in_use) return nullptr;
    return journal.data() + static_cast<size_t>(number - 1) * kLength;
  };
  namespace header = ga_layout::header;
  namespace line = ga_layout::line;
  namespace explanation = ga_layout::explanation;
  const uint8_t* head = at(record);
  if (!head || head[header::kType] != header::kEntryType) return false;
  // Filled apart from the caller's entry, so a false return leaves both entry and records
  // untouched.
  GaJournalEntry read;
  read.date = get_mbf4(head + header::kDate);
  std::string number = get_text(head + header::kEntryNumber, header::kEntryNumberWidth);
  read.entry_number = 0;
  for (char digit : number) {
    if (digit < '0' || digit > '9') return false;
    read.entry_number = read.entry_number * 10 + (digit - '0');
  }
  int lines = head[header::kLinesLessOne] + 1;
  int texts = head[header::kExplanations];
  int next = record + 1;
  for (int k = 0; k < lines; ++k, ++next) {
    const uint8_t* bytes = at(next);
    // The mark is one byte, so a header claiming more than 127 lines fails here at k = 127, where
    // 256 would be needed.
    if (!bytes || bytes[line::kLineMark] != line::kFirstLineMark + k) return false;
    read.lines.push_back({get_int16(bytes + line::kAccount), get_mbf8(bytes + line::kAmount)});
  }
  for (int k = 0; k < texts; ++k, ++next) {
    const uint8_t* bytes = at(next);
    if (!bytes || bytes[explanation::kMark] != 0) return false;
    read.explanation += get_text_raw(bytes + explanation::kText, explanation::kTextWidth);
  }
  // Trimmed only after joining, because a blank ending an inner piece belongs to the text, as in
  // "Journal Entries ", the transfer's first 16 characters.
  size_t end = read.explanation.find_last_not_of(' ');
  read.explanation.resize(end == std::string::npos ? 0 : end + 1);
  records = next - record;
  entry = std::move(read);
  return true;
}

}  // namespace arbill
