// Command 75, dividing customers: a company that has outgrown its disk is
// split by copying chosen customers, with everything they need, to a new
// data disk under the same company code. The signed-in company is only
// read; the new disk gets the whole divided company or nothing of it.
//
// The steps: the checks at start, the target drive, the introduction
// ("GO"), up to ten ranges of customers, the three questions and OK, the
// preparation of the new disk ("GO" and its checks), the copy, the end
// screen, the ending.
#include "divide_customers.hpp"

#include <cctype>

#include "codec.hpp"
#include "config/system_config.hpp"
#include "divide_copy.hpp"
#include "divide_target.hpp"
#include "dos_files.hpp"
#include "help.hpp"
#include "messages.hpp"
#include "system_values.hpp"

namespace arbill::entry {

namespace {

namespace screen {
constexpr int kFirstRow = 3;  // below the heading
constexpr int kDriveQuestionRow = 10;
constexpr int kDriveQuestionColumn = 15;
constexpr int kDriveRow = 12;
constexpr int kDriveColumn = 38;
constexpr int kTextRow = 6;  // the introduction, preparation and end screens
constexpr int kIntroductionColumn = 25;
constexpr int kGoColumn = 37;
constexpr int kGoWidth = 2;
constexpr int kSelectRow = 5;
constexpr int kSelectColumn = 28;
// Range k, counted from 0, stands at row 10 + k, so ten ranges fill rows 10 to 19 and the
// questions then start at row 20.
constexpr int kFirstRangeRow = 10;
// Both columns must match the dashes drawn by draw_selection: its last heading line starts at
// column 28, which puts the two "----" at 30 and 44, each as wide as kNumberWidth.
constexpr int kStartColumn = 30;
constexpr int kEndColumn = 44;
constexpr int kNumberWidth = 4;
constexpr int kQuestionColumn = 28;
constexpr int kPrepareColumn = 27;
constexpr int kEndScreenColumn = 19;
}  // namespace screen

constexpr std::string_view kTitle = " A/R - Divide Customers ";
constexpr std::string_view kGo = "GO";
constexpr int kEnter = 13;

// The questions asked once the ranges are in, the last one the OK.
constexpr std::string_view kQuestions[] = {
    "Copy general journal entries? (Y/N)",
    "Copy cash invoices? (Y/N)",
    "Copy void invoices? (Y/N)",
    "OK? (Y/N) ",
};
// Index of the OK in kQuestions. The question loops run up to it, so a question added before the
// OK has to move this number and get its case in answer_of.
constexpr int kOkQuestion = 3;

// Each step method shows its own screen and returns the step to show next, which may be an earlier
// one. kEnding has no screen: it stops the loop in run.
enum class Step {
  kTargetDrive,
  kIntroduction,
  kSelection,
  kQuestions,
  kPrepareTarget,
  kEndScreen,
  kEnding,
};

// One run of the command. The steps hand results on through the members: target_drive sets
// target_, the selection and the questions fill choices_, and prepare_target uses both for the
// copy and leaves the count for end_screen.
class DivideCustomers {
 public:
  DivideCustomers(Program& program, Company& company)
      : program_(program), ui_(program.ui()), session_(program.session()), company_(company) {}

  // Does not return: when the loop stops, ending hands control to another program. A failed check
  // at start takes the same way out, so the company is closed then too.
  [[noreturn]] void run() {
    use_end_key_only();
    draw_heading();
    Step step = checks_at_start();
    while (step != Step::kEnding) step = next(step);
    ending();
  }

 private:
  Step next(Step step) {
    switch (step) {
      case Step::kTargetDrive:
        return target_drive();
      case Step::kIntroduction:
        return introduction();
      case Step::kSelection:
        return selection();
      case Step::kQuestions:
        return questions();
      case Step::kPrepareTarget:
        return prepare_target();
      case Step::kEndScreen:
        return end_screen();
      case Step::kEnding:
        break;
    }
    // Reached only for kEnding, which run filters out before calling; it gives the function a
    // value on that path.
    return Step::kEnding;
  }

  // ---- the screen ----

