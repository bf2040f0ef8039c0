// 02CLOS, the end-of-period program (command 41): it closes the period of
// the signed-in company and builds the next period's files. The work is done
// in work files on a processing drive the operator chooses; only when every
// customer is done are the company's files switched to the new period, all
// in one company write. Any attempt that fails starts again from the
// company's files as they are on the data drive.
#pragma once

#include <string>
#include <string_view>

#include "close/new_period.hpp"
#include "program.hpp"

namespace arbill::close {

constexpr std::string_view kTitle = " A/R - Process End-of-Period ";

// The messages of the program.
namespace message {
constexpr std::string_view kInvalidDrive = "Invalid Drive";
constexpr std::string_view kDiskFull = "Disk Capacity Exceeded";
constexpr std::string_view kDiskWriteProtected = "Disk Write Protected";
constexpr std::string_view kProcessingDiskFull = "Processing Disk Capacity Exceeded";
constexpr std::string_view kProcessingDiskWriteProtected = "Processing Disk Write Protected";
constexpr std::string_view kTooManyTransactions = "Too Many Transactions for Customer";
std::string drive_not_in_system(char drive);  // "Drive X Not in System"
std::string drive_error(char drive);          // "Error Condition in Drive X"
std::string data_disk_missing(char drive);    // "Data Disk Must Be In Drive X"
}  // namespace message

// The program's state across attempts.
struct EndOfPeriod {
  explicit EndOfPeriod(Program& program) : program(program) {}
  Program& program;
  CompanyConfig config;
  int as_of = 0;        // the as-of date as stored
  char processing = 0;  // the processing drive chosen last
  bool clear_year_to_date = false;
};

// What a screen or stage leads to.
enum class Next { kStartScreen, kGoOn, kEnd };

// The start screen and the processing-drive choice: kGoOn with the drive
// in state.processing, or kEnd when the operator ends the command.
Next choose_processing_drive(EndOfPeriod& state);
// The disk prompt and the write test of a diskette drive other than the
// data drive.
Next check_processing_disk(EndOfPeriod& state);
// The caution at the fiscal year-end month; sets state.clear_year_to_date.
Next ask_fiscal_year_end(EndOfPeriod& state);
// The company configuration must be on the data drive.
Next check_data_disk(EndOfPeriod& state);
// Reads the company, builds the new period, writes the work files and
// switches them in.
Next process(EndOfPeriod& state);

// ---- the work files on the processing drive ----

enum class Stage { kAccounts = 1, kCharges, kJournal, kCustomers };
constexpr int kStages = 4;

// The work file of a stage: "A-" + code + ".LT", ".RLT"; "AR" + code + ".J",
// ".CL", on the processing drive.
std::string work_file(char drive, const std::string& code, Stage stage);

struct WorkFilesWritten {
  int error = 0;  // the DOS error that stopped the writing, 0 when all are down
  int stages_reached = 0;
};
// Writes the four work files in stage order, each completely and durably.
WorkFilesWritten write_work_files(char drive, const std::string& code, const NewPeriod& period);
// Deletes the work files of the stages reached, the last stage first; a
// failure stops the deleting (a file that is not there is no failure).
void delete_work_files(char drive, const std::string& code, int stages_reached);

// Switches the company to the new period in one company write: status,
// directory image, customer file, journal, G/L and repetitive charge files
// and the invoice index, with the work files removed. 0, or the DOS error,
// with every file as it was.
int replace_company_files(const EndOfPeriod& state, const NewPeriod& period);

// The end of the command: the program disk prompt until the system
// configuration can be opened, and the hand-off to the queue runner.
[[noreturn]] void finish(EndOfPeriod& state);

// The whole command.
void run_end_of_period(Program& program);

}  // namespace arbill::close
