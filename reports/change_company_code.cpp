// Command 74, change company code: the signed-in company's files take a new
// code. Nothing in the files names the code, so renaming them is all; the
// company lock moves with them and the session names the new code.
#include "codec.hpp"
#include "commit/company_write.hpp"
#include "company_lock.hpp"
#include "dos_files.hpp"
#include "files/company_files.hpp"
#include "outcome.hpp"
#include "reports.hpp"

namespace arbill::reports {

namespace {

using namespace layout;

constexpr int kTextFromCentre = -16;
constexpr int kCodesFromCentre = -13;
constexpr int kNewCodeFromCentre = 6;  // after "New Company Code : "
constexpr int kFirstTextRow = 6;
constexpr int kOldCodeRow = 12;
constexpr int kNewCodeRow = 13;
constexpr int kPromptRow = 16;
constexpr int kPromptFromCentre = -26;
constexpr int kAnswerRow = 22;
constexpr int kCodeWidth = 6;
constexpr int kFirstClearedRow = 5;

// The company's files, renamed in this order; the lock is made anew instead
// and the report file keeps its old name.
constexpr CompanyFileKind kRenamedFiles[] = {
    CompanyFileKind::kConfiguration,  CompanyFileKind::kGlAccounts,
    CompanyFileKind::kDirectoryImage, CompanyFileKind::kStatus,
    CompanyFileKind::kJournal,        CompanyFileKind::kRepetitiveCharges,
    CompanyFileKind::kPresetLists,    CompanyFileKind::kCustomers,
    CompanyFileKind::kInvoiceIndex,
};

void draw_screen(Program& program) {
  Ui& ui = program.ui();
  int centre = ui.centre();
  ui.clear_from(kFirstClearedRow);
  ui.colour(Colour::kLabel);
  ui.lines_at(kFirstTextRow, centre + kTextFromCentre,
              {"This command changes the Company", "Code of an existing set of data."});
  ui.print_at(kOldCodeRow, centre + kCodesFromCentre,
              "Old Company Code : " + program.session().company_code());
  ui.print_at(kNewCodeRow, centre + kCodesFromCentre, "New Company Code : ");
  ui.colour(Colour::kNormal);
}

void show_prompt(Ui& ui) {
  ui.locate_clear_line(kPromptRow, 0);
  ui.print_at(kPromptRow, ui.centre() + kPromptFromCentre,
              "Enter the new six-character company code or press ", Colour::kLabel);
  ui.print_at(kPromptRow, ui.column(), " F1 ", Colour::kInverse);
  ui.colour(Colour::kNormal);
}

int new_code_column(const Ui& ui) { return ui.centre() + kNewCodeFromCentre; }

void show_new_code(Ui& ui, std::string_view code) {
  ui.locate(kNewCodeRow, new_code_column(ui));
  ui.clear_characters(kCodeWidth);
  ui.print_at(kNewCodeRow, new_code_column(ui), code, Colour::kData);
}

enum class Entry { kCode, kAgain, kRestart, kEnd };

Entry read_new_code(Ui& ui, std::string& code) {
  show_prompt(ui);
  ui.colour(Colour::kData);
  FieldResult typed = ui.field_at(kNewCodeRow, new_code_column(ui), field::kText, kCodeWidth);
  ui.locate_clear_line(kPromptRow, 0);
  switch (typed.exit) {
    case exit_code::kEntered:
      code = to_upper(typed.text);
      return Entry::kCode;
    case exit_code::kBack:
      return Entry::kRestart;
    case exit_code::kAction1:
      return Entry::kEnd;
    default:
      return Entry::kAgain;
  }
}

// The new code once every check passed and the operator confirmed it; empty
// when the command ended with nothing changed.
std::string accepted_code(Program& program) {
  Ui& ui = program.ui();
  const std::string old_code = program.session().company_code();
  draw_screen(program);
  for (;;) {
    ui.locate_clear_line(kAnswerRow, 0);
    std::string code;
    Entry entry = read_new_code(ui, code);
    if (entry == Entry::kEnd) return "";
    if (entry == Entry::kRestart) draw_screen(program);
    if (entry != Entry::kCode) continue;
    if (!company_code_follows_rule(code)) {
      ui.message("Invalid Company Code");
      continue;
    }
    show_new_code(ui, code);
    // Checked before the disk is touched.
    if (code == old_code) {
      ui.message("Company Codes Are the Same");
      continue;
    }
    if (!data_drive_ready(program, WriteTest::kEmptyFile)) continue;
    // Any file of the new code already there would not be renamed over, and
    // the company would go on with a stranger's file in its set.
    if (company_already_exists(program, code, kRenamedFiles)) continue;
    if (!confirmed(ui, kAnswerRow, ui.centre() + kCodesFromCentre)) continue;
    if (claimed_new_company(program, code, kRenamedFiles)) return code;
  }
}

// The company's files take the new code together, in one company write: the
// company is found under one code or the other, never split. A file that
// is not there (an invoice index never made, say) is passed over.
int rename_company_files(char drive, const std::string& old_code, const std::string& new_code) {
  CompanyWrite write;
  for (CompanyFileKind kind : kRenamedFiles) {
    std::string old_name = company_file_name(drive, old_code, kind);
    if (dos::exists(old_name) == dos::kOk)
      write.rename(old_name, company_file_name(drive, new_code, kind));
  }
  return write.commit();
}

}  // namespace

void change_company_code(Program& program) {
  Session& session = program.session();
  Ui& ui = program.ui();
  use_end_key_only(ui);
  draw_heading(program, "A/R - Change Company Code");
  std::string new_code = accepted_code(program);
  if (new_code.empty()) program.hand_off("QRN");

  char drive = session.data_drive();
  std::string old_code = session.company_code();
  if (int error = rename_company_files(drive, old_code, new_code)) {
    release_company_lock(drive, new_code);
    terminal_error(error);  // the session keeps the old code
  }
  session.set_ses_text(ses::kCompanyCode, new_code, kCodeWidth);
  release_company_lock(drive, old_code);
  record_outcome("Change Company Code: " + old_code + " is now " + new_code);
  program.hand_off("QRN");
}

}  // namespace arbill::reports
