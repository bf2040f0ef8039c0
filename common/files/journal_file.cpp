/*
 * Turns journal entries into runs of 10-byte records and back, on top of the in-memory copy held
 * by CachedRecords. Writing runs from a NewEntry or NewGeneralJournalEntry through an encoder to
 * append_records, which places the run after the last record in use and then moves the company
 * status forward. Reading decodes through a RecordReader that bounds each access, checks the
 * values and fills the caller's structure only once everything passed. The encoders and the
 * record-count functions must agree on how many records a text takes, since positions and links
 * are computed from those counts.
 */
#include "files/journal_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "codec.hpp"
#include "files/value_checks.hpp"
#include "program.hpp"

namespace arbill {

namespace {

namespace header = journal_layout::header;
namespace reference = journal_layout::reference;
namespace distribution = journal_layout::distribution;
namespace line_header = journal_layout::line_header;
namespace line_link = journal_layout::line_link;
namespace line_customer = journal_layout::line_customer;
namespace line_account = journal_layout::line_account;
using journal_layout::kInvoiceWidth;
using journal_layout::kTextPiece;

// Two letters per kind, packed without separators: kind 3 starts at offset 4 and gives "CR". The
// string must hold exactly 2 * kFolioKinds characters.
constexpr const char* kFolios = "GJIRCRFCIRCRIRCRIRFCFC";
constexpr int kFolioKinds = 11;
constexpr int kMostInByte = 255;

// read_entry refuses a header whose age byte is above this as damage.
constexpr int kOldestEntryFlag = 3;
constexpr double kLargestEntryNumber = 99999;

// A date of an entry: negated on the first entry of a batch.
bool entry_date_sound(double date) { return value_check::date_number(std::fabs(date)); }

// A link or a text record: none, or a record in use.
bool link_sound(int record, int last_record) {
  // With last_record left at kWholeFile the comparison always holds, so only the value check
  // limits the link.
  return value_check::record_or_none(record) && record <= last_record;
}

// The types that share the header and reference layout. General-journal lines are laid out
// differently and are excluded, so read_entry cannot decode one by mistake.
bool is_entry_type(int type) {
  return type == entry_type::kInvoice || type == entry_type::kCashReceipt ||
         type == entry_type::kFinanceCharge;
}

// Reads records first .. first + count - 1 one by one; each must lie within
// last_record and the file.
class RecordReader {
 public:
  // The tighter of the two limits wins, so a caller's last_record beyond the end of the file
  // cannot let a read run past it.
  RecordReader(const CachedRecords& records, int last_record)
      : records_(records), last_(std::min(last_record, records.records())) {}
  // Null stands for a record out of range; the decoders turn it into the damaged-file error.
  // Record numbers start at 1, so a link of 0 (none) also gives null.
  const uint8_t* at(int number) const {
    if (number < 1 || number > last_) return nullptr;
    return records_.record(number);
  }
  // Are the count consecutive records from first all there?
  bool holds(int first, int count) const {
    // A count of 0 is held wherever first points, so an entry without description records passes
    // even when it ends at the last record.
    for (int i = 0; i < count; ++i)
      if (!at(first + i)) return false;
    return true;
  }
  // The text of count consecutive records from first, or false.
  bool text(int first, int count, std::string& out) const {
    // On failure out may keep the pieces gathered so far, which is why the callers read into a
    // local that they drop on error.
    out.clear();
    if (count > 0) out.reserve(static_cast<size_t>(count) * kTextPiece);
    for (int i = 0; i < count; ++i) {
      const uint8_t* piece = at(first + i);
      if (!piece) return false;
      out.append(reinterpret_cast<const char*>(piece), kTextPiece);
    }
    return true;
  }

