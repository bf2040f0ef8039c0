// The print caution: before a queue with printing commands runs, the
// operator sees where the reports will go, and with a report file already
// on the data disk chooses between appending to it and starting it afresh.
#include <algorithm>

#include "codec.hpp"
#include "dos_files.hpp"
#include "menu.hpp"
#include "menu_commands.hpp"
#include "report/report_output.hpp"

namespace arbill::menu {

namespace {

using namespace layout;

constexpr int kCautionRow = 4;
constexpr int kRequestRow = 6;
constexpr int kDestinationRow = 9;
// The request lines use rows 6 and 7 and the destination rows 9 and 10, so the choices start below
// them.
constexpr int kChoiceRow = 12;

enum class Destination { kScreen, kPrinter, kNewReportFile, kReportFilePresent };

// The disk is looked at only when the report file is the chosen destination, so a leftover report
// file plays no part when printing to the screen or a printer.
Destination destination_of(const Session& session) {
  int device = session.ses(ses::kOutputDevice);
  if (device == report_destination::kScreen) return Destination::kScreen;
  if (device != report_destination::kReportFile) return Destination::kPrinter;
  bool present = dos::exists(session.company_file(".RPT")) == dos::kOk;
  return present ? Destination::kReportFilePresent : Destination::kNewReportFile;
}

// Takes the test as a function so that one search serves both is_printing_command and
// prints_on_forms; an empty queue gives false.
bool queue_prints(const MenuState& state, bool (*test)(int)) {
  return std::any_of(state.queue.begin(), state.queue.end(),
                     [test](const QueuedCommand& queued) { return test(queued.command); });
}

// The lines that say how to go on; each line's pieces.
std::vector<std::vector<Piece>> choice_lines(const Ui& ui, Destination destination) {
  Piece key{ui.settings().key_name, Colour::kInverse};
  switch (destination) {
    case Destination::kReportFilePresent:
      return {{{"NOTE: A report file is already present on the Disk."}},
              {{"To append the  current reports to the existing file"}},
              {{"press "}, key},
              {{"To erase the existing file and begin a new one"}},
              {{"Enter `"}, {"GO", Colour::kInverse}, {"'"}}};
    case Destination::kPrinter:
      return {{{"To continue,"}},
              {{"verify that  the printer paper is"}},
              {{"aligned, then press "}, key}};
    // The screen and a new report file need no preparation, so one line is enough for both.
    default:
      return {{{"To continue,  press "}, key}};
  }
}

void draw_caution(MenuState& state, Destination destination) {
  Ui& ui = state.ui;
  draw_dialog_heading(state, "", "");
  ui.centre_at(kCautionRow, " CAUTION ", Colour::kInverse);
  ui.colour(Colour::kLabel);
  int row = kRequestRow;
  ui.centre_at(row++, "A printing command has been requested.");
  if (queue_prints(state, prints_on_forms))
    ui.centre_at(row++, "Check printing has been requested.");
  bool report_file =
      destination == Destination::kNewReportFile || destination == Destination::kReportFilePresent;
  ui.centre_at(kDestinationRow,
               std::string("The computer now prints on ") + (report_file ? "" : "the"));
  const char* where = destination == Destination::kScreen ? " Screen "
                      : report_file                       ? " Disk "
                                                          : " Printer ";
  centre_pieces(ui, kDestinationRow + 1, {{"==> "}, {where, Colour::kInverse}, {" <=="}});
  row = kChoiceRow;
  for (const auto& line : choice_lines(ui, destination)) centre_pieces(ui, row++, line);
  // The extra step leaves a blank row after the choices. With a report file present they fill rows
  // 12 to 16, so this line goes on row 18 and the key on row 19; for the screen the rows are 14
  // and 15.
  ui.centre_at(++row, "Otherwise", Colour::kLabel);
  // The answer is typed after the key label.
  centre_pieces(ui, ++row, {{"Press  "}, {ui.key_label(1) + " ", Colour::kInverse}, {" "}});
}

// GO starts the report file afresh; one another workstation removed
// already is as good as erased.
bool erase_report_file(MenuState& state) {
  // This is the same name destination_of looked for. Any other error shows a message and returns
  // false, which brings the caution up again instead of running the queue.
  int error = dos::remove(state.session.company_file(".RPT"));
  if (error == dos::kOk || error == dos::kFileNotFound) return true;
  state.ui.message(error == dos::kWriteProtected ? "Data Disk Write Protected"
                                                 : "Report File Not Erased");
  return false;
}

}  // namespace

// With no printing command queued it accepts at once and leaves shown untouched, so the caller has
// to set shown to false beforehand.
bool print_caution_accepted(MenuState& state, bool& shown) {
  if (!queue_prints(state, is_printing_command)) return true;
  shown = true;
  Ui& ui = state.ui;
  // Looked up once, so the choices offered stay the same however often the caution is redrawn.
  Destination destination = destination_of(state.session);
  bool file_present = destination == Destination::kReportFilePresent;
  for (;;) {
    draw_caution(state, destination);
    ui.colour(Colour::kData);
    // Two characters leave room for GO; without a report file there is nothing to type but the
    // key.
    FieldResult answer = ui.field(field::kText, file_present ? 2 : 1);
    // An empty answer means go on, and with a report file present it leaves that file in place for
    // appending.
    if (answer.exit == exit_code::kEmpty) return true;
    if (answer.exit == exit_code::kAction1 || answer.exit == exit_code::kBack) return false;
    // The order of the tests matters: the file is erased only after GO, in either case of letters,
    // was entered. Any other text, or a failed erase, goes round the loop and asks again.
    if (file_present && answer.exit == exit_code::kEntered && to_upper(answer.text) == "GO" &&
        erase_report_file(state))
      return true;
  }
}

}  // namespace arbill::menu
