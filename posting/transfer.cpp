// Command 51, Transfer to G/A. The period's receivables activity becomes
// journal entries of the general-accounting company, and the period is
// marked as transferred. Nothing is written until every receivables
// account is known to general accounting; then the entries, the general-
// accounting status and the receivables status go to the disks together,
// so that either both companies have the transfer or neither has.
#include "transfer.hpp"

#include "commit/company_write.hpp"
#include "company_lock.hpp"
#include "disk_check.hpp"
#include "dos_files.hpp"
#include "files/company_files.hpp"
#include "files/ga_config.hpp"
#include "files/ga_directory.hpp"
#include "files/ga_files.hpp"
#include "general_ledger_books.hpp"
#include "help.hpp"
#include "outcome.hpp"
#include "system_values.hpp"

namespace arbill::posting {

namespace {

constexpr std::string_view kTitle = "A/R - Transfer Accounts To G/A";
constexpr std::string_view kGaTitleWord = "General Accounting";

// ---- the checks ----

// The period must be posted; the cautions let the operator go on with GO.
bool transfer_checks_pass(Program& program, const Company& company) {
  Ui& ui = program.ui();
  const CompanyStatus& status = company.status;
  const CompanyConfig& config = company.config;
  if (config.numbers[config_number::kTransfer] == 0) {
    ui.message(transfer_message::kNotConfigured, advice::kConfigureTransfer);
    return false;
  }
  if (company.directory.list_size(directory_list::kCustomers) <= 0) {
    ui.message(message::kNoCustomers, advice::kAddCustomers);
    return false;
  }
  if (status.item_int(status_item::kTransferFlag) != 0 &&
      !caution_passed(program, TransferCaution::kTransferredAlready))
    return false;
  if (company.directory.list_size(directory_list::kRepetitiveCharges) > 0 &&
      !posted_this_period(status, posting_flag::kRepetitiveCharges) &&
      !caution_passed(program, TransferCaution::kRepetitiveCharges))
    return false;
  if (config.numbers[config_number::kFinanceCharge] > 0 &&
      !posted_this_period(status, posting_flag::kFinanceCharges) &&
      !caution_passed(program, TransferCaution::kFinanceCharges))
    return false;
  if (status.item_int(status_item::kJournalState) != journal_state::kPosted) {
    ui.message(message::kLedgerNotPosted, advice::kPostLedgerFirst);
    return false;
  }
  return true;
}

// ---- the general-accounting company's disk ----

char program_drive(const Session& session) {
  return static_cast<char>(session.sys(layout::sys::kProgramDrive));
}

// The scratch file is made new, so that a file of that name that is on the
// disk already is left as it is; the commit itself tells then whether the
// disk takes the entries.
int write_test(char drive) { return dos::write_test(std::string(1, drive) + ":XYZZYX.ABC"); }

// What keeps a file from being made on the general-accounting disk.
void show_write_test_failure(Ui& ui, int error) {
  switch (error) {
    case dos::kDiskFull:
      ui.message(transfer_message::kGaDiskFull);
      break;
    case dos::kWriteProtected:
      ui.message(transfer_message::kGaWriteProtected);
      break;
    default:
      ui.message(transfer_message::kGaNotReady);
      break;
  }
}

enum class DiskResult { kReady, kChooseAgain, kEnded };

// program_disk_out is set once the operator has taken the program disk out
// of its drive for the general-accounting disk.
DiskResult get_ga_disk(Program& program, const GaCompany& company, bool& program_disk_out) {
  Session& session = program.session();
  bool fixed_disk = session.drive_kind(company.drive) == drive_kind::kFixedDisk;
  if (!fixed_disk && company.drive != session.data_drive()) {
    if (!ga_disk_inserted(program, company.drive)) return DiskResult::kEnded;
    if (company.drive == program_drive(session)) program_disk_out = true;
  }
  // A write cut off there that cannot be finished yet names the drive to
  // bring back.
  if (!no_unfinished_write(program.ui(), company.drive, true)) return DiskResult::kChooseAgain;
  if (!fixed_disk) {
    if (int error = write_test(company.drive)) {
      show_write_test_failure(program.ui(), error);
      return DiskResult::kChooseAgain;
    }
  }
  int there = dos::exists(ga_file_name(company.drive, company.code, GaFileKind::kStatus));
  if (there != dos::kOk) {
    program.ui().message(there == dos::kNotAPlainFile
                             ? not_a_plain_file_message()
                             : transfer_message::ga_data_not_found(company.code, company.drive));
    return DiskResult::kChooseAgain;
  }
  return DiskResult::kReady;
}

// False when the operator ends the command.
bool choose_ga_data(Program& program, GaCompany& company, bool& program_disk_out) {
  Session& session = program.session();
  company.drive = program_drive(session);
  company.code = session.company_code();
  for (;;) {
    draw_heading(program, kTitle);
    use_cancel_key_only(program.ui());
    if (!choose_ga_company(program, company)) return false;
    switch (get_ga_disk(program, company, program_disk_out)) {
      case DiskResult::kReady:
        return true;
      case DiskResult::kEnded:
        return false;
      case DiskResult::kChooseAgain:
        break;
    }
  }
}

// The general-accounting company's lock, taken as the receivables
// company's is and removed at the end of the command, however it ends: its
// lock file where the installation makes lock files, and the holder's
// flock, which goes with this program should it be stopped, so that a lock
// file a stopped transfer left is known as one.
class GaLock {
 public:
  explicit GaLock(const GaCompany& company)
      : name_(ga_file_name(company.drive, company.code, GaFileKind::kLock)) {}
  GaLock(const GaLock&) = delete;
  GaLock& operator=(const GaLock&) = delete;
  ~GaLock() { release(); }

