#include "divide_copy.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "codec.hpp"
#include "files/customer_file.hpp"
#include "files/gl_account_file.hpp"
#include "files/invoice_index.hpp"
#include "files/journal_file.hpp"
#include "files/repetitive_charge_file.hpp"
#include "program.hpp"

namespace arbill::entry {

namespace {

namespace header = journal_layout::header;
namespace line_link = journal_layout::line_link;
constexpr int kJournalRecord = journal_layout::kRecordLength;
constexpr int kCustomerRecord = customer_layout::kRecordLength;
constexpr int kIndexRecord = invoice_index_layout::kRecordLength;

// Thrown by the steps when a source file cannot be what it claims.
struct Damaged {};

// Record n (from 1) of a file of fixed-length records held whole.
const uint8_t* record_in(const std::vector<uint8_t>& file, int record, int length) {
  if (record < 1 || static_cast<size_t>(record) * static_cast<size_t>(length) > file.size())
    throw Damaged{};
  return file.data() + static_cast<size_t>(record - 1) * static_cast<size_t>(length);
}

void append(std::vector<uint8_t>& file, const uint8_t* bytes, int length) {
  file.insert(file.end(), bytes, bytes + length);
}

int records_in(const std::vector<uint8_t>& file, int length) {
  return static_cast<int>(file.size() / static_cast<size_t>(length));
}

class DivideCopy {
 public:
  DivideCopy(const DivideSource& source, const DivideChoices& choices, DividedCompany& divided)
      : source_(source), directory_(source.directory), choices_(choices), divided_(divided) {}

  void run() {
    copy_accounts();
    copy_charges();
    mark_ranges();
    copy_index();
    copy_customers();
    copy_journal();
    build_status();
    count_charge_uses();
    divided_.config_lines = company_config_lines(source_.config);
    divided_.preset_lines = preset_lines(source_.presets);
    if (source_.printer_config) {
      const auto& lines = *source_.printer_config;
      size_t kept = std::min(lines.size(), static_cast<size_t>(kDiskPrinterConfigLines));
      divided_.printer_config.emplace(lines.begin(), lines.begin() + static_cast<long>(kept));
    }
  }

 private:
  int list_begin(int list) const { return directory_.list_begin(list); }
  // One past the last position; never before the list's first.
  int list_end(int list) const {
    return std::max(directory_.list_begin(list), directory_.list_end(list));
  }

  // Every account keeps its directory position and lies at the record of
  // that number on the new disk; the posting of the new disk rebuilds its
  // chains and period totals.
  void copy_accounts() {
    int end = list_end(directory_list::kGlAccounts);
    entries_.push_back({directory_.key(0), directory_.record(0)});
    divided_.accounts.assign(static_cast<size_t>(std::max(0, end - 1)) * GlAccountRecord().size(),
                             0);
    for (int p = 1; p < end; ++p) {
      if (p < list_begin(directory_list::kGlAccounts)) {
        entries_.push_back({directory_.key(p), directory_.record(p)});
        continue;
      }
      GlAccountRecord record;
      const uint8_t* bytes =
          record_in(source_.accounts, directory_.record(p), gl_account_layout::kRecordLength);
      std::copy(bytes, bytes + record.size(), record.begin());
      GlAccount account = decode_gl_account(record);
      account.first_line = account.last_line = 0;
      account.invoice_total = account.receipts_total = 0;
      record = encode_gl_account(account);
      std::copy(record.begin(), record.end(),
                divided_.accounts.begin() + static_cast<long>((p - 1) * record.size()));
      entries_.push_back({directory_.key(p), p});
    }
    accounts_end_ = end;
  }

  // The charges follow the accounts in the directory, records 1, 2, ...
  void copy_charges() {
    constexpr int length = repetitive_charge_layout::kRecordLength;
    int end = list_end(directory_list::kRepetitiveCharges);
    for (int p = list_begin(directory_list::kRepetitiveCharges); p < end; ++p) {
      int record = static_cast<int>(use_counts_.size()) + 1;
      append(divided_.charges, record_in(source_.charges, directory_.record(p), length), length);
      // A code met twice counts for its first entry, as a lookup finds it.
      charge_of_code_.emplace(directory_.key(p), record - 1);
      use_counts_.push_back(0);
      entries_.push_back({directory_.key(p), record});
    }
  }

  void mark_ranges() {
    marked_.assign(static_cast<size_t>(directory_.positions()), false);
    int begin = list_begin(directory_list::kCustomers);
    int end = list_end(directory_list::kCustomers);
    for (const CustomerRange& range : choices_.ranges)
      for (int p = std::max(range.first, begin); p <= range.last && p < end; ++p)
        marked_[static_cast<size_t>(p)] = true;
    // Customer numbers are found as a lookup finds them: the first entry of
    // the number in the list.
    for (int p = begin; p < end; ++p) position_of_customer_.emplace(directory_.key(p), p);
  }