 private:
  const CachedRecords& records_;
  int last_;
};

// Trailing blanks removed from the text itself, which keeps its room.
void trim_in_place(std::string& text) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  text.resize(end);
}

// All bytes are zero, not spaces. The encoders rely on this: a field they leave alone, such as the
// chain links of a new general-journal line, reads back as 0, meaning none.
JournalRecord blank_record() {
  JournalRecord record{};
  return record;
}

// Adds exactly text_record_count(text) records, the number the encoders store in the count bytes
// and use to place what follows.
void put_text_records(std::vector<JournalRecord>& records, const std::string& text) {
  for (const std::string& piece : text_pieces(text)) {
    JournalRecord record = blank_record();
    put_text(record.data(), kTextPiece, piece);
    records.push_back(record);
  }
}

// The lines that really reach the file. written_entry uses this for both appending and counting,
// so NewEntry::record_count agrees with what append_entry writes.
std::vector<Distribution> written_lines(const NewEntry& entry) {
  std::vector<Distribution> lines;
  if (entry.type == entry_type::kInvoice && entry.customer == kVoidInvoiceCustomer) return lines;
  for (const Distribution& line : entry.lines)
    if (line.amount != 0) lines.push_back(line);
  return lines;
}

// Descriptions are kept within what the header's count byte can say.
std::string written_description(const std::string& description) {
  // A text takes length / 10 + 1 records, so 2549 characters give 255, the most a byte holds. One
  // character more would need 256, which would be stored as 0.
  constexpr size_t kLongest = kMostInByte * kTextPiece - 1;
  return description.size() > kLongest ? description.substr(0, kLongest) : description;
}

}  // namespace

std::string folio(int kind) {
  if (kind < 1 || kind > kFolioKinds) return "";
  return std::string(kFolios + 2 * (kind - 1), 2);
}

// The amounts keep their stored sign, so an entry whose distributions offset each other sums to 0,
// as does one without distributions.
double JournalEntry::amount() const {
  double sum = 0;
  for (const Distribution& line : distributions) sum += line.amount;
  return sum;
}

// Relies on the header's count rather than on the description text, so it is also right for an
// entry read with TextReading::kChecked, whose description stays empty.
int JournalEntry::record_count() const {
  return 2 + static_cast<int>(distributions.size()) + description_records;
}

// The statement text lies directly before the explanation text, so the distance between their
// first records is its length. With statement at 107, explanation at 109 and 5 text records it is
// 2, leaving 3 for the explanation. Without an explanation all text records belong to the
// statement. Links in the wrong order give a negative count, which read_texts refuses.
int JournalLine::statement_records() const {
  if (statement_record == 0) return 0;
  return explanation_record != 0 ? explanation_record - statement_record : text_records;
}

// Negative when the statement's share exceeds the stored total; read_texts treats that as damage.
int JournalLine::explanation_records() const { return text_records - statement_records(); }

std::vector<std::string> text_pieces(const std::string& text) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  size_t count = text.size() / kTextPiece + 1;
  // For 25 characters this makes three pieces, the last padded with five blanks. For exactly 10 it
  // makes two; the second starts at the end of the text, hence the test before substr.
  for (size_t i = 0; i < count; ++i) {
    size_t from = i * kTextPiece;
    pieces.push_back(
        pad_right(from < text.size() ? text.substr(from, kTextPiece) : "", kTextPiece));
  }
  return pieces;
}

// Must stay in step with text_pieces: encode_entry stores this count in the header while
// put_text_records writes the pieces.
int text_record_count(const std::string& text) {
  return text.empty() ? 0 : static_cast<int>(text.size()) / kTextPiece + 1;
}

// The separators count towards the limit, so 253 characters take at most 26 records. The cut can
// fall inside a line and drop its separator; explanation_lines_of still returns such a tail as a
// line.
std::string joined_explanation(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += line + kExplanationSeparator;
  if (joined.size() > static_cast<size_t>(kLongestExplanation)) joined.resize(kLongestExplanation);
  return joined;
}

// The lines are cut from the joined text in place: one string made per line.
std::vector<std::string> explanation_lines_of(const std::string& joined) {
  std::vector<std::string> lines;
  std::string_view text(joined);
  size_t from = 0;
  while (true) {
    size_t end = text.find(kExplanationSeparator, from);
    // What follows the last separator is normally the blank padding of the last record, which
    // trims to nothing and adds no line. Text there is kept as a final line. Empty lines between
    // two separators are kept too, by the push below.
    if (end == std::string_view::npos) {
      std::string rest = rtrim(text.substr(from));
      if (!rest.empty()) lines.push_back(std::move(rest));
      return lines;
    }
    lines.push_back(rtrim(text.substr(from, end - from)));
    from = end + 1;
  }
}