  void use_end_key_only() {
    ui_.clear_key_map();
    ui_.map_key(1, 1);
    ui_.key_labels(label_set::kNone);
  }

  void draw_heading() {
    ui_.clear_screen();
    ui_.locate_clear_line(0, 0);
    ui_.centre_at(0, session_.title(), Colour::kHeading);
    draw_command_label(ui_, session_);
    ui_.centre_at(1, kTitle, Colour::kHeading);
    ui_.centre_at(2, company_line(session_), Colour::kLabel);
    ui_.set_screen_help({trim(kTitle), "", {}});
  }

  // Clears from row 3 down, so the heading drawn once by draw_heading stays for the whole command.
  void clear_body() {
    ui_.locate(screen::kFirstRow, 0);
    ui_.clear_from(screen::kFirstRow);
  }

  // Programs on diskettes that may have to be exchanged.
  bool exchangeable_programs() const {
    return session_.sys(layout::sys::kProgramMedia) != program_media::kFixedDisk;
  }
  char program_drive() const { return static_cast<char>(session_.sys(layout::sys::kProgramDrive)); }
  std::string letter(char drive) const { return std::string(1, drive); }

  // "press " and the END key's label.
  void press_end_key(int row, int column) {
    ui_.print_at(row, column, "press ", Colour::kLabel);
    ui_.colour(Colour::kInverse);
    ui_.print(ui_.key_label(1) + " ");
    ui_.colour(Colour::kLabel);
  }

  // A two-character field until "GO" or END.
  bool ask_go(int row) {
    for (;;) {
      FieldResult answer = ui_.field_at(row, screen::kGoColumn, field::kText, screen::kGoWidth);
      if (answer.exit == exit_code::kAction1) return false;
      if (answer.exit == exit_code::kEntered && answer.text == kGo) return true;
    }
  }

  // ---- the steps ----

  Step checks_at_start() {
    if (!company_.has_customers()) {
      ui_.message(message::kNoCustomers, advice::kAddCustomers);
      return Step::kEnding;
    }
    // Only a ledger posted since its last entry can be divided.
    if (company_.status.item_int(status_item::kJournalState) != journal_state::kPosted) {
      ui_.message(message::kLedgerNotPosted, advice::kPostLedgerFirst);
      return Step::kEnding;
    }
    return Step::kTargetDrive;
  }

  // Back-space and END both give up the command, as no earlier question exists. A refused drive
  // shows its message and asks again in the same field.
  Step target_drive() {
    clear_body();
    ui_.print_at(screen::kDriveQuestionRow, screen::kDriveQuestionColumn,
                 "To which drive would you like to copy customers?", Colour::kLabel);
    for (;;) {
      FieldResult answer = ui_.field_at(screen::kDriveRow, screen::kDriveColumn, field::kText, 1);
      if (answer.exit == exit_code::kBack || answer.exit == exit_code::kAction1)
        return Step::kEnding;
      // A blank goes on to the drive checks like a typed letter; the remaining exits ask again.
      if (answer.exit != exit_code::kEntered && answer.exit != exit_code::kBlank) continue;
      // The cast to unsigned char is needed because toupper is undefined for negative char values.
      char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(answer.text[0])));
      ui_.print_at(screen::kDriveRow, screen::kDriveColumn, letter(drive), Colour::kData);
      if (session_.drive_kind(drive) == drive_kind::kNone) {
        ui_.message(message::drive_not_in_system(drive));
      } else if (drive == session_.data_drive()) {
        // The source company lives on this drive, and the new disk carries the same company code,
        // so the two must be on different drives.
        ui_.message(message::kSameDrive);
      } else {
        target_ = drive;
        return Step::kIntroduction;
      }
    }
  }

