// The books the edit-accounts program and the import keep: a company's
// configuration, status, directory, preset lists and the three data files
// behind the lists (G/L accounts, repetitive charges, customers), with the
// rules every item keeps and what refuses a deletion.
//
// Everything is held in memory while the books are open: items are added
// and changed in copies of their data files, and save() writes whatever
// changed (the data files, the configuration, the preset lists, the
// directory image and the status file) as one company write, the last step
// of a run. A run that ends early changes nothing. A change that would make
// the files outgrow the drive is refused when it is made, as it would have
// been had it gone to the disk at once.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "config/company_config.hpp"
#include "files/company_files.hpp"
#include "files/customer_file.hpp"
#include "files/directory.hpp"
#include "files/gl_account_file.hpp"
#include "files/journal_file.hpp"
#include "files/preset_lists.hpp"
#include "files/repetitive_charge_file.hpp"
#include "files/status_file.hpp"

namespace arbill {

// Limits of the items of the three lists.
namespace item_rules {
constexpr int kLowestKey = 1;
constexpr int kHighestKey = 9999;
constexpr int kLargestRecord = 32767;  // a directory entry's record number is an int16
constexpr double kLargestAmount = 100000000000.0;
constexpr int kLargestCounter = 32767;
constexpr int kCompanyNameWidth = 40;
constexpr int kHeadingLineWidth = 40;
constexpr int kPasswordWidth = 6;
constexpr int kCategoryWidth = 2;
constexpr int kRateLimit = 10000;  // hundredths of a percent: 100.00 %
constexpr int kLongestInterval = 99;
// A telephone number is typed in the room of its widest shown form,
// "512/555-1234", on the screen and in an import alike.
constexpr int kTelephoneWidth = 12;
}  // namespace item_rules

// Why an item or a change of one is refused; each has its message.
enum class Refusal {
  kNone,
  kInvalidAccount,
  kInvalidCharge,
  kInvalidCustomer,
  kAccountExists,
  kChargeExists,
  kCustomerExists,
  kDirectoryFull,
  kFileFull,
  kNameRequired,
  kDescriptionRequired,
  kTextTooLong,
  kInvalidAmount,
  kInvalidTelephone,
  kInvalidFinanceChargeFlag,
  kInvalidBillingType,
  kInvalidCount,
  kInvalidDate,
  kAccountInUse,
  kAccountListed,
  kAccountHasEntries,
  kChargeInUse,
  kCustomerHasEntries,
  kBalanceNotZero,
  kJournalDamaged,
  kDiskFull,
};

// "Invalid Account Number", "Directory Full", "Account In Use", ...
const char* refusal_text(Refusal refusal);

bool valid_key(int key);
bool valid_amount(double cents);  // magnitude at most 100000000000 cents
bool valid_counter(int count);    // 0 .. 32767

// The telephone number as stored, 1 followed by its 7 or 10 digits, from a
// text of at most 12 characters such as "555-1234" or "512/555-1234"
// (blanks, "-", "/", "(" and ")" may stand between the digits); 0 for an
// empty text, nullopt otherwise.
std::optional<double> telephone_number(std::string_view text);

// A customer's fields against the rules; charge_exists says whether a
// repetitive charge code is in the list (a billing type "P" customer needs
// one). What other programs carry as they are is refused unless stored,
// the customer as it was, holds it already: a billing type other than A,
// F, P and V, a negative counter.
Refusal check_customer(const Customer& customer, const std::function<bool(int)>& charge_exists,
                       const Customer* stored = nullptr);
Refusal check_charge(const RepetitiveCharge& charge,
                     const std::function<bool(int)>& account_exists);
Refusal check_account(const GlAccount& account);

// What the journal names: the customers of entries and general-journal lines
// and the accounts of distributions and lines, posted or not. readable is
// false when the journal cannot be walked to its last record in use.
struct JournalUse {
  bool readable = true;
  std::set<int> customers;
  std::set<int> accounts;
};
JournalUse journal_use(const JournalFile& journal, int last_record);

class CompanyBooks {
 public:
  // Reads the configuration, the status file, the preset lists (a new
  // company's lists when the file is missing) and what the journal names,
  // and opens the three data files. The directory then comes from the image
  // file (load_directory_image) or from the caller (set_directory).
  int open(char drive, const std::string& code);
  int load_directory_image();
  void set_directory(const Directory& directory) { directory_ = directory; }
  // Entries the directory may hold (session bytes 260-261 in a session).
  void set_capacity(int capacity) { capacity_ = capacity; }
  int capacity() const { return capacity_; }
  void close();