  bool take(Program& program, const GaCompany& company) {
    Ui& ui = program.ui();
    LockToTake lock{name_,
                    company.code,
                    std::string(kGaTitleWord),
                    lock_conditions_hold(program.session()),
                    Keeper::kThisProcess,
                    true,
                    [&program] { draw_heading(program, kTitle); },
                    [&ui](int error) { show_write_test_failure(ui, error); }};
    held_ = take_lock(ui, lock) == LockResult::kHeld;
    return held_;
  }
  void release() {
    if (held_) release_lock(name_);
    held_ = false;
  }

 private:
  std::string name_;
  bool held_ = false;
};

// ---- reading general accounting ----

struct GaData {
  GaStatus status;
  GaAccountList accounts;
  GaConfig config;
};

void read_ga_data(const GaCompany& company, GaData& data) {
  auto name = [&](GaFileKind kind) { return ga_file_name(company.drive, company.code, kind); };
  must(read_ga_status(name(GaFileKind::kStatus), data.status));
  must(read_ga_accounts(name(GaFileKind::kDirectoryImage), data.status.bounds(), data.accounts));
  must(read_ga_config(name(GaFileKind::kConfiguration), data.config));
  if (!ga_counters_in_range(data.status)) terminal_error(error_code::kDamagedFile);
}

// Every receivables account must be there; each one missing is shown.
bool accounts_in_ga(Program& program, const Directory& directory, const GaAccountList& accounts) {
  bool all_there = true;
  int end = directory.list_end(directory_list::kGlAccounts);
  for (int p = directory.list_begin(directory_list::kGlAccounts); p < end; ++p) {
    if (accounts.holds(directory.key(p))) continue;
    show_missing_account(program, directory.key(p));
    all_there = false;
  }
  return all_there;
}

// ---- the transfer ----

// The net amounts of the receivables accounts, in directory order.
void build_entries(Program& program, const Company& company, TransferJournal& entries) {
  GeneralLedgerBooks books;
  books.read(program.session());
  const Directory& directory = company.directory;
  int end = directory.list_end(directory_list::kGlAccounts);
  for (int p = directory.list_begin(directory_list::kGlAccounts); p < end; ++p)
    entries.add_account(directory.key(p),
                        account_net_amount(company.config, company.status, books.journal,
                                           books.account_at(directory, p)));
  entries.finish();
}

// False when the general-accounting disk is full; nothing was written then.
bool transfer_written(Program& program, Company& company, const GaCompany& ga, GaData& data) {
  Session& session = program.session();
  double date = as_of_date(session).value_or(0);
  TransferJournal entries(data.status, date);
  build_entries(program, company, entries);
  if (!ga_counters_in_range(data.status)) terminal_error(error_code::kDamagedFile);

  // The period is marked as transferred in the same write that carries
  // the entries: the two companies change together or not at all.
  company.status.set_item(status_item::kTransferFlag, 1);
  CompanyWrite write;
  if (entries.entries() > 0) {
    write.write_at(ga_file_name(ga.drive, ga.code, GaFileKind::kJournal), entries.offset(),
                   entries.records());
    write.replace_lines(ga_file_name(ga.drive, ga.code, GaFileKind::kStatus), data.status.lines());
  }
  write.replace_lines(
      company_file_name(session.data_drive(), session.company_code(), CompanyFileKind::kStatus),
      status_lines(company.status));
  int error = write.commit();
  if (error == dos::kDiskFull) return false;
  must(error);
  record_outcome("Transfer to G/A: " + counted(entries.lines(), "line", "lines") + " to " +
                 ga.code);
  return true;
}

// Under the general-accounting company's lock: its files read, the
// accounts checked, the transfer written.
void transfer_into(Program& program, Company& company, const GaCompany& ga) {
  GaLock lock(ga);
  if (!lock.take(program, ga)) return;
  Ui& ui = program.ui();
  draw_heading(program, kTitle);
  use_cancel_key_only(ui);
  ui.wait_notice(ui.message_row());

  GaData data;
  read_ga_data(ga, data);
  if (!data.config.configured()) {
    ui.message(transfer_message::kGaNotConfigured);
    return;
  }
  if (!accounts_in_ga(program, company.directory, data.accounts)) return;
  if (!transfer_written(program, company, ga, data)) show_ga_disk_full(program);
}

}  // namespace

void transfer_to_ga(Program& program, Company& company) {
  use_cancel_key_only(program.ui());
  if (!transfer_checks_pass(program, company)) return;
  GaCompany ga;
  bool program_disk_out = false;
  if (choose_ga_data(program, ga, program_disk_out)) transfer_into(program, company, ga);
  // However the command ended, the programs must be back in their drive
  // for the hand-off.
  if (program_disk_out) ask_for_program_disk(program, program_drive(program.session()));
}

}  // namespace arbill::posting