  Step introduction() {
    clear_body();
    int column = screen::kIntroductionColumn;
    std::vector<std::string> lines = {"This  command will copy all data",
                                      "for selected  customers to a new",
                                      "data disk.",
                                      "Up to  10  sets of customers may",
                                      "be copied from the data disk",
                                      "in drive " + letter(session_.data_drive()) + ".",
                                      "To begin selection,"};
    ui_.colour(Colour::kLabel);
    ui_.lines_at(screen::kTextRow, column, lines);
    int row = screen::kTextRow + static_cast<int>(lines.size());
    ui_.print_at(row, column, "enter ");
    ui_.colour(Colour::kInverse);
    ui_.print(kGo);
    ui_.colour(Colour::kLabel);
    ui_.print(". ");
    ui_.print_at(++row, column, "           Otherwise,");
    if (exchangeable_programs()) {
      ui_.print_at(++row, column, "insure  that  a program disk");
      ui_.print_at(++row, column, "is in drive " + letter(program_drive()) + " and");
    }
    press_end_key(++row, column);
    // The two extra lines about the program disk move the text down by two rows, and the field
    // moves with it: 4 rows above the message row instead of 6. Change the text and these numbers
    // together.
    int go_row = ui_.message_row() - (exchangeable_programs() ? 4 : 6);
    return ask_go(go_row) ? Step::kSelection : Step::kEnding;
  }

  // ---- selection ----

  void draw_selection() {
    clear_body();
    ui_.colour(Colour::kLabel);
    ui_.lines_at(screen::kSelectRow, screen::kSelectColumn,
                 {"Select Customers:", " Start  Thru    End", "Cust.No.      Cust.No.",
                  "  ----          ----"});
  }

  int range_row(size_t range) const { return screen::kFirstRangeRow + static_cast<int>(range); }

  // A customer number field: the position of the customer in the list, or
  // how the field was left.
  enum class NumberExit { kNumber, kEmpty, kLeave };
  // Gives back the directory position, not the typed number; position is meaningful only with
  // kNumber. Position 0 stands for "not found", and a typed 0 is refused the same way without a
  // lookup.
  NumberExit customer_number(int row, int column, int& position) {
    for (;;) {
      FieldResult answer = ui_.field_at(row, column, field::kDigits, screen::kNumberWidth);
      if (answer.exit == exit_code::kBack || answer.exit == exit_code::kAction1)
        return NumberExit::kLeave;
      if (answer.exit == exit_code::kEmpty) return NumberExit::kEmpty;
      if (answer.exit != exit_code::kEntered) continue;
      int number = static_cast<int>(answer.value);
      // Padding to the field's width wipes what was typed there before: 12 is shown as "12" and
      // two blanks.
      ui_.print_at(row, column, pad_right(std::to_string(number), screen::kNumberWidth),
                   Colour::kData);
      position = number > 0 ? company_.directory.find_customer(number) : 0;
      if (position != 0) return NumberExit::kNumber;
      ui_.message(message::kInvalidCustomer);
    }
  }

  // Starts from no ranges. Leaving the selection leads to the target drive question, and coming
  // back through the introduction lands here, so ranges taken earlier are lost then.
  Step selection() {
    draw_selection();
    choices_.ranges.clear();
    return select_ranges();
  }

  // Ranges from the next row on; the ranges already taken stay.
  Step select_ranges() {
    // Ends on an empty start number once a range is taken, or by itself after the tenth range. The
    // questions are therefore never reached without a range, which back_to_last_range relies on.
    while (choices_.ranges.size() < static_cast<size_t>(kMostCustomerRanges)) {
      int row = range_row(choices_.ranges.size());
      CustomerRange range;
      NumberExit start = customer_number(row, screen::kStartColumn, range.first);
      if (start == NumberExit::kLeave) return Step::kTargetDrive;
      if (start == NumberExit::kEmpty) {
        if (choices_.ranges.empty()) continue;  // nothing chosen yet: start again
        break;
      }
      // The end must be typed; an empty field asks again. Start and end may be the same customer,
      // which selects just that one.
      for (;;) {
        NumberExit end = customer_number(row, screen::kEndColumn, range.last);
        if (end == NumberExit::kLeave) return Step::kTargetDrive;
        if (end == NumberExit::kEmpty) continue;
        // Compares positions in the customer list, not customer numbers. Ranges are not checked
        // against each other: with 40 to 45 and 43 to 48, divide_copy marks positions 40 to 48 and
        // copies each customer once.
        if (range.last >= range.first) break;
        ui_.message(message::kInvalidRange);
      }
      // Stored only when both ends are known, so choices_.ranges holds no half-entered range, and
      // its size also gives the row of the next one.
      choices_.ranges.push_back(range);
    }
    question_ = 0;
    return Step::kQuestions;
  }