  char drive() const { return drive_; }
  const std::string& code() const { return code_; }
  std::string file(CompanyFileKind kind) const;

  CompanyConfig& config() { return config_; }
  const CompanyConfig& config() const { return config_; }
  PresetLists& presets() { return presets_; }
  const PresetLists& presets() const { return presets_; }
  const CompanyStatus& status() const { return status_; }
  const Directory& directory() const { return directory_; }
  const JournalUse& journal() const { return journal_; }

  bool has_account(int number) const { return directory_.find_account(number) != 0; }
  bool has_charge(int code) const { return directory_.find_charge(code) != 0; }
  bool has_customer(int number) const { return directory_.find_customer(number) != 0; }
  // An account the configuration names must be in the G/L list once the
  // list holds any; 0 names none.
  bool configuration_account_ok(int number) const;

  GlAccount account_at(int position) const;
  RepetitiveCharge charge_at(int position) const;
  Customer customer_at(int position) const;

  // Adding appends the item's records and enters it in its list in key
  // order; position is then its directory position. Changing rewrites the
  // item at its position in place (its key stays).
  Refusal add_account(const GlAccount& account, int* position = nullptr);
  Refusal change_account(int position, const GlAccount& account);
  Refusal delete_account(int position);
  Refusal add_charge(const RepetitiveCharge& charge, int* position = nullptr);
  Refusal change_charge(int position, const RepetitiveCharge& charge);
  Refusal delete_charge(int position);
  // A new customer's chain head, tail, chain count and period totals are 0.
  Refusal add_customer(const Customer& customer, int* position = nullptr);
  Refusal change_customer(int position, const Customer& customer);
  Refusal delete_customer(int position);

  // Why the item at the position may not be deleted; kNone when it may.
  Refusal account_deletion_refusal(int position) const;
  Refusal charge_deletion_refusal(int position) const;
  Refusal customer_deletion_refusal(int position) const;
  // Has the customer entries, posted or waiting to be posted? Its opening
  // balances are then no longer the operator's to set.
  bool customer_has_entries(const Customer& customer) const;

  // Room for more entries in the directory, and for more records in a file.
  bool directory_has_room(int more = 1) const { return directory_.has_room(capacity_, more); }

  // The configuration and the preset lists as they are now go with the
  // next save(); kDiskFull (and they do not) when the drive would not hold
  // them with everything else that waits.
  int save_config();
  int save_presets();
  // Did a list change since the books were opened or last saved?
  bool lists_changed() const { return lists_changed_; }
  // Is there anything for save() to write?
  bool changed() const;
  // Writes what changed in one company write, the directory image and the
  // status file with the new bounds among it when a list changed; kOk, or
  // the DOS error with every file as it was.
  int save();

 private:
  // Where the next item of a file goes: after its last record, when the
  // span records of the item still have numbers a directory entry can hold.
  static std::optional<int> next_record(int records_in_file, int span);
  Refusal enter(int list, int key, int record, int* position);
  // The item at the position leaves its list, unless refusal says why not.
  Refusal take_out(int position, Refusal refusal);
  bool account_named_by_configuration(int number) const;
  bool account_named_by_charge(int number) const;
  bool account_named_by_presets(int number) const;
  bool charge_named_by_customer(int code) const;
  // kDiskFull when the drive would not hold the books, once saved, with
  // more_units besides.
  Refusal room_for(int64_t more_units) const;
  // Room for span records of length bytes from record on, in a file of
  // records_now records.
  Refusal room_to_append(int records_now, int record, int span, int length) const;
  int64_t units_waiting() const;
  std::vector<std::string> config_lines() const;

  char drive_ = 'C';
  std::string code_;
  CompanyConfig config_;
  CompanyStatus status_;
  Directory directory_;
  PresetLists presets_;
  JournalUse journal_;
  GlAccountFile accounts_;
  RepetitiveChargeFile charges_;
  CustomerFile customers_;
  int capacity_ = 4230;
  bool lists_changed_ = false;
  bool config_changed_ = false;
  bool presets_changed_ = false;
  uint64_t config_size_ = 0;   // the configuration file's bytes on the disk
  uint64_t presets_size_ = 0;  // the preset lists file's bytes on the disk
};

}  // namespace arbill
