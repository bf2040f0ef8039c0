// The screens of the transfer to general accounting: the cautions that ask
// for GO, the choice of the general-accounting company, the disk changes
// and the screens that end the command.
#include "codec.hpp"
#include "company_code.hpp"
#include "config/system_config.hpp"
#include "dos_files.hpp"
#include "system_values.hpp"
#include "transfer.hpp"

namespace arbill::posting {

std::string transfer_message::drive_not_in_system(char drive) {
  // The letter is made a one-character string first, because adding a bare char to a literal would
  // move the pointer instead of appending the letter.
  return "Drive " + std::string(1, drive) + " Not in System";
}
std::string transfer_message::ga_data_not_found(const std::string& code, char drive) {
  return code + " G/A Data Not Found in Drive " + std::string(1, drive);
}
std::string transfer_message::error_in_drive(char drive) {
  return "Error Condition in Drive " + std::string(1, drive);
}

namespace {

constexpr int kScreenTop = 4;  // the screens start below the heading
constexpr int kTitleRow = 6;
constexpr int kTextRow = 8;
constexpr int kPressRow = 16;
constexpr int kGoFieldWidth = 2;
// The carriage return code, compared with what read_key returns in ask_for_program_disk; the other
// screens judge a field's exit code instead.
constexpr int kEnter = 13;

// Columns from the centre of the screen (22, 23 and 34 on 80 columns).
int text_column(const Ui& ui) { return ui.centre() - 18; }
int press_column(const Ui& ui) { return ui.centre() - 17; }
int go_column(const Ui& ui) { return ui.centre() - 6; }

// Leaves the colour at kLabel, so text printed straight after the key, such as the period in
// show_prompt, needs no colour of its own.
void print_key(Ui& ui, std::string_view text) {
  ui.colour(Colour::kInverse);
  ui.print(text);
  ui.colour(Colour::kLabel);
}

void print_end_key(Ui& ui) { print_key(ui, ui.key_label(1) + " "); }

// Clears from row 4 down, which keeps the heading above it, and leaves the label colour set for
// the lines the caller prints next.
void screen_title(Ui& ui, std::string_view title) {
  ui.clear_from(kScreenTop);
  ui.print_at(kTitleRow, ui.centred_column(static_cast<int>(title.size())), title,
              Colour::kInverse);
  ui.colour(Colour::kLabel);
}

// ---- the cautions ----

void draw_transferred_already(Program& program) {
  Ui& ui = program.ui();
  ui.clear_from(kScreenTop);
  int column = text_column(ui);
  ui.print_at(kTitleRow, column, "          CAUTION", Colour::kHeading);
  ui.colour(Colour::kLabel);
  ui.print_at(kTextRow, column, "The data for company ");
  ui.colour(Colour::kData);
  ui.print(company_on_drive(program.session()));
  ui.colour(Colour::kLabel);
  ui.lines_at(kTextRow + 1, column, {"has already been transfered", "this  month."});
  ui.print_at(kTextRow + 4, column, "Enter  '");
  ui.colour(Colour::kData);
  ui.print("GO");
  ui.colour(Colour::kLabel);
  ui.print("'  if you wish to");
  ui.print_at(kTextRow + 5, column, "proceed with the transfer.");
  ui.print_at(kTextRow + 7, column, "         Otherwise");
}

// Any caution other than kRepetitiveCharges gets the finance charge wording, so a new caution
// value needs a case here and in caution_passed.
void draw_charges_caution(Program& program, TransferCaution caution) {
  Ui& ui = program.ui();
  screen_title(ui, " CAUTION ");
  int column = text_column(ui);
  bool repetitive = caution == TransferCaution::kRepetitiveCharges;
  ui.lines_at(
      kTextRow, column,
      {repetitive ? "Repetitive  charges  have not been" : "Finance   charges  have  not  been",
       repetitive ? "entered  for this period.   If you" : "posted  for  this  period.  If you",
       "wish to proceed with the transfer,"});
  ui.print_at(kTextRow + 3, column, "enter");
  ui.print_at(kTextRow + 3, column + 6, "'GO'", Colour::kData);
  ui.print_at(kTextRow + 3, column + 10, ".", Colour::kLabel);
  ui.print_at(kTextRow + 5, column, "        Otherwise,");
}

}  // namespace

// Asks until the answer is exactly GO or F1 ends it. The text is compared as the field returns it,
// without the to_upper that ask_drive and ask_code apply. Every other answer or exit key just asks
// again, so a caution cannot be passed by pressing Enter alone.
bool caution_passed(Program& program, TransferCaution caution) {
  Ui& ui = program.ui();
  if (caution == TransferCaution::kTransferredAlready)
    draw_transferred_already(program);
  else
    draw_charges_caution(program, caution);
  for (;;) {
    // Each round wipes the whole row, and with it a refused answer, so the key hint has to be
    // printed again before the field is read.
    ui.locate_clear_line(kPressRow, press_column(ui));
    ui.print_at(kPressRow, press_column(ui), "press ", Colour::kLabel);
    print_end_key(ui);
    ui.colour(Colour::kData);
    FieldResult answer = ui.field_at(kPressRow, go_column(ui), field::kText, kGoFieldWidth);
    if (answer.exit == exit_code::kAction1) return false;
    if (answer.exit == exit_code::kEntered && answer.text == "GO") return true;
  }
}

// ---- the choice of the general-accounting company ----

namespace {

constexpr int kIntroRow = 5;
constexpr int kDriveRow = 12;
constexpr int kCodeRow = 14;
constexpr int kPromptRow = 17;
constexpr int kConfirmRow = 20;
constexpr std::string_view kDriveLabel = "G/A Data   Drive: ";
constexpr std::string_view kCodeLabel = "G/A Company Code: ";
constexpr std::string_view kConfirm = "OK? (Y/N)   ";
constexpr int kCodeWidth = 6;

int choice_column(const Ui& ui) { return ui.centre() - 16; }
// Both labels are 18 characters long, so the drive's width serves the two rows: on 80 columns the
// labels start at 24 and the values at 42. A label of another length would put its value out of
// line.
int value_column(const Ui& ui) { return choice_column(ui) + static_cast<int>(kDriveLabel.size()); }

// The full field width is blanked before printing, since a three-letter value shown over a
// six-letter one would otherwise leave the last three letters standing.
void show_value(Ui& ui, int row, std::string_view value, int width) {
  ui.locate(row, value_column(ui));
  ui.clear_characters(width);
  ui.print_at(row, value_column(ui), value, Colour::kData);
}

void draw_choice(Ui& ui, const GaCompany& company) {
  ui.clear_from(kScreenTop);
  int column = choice_column(ui);
  ui.colour(Colour::kLabel);
  ui.lines_at(kIntroRow, column,
              {"This  command   makes  a  General", "Journal  Entry   to  the  General",
               "Accounting  edition,  summarizing", "this period's Accounts Receivable",
               "and Billing activity."});
  ui.print_at(kDriveRow, column, kDriveLabel);
  ui.print_at(kCodeRow, column, kCodeLabel);
  show_value(ui, kDriveRow, std::string(1, company.drive), 1);
  show_value(ui, kCodeRow, company.code, kCodeWidth);
  ui.colour(Colour::kLabel);
}

// The prompt under the fields, and "or press F1 ." below it.
void show_prompt(Ui& ui, std::string_view prompt) {
  ui.locate_clear_line(kPromptRow, 0);
  ui.centre_at(kPromptRow, prompt, Colour::kLabel);
  std::string end_key = ui.key_label(1) + " ";
  std::string_view lead = "or press ";
  // The lead, the key and the closing period are printed in separate calls, so their widths are
  // added up (the 1 is the period) to centre them as one line.
  int column = ui.centred_column(static_cast<int>(lead.size() + end_key.size() + 1));
  ui.locate_clear_line(kPromptRow + 1, 0);
  ui.print_at(kPromptRow + 1, column, lead, Colour::kLabel);
  print_key(ui, end_key);
  ui.print(".");
}

// What choose_ga_company does next. Each ask function returns the step that follows its answer:
// its own step to ask again, an earlier one to go back, or kChosen or kEnded to leave the loop.
enum class Step { kDrive, kCode, kConfirm, kChosen, kEnded };

// Changes company.drive only for a letter from A to Z whose drive the system has. A refused
// letter, or an exit not handled here, leaves the drive as it was and asks again.
Step ask_drive(Program& program, GaCompany& company) {
  Ui& ui = program.ui();
  show_prompt(ui, "Enter the drive designation for the G/A data");
  ui.colour(Colour::kData);
  FieldResult answer = ui.field_default_at(kDriveRow, value_column(ui), field::kText, 1,
                                           std::string(1, company.drive));
  if (answer.exit == exit_code::kAction1) return Step::kEnded;
  Step next = Step::kDrive;
  // An empty answer keeps the drive on the screen, which is either the caller's starting value or
  // a letter that passed the checks below in an earlier round.
  if (answer.exit == exit_code::kEmpty) {
    next = Step::kCode;
  } else if (answer.exit == exit_code::kEntered || answer.exit == exit_code::kBlank) {
    // An empty text yields the null character here, which is outside A to Z like a blank, so both
    // end in the invalid drive message and drive_kind is asked about letters only.
    char letter = to_upper(answer.text)[0];
    if (letter < 'A' || letter > 'Z') {
      ui.message(transfer_message::kInvalidDrive);
    } else if (program.session().drive_kind(letter) == drive_kind::kNone) {
      ui.message(transfer_message::drive_not_in_system(letter));
    } else {
      company.drive = letter;
      next = Step::kCode;
    }
  }
  // Repaints the field from company.drive: a refused entry gives way to the old letter, and an
  // accepted b is shown as B.
  show_value(ui, kDriveRow, std::string(1, company.drive), 1);
  return next;
}

Step ask_code(Program& program, GaCompany& company) {
  Ui& ui = program.ui();
  show_prompt(ui, "Enter the 6-character G/A Company Code");
  ui.colour(Colour::kData);
  FieldResult answer =
      ui.field_default_at(kCodeRow, value_column(ui), field::kText, kCodeWidth, company.code);
  if (answer.exit == exit_code::kAction1) return Step::kEnded;
  if (answer.exit == exit_code::kBack) {
    show_value(ui, kCodeRow, company.code, kCodeWidth);
    return Step::kDrive;
  }
  Step next = Step::kCode;
  // An empty answer goes through the code rule too, unlike in ask_drive, so the confirmation is
  // not reached from here with a code that breaks the rule.
  if (answer.exit == exit_code::kEntered || answer.exit == exit_code::kEmpty ||
      answer.exit == exit_code::kBlank) {
    // The code names the company's files on the drive: nothing but the
    // characters of a company code may reach the file names.
    std::string code = to_upper(answer.text);
    if (company_code_follows_rule(code)) {
      // Stored only after the check, so a refused code leaves the earlier one in place to be shown
      // again and offered as the default.
      company.code = code;
      next = Step::kConfirm;
    } else {
      ui.message(transfer_message::kInvalidCode);
    }
  }
  show_value(ui, kCodeRow, company.code, kCodeWidth);
  return next;
}

Step ask_confirmation(Ui& ui) {
  int column = choice_column(ui);
  ui.locate_clear_line(kConfirmRow, column);
  ui.print_at(kConfirmRow, column, kConfirm, Colour::kLabel);
  ui.colour(Colour::kData);
  FieldResult answer = ui.field_default_at(kConfirmRow, column + static_cast<int>(kConfirm.size()),
                                           field::kYesNo, 1, "Y");
  // Cleared before the answer is judged, so that the question does not stay on the screen while
  // the code is being asked for again.
  ui.locate_clear_line(kConfirmRow, column);
  if (answer.exit == exit_code::kAction1) return Step::kEnded;
  if (answer.exit == exit_code::kBack) return Step::kCode;
  if (answer.exit != exit_code::kEntered && answer.exit != exit_code::kEmpty) return Step::kConfirm;
  // Only N turns the choice down, and it leads back to the code; the drive is one more step back
  // from there. An empty answer is not N and so accepts.
  return answer.text == "N" ? Step::kCode : Step::kChosen;
}

}  // namespace

// Runs the steps from the drive onward until one ends the loop. The screen is drawn once, and the
// steps repaint only their own rows. The answers go straight into company, so when choose_ga_data
// calls again after a disk problem, the last values entered are the defaults.
bool choose_ga_company(Program& program, GaCompany& company) {
  Ui& ui = program.ui();
  draw_choice(ui, company);
  Step step = Step::kDrive;
  for (;;) {
    switch (step) {
      case Step::kDrive:
        step = ask_drive(program, company);
        break;
      case Step::kCode:
        step = ask_code(program, company);
        break;
      case Step::kConfirm:
        step = ask_confirmation(ui);
        break;
      case Step::kChosen:
        return true;
      case Step::kEnded:
        return false;
    }
  }
}

// ---- disk changes ----

bool ga_disk_inserted(Program& program, char drive) {
  Ui& ui = program.ui();
  std::string letter(1, drive);
  screen_title(ui, " CHANGE DISKS ");
  int column = text_column(ui);
  int row = kTextRow + 1;
  // The same condition under which get_ga_disk notes that the program disk is out, so the operator
  // is told to remove it exactly when it will be asked for again.
  if (drive == program.session().sys(layout::sys::kProgramDrive))
    ui.print_at(row++, column, "Remove the A/R program disk from drive " + letter + ".");
  ui.print_at(row++, column, "Insert the G/A data  disk into drive " + letter + ".");
  ++row;
  ui.print_at(row++, column, "When ready, press ");
  print_key(ui, ui.settings().key_name);
  ui.print_at(row++, column, "Otherwise, press ");
  print_end_key(ui);
  for (;;) {
    // The rows above are counted as they are printed: the field lands on row 15 with the line
    // about the program disk and on row 14 without it.
    ui.locate(row + 1, column);
    FieldResult answer = ui.field(field::kText, 1);
    if (answer.exit == exit_code::kAction1) return false;
    // Enter on the empty field is only the operator's word that the disk is in; get_ga_disk tests
    // the drive afterwards. A typed character asks again.
    if (answer.exit == exit_code::kEmpty) return true;
  }
}

// Has no way out but the right disk: it returns only when the system configuration file is found
// under the program path, which is how a program disk is told from another.
void ask_for_program_disk(Program& program, char drive) {
  Ui& ui = program.ui();
  std::string letter(1, drive);
  std::string system_config = system_config_name(program.session().program_path());
  ui.key_labels(label_set::kNone);  // only Enter goes on
  for (;;) {
    screen_title(ui, " CHANGE DISKS ");
    int column = text_column(ui);
    // "a" and "program" stand two blanks apart, as the system has always
    // shown them.
    ui.lines_at(kTextRow + 1, column,
                {"(1) Remove the  G/A data disk from drive " + letter + ".",
                 "(2) Insert a  program disk into drive " + letter + "."});
    ui.print_at(kTextRow + 4, column, "Press ");
    print_key(ui, ui.settings().key_name);
    ui.print(" to continue.");
    while (ui.read_key() != kEnter) {
    }
    int error = dos::exists(system_config);
    if (error == dos::kOk) return;
    // File not found means that the drive answered but holds another disk; other errors are
    // reported as a condition of the drive. Either way the request is drawn again.
    if (error == dos::kFileNotFound)
      ui.message(transfer_message::kIncorrectProgramDisk);
    else
      ui.message(transfer_message::error_in_drive(drive));
  }
}

// ---- the screens that end the command ----

void show_missing_account(Program& program, int account) {
  Ui& ui = program.ui();
  ui.clear_from(kScreenTop);
  int column = choice_column(ui);
  ui.colour(Colour::kLabel);
  ui.print_at(kTextRow - 1, column, "Account number ");
  ui.colour(Colour::kData);
  ui.print(std::to_string(account));
  ui.colour(Colour::kLabel);
  ui.lines_at(
      kTextRow, column,
      {"appears in  accounts  receivable", "but  is  not  present in general", "accounting.", "",
       "This account  must be  added  to", "G/A  before   transfer   can  be", "performed."});
  ui.message(transfer_message::kMissingAccount);
}

// Shown after the commit reports a full disk, at which point neither company's files have been
// changed.
void show_ga_disk_full(Program& program) {
  Ui& ui = program.ui();
  ui.clear_from(kScreenTop);
  ui.colour(Colour::kLabel);
  ui.lines_at(kTextRow, choice_column(ui),
              {"Your  G/A  data disk is full.", "Please  consult  your  G/A User's",
               "Manual for corrective measures."});
  ui.message(transfer_message::kGaDiskFull);
}

// Earlier key assignments are cleared first, so that none stays active beside F1. Mapping key 1 to
// action 1 is what makes F1 arrive as kAction1, the exit that the field screens test for.
void use_cancel_key_only(Ui& ui) {
  ui.clear_key_map();
  ui.map_key(1, 1);
  ui.key_labels(std::vector<KeyLabel>{{23, "1: END "}});
}

}  // namespace arbill::posting
