// The menu screen: title and version, the frame, the queue-control items,
// the current menu, the sign-in block, the command prompt and the queue.
#include "codec.hpp"
#include "cp437.hpp"
#include "menu.hpp"
#include "menu_commands.hpp"
#include "report/kept_report.hpp"
#include "report/report_output.hpp"

namespace arbill::menu {

namespace {

using namespace layout;

// Row 0 stays free for the heading, so the frame runs from row 1 to row 23; its right edge is
// taken from the screen width when it is drawn.
constexpr int kFrameTop = 1;
constexpr int kFrameBottom = 23;
constexpr int kItemsRow = 3;
constexpr int kItemsColumn = 5;
constexpr int kMenuTitleRow = 3;
constexpr int kMenuTitleColumn = 47;
constexpr int kMenuRow = 5;
constexpr int kMenuColumn = 44;
// The last row draw_current_menu clears, though it does not stop printing there. A menu therefore
// has 14 rows, 5 to 18, its blank lines included; anything lower would stay on the screen after a
// change of menu.
constexpr int kMenuLastRow = 18;
// The box has five inner rows, 11 to 15, one for each entry of kSignInLabels.
constexpr int kBoxTop = 10, kBoxBottom = 16, kBoxLeft = 5, kBoxRight = 37;
constexpr int kQueueRow = 21;
constexpr int kQueueColumn = 6;
constexpr int kQueueWrapColumn = 70;
constexpr int kQueueContinueColumn = 22;
constexpr int kScreenNumberEndGap = 2;  // a screen number ends two columns before the edge

// Indexed by the menu number minus 1, so the order must follow the numbers.
constexpr const char* kMenuTitles[] = {" Menu 1 - Data Entry ", " Menu 2 - Posting ",
                                       " Menu 3 - Maintenance "};
// The position gives the number shown: the first text is item 1. Item 6 is drawn separately
// because its colours depend on the session.
constexpr const char* kQueueControlItems[] = {"Run Queue", "Erase Queue", "Exit to Master Menu",
                                              "Enter Company Code and Dates", "Change Menu"};

// The menu names the view key while a report printed on the screen is kept.
const std::vector<KeyLabel> kReportKey = {{6, "8: REPORT "}};

constexpr std::string_view kMenuAbout =
    "Type a command's number to put it into the queue, and 1 to run the queue. The "
    "queue-control items stand on the left, the commands of the menu shown on the right; "
    "the box shows the company and the dates the queue runs with.";

// The order must match the values array in draw_sign_in_block. Each label is 15 characters long,
// so printed from column 8 it ends just before the values at column 23.
constexpr const char* kSignInLabels[] = {
    " Data Drive  : ", " Company Code: ", " Password    : ", " As-of   Date: ", " Today's Date: "};

// Prints where the cursor stands, so that consecutive calls join into one line whose parts have
// different colours.
void print_in(Ui& ui, std::string_view text, Colour colour) {
  ui.print_at(ui.row(), ui.column(), text, colour);
}

// A box of line characters; the inside is left as it is.
void draw_box(Ui& ui, int top, int left, int bottom, int right) {
  ui.colour(Colour::kLabel);
  // The corners are not counted: a box from column 5 to 37 needs 31 line characters.
  std::string line(static_cast<size_t>(right - left - 1), box::kHorizontal);
  ui.print_at(top, left, std::string(1, box::kTopLeft) + line + box::kTopRight);
  for (int row = top + 1; row < bottom; ++row) {
    ui.print_at(row, left, std::string(1, box::kVertical));
    ui.print_at(row, right, std::string(1, box::kVertical));
  }
  ui.print_at(bottom, left, std::string(1, box::kBottomLeft) + line + box::kBottomRight);
}

void draw_frame(MenuState& state) {
  Ui& ui = state.ui;
  int right = ui.width() - 1;
  draw_box(ui, kFrameTop, 0, kFrameBottom, right);
  // The edition name stands over the middle of the top line.
  int inside = right - 1;
  // A name longer than the inside of the frame is cut, so that it cannot overwrite the corners.
  int length = static_cast<int>(state.edition_name.size());
  if (length > inside) length = inside;
  // On 80 columns the inside is 78 wide, so a name of 20 characters starts at column 1 + 58 / 2 =
  // 30. It has to be printed after the box, whose top line it replaces.
  ui.print_at(kFrameTop, 1 + (inside - length) / 2, state.edition_name.substr(0, length),
              Colour::kHeading);
}

}  // namespace

void draw_heading(MenuState& state) {
  Ui& ui = state.ui;
  ui.clear_screen();
  ui.centre_at(0, state.title, Colour::kHeading);
  std::string version = "Version " + state.session.version_text();
  ui.print_at(0, ui.width() - static_cast<int>(version.size()), version, Colour::kHeading);
  ui.free_memory_display();
}

void draw_dialog_heading(MenuState& state, std::string_view screen_number, std::string_view title) {
  Ui& ui = state.ui;
  ui.clear_screen();
  ui.centre_at(0, state.title, Colour::kHeading);
  // In diagnostic mode the free memory display takes the place of the screen number.
  if (ui.settings().diagnostic) {
    ui.free_memory_display();
  } else if (!screen_number.empty()) {
    // On 80 columns a number of 6 characters such as " 2.37 " starts at column 80 - 2 - 6 = 72.
    int column = ui.width() - kScreenNumberEndGap - static_cast<int>(screen_number.size());
    ui.print_at(0, column, screen_number, Colour::kInverse);
  }
  if (!title.empty()) ui.centre_at(1, title, Colour::kHeading);
  ui.key_labels(label_set::kNone);
  ui.colour(Colour::kNormal);
  ui.set_screen_help({trim(title), "", {}});
}

void draw_menu_keys(MenuState& state) {
  Ui& ui = state.ui;
  // The kept report is looked up only when this runs, so the label shows the state at the last
  // drawing.
  if (has_kept_report())
    ui.key_labels(kReportKey);
  else
    ui.key_labels(label_set::kNone);
  ui.set_screen_help({trim(kMenuTitles[state.menu - 1]), std::string(kMenuAbout), {}});
}

void print_pieces(Ui& ui, int row, int column, const std::vector<Piece>& pieces) {
  ui.locate(row, column);
  for (const auto& piece : pieces) print_in(ui, piece.text, piece.colour);
}

void centre_pieces(Ui& ui, int row, const std::vector<Piece>& pieces) {
  // The lengths are added up first because the pieces are centred as one line, not one by one.
  size_t length = 0;
  for (const auto& piece : pieces) length += piece.text.size();
  print_pieces(ui, row, ui.centred_column(static_cast<int>(length)), pieces);
}

void print_key_label(Ui& ui, int function_key) {
  print_in(ui, ui.key_label(function_key) + " ", Colour::kInverse);
  print_in(ui, " ", Colour::kLabel);
}

void draw_queue_control_items(MenuState& state) {
  Ui& ui = state.ui;
  int row = kItemsRow;
  for (const char* text : kQueueControlItems) {
    ui.print_at(row, kItemsColumn, std::to_string(row - kItemsRow + 1), Colour::kInverse);
    ui.print_at(row++, kItemsColumn + 1, " ", Colour::kLabel);
    ui.print(text);
  }
  // Item 6 shows the current print destination in inverse colours.
  int device = state.session.ses(ses::kOutputDevice);
  auto shown = [&](bool current) { return current ? Colour::kInverse : Colour::kLabel; };
  ui.print_at(row, kItemsColumn, "6", Colour::kInverse);
  print_in(ui, " Print on ", Colour::kLabel);
  print_in(ui, " Screen ", shown(device == report_destination::kScreen));
  print_in(ui, "/", Colour::kLabel);
  // When the printer is chosen, the output device holds the printer type, which can have more than
  // one value; so whatever is neither screen nor report file counts as printer.
  bool printer = device != report_destination::kScreen && device != report_destination::kReportFile;
  print_in(ui, " Printer ", shown(printer));
  print_in(ui, "/", Colour::kLabel);
  print_in(ui, " Disk ", shown(device == report_destination::kReportFile));
}

void draw_current_menu(MenuState& state) {
  Ui& ui = state.ui;
  // All rows are blanked first, since the menu shown before may have been longer. The width stops
  // short of the frame: on 80 columns 35 characters from column 44 end at column 78, and the
  // border stands at 79.
  for (int row = kMenuTitleRow; row <= kMenuLastRow; ++row) {
    ui.locate(row, kMenuColumn);
    ui.clear_characters(ui.width() - 1 - kMenuColumn);
  }
  ui.print_at(kMenuTitleRow, kMenuTitleColumn, kMenuTitles[state.menu - 1], Colour::kInverse);
  int row = kMenuRow;
  bool first = true;
  for (const auto& command : menu_commands()) {
    if (command.menu != state.menu) continue;
    // A blank line asked for by the first command of a menu is dropped, so every list starts at
    // kMenuRow.
    if (command.blank_line_before && !first) ++row;
    first = false;
    // 71 and 74 run at once and stand out by their plain numbers.
    Colour number = command.rule == Rule::kOnlyIntoEmpty ? Colour::kLabel : Colour::kInverse;
    ui.print_at(row, kMenuColumn, std::to_string(command.number), number);
    print_in(ui, " ", Colour::kLabel);
    ui.print(command.title);
    ++row;
  }
}

void draw_sign_in_block(MenuState& state) {
  Ui& ui = state.ui;
  Session& session = state.session;
  draw_box(ui, kBoxTop, kBoxLeft, kBoxBottom, kBoxRight);
  // In the order of kSignInLabels. The password is a fixed row of X, so neither it nor its length
  // is shown.
  const std::string values[] = {std::string(1, session.data_drive()), session.company_code(),
                                "XXXXXX", session.ses_text(ses::kAsOfDate, 8),
                                session.ses_text(ses::kTodayDate, 8)};
  for (int i = 0; i < 5; ++i) {
    ui.print_at(kBoxTop + 1 + i, 8, kSignInLabels[i], Colour::kLabel);
    ui.print_at(kBoxTop + 1 + i, 23, values[i], Colour::kData);
  }
}

void draw_queue_display(MenuState& state) {
  Ui& ui = state.ui;
  for (int row : {kQueueRow, kQueueRow + 1}) {
    ui.locate(row, 1);
    // Starts at column 1 and clears two columns less than the width, which keeps both sides of the
    // frame.
    ui.clear_characters(ui.width() - 2);
  }
  ui.print_at(kQueueRow, kQueueColumn, "Command Queue: ", Colour::kInverse);
  ui.colour(Colour::kData);
  if (state.queue.empty()) {
    ui.print("Empty ");
    return;
  }
  for (size_t i = 0; i < state.queue.size(); ++i) {
    ui.print(state.queue[i].text);
    if (i + 1 < state.queue.size()) ui.print(",");
    // Checked only after a whole entry and its comma, so no entry is split. If "37.2," starts at
    // column 68, the cursor ends at 73 and the next entry goes to the second row.
    if (ui.column() > kQueueWrapColumn) ui.locate(kQueueRow + 1, kQueueContinueColumn);
  }
}

void draw_prompt_label(MenuState& state) {
  state.ui.print_at(kPromptRow, kPromptColumn, "Enter Command Number ==> ", Colour::kLabel);
}

// The heading comes first because it clears the screen. The other parts fill separate areas and
// can be redrawn alone; the colour is set back to normal at the end, as the parts leave their own
// behind.
void draw_menu_screen(MenuState& state) {
  Ui& ui = state.ui;
  draw_heading(state);
  draw_frame(state);
  draw_queue_control_items(state);
  draw_current_menu(state);
  draw_sign_in_block(state);
  draw_prompt_label(state);
  draw_queue_display(state);
  draw_menu_keys(state);
  ui.colour(Colour::kNormal);
}

}  // namespace arbill::menu
