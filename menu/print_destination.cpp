// Queue-control item 6: where the next reports print. The screen and the
// printer lead on to their configuration dialogs; "0" and the diagnostic
// access code switch diagnostic mode.
#include "dos_files.hpp"
#include "menu.hpp"
#include "menu_messages.hpp"
#include "report/report_output.hpp"

namespace arbill::menu {

namespace {

using namespace layout;

constexpr int kTitleRow = 2;
constexpr int kChoicesRow = 5;
constexpr int kPromptRow = 9;
constexpr int kCodeRow = 10;
constexpr int kCodeWidth = 8;
constexpr int kMonochrome = 7;
constexpr int kEnter = 13;
constexpr int kBackspace = 8;

enum Choice { kDiagnostic = 0, kScreen = 1, kPrinter = 2, kDisk = 3 };

Choice current_choice(const Session& session) {
  int device = session.ses(ses::kOutputDevice);
  if (device == report_destination::kScreen) return kScreen;
  return device == report_destination::kReportFile ? kDisk : kPrinter;
}

void draw_destination(MenuState& state) {
  Ui& ui = state.ui;
  draw_dialog_heading(state, "", "");
  ui.centre_at(kTitleRow, " Print on  Screen/Printer/Disk ", Colour::kInverse);
  ui.colour(Colour::kLabel);
  ui.lines_at(
      kChoicesRow, ui.centre() - 13,
      {"1 Print Reports on Screen", "2 Print Reports on Printer", "3 Print Reports on Disk"});
  ui.print_at(kPromptRow, ui.centre() - 17, message::kOptionPrompt, Colour::kLabel);
  print_key_label(ui, 1);
}

// The access code is read without echo: nothing of it reaches the screen,
// not even one mark per character. Enter ends it; backspace takes back a
// character; a function key gives up.
std::string read_access_code(Ui& ui, int column) {
  ui.locate(kCodeRow, column);
  ui.cursor(true);
  std::string typed;
  for (;;) {
    int key = ui.read_key();
    if (key == kEnter) break;
    if (key >= Ui::kFunctionKeyBase) {
      typed.clear();
      break;
    }
    if (key == kBackspace) {
      if (!typed.empty()) typed.pop_back();
    } else if (key >= ' ' && typed.size() < kCodeWidth) {
      typed += static_cast<char>(key);
    }
  }
  ui.cursor(false);
  return typed;
}

// Compared in full whatever the first difference, so that the time taken
// tells nothing about how much of the code was right.
bool same_code(const std::string& typed, const std::string& code) {
  unsigned difference = typed.size() == code.size() ? 0 : 1;
  for (size_t i = 0; i < typed.size(); ++i)
    difference |= static_cast<unsigned char>(typed[i]) ^
                  static_cast<unsigned char>(i < code.size() ? code[i] : 0);
  return difference == 0;
}

void switch_diagnostic_mode(MenuState& state, int column) {
  std::string typed = read_access_code(state.ui, column);
  if (!same_code(typed, dos::installation().diagnostic_code)) return;
  Session& session = state.session;
  session.set_ses(ses::kDiagnostic, session.diagnostic() ? 0 : 1);
  // Headings show the free memory from now on.
  state.program.reload_settings();
}

}  // namespace

void print_destination(MenuState& state) {
  Ui& ui = state.ui;
  Session& session = state.session;
  for (;;) {
    draw_destination(state);
    int column = ui.column();
    ui.colour(Colour::kData);
    FieldResult choice =
        ui.field_default(field::kDigits, 1, std::to_string(current_choice(session)));
    if (choice.exit == exit_code::kAction1) return;
    if (choice.exit != exit_code::kEntered && choice.exit != exit_code::kEmpty) continue;
    switch (static_cast<int>(choice.value)) {
      case kDiagnostic:
        switch_diagnostic_mode(state, column);
        break;
      case kScreen:
        session.set_ses(ses::kOutputDevice, report_destination::kScreen);
        if (session.sys(sys::kDisplayMode) == kMonochrome) return;
        if (screen_configuration(state) == DialogEnd::kDone) return;
        break;
      case kPrinter:
        session.set_ses(ses::kOutputDevice, session.ses(ses::kPrinterType));
        if (printer_configuration(state) == DialogEnd::kDone) return;
        break;
      case kDisk:
        session.set_ses(ses::kOutputDevice, report_destination::kReportFile);
        return;
      default:
        ui.message(message::kInvalidOption);
        break;
    }
  }
}

}  // namespace arbill::menu