// The order header, reference, distributions, descriptions is what read_entry expects: it finds
// each part by its offset from the header and the two count bytes. The description count comes
// from the text after its cut, not from entry.description_records.
std::vector<JournalRecord> encode_entry(const JournalEntry& entry) {
  std::vector<JournalRecord> records;
  std::string description = written_description(entry.description);
  JournalRecord head = blank_record();
  head[header::kType] = static_cast<uint8_t>(entry.type);
  // The sign carries the batch mark and the magnitude the date, so whatever sign the caller passes
  // is discarded first. read_entry reverses this.
  put_mbf4(head.data() + header::kDate,
           entry.first_of_batch ? -std::fabs(entry.date) : std::fabs(entry.date));
  put_int16(head.data() + header::kCustomerLink, entry.customer_link);
  head[header::kFlag] = static_cast<uint8_t>(entry.flag);
  head[header::kDistributions] = static_cast<uint8_t>(entry.distributions.size());
  head[header::kDescriptions] = static_cast<uint8_t>(text_record_count(description));
  records.push_back(head);

  JournalRecord ref = blank_record();
  put_int16(ref.data() + reference::kCustomer, entry.customer);
  put_text(ref.data() + reference::kInvoice, kInvoiceWidth, entry.invoice);
  records.push_back(ref);

  for (const Distribution& line : entry.distributions) {
    JournalRecord record = blank_record();
    put_int16(record.data() + distribution::kAccount, line.account);
    put_mbf8(record.data() + distribution::kAmount, line.amount);
    records.push_back(record);
  }
  put_text_records(records, description);
  return records;
}

namespace {

// Differs from text_record_count at the boundary: 10 characters take one record here but two
// there. Texts of 11 characters or more take two, whatever their length.
int carried_description_count(const std::string& description) {
  if (description.empty()) return 0;
  return description.size() <= static_cast<size_t>(kTextPiece) ? 1 : kCarriedDescriptionRecords;
}

}  // namespace

// The 3 are header, reference and the single distribution. Must match what encode_carried_entry
// produces: a 10-character description gives 4, a 35-character one 5.
int carried_entry_records(const std::string& description) {
  return 3 + carried_description_count(description);
}

std::vector<JournalRecord> encode_carried_entry(const CarriedEntry& carried) {
  JournalEntry entry;
  entry.type = carried.type;
  entry.date = std::fabs(carried.date);
  entry.customer_link = carried.customer_link;
  entry.flag = carried.age;
  entry.customer = carried.customer;
  entry.invoice = carried.reference;
  entry.distributions = {{0, carried.amount}};
  // The description is left out of entry on purpose: encode_entry would apply its own record
  // count. It writes a count of 0 here, and the lines below set the carried count and add the
  // pieces.
  std::vector<JournalRecord> records = encode_entry(entry);
  int pieces = carried_description_count(carried.description);
  records[0][header::kDescriptions] = static_cast<uint8_t>(pieces);
  for (int i = 0; i < pieces; ++i) {
    JournalRecord record = blank_record();
    // The second piece exists only for a text longer than 10 characters, so from is never past its
    // end and substr cannot throw.
    size_t from = static_cast<size_t>(i * kTextPiece);
    put_text(record.data(), kTextPiece, carried.description.substr(from, kTextPiece));
    records.push_back(record);
  }
  return records;
}

std::vector<JournalRecord> encode_general_journal(const NewGeneralJournalEntry& entry, int start) {
  int n = static_cast<int>(entry.lines.size());
  int customers =
      static_cast<int>(std::count_if(entry.lines.begin(), entry.lines.end(),
                                     [](const NewJournalLine& l) { return l.has_customer; }));
  std::string explanation = joined_explanation(entry.explanation_lines);
  int s = text_record_count(entry.statement_explanation);
  int j = text_record_count(explanation);
  // Each line takes three records, plus one when it names a customer, and the texts follow all
  // groups. With start 100, two lines of which one has a customer, and a statement text of two
  // records, the groups fill 100 to 106, the statement starts at 107 and the explanation at 109.
  int statement_first = s > 0 ? start + 3 * n + customers : 0;
  int explanation_first = j > 0 ? start + 3 * n + customers + s : 0;

  std::vector<JournalRecord> records;
  for (int k = 0; k < n; ++k) {
    const NewJournalLine& line = entry.lines[static_cast<size_t>(k)];
    JournalRecord head = blank_record();
    head[line_header::kType] = entry_type::kGeneralJournal;
    put_mbf4(head.data() + line_header::kDate, entry.date);
    put_mbf4(head.data() + line_header::kEntryNumber, entry.entry_number);
    // Counts down to 1 on the last line, which is how span() knows that the text records come
    // next.
    head[line_header::kLinesToEnd] = static_cast<uint8_t>(n - k);
    records.push_back(head);

    JournalRecord link = blank_record();
    // Every line gets the same text links and total, so read_texts can fetch the entry's texts
    // from any of its lines.
    put_int16(link.data() + line_link::kStatementText, statement_first);
    put_int16(link.data() + line_link::kJournalText, explanation_first);
    link[line_link::kTextRecords] = static_cast<uint8_t>(s + j);
    link[line_link::kCustomerFlag] = line.has_customer ? 1 : 0;
    records.push_back(link);

    if (line.has_customer) {
      JournalRecord customer = blank_record();
      put_int16(customer.data() + line_customer::kCustomer, line.customer);
      put_text(customer.data() + line_customer::kInvoice, kInvoiceWidth, line.invoice);
      records.push_back(customer);
    }

    JournalRecord account = blank_record();
    put_int16(account.data() + line_account::kAccount, line.account);
    put_mbf8(account.data() + line_account::kAmount, line.amount);
    records.push_back(account);
  }
  put_text_records(records, entry.statement_explanation);
  put_text_records(records, explanation);
  return records;
}

