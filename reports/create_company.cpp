// Command 71, create company: asks for the new company's code, makes sure
// the data drive can take it and that no company of that code is there,
// then writes the company's empty set of files and makes it the session's
// company.
#include "codec.hpp"
#include "company_code.hpp"
#include "company_lock.hpp"
#include "dos_files.hpp"
#include "new_company_files.hpp"
#include "outcome.hpp"
#include "reports.hpp"
#include "system_values.hpp"

namespace arbill::reports {

namespace {

using namespace layout;

constexpr int kCautionRow = 5;
constexpr int kTextFromCentre = -17;
constexpr int kCodeRow = 14;
constexpr int kCodeFromCentre = -3;  // column 37 of an 80-column screen
constexpr int kCodeWidth = 6;
constexpr int kAnswerRow = 20;
constexpr int kEndKeyRow = 22;
constexpr std::string_view kSessionPasswordMask = "XXXXXX";
// A company exists once its configuration file is on the data drive.
constexpr CompanyFileKind kExistenceMark[] = {CompanyFileKind::kConfiguration};

void draw_caution(Program& program) {
  Ui& ui = program.ui();
  std::vector<std::string> lines = {"             CAUTION:", "",
                                    "Execution of command  71 creates a",
                                    "completely new set of  data."};
  // With every program on the fixed disk no diskette is in use, none to format.
  if (program.session().sys(sys::kProgramMedia) != program_media::kFixedDisk) {
    lines.push_back("A  recently  formatted disk is");
    lines.push_back("recommended  for use at this  time.");
  }
  for (const char* line : {"", "Enter the six-character Company Code",
                           "that identifies  the  company  you", "are creating.", ""})
    lines.emplace_back(line);
  ui.colour(Colour::kLabel);
  ui.lines_at(kCautionRow, ui.centre() + kTextFromCentre, lines);
}

void show_end_key(Ui& ui) {
  int column = ui.centre() + kTextFromCentre;
  ui.locate_clear_line(kEndKeyRow, 0);
  ui.print_at(kEndKeyRow, column, "Otherwise press ", Colour::kLabel);
  ui.print_at(kEndKeyRow, ui.column(), ui.key_label(1), Colour::kInverse);
  ui.colour(Colour::kNormal);
}

void show_code(Ui& ui, std::string_view text) {
  int column = ui.centre() + kCodeFromCentre;
  ui.locate(kCodeRow, column);
  ui.clear_characters(kCodeWidth);
  ui.print_at(kCodeRow, column, text, Colour::kData);
}

// The code as typed and upper-cased; empty when the operator ended the command.
std::string read_code(Ui& ui) {
  for (;;) {
    ui.locate_clear_line(kAnswerRow, 0);
    show_end_key(ui);
    ui.colour(Colour::kData);
    FieldResult typed =
        ui.field_at(kCodeRow, ui.centre() + kCodeFromCentre, field::kText, kCodeWidth);
    if (typed.exit == exit_code::kAction1) return "";
    if (typed.exit == exit_code::kEntered) return to_upper(typed.text);
  }
}

// The new code, once it passed every check and the operator confirmed it;
// empty when the operator ended the command.
std::string accepted_code(Program& program) {
  Ui& ui = program.ui();
  for (;;) {
    std::string code = read_code(ui);
    if (code.empty()) return code;
    if (!company_code_follows_rule(code)) {
      ui.message("Invalid Company Code");
      continue;
    }
    show_code(ui, code);
    if (!data_drive_ready(program, WriteTest::kGrowFile)) continue;
    if (company_already_exists(program, code, kExistenceMark)) continue;
    if (!confirmed(ui, kAnswerRow, ui.centre() + kTextFromCentre)) continue;
    if (claimed_new_company(program, code, kExistenceMark)) return code;
  }
}

void make_session_company(Session& session, const std::string& code) {
  session.set_ses_text(ses::kPassword, kSessionPasswordMask, 6);
  session.set_ses_text(ses::kCompanyCode, code, 6);
}

// The screen the code is typed on.
void draw_code_screen(Program& program, std::string_view code_shown) {
  draw_heading(program, "A/R - Create Company");
  draw_caution(program);
  show_code(program.ui(), code_shown);
  show_end_key(program.ui());
}

}  // namespace

void create_company(Program& program) {
  Session& session = program.session();
  Ui& ui = program.ui();
  use_end_key_only(ui);
  draw_code_screen(program, kCompanyCodePlaceholder);
  for (;;) {
    std::string code = accepted_code(program);
    if (code.empty()) program.hand_off("QRN");

    char drive = session.data_drive();
    draw_heading(program, "A/R - Create Company", code);
    ui.wait_notice(ui.message_row());
    if (write_new_company_files(drive, code) == dos::kOk) {
      make_session_company(session, code);
      record_outcome("Create Company: " + code + " made on drive " + std::string(1, drive));
      program.hand_off("QRN");
    }
    // A file of the company appeared since the code was checked (made by
    // hand, or by a workstation that did not hold the code): the code is
    // asked again, as for any company that exists.
    draw_code_screen(program, code);
    ui.message(company_exists_message(code));
  }
}

}  // namespace arbill::reports
