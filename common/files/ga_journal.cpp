/*
 * Encodes one journal entry as a single block of fixed-length records: the header, then the lines,
 * then the explanation text. The size of the block comes from the same record counts that callers
 * can ask for, and one pointer moves through it record by record, so the counts and the writing
 * steps must agree.
 */
#include "files/ga_journal.hpp"

#include "codec.hpp"

namespace arbill {

namespace ga_layout = ga_journal_layout;

int ga_explanation_records(std::string_view explanation) {
  int width = ga_layout::explanation::kTextWidth;
  // Rounds up: 0 characters take no record, 16 take one, 17 take two.
  return (static_cast<int>(explanation.size()) + width - 1) / width;
}

int ga_entry_records(const GaJournalEntry& entry) {
  return 1 + static_cast<int>(entry.lines.size()) + ga_explanation_records(entry.explanation);
}

std::vector<uint8_t> encode_ga_entry(const GaJournalEntry& entry) {
  constexpr size_t kLength = ga_layout::kRecordLength;
  int explanations = ga_explanation_records(entry.explanation);
  // Zero-filled, so the reserved fields and the mark of an explanation record need no writes
  // below.
  std::vector<uint8_t> bytes(static_cast<size_t>(ga_entry_records(entry)) * kLength, 0);
  uint8_t* record = bytes.data();

  namespace header = ga_layout::header;
  record[header::kType] = header::kEntryType;
  put_mbf4(record + header::kDate, entry.date);
  put_text(record + header::kEntryNumber, header::kEntryNumberWidth,
           std::to_string(entry.entry_number));
  // Needs at least one line: three lines store 2, while an empty list would wrap to 255.
  record[header::kLinesLessOne] = static_cast<uint8_t>(entry.lines.size() - 1);
  record[header::kExplanations] = static_cast<uint8_t>(explanations);
  record += kLength;

  namespace line = ga_layout::line;
  // Marks run 129, 130 and so on; the 127th line gets 255, the last value a byte can hold.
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
    // The last piece may be shorter: 20 characters give pieces of 16 and 4.
    std::string_view piece =
        text.substr(static_cast<size_t>(k) * explanation::kTextWidth, explanation::kTextWidth);
    put_text(record + explanation::kText, explanation::kTextWidth, piece);
    record += kLength;
  }
  return bytes;
}

}  // namespace arbill