int JournalFile::open(const std::string& dos_name) {
  return records_.open(dos_name, journal_layout::kRecordLength);
}

int JournalFile::open_existing(const std::string& dos_name) {
  return records_.open_existing(dos_name, journal_layout::kRecordLength);
}

// Works for both layouts because the type is byte 0 in each. The 0 for an absent record matches no
// entry type, so callers that test the type refuse it.
int JournalFile::type_at(int number) const {
  const uint8_t* bytes = records_.record(number);
  return bytes ? bytes[header::kType] : 0;
}

int JournalFile::read_entry(int record, JournalEntry& entry, int last_record,
                            TextReading description) const {
  RecordReader reader(records_, last_record);
  const uint8_t* head = reader.at(record);
  const uint8_t* ref = reader.at(record + 1);
  if (!head || !ref || !is_entry_type(head[header::kType])) return error_code::kDamagedFile;
  // Decoded into a local and moved out at the end, so the caller's entry is unchanged when an
  // error is returned.
  JournalEntry read;
  read.record = record;
  read.type = head[header::kType];
  double date = get_mbf4(head + header::kDate);
  read.date = std::fabs(date);
  read.first_of_batch = date < 0;
  read.customer_link = get_int16(head + header::kCustomerLink);
  read.flag = head[header::kFlag];
  read.customer = get_int16(ref + reference::kCustomer);
  read.invoice = get_text(ref + reference::kInvoice, kInvoiceWidth);
  int lines = head[header::kDistributions];
  read.distributions.reserve(static_cast<size_t>(lines));
  for (int i = 0; i < lines; ++i) {
    const uint8_t* line = reader.at(record + 2 + i);
    if (!line) return error_code::kDamagedFile;
    read.distributions.push_back(
        {get_int16(line + distribution::kAccount), get_mbf8(line + distribution::kAmount)});
  }
  read.description_records = head[header::kDescriptions];
  // The raw signed date is checked by magnitude, as a negative one is a legitimate batch mark. The
  // customer number and the invoice text are not checked here.
  bool sound = entry_date_sound(date) && read.flag <= kOldestEntryFlag &&
               link_sound(read.customer_link, last_record);
  for (const Distribution& line : read.distributions)
    sound = sound && value_check::total(line.amount);
  if (!sound) return error_code::kDamagedFile;
  // Either way the description records must be present. In the checked case the text stays empty
  // while description_records is set, so a walk still steps correctly.
  if (description == TextReading::kChecked) {
    if (!reader.holds(record + 2 + lines, read.description_records))
      return error_code::kDamagedFile;
  } else {
    if (!reader.text(record + 2 + lines, read.description_records, read.description))
      return error_code::kDamagedFile;
    trim_in_place(read.description);
  }
  entry = std::move(read);
  return 0;
}

