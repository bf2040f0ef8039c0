// Command 51, Transfer to G/A: the period's receivables activity goes to
// the general-accounting package's company as journal entries, one line per
// receivables G/L account whose net amount for the period is not zero,
// thirteen lines to an entry and a balancing line on account 9999 when an
// entry's lines do not sum to zero. This header holds the steps the
// command is made of: its screens, and the entries it builds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/ga_journal.hpp"
#include "files/ga_status.hpp"
#include "posting.hpp"

namespace arbill::posting {

namespace transfer_message {
constexpr std::string_view kNotConfigured = "Not Configured for Transfer";
constexpr std::string_view kInvalidDrive = "Invalid Drive";
constexpr std::string_view kInvalidCode = "Invalid Company Code";
constexpr std::string_view kGaNotConfigured = "G/A Company Not Configured";
constexpr std::string_view kMissingAccount = "Missing G/A Account ";
constexpr std::string_view kGaDiskFull = "G/A Data Disk Capacity Exceeded";
constexpr std::string_view kGaWriteProtected = "G/A Data Disk Write Protected";
constexpr std::string_view kGaNotReady = "G/A Data Disk Not Ready";
constexpr std::string_view kIncorrectProgramDisk = "Incorrect Program Disk";
std::string drive_not_in_system(char drive);
std::string ga_data_not_found(const std::string& code, char drive);
std::string error_in_drive(char drive);
}  // namespace transfer_message

// ---- the entries ----

// The package's counters are single-precision numbers: whole numbers are
// exact up to this one.
constexpr double kMostGaCount = 16777215;

// Are the counters of the general-accounting status the transfer adds to
// (items 2, 7, 8 and 9) whole numbers it can count on from?
bool ga_counters_in_range(const GaStatus& status);

// The entries, built account by account as the directory lists them, and
// the general-accounting status items they change: 2 and 9 count the
// entries, 8 their lines, 7 the last record in use; 6 becomes 1.
class TransferJournal {
 public:
  // The entries go after the status's last journal record in use, dated
  // with the stored date given.
  TransferJournal(GaStatus& status, double date);

  // One receivables account's net amount, rounded to whole cents; an
  // amount of 0 makes no line.
  void add_account(int account, double net);
  // The last entry, when it holds lines.
  void finish();

  // Where the records go in the journal file, and the records.
  uint64_t offset() const { return offset_; }
  const std::vector<uint8_t>& records() const { return records_; }
  int entries() const { return entries_; }
  int lines() const { return lines_written_; }

 private:
  void write_entry();

  GaStatus& status_;
  double date_;
  uint64_t offset_;
  std::vector<GaJournalLine> lines_;
  double total_ = 0;
  std::vector<uint8_t> records_;
  int entries_ = 0;
  int lines_written_ = 0;
};

// ---- the screens ----

// The general-accounting company chosen: its data drive and company code.
struct GaCompany {
  char drive = 0;
  std::string code;
};

// The cautions; each is passed with GO and ends the command with F1.
enum class TransferCaution { kTransferredAlready, kRepetitiveCharges, kFinanceCharges };
bool caution_passed(Program& program, TransferCaution caution);

// The choice of the general-accounting company, starting from the values
// given; false when the operator ends the command.
bool choose_ga_company(Program& program, GaCompany& company);
// The request to put the general-accounting data disk into its drive;
// false when the operator ends the command.
bool ga_disk_inserted(Program& program, char drive);
// The account that general accounting does not have; waits for a key.
void show_missing_account(Program& program, int account);
void show_ga_disk_full(Program& program);
// Asks for the program disk back in its drive until it is there.
void ask_for_program_disk(Program& program, char drive);

// Only F1 is active while the command runs.
void use_cancel_key_only(Ui& ui);

}  // namespace arbill::posting
