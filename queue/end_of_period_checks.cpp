// The checks made before end-of-period processing starts. A period whose
// journal entries are not all posted, or a company without customers,
// cannot be closed. Repetitive charges not entered, finance charges not
// posted and a period not transferred to general accounting only warn:
// the operator goes on by typing GO, or ends the queue with function key 1.
// The checks read the configuration and the status file afresh and change
// no company file.
#include <string_view>
#include <vector>

#include "config/company_config.hpp"
#include "files/company_files.hpp"
#include "files/directory.hpp"
#include "files/status_file.hpp"
#include "help.hpp"
#include "queue_runner.hpp"

namespace arbill::queue {

namespace {

constexpr std::string_view kEntriesNotPosted = "Journal Entries Have Been Made";
constexpr std::string_view kNoCustomers = "No Customers in A/R Ledger";
constexpr std::string_view kGo = "GO";

constexpr int kRefusalRow = 5;
constexpr int kRefusalColumnFromCentre = -19;
const std::vector<std::string_view> kRefusalLines = {
    " The  End-of-Period  command  cannot",
    " be executed because journal entries",
    " have  been  made  but have not been",
    " posted.",
    "",
    " Before executing  the End-of-Period",
    " command, you must first 'post'.",
};

constexpr int kCautionTitleRow = 6;
constexpr int kCautionTextRow = 8;
constexpr int kAnswerRow = 16;
constexpr int kPressColumn = 23;
constexpr int kAnswerColumn = 34;
constexpr int kAnswerWidth = 2;

// The caution's lines; the last ends with "'GO'." in the data colour.
struct Caution {
  int column;
  std::vector<std::string_view> lines;
  std::string_view before_go;
};

const Caution kRepetitiveCharges = {
    22,
    {"Repetitive  charges  have not been", "entered  for this period.   If you",
     "wish to proceed with End-of-Period"},
    "processing, enter ",
};
const Caution kFinanceCharges = {
    22,
    {"Finance  charges   have  not  been", "posted  for  this  period.  If you",
     "wish to proceed with End-of-Period"},
    "processing, enter ",
};
const Caution kTransfer = {
    23,
    {"You   have  not  yet transferred", "accounts to  G/A.   If  you wish",
     "to  proceed  with  End-of-Period", "processing without transferring,"},
    "enter ",
};

bool list_is_empty(const CompanyStatus& status, int list) {
  return status.bounds[2 * list + 1] <= status.bounds[2 * list];
}

void show_refusal(Ui& ui) {
  ui.clear_from(kRefusalRow - 1);
  ui.colour(Colour::kLabel);
  int row = kRefusalRow;
  for (std::string_view line : kRefusalLines)
    ui.print_at(row++, ui.centre() + kRefusalColumnFromCentre, line);
}

void show_press_line(Ui& ui) {
  ui.locate_clear_line(kAnswerRow, kPressColumn);
  ui.print_at(kAnswerRow, kPressColumn, "press ", Colour::kLabel);
  ui.print_at(kAnswerRow, ui.column(), ui.key_label(1) + " ", Colour::kInverse);
}

void show_caution(Ui& ui, const Caution& caution) {
  ui.clear_from(4);
  ui.print_at(kCautionTitleRow, static_cast<int>(ui.width() / 2.0 - 4.5), " CAUTION ",
              Colour::kInverse);
  int row = kCautionTextRow;
  for (std::string_view line : caution.lines)
    ui.print_at(row++, caution.column, line, Colour::kLabel);
  ui.print_at(row, caution.column, caution.before_go, Colour::kLabel);
  ui.print_at(row, ui.column(), "'GO'", Colour::kData);
  ui.print_at(row, ui.column(), ".", Colour::kLabel);
  ui.print_at(row + 2, caution.column, "           Otherwise,", Colour::kLabel);
  show_press_line(ui);
}

// True once GO is typed; false for function key 1.
bool operator_goes_on(Ui& ui, const Caution& caution) {
  show_caution(ui, caution);
  for (;;) {
    ui.colour(Colour::kData);
    FieldResult answer = ui.field_at(kAnswerRow, kAnswerColumn, field::kText, kAnswerWidth);
    if (answer.exit == exit_code::kAction1) return false;
    if (answer.exit == exit_code::kEntered && answer.text == kGo) return true;
    show_press_line(ui);
  }
}

}  // namespace

bool end_of_period_checks_pass(Program& program) {
  Session& session = program.session();
  Ui& ui = program.ui();
  ui.clear_key_map();
  ui.map_key(1, 1);
  char drive = session.data_drive();
  std::string code = session.company_code();
  CompanyConfig config;
  CompanyStatus status;
  must(
      read_company_config(company_file_name(drive, code, CompanyFileKind::kConfiguration), config));
  must(read_status(company_file_name(drive, code, CompanyFileKind::kStatus), status));

  if (status.item_int(status_item::kJournalState) != journal_state::kPosted) {
    show_refusal(ui);
    ui.message(kEntriesNotPosted, advice::kPostLedgerFirst);
    return false;
  }
  if (list_is_empty(status, directory_list::kCustomers)) {
    ui.message(kNoCustomers, advice::kAddCustomers);
    return false;
  }
  if (!list_is_empty(status, directory_list::kRepetitiveCharges) &&
      !posted_this_period(status, posting_flag::kRepetitiveCharges) &&
      !operator_goes_on(ui, kRepetitiveCharges))
    return false;
  if (config.numbers[config_number::kFinanceCharge] > 0 &&
      !posted_this_period(status, posting_flag::kFinanceCharges) && !operator_goes_on(ui, kFinanceCharges))
    return false;
  if (config.numbers[config_number::kTransfer] == 1 &&
      status.item_int(status_item::kTransferFlag) == 0 && !operator_goes_on(ui, kTransfer))
    return false;
  return true;
}

}  // namespace arbill::queue