int JournalFile::read_line(int record, JournalLine& line, int last_record) const {
  RecordReader reader(records_, last_record);
  const uint8_t* head = reader.at(record);
  const uint8_t* link = reader.at(record + 1);
  if (!head || !link || head[line_header::kType] != entry_type::kGeneralJournal)
    return error_code::kDamagedFile;
  JournalLine read;
  read.record = record;
  read.date = get_mbf4(head + line_header::kDate);
  read.entry_number = get_mbf4(head + line_header::kEntryNumber);
  read.lines_to_end = head[line_header::kLinesToEnd];
  read.customer_link = get_int16(link + line_link::kCustomerLink);
  read.account_link = get_int16(link + line_link::kAccountLink);
  read.statement_record = get_int16(link + line_link::kStatementText);
  read.explanation_record = get_int16(link + line_link::kJournalText);
  read.text_records = link[line_link::kTextRecords];
  read.has_customer = link[line_link::kCustomerFlag] == 1;
  // The customer record is optional, so the account record is at record + 3 when the line has one
  // and at record + 2 otherwise.
  int next = record + 2;
  if (read.has_customer) {
    const uint8_t* customer = reader.at(next++);
    if (!customer) return error_code::kDamagedFile;
    read.customer = get_int16(customer + line_customer::kCustomer);
    read.invoice = get_text(customer + line_customer::kInvoice, kInvoiceWidth);
  }
  const uint8_t* account = reader.at(next);
  if (!account) return error_code::kDamagedFile;
  read.account = get_int16(account + line_account::kAccount);
  read.amount = get_mbf8(account + line_account::kAmount);
  // The date test ignores the sign, so negative dates are refused separately: the batch mark
  // belongs to types 2-4. A lines_to_end of 0 is refused because is_last_line() would take it for
  // a last line.
  if (!entry_date_sound(read.date) || read.date < 0 ||
      !value_check::whole_in(read.entry_number, 0, kLargestEntryNumber) || read.lines_to_end < 1 ||
      !link_sound(read.customer_link, last_record) || !link_sound(read.account_link, last_record) ||
      !link_sound(read.statement_record, last_record) ||
      !link_sound(read.explanation_record, last_record) || !value_check::total(read.amount))
    return error_code::kDamagedFile;
  // The last line is followed by the entry's text records.
  if (read.is_last_line() && read.text_records > 0 && !reader.at(next + read.text_records))
    return error_code::kDamagedFile;
  line = std::move(read);
  return 0;
}

int JournalFile::read_texts(const JournalLine& line, JournalTexts& texts, int last_record,
                            TextReading explanation_lines,
                            TextReading statement_text) const {
  RecordReader reader(records_, last_record);
  int statement = line.statement_records();
  int explanation = line.explanation_records();
  // Catches links and counts that contradict each other before they are used as lengths.
  if (statement < 0 || explanation < 0) return error_code::kDamagedFile;
  JournalTexts read;
  if (statement > 0 && statement_text == TextReading::kChecked) {
    if (!reader.holds(line.statement_record, statement)) return error_code::kDamagedFile;
  } else if (statement > 0) {
    if (!reader.text(line.statement_record, statement, read.statement))
      return error_code::kDamagedFile;
    trim_in_place(read.statement);
  }
  if (explanation > 0 && explanation_lines == TextReading::kChecked) {
    // A count without a link happens when both text links are 0 but the total is not; that is
    // damage too.
    if (line.explanation_record == 0 || !reader.holds(line.explanation_record, explanation))
      return error_code::kDamagedFile;
  } else if (explanation > 0) {
    std::string text;
    if (line.explanation_record == 0 || !reader.text(line.explanation_record, explanation, text))
      return error_code::kDamagedFile;
    read.explanation_lines = explanation_lines_of(text);
  }
  texts = std::move(read);
  return 0;
}

int JournalFile::read_item(int record, JournalItem& item, int last_record,
                           TextReading description) const {
  JournalItem read;
  read.record = record;
  // An unknown type or a missing record falls to read_entry, which refuses it, so a walk adding
  // span each time ends with an error there instead of going on.
  read.type = type_at(record);
  if (read.type == entry_type::kGeneralJournal) {
    if (int error = read_line(record, read.line, last_record)) return error;
    read.span = read.line.span();
  } else {
    if (int error = read_entry(record, read.entry, last_record, description)) return error;
    read.span = read.entry.record_count();
  }
  item = std::move(read);
  return 0;
}

// The link of a general-journal line sits in its second record, that of the other types in the
// header, so the type decides which record is patched. The link value itself is not checked; the
// readers do that later.
int JournalFile::set_customer_link(int record, int link) {
  uint8_t bytes[2];
  put_int16(bytes, link);
  int type = type_at(record);
  if (type == entry_type::kGeneralJournal)
    return records_.patch(record + 1, line_link::kCustomerLink, bytes, 2);
  if (is_entry_type(type)) return records_.patch(record, header::kCustomerLink, bytes, 2);
  return error_code::kDamagedFile;
}