  // ---- questions ----

  int question_row(int question) const { return range_row(choices_.ranges.size()) + question; }

  // Uses the current number of ranges to find the rows, so it has to run before a range is
  // removed. The test against the message row keeps that line and those below it untouched.
  void clear_questions() {
    for (int q = 0; q <= kOkQuestion; ++q) {
      int row = question_row(q);
      if (row < ui_.message_row()) ui_.locate_clear_line(row, screen::kQuestionColumn);
    }
  }

  // Where the answer is stored; null for the OK, which only decides whether to go on.
  bool* answer_of(int question) {
    switch (question) {
      case 0:
        return &choices_.copy_general_journal;
      case 1:
        return &choices_.copy_cash_invoices;
      case 2:
        return &choices_.copy_void_invoices;
      default:
        return nullptr;
    }
  }

  // Asks from question_ on. A step back wipes the current question and asks the previous one
  // again, whose new answer replaces the old.
  Step questions() {
    while (question_ <= kOkQuestion) {
      std::string_view text = kQuestions[question_];
      int row = question_row(question_);
      ui_.print_at(row, screen::kQuestionColumn, text, Colour::kLabel);
      // One blank separates text and field. The OK text already ends in a blank, so it gets none
      // added: its 10 characters put the field at column 38, while the 25 of the cash invoice
      // question put it at 54.
      int column = screen::kQuestionColumn + static_cast<int>(text.size()) +
                   (question_ == kOkQuestion ? 0 : 1);
      FieldResult answer = ui_.field_at(row, column, field::kYesNo, 1);
      // N to the OK counts as Back-space and returns to the void invoice question; N to the other
      // questions is an ordinary answer.
      bool back =
          answer.exit == exit_code::kBack ||
          (question_ == kOkQuestion && answer.exit == exit_code::kEntered && answer.text == "N");
      if (back) {
        if (question_ == 0) return back_to_last_range();
        ui_.locate_clear_line(row, screen::kQuestionColumn);
        --question_;
        continue;
      }
      if (answer.exit != exit_code::kEntered) continue;
      if (bool* choice = answer_of(question_)) *choice = answer.text == "Y";
      ++question_;
    }
    return Step::kPrepareTarget;
  }

  // Back-space on the first question asks the last range again.
  Step back_to_last_range() {
    // The rows depend on the number of ranges, so clearing comes before pop_back. Taking away the
    // last range makes select_ranges ask that same row again.
    clear_questions();
    choices_.ranges.pop_back();
    return select_ranges();
  }

  // ---- the new disk ----

  void draw_preparation(int& go_row) {
    clear_body();
    int column = screen::kPrepareColumn;
    std::string drive = letter(target_);
    bool diskettes = exchangeable_programs();
    bool fixed_target = session_.drive_kind(target_) == drive_kind::kFixedDisk;
    std::vector<std::string> lines = {"To copy selected customers,"};
    if (diskettes) {
      lines.insert(lines.end(),
                   {"Remove the program disk", "from drive " + drive + ", and  insert a",
                    "recently formatted disk", "in drive " + drive + "."});
    } else if (!fixed_target) {
      lines.insert(lines.end(), {"insert a recently formatted", "disk in drive " + drive + "."});
    }
    if (diskettes || !fixed_target) lines.push_back("When  disk is inserted,");
    ui_.colour(Colour::kLabel);
    ui_.lines_at(screen::kTextRow, column, lines);
    int row = screen::kTextRow + static_cast<int>(lines.size());
    ui_.print_at(row, column, "enter '");
    ui_.colour(Colour::kInverse);
    ui_.print(kGo);
    ui_.colour(Colour::kLabel);
    ui_.print("'. ");
    ui_.print_at(++row, column, "       Otherwise,");
    if (diskettes) {
      std::vector<std::string> program_disk = {"insure   that   a   program",
                                               "disk  is  inserted  in", "drive " + drive + " and"};
      ui_.lines_at(row + 1, column, program_disk);
      // row now names the last line printed, so the increment below puts the END line right under
      // it.
      row += static_cast<int>(program_disk.size());
    }
    press_end_key(++row, column);
    go_row = row + 3;
  }

