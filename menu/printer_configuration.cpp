// The printer configuration: the printer items the session header's item
// table lists, each on its row, edited in the table's order. Every accepted
// value goes into the session at once, so the next report uses it whether or
// not the configuration is saved. Control characters are kept as codes: they
// reach the printer when a report opens, never the screen.
#include "printer_configuration.hpp"

#include <algorithm>

#include "codec.hpp"
#include "config/screen_printer_config.hpp"
#include "configuration_prompts.hpp"
#include "menu.hpp"
#include "menu_messages.hpp"

namespace arbill::menu {

namespace {

using namespace layout;
using namespace printer_limits;

constexpr int kTitleRow = 2;
constexpr int kItemColumn = 12;
constexpr int kValueColumn = kItemColumn + 22;
constexpr int kPositions = 10;
constexpr int kFirstItemRow = 3;
constexpr int kLastItemRow = 20;

enum Item {
  kPrinterType = 1,
  kLinesPerPage,
  kLeftMargin,
  kLineAdvance,
  kTopOfForm,
  kControlCharacters,
  kCrLf,
  kBaudRate,
  kUpperCase,
  kIdLine,
};

struct Position {
  int item;
  int row;
};

// The used positions of the item table in the session header; a code or a
// row out of range leaves its position unused.
std::vector<Position> item_positions(const Session& session) {
  std::vector<Position> positions;
  for (int i = 0; i < kPositions; ++i) {
    int item = session.hdr(header::kPrinterItems + i);
    int row = session.hdr(header::kPrinterRows + i);
    if (item >= kPrinterType && item <= kIdLine && row >= kFirstItemRow && row <= kLastItemRow)
      positions.push_back({item, row});
  }
  return positions;
}

// ---- how an item is shown ----

// An item's label, the value after it and the explanation of its codes, the
// explanation's further lines standing under its first code.
struct ItemText {
  std::string label;
  std::string value;
  std::string explanation;
  std::vector<std::string> more;
};

std::string control_codes_text(const PrinterSection& printer) {
  std::string text;
  for (int code : printer.controls) text += (text.empty() ? "" : ",") + std::to_string(code);
  return text;
}

// The options are shown as their stored codes plus 1, the printer type as
// 1 for parallel and 2 for serial.
ItemText item_text(int item, const PrinterSection& printer) {
  switch (item) {
    case kPrinterType:
      return {"Printer Type",
              std::to_string(printer.printer_type - 1),
              ": 1 = Parallel Interface",
              {"2 = RS232 Interface"}};
    case kLinesPerPage:
      return {"Lines per Page", std::to_string(printer.lines_per_page), "", {}};
    case kLeftMargin:
      return {"Left Margin", std::to_string(printer.left_margin), "", {}};
    case kLineAdvance:
      return {"Line Advance Char.... ",
              std::to_string(printer.line_advance + 1),
              " : 1 = Null",
              {"2 = Space"}};
    case kTopOfForm:
      return {"Printer Top-of-Form.. ",
              std::to_string(printer.top_of_form + 1),
              " : 1 = Count Lines",
              {"2 = Form Feeds"}};
    case kControlCharacters: {
      std::string codes = control_codes_text(printer);
      return {"Control Characters... : ", codes.empty() ? " None " : codes, "", {}};
    }
    case kCrLf:
      return {"CR / LF Option ",
              std::to_string(printer.crlf + 1),
              ": 1 = CR Only",
              {"2 = CR, then LF", "3 = LF, then CR "}};
    case kBaudRate:
      return {"Baud Rate", std::to_string(printer.baud_rate), "", {}};
    case kUpperCase:
      return {"Convert to Uppercase? ", printer.upper_case ? "Y" : "N", " : (Y/N)", {}};
    default:
      return {"ID Line: ", printer.id_line.empty() ? " None " : printer.id_line, "", {}};
  }
}

constexpr int kIdLineOwnRow = 59;  // an identification line this long stands on its own row

void draw_item(Ui& ui, const Position& at, const PrinterSection& printer) {
  ItemText text = item_text(at.item, printer);
  int rows = 1 + static_cast<int>(text.more.size()) + (at.item == kIdLine ? 1 : 0);
  for (int row = at.row; row < at.row + rows && row <= kLastItemRow; ++row)
    ui.locate_clear_line(row, 0);
  ui.print_at(at.row, kItemColumn, text.label, Colour::kLabel);
  if (at.item == kIdLine) {
    if (printer.id_line.size() >= kIdLineOwnRow)
      ui.centre_at(at.row + 1, printer.id_line, Colour::kData);
    else
      ui.print_at(at.row, ui.column(), text.value, Colour::kData);
    return;
  }
  int value_column = at.item == kControlCharacters ? ui.column() : kValueColumn;
  ui.print_at(at.row, value_column, text.value, Colour::kData);
  int explanation_column = ui.column();
  ui.print_at(at.row, explanation_column, text.explanation, Colour::kLabel);
  int more_column = explanation_column + static_cast<int>(text.explanation.find('1'));
  int row = at.row;
  for (const auto& line : text.more) ui.print_at(++row, more_column, line);
}

void draw_printer_configuration(MenuState& state, const std::vector<Position>& positions,
                                const PrinterSection& printer) {
  Ui& ui = state.ui;
  draw_dialog_heading(state, "", "");
  ui.centre_at(kTitleRow, " Printer  Configuration ", Colour::kInverse);
  for (const auto& at : positions) draw_item(ui, at, printer);
}

// ---- editing an item ----

// What a field gives an item: the refusal shown ("" when accepted).
std::string take_number(int item, int value, PrinterSection& printer) {
  auto within = [value](int low, int high) { return value >= low && value <= high; };
  switch (item) {
    case kPrinterType:
      if (!within(1, 2)) return std::string(message::kInvalidOption);
      printer.printer_type = value + 1;
      return "";
    case kLinesPerPage:
      if (!within(kFewestLines, kMostLines)) return std::string(message::kInvalidOption);
      printer.lines_per_page = value;
      return "";
    case kLeftMargin:
      if (!within(0, kWidestMargin)) return std::string(message::kInvalidOption);
      printer.left_margin = value;
      return "";
    case kLineAdvance:
      if (!within(1, 2)) return std::string(message::kInvalidOption);
      printer.line_advance = value - 1;
      return "";
    case kTopOfForm:
      if (!within(1, 2)) return std::string(message::kInvalidOption);
      printer.top_of_form = value - 1;
      return "";
    case kCrLf:
      if (!within(1, 3)) return std::string(message::kInvalidOption);
      printer.crlf = value - 1;
      return "";
    default:
      if (!is_baud_rate(value)) return "Invalid Baud Rate";
      printer.baud_rate = value;
      return "";
  }
}

std::string trimmed(std::string_view text) {
  size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return "";
  size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace

bool parse_control_characters(std::string_view typed, std::vector<int>& codes) {
  std::string text = trimmed(to_upper(typed));
  std::vector<int> parsed;
  if (text != "NONE") {
    size_t start = 0;
    while (static_cast<int>(parsed.size()) < kMostControls) {
      size_t comma = text.find(',', start);
      std::string part = trimmed(std::string_view(text).substr(
          start, comma == std::string::npos ? std::string::npos : comma - start));
      if (part.empty() || part.size() > 3 ||
          part.find_first_not_of("0123456789") != std::string::npos)
        return false;
      int code = std::stoi(part);
      if (code > kHighestCode) return false;
      parsed.push_back(code);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  codes = parsed;
  return true;
}

namespace {

std::string default_text(int item, const PrinterSection& printer) {
  switch (item) {
    case kControlCharacters: {
      std::string codes = control_codes_text(printer);
      return codes.empty() ? "NONE" : codes;
    }
    case kIdLine:
      return printer.id_line;
    default:
      return item_text(item, printer).value;
  }
}

enum class Edited { kAccepted, kBack, kAgain };

Edited edit_item(MenuState& state, const Position& at, PrinterSection& printer) {
  Ui& ui = state.ui;
  std::string shown = default_text(at.item, printer);
  ui.colour(Colour::kData);
  FieldResult typed;
  switch (at.item) {
    case kControlCharacters:
      typed = ui.field_default_at(at.row, kValueColumn, field::kText, 20, shown);
      break;
    case kUpperCase:
      typed = ui.field_default_at(at.row, kValueColumn, field::kYesNo, 1, shown);
      break;
    case kIdLine:
      // The 70 characters fit the screen only on a row of their own.
      typed = ui.field_default_at(at.row + 1, (ui.width() - kLongestIdLine) / 2, field::kText,
                                  kLongestIdLine, shown);
      break;
    default: {
      int width = at.item == kLinesPerPage ? 3
                  : at.item == kLeftMargin ? 2
                  : at.item == kBaudRate   ? 4
                                           : 1;
      typed = ui.field_default_at(at.row, kValueColumn, field::kDigits, width, shown);
    }
  }
  if (typed.exit == exit_code::kBack) return Edited::kBack;
  bool blank = typed.exit == exit_code::kBlank;
  if (typed.exit != exit_code::kEntered && typed.exit != exit_code::kEmpty && !blank)
    return Edited::kAgain;
  std::string refused;
  switch (at.item) {
    case kControlCharacters:
      if (blank || !parse_control_characters(typed.text, printer.controls))
        refused = "Invalid Control Character";
      break;
    case kUpperCase:
      printer.upper_case = typed.text == "Y" ? 1 : 0;
      break;
    case kIdLine:
      printer.id_line = blank ? "" : typed.text;
      break;
    default:
      refused = take_number(at.item, static_cast<int>(typed.value), printer);
      break;
  }
  if (!refused.empty()) {
    ui.message(refused);
    return Edited::kAgain;
  }
  return Edited::kAccepted;
}

void put_into_session(Session& session, const PrinterSection& printer, int item) {
  set_printer_values(session, printer);
  // The printer chosen is where the next reports go.
  if (item == kPrinterType) session.set_ses(ses::kOutputDevice, printer.printer_type);
}

// The positions one after another, then the OK and save prompts; false when
// the operator went back from the first position.
bool edit_printer(MenuState& state, const std::vector<Position>& positions,
                  PrinterSection& printer) {
  int count = static_cast<int>(positions.size());
  for (int at = 0;;) {
    if (at < count) {
      const Position& position = positions[static_cast<size_t>(at)];
      PrinterSection edited = printer;
      Edited result = edit_item(state, position, edited);
      if (result == Edited::kBack) {
        draw_item(state.ui, position, printer);
        if (at == 0) return false;
        --at;
      } else if (result == Edited::kAccepted) {
        printer = edited;
        put_into_session(state.session, printer, position.item);
        draw_item(state.ui, position, printer);
        ++at;
      }
    } else if (at == count) {
      Answer ok = ok_prompt(state);
      state.ui.clear_from(kOkRow);
      if (ok == Answer::kYes)
        ++at;
      else if (count > 0)
        --at;
    } else {
      if (save_prompt(state,
                      [&] { return save_printer_section(state.session.program_path(), printer); }))
        return true;
      at = count;
    }
  }
}

// The saved printer section, when the operator asks for it and it is there;
// it goes into the session at once.
void retrieve(MenuState& state) {
  ScreenPrinterFile file;
  PrinterSection saved;
  if (read_screen_printer_file(state.session.program_path(), file) != 0 ||
      !printer_section_of(file, saved)) {
    state.ui.message("No Configuration on Disk");
    return;
  }
  put_into_session(state.session, saved, kPrinterType);
}

}  // namespace

DialogEnd printer_configuration(MenuState& state) {
  Answer retrieving = retrieve_prompt(state, "Retrieve printer configuration");
  if (retrieving == Answer::kBack) return DialogEnd::kBack;
  if (retrieving == Answer::kYes) retrieve(state);
  PrinterSection printer = printer_values_of(state.session);
  std::vector<Position> positions = item_positions(state.session);
  draw_printer_configuration(state, positions, printer);
  if (!edit_printer(state, positions, printer)) return DialogEnd::kBack;
  return DialogEnd::kDone;
}

}  // namespace arbill::menu