int JournalFile::set_account_link(int line_record, int link) {
  if (type_at(line_record) != entry_type::kGeneralJournal) return error_code::kDamagedFile;
  uint8_t bytes[2];
  put_int16(bytes, link);
  return records_.patch(line_record + 1, line_link::kAccountLink, bytes, 2);
}

int JournalFile::set_line_links(int line_record, int customer_link, int account_link) {
  if (type_at(line_record) != entry_type::kGeneralJournal) return error_code::kDamagedFile;
  // One patch covers both links because the account link directly follows the customer link in the
  // record. Moving either field in line_link would break this.
  uint8_t bytes[4];
  put_int16(bytes, customer_link);
  put_int16(bytes + 2, account_link);
  return records_.patch(line_record + 1, line_link::kCustomerLink, bytes, 4);
}

// Records written before an error are not undone. append_records leaves the status alone in that
// case, so they stay beyond the last record in use.
int JournalFile::write_records(int start, const std::vector<JournalRecord>& records) {
  for (size_t i = 0; i < records.size(); ++i)
    if (int error = records_.write(start + static_cast<int>(i), records[i].data())) return error;
  return 0;
}

int JournalFile::check_records_in_use(const CompanyStatus& status) const {
  return status.item_int(status_item::kLastJournalRecord) > records() ? error_code::kDamagedFile
                                                                      : dos::kOk;
}

int JournalFile::append_records(const std::vector<JournalRecord>& records, CompanyStatus& status) {
  if (int error = check_records_in_use(status)) return error;
  int start = status.item_int(status_item::kLastJournalRecord) + 1;
  int count = static_cast<int>(records.size());
  // With 32760 records in use, an entry of 7 ends at 32767 and fits, while one of 8 is refused
  // before anything is written.
  if (start + count - 1 > journal_layout::kLastAddressable) return dos::kDiskFull;
  if (int error = write_records(start, records)) return error;
  // Both counts grow by one per call, so a general-journal entry counts once however many lines it
  // has.
  status.set_item(status_item::kEntryCount, status.item(status_item::kEntryCount) + 1);
  status.set_item(status_item::kEntryCount2, status.item(status_item::kEntryCount2) + 1);
  status.set_item(status_item::kLastJournalRecord, start + count - 1);
  status.set_item(status_item::kJournalRecordsInUse,
                  status.item(status_item::kJournalRecordsInUse) + count);
  status.set_item(status_item::kJournalState, journal_state::kEntriesAppended);
  return 0;
}

namespace {

// Chain links and age keep their default of 0; the links are set later through set_customer_link.
JournalEntry written_entry(const NewEntry& entry) {
  JournalEntry written;
  written.type = entry.type;
  written.date = entry.date;
  written.first_of_batch = entry.first_of_batch;
  written.customer = entry.customer;
  written.invoice = entry.invoice;
  written.distributions = written_lines(entry);
  bool is_void = entry.type == entry_type::kInvoice && entry.customer == kVoidInvoiceCustomer;
  written.description = is_void ? "" : entry.description;
  return written;
}

}  // namespace

// Repeats the filtering and the cut of the real write. Three lines of which one is 0, with a
// 12-character description, give 2 + 2 + 2 = 6 records.
int NewEntry::record_count() const {
  JournalEntry written = written_entry(*this);
  return 2 + static_cast<int>(written.distributions.size()) +
         text_record_count(written_description(written.description));
}

int JournalFile::append_entry(const NewEntry& entry, CompanyStatus& status) {
  return append_records(encode_entry(written_entry(entry)), status);
}

int JournalFile::append_general_journal(const NewGeneralJournalEntry& entry,
                                        CompanyStatus& status) {
  // Must equal the start append_records computes, since the text links encoded into the lines are
  // absolute record numbers. The entry number goes into the status only after the append
  // succeeded.
  int start = status.item_int(status_item::kLastJournalRecord) + 1;
  if (int error = append_records(encode_general_journal(entry, start), status)) return error;
  status.set_item(status_item::kLastJournalEntryNumber, entry.entry_number);
  return 0;
}

}  // namespace arbill