  bool copied(int customer) const {
    auto found = position_of_customer_.find(static_cast<int16_t>(customer));
    return found != position_of_customer_.end() && marked_[static_cast<size_t>(found->second)];
  }

  // The index records of the copied customers, in their order. Those that
  // came from the records carried over at the last end of period are
  // carried on the new disk too.
  void copy_index() {
    int in_use = source_.status.item_int(status_item::kIndexRecords);
    int carried = source_.status.item_int(status_item::kIndexRecordsCarried);
    if (in_use < 0 || in_use > records_in(source_.index, kIndexRecord)) throw Damaged{};
    for (int r = 1; r <= in_use; ++r) {
      const uint8_t* record = record_in(source_.index, r, kIndexRecord);
      if (!copied(get_int16(record + invoice_index_layout::kCustomer))) continue;
      append(divided_.index, record, kIndexRecord);
      ++index_records_;
      if (r <= carried) ++index_carried_;
    }
  }

  // The k-th copied customer lies at records 2k - 1 and 2k, its chain
  // cleared; the second record goes as it is.
  void copy_customers() {
    namespace first = customer_layout::first;
    namespace second = customer_layout::second;
    int end = list_end(directory_list::kCustomers);
    for (int p = list_begin(directory_list::kCustomers); p < end; ++p) {
      if (!marked_[static_cast<size_t>(p)]) continue;
      int record = directory_.record(p);
      const uint8_t* head = record_in(source_.customers, record, kCustomerRecord);
      const uint8_t* tail = record_in(source_.customers, record + 1, kCustomerRecord);
      size_t at = divided_.customers.size();
      append(divided_.customers, head, kCustomerRecord);
      put_int16(divided_.customers.data() + at + first::kChainHead, 0);
      put_int16(divided_.customers.data() + at + first::kChainTail, 0);
      append(divided_.customers, tail, kCustomerRecord);
      ++divided_.copied_customers;
      entries_.push_back({directory_.key(p), 2 * divided_.copied_customers - 1});
      if (tail[second::kBillingType] == billing_type::kRepetitiveCharge) {
        double code = std::nearbyint(get_amount6(tail + second::kPayment));
        auto charge = charge_of_code_.find(static_cast<int16_t>(code));
        if (charge != charge_of_code_.end()) ++use_counts_[static_cast<size_t>(charge->second)];
      }
    }
  }

  void copy_journal() {
    journal_.load(source_.journal);
    last_record_ = source_.status.item_int(status_item::kLastJournalRecord);
    if (last_record_ < 0 || last_record_ > journal_.records()) throw Damaged{};
    for (int record = 1; record <= last_record_;) {
      if (journal_.type_at(record) == entry_type::kGeneralJournal) {
        record = copy_general_journal_entry(record);
        continue;
      }
      JournalEntry entry;
      if (journal_.read_entry(record, entry, last_record_)) throw Damaged{};
      int span = entry.record_count();
      if (entry_qualifies(entry)) copy_entry(record, span, entry.flag);
      record += span;
    }
  }

  bool entry_qualifies(const JournalEntry& entry) const {
    if (entry.customer > 0) return copied(entry.customer);
    if (entry.customer == kCashSaleCustomer) return choices_.copy_cash_invoices;
    if (entry.customer == kVoidInvoiceCustomer) return choices_.copy_void_invoices;
    return false;
  }

  int next_record() const { return records_in(divided_.journal, kJournalRecord) + 1; }

  void copy_entry(int record, int span, int flag) {
    size_t at = divided_.journal.size();
    for (int r = record; r < record + span; ++r)
      append(divided_.journal, journal_.record(r), kJournalRecord);
    put_int16(divided_.journal.data() + at + header::kCustomerLink, 0);
    ++entries_copied_;
    // Entries carried from an earlier period count only as copied entries.
    if (flag == 0) {
      ++entries_counted_;
      records_counted_ += span;
    }
  }