  // A refusal shows its message and draws the screen again, so another disk can be inserted and GO
  // entered once more; END gives up. The ranges and answers are kept between tries.
  Step prepare_target() {
    for (;;) {
      int go_row = 0;
      draw_preparation(go_row);
      if (!ask_go(go_row)) return Step::kEnding;
      std::string refusal = target_disk_refusal(target_, session_.company_code());
      // The copy starts only when the check of the disk found nothing to refuse.
      if (refusal.empty()) refusal = copy_customers();
      if (refusal.empty()) return Step::kEndScreen;
      ui_.message(refusal);
    }
  }

  // The copy; "" when the new disk holds the divided company, otherwise
  // why it holds nothing of it.
  std::string copy_customers() {
    ui_.wait_notice(ui_.message_row());
    DivideSource source;
    read_divide_source(session_, company_, source);
    DividedCompany divided;
    // The new company is worked out fully in memory before anything is written to the target. An
    // error here concerns the source, which another target disk would not cure, so it goes to must
    // and not back as a refusal.
    must(divide_copy(source, choices_, divided));
    std::string code = session_.company_code();
    int error = write_divided_company(target_, code, divided);
    // Removes the wait notice on success and failure alike, before prepare_target can show a
    // refusal.
    ui_.locate_clear_line(ui_.message_row(), 0);
    if (error) return target_disk_error(target_, code, error);
    // Set only after the write succeeded, so end_screen does not report customers from a failed
    // try.
    copied_customers_ = divided.copied_customers;
    return "";
  }

  Step end_screen() {
    clear_body();
    std::string drive = letter(target_);
    std::vector<std::string> lines = {
        "The Divide  Customers  command has ended.",
        std::to_string(copied_customers_) + " Customer accounts are on the Disk",
        "in drive " + drive + ".",
        "Note  that  accounts  on  this Disk",
        "have not been posted.",
    };
    // The reminder is needed only when the new disk sits in the drive the programs are read from
    // and can be taken out.
    if (target_ == program_drive() && session_.drive_kind(target_) != drive_kind::kFixedDisk) {
      lines.push_back("Remove the disk from drive " + drive + ".");
      lines.push_back("Insert a program disk in drive " + drive + " and");
    }
    ui_.colour(Colour::kLabel);
    ui_.lines_at(screen::kTextRow, screen::kEndScreenColumn, lines);
    int row = screen::kTextRow + static_cast<int>(lines.size());
    ui_.print_at(row, screen::kEndScreenColumn, "press ");
    ui_.colour(Colour::kInverse);
    ui_.print(ui_.settings().key_name);
    ui_.colour(Colour::kLabel);
    ui_.print(" to continue ");
    // Other keys are read and dropped until Enter comes.
    while (ui_.read_key() != kEnter) {
    }
    return Step::kEnding;
  }

  // Every way out: the files closed, the program disk back in its drive,
  // and the signed-in company's directory loaded again by the queue runner.
  // The company's status file is not written: nothing of it changed.
  [[noreturn]] void ending() {
    close_company(company_);
    std::string system_config = system_config_name(session_.program_path());
    while (dos::exists(system_config) != dos::kOk) ui_.message(message::kInsertProgramDisk);
    // Has to come before hand_off, which does not return.
    session_.set_ses(layout::ses::kDirectoryLoaded, 0);
    program_.hand_off("QRN");
  }

  Program& program_;
  Ui& ui_;
  Session& session_;
  Company& company_;
  // 0 until target_drive has accepted a drive.
  char target_ = 0;
  // The ranges are positions in company_.directory, so they hold only as long as that directory is
  // unchanged.
  DivideChoices choices_;
  // A member and not a local, so that select_ranges can set it back to the first question.
  int question_ = 0;
  int copied_customers_ = 0;
};

}  // namespace

// Does not return to its caller, although the signature does not say so; anything placed after the
// call would not run.
void run_divide_customers(Program& program, Company& company) {
  DivideCustomers(program, company).run();
}

}  // namespace arbill::entry
