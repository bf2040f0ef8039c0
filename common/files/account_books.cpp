/*
 * Checks items of a company's three lists against their rules and carries accepted changes from
 * memory to one write on the disk. An added item is checked, given record numbers past the end of
 * its file copy, tested against the room on the drive, written to the copy and then entered in the
 * directory; a deletion touches the directory alone. Deletions are decided from the configuration,
 * the charges, the customers, the preset lists and the names gathered from the journal when the
 * books are opened. open() has to come first and a directory has to be loaded or set before items
 * are looked up. The change flags and the file copies then tell save() what to write, and they
 * also feed the estimate of disk room behind each addition.
 */
#include "files/account_books.hpp"

#include <cctype>
#include <cmath>

#include "codec.hpp"
#include "dates.hpp"
#include "dos_files.hpp"
#include "program.hpp"

namespace arbill {

namespace {

struct RefusalText {
  Refusal refusal;
  const char* text;
};

// Rows are found by their refusal value, so their order is free. A value added to Refusal needs a
// row here too, or its message comes out empty.
constexpr RefusalText kRefusalTexts[] = {
    {Refusal::kNone, ""},
    {Refusal::kInvalidAccount, "Invalid Account Number"},
    {Refusal::kInvalidCharge, "Invalid Charge Code"},
    {Refusal::kInvalidCustomer, "Invalid Customer Number"},
    {Refusal::kAccountExists, "Account Already Exists"},
    {Refusal::kChargeExists, "Charge Already Exists"},
    {Refusal::kCustomerExists, "Customer Already Exists"},
    {Refusal::kDirectoryFull, "Directory Full"},
    {Refusal::kFileFull, "Data File Full"},
    {Refusal::kNameRequired, "Name Required"},
    {Refusal::kDescriptionRequired, "Description Required"},
    {Refusal::kTextTooLong, "Text Too Long"},
    {Refusal::kInvalidAmount, "Invalid Amount"},
    {Refusal::kInvalidTelephone, "Invalid Telephone Number"},
    {Refusal::kInvalidFinanceChargeFlag, "Invalid Finance Charge Flag"},
    {Refusal::kInvalidBillingType, "Invalid Billing Type"},
    {Refusal::kInvalidCount, "Invalid Count"},
    {Refusal::kInvalidDate, "Invalid Date"},
    {Refusal::kAccountInUse, "Account In Use"},
    {Refusal::kAccountListed, "Account Already Listed"},
    {Refusal::kAccountHasEntries, "Account Has Entries"},
    {Refusal::kChargeInUse, "Charge In Use"},
    {Refusal::kCustomerHasEntries, "Customer Has Entries"},
    {Refusal::kBalanceNotZero, "Balance Not Zero"},
    {Refusal::kJournalDamaged, "Journal Damaged"},
    {Refusal::kDiskFull, "Disk Capacity Exceeded"},
};

// The leading 1 keeps zeros at the front of a number and tells the two lengths apart: 0001234
// becomes 10001234, with 8 digits, while a number with area code has 11. Both sizes are whole
// numbers a double holds exactly.
constexpr double kLocalTelephoneBase = 10000000;       // 1 and 7 digits
constexpr double kAreaCodeTelephoneBase = 10000000000;  // 1 and 10 digits
constexpr int kLocalDigits = 7;
constexpr int kAreaCodeDigits = 10;

bool is_billing_type(char letter) {
  return letter == billing_type::kNoPayment || letter == billing_type::kFixed ||
         letter == billing_type::kRepetitiveCharge || letter == billing_type::kVariable;
}

// The DOS error of a change of the copies: a full disk is the operator's
// to hear about, anything else ends the command.
Refusal write_outcome(int dos_error) {
  if (dos_error == dos::kDiskFull) return Refusal::kDiskFull;
  must(dos_error);
  return Refusal::kNone;
}

}  // namespace

// Searches the table from the top; a value without a row gives an empty text, never a null
// pointer.
const char* refusal_text(Refusal refusal) {
  for (const auto& entry : kRefusalTexts)
    if (entry.refusal == refusal) return entry.text;
  return "";
}

bool valid_key(int key) { return key >= item_rules::kLowestKey && key <= item_rules::kHighestKey; }

// Bounds the magnitude alone, so negative amounts and fractions of a cent pass. Callers with
// stricter needs test further, as check_charge does for a positive whole amount.
bool valid_amount(double cents) {
  return std::isfinite(cents) && std::fabs(cents) <= item_rules::kLargestAmount;
}

bool valid_counter(int count) { return count >= 0 && count <= item_rules::kLargestCounter; }

// Collects the digits and lets their count decide the form: "555-1234" gives 7 digits and
// 15551234, "512/555-1234" gives 10 digits and 15125551234. Where the separators stand is not
// checked, but they count towards the width, so "(512)555-1234" with its 13 characters is refused.
std::optional<double> telephone_number(std::string_view text) {
  if (static_cast<int>(text.size()) > item_rules::kTelephoneWidth) return std::nullopt;
  std::string digits;
  for (char c : text) {
    // The cast matters because isdigit is undefined for negative values, which a plain char above
    // 127 can have.
    if (std::isdigit(static_cast<unsigned char>(c)))
      digits.push_back(c);
    else if (c != ' ' && c != '-' && c != '/' && c != '(' && c != ')')
      return std::nullopt;
  }
  // No digits at all means no telephone, stored as 0, provided the text is empty or blank.
  // Separators alone, such as "-", are refused.
  if (digits.empty()) {
    if (text.find_first_not_of(' ') != std::string_view::npos) return std::nullopt;
    return 0.0;
  }
  double value = std::strtod(digits.c_str(), nullptr);
  if (digits.size() == kLocalDigits) return kLocalTelephoneBase + value;
  if (digits.size() == kAreaCodeDigits) return kAreaCodeTelephoneBase + value;
  return std::nullopt;
}

// Returns the first rule broken, so the order of the tests decides which message the operator
// sees. Without stored, as for a new customer, the exemptions for values already on file do not
// apply.
Refusal check_customer(const Customer& customer, const std::function<bool(int)>& charge_exists,
                       const Customer* stored) {
  using customer_layout::kAddressWidth;
  if (!valid_key(customer.number)) return Refusal::kInvalidCustomer;
  // Trailing blanks are dropped for this test, so a name of blanks counts as missing. The width
  // test below takes the name untrimmed, blanks included.
  if (rtrim(customer.name).empty()) return Refusal::kNameRequired;
  if (static_cast<int>(customer.name.size()) > kAddressWidth) return Refusal::kTextTooLong;
  for (const auto& line : customer.address)
    if (static_cast<int>(line.size()) > kAddressWidth) return Refusal::kTextTooLong;
  if (static_cast<int>(customer.category.size()) > item_rules::kCategoryWidth)
    return Refusal::kTextTooLong;
  if (customer.finance_charge != "Y" && customer.finance_charge != "N")
    return Refusal::kInvalidFinanceChargeFlag;
  char type = customer.billing_letter();
  // Another billing type passes when it equals the stored one, so a customer carrying it can still
  // have other fields changed.
  if (customer.billing.size() != 1 ||
      (!is_billing_type(type) && !(stored && customer.billing == stored->billing)))
    return Refusal::kInvalidBillingType;
  // For this billing type the payment field holds a charge code, not an amount. The comparison
  // with the truncated code refuses fractions: 12.5 gives code 12, and 12.5 differs from 12.
  if (type == billing_type::kRepetitiveCharge) {
    int code = static_cast<int>(customer.payment);
    if (customer.payment != code || !valid_key(code) || !charge_exists(code))
      return Refusal::kInvalidCharge;
  } else if (type == billing_type::kNoPayment) {
    if (customer.payment != 0) return Refusal::kInvalidAmount;
  } else if (!valid_amount(customer.payment) || customer.payment < 0) {
    // Reached for fixed and variable billing and for another type kept from the stored customer.
    // The payment may be 0 here but not negative.
    return Refusal::kInvalidAmount;
  }
  // Unlike the payment, these amounts may be negative; their magnitude alone is limited.
  for (double amount : customer.amounts)
    if (!valid_amount(amount)) return Refusal::kInvalidAmount;
  // The exemption goes slot by slot: a counter of -3 passes when the stored customer has -3 in the
  // same slot, but not when it is newly entered or has become -4.
  for (int slot = 0; slot < kCounterSlots; ++slot) {
    int count = customer.counters[slot];
    if (!valid_counter(count) && !(stored && count == stored->counters[slot]))
      return Refusal::kInvalidCount;
  }
  if (!is_stored_date(customer.last_date)) return Refusal::kInvalidDate;
  return Refusal::kNone;
}

// The account is tested by looking it up in the list, not by its range, so a number from 1 to 9999
// that is not listed is refused as well.
Refusal check_charge(const RepetitiveCharge& charge,
                     const std::function<bool(int)>& account_exists) {
  if (!valid_key(charge.code)) return Refusal::kInvalidCharge;
  if (rtrim(charge.description).empty()) return Refusal::kDescriptionRequired;
  if (static_cast<int>(charge.description.size()) > repetitive_charge_layout::kDescriptionWidth)
    return Refusal::kTextTooLong;
  if (!account_exists(charge.account)) return Refusal::kInvalidAccount;
  // A repetitive charge bills the customer: a positive amount of cents.
  if (!valid_amount(charge.amount) || charge.amount <= 0 ||
      charge.amount != std::floor(charge.amount))
    return Refusal::kInvalidAmount;
  return Refusal::kNone;
}

Refusal check_account(const GlAccount& account) {
  if (!valid_key(account.number)) return Refusal::kInvalidAccount;
  if (rtrim(account.name).empty()) return Refusal::kNameRequired;
  if (static_cast<int>(account.name.size()) > gl_account_layout::kNameWidth)
    return Refusal::kTextTooLong;
  return Refusal::kNone;
}

// Walks the journal item by item from record 1, each item's span leading to the next: an item at
// record 1 with a span of 3 is followed by one at record 4. When the walk stops early, the sets
// keep the names found so far, so a caller must look at readable before taking a missing name as
// proof of no use.
JournalUse journal_use(const JournalFile& journal, int last_record) {
  JournalUse use;
  int last = std::min(last_record, journal.records());
  // If the status file counts 10 records and the journal has 8, the 8 are still walked, but the
  // result is marked unreadable because names in the other two are unknown.
  if (last_record > journal.records()) use.readable = false;
  int record = 1;
  while (record <= last) {
    JournalItem item;
    // A span below 1 would keep the loop on the same record forever, so it ends the walk like a
    // read error.
    if (journal.read_item(record, item, last) != 0 || item.span < 1) {
      use.readable = false;
      break;
    }
    if (item.type == entry_type::kGeneralJournal) {
      use.accounts.insert(item.line.account);
      if (item.line.has_customer) use.customers.insert(item.line.customer);
    } else {
      if (item.entry.customer > 0) use.customers.insert(item.entry.customer);
      for (const auto& line : item.entry.distributions) use.accounts.insert(line.account);
    }
    record += item.span;
  }
  return use;
}

// ---- opening and saving ----

std::string CompanyBooks::file(CompanyFileKind kind) const {
  return company_file_name(drive_, code_, kind);
}

// The order matters: drive_ and code_ go first because file() builds every name from them, and the
// status is read before the journal because it gives the last journal record in use. The first
// error other than a missing preset or journal file is returned at once. The directory is not
// filled here.
int CompanyBooks::open(char drive, const std::string& code) {
  drive_ = drive;
  code_ = code;
  lists_changed_ = config_changed_ = presets_changed_ = false;
  if (int error = read_company_config(file(CompanyFileKind::kConfiguration), config_)) return error;
  if (int error = read_status(file(CompanyFileKind::kStatus), status_)) return error;
  int presets_error = read_preset_lists(file(CompanyFileKind::kPresetLists), presets_);
  if (presets_error == dos::kFileNotFound)
    presets_ = new_company_preset_lists();
  else if (presets_error)
    return presets_error;
  // units_waiting() measures the growth of these two files from their sizes on the disk, so sizes
  // left from books opened earlier must not remain.
  config_size_ = presets_size_ = 0;
  dos::size_of(file(CompanyFileKind::kConfiguration), config_size_);
  dos::size_of(file(CompanyFileKind::kPresetLists), presets_size_);

  std::vector<uint8_t> bytes;
  int journal_error = dos::read_bytes(file(CompanyFileKind::kJournal), bytes);
  // A missing journal is no error: the bytes stay empty and journal_use() decides, from the record
  // count in the status, whether that is consistent.
  if (journal_error && journal_error != dos::kFileNotFound) return journal_error;
  JournalFile journal;
  journal.load(std::move(bytes));
  journal_ = journal_use(journal, status_.item_int(status_item::kLastJournalRecord));

  if (int error = accounts_.open(file(CompanyFileKind::kGlAccounts))) return error;
  if (int error = charges_.open(file(CompanyFileKind::kRepetitiveCharges))) return error;
  return customers_.open(file(CompanyFileKind::kCustomers));
}

// The image is read with the list bounds of the status file, so open() must have succeeded before.
int CompanyBooks::load_directory_image() {
  return arbill::load_directory_image(file(CompanyFileKind::kDirectoryImage), status_.bounds,
                                      directory_);
}

// Does not call save(), and leaves the change flags and the configuration in memory as they are;
// the next open() replaces them.
void CompanyBooks::close() {
  accounts_.close();
  charges_.close();
  customers_.close();
}

std::vector<std::string> CompanyBooks::config_lines() const { return company_config_lines(config_); }

// Adds up the disk units by which the waiting changes enlarge the data files, the configuration
// and the preset lists. The two text files are measured as CRLF text, the form their size on the
// disk is compared with, and count only while their flags are set.
int64_t CompanyBooks::units_waiting() const {
  using dos::growth;
  int64_t units = accounts_.units_to_grow() + charges_.units_to_grow() + customers_.units_to_grow();
  if (config_changed_) units += growth(config_size_, dos::crlf_text(config_lines()).size());
  if (presets_changed_)
    units += growth(presets_size_, dos::crlf_text(preset_lines(presets_)).size());
  return units;
}

// A drive the installation does not describe has no limit to test, so nothing is refused there.
Refusal CompanyBooks::room_for(int64_t more_units) const {
  const DriveSpec* drive = dos::installation().drive(drive_);
  if (!drive) return Refusal::kNone;
  return dos::room_for(*drive, units_waiting() + more_units) == dos::kDiskFull ? Refusal::kDiskFull
                                                                                : Refusal::kNone;
}

// Takes the growth of this one item, since earlier additions are already in units_waiting(). With
// 10 records in the file, a customer at record 11 with a span of 2 is measured as growth from 10
// to 12 record lengths. The factors are widened before multiplying so the product is formed in 64
// bits.
Refusal CompanyBooks::room_to_append(int records_now, int record, int span, int length) const {
  uint64_t now = static_cast<uint64_t>(records_now) * static_cast<uint64_t>(length);
  uint64_t after = static_cast<uint64_t>(record + span - 1) * static_cast<uint64_t>(length);
  return room_for(dos::growth(now, after));
}

// The flag is set before the test because units_waiting() leaves the configuration out while it is
// clear. When the room is lacking the flag gets its former value back, but the edits in config_
// are not undone.
int CompanyBooks::save_config() {
  bool was = config_changed_;
  config_changed_ = true;
  if (room_for(0) == Refusal::kNone) return dos::kOk;
  config_changed_ = was;
  return dos::kDiskFull;
}

// Works as save_config() does: the flag has to be set first for the preset lists to count in the
// room test.
int CompanyBooks::save_presets() {
  bool was = presets_changed_;
  presets_changed_ = true;
  if (room_for(0) == Refusal::kNone) return dos::kOk;
  presets_changed_ = was;
  return dos::kDiskFull;
}

// The file copies are asked as well because changing an item in place leaves lists_changed_ clear,
// whereas a deletion sets that flag and touches no data file.
bool CompanyBooks::changed() const {
  return lists_changed_ || config_changed_ || presets_changed_ || accounts_.changed() ||
         charges_.changed() || customers_.changed();
}

// Gathers every changed file in one write and commits it once. The flags and sizes in memory move
// on after the commit has succeeded, so after an error the changes still count as waiting and
// save() can be called again.
int CompanyBooks::save() {
  if (!changed()) return dos::kOk;
  CompanyWrite write;
  accounts_.stage(write);
  charges_.stage(write);
  customers_.stage(write);
  if (config_changed_) write.replace_lines(file(CompanyFileKind::kConfiguration), config_lines());
  if (presets_changed_)
    write.replace_lines(file(CompanyFileKind::kPresetLists), preset_lines(presets_));
  // The new bounds go into a copy, so that status_ keeps those of the files on the disk if the
  // commit fails.
  CompanyStatus status = status_;
  if (lists_changed_) {
    // The image and the status must go out together, since the bounds in the status are needed to
    // read the image back.
    write.replace(file(CompanyFileKind::kDirectoryImage), directory_image_bytes(directory_));
    directory_.store_bounds(status);
    write.replace_lines(file(CompanyFileKind::kStatus), status_lines(status));
  }
  if (int error = write.commit()) return error;
  status_ = status;
  accounts_.committed();
  charges_.committed();
  customers_.committed();
  // These sizes become the base for later growth. They have to be taken before the flags are
  // cleared below, as the flags say which of the files were written.
  if (config_changed_) config_size_ = dos::crlf_text(config_lines()).size();
  if (presets_changed_) presets_size_ = dos::crlf_text(preset_lines(presets_)).size();
  lists_changed_ = config_changed_ = presets_changed_ = false;
  return dos::kOk;
}

// ---- reading items ----

GlAccount CompanyBooks::account_at(int position) const {
  GlAccount account;
  // The directory turns the position into a record number, so the position must lie in the list of
  // this item kind. A read error ends the command in must(), so callers need not test for one;
  // charge_at() and customer_at() work the same way.
  must(accounts_.read_at(directory_, position, account));
  return account;
}

RepetitiveCharge CompanyBooks::charge_at(int position) const {
  RepetitiveCharge charge;
  must(charges_.read_at(directory_, position, charge));
  return charge;
}

Customer CompanyBooks::customer_at(int position) const {
  Customer customer;
  must(customers_.read_at(directory_, position, customer));
  return customer;
}

bool CompanyBooks::configuration_account_ok(int number) const {
  if (number == 0) return true;
  // While the list is empty a number from 1 to 9999 is enough, so a company can be configured
  // before its accounts are entered. Zero is dealt with first because valid_key() would refuse it.
  if (directory_.list_size(directory_list::kGlAccounts) == 0) return valid_key(number);
  return has_account(number);
}

// ---- adding, changing, deleting ----

std::optional<int> CompanyBooks::next_record(int records_in_file, int span) {
  // The item's last record must fit too: after 32766 records an item of one record still gets
  // 32767, but a customer of two would reach 32768 and is refused. Records of deleted items are
  // not used again, as new ones go after the end of the file.
  int record = records_in_file + 1;
  if (record + span - 1 > item_rules::kLargestRecord) return std::nullopt;
  return record;
}

// Called last when adding, after the record is in the file copy, so no directory entry points at a
// record that was not written. It always succeeds, the room having been tested before. Positions a
// caller noted earlier may name other items after the insertion.
Refusal CompanyBooks::enter(int list, int key, int record, int* position) {
  int at = directory_.insert(list, key, record);
  lists_changed_ = true;
  if (position) *position = at;
  return Refusal::kNone;
}

// Removes the directory entry alone; the item's record stays in the data file, no longer reached
// through the list.
Refusal CompanyBooks::take_out(int position, Refusal refusal) {
  if (refusal != Refusal::kNone) return refusal;
  directory_.remove(position);
  lists_changed_ = true;
  return Refusal::kNone;
}

// Every refusal comes before the directory is touched, and the item is written before it is
// listed. add_charge() and add_customer() follow the same sequence, so a change to the order here
// concerns them as well.
Refusal CompanyBooks::add_account(const GlAccount& account, int* position) {
  if (Refusal refusal = check_account(account); refusal != Refusal::kNone) return refusal;
  if (has_account(account.number)) return Refusal::kAccountExists;
  if (!directory_has_room()) return Refusal::kDirectoryFull;
  std::optional<int> record = next_record(accounts_.records(), 1);
  if (!record) return Refusal::kFileFull;
  if (Refusal refusal = room_to_append(accounts_.records(), *record, 1, GlAccountFile::kRecordLength);
      refusal != Refusal::kNone)
    return refusal;
  // Just these three fields are taken from the caller. Totals and line numbers keep the initial
  // values of GlAccount, so a new account cannot bring in posted figures.
  GlAccount fresh;
  fresh.number = account.number;
  fresh.name = account.name;
  fresh.account_word = account.account_word;
  if (Refusal refusal = write_outcome(accounts_.write(*record, fresh)); refusal != Refusal::kNone)
    return refusal;
  return enter(directory_list::kGlAccounts, account.number, *record, position);
}

// Starts from the stored account and takes over the name alone, so the number, the totals and the
// posted line numbers survive whatever the caller passes.
Refusal CompanyBooks::change_account(int position, const GlAccount& account) {
  GlAccount stored = account_at(position);
  GlAccount changed = stored;
  changed.name = account.name;
  if (Refusal refusal = check_account(changed); refusal != Refusal::kNone) return refusal;
  return write_outcome(accounts_.write_at(directory_, position, changed));
}

Refusal CompanyBooks::delete_account(int position) {
  return take_out(position, account_deletion_refusal(position));
}

// The account must already be listed, so accounts have to be added before the charges that name
// them. In the same way a customer billed by a repetitive charge has to come after that charge.
Refusal CompanyBooks::add_charge(const RepetitiveCharge& charge, int* position) {
  auto account_exists = [this](int number) { return has_account(number); };
  if (Refusal refusal = check_charge(charge, account_exists); refusal != Refusal::kNone)
    return refusal;
  if (has_charge(charge.code)) return Refusal::kChargeExists;
  if (!directory_has_room()) return Refusal::kDirectoryFull;
  std::optional<int> record = next_record(charges_.records(), 1);
  if (!record) return Refusal::kFileFull;
  if (Refusal refusal =
          room_to_append(charges_.records(), *record, 1, RepetitiveChargeFile::kRecordLength);
      refusal != Refusal::kNone)
    return refusal;
  RepetitiveCharge fresh;
  fresh.code = charge.code;
  fresh.account = charge.account;
  fresh.amount = charge.amount;
  fresh.description = charge.description;
  fresh.last_word = charge.last_word;
  if (Refusal refusal = write_outcome(charges_.write(*record, fresh)); refusal != Refusal::kNone)
    return refusal;
  return enter(directory_list::kRepetitiveCharges, charge.code, *record, position);
}

// The code and last_word stay as stored. The rules are applied to the merged item, so a wrong code
// in the argument has no effect.
Refusal CompanyBooks::change_charge(int position, const RepetitiveCharge& charge) {
  RepetitiveCharge changed = charge_at(position);
  changed.account = charge.account;
  changed.amount = charge.amount;
  changed.description = charge.description;
  auto account_exists = [this](int number) { return has_account(number); };
  if (Refusal refusal = check_charge(changed, account_exists); refusal != Refusal::kNone)
    return refusal;
  return write_outcome(charges_.write(directory_.record(position), changed));
}

Refusal CompanyBooks::delete_charge(int position) {
  return take_out(position, charge_deletion_refusal(position));
}

Refusal CompanyBooks::add_customer(const Customer& customer, int* position) {
  auto charge_exists = [this](int code) { return has_charge(code); };
  if (Refusal refusal = check_customer(customer, charge_exists); refusal != Refusal::kNone)
    return refusal;
  if (has_customer(customer.number)) return Refusal::kCustomerExists;
  if (!directory_has_room()) return Refusal::kDirectoryFull;
  // A customer takes two records: with 10 in the file it gets 11 and 12, and the directory holds
  // 11.
  std::optional<int> record = next_record(customers_.records(), 2);
  if (!record) return Refusal::kFileFull;
  if (Refusal refusal =
          room_to_append(customers_.records(), *record, 2, customer_layout::kRecordLength);
      refusal != Refusal::kNone)
    return refusal;
  // Here the whole item is copied and the fields owned by posting are then cleared, the reverse of
  // add_account(). The other amounts stay as given, which is how opening balances get in.
  Customer fresh = customer;
  fresh.records = CustomerRecords{};
  fresh.chain_head = 0;
  fresh.chain_tail = 0;
  fresh.counters[counter_slot::kChainEntries] = 0;
  fresh.amounts[amount_slot::kPeriodCredits] = 0;
  fresh.amounts[amount_slot::kPeriodCharges] = 0;
  if (Refusal refusal = write_outcome(customers_.write(*record, fresh, true));
      refusal != Refusal::kNone)
    return refusal;
  return enter(directory_list::kCustomers, customer.number, *record, position);
}

// Starts from the caller's item, unlike change_account(), so each field that posting owns has to
// be copied back from the stored customer. A new field of that kind must be added to these lines
// or an edit would overwrite it.
Refusal CompanyBooks::change_customer(int position, const Customer& customer) {
  Customer stored = customer_at(position);
  Customer changed = customer;
  // What the ledger posting owns stays as posted.
  changed.number = stored.number;
  changed.records = stored.records;
  changed.chain_head = stored.chain_head;
  changed.chain_tail = stored.chain_tail;
  changed.counters[counter_slot::kChainEntries] = stored.counters[counter_slot::kChainEntries];
  changed.amounts[amount_slot::kPeriodCredits] = stored.amounts[amount_slot::kPeriodCredits];
  changed.amounts[amount_slot::kPeriodCharges] = stored.amounts[amount_slot::kPeriodCharges];
  // Once there are entries, or the journal cannot be read, the aged and unaged amounts are put
  // back silently: the change is accepted, but new values for them are ignored.
  if (customer_has_entries(stored))
    for (int slot : {amount_slot::kAged0, amount_slot::kAged1, amount_slot::kAged2,
                     amount_slot::kAged3, amount_slot::kUnaged})
      changed.amounts[slot] = stored.amounts[slot];
  auto charge_exists = [this](int code) { return has_charge(code); };
  // The stored customer is passed along so that an unusual billing type or a negative counter
  // already on file does not block the edit.
  if (Refusal refusal = check_customer(changed, charge_exists, &stored); refusal != Refusal::kNone)
    return refusal;
  return write_outcome(customers_.write_at(directory_, position, changed));
}

Refusal CompanyBooks::delete_customer(int position) {
  return take_out(position, customer_deletion_refusal(position));
}

// ---- what refuses a deletion ----

bool CompanyBooks::account_named_by_configuration(int number) const {
  for (int item : {config_number::kReceivables, config_number::kCash,
                   config_number::kFinanceCharge})
    if (config_.numbers[item] == number) return true;
  return false;
}

// Reads each charge in the list, since the directory holds keys and record numbers but not the
// account a charge names.
bool CompanyBooks::account_named_by_charge(int number) const {
  int list = directory_list::kRepetitiveCharges;
  for (int p = directory_.list_begin(list); p < directory_.list_end(list); ++p)
    if (charge_at(p).account == number) return true;
  return false;
}

bool CompanyBooks::account_named_by_presets(int number) const {
  for (int list : {preset_list::kInvoices, preset_list::kReceipts})
    for (int account : presets_.preset_accounts(list))
      if (account == number) return true;
  return false;
}

bool CompanyBooks::charge_named_by_customer(int code) const {
  int list = directory_list::kCustomers;
  for (int p = directory_.list_begin(list); p < directory_.list_end(list); ++p) {
    Customer customer = customer_at(p);
    // The billing type has to be tested first because the payment field means a code for this type
    // alone. A fixed payment of 12 cents does not make the customer a user of charge 12.
    if (customer.billing_letter() == billing_type::kRepetitiveCharge &&
        customer.charge_code() == code)
      return true;
  }
  return false;
}

// Uses by the configuration, the charges and the preset lists are tested first and are reported
// even when the journal is damaged.
Refusal CompanyBooks::account_deletion_refusal(int position) const {
  GlAccount account = account_at(position);
  int number = directory_.key(position);
  if (account_named_by_configuration(number) || account_named_by_charge(number) ||
      account_named_by_presets(number))
    return Refusal::kAccountInUse;
  // With a journal that could not be walked to its end the set of accounts may be incomplete, so a
  // number missing from it proves nothing and the deletion is refused.
  if (!journal_.readable) return Refusal::kJournalDamaged;
  // Posted general-journal lines, period totals or entries still to be
  // posted all need the account in the list.
  if (account.first_line != 0 || account.last_line != 0 || account.invoice_total != 0 ||
      account.receipts_total != 0 || journal_.accounts.count(number))
    return Refusal::kAccountHasEntries;
  return Refusal::kNone;
}

Refusal CompanyBooks::charge_deletion_refusal(int position) const {
  if (charge_named_by_customer(directory_.key(position))) return Refusal::kChargeInUse;
  return Refusal::kNone;
}

// An unreadable journal counts as having entries, the cautious answer, since some of the
// customer's may not have been found. change_customer() then keeps the balances, and
// customer_deletion_refusal() tests for the damage itself.
bool CompanyBooks::customer_has_entries(const Customer& customer) const {
  return !journal_.readable || customer.chain_head != 0 || customer.chain_tail != 0 ||
         customer.counters[counter_slot::kChainEntries] != 0 ||
         customer.amounts[amount_slot::kPeriodCredits] != 0 ||
         customer.amounts[amount_slot::kPeriodCharges] != 0 ||
         journal_.customers.count(customer.number) != 0;
}

Refusal CompanyBooks::customer_deletion_refusal(int position) const {
  Customer customer = customer_at(position);
  // Must come before customer_has_entries(), which is also true for a damaged journal and would
  // give the operator the wrong reason.
  if (!journal_.readable) return Refusal::kJournalDamaged;
  if (customer_has_entries(customer)) return Refusal::kCustomerHasEntries;
  // A customer without entries can still owe an opening balance, so the balance is tested
  // separately.
  if (customer.balance() != 0) return Refusal::kBalanceNotZero;
  return Refusal::kNone;
}

}  // namespace arbill