  // A general-journal entry goes when one of its customer lines names a
  // copied customer, or when it has no customer line and such entries were
  // asked for. Lines keep their place; a customer record of a customer who
  // stays behind is dropped. Returns the record after the entry.
  int copy_general_journal_entry(int first) {
    std::vector<JournalLine> lines;
    int record = first;
    for (;;) {
      JournalLine line;
      if (journal_.read_line(record, line, last_record_)) throw Damaged{};
      record += line.group_records();
      lines.push_back(line);
      if (line.is_last_line()) break;
    }
    int text_start = record;
    int texts = lines.back().text_records;
    int after = text_start + texts;

    bool has_customer_lines = false;
    int kept_customers = 0;
    std::vector<bool> keeps(lines.size(), false);
    for (size_t k = 0; k < lines.size(); ++k) {
      has_customer_lines = has_customer_lines || lines[k].has_customer;
      keeps[k] = lines[k].has_customer && copied(lines[k].customer);
      if (keeps[k]) ++kept_customers;
    }
    bool qualifies = kept_customers > 0 || (!has_customer_lines && choices_.copy_general_journal);
    if (!qualifies) return after;

    int start = next_record();
    int new_text_start = start + 3 * static_cast<int>(lines.size()) + kept_customers;
    auto moved = [&](int text_record) {
      if (text_record == 0) return 0;
      if (text_record < text_start || text_record >= after) throw Damaged{};
      return text_record - text_start + new_text_start;
    };
    for (size_t k = 0; k < lines.size(); ++k) {
      const JournalLine& line = lines[k];
      append(divided_.journal, journal_.record(line.record), kJournalRecord);
      JournalRecord link;
      std::copy_n(journal_.record(line.record + 1), kJournalRecord, link.begin());
      put_int16(link.data() + line_link::kCustomerLink, 0);
      put_int16(link.data() + line_link::kAccountLink, 0);
      put_int16(link.data() + line_link::kStatementText, moved(line.statement_record));
      put_int16(link.data() + line_link::kJournalText, moved(line.explanation_record));
      link[line_link::kCustomerFlag] = keeps[k] ? 1 : 0;
      append(divided_.journal, link.data(), kJournalRecord);
      int account_record = line.record + 2;
      if (line.has_customer) {
        if (keeps[k]) append(divided_.journal, journal_.record(account_record), kJournalRecord);
        ++account_record;
      }
      append(divided_.journal, journal_.record(account_record), kJournalRecord);
    }
    for (int r = text_start; r < after; ++r)
      append(divided_.journal, journal_.record(r), kJournalRecord);
    ++entries_copied_;
    ++entries_counted_;
    records_counted_ += next_record() - start;
    return after;
  }

  // The source's status with the journal items of the new journal, the new
  // bounds and no period totals: nothing on the new disk is posted yet.
  void build_status() {
    CompanyStatus status = source_.status;
    for (int item = status_item::kEntryCount; item <= status_item::kIndexRecords; ++item)
      status.set_item(item, 0);
    int journal_records = next_record() - 1;
    status.set_item(status_item::kEntryCount, entries_copied_);
    status.set_item(status_item::kEntryCount2, entries_counted_);
    status.set_item(status_item::kLastJournalRecord, journal_records);
    status.set_item(status_item::kJournalRecordsInUse, records_counted_);
    status.set_item(status_item::kJournalState,
                    journal_records > 0 ? journal_state::kEntriesAppended : journal_state::kPosted);
    status.set_item(status_item::kIndexRecordsCarried, index_carried_);
    status.set_item(status_item::kIndexRecords, index_records_);

    int charges_end = accounts_end_ + static_cast<int>(use_counts_.size());
    int customers_end = charges_end + divided_.copied_customers;
    DirectoryBounds bounds = {list_begin(directory_list::kGlAccounts),
                              accounts_end_,
                              accounts_end_,
                              charges_end,
                              charges_end,
                              customers_end,
                              customers_end};
    status.bounds = bounds;
    status.totals.fill(0);
    divided_.directory = Directory(entries_, bounds);
    divided_.directory_image = directory_image_bytes(divided_.directory);
    divided_.status_lines = status_lines(status);
    divided_.status = std::move(status);
  }

  // The last word of a charge counts the copied customers billed by it.
  void count_charge_uses() {
    for (size_t k = 0; k < use_counts_.size(); ++k)
      put_int16(divided_.charges.data() + k * repetitive_charge_layout::kRecordLength +
                    repetitive_charge_layout::kLastWord,
                use_counts_[k]);
  }

  const DivideSource& source_;
  const Directory& directory_;
  const DivideChoices& choices_;
  DividedCompany& divided_;

  std::vector<DirectoryEntry> entries_;  // the new directory, in position order
  int accounts_end_ = 1;
  std::unordered_map<int16_t, int> charge_of_code_;  // code -> charge k on the new disk
  std::vector<int> use_counts_;
  std::vector<bool> marked_;                               // by source position
  std::unordered_map<int16_t, int> position_of_customer_;  // number -> source position
  int index_records_ = 0;
  int index_carried_ = 0;
  JournalFile journal_;
  int last_record_ = 0;
  int entries_copied_ = 0;   // item 9
  int entries_counted_ = 0;  // item 10
  int records_counted_ = 0;  // item 12
};

}  // namespace

int divide_copy(const DivideSource& source, const DivideChoices& choices, DividedCompany& divided) {
  DividedCompany result;
  try {
    DivideCopy(source, choices, result).run();
  } catch (const Damaged&) {
    return error_code::kDamagedFile;
  }
  divided = std::move(result);
  return 0;
}

}  // namespace arbill::entry
